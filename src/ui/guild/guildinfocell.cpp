/*
 * Fills two kinds of guild list row from a guild record: a plain one, and one with a button to
 * apply to the guild or withdraw. Both are hidden after clone, shown by setinfo, and emptied and
 * hidden again by resetInfo, so a row can be reused for another record. In the second kind
 * cur_name identifies the guild and isshenqing picks the handler; events on the parent container
 * switch isshenqing, not the tap itself.
 */
#include "ui/guild/guildinfocell.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "rt/Error.h"
#include "rt/Text.h"
#include "starling/events/Event.h"

namespace ui::guild {

namespace {

// guildinfocell
constexpr int kLevel = 99;
constexpr int kName = 100;
constexpr int kMaster = 101;
constexpr int kCount = 102;
constexpr int kMasterIcon = 410;
// guildinfo2cell
constexpr int kLevel2 = 33;
constexpr int kName2 = 34;
constexpr int kMaster2 = 35;
constexpr int kCount2 = 36;
constexpr int kApplyButton = 38;
constexpr int kMark2 = 54;

}  // namespace

// Only the part before the first comma is used; an empty split gives an empty string instead of
// reading front() of nothing.
std::string guildinfocell::firstMaster(const std::string& masters) {
    const auto names = rt::split(masters, ",");
    return names.empty() ? std::string() : getRealName(names.front());
}

void guildinfocell::clone(const std::shared_ptr<component::K3Component>& tpl) {
    K3Panel::clone(tpl);
    outline({kLevel, kName, kMaster, kCount});
    label(kMaster)->setHVAlign("left");
    setVisible(false);
}

void guildinfocell::setinfo(const std::shared_ptr<network::StructBase>& record) {
    // A null record leaves the row as it was, visible or not.
    if (!record) return;
    auto& r = *record;
    label(kLevel)->setText(std::to_string(r.GetUint("dwLevel")));
    m_sname = r.GetValue("szName").toString();
    label(kName)->setText(m_sname);
    label(kMaster)->setText(firstMaster(r.GetValue("szAllMasters").toString()));
    label(kCount)->setText(std::to_string(r.GetUint("dwCurGuildPlayerCount")));
    setIcon(getPanel(kMasterIcon), r.GetValue("btMasterJob").toInt(), r.GetValue("btMasterSex").toInt());
    setVisible(true);
}

void guildinfocell::resetInfo() {
    for (int id : {kLevel, kName, kMaster, kCount}) label(id)->setText("");
    setVisible(false);
}

// ---- guildinfo2cell ----

void guildinfo2cell::clone(const std::shared_ptr<component::K3Component>& tpl) {
    K3Panel::clone(tpl);
    outline({kLevel2, kName2, kMaster2, kCount2});
    const auto button = getButton(kApplyButton);
    // Checked here so that setinfo can use the button without testing it.
    if (!button) throw rt::Error("layout: the guild apply row lacks button 38");
    button->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &guildinfo2cell::onButton));
    sinkMark(kMark2, false);
    setVisible(false);
}

void guildinfo2cell::addlistener() {
    auto* parent = this->parent();
    if (!parent) return;
    parent->addEventListener(kAppliedEvent, rt::fn(this, &guildinfo2cell::onApplied));
    parent->addEventListener(kNoneAppliedEvent, rt::fn(this, &guildinfo2cell::onNoneApplied));
    // Keeps the container that got the listeners, weakly, so dispose can take them off the same
    // one even if the row has left it by then.
    m_parent = std::dynamic_pointer_cast<starling::display::DisplayObjectContainer>(parent->shared_from_this());
}

void guildinfo2cell::setinfo(const std::shared_ptr<network::StructBase>& record) {
    if (!record) return;
    auto& r = *record;
    cur_name = r.GetValue("szName").toString();
    label(kLevel2)->setText(std::to_string(r.GetUint("dwLevel")));
    label(kName2)->setText(cur_name);
    label(kMaster2)->setText(guildinfocell::firstMaster(r.GetValue("szAllMasters").toString()));
    label(kCount2)->setText(std::to_string(r.GetUint("dwCurGuildPlayerCount")));
    // resetInfo hides the button, so a reused row has to show it again.
    getButton(kApplyButton)->setVisible(true);
    setVisible(true);
}

void guildinfo2cell::resetInfo() {
    for (int id : {kLevel2, kName2, kMaster2, kCount2}) label(id)->setText("");
    cur_name.clear();
    if (const auto b = getButton(kApplyButton)) {
        b->setVisible(false);
        b->setText(kApply);
    }
    setSelected(false);
    setVisible(false);
}

void guildinfo2cell::setSelected(bool on) {
    if (const auto mark = getPanel(kMark2)) mark->setVisible(on);
}

void guildinfo2cell::onButton(rt::Event&) {
    const auto& handle = isshenqing ? handle1 : handle2;
    if (!handle || cur_name.empty()) return;
    // A copy, because the handler may refill or empty this row, which would change cur_name while
    // the handler still reads it by reference.
    const std::string name = cur_name;
    handle(name);
}

void guildinfo2cell::onApplied(rt::Event& e) {
    // Each listening row hears the event; only the one showing the named guild changes, and its
    // next tap goes to handle2.
    if (e.data.toString() != cur_name) return;
    if (const auto b = getButton(kApplyButton)) b->setText(kApplied);
    isshenqing = false;
}

// Compares no name: every listening row goes back to applying through handle1.
void guildinfo2cell::onNoneApplied(rt::Event&) {
    if (const auto b = getButton(kApplyButton)) b->setText(kApply);
    isshenqing = true;
}

void guildinfo2cell::dispose() {
    if (isDisposed()) return;
    if (const auto p = m_parent.lock()) {
        p->removeEventListener(kAppliedEvent, rt::fn(this, &guildinfo2cell::onApplied));
        p->removeEventListener(kNoneAppliedEvent, rt::fn(this, &guildinfo2cell::onNoneApplied));
    }
    m_parent.reset();
    // Clearing the handlers releases whatever they captured.
    handle1 = nullptr;
    handle2 = nullptr;
    K3Panel::dispose();
}

}  // namespace ui::guild
