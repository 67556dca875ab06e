/*
 * Runs a two-page window whose second page is filled from server replies. LoadokInit sets up the
 * controls and shows the first page. A press goes through onClick, which sends a script call and,
 * for the two view buttons, remembers the type in cur_type; getexcharge reuses that type for the
 * three options. OnScriptMsg splits the answer into fields, swaps the first page for the exchange
 * view and writes the fields into its labels.
 */
#include "ui/character/lymg_npcDialog.h"

#include "StructDefines/stItemBase.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "mydb_gamecfg.h"
#include "rt/Convert.h"
#include "rt/Event.h"
#include "rt/Text.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/sprintf.h"
#include "ui/lua/LuaScript.h"

namespace ui::character {

namespace {

constexpr const char* kSection = "lymg_str";
constexpr const char* kDialogRoute = "lymg_npcDialog`";
constexpr const char* kView = "LianYuMoGongDuihuan_openView";
constexpr int kFirstPage = 3;
constexpr int kExchangeView = 2;
constexpr int kButtons[] = {7, 8, 9, 15, 16, 17, 1};

std::string text(int id) { return starling::utils::BdfManager::getGlobalString(kSection, id).value_or(""); }

void send(const std::string& function, const std::string& args) {
    lua::LuaScript::sendLuaPack(function, args, 1, false, false);
}

// The name of the item of that id, else the fallback text.
std::string itemName(const std::string& idText, int fallback) {
    if (const auto base = mydb_gamecfg::mydb_item_base_map_get(rt::parseIntLenient(idText, 10))) return base->name;
    return text(fallback);
}

}  // namespace

lymg_npcDialog::lymg_npcDialog() : NpcBoundDialog("ui_lymg_npc", kFromLayout, Slide::FromLeft) {}

void lymg_npcDialog::LoadokInit() {
    K3Dialog::LoadokInit();
    requireControl<component::K3Panel>(kExchangeView, "panel")->setVisible(false);
    requireControl<component::K3Panel>(kFirstPage, "panel")->setVisible(true);
    // One handler serves all these buttons and tells them apart by id, so a new button needs an
    // entry in kButtons and a case in onClick.
    for (int id : kButtons) requireControl<component::K3Button>(id, "button")->addActionListener(rt::fn(this, &lymg_npcDialog::onClick), 0);
    for (int id : {5, 6, 10, 23, 25, 24}) requireControl<component::K3Label>(id, "label")->setHVAlign("topleft");
    for (int id : {5, 6, 10}) {
        const auto l = getLabel(id);
        l->setWordWrap(true);
        l->setAutoSize("vertical");
    }
    getLabel(5)->setHtmlText(text(0));
    getLabel(6)->setHtmlText(text(1));
}

void lymg_npcDialog::onClick(rt::Event& e) {
    const auto b = e.currentTargetAs<component::K3Button>();
    // An event whose target is no button becomes 0, which no case matches.
    switch (b ? b->ID() : 0) {
    case 1:
        onClosewin();
        break;
    case 7:
        send("LianYuMoGongDuihuan_Enter", "");
        onClosewin();
        break;
    case 8:
        send(kView, std::string(kDialogRoute) + "2,2,0");
        // The type is kept for the option buttons, which carry no type of their own.
        cur_type = 2;
        break;
    case 9:
        send(kView, std::string(kDialogRoute) + "1,1,0");
        cur_type = 1;
        break;
    case 15:
        getexcharge(3);
        break;
    case 16:
        getexcharge(2);
        break;
    case 17:
        getexcharge(1);
        break;
    default:
        break;
    }
}

void lymg_npcDialog::getexcharge(int option) {
    const std::string type = std::to_string(cur_type);
    // The type is sent twice, then the option: button 15 after the type 2 view gives "2,2,3". The
    // view buttons send option 0 in the same form.
    send(kView, kDialogRoute + type + "," + type + "," + std::to_string(option));
}

void lymg_npcDialog::OnScriptMsg(const std::vector<std::string>& arr) {
    const std::vector<std::string> f = rt::split(arr.empty() ? std::string() : arr[0], "+");
    const int reply = rt::parseIntLenient(f[0], 10);
    // Other reply numbers leave before any control is touched, so the page on show stays.
    if (reply != 1 && reply != 2) return;
    // A short reply leaves its missing fields empty.
    const auto field = [&](size_t i) { return i < f.size() ? f[i] : std::string(); };
    const auto label = [this](int id) { return requireControl<component::K3Label>(id, "label"); };
    using starling::utils::sprintf;
    // The reply number picks texts: 2 or 3 for label 10, and 10 or 11 as the fallback for the
    // second item name.
    label(10)->setHtmlText(text(reply == 2 ? 2 : 3));
    requireControl<component::K3Panel>(kExchangeView, "panel")->setVisible(true);
    requireControl<component::K3Panel>(kFirstPage, "panel")->setVisible(false);
    label(24)->setText(sprintf(text(8), rt::Value(field(1))));
    // Without a table entry for the id in field 2, text 9 stands in for the name; a count of 3 is
    // appended as "x3".
    label(23)->setText(itemName(field(2), 9) + "x" + field(3));
    label(19)->setText(sprintf(text(7), rt::Value(field(5))));
    label(18)->setText(sprintf(text(7), rt::Value(field(6))));
    label(25)->setText(itemName(field(7), reply == 2 ? 10 : 11) + "x" + field(8));
}

}  // namespace ui::character
