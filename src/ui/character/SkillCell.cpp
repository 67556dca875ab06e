/*
 * Builds one skill row from a template and fills it from a skill's table row. make clones the
 * template and looks up its parts by id path, and later code checks these for null; the training
 * bar is created here, so it exists in every cell that make returns. setSkillMsg goes before
 * setTrain, because it sets the maximum that setTrain shows the progress against. A tap runs
 * through onTouch to the page's handler.
 */
#include "ui/character/SkillCell.h"

#include <algorithm>

#include "Game.h"
#include "component/K3Label.h"
#include "component/K3ProgressBar.h"
#include "creatures/MainPlayer.h"
#include "magicsystem/stMagicBase.h"
#include "mydb_gamecfg.h"
#include "starling/events/Event.h"
#include "ui/character/pagePath.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"

namespace ui::character {

using component::K3Component;
using component::K3Label;
using component::K3Panel;
using starling::utils::BdfManager;

namespace {

}  // namespace

std::shared_ptr<SkillCell> SkillCell::make(const std::shared_ptr<K3Component>& tpl) {
    auto c = std::make_shared<SkillCell>();
    if (tpl) c->clone(tpl);
    const K3Label::FilterList glow{starling::utils::K3Filter::nameNativeFilter()};
    c->imagep = childAt<K3Panel>(c, {252, 253, 254});
    c->expbar = std::make_shared<component::K3ProgressBar>();
    c->expbar->setBgImage("jn_exp");
    c->expbar->setPosition(18, 3);
    c->expbar->setSize(242, 18);
    c->expbar->setFontName("msyh");
    c->expbar->setFontsize(18);
    // Index 0 puts the bar beneath the holder's other children, so the progress label 263 stays
    // readable on top of it.
    if (auto holder = childAt(c, {252, 257})) holder->addChildAt(c->expbar, 0);
    c->m_cProgLabel = childAt<K3Label>(c, {252, 257, 263});
    c->lvlabel = childAt<K3Label>(c, {252, 256});
    c->namelabel = childAt<K3Label>(c, {252, 255});
    for (const auto& l : {c->m_cProgLabel, c->namelabel})
        if (l) l->setNativeFilter(glow);
    if (c->namelabel) {
        c->namelabel->setHVAlign("left");
        c->namelabel->setAutoSize("horizontal");
    }
    c->m_cOpenPanel = childAt<K3Panel>(c, {261});
    c->m_cOpenLabel = childAt<K3Label>(c, {261, 262});
    if (c->m_cOpenLabel) c->m_cOpenLabel->setNativeFilter(glow);
    c->m_cNormal = childAt<K3Panel>(c, {250});
    c->m_cSel = childAt<K3Panel>(c, {251});
    c->setSelected(false);
    c->addEventListener(starling::events::Event::TRIGGERED, rt::fn(c.get(), &SkillCell::onTouch));
    return c;
}

void SkillCell::onTouch(rt::Event*) {
    if (m_fTouchHandler) m_fTouchHandler(*this);
}

void SkillCell::setSkillMsg(const std::shared_ptr<magicsystem::stMagicBase>& row) {
    if (!row) return;
    // Cuts the name at the first underscore: "abc_2" shows as "abc". Without an underscore find
    // gives npos and the whole name stays.
    const std::string shown = row->name.substr(0, row->name.find('_'));
    if (namelabel) namelabel->setHtmlText("<b>" + shown + "</b>");
    if (lvlabel) {
        lvlabel->setHtmlText("<b>" + BdfManager::globalText("system", 77) + std::to_string(row->skilllvl) + "</b>");
        // Right-aligns the level 32 units from the parent's edge, so it must follow the text
        // change that sets the label's width: parent 384 and label 60 give x 292.
        if (auto* parentBox = dynamic_cast<K3Component*>(lvlabel->parent()))
            lvlabel->setPosition(parentBox->width() - 32 - lvlabel->width(), lvlabel->y());
    }
    if (imagep) imagep->setBgImage("skill_skillq_" + std::to_string(row->skillid), "1");
    skillid = row->skillid;
    Trainlvl = row->trainlvl;
    skillLV = row->skilllvl;
    // The bar's maximum is the training of the next level, capped at 3, so a level 3 skill uses
    // its own row. Without a table row the old maximum stays.
    const int next = std::min(row->skilllvl + 1, 3);
    if (const auto nextRow = mydb_gamecfg::mydb_magic_map_get(std::to_string(skillid) + "_" + std::to_string(next)))
        expbar->setMaxValue(nextRow->train);
    isOpen(playerLevel());
    setVisible(true);
}

bool SkillCell::isOpen(int level) {
    // The lock disappears exactly at the opening level: with Trainlvl 20, level 19 is locked and
    // level 20 is open.
    if (m_cOpenPanel) m_cOpenPanel->setVisible(level < Trainlvl);
    if (level >= Trainlvl) return true;
    if (m_cOpenLabel) m_cOpenLabel->setText(std::to_string(Trainlvl) + BdfManager::globalText("system", 76));
    return false;
}

void SkillCell::setTrain(int exp) {
    expbar->setValue(exp);
    if (m_cProgLabel)
        m_cProgLabel->setText(std::to_string(exp) + "/" + std::to_string(static_cast<int>(expbar->maxValue())));
}

void SkillCell::setSelected(bool b) {
    m_bIsSelected = b;
    if (m_cNormal) m_cNormal->setVisible(!b);
    if (m_cSel) m_cSel->setVisible(b);
}

}  // namespace ui::character
