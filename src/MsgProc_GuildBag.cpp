#include "MsgProc_GuildBag.h"

#include "network/MessageTables.h"
#include "starling/utils/BdfManager.h"
#include "ui/guild/MsgDef/stBeginDonateEquipRet.h"
#include "ui/guild/MsgDef/stGuildDonateItemLogRet.h"
#include "ui/guild/MsgDef/stSucessGetGuildPackageItem.h"
#include "ui/guild/MsgDef/stViewGuildPackageRet.h"
#include "ui/guild/guildDialog.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace {

using namespace ui::guild;
using namespace ui::guild::MsgDef;
using Pbuf = std::shared_ptr<rt::ByteArray>;

// A waiting flag is cleared on every answer of its kind; the storage and the bag are asked for
// again only after a success while the window is shown.
template <class Clear>
void afterAnswer(int code, Clear clear) {
    const auto dialog = guildDialog::instance();
    if (!dialog) return;
    clear(*dialog);
    if (code != 0 || !dialog->visible()) return;
    dialog->onGetGuildPackLst();
    dialog->showMybaglst();
}

}  // namespace

void MsgProc_GuildBag::ProcessMsg(int ncmd, const Pbuf& pbuf) {
    network::MessageTables::guildBag().dispatch(ncmd, pbuf);
}

void MsgProc_GuildBag::onBeginDonateEquipRet(const Pbuf& pbuf) {
    stBeginDonateEquipRet msg(pbuf);
    const int code = msg.GetValue("btError").toInt();
    msg.Clear();
    if (code >= 0 && code < kCodeTexts)
        ui::tipmsg::setServerGlobalStringMsg(starling::utils::BdfManager::globalText("guildbagecode", code), 6, nullptr);
    afterAnswer(code, [](guildDialog& d) { d.setHaveDonate(false); });
}

void MsgProc_GuildBag::onViewGuildPackageRet(const Pbuf& pbuf) {
    stViewGuildPackageRet msg(pbuf);
    // The records are cleared with the message: the window takes what it keeps during the call.
    if (const auto d = guildDialog::ifLaidOut()) d->setGuildPackLst(msg.items, msg.GetValue("dwStoretype").toInt());
    msg.Clear();
}

void MsgProc_GuildBag::onSucessGetGuildPackageItem(const Pbuf& pbuf) {
    stSucessGetGuildPackageItem msg(pbuf);
    const int code = msg.GetValue("btError").toInt();
    msg.Clear();
    afterAnswer(code, [](guildDialog& d) { d.setHaveExchange(false); });
}

void MsgProc_GuildBag::onGuildDonateItemLogRet(const Pbuf& pbuf) {
    stGuildDonateItemLogRet msg(pbuf);
    if (const auto d = guildDialog::ifLaidOut()) d->setGuildLog(msg.stZeroArray.value_or(stGuildDonateItemLogRet::Entries{}));
    msg.Clear();
}
