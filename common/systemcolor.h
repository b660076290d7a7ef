// The system colour table: colour values with the top bit set name an entry of the
// desktop's colour scheme; here the platform palette stands for that scheme.
#pragma once

#include <QColor>
#include <cstdint>

// Values as the windows name them, such as 0x80000005 for the window background;
// every colour the windows give is one of these.
QColor systemColor(std::uint32_t value);
