#include "MsgProc_Cret.h"

#include "Game.h"
#include "Kelb_Main.h"
#include "MsgDefines/AvatarMsgs/InitGameStageDecoder.h"
#include "MsgDefines/AvaterStageReadyEncoder.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "gamemap.h"
#include "sdk/ljSdk.h"
#include "StructDefines/stMapItem.h"
#include "network/MessageTables.h"
#include "network/StructBase.h"
#include "network/UnhandledMessages.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/setting/auxiliaryDialog.h"

int MsgProc_Cret::ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf) {
    const network::MessageTable& table = network::MessageTables::cret();
    if (table.dispatch(ncmd, pbuf)) return 0;
    // A message without a reaction is still read with its class, so that a malformed one is
    // dropped and reported as such, and then noted.
    if (const network::MessageTable::Row* row = table.find(ncmd); row && row->message) {
        row->message->create(pbuf)->Clear();
    }
    network::UnhandledMessages::note("MsgProc_Cret", ncmd);
    return 0;
}

void MsgProc_Cret::onStageEntry(const std::shared_ptr<rt::ByteArray>& pbuf) {
    auto stage = std::make_shared<MsgDefines::AvatarMsgs::InitGameStageDecoder>(pbuf);
    const rt::Value created = stage->GetValue("dwPlayerCreateTime");
    sdk::ljSdk::ljObj()->set("extra", created);
    anes::deviceInfo::deviceInfo::roleData()->set("extra", created);
    gamemap::getme()->ChangeMap(stage);
    Game::gc();
}

void MsgProc_Cret::onStageReady(const std::shared_ptr<rt::ByteArray>&) {
    MsgDefines::AvaterStageReadyEncoder::boisready = true;
    gamemap::getme()->refindPath();
    gamemap::getme()->testNpcPoint();
    StructDefines::stMapItem::CheckMapItem();
}

void MsgProc_Cret::onMapItemAdd(const std::shared_ptr<rt::ByteArray>& pbuf) {
    StructDefines::stMapItem::onMsg(std::make_shared<MsgDefines::AvatarMsgs::MapItemEventAdd>(pbuf));
}

void MsgProc_Cret::onMapItemDel(const std::shared_ptr<rt::ByteArray>& pbuf) {
    StructDefines::stMapItem::onMsg(std::make_shared<MsgDefines::AvatarMsgs::MapItemEventDel>(pbuf));
}

void MsgProc_Cret::onUserSettings(const std::shared_ptr<rt::ByteArray>& pbuf) {
    using ui::setting::MsgDef::stUserSettingsEndecoder;
    stUserSettingsEndecoder::boReceived = true;
    stUserSettingsEndecoder received(pbuf);
    if (received.GetValue("boNewHuman").toBoolean()) {
        ui::setting::auxiliaryDialog::getme()->DefaultSettings();
    } else {
        pbuf->setPosition(0);
        stUserSettingsEndecoder::settinginfo()->read(pbuf);
        if (Kelb_Main::g_gameProc == Kelb_Main::PROG_GAME) {
            ui::setting::auxiliaryDialog::getme()->LoadSettings(stUserSettingsEndecoder::settinginfo());
        }
    }
    received.Clear();
}
