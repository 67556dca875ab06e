/*
 * Fills a folding floor panel from lists of reply fields and sends the script call that fits its
 * action button. setinfo and Brashmap switch the goal blocks themselves, then share showGoals for
 * the texts and showRewardState for the button; Change uses the latter alone. The flags bool_ and
 * m_cfinal link the replies to the button, as both its caption and its call are chosen from them.
 * Only setinfo writes m_cfinal, so the other two replies work with the value it left.
 */
#include "ui/yanmoyu/YanmoYu.h"

#include <memory>

#include "component/FoldPanel.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/events/Event.h"
#include "starling/utils/ReplyFields.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"

namespace ui::yanmoyu {

namespace {

constexpr int kContent = 1;
constexpr int kToggle = 4;
constexpr int kGoal1 = 6;
constexpr int kGoal1Progress = 7;
constexpr int kGoal2 = 9;
constexpr int kGoal2Progress = 10;
constexpr int kRewardPanel = 13;
constexpr int kAction = 14;
constexpr int kFoldedTab = 15;
// Each goal has a block and an "other" control that takes its place; the setters below show one of
// the two and hide the other.
constexpr int kGoal1Block = 20;
constexpr int kGoal2Block = 21;
constexpr int kGoal1Other = 22;
constexpr int kGoal2Other = 23;
constexpr auto kFold = component::FoldLook::sliding(kContent, kToggle, kFoldedTab, -275, 272, 216, "yanmoyu_rBtn", "yanmoyu_lBtn");
constexpr int kCellSize = 83;
constexpr const char* kClaim = "领取奖励";
constexpr const char* kNextFloor = "进入下层";


int asInt(const std::string& s) { return starling::utils::ReplyFields::read32(s); }

}  // namespace

void YanmoYu::LoadokInit() {
    K3Dialog::LoadokInit();
    requireControl<component::K3Button>(kToggle, "button")->addActionListener(rt::fn(this, &YanmoYu::onMove), 0);
    requireControl<component::K3Panel>(kFoldedTab, "panel")
        ->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &YanmoYu::onMove));
    requireControl<component::K3Button>(kAction, "button")->addActionListener(rt::fn(this, &YanmoYu::onReward), kClickDelayMs);
    // The results are dropped here because later code looks the controls up again by ID and skips
    // those it does not find.
    for (int id : {kContent, kRewardPanel, kGoal1Block, kGoal2Block}) (void)requireControl<component::K3Panel>(id, "panel");
    for (int id : {kGoal1, kGoal1Progress, kGoal2, kGoal2Progress, kGoal1Other, kGoal2Other})
        (void)requireControl<component::K3Label>(id, "label");
}

void YanmoYu::setinfo(const std::vector<std::string>& arr) {
    if (isDisposed()) return;
    const auto show = [this](int id, bool on) {
        if (const auto c = getComponent(id)) c->setVisible(on);
    };
    // This must be set before showRewardState runs below, which reads it to choose the caption.
    m_cfinal = rt::parseIntLenient(starling::utils::ReplyFields::at(arr, 9), 10) == kLastFloorMap;
    show(kGoal1Block, !m_cfinal);
    show(kGoal1Other, m_cfinal);
    const std::string second = starling::utils::ReplyFields::at(arr, 4);
    if (second.empty()) {
        show(kGoal2Other, true);
        show(kGoal2Block, false);
    } else {
        if (const auto l = getLabel(kGoal2)) l->setHtmlText(second);
        show(kGoal2Other, false);
        show(kGoal2Block, true);
    }
    showGoals(arr);
    showRewardState(starling::utils::ReplyFields::at(arr, 7), "离\u3000开");
    // The floor's reward on top of any earlier one.
    const auto reward = rt::split(starling::utils::ReplyFields::at(arr, 8), "=");
    auto cell = std::make_shared<item::itembox>(-999);
    cell->isShowOpera = false;
    cell->setItemIdandCount(asInt(starling::utils::ReplyFields::at(reward, 0)), asInt(starling::utils::ReplyFields::at(reward, 1)));
    // The cast keeps this from being an integer division: 70 / 83 would give 0, while 70.0 / 83
    // gives about 0.84.
    cell->setScaleX(double(ITEM_WIDTH) / kCellSize);
    cell->setScaleY(double(ITEM_HEIGHT) / kCellSize);
    cell->setPosition(0, 0);
    if (const auto p = getPanel(kRewardPanel)) p->addChild(cell);
}

void YanmoYu::Brashmap(const std::vector<std::string>& arr) {
    if (isDisposed()) return;
    const auto show = [this](int id, bool on) {
        if (const auto c = getComponent(id)) c->setVisible(on);
    };
    // Unlike in setinfo, the first goal's block depends on whether its text is empty and not on
    // the last floor flag.
    const bool first = !starling::utils::ReplyFields::at(arr, 1).empty();
    show(kGoal1Block, first);
    show(kGoal1Other, !first);
    const std::string second = starling::utils::ReplyFields::at(arr, 4);
    // Equal amounts count as reached: 5 of 5 hides the block, 4 of 5 shows it. The amounts
    // compared are those of the reply, before showGoals caps its copy.
    if (second.empty() || asInt(starling::utils::ReplyFields::at(arr, 5)) == asInt(starling::utils::ReplyFields::at(arr, 6))) {
        show(kGoal2Block, false);
        show(kGoal2Other, true);
    } else {
        show(kGoal2Block, true);
        show(kGoal2Other, false);
        if (const auto l = getLabel(kGoal2)) l->setHtmlText(second);
    }
    showGoals(arr);
    showRewardState(starling::utils::ReplyFields::at(arr, 7), "离开");
}

void YanmoYu::Change(const std::vector<std::string>& arr) {
    if (!isDisposed()) showRewardState(starling::utils::ReplyFields::at(arr, 1), "离开");
}

// Takes the list by value, so padding and capping leave the caller's fields as they were. The
// second goal's text is not written here; the callers set it when they show its block.
void YanmoYu::showGoals(std::vector<std::string> arr) {
    // Index 6 is the highest one read below, so seven fields make a short reply readable, with
    // empty texts for what it lacks.
    if (arr.size() < 7) arr.resize(7);
    // Fields 2 and 5 are the amounts done, each followed by its amount needed. With 12 done of 10
    // the label reads "(10/10)".
    for (size_t done : {2u, 5u})
        if (rt::stringToNumber(arr[done]) > rt::stringToNumber(arr[done + 1])) arr[done] = arr[done + 1];
    if (const auto l = getLabel(kGoal1)) l->setHtmlText(arr[1]);
    if (const auto l = getLabel(kGoal1Progress)) l->setHtmlText("(" + arr[2] + "/" + arr[3] + ")");
    if (const auto l = getLabel(kGoal2Progress)) l->setHtmlText("(" + arr[5] + "/" + arr[6] + ")");
}

void YanmoYu::showRewardState(const std::string& state, const char* leave) {
    // Any state that does not read as 2 leaves the button on claiming.
    bool_ = asInt(state) == 2;
    if (const auto b = getButton(kAction)) b->setText(bool_ ? (m_cfinal ? leave : kNextFloor) : kClaim);
}

void YanmoYu::onReward(rt::Event&) {
    // Follows the same two flags as the caption, so the call matches what the button says. The tap
    // changes neither flag; the button moves on when a later reply brings a new state.
    const char* call = bool_ ? (m_cfinal ? "YanMoYuleave" : "YanMoYuSystem_chuansong") : "YanMoYu_GetJiangli";
    lua::LuaScript::sendLuaPack(call, "", 1, false, false);
}

void YanmoYu::onMove(rt::Event&) { fold(); }

void YanmoYu::fold() {
    // The toggle button and the folded tab both end here, so one call serves for folding and
    // unfolding.
    if (!isDisposed()) component::fold(*this, kFold);
}

}  // namespace ui::yanmoyu
