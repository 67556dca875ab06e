// The texts the stage notice label was given, as its trail channel records them: linked into
// every test program of the game, listening from the program's start and emptied after each case
// (GameStateReset), so a case reads what it made the client show.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// Oldest first; the reference stays valid for the whole program and follows later notices.
const std::vector<std::string>& shownNotices();
// The newest of them; empty when none was shown (so a check after a wait that failed reads no
// text rather than past the record's end).
std::string lastShownNotice();
void clearShownNotices();

}  // namespace testsupport
