// Presses keys a fixed number of times in Morvane's window or in the
// reference widget, counting instructions only around the presses.
// usage: bench_keypath morvane|reference PRESSES   (under valgrind --tool=callgrind --collect-atstart=no)
// The keys pressed are "6" and "4" in turn, or those KEYS names in turn.
#include "KeyPress.h"
#include "ReferenceWidget.h"
#include "desktop/Form1.h"

#include <QApplication>
#include <QTest>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s morvane|reference PRESSES\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::unique_ptr<QWidget> widget;
    if (std::strcmp(argv[1], "reference") == 0)
        widget = std::make_unique<ReferenceWidget>();
    else
        widget = std::make_unique<Form1>();
    widget->show();
    if (!QTest::qWaitForWindowExposed(widget.get()))
        return 1;

    for (int i = 0; i < 50; ++i) // warm every cache and lazy path first
        pressKey(widget.get(), i % 2 ? '4' : '6');
    const int presses = std::atoi(argv[2]);
    const char *keys = std::getenv("KEYS") ? std::getenv("KEYS") : "64";
    CALLGRIND_TOGGLE_COLLECT;
    for (int i = 0; i < presses; ++i)
        pressKey(widget.get(), keys[i % std::strlen(keys)]);
    CALLGRIND_TOGGLE_COLLECT;
    return 0;
}
