// The bare reference program, for start-up and memory comparisons.
#include "ReferenceWidget.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ReferenceWidget widget;
    widget.show();
    return QApplication::exec();
}
