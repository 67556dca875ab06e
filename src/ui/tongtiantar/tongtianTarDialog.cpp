/*
 * Runs the tower NPC's window from server replies and config rows. Once its controls are wired it
 * asks the server for the tower's status, and OnScriptMsg dispatches each answer on the reply
 * number in field 0. The row on show is kept in curData: setshow or reply 1 stores it, and RefShow
 * draws from it, so curData has to be set before RefShow is called. Button presses turn into
 * server calls in onClick, and the reward claim is held by m_claim from the press until reply 3.
 */
#include "ui/tongtiantar/tongtianTarDialog.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "mydb_gamecfg.h"
#include "rt/Convert.h"
#include "rt/DynamicObject.h"
#include "rt/Event.h"
#include "rt/Text.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"

namespace ui::tongtiantar {

namespace {

constexpr const char* kTownRow = "157";
constexpr const char* kFloorRowPrefix = "5010";
constexpr const char* kStatusRoute = "tongtianTarDialog`2";
constexpr int kButtons[] = {6, 12, 13, 16, 17, 21};

void send(const std::string& function, const std::string& args) {
    lua::LuaScript::sendLuaPack(function, args, 1, false, false);
}

// A column of the row as text; "" without a row or without the column.
std::string column(const rt::Value& row, std::string_view name) {
    // A failed row lookup and a missing column both end as "", so callers can pass the result
    // straight to a label or to split.
    if (!row.isObject()) return "";
    const rt::Value v = row.get(name);
    return v.isNullish() ? "" : v.toString();
}

}  // namespace

tongtianTarDialog::tongtianTarDialog()
    : NpcBoundDialog("tartongtianDialog", kFromLayout, Slide::FromLeft), curData(rt::DynamicObject::make()) {}

void tongtianTarDialog::LoadokInit() {
    K3Dialog::LoadokInit();
    requireControl<component::K3Panel>(8, "panel")->setVisible(false);
    // These two labels keep their width and grow downwards with their text. For label 3
    // adjustDesLabeL later turns that height into a position.
    for (int id : {3, 20}) {
        const auto l = requireControl<component::K3Label>(id, "label");
        l->setWordWrap(true);
        l->setHVAlign("topleft");
        l->setAutoSize("vertical");
    }
    const auto upper = requireControl<component::K3Label>(9, "label");
    upper->setHVAlign("topleft");
    upper->setWordWrap(true);
    const auto count = requireControl<component::K3Label>(7, "label");
    count->setHVAlign("topleft");
    count->setAutoSize("horizontal");
    for (int id : kButtons) requireControl<component::K3Button>(id, "button")->addActionListener(rt::fn(this, &tongtianTarDialog::onClick), 0);
    // Sent after the controls are set up, because the answer writes to them: reply 2 fills label 7
    // and shows or hides button 21.
    send("wujingchiyan_xiaoxi", kStatusRoute);
}

void tongtianTarDialog::setshow(int type1, int type2) {
    (void)type1;
    (void)type2;
    curData = mydb_gamecfg::mydb_activenpc_get(kTownRow);
    RefShow();
}

void tongtianTarDialog::RefShow() {
    // A key without a row shows empty descriptions and no reward cells.
    const std::string upper = column(curData, "des1");
    requireControl<component::K3Label>(9, "label")->setHtmlText(upper);
    requireControl<component::K3Label>(20, "label")->setHtmlText(upper);
    const auto lower = requireControl<component::K3Label>(3, "label");
    lower->setHtmlText(column(curData, "des2"));
    // Has to follow setHtmlText, since the centring measures the text the label holds at that
    // moment.
    adjustDesLabeL(lower);
    // The cells are emptied before the test for a reward column, so a row without rewards doesn't
    // keep the cells of the row shown before it.
    const auto cells = requireControl<component::K3Panel>(10, "panel");
    while (cells->numChildren() > 0) cells->removeChildAt(0, true);
    if (!curData.isObject() || !curData.hasOwnProperty("reward")) return;
    // An empty reward text still gives its one (empty) cell.
    int i = 0;
    // Pieces are "id#count" joined by "+". For example "1001#5+1002" gives item 1001 with count 5
    // at x 0, then item 1002 with count 0 at x 88, as a piece without "#" has no second part.
    for (const std::string& piece : rt::split(column(curData, "reward"), "+")) {
        const std::vector<std::string> parts = rt::split(piece, "#");
        const int id = rt::parseIntLenient(parts[0], 10);
        const int count = parts.size() > 1 ? rt::parseIntLenient(parts[1], 10) : 0;
        auto cell = std::make_shared<item::itembox>();
        cell->isShowOpera = false;
        cell->setBgImage(kCellFrame, "1", false);
        cell->setItemIdandCount(id, count);
        cell->setPosition(i * kCellStep, 5);
        cells->addChild(cell);
        ++i;
    }
}

void tongtianTarDialog::adjustDesLabeL(const std::shared_ptr<component::K3Label>& label) {
    if (!label) return;
    const int h = static_cast<int>(label->gettextBounds().height);
    // The band is 326 high. A text 100 high gets (326 - 100) * 0.5 + 230 = 343; one taller than
    // the band, say 400, gets 193 and so starts above STAR_Y by as much as it runs past END_Y.
    label->setY((END_Y - STAR_Y - h) * 0.5 + STAR_Y);
}

void tongtianTarDialog::onClick(rt::Event& e) {
    const auto b = e.currentTargetAs<component::K3Button>();
    // A target that is no K3Button counts as id 0, which falls to the default case.
    switch (b ? b->ID() : 0) {
    case 6:
        send("wujingchiyan_jinru", "");
        setVisible(false);
        break;
    case 16:
        send("wujingchiyan_likaifuben", "");
        setVisible(false);
        break;
    case 12:
        // The leave call with the window staying open.
        send("wujingchiyan_likaifuben", "");
        break;
    case 13:
        // Two calls go out here: the one for the next floor first, then the NPC call, which
        // carries a route to "control" rather than to this window.
        send("wujingchiyan_jinruxiayiceng", "");
        send("wujingchiyan_npc", "control`14");
        setVisible(false);
        break;
    case 17:
        setVisible(false);
        break;
    case 21:
        // begin() refuses while an earlier claim is still open, so quick repeated taps send one
        // request. The "`3" at the end of the route matches case 3 of OnScriptMsg, which releases
        // the latch.
        if (m_claim.begin()) send("wujingchiyan_jianglilingqu", "1,tongtianTarDialog`3");
        break;
    default:
        break;
    }
}

void tongtianTarDialog::OnScriptMsg(const std::vector<std::string>& arr) {
    const std::vector<std::string> f = rt::split(arr.empty() ? std::string() : arr[0], "+");
    // Reads past the end give "", so a reply with too few fields can't index outside the vector.
    const auto field = [&](size_t i) { return i < f.size() ? f[i] : std::string(); };
    switch (rt::parseIntLenient(field(0), 10)) {
    case 1: {
        const std::string floor = field(1);
        // The floor is appended as text, not added as a number: floor "3" looks up "50103" and
        // floor "10" looks up "501010".
        curData = mydb_gamecfg::mydb_activenpc_get(kFloorRowPrefix + floor);
        RefShow();
        // Buttons 16 and 13 are set as opposites, so a floor shows either the way out or the way
        // on. The test compares text, so it holds for exactly "10".
        const bool last = floor == "10";
        requireControl<component::K3Button>(16, "button")->setVisible(last);
        requireControl<component::K3Button>(13, "button")->setVisible(!last);
        requireControl<component::K3Label>(18, "label")->setVisible(false);
        requireControl<component::K3Label>(15, "label")->setText(field(3));
        break;
    }
    case 2: {
        const int a = rt::parseIntLenient(field(1), 10);
        const int b = rt::parseIntLenient(field(2), 10);
        // Shows field 2 minus field 1: "2+3+10+1" gives "7" and shows button 21, as field 3 isn't
        // 0. One side is widened first, so the difference of two ints can't overflow.
        requireControl<component::K3Label>(7, "label")->setText(std::to_string(static_cast<long long>(b) - a));
        requireControl<component::K3Button>(21, "button")->setVisible(rt::parseIntLenient(field(3), 10) != 0);
        break;
    }
    case 3:
        // The latch opens first, then the status is asked again, so that reply 2 brings label 7
        // and button 21 up to date after the claim.
        m_claim.end();
        send("wujingchiyan_xiaoxi", kStatusRoute);
        break;
    default:
        break;
    }
}

}  // namespace ui::tongtiantar
