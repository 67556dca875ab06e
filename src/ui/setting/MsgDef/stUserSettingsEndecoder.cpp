#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace ui::setting::MsgDef {

stUserSettingsEndecoder::stUserSettingsEndecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("boNewHuman", TYPE_BOOL);
    AddProperty("nSize", TYPE_INT);
    AddProperty("boBGMusic", TYPE_BOOL);
    AddProperty("boEfMusic", TYPE_BOOL);
    AddProperty("boKeepReturnHp", TYPE_BOOL);
    AddProperty("nHpReturnValue", TYPE_BYTE);
    AddProperty("nHpReturnID", TYPE_INT);
    AddProperty("boKeepHp", TYPE_BOOL);
    AddProperty("nHpValue", TYPE_BYTE);
    AddProperty("nHPDrugid", TYPE_INT);
    AddProperty("boKeepMp", TYPE_BOOL);
    AddProperty("nMpValue", TYPE_BYTE);
    AddProperty("nMPDrugid", TYPE_INT);
    AddProperty("boAttID1003", TYPE_BOOL);
    AddProperty("boAttID1004", TYPE_BOOL);
    AddProperty("boAttID2004", TYPE_BOOL);
    AddProperty("boAttID2005", TYPE_BOOL);
    AddProperty("boAttID3001", TYPE_BOOL);
    AddProperty("boAttID3005", TYPE_BOOL);
    AddProperty("boPickItemLv", TYPE_BOOL);
    AddProperty("nPickItemLv", TYPE_INT);
    AddProperty("boPickItemRed", TYPE_INT);
    AddProperty("boPickItemDrug", TYPE_BOOL);
    AddProperty("boPickItemOther", TYPE_BOOL);
    AddProperty("boPickItemGold", TYPE_BOOL);
    AddProperty("boBlock1", TYPE_BOOL);
    AddProperty("boBlock2", TYPE_BOOL);
    AddProperty("boBlock3", TYPE_BOOL);
    AddProperty("boBlock4", TYPE_BOOL);
    AddProperty("boBlock5", TYPE_BOOL);
    AddProperty("boBlock6", TYPE_BOOL);
    AddProperty("boBlock7", TYPE_BOOL);
    AddProperty("boFps", TYPE_BOOL);
    AddProperty("boBlock8", TYPE_BOOL);
    AddProperty("boBlock9", TYPE_BOOL);
    AddProperty("boAutoWroldspeak", TYPE_BOOL);
    AddProperty("boAutoGuildspeak", TYPE_BOOL);
    AddProperty("boAutoTeamspeak", TYPE_BOOL);
    AddProperty("boAutoNearspeak", TYPE_BOOL);
    AddProperty("boNoTrade", TYPE_BOOL);
    read(data);
    setCmd(value);
}

const std::shared_ptr<stUserSettingsEndecoder>& stUserSettingsEndecoder::settinginfo() {
    static const auto store = std::make_shared<stUserSettingsEndecoder>();
    return store;
}

}  // namespace ui::setting::MsgDef
