/*
 * Shows one guild entry as four labels and turns the row's button taps into script calls to the
 * server. setInfo keeps the master id beside the labels, and the handlers read it when a button is
 * tapped, so a row has to be filled before its requests name a guild. The dissolve and answer
 * calls carry a route made of the window's name and a reply number, so their outcome reaches the
 * window and not the row.
 */
#include "ui/alliance/alliancecell.h"

#include <vector>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "rt/Function.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/alertdialogmanager.h"
#include "ui/alliance/allianceDialog.h"
#include "ui/lua/LuaScript.h"

namespace ui::alliance {

namespace {

std::string fieldAt(const std::vector<std::string>& f, size_t i) { return i < f.size() ? f[i] : std::string(); }

void show(const std::shared_ptr<component::K3Button>& b, bool on) {
    if (b) b->setVisible(on);
}

}  // namespace

alliancecell::alliancecell(const std::shared_ptr<component::K3Component>& tpl, int type) {
    // The copy comes first because the label and button lookups below search it.
    if (tpl) clone(tpl);
    m_iType = type;
    m_cZone = getLabel(kZone);
    m_cGuild = getLabel(kGuild);
    m_cMaster = getLabel(kMaster);
    m_cNum = getLabel(kNum);
    for (const auto& l : {m_cZone, m_cGuild, m_cMaster, m_cNum})
        if (l) l->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
    m_cAllbtn = getButton(kAllianceBtn);
    m_cRelieveBtn = getButton(kRelieveBtn);
    m_cAgreeBtn = getButton(kAgreeBtn);
    m_cRefuseBtn = getButton(kRefuseBtn);
    // The template holds all four buttons, so a type outside the three constants leaves every one
    // hidden.
    show(m_cAllbtn, type == TYPE_ALLIANCE);
    show(m_cRelieveBtn, type == TYPE_ALLY);
    show(m_cAgreeBtn, type == TYPE_APPLY);
    show(m_cRefuseBtn, type == TYPE_APPLY);
    if (m_cAllbtn) m_cAllbtn->addActionListener(rt::fn(this, &alliancecell::onAlliance));
    if (m_cRelieveBtn) m_cRelieveBtn->addActionListener(rt::fn(this, &alliancecell::onRelieve));
    if (m_cAgreeBtn) m_cAgreeBtn->addActionListener(rt::fn(this, &alliancecell::onAgree));
    if (m_cRefuseBtn) m_cRefuseBtn->addActionListener(rt::fn(this, &alliancecell::onRefuse));
}

void alliancecell::setInfo(const std::string& entry) {
    const auto f = rt::split(entry, "-");
    m_masterId = fieldAt(f, 1);
    if (m_cMaster) m_cMaster->setText(fieldAt(f, 0));
    if (m_cGuild) m_cGuild->setText(fieldAt(f, 2));
    if (m_cZone) m_cZone->setText(fieldAt(f, 3));
    // For example, "Bo-71-Wolves-3-20" shows 20 in an alliance or ally row; an application reads
    // the next field, index 5.
    if (m_cNum) m_cNum->setText(fieldAt(f, m_iType == TYPE_APPLY ? 5 : 4));
}

void alliancecell::reset() {
    for (const auto& l : {m_cZone, m_cGuild, m_cMaster, m_cNum})
        if (l) l->setText("");
    m_masterId.clear();
}

bool alliancecell::isSafeField(const std::string& text) { return text.find_first_of("`,()") == std::string::npos; }

void alliancecell::onAlliance(rt::Event&) {
    // Asking also starts the cool-down, so it must be called once per tap.
    if (!allianceDialog::getme()->isCanAlliance()) return;
    if (!isSafeField(m_masterId)) {
        rt::trace("alliance: master id not sent, it holds a separator:", m_masterId);
        return;
    }
    lua::LuaScript::sendLuaPack("KuaFuBoss_apply_jiemeng", m_masterId);
}

void alliancecell::onRelieve(rt::Event&) {
    using starling::utils::BdfManager;
    // Bound to the row: a row gone with its window before the confirmation sends nothing.
    alertdialogmanager::setAlertDialog(nullptr, BdfManager::globalText("alliance_str", 2),
                                       BdfManager::globalText("system", 8), rt::fn(this, &alliancecell::releaseAlliance),
                                       BdfManager::globalText("system", 9), {}, 1, 0, "", true);
}

void alliancecell::releaseAlliance() { lua::LuaScript::sendLuaPack("KuaFuBoss_release_jiemeng", "allianceDialog`4"); }

void alliancecell::onAgree(rt::Event&) { respond("1"); }
void alliancecell::onRefuse(rt::Event&) { respond("2"); }

void alliancecell::respond(const char* answer) {
    // The row stores no guild name, so it is read back from the label, which must keep the entry's
    // text unaltered.
    const std::string guild = m_cGuild ? std::string(m_cGuild->text()) : std::string();
    if (!isSafeField(m_masterId) || !isSafeField(guild)) {
        rt::trace("alliance: application not answered, its id or guild name holds a separator:", m_masterId, guild);
        return;
    }
    // Id 71, guild Wolves and answer 1 give "allianceDialog`5,71,Wolves,1". A comma inside a field
    // would shift the answer.
    lua::LuaScript::sendLuaPack("KuaFuBoss_Response_jiemeng", "allianceDialog`5," + m_masterId + "," + guild + "," + answer);
}

}  // namespace ui::alliance
