#include "ui/setting/auxiliaryDialog.h"

#include "Game.h"
#include "ui/team/TeammDialog.h"

namespace ui::setting {

using MsgDef::stUserSettingsEndecoder;

void auxiliaryDialog::DefaultSettings() {
    const auto& s = stUserSettingsEndecoder::settinginfo();
    s->setBoKeepHp(true);
    s->setNHpValue(50);
    s->setHPDrugid(3);
    s->setBoKeepMp(true);
    s->setNMpValue(50);
    s->setMPDrugid(3);
    s->setBoKeepReturnHp(true);
    s->setHpReturnValue(5);
    s->setNHpReturnID(41);
    s->setBoBGMusic(true);
    s->setBoEfMusic(true);
    s->setBoPickItemDrug(true);
    s->setBoPickItemOther(true);
    s->setBoPickItemLv(true);
    s->setBoPickItemRed(true);
    s->setBoPickItemGold(true);
    s->setBoAutoPosion(true);
    s->setBoAutohellThunder(true);
    s->setBoAutoHalfmoon(true);
    s->setBoBlockOtherplayer(false);
    s->setBoBlockguildplayer(false);
    s->setBoBlockplayerTitle(false);
    s->setBoBlockSummon(false);
    s->setBoBlockMonster(false);
    s->setBoBlockTeaminvited(false);
    s->setBoBlockFriendinvitation(false);
    s->setBoFps(false);
    s->setBoCloseWing(false);
    s->setBoCloseDress(false);
    s->setBoAutoWroldspeak(false);
    s->setBoAutoTeamspeak(false);
    s->setBoAutoGuildspeak(false);
    s->setBoAutoNearspeak(false);
    s->setNPickItemLvl(1);
    m_shown = s;
    s->send();
    setMainPlayerTeamType();
}

void auxiliaryDialog::LoadSettings(const std::shared_ptr<stUserSettingsEndecoder>& setting) {
    m_shown = setting;
}

void auxiliaryDialog::setMainPlayerTeamType() {
    const int type = stUserSettingsEndecoder::settinginfo()->boBlockTeaminvited() ? 1 : 2;
    Game::mainPlayer()->m_nGroupType = type;
    team::TeammDialog::sendGroupTypeset(type);
}

}  // namespace ui::setting
