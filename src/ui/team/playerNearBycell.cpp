/*
 * Fills one copied row of the nearby lists and hands taps on its buttons to the callbacks its
 * owner has set. clone must come first: it finds and checks the controls that setInfo then uses
 * untested. setInfo may be called again to reuse the row, as it sets both buttons, the labels and
 * the icon anew. The name it stores in _name is what onTouche passes on.
 */
#include "ui/team/playerNearBycell.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "rt/Error.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/team/singlePlayerCard.h"

namespace ui::team {

namespace {

constexpr int kName = 98;
constexpr int kJob = 108;
constexpr int kLevel = 109;
constexpr int kGuild = 107;
constexpr int kIcon = 157;
constexpr int kInvite = 140;
constexpr int kApply = 148;
constexpr uint32_t kPlayerGuildColor = 0xEADF9D;
constexpr uint32_t kTeamSizeColor = 0xFFCC00;

[[noreturn]] void missing(int id) {
    throw rt::Error("layout \"teammDialog\": the nearby row lacks control " + std::to_string(id));
}

}  // namespace

std::shared_ptr<playerNearBycell> playerNearBycell::make(const std::shared_ptr<component::K3Component>& tpl) {
    auto row = std::make_shared<playerNearBycell>();
    row->clone(tpl);
    return row;
}

void playerNearBycell::clone(const std::shared_ptr<component::K3Component>& tpl) {
    // The base copy comes first, because the lookups below search the row's own controls.
    K3Panel::clone(tpl);
    lab_name = getLabel(kName);
    lab_job = getLabel(kJob);
    lab_lvl = getLabel(kLevel);
    lab_gname = getLabel(kGuild);
    const std::pair<int, bool> parts[] = {{kName, lab_name != nullptr},  {kJob, lab_job != nullptr},
                                          {kLevel, lab_lvl != nullptr},  {kGuild, lab_gname != nullptr},
                                          {kIcon, getPanel(kIcon) != nullptr}, {kInvite, getButton(kInvite) != nullptr},
                                          {kApply, getButton(kApply) != nullptr}};
    for (const auto& [id, there] : parts)
        if (!there) missing(id);
    lab_name->setHAlign("left");
    for (const auto& l : {lab_name, lab_job, lab_lvl, lab_gname})
        l->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
    // One handler serves both buttons and doesn't ask which was tapped; the callbacks that are set
    // decide what happens.
    for (int id : {kInvite, kApply}) getButton(id)->addActionListener(rt::fn(this, &playerNearBycell::onTouche));
}

void playerNearBycell::setInfo(const NearbyRow& data, int type) {
    // Only type 1 gives a player row; any other value is treated as a team.
    getButton(kApply)->setVisible(type != kPlayerRow);
    getButton(kInvite)->setVisible(type == kPlayerRow);
    lab_gname->setTextColor(type == kPlayerRow ? kPlayerGuildColor : kTeamSizeColor);
    // _name keeps the server tag for the callbacks, while the label gets the shortened name.
    _name = data.m_szName;
    lab_name->setText(getRealName(_name));
    lab_job->setText(singlePlayerCard::jobText(data.m_nJob));
    lab_lvl->setText("Lv." + std::to_string(data.m_nLevel));
    // An empty guild name is replaced by system text 223, so the label isn't left blank.
    lab_gname->setText(data.m_szGuildName.empty() ? starling::utils::BdfManager::globalText("system", 223)
                                                  : data.m_szGuildName);
    singlePlayerCard::setIcon(getPanel(kIcon), data.m_nJob, data.m_nSex);
}

std::string playerNearBycell::getRealName(const std::string& name) { return singlePlayerCard::getRealName(name); }

void playerNearBycell::onTouche(rt::Event&) {
    // Copies: a handler may close the window and dispose this row.
    const std::string name = _name;
    const rt::Function h = handle, yq = yq_handle, sq = sq_handle;
    if (h) h(name);
    if (yq) yq(name);
    if (sq) sq(name);
}

void playerNearBycell::dispose() {
    if (isDisposed()) return;
    // Cleared before the base teardown, so a later tap finds nothing to call; a tap already
    // running works on its copies.
    handle = yq_handle = sq_handle = rt::Function();
    K3Panel::dispose();
}

}  // namespace ui::team
