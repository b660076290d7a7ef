// One turn of a profile's pages by its continue button. The report window keeps one
// counter for every profile: 1 as a profile opens, then 2 to n+1 for a profile of n
// pages, n+1 standing for page 1 shown again together with the exit button.
#pragma once

#include <QtGlobal>

namespace paging {

struct Turn {
    qint16 profilePage;     // the counter after the click
    int hidden = 0;         // the page hidden first, 1 .. n; 0 when nothing changes
    bool exitShown = false; // the exit button shown next
    int shown = 0;          // the page shown last
};

// The counter goes up by one in signed 16-bit arithmetic and wraps to 2 above n+1,
// so the wrapping click goes from page 1 straight to page 2. The new value then
// picks what the click hides and shows.
Turn turn(qint16 profilePage, int pageCount);

} // namespace paging
