#include "startup.h"

#include "program.h"
#include "runtimeerror.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

bool constructingApplication = false;
QtMessageHandler defaultHandler = nullptr;

void noDisplay()
{
    std::fputs("nuvrasel: cannot open a window: this program needs a graphical display\n",
               stderr);
}

// While the application connects to the display, the platform's own complaints
// are replaced by one line of ours.
void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!constructingApplication) {
        defaultHandler(type, context, message);
        return;
    }
    if (type == QtFatalMsg) {
        noDisplay();
        std::_Exit(1);
    }
}

bool displayNamed()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

int runProgram(int argc, char *argv[], const std::function<void(Program &)> &start)
{
    if (!displayNamed()) {
        noDisplay();
        return 1;
    }
    defaultHandler = qInstallMessageHandler(messageHandler);
    constructingApplication = true;
    QApplication app(argc, argv);
    constructingApplication = false;

    Program program;
    // Ending the program means leaving the event loop, which only works inside it.
    QTimer::singleShot(0, &app, [&] { runHandler([&] { start(program); }); });
    return app.exec();
}
