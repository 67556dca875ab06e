/*
 * Shows one recycle activity from its table row and takes the player to its place when the button
 * is tapped. make runs build, which copies the template and keeps the checked controls. setInfo
 * stores the table row and draws the pictures and text; showState and onEnter read that stored row
 * later. setInfo does not touch the button, so showState has to run after it, and again when the
 * player's level changes.
 */
#include "ui/active/RecycleActElement.h"

#include "Game.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "creatures/MainPlayer.h"
#include "rt/Convert.h"
#include "rt/Error.h"
#include "starling/utils/BdfManager.h"
#include "ui/active/ActivityElement.h"
#include "ui/active/activeDialog.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace ui::active {

namespace {

template <class T>
std::shared_ptr<T> needIn(const component::K3Panel& row, int id, const char* kind) {
    // A null here means missing or of another kind; getComponent, which ignores the kind, picks
    // the wording of the error.
    auto c = row.getTyped<T>(id);
    if (!c)
        throw rt::Error("layout \"activeDialog\": the recycle row's control " + std::to_string(id) +
                        (row.getComponent(id) ? " is not a " : " is missing, a ") + kind + " is needed");
    return c;
}

std::string column(const rt::Value& row, const char* name) { return ActivityElement::field(row, name); }

}  // namespace

std::shared_ptr<RecycleActElement> RecycleActElement::make(const std::shared_ptr<component::K3Component>& panel) {
    auto row = std::make_shared<RecycleActElement>();
    row->build(panel);
    return row;
}

void RecycleActElement::build(const std::shared_ptr<component::K3Component>& panel) {
    if (!panel) throw rt::Error("layout \"activeDialog\": the recycle row's template is missing");
    // The copy comes before the lookups, so the kept pointers are the row's own controls and not
    // the template's.
    clone(panel);
    setVisible(true);
    m_cHead = needIn<component::K3Panel>(*this, kHead, "panel");
    m_cHead->setScaleX(0.8);
    m_cHead->setScaleY(0.8);
    m_cName = needIn<component::K3Panel>(*this, kName, "panel");
    m_cDesLabel = needIn<component::K3Label>(*this, kDes, "label");
    m_cEnterBtn = needIn<component::K3Button>(*this, kEnter, "button");
    m_cEnterBtn->addActionListener(rt::fn(this, &RecycleActElement::onEnter));
}

void RecycleActElement::setInfo(const rt::Value& tbl) {
    if (!tbl.isObject() || isDisposed()) return;
    m_oClientTbl = tbl;
    setPanelBg(m_cHead, "headImage");
    setPanelBg(m_cName, "nameImage");
    // The row is itself a panel, so its background goes through the same helper as the two
    // pictures.
    setPanelBg(std::static_pointer_cast<component::K3Component>(shared_from_this()), "bgImage");
    m_cDesLabel->setHtmlText(column(tbl, "introduce"));
}

void RecycleActElement::setPanelBg(const std::shared_ptr<component::K3Component>& panel, const char* tblKey) {
    const std::string value = column(m_oClientTbl, tblKey);
    // An empty column leaves the panel's present picture in place.
    if (value.empty() || !panel) return;
    panel->setBgImage(value, "1", false);
}

void RecycleActElement::showState() {
    if (!m_cEnterBtn) return;
    std::string limitType = column(m_oClientTbl, "limitType");
    if (limitType.empty()) limitType = "1";
    // With limitType "2" and level "3", a rebirth level of 3 enables the button and 2 does not.
    const int level = rt::parseIntLenient(column(m_oClientTbl, "level"));
    // Without a main player the button stays disabled, whatever the level.
    const auto& me = Game::mainPlayer();
    bool can = false;
    if (limitType == "2")
        can = me && me->ZSlevel() >= level;
    else if (limitType == "1")
        can = me && me->m_nLevel() >= level;
    enabled_ = can;
    m_cEnterBtn->setTouchable(can);
    m_cEnterBtn->setBgImage(can ? "active_btn1" : "active_btn2", "1,11,21,31", false);
    m_cEnterBtn->setText(starling::utils::BdfManager::globalText("system", can ? 18 : 19));
    m_cEnterBtn->setTextColor(can ? COLOR_CAN : COLOR_CANT);
}

void RecycleActElement::onEnter(rt::Event&) {
    // Worked out before the window closes, because dispose empties m_oClientTbl.
    const auto command = ActivityElement::npcCommand(column(m_oClientTbl, "npclocal"));
    if (!command) return;
    // Closing the window disposes this row: only the command is used from here on.
    if (auto w = activeDialog::instance()) control::getme()->ClosethisDialog(w);
    ui::lua::LuaScript::excuteScript(*command, false);
}

void RecycleActElement::dispose() {
    if (isDisposed()) return;
    m_oClientTbl = rt::Value();
    K3Panel::dispose();
}

}  // namespace ui::active
