// The type code of a finished questionnaire, from its 56 answer flags.
#pragma once

#include <QtGlobal>
#include <array>

namespace scoring {

constexpr int flagCount = 56;
using Flags = std::array<qint16, flagCount>; // x1 .. x56

// Each question's pair of flags must hold exactly one 1; each of the four dimensions
// (questions 1-7, 8-14, 15-21, 22-28) gives the digit of its side with the strict
// majority, 2d-1 for the first options, 2d for the second, read as one four-digit
// number. The counts are summed in signed 16-bit arithmetic. A pair that is not one
// answer, or a dimension without a majority, is a RuntimeError: a fault, never a code.
qint16 typeCode(const Flags &flags);

} // namespace scoring
