// The open-server window on the test game server: its activity list and red dots, answered on
// the ScriptService it is given from a readable source (assets/openserver/openSer.txt):
//
//   "huodong_KaiQu(yunOpenserDialog`1)"          reply "1+<id>+<id>..." (the list, in tab order)
//   "shifouyoujianglingqu(yunOpenserDialog`21,1)" reply "21+0+0+<key>=<flag>..." (the dots)
//   "shifouyoujianglingqu(control`21,1)"          the main screen's reply "21+<key>=<flag>..."
//                                                 (the hud pairs, else the window's)
//
// each reply as the command "opendialog`<dialog>`<reply>". The page calls are recorded by the
// script service like every other call.
//
// The contest pages' calls are answered from the same source (devserver/OpenSerContests.h), and
// so are the fund, finance and wheel pages' (devserver/OpenSerFund.h) and the gift-purchase,
// boss-kill and siege pages' (devserver/OpenSerGifts.h) and the consume snatch and
// consume rank pages' (devserver/OpenSerConsume.h).
//
// Source lines ("#" lines and blank lines skipped), with the contests' lines besides:
//
//   list 3 2 12 10 7 9 1 99
//   dots 3=1 15=1 4=0
//   hud 1=1 3=1
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/OpenSerConsume.h"
#include "devserver/OpenSerContests.h"
#include "devserver/OpenSerFund.h"
#include "devserver/OpenSerGifts.h"

namespace devserver {

class ScriptService;

struct OpenSerSource {
    std::vector<std::string> list;
    std::vector<std::string> dots;
    // The main screen's pairs; the window's when none are given.
    std::vector<std::string> hud;
    OpenSerContestSource contests;
    OpenSerFundSource fund;
    OpenSerGiftSource gifts;
    OpenSerConsumeSource consume;
};

// Throws std::invalid_argument naming the line for an unknown word, an id that is not a number
// or a dot pair that is not "<key>=<flag>".
OpenSerSource parseOpenSer(std::string_view text);

class OpenSerService {
public:
    OpenSerService(ScriptService& scripts, OpenSerSource source);

    // The command strings of the three answers.
    static std::string listCommand(const OpenSerSource& s);
    static std::string dotsCommand(const OpenSerSource& s);
    static std::string hudDotsCommand(const OpenSerSource& s);

    const OpenSerContests& contests() const { return *contests_; }
    const OpenSerFund& fund() const { return *fund_; }
    const OpenSerGifts& gifts() const { return *gifts_; }
    const OpenSerConsume& consume() const { return *consume_; }

private:
    OpenSerSource source_;
    std::unique_ptr<OpenSerContests> contests_;
    std::unique_ptr<OpenSerFund> fund_;
    std::unique_ptr<OpenSerGifts> gifts_;
    std::unique_ptr<OpenSerConsume> consume_;
};

}  // namespace devserver
