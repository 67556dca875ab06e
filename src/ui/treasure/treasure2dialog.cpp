/*
 * Fills and refreshes the window in which treasure points are exchanged for items. LoadokInit
 * prepares the lists and buttons and sends the first requests; the answers arrive in OnScriptMsg,
 * which writes them to treasureData and then redraws from there. The points and the catalogue are
 * static members of that cache, so a window built again finds them, and the rows read the points
 * from it too.
 */
#include "ui/treasure/treasure2dialog.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "Game.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3TabButton.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "rt/Array.h"
#include "rt/Convert.h"
#include "rt/Function.h"
#include "rt/Text.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/treasure/treasureData.h"
#include "ui/treasure/treasureEqCell.h"
#include "ui/treasure/treasuredialog.h"

namespace ui::treasure {

using starling::utils::BdfManager;

namespace {

constexpr const char* kListKeys[] = {"tlst1", "tlst2", "tlst3", "tlst4", "tlst5"};

void ask(const std::string& function, const std::string& args) {
    lua::LuaScript::sendLuaPack(function, args, 1, false, false);
}

// The integer after "=" in a pair, or before it; none without "=".
std::optional<int> pairPart(const std::string& pair, bool after) {
    // With "3001=1", after = false gives 3001 and after = true gives 1. A text without "=" gives
    // none, which lets buildCatalogue drop the whole entry instead of reading a 0.
    const size_t eq = pair.find('=');
    if (eq == std::string::npos) return std::nullopt;
    return rt::parseIntLenient(after ? std::string_view(pair).substr(eq + 1) : std::string_view(pair).substr(0, eq), 10);
}

}  // namespace

treasure2dialog::treasure2dialog() : SingletonDialog("treasure2dialog", kFromLayout) {}

bool treasure2dialog::checkOpen() {
    std::string msg = BdfManager::globalText("exchange", 0);
    if (msg.empty()) msg = BdfManager::globalText("system", 91);
    if (!control::getme()->isCanOpen("4", msg)) return false;
    lua::LuaScript::script("opendialog`ui_treasure2");
    return true;
}

// ---- building ----

void treasure2dialog::LoadokInit() {
    K3Dialog::LoadokInit();
    needSpaceClose = true;
    if (auto list = getListBox(kRecords)) {
        list->setTemplateClass<getiteminfo2cell>(getPanel(kRecordRow));
        list->setRowHeight(30);
    }
    if (auto b = getButton(kBackBtn)) b->addActionListener(rt::fn(this, &treasure2dialog::onBack));
    // Asked on every opening, catalogue cached or not, because command 3 also brings the current
    // points. Until it arrives the label below shows the cached number.
    ask("cbg_jifen", "0,0,treasure2dialog`3");
    for (int i = 0; i < 5; ++i)
        if (auto b = getTabButton(kFirstTypeBtn + i)) b->addActionListener(rt::fn(this, &treasure2dialog::onTypeBtn));
    if (auto l = getLabel(kPointsLabel)) {
        l->setHAlign("left");
        l->setAutoSize("horizontal");
        l->setText(std::to_string(treasureData::myjf));
    }
    if (auto l = getLabel(kHelpLabel)) {
        l->setWordWrap(true);
        l->setHVAlign("topleft");
        l->setAutoSize("vertical");
        l->setHtmlText(BdfManager::globalText("system", 203));
    }
    if (!treasureData::getme()->infolst2.empty()) {
        showtreasureInfo();
    } else {
        ask("cangbaoge_getjifenrecord", "treasure2dialog`1");
    }
    if (auto list = getListBox(kCatalogue)) {
        list->setTemplateClass<treasureEqCell>(getPanel(kCatalogueRow));
        list->setRowHeight(112);
    }
    for (int i = 0; i < 5; ++i) {
        if (auto b = getTabButton(kFirstTypeBtn + i)) {
            b->setTextFieldXY(6, 0);
            b->readjustSize(true);
            b->setFontnativeFilters(starling::utils::K3Filter::showBtnFilterArr());
        }
    }
    for (int id : {58, 59})
        if (auto l = getLabel(id)) l->setNativeFilter({starling::utils::K3Filter::nameNativeFilter()});
}

// ---- the catalogue ----

rt::Value treasure2dialog::buildCatalogue(const std::vector<std::string>& fields, int job, int sex) {
    struct Entry {
        int index, idid, needid, jf;
    };
    std::vector<Entry> lists[5];
    for (size_t i = 2; i < fields.size(); ++i) {
        // A field has three parts joined by "&". In "203&1001=1&3001=1-0=300" the first character
        // puts the entry in list 2, 203 is its index, 1001 the item received, 3001 the item also
        // paid and 300 the points; a last part of "0=300" alone costs points only.
        const std::vector<std::string> parts = rt::split(fields[i], "&");
        if (parts.size() < 3 || parts[0].empty()) continue;
        const char d = parts[0][0];
        if (d < '1' || d > '5') continue;
        const auto idid = pairPart(parts[1], false);
        const std::vector<std::string> cost = rt::split(parts[2], "-");
        // needid starts at 0 for a cost in points alone, while jf starts empty: a cost of more
        // than two parts, or a pair without "=", leaves a value missing and the entry is skipped.
        std::optional<int> needid = 0, jf;
        if (cost.size() == 1) {
            jf = pairPart(cost[0], true);
        } else if (cost.size() == 2) {
            needid = pairPart(cost[0], false);
            jf = pairPart(cost[1], true);
        }
        if (!idid || !needid || !jf) continue;
        const auto base = mydb_gamecfg::mydb_item_base_map_get(*idid);
        // An item missing from the table counts as job 0 and sex 0, so list 5 still takes it.
        const int itemJob = base ? base->job : 0, itemSex = base ? base->sex : 0;
        // Lists 1 and 4 need the player's own job, list 2 job and sex, list 3 the sex and either
        // that job or job 0. For a player of job 2 and sex 1, an item of job 0 and sex 1 is listed
        // under 3 but not under 2.
        bool listed = false;
        switch (d) {
        case '1':
        case '4': listed = itemJob == job; break;
        case '2': listed = itemJob == job && itemSex == sex; break;
        case '3': listed = itemSex == sex && (itemJob == 0 || itemJob == job); break;
        default: listed = true; break;
        }
        if (listed) lists[d - '1'].push_back({rt::parseIntLenient(parts[0], 10), *idid, *needid, *jf});
    }
    rt::Value catalogue = rt::Value::newObject();
    for (int t = 0; t < 5; ++t) {
        // Stable, so entries with the same index stay in the order the server sent.
        std::stable_sort(lists[t].begin(), lists[t].end(), [](const Entry& a, const Entry& b) { return a.index < b.index; });
        rt::Value list = rt::Value::newArray();
        for (const auto& e : lists[t]) {
            rt::Value o = rt::Value::newObject();
            o.set("index", e.index);
            o.set("idid", e.idid);
            o.set("needid", e.needid);
            o.set("jf", e.jf);
            list.asArray()->push(o);
        }
        // Set even when the list is empty, since showtreasureItemLst reads the array without
        // testing for it.
        catalogue.set(kListKeys[t], list);
    }
    return catalogue;
}

void treasure2dialog::showtreasureItemLst(int t) {
    if (!ContentPanel()) return;
    // Remembered before the list and the catalogue are tested, so the redraw after the next
    // command 3 or 4 shows the type last chosen.
    cur_showlst = t;
    const auto list = getListBox(kCatalogue);
    if (!list) return;
    list->Clear();
    const rt::Value& catalogue = treasureData::tmp_objLst;
    if (catalogue.isNullish() || t < 1 || t > 5) return;
    catalogue.get(kListKeys[t - 1]).asArray()->forEach([&](uint32_t, const rt::Value& e) {
        const auto row = std::dynamic_pointer_cast<treasureEqCell>(list->Addcom());
        if (!row) return;
        row->setInfo(e.get("idid").toInt(), e.get("needid").toInt(), e.get("jf").toInt(), e.get("index").toInt());
        row->setX(0);
    });
}

void treasure2dialog::onTypeBtn(rt::Event& e) {
    const auto b = e.currentTargetAs<component::K3Button>();
    if (b) showtreasureItemLst(b->ID() - 30);
}

// ---- the server's commands ----

void treasure2dialog::OnScriptMsg(const std::vector<std::string>& args) {
    if (args.empty()) return;
    const std::vector<std::string> fields = rt::split(args[0], "+");
    if (fields.empty()) return;
    // Kept as a double: a text that is no number gives NaN, which equals none of the commands and
    // is ignored.
    const double n = rt::parseInt(fields[0], 10);
    if (n == 1) {
        auto& records = treasureData::getme()->infolst2;
        for (size_t i = 1; i < fields.size(); ++i) {
            // "hero=1001" is stored as "hero+1001+1", the three parts showtreasureInfo splits
            // again; a field without "=" is left out.
            const size_t eq = fields[i].find('=');
            // The server lists oldest first: the last ends on top.
            if (eq != std::string::npos) treasureData::addRecord(records, fields[i].substr(0, eq) + "+" + fields[i].substr(eq + 1) + "+1");
        }
        showtreasureInfo();
    } else if (n == 3 || n == 4) {
        if (fields.size() < 2) return;
        treasureData::getme();
        treasureData::myjf = rt::parseIntLenient(fields[1], 10);
        if (auto l = getLabel(kPointsLabel)) l->setText(std::to_string(treasureData::myjf));
        // The lists are chosen by the job and sex the player has now and then kept until
        // treasureData drops them; command 4 never builds them.
        if (n == 3 && treasureData::tmp_objLst.isNullish()) {
            const auto& player = Game::mainPlayer();
            treasureData::tmp_objLst = buildCatalogue(fields, player ? player->m_nJob : 0, player ? player->m_nSex : 0);
        }
        // Redrawn even when only the points changed, because each row decides in setInfo whether
        // the player can pay.
        showtreasureItemLst(cur_showlst);
    }
}

void treasure2dialog::showtreasureInfo() {
    const auto list = getListBox(kRecords);
    if (!list) return;
    list->Clear();
    for (const auto& entry : treasureData::getme()->infolst2) {
        const std::vector<std::string> p = rt::split(entry, "+");
        if (p.size() < 3) continue;
        const auto row = std::dynamic_pointer_cast<getiteminfo2cell>(list->Addcom());
        if (!row) continue;
        row->setinfo(rt::parseIntLenient(p[1], 10), rt::parseIntLenient(p[2], 10), p[0]);
        row->setX(2);
    }
}

// ---- leaving ----

void treasure2dialog::onBack(rt::Event&) {
    // The lottery must be allowed to open first; otherwise this window stays.
    if (!treasuredialog::checkOpen()) return;
    Close();
    control::getme()->setBGpanelVisible(true, 1);
}

void treasure2dialog::onClose() {
    control::getme()->ClosethisDialog(std::static_pointer_cast<K3Dialog>(shared_from_this()));
}

}  // namespace ui::treasure
