/*
 * Records the first request to end and passes its status to the replaceable action; later requests
 * are ignored until a reset.
 */
#include "programend.h"

#include <QCoreApplication>

namespace programend {

namespace {

bool hasEnded = false;

void leaveEventLoop(int status) { QCoreApplication::exit(status); }

std::function<void(int)> &action()
{
    static std::function<void(int)> current = leaveEventLoop;
    return current;
}

} // namespace

void end(int status)
{
    if (hasEnded)
        return;
    // Set first, so a call from within the action returns at once.
    hasEnded = true;
    action()(status);
}

bool ended() { return hasEnded; }

void setAction(std::function<void(int)> newAction) { action() = std::move(newAction); }

void reset()
{
    hasEnded = false;
    action() = leaveEventLoop;
}

} // namespace programend
