#include "scoring.h"

#include "runtimeerror.h"

namespace scoring {

qint16 typeCode(const Flags &flags)
{
    auto x = [&flags](int n) { return flags[size_t(n - 1)]; };
    // Every question is answered on its own page before the result shows, so each
    // pair holds exactly one 1; anything else must not be scored into a result.
    for (int k = 1; k <= flagCount / 2; ++k)
        if (x(2 * k - 1) + x(2 * k) != 1 || x(2 * k - 1) * x(2 * k) != 0)
            throw RuntimeError(QStringLiteral("question %1 has no single answer").arg(k));

    qint16 code = 0;
    for (int d = 1; d <= 4; ++d) {
        qint16 first = 0;
        qint16 second = 0;
        for (int k = 7 * d - 6; k <= 7 * d; ++k) {
            first = add16(first, x(2 * k - 1));
            second = add16(second, x(2 * k));
        }
        int digit = 0;
        if (first > second)
            digit = 2 * d - 1;
        if (second > first)
            digit = 2 * d;
        if (digit == 0)
            throw RuntimeError(QStringLiteral("dimension %1 has no majority").arg(d));
        // Four digits of 1 to 8 stay far below the 16-bit limit.
        code = qint16(code * 10 + digit);
    }
    return code;
}

} // namespace scoring
