#include "ui/character/characterDialog.h"

#include "ui/skill/StructDef/stSkillLvl.h"

namespace ui::character {

using skill::StructDef::stSkillLvl;

void characterDialog::addMagic(const std::shared_ptr<stSkillLvl>& skill, bool fromList) {
    (void)fromList;
    if (!skill) return;
    auto own = std::make_shared<stSkillLvl>();
    own->clone(skill->data());
    m_cMagicArr->put(own->skillid, own);
}

void characterDialog::alterMagic(const std::shared_ptr<stSkillLvl>& skill) {
    if (!skill) return;
    if (auto own = magicOf(skill->skillid)) {
        own->clone(skill->data());
        return;
    }
    addMagic(skill, false);
}

std::shared_ptr<stSkillLvl> characterDialog::magicOf(int skillid) {
    return m_cMagicArr->get(skillid).instanceAs<stSkillLvl>();
}

}  // namespace ui::character
