/*
 * Shows the texts of one NPC row and places them by their measured height. The caller gives the
 * row's key through setuiinfo, which may come before the layout is built; the filling then waits
 * for it. Closing only hides the window through setVisible.
 */
#include "ui/sbk/zhuanshengsdialog.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "mydb_gamecfg.h"
#include "rt/Event.h"
#include "ui/lua/LuaScript.h"

namespace ui::sbk {

namespace {

// A column of the row as text; "" without a row or without the column.
std::string column(const rt::Value& row, std::string_view name) {
    if (!row.isObject()) return "";
    const rt::Value v = row.get(name);
    return v.isNullish() ? "" : v.toString();
}

}  // namespace

void zhuanshengsdialog::LoadokInit() {
    K3Dialog::LoadokInit();
    requireControl<component::K3Button>(kCloseBtn, "button")->addActionListener(rt::fn(this, &zhuanshengsdialog::onCloseTap), 0);
    requireControl<component::K3Button>(kEnterBtn, "button")->addActionListener(rt::fn(this, &zhuanshengsdialog::onClickbtn), 0);
    for (int id : {kDes1, kDes2, kDes3}) {
        const auto l = requireControl<component::K3Label>(id, "label");
        l->setWordWrap(true);
        l->setHVAlign("topleft");
        l->setAutoSize("vertical");
    }
    (void)requireControl<component::K3Panel>(kDesPanel, "panel");
}

void zhuanshengsdialog::setuiinfo(const std::string& key) {
    // Stored at once rather than in fill, so anchorNpcId can answer before the layout is ready.
    // The key is captured by value below, as the callback may outlive the caller's string.
    m_npcId = rt::Value(key).toInt();
    whenLaidOut([this, key] { fill(key); });
}

void zhuanshengsdialog::fill(const std::string& key) {
    const rt::Value row = mydb_gamecfg::mydb_activenpc_get(key);
    requireControl<component::K3Label>(kDes1, "label")->setHtmlText(column(row, "des1"));
    requireControl<component::K3Label>(kDes2, "label")->setHtmlText(column(row, "des2"));
    requireControl<component::K3Label>(kDes3, "label")->setHtmlText(column(row, "des3"));
    // Has to follow the texts, because the positions come from their measured heights.
    adjustDes();
}

// With text heights of 100 and 60, des3 goes to y = 120, the panel becomes 180 high and its y is
// (619 - 219 - 180) * 0.5 + 219 = 329. A height of 500 gives y = 169.
void zhuanshengsdialog::adjustDes() {
    const auto des2 = requireControl<component::K3Label>(kDes2, "label");
    const auto des3 = requireControl<component::K3Label>(kDes3, "label");
    const auto panel = requireControl<component::K3Panel>(kDesPanel, "panel");
    des3->setX(0);
    des3->setY(static_cast<int>(des2->gettextBounds().height + DES_GAP));
    const int l = static_cast<int>(des2->gettextBounds().height + des3->gettextBounds().height + DES_GAP);
    panel->setHeight(l);
    panel->setX(kDesPanelX);
    panel->setY(static_cast<int>((END_Y - STAR_Y - l) * 0.5 + STAR_Y));
}

void zhuanshengsdialog::setVisible(bool value) {
    NpcBoundDialog::setVisible(value);
    // Hiding, or showing without a cell, keeps the position noted last.
    if (value && npcCell()) {
        mLastShowX = npcCell()->x;
        mLastShowY = npcCell()->y;
    }
}

void zhuanshengsdialog::onCloseWin(rt::Event*) { setVisible(false); }

void zhuanshengsdialog::onClickbtn(rt::Event&) { lua::LuaScript::sendLuaPack("ZhuangshenShengdianjinru", "", 1, false, false); }

}  // namespace ui::sbk
