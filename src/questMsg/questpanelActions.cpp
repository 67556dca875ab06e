// The quest tracker's links and row actions: the commands of a row's links, run by walking or in
// their teleport form; what a touch on each kind of quest row does; and the choice list that an
// "openChoose" link opens.
#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "Game.h"
#include "component/K3Button.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "mydb_gamecfg.h"
#include "questMsg/npcdialog.h"
#include "questMsg/questpanel.h"
#include "questMsg/questpanelShared.h"
#include "rt/Text.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/randomStar/randomStarDialog.h"

namespace questMsg {

namespace {

using namespace tracker;

// Ids inside the choice list panel: the button whose look every choice copies, and the box the
// choices are put in.
constexpr int kChooseButton = 403;
constexpr int kChooseBox = 404;

// What a touch on a quest row does, by the row's kind: the number it leaves in isCurTask, the
// go-next link it follows and, for the repeatable quests, the main screen's state of that quest,
// which chooses the link. Rows without a state walk their link and run its commands as they stand.
struct RowAction {
    int kind;
    int number;
    // Member pointers let one table serve all kinds: rowAction applies them to this tracker and to
    // the main screen to reach the field that belongs to the touched row.
    std::string questpanel::*link;
    // Null marks a row without a state, which sends rowAction down its short path.
    int ui::control::*state;
    bool checksOff;
};
// The number must match the link's place in the array of useflyticText, which turns isCurTask back
// into a link: guild has 5 and strGotoNext6, the sixth entry there. Number 2 is missing here
// because ontouchtiggerLV uses it for the guide rows.
constexpr RowAction kRowActions[] = {
    {npcdialog::_MAINQUEST_ID_, 0, &questpanel::strGotoNext, nullptr, true},
    {npcdialog::_BRANCHTASK_ID, 4, &questpanel::strGotoNext5, nullptr, false},
    {npcdialog::_GUILDTASK_ID, 5, &questpanel::strGotoNext6, nullptr, true},
    {npcdialog::_RANDOMSTARQUEST_ID_, 1, &questpanel::strGotoNext2, &ui::control::cur_HuanTaskStatus, true},
    {npcdialog::_YOULITASK_ID, 6, &questpanel::strGotoNext7, &ui::control::cur_YLTaskStatus, true},
    {npcdialog::_WEEKTASK_ID, 7, &questpanel::strGotoNext8, &ui::control::cur_WEEKTaskStatus, true},
    {npcdialog::_WAKUANGqUEST_ID, 3, &questpanel::strGotoNext4, &ui::control::cur_wakuangTaskStatus, true},
};

void dropTarget() {
    const auto& mp = Game::mainPlayer();
    if (mp && mp->m_pHitTarget()) mp->set_m_pHitTarget(nullptr);
}

void checksOff() {
    if (const auto screen = hud()) screen->AutoTask_Walkcheck = false;
}

void autoAttackOff() {
    if (const auto& mp = Game::mainPlayer()) mp->set_m_boAutoAttack(false);
}

// Builds the link from the npcid, x and y that addSpecialRow stored in the row object, so it leads
// to the NPC of the guide entry and not to the quest's own target.
std::string rowLink(const std::shared_ptr<taskVO>& vo) {
    const Row data = vo ? vo->data() : nullptr;
    return questpanel::findnpcLink(toInt(text(data, "npcid")), toInt(text(data, "x")), toInt(text(data, "y")));
}

// The map of a link's first "event:" command (its second back-quoted field), when the command
// has at least three fields.
std::optional<int> linkMap(const std::string& link) {
    const int at = rt::indexOf(link, "event:");
    if (at < 0) return std::nullopt;
    // Text ahead of "event:" is cut off first, so a back-quote there cannot shift the fields. For
    // example event:findpoint`7`30`40 splits into four pieces and gives map 7.
    const auto pieces = rt::split(link.substr(static_cast<size_t>(at)), "`");
    if (pieces.size() < 3) return std::nullopt;
    return toInt(pieces[1]);
}

}  // namespace

void tracker::walk(const std::string& link) {
    if (const auto screen = hud()) screen->StartautoRoad(0, link, 0);
}

std::string questpanel::findnpcLink(int npc, int x, int y) {
    return "<a href=\"event:findnpc`" + std::to_string(npc) + "`" + std::to_string(x) + "`" + std::to_string(y) + "\">";
}

// Returns the whole argument list of the command up to the closing quote, such as 12`46`44, not
// the NPC id alone. The marker must occur exactly once: a text with two of these commands splits
// into three pieces and gives an empty string.
std::string questpanel::getnpcids(const std::string& text) {
    static constexpr std::string_view kMarker = "event:findnpc`";
    if (!has(text, kMarker)) return {};
    const auto pieces = rt::split(text, kMarker);
    if (pieces.size() != 2) return {};
    const size_t quote = pieces[1].find('"');
    return quote == std::string::npos ? pieces[1] : pieces[1].substr(0, quote);
}

// The "NA" test comes first and wins over the known words. "openChoose" is not among them, so
// analyticText treats it separately and flyTicTest passes over it.
bool questpanel::runnable(const std::string& command) {
    if (has(command, "NA")) return false;
    for (const char* word : {"findnpc", "findpoint", "sendluapack", "opendialog"})
        if (has(command, word)) return true;
    return false;
}

void questpanel::runCommand(const std::string& command, bool fly) {
    if (commandRecorder) {
        commandRecorder(command, fly);
    } else if (fly) {
        ui::lua::LuaScript::excuteScript(command, false);
    } else {
        ui::lua::LuaScript::script(command);
    }
}

void questpanel::analyticText(const std::string& text) {
    // Until Lua is ready nothing happens at all, not even the stop for a text without links.
    if (!ui::control::isluaReady) return;
    if (!has(text, "event:")) {
        stopAutoRoad();
        return;
    }
    // An open list is left open when the text holds an "openChoose" command, because openChoose
    // toggles it. Closing it here first would make a second touch on the same row open it again
    // instead of closing it.
    if (!(m_cChooseList->visible() && has(text, "openChoose"))) m_cChooseList->setVisible(false);
    if (has(text, "opendialog") || has(text, "openChoose")) stopAutoRoad();
    for (const std::string& command : ui::control::routeLinks(text)) {
        if (runnable(command))
            runCommand(command, false);
        else if (!has(command, "NA") && has(command, "openChoose"))
            openChoose(command);
    }
}

// Unlike analyticText it does not look at isluaReady, and it leaves the choice list and any walk
// in progress as they are.
void questpanel::flyTicTest(const std::string& text) {
    for (const std::string& command : ui::control::routeLinks(text))
        if (runnable(command)) runCommand(command, true);
}

void questpanel::useRunticText() {
    if (const auto& mp = Game::mainPlayer()) mp->m_boAutoQuest = true;
    // A main quest whose link opens a dialog is not started from here: the player is marked as
    // questing and the main row becomes the current one, but no command runs.
    if (has(strGotoNext, "opendialog")) {
        isCurTask = 0;
        return;
    }
    // analyticText may stop walking, for a text without "event:" or with "openChoose". The walk
    // starts after it and so is not cancelled by that stop.
    analyticText(strGotoNext);
    if (const auto screen = hud()) screen->StartautoRoad(0, strGotoNext, 0);
    isCurTask = 0;
}

void questpanel::useflyticText() {
    // Indexed by isCurTask, so the order is fixed: 0 is the main link, 2 the one ontouchtiggerLV
    // stores, 7 the weekly one. A number outside 0 to 7 falls back to strGotoNext_final.
    const std::string* const fields[] = {&strGotoNext, &strGotoNext2, &strGotoNext3, &strGotoNext4,
                                         &strGotoNext5, &strGotoNext6, &strGotoNext7, &strGotoNext8};
    flyTicTest(isCurTask >= 0 && isCurTask < 8 ? *fields[isCurTask] : strGotoNext_final);
    if (const auto& mp = Game::mainPlayer()) mp->m_boAutoQuest = true;
}

// Ends automatic movement in each place that keeps a part of it: the player's flags and monster
// list, the screen's walk and the map's road points. Each part has its own check, so a missing
// player or map does not keep the others from being cleared.
void questpanel::stopAutoRoad() {
    if (const auto& mp = Game::mainPlayer()) {
        mp->m_boAutoQuest = false;
        mp->m_boAutoRoad = false;
        mp->m_sFindMonster->clear();
    }
    if (const auto screen = hud()) screen->StopautoRoad();
    if (const auto map = gamemap::getme()) map->ClearMapRoadPoint();
}

void questpanel::stopHunting() {
    const auto& mp = Game::mainPlayer();
    if (mp && mp->m_boAutoHoot()) mp->set_m_boAutoHoot(false);
}

bool questpanel::rowAction(int kind, const std::shared_ptr<taskVO>& vo) {
    const auto* a = std::find_if(std::begin(kRowActions), std::end(kRowActions), [kind](const RowAction& r) { return r.kind == kind; });
    if (a == std::end(kRowActions)) return false;
    if (a->checksOff) checksOff();
    if (!a->state) {
        const auto& mp = Game::mainPlayer();
        // Must come before the link is followed: a main quest that still has monsters listed to
        // find turns auto attack on if it was off.
        if (kind == npcdialog::_MAINQUEST_ID_ && mp && !mp->m_boAutoAttack() && !mp->m_sFindMonster->isEmpty())
            mp->set_m_boAutoAttack(true);
        stopHunting();
        isCurTask = a->number;
        dropTarget();
        // A copy, so the text walked and the text whose commands run are the same even if a
        // command leads to a new value of the member.
        const std::string link = this->*a->link;
        // The walk starts first, so analyticText can end it again when the link opens a dialog or
        // a choice list.
        walk(link);
        analyticText(link);
        resetTouch();
        return true;
    }
    isCurTask = a->number;
    const auto screen = hud();
    const int state = screen ? screen.get()->*a->state : 0;
    // A running mining quest hunts where its link's map is the current one, and mining stops
    // hunting before it goes; the other rows stop hunting once they have gone.
    const bool mining = kind == npcdialog::_WAKUANGqUEST_ID;
    // A reference, because the branch for new and finished quests writes the link back, and
    // useflyticText later reads it from the member.
    std::string& link = this->*a->link;
    if (state == npcdialog::_QUESTDOING_ || state == npcdialog::_QUESTCANADD_) {
        if (!mining) {
            walk(link);
            // The link is both walked and run in its teleport form.
            flyTicTest(link);
        } else if (const std::optional<int> map = linkMap(link)) {
            const auto here = gamemap::getme();
            // With a link to map 7 and the player on map 7, hunting starts on the spot; on another
            // map the link is followed. A link from which linkMap gets no map does nothing here.
            if (here && here->m_nMapID == *map) {
                if (const auto& mp = Game::mainPlayer()) mp->set_m_boAutoHoot(true);
            } else {
                walk(link);
                flyTicTest(link);
            }
        }
    } else if (state == npcdialog::_QUESTNEW_ || state == npcdialog::_QUESTFINISH_) {
        if (mining) stopHunting();
        // The stored link is replaced by the one to the row's NPC, and m_cstrNextgo follows it so
        // that both name the same goal.
        link = rowLink(vo);
        walk(link);
        npcdialog::m_cstrNextgo = link;
        flyTicTest(link);
    } else if (state == npcdialog::_QUESTCOMPLETED_) {
        if (mining) stopHunting();
        // For a completed quest setValue has already pointed the link at the guide entry's NPC, so
        // it is used unchanged.
        walk(link);
        autoAttackOff();
        flyTicTest(link);
    }
    // Runs for any state, also one that matched no branch above.
    if (!mining) {
        stopHunting();
        if (!ui::randomStar::randomStarDialog::m_boAutoTarget) ui::randomStar::randomStarDialog::m_boAutoTarget = true;
    }
    resetTouch();
    return true;
}

void questpanel::__onTouch(const std::shared_ptr<taskVO>& vo) { rowAction(npcdialog::_MAINQUEST_ID_, vo); }
void questpanel::__onTouch2(const std::shared_ptr<taskVO>& vo) { rowAction(npcdialog::_RANDOMSTARQUEST_ID_, vo); }
void questpanel::__onTouch3(const std::shared_ptr<taskVO>& vo) { rowAction(npcdialog::_WAKUANGqUEST_ID, vo); }
void questpanel::__onTouch4(const std::shared_ptr<taskVO>& vo) { rowAction(npcdialog::_BRANCHTASK_ID, vo); }
void questpanel::__onTouch5(const std::shared_ptr<taskVO>& vo) { rowAction(npcdialog::_GUILDTASK_ID, vo); }
void questpanel::__onTouch6(const std::shared_ptr<taskVO>& vo) { rowAction(npcdialog::_YOULITASK_ID, vo); }
void questpanel::__onTouch7(const std::shared_ptr<taskVO>& vo) { rowAction(npcdialog::_WEEKTASK_ID, vo); }

void questpanel::openChoose(const std::string& text) {
    // Toggles the list; the buttons are rebuilt when it becomes visible, and hiding leaves them in
    // place.
    m_cChooseList->setVisible(!m_cChooseList->visible());
    if (m_cChooseList->visible()) showChooseList(text);
}

void questpanel::showChooseList(const std::string& text) {
    if (text.empty()) return;
    // Piece 0 is the command word and the rest are keys of choice records: openChoose`3`5 offers
    // records 3 and 5. A text without keys returns before the box is emptied.
    const auto pieces = rt::split(text, "`");
    if (pieces.size() < 2) return;
    const auto box = m_cChooseList->getPanel(kChooseBox);
    if (!box) return;
    while (box->numChildren() > 0) box->removeChildAt(0, true);
    const auto look = m_cChooseList->getButton(kChooseButton);
    for (size_t i = 1; i < pieces.size(); ++i) {
        const rt::Value row = mydb_gamecfg::mydb_questChoose_get(pieces[i]);
        const auto& obj = row.isObject() ? row.asObject() : nullptr;
        if (!obj) continue;
        auto btn = std::make_shared<component::K3Button>(nullptr, "", "atlas");
        // The copy comes before the setters below, so position, font and text set here replace
        // those of the template.
        if (look) btn->clone(look);
        btn->setVisible(true);
        btn->setX(0);
        // Choices sit 56 apart: the first at 0, the second at 56, the third at 112. The place
        // follows the key's position in the text, so a key without a record leaves its slot blank.
        btn->setY(static_cast<double>((i - 1) * CHOOSE_HEIGHT));
        btn->setFontName("msyh");
        btn->setFontColor(0xFFFFFF);
        btn->setFontSize(22);
        btn->setText(obj->get("name").toString());
        // The command travels with the button; onChooseBtn reads it back from there.
        btn->setExtendData(rt::Value(obj->get("lua").toString()));
        btn->addActionListener(rt::fn(this, &questpanel::onChooseBtn), 0);
        box->addChild(btn);
    }
}

void questpanel::onChooseBtn(rt::Event& event) {
    const auto btn = event.targetAs<component::K3Button>();
    if (!btn) return;
    const rt::Value& extra = btn->getExtendData();
    const std::string command = extra.isNullish() ? std::string() : extra.toString();
    // A choice without a command leaves the list open.
    if (command.empty()) return;
    m_cChooseList->setVisible(false);
    // Commands with a destination are walked and run in teleport form; the others go to the bridge
    // in plain form, without the runnable test.
    if (has(command, "findnpc") || has(command, "findpoint")) {
        walk(command);
        runCommand(command, true);
    } else {
        runCommand(command, false);
    }
}

void questpanel::__onTouchquxiao(rt::Event&) {
    if (const auto& mp = Game::mainPlayer()) mp->ClickSTOP();
}

}  // namespace questMsg
