// The quest tracker's rows that the client makes itself: the ring, mining, travel and weekly rows
// from a guide entry with the quest's counter, their titles by state, and the level-triggered
// guide rows with their counters and touches.
#include <algorithm>
#include <exception>

#include "questMsg/npcdialog.h"
#include "questMsg/questpanel.h"
#include "questMsg/questpanelShared.h"
#include "rt/Text.h"
#include "starling/utils/BdfManager.h"
#include "ui/active/activeDialog.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/copy/expFbDialog.h"

namespace questMsg {

namespace {

using namespace tracker;

// Upper limit for lvlChange. Its counts lambda has conditions of its own for templates 0 to 4; the
// remaining two depend on the level alone.
constexpr int kLevelRows = 7;

// With 3 and 10 it gives (3/10) in green.
std::string counter(int done, int total) {
    return "<font color='#33dd00'>(" + std::to_string(done) + "/" + std::to_string(total) + ")</font>";
}

}  // namespace

// The entry's fields are separated by "+": 1 NPC id, 2 map, 3 x, 4 y, 5 title, 6 body, 7 NPC name.
// Field 0 is not read here, and a field the entry lacks counts as empty.
void questpanel::addSpecialRow(int kind, const std::string& entry) {
    const auto f = rt::split(entry, "+");
    const auto field = [&f](size_t i) { return i < f.size() ? f[i] : std::string(); };
    const auto screen = hud();
    std::string title, body;
    if (kind == npcdialog::_RANDOMSTARQUEST_ID_) {
        // A ring entry may hold title and body together in field 5, parted by a line break tag.
        // Field 6 is then ignored and serves as the body just when field 5 has no such tag.
        const auto parts = rt::split(field(5), "<br>");
        if (parts.size() > 1) {
            title = parts[0];
            body = parts[1];
        } else {
            title = field(5);
            body = field(6);
        }
    } else {
        title = field(5);
        body = changehtml(field(6));
    }
    // The counter is added to the body according to the quest's state on the main screen, so
    // without a screen the body stays bare. The weekly row gets none.
    if (screen) {
        const auto add = [&body](const ui::control::TaskCircle& c) { body += counter(c.circle, c.totalcircle); };
        // Mining and travel show the counter in any state but running and completed; the ring row
        // is stricter and wants new or finished.
        const auto open = [](int s) { return s != npcdialog::_QUESTDOING_ && s != npcdialog::_QUESTCOMPLETED_; };
        if (kind == npcdialog::_RANDOMSTARQUEST_ID_ &&
            (screen->cur_HuanTaskStatus == npcdialog::_QUESTNEW_ || screen->cur_HuanTaskStatus == npcdialog::_QUESTFINISH_))
            add(screen->cur_HuanTaskInfo);
        if (kind == npcdialog::_WAKUANGqUEST_ID && open(screen->cur_wakuangTaskStatus)) add(screen->cur_wakuangTaskInfo);
        if (kind == npcdialog::_YOULITASK_ID && open(screen->cur_YLTaskStatus)) add(screen->cur_YLTaskInfo);
    }
    auto row = makeRow(title, body, kind);
    // These fields are not displayed text: rowLink reads npcid, x and y when a touch finds the
    // quest new or finished. They are kept as strings and turned into numbers there.
    row->set("map", rt::Value(field(2)));
    row->set("x", rt::Value(field(3)));
    row->set("y", rt::Value(field(4)));
    row->set("npcname", rt::Value(field(7)));
    row->set("npcid", rt::Value(field(1)));
    if (kind == npcdialog::_RANDOMSTARQUEST_ID_) huanTadkshow = true;
    if (kind == npcdialog::_WAKUANGqUEST_ID) wakuangTadkshow = true;
    updatevo(kind, row);
    if (kind == npcdialog::_RANDOMSTARQUEST_ID_) huantaskpanelType = 0;
    showTaskLst();
}

void questpanel::addHuanTriggerTask(const std::string& text) { addSpecialRow(npcdialog::_RANDOMSTARQUEST_ID_, text); }
void questpanel::addwakuangTask(const std::string& text) { addSpecialRow(npcdialog::_WAKUANGqUEST_ID, text); }
void questpanel::addyouliTask(const std::string& text) { addSpecialRow(npcdialog::_YOULITASK_ID, text); }
void questpanel::addWeekTask(const std::string& text) { addSpecialRow(npcdialog::_WEEKTASK_ID, text); }

// Takes away the row alone; the quest record and the state on the main screen stay.
void questpanel::cleanHuanPanel() {
    removevo(npcdialog::_RANDOMSTARQUEST_ID_);
    showTaskLst();
}

void questpanel::cleanwakuangTask() {
    removevo(npcdialog::_WAKUANGqUEST_ID);
    showTaskLst();
}

// doing, fresh and completed are ids of guide entries, and the state picks one of them. The title
// is the part of the entry's field 5 before the line break tag.
void questpanel::retitle(int kind, int state, int doing, int fresh, int completed) {
    int id = 0;
    if (state == npcdialog::_QUESTDOING_) id = doing;
    if (state == npcdialog::_QUESTNEW_ || state == npcdialog::_QUESTFINISH_) id = fresh;
    if (state == npcdialog::_QUESTCOMPLETED_) id = completed;
    // A state that none of the three lines above covers leaves the title as it is.
    if (id == 0) return;
    const auto f = rt::split(guide(id), "+");
    // An entry with fewer than six fields gives an empty title, which taskVO::setData passes over
    // in favour of the previous one.
    const std::string title = f.size() > 5 ? rt::split(f[5], "<br>")[0] : std::string();
    const auto vo = getvo(kind);
    if (!vo || !vo->data()) return;
    // The row's own object is changed and handed in again, so its other fields, such as the NPC
    // and its place, are kept.
    vo->data()->set("tital", rt::Value(title));
    updatevo(kind, vo->data());
}

void questpanel::showhuantaskname() {
    const auto screen = hud();
    // Entries 2 and 3 are the ones setValue uses for a running and a completed ring quest, so both
    // ways give the same title.
    if (screen) retitle(npcdialog::_RANDOMSTARQUEST_ID_, screen->cur_HuanTaskStatus, 2, 1, 3);
}

void questpanel::showwakuangtaskname() {
    const auto screen = hud();
    if (screen) retitle(npcdialog::_WAKUANGqUEST_ID, screen->cur_wakuangTaskStatus, 5, 4, 6);
}

// Replaces all templates at once. Until there are at least two of them lvlChange does nothing.
void questpanel::createTigger() { tiggerLVLst = levelRows(starling::utils::BdfManager::globalText("strongerguide", 0)); }

std::vector<questpanel::LevelRow> questpanel::levelRows(const std::string& text) {
    std::vector<LevelRow> out;
    if (text.empty()) return out;
    for (const std::string& piece : rt::split(text, "+")) {
        // For example 30`Dungeon`Go there`openui%fbui`1`900 becomes level 30, the two texts,
        // action openui%fbui, index 1 and row kind 900.
        const auto g = rt::split(piece, "`");
        const auto field = [&g](size_t i) { return i < g.size() ? g[i] : std::string(); };
        // Filled by position, so the fields of LevelRow must keep their declared order.
        out.push_back({toInt(field(0)), field(1), field(2), field(3), field(4), field(5)});
    }
    return out;
}

// Makes a new object on each call, so the body with a counter that lvlChange writes into it does
// not reach the template.
std::shared_ptr<rt::DynamicObject> questpanel::copylvldata(const LevelRow& tpl) {
    auto d = rt::DynamicObject::make();
    d->set("lvl", rt::Value(tpl.lvl));
    d->set("tital", rt::Value(tpl.tital));
    d->set("body", rt::Value(tpl.body));
    d->set("DATA", rt::Value(tpl.DATA));
    d->set("index", rt::Value(tpl.index));
    d->set("kuangtype", rt::Value(tpl.kuangtype));
    return d;
}

void questpanel::lvlChange(int level) {
    if (tiggerLVLst.size() < 2) return;
    const auto screen = hud();
    // Tells whether guide row number entry still has something to do, and may append its progress
    // to body.
    const auto counts = [&screen](int entry, std::string& body) -> bool {
        // Without the main screen there are no counters, so rows 0 to 4 count as closed and the
        // later ones as open.
        if (!screen) return entry >= 5;
        const auto& c = *screen;
        const auto open = [&body](int done, int total, bool green) {
            body = changehtml(body) +
                   (green ? counter(done, total) : "(" + std::to_string(done) + "/" + std::to_string(total) + ")</font>");
        };
        // The case is the template's position in the text, not its row kind: reordering the text
        // would tie rows to the wrong counters.
        switch (entry) {
        case 0: return c.kuang_fb < c.kuang_fb_t;
        case 1:
            // With 2 of 5 done the row stays and shows (2/5); at 5 of 5 it is closed and the
            // caller removes it.
            if (c.kuang_tong >= c.kuang_tong_t) return false;
            open(c.kuang_tong, c.kuang_tong_t, true);
            return true;
        case 2: return c.kuang_hyd == 0;
        case 3:
            if (c.kuang_kh >= c.kuang_kh_t) return false;
            open(c.kuang_kh, c.kuang_kh_t, false);
            return true;
        case 4:
            if (c.kuang_hs >= c.kuang_hs_t) return false;
            open(c.kuang_hs, c.kuang_hs_t, false);
            return true;
        default: return true;
        }
    };
    // Only the templates there are: a missing one adds and removes nothing.
    const size_t rows = std::min<size_t>(tiggerLVLst.size(), kLevelRows);
    for (size_t i = 0; i < rows; ++i) {
        const auto d = copylvldata(tiggerLVLst[i]);
        const int kind = toInt(tiggerLVLst[i].kuangtype);
        // A copy for counts to extend; working on the template itself would add another counter at
        // every level change.
        std::string body = tiggerLVLst[i].body;
        // The level is tested first: at level 25 a template for level 30 is removed without
        // looking at its counter.
        if (level >= tiggerLVLst[i].lvl && counts(static_cast<int>(i), body)) {
            d->set("body", rt::Value(body));
            updatevo(kind, d);
        } else {
            removevo(kind);
        }
    }
    // One redraw after the loop covers all the rows changed in it.
    showTaskLst();
}

void questpanel::ontouchtiggerLV(const std::shared_ptr<taskVO>& row) {
    const auto screen = hud();
    try {
        const Row data = row ? row->data() : nullptr;
        const std::string action = text(data, "DATA");
        if (data && !action.empty()) {
            // The action is a word and an argument parted by "%", such as openui%fbui or
            // findNpc%12.
            const auto parts = rt::split(action, "%");
            const auto part = [&parts](size_t i) { return i < parts.size() ? parts[i] : std::string(); };
            if (parts[0] == "openui") {
                const std::string key = part(1);
                if (key == "fbui") {
                    if (screen) screen->setBGpanelVisible(true, 1);
                    ui::copy::expFbDialog::getme()->setVisible(true);
                } else if (key == "activedialog" || key == "receqeve") {
                    if (screen) screen->setBGpanelVisible(true, 1);
                    const auto active = ui::active::activeDialog::getme();
                    active->setVisible(true);
                    if (key == "receqeve") active->setRecEVE();
                }
                // Opening a dialog ends walking, and so does an openui key that matches none of
                // the above.
                stopAutoRoad();
            } else if (parts[0] == "findNpc" || parts[0] == "flyNpc") {
                // Number 2 makes useflyticText pick strGotoNext3, set on the next line, so the two
                // belong together.
                isCurTask = 2;
                strGotoNext3 = findnpcLink(toInt(part(1)), 46, 44);
                // findNpc%12 gives findnpc`12`0`0`. The findNpc form runs it plainly and walks as
                // well; flyNpc runs the teleport form alone.
                const std::string command = "findnpc`" + part(1) + "`0`0`";
                if (parts[0] == "findNpc") {
                    runCommand(command, false);
                    walk(command);
                } else {
                    runCommand(command, true);
                }
            }
        }
    } catch (const std::exception&) {
        // An exception thrown while handling the action ends here: the player gets a message, the
        // background panel that may already be showing is hidden, and walking stops.
        ui::alertdialogmanager::setAlertDialog(nullptr, starling::utils::BdfManager::globalText("system", 213));
        if (screen) screen->setBGpanelVisible(false, 1);
        stopAutoRoad();
    }
    // Outside the try block, so the touch start is reset after a failure too.
    resetTouch();
}

}  // namespace questMsg
