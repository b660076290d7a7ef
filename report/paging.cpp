#include "paging.h"

#include "runtimeerror.h"

namespace paging {

Turn turn(qint16 profilePage, int pageCount)
{
    const int n = pageCount;
    Turn turn{add16(profilePage, 1)};
    if (turn.profilePage > n + 1)
        turn.profilePage = 2;
    // One test per page value, each on the counter as it now stands.
    for (int value = 2; value <= n + 1; ++value) {
        if (turn.profilePage != value)
            continue;
        turn.hidden = value - 1;
        if (value == n + 1) {
            turn.exitShown = true;
            turn.shown = 1;
        } else {
            turn.shown = value;
        }
    }
    return turn;
}

} // namespace paging
