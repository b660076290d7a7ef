// The program's life from the command line to its exit status: the connection to the
// display, the first window, the event loop.
#pragma once

#include <functional>

class Program;

// Runs the program; start shows its first window once the event loop runs, so that
// a run-time error raised there ends the program at once with status 1.
int runProgram(int argc, char *argv[], const std::function<void(Program &)> &start);
