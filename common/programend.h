// The one way the program's own code ends the program. It stops at once: once it has
// been called no further click reaches a handler. The action is replaceable so tests
// can see the end without losing their process.
#pragma once

#include <functional>

namespace programend {

void end(int status);
bool ended();

// Replaces what end() does (by default: leave the event loop with the status).
void setAction(std::function<void(int)> action);
// Forgets an earlier end() and restores the default action.
void reset();

} // namespace programend
