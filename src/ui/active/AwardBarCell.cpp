/*
 * Turns a copied template into a reward cell, fills it from an award definition and sends the
 * claim when its animation is tapped. build has to run first, as setInfo uses the holder and label
 * it checks for and setState the animation it keeps. onGotAward takes the latch m_claim and
 * setState ends it, so further taps send nothing in between. The subclass supplies the claim's
 * function and route and the number of the threshold text.
 */
#include "ui/active/AwardBarCell.h"

#include "component/K3Animation.h"
#include "component/K3Label.h"
#include "rt/Convert.h"
#include "rt/Error.h"
#include "rt/Text.h"
#include "starling/utils/BdfManager.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"

namespace ui::active {

namespace {

template <class T>
std::shared_ptr<T> needIn(const component::K3Panel& cell, int id, const char* kind) {
    // getTyped is null both for a missing control and for one of another kind; the second lookup
    // in the message tells the two apart.
    auto c = cell.getTyped<T>(id);
    if (!c)
        throw rt::Error("layout \"activeDialog\": the reward cell's control " + std::to_string(id) +
                        (cell.getComponent(id) ? " is not a " : " is missing, a ") + kind + " is needed");
    return c;
}

}  // namespace

void AwardBarCell::build(const std::shared_ptr<component::K3Component>& tpl) {
    if (!tpl) throw rt::Error("layout \"activeDialog\": the reward cell's template is missing");
    clone(tpl);
    setVisible(true);
    needIn<component::K3Panel>(*this, kItemHolder, "panel");
    needIn<component::K3Label>(*this, kThreshold, "label");
    m_cAni = needIn<component::K3Animation>(*this, kAnimation, "animation");
    m_cAni->setVisible(false);
    m_cAni->addEventListener("triggered", rt::fn(this, &AwardBarCell::onGotAward));
}

void AwardBarCell::setInfo(const std::vector<std::string>& serData) {
    if (isDisposed()) return;
    m_serData = serData;
    if (m_cItem) {
        m_cItem->removeFromParent(true);
        m_cItem.reset();
    }
    m_cItem = std::make_shared<ui::item::itembox>();
    // "1001=5" gives item 1001 with count 5; "1001" alone gives count 0.
    const auto item = rt::split(part(2), "=");
    const auto of = [&](size_t i) { return i < item.size() ? rt::parseIntLenient(item[i]) : 0; };
    m_cItem->setItemIdandCount(of(0), of(1), 0, 0, 0);
    m_cItem->setHideEffect(true);
    getPanel(kItemHolder)->addChild(m_cItem);
    getLabel(kThreshold)->setText(part(1) + starling::utils::BdfManager::globalText("system", thresholdText()));
}

void AwardBarCell::setState(int state) {
    // The server's states answer the claim.
    m_claim.end();
    if (!m_cAni) return;
    const bool can = state == AWARD_STATE_CAN;
    m_cAni->setVisible(can);
    // A running animation goes on where it is.
    if (can && !m_cAni->running())
        m_cAni->start();
    else if (!can)
        m_cAni->stop();
}

void AwardBarCell::onGotAward(rt::Event&) {
    // begin() stands last, so a tap while the animation is hidden does not take the latch.
    if (!m_cAni || !m_cAni->visible() || !m_claim.begin()) return;
    // For award "3" and the prefix "activeDialog`1," the argument is "activeDialog`1,3".
    ui::lua::LuaScript::sendLuaPack(claimFunction(), claimRoute() + awardId(), 1, false, false);
    ui::lua::LuaScript::sendLuaPack("huishouandhuoyudu", "control`34", 1, false, false);
}

void AwardBarCell::dispose() {
    if (isDisposed()) return;
    if (m_cItem) {
        m_cItem->dispose();
        m_cItem.reset();
    }
    // With the pointer gone, a late setState or tap returns early.
    m_cAni.reset();
    K3Panel::dispose();
}

}  // namespace ui::active
