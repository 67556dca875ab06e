/*
 * Builds one reusable row of a rankings page and keeps the highlight of all rows in step. The
 * constructor copies the template and looks its parts up once; after that the window refills the
 * same row with setinfo and empties it with resetInfo, so each fill has to undo what the last one
 * left. A touch passes the row's name and position to rankCenterDialog and then goes out over one
 * dispatcher shared by the rows, where each row compares the name with its own. Because that
 * dispatcher outlives the rows, a row has to be disposed to leave it.
 */
#include "ui/rank/RankCenterLstCell.h"

#include "component/K3Label.h"
#include "rt/Error.h"
#include "starling/events/Event.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/StringProcess.h"
#include "ui/rank/rankCenterDialog.h"

namespace ui::rank {

using component::K3Label;
using component::K3Panel;
using starling::events::Event;
using starling::utils::BdfManager;

namespace {

constexpr int kPic = 23;
constexpr int kName = 20;
constexpr int kJob = 21;
constexpr int kValue = 22;
constexpr int kGuild = 48;
constexpr int kIcon1 = 72;
constexpr int kIcon2 = 73;
constexpr int kIconLabel = 74;
constexpr int kHighlight = 55;
constexpr int kDigitWidth = 18;
constexpr int kDigitY = 14;
constexpr int kBadgeWidth = 54;
constexpr int kWingRanking = 22;
constexpr int kEquipRanking = 23;

// An image of the dialog's atlas at its own size.
std::shared_ptr<K3Panel> picture(const std::string& name, double x, double y) {
    auto p = std::make_shared<K3Panel>();
    p->setBgImage(name);
    p->setX(x);
    p->setY(y);
    return p;
}

}  // namespace

const std::shared_ptr<starling::events::EventDispatcher>& RankCenterLstCell::eventDispatherProxy() {
    static const auto proxy = std::make_shared<starling::events::EventDispatcher>();
    return proxy;
}

RankCenterLstCell::RankCenterLstCell(const std::shared_ptr<component::K3Component>& tpl) {
    // The parts have to be copied in before build looks them up by id.
    clone(tpl);
    build();
}

void RankCenterLstCell::build() {
    picNum = getPanel(kPic);
    nameLab = getLabel(kName);
    gkLab = getLabel(kJob);
    chLab = getLabel(kValue);
    guildLab = getLabel(kGuild);
    shenIcon1 = getPanel(kIcon1);
    shenIcon2 = getPanel(kIcon2);
    god_iconlab = getLabel(kIconLabel);
    highlight = getPanel(kHighlight);
    // setinfo, resetInfo and the event handlers use these nine parts without a null check, so a
    // template that lacks one has to fail here.
    if (!picNum || !nameLab || !gkLab || !chLab || !guildLab || !shenIcon1 || !shenIcon2 || !god_iconlab ||
        !highlight) {
        rt::throwNullReference();
    }
    for (const auto& l : {nameLab, gkLab, chLab, guildLab, god_iconlab})
        l->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
    // The list type is spelled out because panels and a label are mixed; a bare braced list could
    // not deduce one element type.
    for (const auto& c : std::initializer_list<std::shared_ptr<component::K3Component>>{shenIcon1, shenIcon2,
                                                                                       god_iconlab})
        c->setVisible(false);
    // The highlight lies under the row's other parts.
    setChildIndex(highlight, 0);
    highlight->setVisible(false);
    addEventListener(Event::TRIGGERED, rt::fn(this, &RankCenterLstCell::onTriggered));
    eventDispatherProxy()->addEventListener(UIEVENTRANKCENTERCELLSELECT,
                                            rt::fn(this, &RankCenterLstCell::onfreshselect));
}

void RankCenterLstCell::setinfo(const std::shared_ptr<top::StructDef::stTopInfo>& record, int type) {
    m_iRank = record->GetInt("nNowRankNum");
    // The record counts ranks from 0 and the badge from 1: a value of 0 gives the medal for rank
    // 1. m_iRank keeps the uncounted-up value.
    setNumPic(m_iRank + 1);
    m_sname = record->GetString("szName");
    nameLab->setText(getRealName(m_sname));
    const int job = record->GetInt("btJob");
    // Job 2 takes text 3 and job 3 takes text 4; every other value falls back to text 2.
    gkLab->setText(BdfManager::globalText("system", job == 2 ? 3 : job == 3 ? 4 : 2));
    // The row may last have shown another ranking, so the icons are hidden and the value label is
    // brought back before the kind decides.
    shenIcon1->setVisible(false);
    shenIcon2->setVisible(false);
    god_iconlab->setVisible(false);
    chLab->setVisible(true);
    if (type == kWingRanking) {
        chLab->setText(std::to_string(record->GetInt("btShenyilevel")));
    } else if (type == kEquipRanking) {
        chLab->setVisible(false);
        const int first = record->GetInt("btShenzhuanglevel1");
        const int second = record->GetInt("btShenzhuanglevel2");
        // The first level is written as a number beside a fixed icon, while the second picks the
        // icon's image. Levels 3 and 2 give icon 4 with "3", then icon 2; levels 0 and 2 give icon
        // 2 alone in the first place, without a number; 0 and 0 show nothing.
        if (first >= 1) {
            shenIcon1->setBgImage("rank_buff_icon_4");
            shenIcon1->setVisible(true);
            god_iconlab->setText(std::to_string(first));
            god_iconlab->setVisible(true);
            if (second >= 1) {
                shenIcon2->setBgImage("rank_buff_icon_" + std::to_string(second));
                shenIcon2->setVisible(true);
            }
        } else if (second >= 1) {
            shenIcon1->setBgImage("rank_buff_icon_" + std::to_string(second));
            shenIcon1->setVisible(true);
        }
    } else {
        chLab->setText(std::to_string(record->GetInt("dwLevel")));
    }
    const std::string guild = record->GetString("szGuildName");
    guildLab->setText(guild.empty() ? BdfManager::globalText("system", 182) : guild);
}

// Clearing the name also makes the row deaf to touches, since onTriggered ignores a row without
// one.
void RankCenterLstCell::resetInfo() {
    m_iRank = 0;
    m_sname.clear();
    picNum->removeChildren(0, -1, true);
    for (const auto& l : {nameLab, gkLab, chLab, guildLab}) l->setText("");
    shenIcon1->setVisible(false);
    shenIcon2->setVisible(false);
    god_iconlab->setVisible(false);
    highlight->setVisible(false);
}

void RankCenterLstCell::setNumPic(int rank) {
    // The old badge goes first, so refilling never stacks images; a rank of 0 or less then leaves
    // the badge empty.
    picNum->removeChildren(0, -1, true);
    if (rank <= 0) return;
    if (rank <= 3) {
        picNum->addChild(picture("rank_num3_" + std::to_string(rank), 0, 0));
        return;
    }
    const std::string digits = std::to_string(rank);
    auto group = std::make_shared<K3Panel>();
    for (size_t i = 0; i < digits.size(); ++i) {
        group->addChild(picture(std::string("rank_num1_") + digits[i], static_cast<double>(i) * kDigitWidth, kDigitY));
    }
    // Centres the digits in the badge: rank 12 is 36 wide and starts at (54 - 36) / 2 = 9, rank 4
    // starts at 18.
    group->setX((kBadgeWidth - kDigitWidth * static_cast<double>(digits.size())) / 2);
    picNum->addChild(group);
}

std::string RankCenterLstCell::getRealName(const std::string& name) {
    return starling::utils::StringProcess::getRealName(name);
}

void RankCenterLstCell::onTriggered(rt::Event&) {
    if (m_sname.empty()) return;
    rankCenterDialog::getme()->ontouchShowtips(m_sname, y());
    // This row hears its own event too, but its name matches, so onfreshselect leaves it alone.
    eventDispatherProxy()->dispatchEventWith(UIEVENTRANKCENTERCELLSELECT, false, rt::Value(m_sname));
    highlight->setVisible(true);
}

void RankCenterLstCell::onfreshselect(rt::Event& e) {
    if (e.data.toString() != m_sname) highlight->setVisible(false);
}

void RankCenterLstCell::dispose() {
    if (isDisposed()) return;
    // The dispatcher is static, so without this it would go on calling a row that is gone.
    eventDispatherProxy()->removeEventListener(UIEVENTRANKCENTERCELLSELECT,
                                               rt::fn(this, &RankCenterLstCell::onfreshselect));
    K3Panel::dispose();
}

}  // namespace ui::rank
