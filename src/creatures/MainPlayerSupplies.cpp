// The character's supplies between auto-play steps: potions by the assist settings, the town
// return after a hit, the closing of NPC-bound dialogs left behind and the once-a-second stamp.
#include <cstdint>
#include <cstdlib>

#include "StructDefines/stItem.h"
#include "StructDefines/stItemEffect.h"
#include "creatures/MainPlayer.h"
#include "creatures/enumCreature.h"
#include "questMsg/npcdialog.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "ui/bag.h"
#include "ui/character/lymg_npcDialog.h"
#include "ui/control.h"
#include "ui/mining/miningDialog.h"
#include "ui/randomStar/randomStarDialog.h"
#include "ui/randomStar/randomStarOver.h"
#include "ui/randomStar/weektaskdialog.h"
#include "ui/randomStar/youlitaskdialog.h"
#include "ui/sbk/zhuanshengsdialog.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/tongtiantar/activenpcNormalDialog.h"
#include "ui/tongtiantar/tongtianTarDialog.h"

namespace creatures {

namespace {

using Drugs = std::vector<std::shared_ptr<StructDefines::stItem>>;

// What a potion restores; one without its effect record restores nothing.
int resumeOf(const StructDefines::stItem& item, bool hp) {
    if (!item.ItemEffectBase) return 0;
    return hp ? item.ItemEffectBase->hpresume : item.ItemEffectBase->mpresume;
}

// percent % of max as the runtime's int() takes it.
int percentOf(int percent, int max) { return rt::toInt32(double(percent) * max / 100); }

template <class T>
void checkNpcDialog() {
    if (T::instance()) T::getme()->CheckNpcDialog();
}

}  // namespace

void MainPlayer::AutoRunBefore() {
    if (m_nState == enumCreature::STATE_DIE) return;
    const auto settings = ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo();
    const int now = rt::getTimer();
    // One side: the first single potion unless it would lift the value above the limit (then
    // nothing, the packs neither), else the first pack, else the buy-potion marker.
    auto drink = [&](int value, int limit, const Drugs& drugs, const Drugs& packs, bool hp) {
        if (value >= limit || rt::timerSpan(m_nDrugCD, now) <= kDrugMs) return;
        if (!drugs.empty()) {
            if (const auto& first = drugs.front(); first && int64_t{value} + resumeOf(*first, hp) <= limit) {
                first->useItem();
                m_nDrugCD = now;
            }
        } else if (!packs.empty()) {
            if (const auto& first = packs.front()) first->useItem();
            m_nDrugCD = now;
        } else if (const auto hud = ui::control::instance(); hud && !hud->getBuyDrug()) {
            hud->setBuyDrug(true);
            if (!hp) hud->RefIconNums();
        }
    };
    if (settings->boKeepHp() && m_nHp() < m_nMaxHp())
        drink(m_nHp(), percentOf(settings->nHpValue(), m_nMaxHp()), m_HPDrugs, m_HPDrugs_Pack, true);
    if (!settings->boKeepMp() || m_nMp() >= m_nMaxMp()) return;
    drink(m_nMp(), percentOf(settings->nMpValue(), m_nMaxMp()), m_MPDrugs, m_MPDrugs_Pack, false);
}

void MainPlayer::AutoReturnCity() {
    const auto settings = ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo();
    if (m_nState == enumCreature::STATE_DIE || !settings->boKeepReturnHp() || m_nHp() >= m_nMaxHp()) return;
    if (!(m_nHp() < double(settings->HpReturnValue()) * m_nMaxHp() / 100)) return;
    const int now = rt::getTimer();
    if (rt::timerSpan(m_nRetrunCD, now) <= kReturnCityMs) return;
    const int id = settings->nHpReturnID();
    if (ui::bag::getItemCount(id, true) < 1) return;
    if (const auto item = ui::bag::getbasestItem(id)) {
        item->useItem();
        m_nRetrunCD = now;
    }
}

void MainPlayer::checkAutoCloseUI() {
    checkNpcDialog<questMsg::npcdialog>();
    checkNpcDialog<ui::randomStar::randomStarDialog>();
    checkNpcDialog<ui::randomStar::randomStarOver>();
    checkNpcDialog<ui::tongtiantar::activenpcNormalDialog>();
    checkNpcDialog<ui::tongtiantar::tongtianTarDialog>();
    checkNpcDialog<ui::sbk::zhuanshengsdialog>();
    checkNpcDialog<ui::mining::miningDialog>();
    checkNpcDialog<ui::randomStar::youlitaskdialog>();
    checkNpcDialog<ui::randomStar::weektaskdialog>();
    checkNpcDialog<ui::character::lymg_npcDialog>();
}

void MainPlayer::updatespecial(uint32_t nTime) {
    if (std::llabs(int64_t{nTime} - int64_t{updatespTime}) > 1000) updatespTime = nTime;
}

}  // namespace creatures
