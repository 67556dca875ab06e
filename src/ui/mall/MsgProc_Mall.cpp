/*
 * Turns the server's mall messages into effects on the client. A message id is dispatched through
 * the mall's table, whose rows lead to the reactions here: one reports the outcome of a purchase,
 * the other rebuilds the shared list that MallAllDatas searches.
 */
#include "ui/mall/MsgProc_Mall.h"

#include "network/MessageTables.h"
#include "rt/Trail.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/mall/MsgDef/stMallGetAllItemRetDecoder.h"
#include "ui/mall/MsgDef/stToNpcCancel.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::mall {

void MsgProc_Mall::ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf) {
    network::MessageTables::mall().dispatch(ncmd, pbuf);
}

void MsgProc_Mall::onToNpcCancel(const std::shared_ptr<rt::ByteArray>& pbuf) {
    MsgDef::stToNpcCancel m(pbuf);
    if (m.GetValue("btActionType").toInt() == 16) {
        const int code = m.GetValue("btCancelType").toInt();
        if (code == 0) {
            // Noted ahead of the sound setting's check, so a confirmed purchase is recorded with
            // effect sounds off too.
            rt::trail::note(kPurchaseTrail, "confirmed");
            if (setting::MsgDef::stUserSettingsEndecoder::settinginfo()->boEfMusic()) {
                starling::utils::AssetManager::getme()->PlayEffectSound("sound_sys_buy");
            }
        } else {
            // The cancel code itself picks the text: code 3 shows entry 3 of "npctrade".
            tipmsg::setServerGlobalStringMsg(
                starling::utils::BdfManager::globalText("npctrade", code), 0);
        }
    }
    m.Clear();
}

void MsgProc_Mall::onGetAllItemRet(const std::shared_ptr<rt::ByteArray>& pbuf) {
    // Decoding happens in this constructor, so a count that is too large throws here, while the
    // previous list is still in place.
    MsgDef::stMallGetAllItemRetDecoder m(pbuf);
    rt::Value entries = rt::Value::newArray();
    int i = 0;
    for (const auto& item : m.items) {
        rt::Value e = rt::Value::newObject();
        e.set("dwItemid", item->GetValue("dwItemid"));
        e.set("boBind", item->GetValue("boBind"));
        e.set("dwPrices", item->GetValue("dwPrices"));
        e.set("btType", item->GetValue("btType"));
        e.set("btCostType", item->GetValue("btCostType"));
        // The key differs from the message's field: nMinBuyCount is stored as nMinCount, the name
        // readers of the list must use.
        e.set("nMinCount", item->GetValue("nMinBuyCount"));
        entries.set(i++, e);
    }
    // Assigned once the array is complete; a reply without entries leaves an empty list.
    MallAllDatas::data = entries;
    m.Clear();
}

}  // namespace ui::mall
