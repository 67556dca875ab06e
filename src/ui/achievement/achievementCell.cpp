/*
 * Turns a touch on a category row into three steps: the window's callback, a request to the server
 * and an event on the common parent that makes the other rows drop their selection. The red dots
 * arrive by the same parent, as events that each row filters by its own ach_id. A row must
 * therefore be filled by setInfo and added to its parent before addMsgListener is called.
 */
#include "ui/achievement/achievementCell.h"

#include "component/K3Button.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/display/DisplayObjectContainer.h"
#include "starling/utils/K3Filter.h"
#include "ui/lua/LuaScript.h"

namespace ui::achievement {

void achievementCell::clone(const std::shared_ptr<component::K3Component>& tpl) {
    K3Panel::clone(tpl);
    button_ = getButton(kButton);
    if (button_) {
        button_->addActionListener(rt::fn(this, &achievementCell::onTouchhandle));
        button_->setFontnativeFilters(starling::utils::K3Filter::showBtnFilterArr());
    }
    if (auto dot = getPanel(kDot)) dot->setVisible(false);
}

// "Growth-2" gives the caption "Growth" and ach_id "2". An id without "-" leaves ach_id empty.
void achievementCell::setInfo(const std::string& id, const std::string& paramStr) {
    const auto parts = rt::split(id, "-");
    if (button_) button_->setText(parts.empty() ? std::string() : parts[0]);
    ach_id = parts.size() > 1 ? parts[1] : std::string();
    param = paramStr;
}

void achievementCell::addMsgListener() {
    auto* owner = parent();
    // Without a parent nothing is registered, so calling this before addChild leaves the row deaf
    // to all three events.
    if (!owner) return;
    owner->addEventListener(COUNTNUMSHOW, rt::fn(this, &achievementCell::ontypeshow));
    owner->addEventListener(COUNTNUMSHOWCLEAN, rt::fn(this, &achievementCell::ontypeshowCLEAN));
    owner->addEventListener(ONFRESHSELECT, rt::fn(this, &achievementCell::onfreshbtnselect));
}

void achievementCell::dispose() {
    if (isDisposed()) return;
    // The listeners go while parent() can still be reached, before the base class disposes the
    // panel.
    if (auto* owner = parent()) {
        owner->removeEventListener(COUNTNUMSHOW, rt::fn(this, &achievementCell::ontypeshow));
        owner->removeEventListener(COUNTNUMSHOWCLEAN, rt::fn(this, &achievementCell::ontypeshowCLEAN));
        owner->removeEventListener(ONFRESHSELECT, rt::fn(this, &achievementCell::onfreshbtnselect));
    }
    handle = nullptr;
    button_.reset();
    K3Panel::dispose();
}

void achievementCell::handleCall() {
    rt::Event e("triggered");
    onTouchhandle(e);
}

void achievementCell::select(bool on) {
    if (button_) button_->setSelected(on);
}

void achievementCell::valueselect() { select(true); }

void achievementCell::disselect() { select(false); }

// The callback runs first so that the window already knows the category and its tasks when the
// answer comes. The task id 0 in the request asks for the list without claiming anything.
void achievementCell::onTouchhandle(rt::Event&) {
    if (handle) handle(ach_id, param);
    lua::LuaScript::sendLuaPack("chengjiu_mianban", "achievementdialog`1," + ach_id + ",0", 1, false, false);
    if (auto* owner = parent()) owner->dispatchEventWith(ONFRESHSELECT, false, rt::Value(ach_id));
    select(true);
}

void achievementCell::onfreshbtnselect(rt::Event& e) {
    // The touched row hears its own event too, and the id comparison keeps it selected.
    if (e.data.toString() != ach_id) select(false);
}

void achievementCell::ontypeshow(rt::Event& e) {
    if (!e.data.isObject() || e.data.get("id").toString() != ach_id) return;
    // A count of "2" shows the dot, "0" hides it.
    if (auto dot = getPanel(kDot)) dot->setVisible(rt::parseIntLenient(e.data.get("count").toString(), 10) > 0);
}

void achievementCell::ontypeshowCLEAN(rt::Event&) {
    if (auto dot = getPanel(kDot)) dot->setVisible(false);
}

}  // namespace ui::achievement
