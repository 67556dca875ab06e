// The skill messages of the creature family: short-cut answers, skill records, settings and
// cool-downs. They keep the character window's skill model, the HUD's skill bar and the main
// player's auto-cast set in step; none of them sends anything.
#include "Game.h"
#include "MsgProc_Cret.h"
#include "StructDefines/stItemBase.h"
#include "StructDefines/stShortCuts.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "rt/Convert.h"
#include "starling/utils/BaseFunctions.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/skill/MsgDef/AvatarAllSkillsDecoder.h"
#include "ui/skill/MsgDef/AvatarDelSkillShortCutsEnDeCoder.h"
#include "ui/skill/MsgDef/AvatarMagicCold.h"
#include "ui/skill/MsgDef/AvatarSetSkillShortCutsEnDeCoder.h"
#include "ui/skill/MsgDef/AvatarSkillAddDecoder.h"
#include "ui/skill/MsgDef/stSkillSetCmd.h"

namespace {

using StructDefines::stShortCuts;
using ui::character::characterDialog;
using ui::skill::StructDef::stSkillLvl;

// The skill id or item base id of a short-cut: its 64-bit id, taken as a 32-bit integer.
int shortCutId(stShortCuts& s) {
    return rt::toInt32(starling::utils::BaseFunctions::ReadInt64(s.i64Id(), false));
}

// The wheel of the character window's skill page, when the window and the page exist.
std::shared_ptr<ui::character::skillPanel> wheel() {
    const auto window = characterDialog::instance();
    return window ? window->m_cSkillpanel : nullptr;
}

}  // namespace

// Answer to a request to fill a short-cut slot. On success the HUD button, the shared short-cut
// map and the wheel's slot are all changed for the same row; on refusal only the wheel is redrawn,
// since the other two were not touched.
void MsgProc_Cret::onSetShortCut(const std::shared_ptr<rt::ByteArray>& pbuf) {
    using ui::skill::MsgDef::AvatarSetSkillShortCutsEnDeCoder;
    auto m = std::make_shared<AvatarSetSkillShortCutsEnDeCoder>(pbuf);
    auto& shortcuts = *m->shortcuts;
    const int row = shortcuts.btRow();
    const int kind = shortcuts.emShortCuts();
    const auto hud = ui::control::getme();
    const bool ok = m->GetInt("ErrorCode") == AvatarSetSkillShortCutsEnDeCoder::SETSHORTCUTS_SUCCESS;
    if (ok && kind == stShortCuts::SHORTCUTS_MAGIC) {
        // A skill the character window does not know changes nothing, although the answer was a
        // success.
        if (auto skill = characterDialog::magicOf(shortCutId(shortcuts))) {
            // The confirmed slot is copied into the skill's own record, so the skill itself knows
            // where it sits; onDelShortCut resets this record.
            skill->shortcuts->read(shortcuts.data());
            hud->setMagicBtn(row, skill);
            characterDialog::m_cShortMagicArr->put(row, skill);
            // The prefix keeps the kinds apart in the wheel: skill 12 is "skill_12", item 12 is
            // "item_12".
            if (auto w = wheel()) w->freshSlot(row, "skill_" + std::to_string(skill->skillid));
        }
    } else if (ok && kind == stShortCuts::SHORTCUTS_ITEM) {
        const auto item = mydb_gamecfg::mydb_item_base_map_get(shortCutId(shortcuts));
        // For an unknown item this passes null, which is also how onDelShortCut empties a button.
        // The map entry is then removed below, so button and map agree.
        hud->setMagicBtn(row, item);
        if (item) {
            characterDialog::m_cShortMagicArr->put(row, item);
        } else {
            characterDialog::m_cShortMagicArr->remove(row);
        }
        // Called after the map has its new content, for removal as well as for a new item.
        hud->freshQuickItem();
        // An item the item table does not know empties the wheel's slot.
        if (auto w = wheel()) {
            if (item) {
                w->freshSlot(row, "item_" + std::to_string(item->id));
            } else {
                w->delItem(row);
            }
        }
    }
    if (!ok) {
        // The wheel changed the slot before asking; a refusal puts the confirmed row back.
        if (auto w = wheel()) w->redrawSlot(row);
    }
    m->Clear();
}

// Answer to a request to empty a slot. What is removed is found by the row in the short-cut map,
// not by the id in the message.
void MsgProc_Cret::onDelShortCut(const std::shared_ptr<rt::ByteArray>& pbuf) {
    using ui::skill::MsgDef::AvatarDelSkillShortCutsEnDeCoder;
    auto m = std::make_shared<AvatarDelSkillShortCutsEnDeCoder>(pbuf);
    auto& shortcuts = *m->shortcuts;
    const int row = shortcuts.btRow();
    const int kind = shortcuts.emShortCuts();
    const auto& bar = characterDialog::m_cShortMagicArr;
    const bool ok = m->GetInt("ErrorCode") == AvatarDelSkillShortCutsEnDeCoder::SETSHORTCUTS_SUCCESS;
    if (ok && kind == stShortCuts::SHORTCUTS_MAGIC) {
        // instanceAs gives null when the row is empty or holds an item, and then the slot is left
        // as it is.
        if (auto skill = bar->get(row).instanceAs<stSkillLvl>()) {
            skill->shortcuts->Clear();
            // The skill gets a fresh empty record, so a later onSetShortCut can read into it
            // without a null test.
            skill->shortcuts = std::make_shared<stShortCuts>();
            bar->remove(row);
            ui::control::getme()->setMagicBtn(row, nullptr);
        }
    } else if (ok && kind == stShortCuts::SHORTCUTS_ITEM) {
        const auto hud = ui::control::getme();
        // Map and button are emptied only if the row really holds an item. The refresh and the
        // wheel below do not depend on that.
        if (bar->get(row).instanceAs<StructDefines::stItemBase>()) {
            bar->remove(row);
            hud->setMagicBtn(row, nullptr);
        }
        hud->freshQuickItem();
        if (auto w = wheel()) w->delItem(row);
    } else if (!ok) {
        if (auto w = wheel()) w->redrawSlot(row);
    }
    m->Clear();
}

void MsgProc_Cret::onSkillAdd(const std::shared_ptr<rt::ByteArray>& pbuf) {
    auto m = std::make_shared<ui::skill::MsgDef::AvatarSkillAddDecoder>(pbuf);
    characterDialog::alterMagic(m->skilllvl);
    m->Clear();
}

void MsgProc_Cret::onAllSkills(const std::shared_ptr<rt::ByteArray>& pbuf) {
    // A count beyond the bytes throws here, before the skill map is touched.
    auto m = std::make_shared<ui::skill::MsgDef::AvatarAllSkillsDecoder>(pbuf);
    // The message carries the whole list, so the old map is emptied first; a skill missing from
    // the new list would otherwise stay.
    characterDialog::m_cMagicArr->clear();
    for (const auto& skill : m->skills) characterDialog::addMagic(skill, true);
    const auto hud = ui::control::getme();
    // Handled after the map is filled, so the skills are there for the container. The value is
    // used once and set back to 0, which keeps the next skill list from starting it again.
    if (hud->EQtmpMagicis != 0) {
        hud->initEqMagicContainer(hud->EQtmpMagicis, 0);
        hud->EQtmpMagicis = 0;
    }
    m->Clear();
}

void MsgProc_Cret::onSkillSetting(const std::shared_ptr<rt::ByteArray>& pbuf) {
    auto m = std::make_shared<ui::skill::MsgDef::stSkillSetCmd>(pbuf);
    // A setting for an unknown skill is ignored, and the HUD is not rebuilt.
    if (auto skill = characterDialog::magicOf(m->GetInt("dwMagicId"))) {
        skill->setBoContinuousCasting(m->GetValue("boContinuousCasting").toBoolean());
        // The open state is not taken from the message; each setting answer closes it.
        skill->setIsopen(false);
        skill->SetValue("boLocked", m->GetValue("boLocked"));
        // Without a main player the skill still keeps its new settings; only the auto-cast set is
        // skipped.
        if (const auto& player = Game::_mainPlayer()) {
            // The auto-cast set mirrors the flag just stored: switched on, the skill is put under
            // its id; switched off, it is removed.
            if (skill->boContinuousCasting()) {
                player->m_AutoMagics->put(skill->skillid, skill);
            } else {
                player->m_AutoMagics->remove(skill->skillid);
            }
        }
        ui::control::getme()->initMagicBtn();
    }
    m->Clear();
}

void MsgProc_Cret::onMagicCold(const std::shared_ptr<rt::ByteArray>& pbuf) {
    auto m = std::make_shared<ui::skill::MsgDef::AvatarMagicCold>(pbuf);
    if (auto skill = characterDialog::magicOf(m->GetInt("dwMagicId"))) {
        // The skill named in the message gets its own time, the rest the shared one. With
        // dwSelfTick 5000 and dwPublicTick 1000, that skill waits 5000 and each other skill 1000.
        skill->SetColdTime(m->GetInt("dwSelfTick"));
        const int shared = m->GetInt("dwPublicTick");
        for (const auto& e : characterDialog::m_cMagicArr->getContent()) {
            auto other = e.value.instanceAs<stSkillLvl>();
            // The skill itself is passed over, or the shared time would overwrite the one set
            // above.
            if (other && other != skill) other->SetColdTime(shared);
        }
        // Once, after the loop, so the HUD starts from the final times of all skills.
        ui::control::getme()->coldMagicContainer();
    }
    m->Clear();
}
