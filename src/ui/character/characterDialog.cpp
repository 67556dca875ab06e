#include "ui/character/characterDialog.h"

#include <set>

#include "Game.h"
#include "creatures/MainPlayer.h"
#include "creatures/enumCreature.h"
#include "starling/utils/BaseFunctions.h"
#include "starling/utils/BdfManager.h"
#include "ui/StrongEqManager.h"
#include "ui/character/AbilityStruct.h"
#include "ui/control.h"
#include "ui/skill/MsgDef/AvatarSetSkillShortCutsEnDeCoder.h"
#include "ui/skill/StructDef/stSkillLvl.h"
#include "ui/strengthensystem/strengthstruct.h"

namespace ui::character {

using skill::StructDef::stSkillLvl;
using starling::utils::BdfManager;
using StructDefines::stItem;

namespace {

constexpr int kAttributeLines = 19;
constexpr int kStrengthParts = 10;
constexpr int kBarRows = 8;

// Skills the model never stores.
bool neverStored(int skillid) { return skillid == 2006; }
// Skills a single learned-skill message leaves alone.
bool notAltered(int skillid) { return skillid == 2006 || skillid == 1020 || skillid == 2020 || skillid == 3020; }

}  // namespace

// ---- attributes ----

void characterDialog::SetAbility(
    const std::shared_ptr<MsgDefines::AvatarMsgs::AvatarBaseAbilityDecoder>& baseability,
    const std::shared_ptr<StructDefines::stARpgAbility>& ability) {
    m_baseability = baseability;
    m_ability = ability;
    if (!ability || ability->isCleared()) return;
    if (const auto panel = instance(); panel && panel->visible()) {
        if (m_cProperHashmap->isEmpty()) {
            for (int i = 0; i < kAttributeLines; ++i) {
                const std::string name = BdfManager::globalText("heropropert", 10 + i);
                m_cProperHashmap->put(name, std::make_shared<AbilityStruct>(name, 0, 0, i));
            }
        }
        auto line = [](int n, int value, int percentum) {
            setAbMsg(BdfManager::globalText("system", n), value, percentum);
        };
        auto& a = *ability;
        line(63, a.nMaxHP(), 0);
        line(64, a.nMaxMP(), 0);
        line(65, a.nMinDC(), 0);
        line(66, a.nMaxDC(), 0);
        line(67, a.nMinMC(), 0);
        line(68, a.nMaxMC(), 0);
        line(69, a.nMinSC(), 0);
        line(70, a.nMaxSC(), 0);
        line(71, a.nMinAC(), 0);
        line(72, a.nMaxAC(), 0);
        line(73, a.nMinMAC(), 0);
        line(74, a.nMaxMAC(), 0);
        line(49, static_cast<int>(static_cast<uint32_t>(a.nLucky()) * 100u), 100);
        line(51, a.nHit(), 10000);
        line(53, a.nJuck(), 10000);
        line(55, a.nCrit(), 100);
        line(57, a.nReduceInjuries(), 100);
        panel->initProterties();
    }
    const auto& player = Game::_mainPlayer();
    if (!player) return;
    switch (player->nJob()) {
        case creatures::enumCreature::JOB_WARRIOR:
            control::getme()->setFightImage(ability->nMaxDC());
            break;
        case creatures::enumCreature::JOB_WIZZARD:
            control::getme()->setFightImage(ability->nMaxMC());
            break;
        case creatures::enumCreature::JOB_TAOIST:
            control::getme()->setFightImage(ability->nMaxSC());
            break;
        default:
            break;
    }
}

void characterDialog::setAbMsg(const std::string& name, int value, int percentum) {
    if (auto line = m_cProperHashmap->get(name).instanceAs<AbilityStruct>()) line->setPropValue(value, percentum);
}

// ---- worn equipment ----

std::shared_ptr<stItem> characterDialog::addItem(const std::shared_ptr<stItem>& st) {
    if (!st) return nullptr;
    auto copy = std::make_shared<stItem>();
    copy->cloneitem(*st);
    if (copy->ItemBase) {
        m_cEquipArr->setItem(copy);
        StrongEqManager::Instance()->RoleEqAddTest(st);
    }
    return copy;
}

void characterDialog::delItem(const std::shared_ptr<stItem>& st, int location) {
    (void)location;
    if (st && !st->isCleared()) m_cEquipArr->removeItem(st->getItemId());
}

std::shared_ptr<stItem> characterDialog::getstItem(const std::string& i64id) { return m_cEquipArr->getItem(i64id); }

std::shared_ptr<stItem> characterDialog::getIndexstItem(int index) { return m_cEquipArr->getIndexItem(index); }

std::shared_ptr<stItem> characterDialog::getEquipSuptype(int subtype) {
    for (const auto& item : m_cEquipArr->items()) {
        if (item->ItemBase && item->ItemBase->subtype == subtype) return item;
    }
    return nullptr;
}

// ---- strengthening ----

void characterDialog::setStrengthLevel(int part, int lv) {
    using strengthensystem::strengthstruct;
    if (m_cStrengthLvHm->isEmpty()) {
        for (int i = 0; i < kStrengthParts; ++i) m_cStrengthLvHm->put(i, std::make_shared<strengthstruct>(i, 0));
    }
    if (auto entry = m_cStrengthLvHm->get(part).instanceAs<strengthstruct>()) entry->setLevel(lv);
}

// ---- skills ----

void characterDialog::addMagic(const std::shared_ptr<stSkillLvl>& skill, bool fromList) {
    (void)fromList;
    if (!skill || neverStored(skill->skillid)) return;
    auto own = std::make_shared<stSkillLvl>();
    own->clone(skill->data());
    m_cMagicArr->put(own->skillid, own);
    if (skill->boContinuousCasting()) {
        if (const auto& player = Game::_mainPlayer()) player->m_AutoMagics->put(own->skillid, own);
    }
}

void characterDialog::alterMagic(const std::shared_ptr<stSkillLvl>& skill) {
    if (!skill || notAltered(skill->skillid)) return;
    const int skillid = skill->skillid;
    auto target = magicOf(skillid);
    if (!target) {
        std::set<int> used;
        for (const auto& e : m_cShortMagicArr->getContent()) {
            if (auto onBar = e.value.instanceAs<stSkillLvl>(); onBar && onBar->shortcuts) {
                used.insert(onBar->shortcuts->btRow());
            }
        }
        int row = 0;
        while (row < kBarRows && used.count(row)) ++row;
        target = std::make_shared<stSkillLvl>();
        m_cMagicArr->put(skillid, target);
        control::getme()->showAddskill(skillid);
        if (row < kBarRows) {
            auto m = std::make_shared<skill::MsgDef::AvatarSetSkillShortCutsEnDeCoder>();
            m->shortcuts->setEmShortCuts(StructDefines::stShortCuts::SHORTCUTS_MAGIC);
            m->shortcuts->setI64Id(starling::utils::BaseFunctions::IntToInt64(static_cast<uint32_t>(skillid)));
            m->shortcuts->setBtCol(0);
            m->shortcuts->setBtRow(row);
            m->SetValue("oldrow", row);
            m->SetValue("oldcol", 0);
            m->send();
            m->Clear();
        }
    }
    target->clone(skill->data(), 0);
    control::getme()->initMagicBtn();
}

std::shared_ptr<stSkillLvl> characterDialog::magicOf(int skillid) {
    return m_cMagicArr->get(skillid).instanceAs<stSkillLvl>();
}

}  // namespace ui::character
