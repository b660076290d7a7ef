#include "paging.h"

#include "runtimeerror.h"

namespace paging {

Turn turn(qint16 profilePage, int pageCount)
{
    const int n = pageCount;
    Turn turn{add16(profilePage, 1)};
    if (turn.profilePage > n + 1)
        turn.profilePage = 2;
    // After the wrap the counter stands on exactly one of 2 .. n+1 (a counter that
    // was below 1 stands on none, and nothing changes): the page it names replaces
    // the one before, and n+1 brings back page 1 with the exit button.
    const int page = turn.profilePage;
    if (page < 2)
        return turn;
    turn.hidden = page - 1;
    turn.exitShown = page == n + 1;
    turn.shown = turn.exitShown ? 1 : page;
    return turn;
}

} // namespace paging
