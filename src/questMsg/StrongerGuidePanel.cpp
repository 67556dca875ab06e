/*
 * Turns a text table into a column of clickable cells and runs the action behind the one clicked.
 * The constructor calls createDate to fill _data; lvlChange picks rows from it into _curshowlst,
 * and refshow rebuilds the sheet from that list. A row's script travels with its cell as extend
 * data, so oncell can hand it to act without looking the row up again. act also leaves its NPC
 * command in gotostr, where useflyticText finds it.
 */
#include "questMsg/StrongerGuidePanel.h"

#include <algorithm>

#include "component/K3Label.h"
#include "component/K3TouchSheet.h"
#include "rt/Convert.h"
#include "rt/Event.h"
#include "rt/Text.h"
#include "starling/events/Event.h"
#include "starling/utils/BdfManager.h"
#include "ui/bossChallenge/bossChallengeDialog.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/forging/forgingDialog.h"
#include "ui/godfurnace/godfurnaceDialog.h"
#include "ui/godwing/shenyiDialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/treasure/treasuredialog.h"

namespace questMsg {

namespace {

constexpr int kSheet = 244;
constexpr int kTitle = 109;
constexpr int kBody = 110;
constexpr int kCellPitch = 100;
constexpr int kSheetStyle = 2;

// Shows the window with the dark cover behind it.
template <class D>
void coveredOpen() {
    ui::control::getme()->setBGpanelVisible(true, 1);
    D::getme()->setVisible(true);
}

}  // namespace

StrongerGuidePanel::StrongerGuidePanel(const std::shared_ptr<component::K3Panel>& tmp,
                                       const std::shared_ptr<component::K3Panel>& cellPanel) {
    if (tmp) clone(tmp);
    setX(0);
    setY(0);
    cellClass = cellPanel;
    if (const auto sheet = getTouchSheet(kSheet)) sheet->setStyle(kSheetStyle);
    createDate();
}

void StrongerGuidePanel::createDate() {
    _data.clear();
    const std::string text = starling::utils::BdfManager::getGlobalString("strongerguide", 1).value_or("");
    if (text.empty()) return;
    for (const auto& entry : rt::split(text, "+")) {
        const auto f = rt::split(entry, "`");
        Row row;
        // Example: an entry with the fields 30, Forge, Make gear and openui%duanzaoui gives lvl 30
        // and the last field as script. Fields missing at the end stay empty.
        row.lvl = rt::parseIntLenient(f[0], 10);
        if (f.size() > 1) row.tital = f[1];
        if (f.size() > 2) row.body = f[2];
        if (f.size() > 3) row.script = f[3];
        _data.push_back(std::move(row));
    }
}

void StrongerGuidePanel::lvlChange(int level) {
    // The list is rebuilt from _data, so rows above a lowered level drop out of it. Drawing
    // happens inside addCell, which is why this method has no refshow of its own.
    _curshowlst.clear();
    for (const auto& row : _data)
        if (level >= row.lvl) addCell(row);
}

void StrongerGuidePanel::addCell(const Row& row) {
    // After the last row of the same level: rows of one level keep their order in the table.
    const auto at = std::upper_bound(_curshowlst.begin(), _curshowlst.end(), row.lvl,
                                     [](int lvl, const Row& r) { return lvl < r.lvl; });
    // With levels 10, 20, 20, 30 in the list, another 20 goes in at index 3, before the 30.
    _curshowlst.insert(at, row);
    refshow();
}

void StrongerGuidePanel::refshow() {
    const auto sheet = getTouchSheet(kSheet);
    if (!sheet) return;
    sheet->Clear(true);
    auto cells = std::make_shared<starling::display::Sprite>();
    for (size_t i = 0; i < _curshowlst.size(); ++i) {
        const Row& row = _curshowlst[i];
        auto cell = std::make_shared<component::K3Panel>();
        if (cellClass) cell->clone(cellClass);
        if (const auto title = cell->getLabel(kTitle)) {
            title->setHtmlText(row.tital);
            title->setHVAlign("topleft");
            title->setAutoSize("horizontal");
        }
        if (const auto body = cell->getLabel(kBody)) {
            body->setHtmlText(row.body);
            body->setHVAlign("topleft");
            body->setWordWrap(true);
            body->setAutoSize("horizontal");
        }
        cell->setVisible(true);
        cell->setExtendData(rt::Value(row.script));
        cell->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &StrongerGuidePanel::oncell));
        cell->setX(0);
        // Cells stack downward by a fixed pitch: the row at index 2 sits at y 200, however tall
        // its text is.
        cell->setY(static_cast<double>(i) * kCellPitch);
        cells->addChild(cell);
    }
    sheet->addChild(cells);
    sheet->setStyle(kSheetStyle);
}

void StrongerGuidePanel::oncell(rt::Event& e) {
    const auto cell = e.currentTargetAs<component::K3Panel>();
    // The text is copied out of the cell first, so the lambda owns its string and does not depend
    // on the event. It does hold a plain this, so the panel must still exist when guardedOpen runs
    // it.
    const std::string action = cell ? cell->getExtendData().toString() : std::string();
    ui::control::getme()->guardedOpen([this, action] { act(action); });
}

void StrongerGuidePanel::act(const std::string& action) {
    if (action.empty()) return;
    const auto parts = rt::split(action, "%");
    const std::string arg = parts.size() > 1 ? parts[1] : std::string();
    if (parts[0] == "openui") {
        // The window keys are matched exactly, and an unknown one does nothing. The last key goes
        // through checkOpen instead of coveredOpen, so no cover is raised here for it, and its
        // result is dropped.
        if (arg == "duanzaoui") coveredOpen<ui::forging::forgingDialog>();
        else if (arg == "shenluui") coveredOpen<ui::godfurnace::godfurnaceDialog>();
        else if (arg == "shenyiui") coveredOpen<ui::godwing::shenyiDialog>();
        else if (arg == "zhuanshengui") coveredOpen<ui::character::characterDialog>();
        else if (arg == "gangqiangzhuangbei") coveredOpen<ui::bossChallenge::bossChallengeDialog>();
        else if (arg == "gangqiangzhuangbei2") (void)ui::treasure::treasuredialog::checkOpen();
    } else if (parts[0] == "findNpc") {
        // Example: findNpc%1024 becomes findnpc`1024`0`0`. It is stored before it runs, so it can
        // be repeated afterwards.
        const std::string command = "findnpc`" + arg + "`0`0`";
        gotostr = command;
        ui::lua::LuaScript::excuteScript(command, false);
    }
}

// Until a findNpc action has run, gotostr is empty and that empty text is what is passed on.
void StrongerGuidePanel::useflyticText() { ui::lua::LuaScript::excuteScript(gotostr, false); }

}  // namespace questMsg
