/*
 * Shows one guild member and keeps the displayed post current. clone prepares the labels and hides
 * the row, setinfo fills it from a record and shows it, and resetInfo empties it for reuse.
 * Meanwhile a post change heard through listenOn reaches onRecPowerChange, which updates label,
 * colours and record if the name matches. mbName and m_isOnLine carry what that handler needs over
 * from setinfo.
 */
#include "ui/guild/guildMembercell.h"

#include "component/K3Label.h"
#include "rt/Convert.h"
#include "rt/DynamicObject.h"
#include "rt/Text.h"
#include "starling/utils/BdfManager.h"
#include "ui/guild/StructDef/stSingleGuildMemberInfo.h"

namespace ui::guild {

namespace {

constexpr int kPost = 114;
constexpr int kName = 112;
constexpr int kLevel = 111;
constexpr int kJob = 110;
constexpr int kDedication = 113;
constexpr int kState = 298;
constexpr int kMark = 315;
constexpr int kIcon = 412;

}  // namespace

uint32_t guildMembercell::postColor(int post) {
    switch (post) {
    case 0: return 0xEADF9D;
    case 1:
    case 2: return 0x6ACEFF;
    case 3: return 0xD06DFE;
    // 0 doubles as the sign for "no colour", which setPostColor tests, so black cannot serve as a
    // post's colour.
    default: return 0;
    }
}

void guildMembercell::clone(const std::shared_ptr<component::K3Component>& tpl) {
    K3Panel::clone(tpl);
    outline({kPost, kName, kLevel, kJob, kDedication, kState});
    label(kName)->setHVAlign("left");
    sinkMark(kMark);
    setVisible(false);
}

void guildMembercell::listenOn(const std::shared_ptr<component::K3Component>& window) {
    if (!window) return;
    window->addEventListener(kPowerChangeEvent, rt::fn(this, &guildMembercell::onRecPowerChange));
    m_window = window;
}

// A post outside the list gives an empty text, and so does any post while zwStrLst is still empty.
std::string guildMembercell::postName(int post) const {
    return post >= 0 && static_cast<size_t>(post) < zwStrLst.size() ? zwStrLst[static_cast<size_t>(post)] : "";
}

void guildMembercell::setinfo(const std::shared_ptr<network::StructBase>& record) {
    m_memberInfo = std::dynamic_pointer_cast<StructDef::stSingleGuildMemberInfo>(record);
    if (!m_memberInfo) return;
    auto& r = *m_memberInfo;
    // postName reads this list, so it must be filled before the post label is set; from "A#B#C",
    // post 1 would show B.
    zwStrLst = rt::split(starling::utils::BdfManager::globalText("guild", 0), "#");
    mbPower = rt::parseIntLenient(r.GetValue("dwGuildPowerLvl").toString());
    label(kPost)->setText(postName(mbPower));
    mbName = r.GetValue("szName").toString();
    label(kName)->setText(getRealName(mbName));
    const int job = r.GetValue("btJob").toInt();
    label(kLevel)->setText(std::to_string(r.GetValue("dwLevel").toInt()));
    // The job texts sit one past the job number: job 1 takes system text 2.
    label(kJob)->setText(systemText(job + 1));
    label(kDedication)->setText(std::to_string(r.GetUint("dwGuildDedication")));
    m_isOnLine = r.GetValue("boOnline").toBoolean();
    const auto state = label(kState);
    state->setText(systemText(m_isOnLine ? 145 : 146));
    state->setTextColor(m_isOnLine ? COLOR_ONLINE : COLOR_NONLINE);
    // Must follow the assignment of m_isOnLine, which decides between the post's colour and grey;
    // earlier, it would use the previous record's state.
    setPostColor(mbPower);
    setIcon(getPanel(kIcon), job, r.GetValue("btSex").toInt());
    setVisible(true);
}

void guildMembercell::setPostColor(int post) {
    const uint32_t colour = postColor(post);
    if (colour == 0) return;
    for (int id : {kPost, kName, kLevel, kJob, kDedication}) label(id)->setTextColor(m_isOnLine ? colour : COLOR_NONLINE);
}

void guildMembercell::resetInfo() {
    for (int id : {kPost, kName, kLevel, kJob, kDedication, kState}) label(id)->setText("");
    mbName.clear();
    m_memberInfo.reset();
    setSelected(false);
    setVisible(false);
}

// The mark's visibility is itself the selection state, with no separate flag; selected() reads it
// back.
void guildMembercell::setSelected(bool on) {
    if (auto mark = getPanel(kMark)) mark->setVisible(on);
}

bool guildMembercell::selected() const {
    const auto mark = getPanel(kMark);
    return mark && mark->visible();
}

void guildMembercell::onRecPowerChange(rt::Event& e) {
    // resetInfo clears mbName, so an emptied row ignores post changes.
    if (!e.data.isObject() || mbName.empty()) return;
    const auto& data = e.data.asObject();
    if (data->get("p2").toString() != mbName) return;
    mbPower = data->get("p3").toInt();
    label(kPost)->setText(postName(mbPower));
    setPostColor(mbPower);
    // Keeps the held record in step, so a later setinfo with the same record shows the new post,
    // not the old one.
    if (m_memberInfo) m_memberInfo->SetValue("dwGuildPowerLvl", mbPower);
}

void guildMembercell::dispose() {
    if (isDisposed()) return;
    // The row holds the window only weakly, so it may already be gone; the arguments repeat those
    // registered in listenOn.
    if (const auto w = m_window.lock()) w->removeEventListener(kPowerChangeEvent, rt::fn(this, &guildMembercell::onRecPowerChange));
    m_window.reset();
    K3Panel::dispose();
}

}  // namespace ui::guild
