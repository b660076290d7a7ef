// Faults the program does not handle itself end it with a short report, the way an
// unhandled run-time error would: the handler that raised one stops where it is.
#pragma once

#include <QString>
#include <cstdint>
#include <stdexcept>

class RuntimeError : public std::runtime_error
{
public:
    explicit RuntimeError(const QString &what);
};

// Runs a handler; a RuntimeError it raises is reported and ends the program.
template<typename Handler>
void runHandler(Handler &&handler);

void reportAndEnd(const RuntimeError &error);

// Signed 16-bit addition; a sum outside the range is an overflow error.
std::int16_t add16(std::int16_t a, std::int16_t b);

template<typename Handler>
void runHandler(Handler &&handler)
{
    try {
        handler();
    } catch (const RuntimeError &error) {
        reportAndEnd(error);
    }
}
