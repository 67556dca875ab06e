/*
 * Builds a team member's card from a template, fills it from a Data record and reports taps to
 * handle. clone checks the controls and has to run before setInfo, which keeps the record in dat
 * for ontouch to read. Whether a card is selected is stored only as the visibility of its frame
 * panel. The static helpers for job text, icon and name also serve the nearby rows, and the name
 * helper the request prompt.
 */
#include "ui/team/singlePlayerCard.h"

#include "Game.h"
#include "component/K3Label.h"
#include "rt/Error.h"
#include "starling/events/Event.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/StringProcess.h"

namespace ui::team {

namespace {

constexpr int kName = 68;
constexpr int kJob = 65;
constexpr int kLevel = 66;
constexpr int kSize = 154;
constexpr int kMaster = 89;
constexpr int kMasterLabel = 153;
constexpr int kIcon = 67;
constexpr int kFrame = 164;

}  // namespace

std::string singlePlayerCard::jobText(int job) {
    // Job 2 gives text 3 and job 3 gives text 4; any other value, 0 included, falls back to text
    // 2.
    return starling::utils::BdfManager::globalText("system", job == 2 ? 3 : job == 3 ? 4 : 2);
}

std::shared_ptr<singlePlayerCard> singlePlayerCard::make(const std::shared_ptr<component::K3Component>& tpl) {
    auto card = std::make_shared<singlePlayerCard>();
    card->clone(tpl);
    return card;
}

std::shared_ptr<component::K3Label> singlePlayerCard::label(int id) const {
    // The captain mark's caption sits in the mark.
    auto mark = getPanel(kMaster);
    auto l = id == kMasterLabel ? (mark ? mark->getLabel(id) : nullptr) : getLabel(id);
    if (!l) throw rt::Error("layout \"teammDialog\": the member card lacks label " + std::to_string(id));
    return l;
}

void singlePlayerCard::clone(const std::shared_ptr<component::K3Component>& tpl) {
    K3Panel::clone(tpl);
    // Panels are tested before labels: the caption is looked up inside the captain mark, so a
    // missing mark is reported as panel 89, not as label 153.
    for (int id : {kMaster, kIcon, kFrame}) {
        if (!getPanel(id)) throw rt::Error("layout \"teammDialog\": the member card lacks panel " + std::to_string(id));
    }
    for (int id : {kJob, kLevel, kName, kSize, kMasterLabel})
        label(id)->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
    label(kName)->setHAlign("left");
    auto frame = getPanel(kFrame);
    // Index 0 puts the frame behind its siblings, so showing it doesn't cover the card's contents.
    if (auto* parent = frame->parent()) parent->setChildIndex(frame, 0);
    frame->setVisible(false);
    addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &singlePlayerCard::ontouch));
}

void singlePlayerCard::setInfo(const Data& data) {
    dat = data;
    label(kName)->setText(getRealName(data.szname));
    label(kJob)->setText(jobText(data.job));
    label(kLevel)->setText("Lv." + std::to_string(data.lvl));
    getPanel(kMaster)->setVisible(data.isMaster);
    auto size = label(kSize);
    size->setVisible(data.isMaster);
    // Only the captain's card gets the count; on others the label is hidden and its old text
    // doesn't matter.
    if (data.isMaster) size->setText(starling::utils::BdfManager::globalText("system", 235) + " " + data.count);
    setIcon(getPanel(kIcon), data.job, data.sex);
}

void singlePlayerCard::setIcon(const std::shared_ptr<component::K3Component>& panel, int job, int sex) {
    if (!panel) return;
    // Each job has two consecutive pictures, one per sex: job 1 with sex 0 gives teamicon_0, job 3
    // with sex 1 gives 1 + 2 * 2, teamicon_5.
    const std::string image = "teamicon_" + std::to_string(sex + (job - 1) * 2);
    // The picture it already shows would only be built again (a reused row keeps its icon).
    if (panel->m_BgName == image && panel->m_BgStar == "1" && !panel->m_bosetImageAutosize &&
        panel->m_AtlasName == panel->m_OldAtlasname)
        return;
    panel->setBgImage(image, "1");
}

void singlePlayerCard::setSelected(bool flag) {
    if (auto frame = getPanel(kFrame)) frame->setVisible(flag);
}

bool singlePlayerCard::selected() const {
    auto frame = getPanel(kFrame);
    return frame && frame->visible();
}

std::string singlePlayerCard::getRealName(const std::string& name) {
    return starling::utils::StringProcess::getRealName(name);
}

void singlePlayerCard::ontouch(rt::Event& e) {
    // A card's tap is the card's own: the window's "any other tap" does not hear it.
    e.stopPropagation();
    if (!handle) return;
    const auto& me = Game::mainPlayer();
    // The player's own card doesn't react. The full names are compared, not the shortened ones on
    // display.
    if (me && dat.szname == me->m_szName()) return;
    // The handler receives the card itself, so it can read dat and mark the card selected.
    handle(rt::Value(sharedAs<singlePlayerCard>()));
}

void singlePlayerCard::dispose() {
    if (isDisposed()) return;
    handle = rt::Function();
    K3Panel::dispose();
}

}  // namespace ui::team
