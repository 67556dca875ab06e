/*
 * Turns the server's reply into one displayed tier out of five. OnScriptMsg splits the reply,
 * keeps its tier lists in the static m_sAwardsData and passes the states to setState, which picks
 * the tier and sets the buttons. From there initInfo fills in the tier's table row and initItems
 * builds the cells from the kept lists. The lists outlive the window, while the cells and frames
 * belong to it and go with clearItems.
 */
#include "ui/topup/DailyTopUpDialog.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/SessionScope.h"
#include "mydb_gamecfg.h"
#include "rt/Text.h"
#include "rt/Value.h"
#include "starling/utils/ReplyFields.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/topup/openRecharge.h"

namespace ui::topup {

namespace {
constexpr const char* kFunction = "meirichongzhi_sys";
// The command, the day's money and the five tiers' states.
constexpr size_t kStateParts = 7;
// Parts 0 to 6 are the command, the money and the five states, so the first tier list is part 7.
constexpr size_t kFirstList = 7;
using starling::utils::ReplyFields;

// Part 2 holds tier 1, hence p - 1. With "1+300+1+0+2+2+2", state 0 is first met at part 3, giving
// tier 2, and state 2 at part 4, giving tier 3. Empty parts are passed over before the number
// conversion, so they match no state.
int firstTierIn(const std::vector<std::string>& parts, int state) {
    for (size_t p = 2; p <= 6 && p < parts.size(); ++p)
        if (!parts[p].empty() && rt::Value(parts[p]).toNumber() == state) return static_cast<int>(p) - 1;
    return -1;
}
}  // namespace

// ---- the kept tier lists ----

void DailyTopUpDialog::setAwardsData(const std::vector<std::string>& parts) {
    // Returning before the clear is what keeps the old lists when a reply carries none.
    if (parts.size() < kFirstList + 1) return;
    m_sAwardsData.clear();
    for (size_t i = kFirstList; i < parts.size(); ++i) {
        // "2-101=1=1-102=5=0" is stored under "2" with the items "101=1=1" and "102=5=0". The tier
        // is read as a number and written back as text, so the key has the same form as the
        // std::to_string(index) that initItems looks up.
        std::vector<std::string> f = rt::split(parts[i], "-");
        const std::string tier = std::to_string(ReplyFields::read32(f[0]));
        f.erase(f.begin());
        m_sAwardsData[tier] = std::move(f);
    }
}

int DailyTopUpDialog::getAwardIndex(const std::vector<std::string>& parts) { return firstTierIn(parts, STATE_CANGET); }
int DailyTopUpDialog::getChargeIndex(const std::vector<std::string>& parts) { return firstTierIn(parts, STATE_NOTOPUP); }
bool DailyTopUpDialog::hasAward(const std::vector<std::string>& parts) { return getAwardIndex(parts) != -1; }

// ---- the window ----

void DailyTopUpDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    if (auto p = getPanel(kTitle)) p->setBgImage("firstdaily_title2", "1");
    if (auto p = getPanel(kSection)) p->setVisible(true);
    if (auto b = getButton(kCloseBtn)) b->addActionListener(rt::fn(this, &DailyTopUpDialog::onCloseBtn));
    if (auto b = getButton(kTopUpBtn)) b->addActionListener(rt::fn(this, &DailyTopUpDialog::onTopUp));
    if (auto b = getButton(kGetBtn)) b->addActionListener(rt::fn(this, &DailyTopUpDialog::onGet));
    if (auto l = getLabel(kNeedLabel)) l->setAutoSize("horizontal");
    m_cMoneyPanel = getPanel(kMoneyPanel);
    // Sent once the listeners and m_cMoneyPanel are in place, as the reply's path through initInfo
    // uses that panel.
    lua::LuaScript::sendLuaPack(kFunction, "DailyTopUpDialog`1,0", 1, false, false);
}

void DailyTopUpDialog::OnScriptMsg(const std::vector<std::string>& args) {
    if (args.empty()) return;
    const std::vector<std::string> p = rt::split(args[0], "+");
    // The lists must be stored before setState, which ends in initItems and reads them there.
    setAwardsData(p);
    const int command = ReplyFields::read32(p[0]);
    if (command == 1 || command == 2) setState(p);
}

void DailyTopUpDialog::setState(const std::vector<std::string>& parts) {
    // Without the money and the five states there is no state to show.
    if (parts.size() < kStateParts) return;
    m_nMoney = ReplyFields::readAmount(parts[1]);
    // A claimable tier wins over one still short of its amount, even when the short one has the
    // lower number.
    if (const int award = getAwardIndex(parts); award != -1) {
        setAwardState(award);
    } else if (const int charge = getChargeIndex(parts); charge != -1) {
        setChargeState(charge);
    } else {
        // Reached when no tier is in state 0 or 2. m_nIndex keeps its former value here, and both
        // buttons that act on a tier are hidden.
        initInfo(kTiers);
        if (auto b = getButton(kTopUpBtn)) b->setVisible(false);
        if (auto b = getButton(kGetBtn)) b->setVisible(false);
        if (auto l = getLabel(kNeedLabel)) l->setHtmlText("");
    }
}

void DailyTopUpDialog::setAwardState(int index) {
    // onGet sends this index as the tier to claim, so it has to match the tier on display.
    m_nIndex = index;
    if (auto b = getButton(kTopUpBtn)) b->setVisible(false);
    if (auto b = getButton(kGetBtn)) b->setVisible(true);
    if (auto l = getLabel(kNeedLabel)) l->setHtmlText("");
    initInfo(index);
}

void DailyTopUpDialog::setChargeState(int index) {
    m_nIndex = index;
    const auto topUp = getButton(kTopUpBtn);
    if (auto b = getButton(kGetBtn)) {
        b->setRecordID(282 + index);
        b->setVisible(false);
    }
    if (topUp) topUp->setVisible(true);
    const auto need = getLabel(kNeedLabel);
    if (need) need->setHtmlText("");
    const rt::Value row = mydb_gamecfg::mydb_dailyCharge_get(index);
    if (need && topUp && !row.isNullish()) {
        // With a need of 1000 and 300 paid, the label shows 700. Widening to 64 bits before
        // subtracting keeps the difference from overflowing an int.
        const int64_t missing = int64_t{row.get("need").toInt()} - m_nMoney;
        need->setHtmlText("<font color='#ffffff'>还差 </font><font color='#00ff00'>" + std::to_string(missing) +
                          "元宝</font><font color='#ffffff'>可领取奖励</font>");
        // Centres the text on the recharge button, and so must follow setHtmlText, whose new text
        // is measured. A button at x 200, 120 wide, puts a text 80 wide at 220.
        need->setX(topUp->x() + (topUp->width() - need->gettextBounds().width) / 2);
    }
    initInfo(index);
}

void DailyTopUpDialog::initInfo(int index) {
    const rt::Value row = mydb_gamecfg::mydb_dailyCharge_get(index);
    if (row.isNullish()) return;
    if (m_cMoneyPanel) {
        m_cMoneyPanel->setBgImage(row.get("image").toString(), "1");
        const auto ref = getPanel(kMoneyWidth);
        const double width = ref ? ref->width() : 0;
        // Half the difference of the two widths is the left edge: a picture 180 wide in a panel
        // 300 wide starts at 60. The picture's width comes from the table row, not from the loaded
        // image.
        m_cMoneyPanel->setPosition(static_cast<int>((width - row.get("width").toInt()) / 2), 0);
    }
    if (auto l = getLabel(kValueLabel))
        l->setHtmlText("<font color='#ffffff'>礼包总价值 </font><font color='#00ff00'>" + row.get("money").toString() +
                       "元宝</font>");
    initItems(index);
}

void DailyTopUpDialog::initItems(int index) {
    const auto it = m_sAwardsData.find(std::to_string(index));
    if (it == m_sAwardsData.end()) return;
    // Old cells go first, since a claim's reply runs through here again and would otherwise stack
    // a second set on the strip.
    clearItems();
    const auto strip = getPanel(kItems);
    if (!strip) return;
    const auto& list = it->second;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].empty()) continue;
        const std::vector<std::string> f = rt::split(list[i], "=");
        // An item text without id and count is no item.
        if (f.size() < 2) continue;
        auto cell = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
        // The third field, the bound flag, is optional and counts as 0 when absent.
        cell->setItemIdandCount(ReplyFields::read32(f[0]), ReplyFields::readAmount(f[1]), 0, 0, f.size() > 2 ? ReplyFields::read32(f[2]) : 0);
        auto frame = std::make_shared<component::K3Panel>();
        frame->setSize(ITEM_WIDTH, ITEM_HEIGHT);
        frame->setBgImage("firstdaily_item", "1");
        frame->addChild(cell);
        // The step is 82 + 8 = 90, so the third item stands at 180. The position follows the index
        // in the list, so a skipped text leaves its place empty.
        frame->setPosition(static_cast<int>((ITEM_WIDTH + ITEM_GAP) * i), 0);
        strip->addChild(frame);
        m_items.push_back(std::move(cell));
        m_frames.push_back(std::move(frame));
    }
}

void DailyTopUpDialog::clearItems() {
    // The cells are children of the frames and are disposed before them. Both vectors are filled
    // in pairs by initItems and are emptied together.
    for (const auto& c : m_items) c->dispose();
    for (const auto& f : m_frames) {
        f->removeFromParent();
        f->dispose();
    }
    m_items.clear();
    m_frames.clear();
}

void DailyTopUpDialog::onGet(rt::Event&) {
    lua::LuaScript::sendLuaPack(kFunction, "DailyTopUpDialog`2," + std::to_string(m_nIndex), 1, false, false);
}

void DailyTopUpDialog::onTopUp(rt::Event&) {
    openRecharge(std::static_pointer_cast<component::K3Dialog>(shared_from_this()));
}

void DailyTopUpDialog::onCloseBtn(rt::Event&) { onClose(); }

void DailyTopUpDialog::onClose() {
    // Besides closing, the window sends request 26 to the main screen's route; the reply of that
    // number also brings the tier lists.
    lua::LuaScript::sendLuaPack(kFunction, "control`26,0", 1, false, false);
    control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(shared_from_this()));
}

void DailyTopUpDialog::dispose() {
    // A repeated dispose ends here. On the first one the cells go before the base class tears down
    // the layout.
    if (isDisposed()) return;
    clearItems();
    m_cMoneyPanel.reset();
    SingletonDialog::dispose();
}

namespace {

// The server's daily top-up awards, sent anew to every role.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "ui::topup::DailyTopUpDialog awards", [] {
        // The map is static, so dispose leaves it alone and this callback is what empties it
        // between sessions.
        DailyTopUpDialog::m_sAwardsData.clear();
    });

}  // namespace

}  // namespace ui::topup
