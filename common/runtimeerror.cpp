/*
 * Turns a thrown fault into one line on stderr followed by programend::end(1), and supplies the
 * checked addition that throws such a fault instead of wrapping.
 */
#include "runtimeerror.h"

#include "programend.h"

#include <cstdio>
#include <limits>

RuntimeError::RuntimeError(const QString &what)
    : std::runtime_error(what.toStdString())
{
}

void reportAndEnd(const RuntimeError &error)
{
    std::fprintf(stderr, "nuvrasel: run-time error: %s\n", error.what());
    programend::end(1);
}

std::int16_t add16(std::int16_t a, std::int16_t b)
{
    // Summed in int, so 32767 + 1 is 32768 here and is caught before the narrowing cast.
    const int sum = int(a) + int(b);
    if (sum > std::numeric_limits<std::int16_t>::max()
        || sum < std::numeric_limits<std::int16_t>::min())
        throw RuntimeError(QStringLiteral("overflow"));
    return std::int16_t(sum);
}
