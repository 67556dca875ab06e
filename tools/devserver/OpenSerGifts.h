// The open-server window's gift-purchase, boss-kill and siege pages on the test game server (a
// part of OpenSerService, from the same source). Every answer is the command
// "opendialog`yunOpenserDialog`<reply>+<fields>":
//
//   "libaogoumai_sys(yunOpenserDialog`2,0)"     the bags "2+<state 1..4>+<items 1..4>" (state 0 can
//                                                be bought or claimed; items "<lead>-<item>-...")
//   "libaogoumai_sys(yunOpenserDialog`2,<k>)"   a buy or claim of bag k (1 to 4) of state 0: its
//                                                state becomes 2
//   "bossjisha_sys(yunOpenserDialog`3,0)"       the boss kills "3+<state 1..4>+<id>=<status>=<index>
//                                                -...+<award 1..4>" (awards "<lead>-<item>-...")
//   "bossjisha_sys(yunOpenserDialog`3,<p>)"     a claim of page p's award (1 to 4) of state 0:
//                                                its state becomes 2
//   "shachengzhengba_sys(yunOpenserDialog`4,0)" the siege "4+<state>+<item>-<item>..."
//   "shachengzhengba_sys(yunOpenserDialog`4,1)" a claim of state 0: the state becomes 2
//
// Items are "<id>=<count>=<binding>". Source lines (words split at blanks):
//
//   giftbag <state> <lead>-<item>-...          the four bags in order
//   boss <id>=<status>=<index> ...              the boss list in the server's order
//   bosspage <state> <lead>-<item>-...          the four pages in order
//   siege <state> <item>-<item>...
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace devserver {

class ScriptService;

struct OpenSerGiftSource {
    struct Entry {
        std::string state = "0";
        std::string items;
    };
    std::vector<Entry> bags;
    std::vector<std::string> bosses;
    std::vector<Entry> pages;
    Entry siege;
};

// One source line of these pages: false when the verb is none of theirs; a malformed line throws
// std::invalid_argument naming it.
bool parseOpenSerGiftLine(const std::string& line, OpenSerGiftSource& into);

class OpenSerGifts {
public:
    // Answers through the script service (nothing once the service is gone).
    OpenSerGifts(ScriptService& scripts, OpenSerGiftSource source);

    static std::string giftReply(const OpenSerGiftSource& s);
    static std::string bossReply(const OpenSerGiftSource& s);
    static std::string siegeReply(const OpenSerGiftSource& s);

    OpenSerGiftSource source() const;
    // What the server took: "bag <k>", "boss page <p>", "siege".
    std::vector<std::string> taken() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace devserver
