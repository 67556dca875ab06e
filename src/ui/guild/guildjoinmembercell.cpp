/*
 * Shows one join request and reports the player's decision through opera_handle. A tap on the
 * row's own button and an answer-to-all event on the panel take the same path through answer, so
 * both pass the same checks. cur_name doubles as the occupied flag: setinfo sets it, resetInfo
 * clears it, and answer does nothing while it is empty.
 */
#include "ui/guild/guildjoinmembercell.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "rt/Error.h"
#include "starling/events/Event.h"
#include "starling/utils/BdfManager.h"

namespace ui::guild {

namespace {

constexpr int kName = 232;
constexpr int kJob = 233;
constexpr int kLevel = 234;
constexpr int kSex = 235;
constexpr int kAgree = 231;
constexpr int kRefuse = 230;
constexpr int kIcon = 411;

}  // namespace

void guildjoinmembercell::clone(const std::shared_ptr<component::K3Component>& tpl) {
    K3Panel::clone(tpl);
    outline({kName, kJob, kLevel, kSex});
    label(kName)->setHVAlign("left");
    // Both buttons are checked before either is bound, so the getButton results below can be used
    // without a test.
    for (int id : {kAgree, kRefuse}) {
        const auto b = getButton(id);
        if (!b) throw rt::Error("layout \"guildDialog\": the join request row lacks button " + std::to_string(id));
        b->setVisible(false);
    }
    getButton(kAgree)->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &guildjoinmembercell::onAgree));
    getButton(kRefuse)->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &guildjoinmembercell::onRefuse));
    setVisible(false);
}

void guildjoinmembercell::listenOn(const std::shared_ptr<component::K3Component>& panel) {
    if (!panel) return;
    panel->addEventListener(kAgreeAllEvent, rt::fn(this, &guildjoinmembercell::onAgree));
    panel->addEventListener(kRefuseAllEvent, rt::fn(this, &guildjoinmembercell::onRefuse));
    m_panel = panel;
}

void guildjoinmembercell::setinfo(const std::shared_ptr<network::StructBase>& record) {
    if (!record) return;
    auto& r = *record;
    // The full name, server tag included, goes to opera_handle; only the label shows the short
    // one.
    cur_name = r.GetValue("szName").toString();
    label(kName)->setText(getRealName(cur_name));
    const int job = r.GetValue("btJob").toInt();
    const int sex = r.GetValue("btSex").toInt();
    // Job 0 reads text 1 and job 2 reads text 3. For the sex, 1 reads text 1 and any other value
    // text 0.
    label(kJob)->setText(systemText(job + 1));
    label(kLevel)->setText(std::to_string(r.GetValue("dwLevel").toInt()));
    label(kSex)->setText(systemText(sex == 1 ? 1 : 0));
    for (int id : {kAgree, kRefuse}) getButton(id)->setVisible(true);
    setIcon(getPanel(kIcon), job, sex);
    setVisible(true);
}

void guildjoinmembercell::resetInfo() {
    for (int id : {kName, kJob, kLevel, kSex}) label(id)->setText("");
    cur_name.clear();
    for (int id : {kAgree, kRefuse})
        if (auto b = getButton(id)) b->setVisible(false);
    setVisible(false);
}

void guildjoinmembercell::answer(bool agree) {
    if (!opera_handle || cur_name.empty()) return;
    // The handler may show another page (and empty this row): it gets its own copy of the name.
    const std::string name = cur_name;
    opera_handle(name, agree);
}

void guildjoinmembercell::dispose() {
    if (isDisposed()) return;
    // If the panel is already gone its listeners went with it, so only a living one needs them
    // removed.
    if (const auto p = m_panel.lock()) {
        p->removeEventListener(kAgreeAllEvent, rt::fn(this, &guildjoinmembercell::onAgree));
        p->removeEventListener(kRefuseAllEvent, rt::fn(this, &guildjoinmembercell::onRefuse));
    }
    m_panel.reset();
    opera_handle = nullptr;
    K3Panel::dispose();
}

}  // namespace ui::guild
