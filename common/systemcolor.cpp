#include "systemcolor.h"

#include <QApplication>
#include <QPalette>

namespace {

struct Entry {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Index 1 to 14 of the system colour table, matched to the nearest palette role.
constexpr Entry table[] = {
    {QPalette::Active, QPalette::Window},          // 0 scroll bar
    {QPalette::Active, QPalette::Shadow},          // 1 desktop
    {QPalette::Active, QPalette::Highlight},       // 2 active title bar
    {QPalette::Inactive, QPalette::Highlight},     // 3 inactive title bar
    {QPalette::Active, QPalette::Button},          // 4 menu background
    {QPalette::Active, QPalette::Base},            // 5 window background
    {QPalette::Active, QPalette::Shadow},          // 6 window frame
    {QPalette::Active, QPalette::ButtonText},      // 7 menu text
    {QPalette::Active, QPalette::Text},            // 8 window text
    {QPalette::Active, QPalette::HighlightedText}, // 9 active title bar text
    {QPalette::Active, QPalette::Mid},             // 10 active border
    {QPalette::Inactive, QPalette::Mid},           // 11 inactive border
    {QPalette::Active, QPalette::Dark},            // 12 application workspace
    {QPalette::Active, QPalette::Highlight},       // 13 highlight
    {QPalette::Active, QPalette::HighlightedText}, // 14 highlighted text
};

} // namespace

QColor systemColor(std::uint32_t value)
{
    Q_ASSERT(value & 0x80000000u);
    const std::uint32_t index = value & 0xffu;
    const QPalette palette = QApplication::palette();
    if (index >= std::size(table))
        return palette.color(QPalette::WindowText);
    return palette.color(table[index].group, table[index].role);
}
