/*
 * Checks that a display is named, builds the QApplication while Qt's messages are held back, shows
 * the first window and runs the event loop, whose result becomes the exit status. Without a
 * display it prints one line to stderr and exits with status 1.
 */
#include "program.h"
#include "runtimeerror.h"

#include <QApplication>
#include <QByteArray>
#include <cstdio>
#include <cstdlib>

namespace {

bool constructingApplication = false;
QtMessageHandler defaultHandler = nullptr;

// While the application connects to the display, the platform's own complaints
// are replaced by one line of ours.
void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!constructingApplication) {
        defaultHandler(type, context, message);
        return;
    }
    if (type == QtFatalMsg) {
        std::fputs("nuvrasel: cannot open a window: this program needs a graphical display\n",
                   stderr);
        // Leaves without running destructors or exit handlers, as the QApplication is only half
        // built here.
        std::_Exit(1);
    }
}

bool displayNamed()
{
    // One non-empty variable is enough: QT_QPA_PLATFORM=offscreen passes with neither display set.
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char *argv[])
{
    if (!displayNamed()) {
        std::fputs("nuvrasel: cannot open a window: this program needs a graphical display\n",
                   stderr);
        return 1;
    }
    defaultHandler = qInstallMessageHandler(messageHandler);
    constructingApplication = true;
    QApplication app(argc, argv);
    constructingApplication = false;

    Program program;
    runHandler([&] { program.start(); });
    return app.exec();
}
