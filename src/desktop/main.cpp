#include "Form1.h"
#include "StaticElements.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Qt reports a display it cannot open as a fatal error and aborts with a core
// dump, after a few lines of plugin detail. While the application starts,
// its messages are held back; if start-up fails, one plain line replaces them.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage> held;

void holdStartupMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        const QByteArray display = qgetenv("DISPLAY");
        std::fprintf(stderr, "morvane: cannot open a window: no display is available%s%s%s\n",
                     display.isEmpty() ? "" : " (DISPLAY=", display.constData(),
                     display.isEmpty() ? "" : ")");
        std::fflush(stderr);
        std::_Exit(1);
    }
    held.push_back({type, context.category, text});
}

} // namespace

int main(int argc, char *argv[])
{
    const QtMessageHandler standard = qInstallMessageHandler(holdStartupMessage);
    QApplication app(argc, argv);
    qInstallMessageHandler(standard);
    for (const HeldMessage &message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    held.clear();

    QApplication::setApplicationName(QStringLiteral("Morvane"));
    QApplication::setApplicationVersion(QStringLiteral(MORVANE_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(MORVANE_ID));

    // What a screen reader is told the pictures and the instruction are.
    InstallStaticElementsAccessibility();

    Form1 window;
    window.show();
    return QApplication::exec();
}
