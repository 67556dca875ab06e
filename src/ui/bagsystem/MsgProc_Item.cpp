#include "ui/bagsystem/MsgProc_Item.h"

#include "network/FieldName.h"
#include "Game.h"
#include "creatures/MainPlayer.h"
#include "network/MessageTables.h"
#include "rt/Function.h"
#include "starling/utils/BaseFunctions.h"
#include "starling/utils/BdfManager.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/bagsystem/MsgDef/AvatarUseItemDecoder.h"
#include "ui/bagsystem/MsgDef/BagItemDeleteDecoder.h"
#include "ui/bagsystem/MsgDef/BagItemListDecoder.h"
#include "ui/bagsystem/MsgDef/BagItemUpdateDecoder.h"
#include "ui/bagsystem/MsgDef/GetOtherPlayerInfoDecoder.h"
#include "ui/bagsystem/MsgDef/SplitItemEnDecoder.h"
#include "ui/bagsystem/MsgDef/stCretForsakeItemEnDeCoder.h"
#include "ui/bagsystem/MsgDef/stCretItemCountChanged.h"
#include "ui/bagsystem/MsgDef/stCretProcessingItemEndecoder.h"
#include "ui/bagsystem/MsgDef/stitemDestroyEncoder.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/otherEqinfoDialog.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "ui/warehouseDialog.h"

namespace ui::bagsystem {

using namespace MsgDef;
using item::itemboxContainerPanel;
using starling::utils::BaseFunctions;
using starling::utils::BdfManager;
using Pbuf = std::shared_ptr<rt::ByteArray>;

namespace {

// Text n of "errorCode" as the floating notice.
void errorText(int n) {
    tipmsg::setServerGlobalStringMsg(BdfManager::globalText("errorCode", n), 6);
}

std::string idTextOf(network::StructBase& m, const char* field) {
    return BaseFunctions::ReadInt64Str(m.GetValue(field).asBytes());
}

// The quick-item bar of the main screen, then the item cells of the character panel's skill page
// when the panel is shown with that page.
void freshQuickItems() {
    control::getme()->freshQuickItem();
    const auto hero = character::characterDialog::instance();
    if (hero && hero->visible() && hero->m_cSkillpanel) hero->m_cSkillpanel->freshItem();
}

}  // namespace

void MsgProc_Item::porcessMsg(int ncmd, const Pbuf& pbuf) {
    network::MessageTables::item().dispatch(ncmd, pbuf);
}

void MsgProc_Item::onItemDelete(const Pbuf& pbuf) {
    static const network::FieldName kBtPosition("btPosition");
    BagItemDeleteDecoder m(pbuf);
    const int where = m.GetValue(kBtPosition).toInt();
    const std::string id = idTextOf(m, "i64Id");
    if (where == itemboxContainerPanel::TYPE_BAG) {
        bag::delItem(bag::getstItem(id));
    } else if (auto c = bag::getme()->containerOf(where)) {
        c->removeItem(id);
    }
    freshQuickItems();
    m.Clear();
}

void MsgProc_Item::onItemUpdate(const Pbuf& pbuf) {
    static const network::FieldName kBtPosition("btPosition");
    BagItemUpdateDecoder m(pbuf);
    const int where = m.GetValue(kBtPosition).toInt();
    // The container keeps a copy: the message's record goes with the message.
    if (where == itemboxContainerPanel::TYPE_BAG) {
        bag::addItem(std::make_shared<StructDefines::stItem>(m.item->data()));
    } else if (auto c = bag::getme()->containerOf(where)) {
        c->setItem(std::make_shared<StructDefines::stItem>(m.item->data()));
    }
    m.Clear();
}

void MsgProc_Item::onItemList(const Pbuf& pbuf) {
    static const network::FieldName kBtType("btType");
    static const network::FieldName kDwSortCD("dwSortCD");
    BagItemListDecoder m(pbuf);
    const int mode = m.GetValue(kBtType).toInt();
    const int where = m.getLocation();
    if (auto c = bag::getme()->containerOf(where)) {
        if (mode == 0 || mode == 3) {
            c->clearItems();
            // The potion lists follow the bag: none of its old records stays listed.
            if (where == itemboxContainerPanel::TYPE_BAG) Game::mainPlayer()->RefreshDrug();
        }
        for (const auto& item : m.getItemArray()) {
            if (where == itemboxContainerPanel::TYPE_BAG) {
                bag::addItem(item);
            } else {
                c->setItem(item);
            }
        }
    }
    if (where == itemboxContainerPanel::TYPE_STORE && (mode == 0 || mode == 3)) {
        if (auto w = warehouseDialog::instance(); w && w->visible()) {
            w->setSortCD(m.GetValue(kDwSortCD).toInt());
        }
    }
    // The closing list of the bag refreshes the main player's potion lists.
    if (where == itemboxContainerPanel::TYPE_BAG && (mode == 2 || mode == 3)) {
        Game::mainPlayer()->RefreshDrug();
    }
    // The container keeps the records: they leave the message before it is cleared.
    m.items.clear();
    m.Clear();
}

void MsgProc_Item::onMoveAnswer(const Pbuf& pbuf) {
    stCretProcessingItemEndecoder m(pbuf);
    const int code = m.nErrorCode();
    const std::string id = idTextOf(m, "i64ItemId");
    if (code == 0) {
        bag::getme()->setMouseItemToContainer(id, *m.destLocation(), *m.srcLocation());
    } else if (code == -1) {
        if (m.srcLocation()->btLocation() == itemboxContainerPanel::TYPE_STORE) {
            warehouseDialog::getme()->m_storeContainer->removeItem(id);
        }
    } else {
        errorText(code);
    }
    m.Clear();
}

void MsgProc_Item::onCountChanged(const Pbuf& pbuf) {
    static const network::FieldName kBtPosition("btPosition");
    static const network::FieldName kDwcount("dwcount");
    stCretItemCountChanged m(pbuf);
    const int where = m.GetValue(kBtPosition).toInt();
    if (where == itemboxContainerPanel::TYPE_BAG || where == itemboxContainerPanel::TYPE_STORE) {
        if (auto item = bag::getme()->containerOf(where)->getItem(idTextOf(m, "itemid"))) {
            item->setCount(m.GetValue(kDwcount).toInt());
        }
    }
    m.Clear();
}

void MsgProc_Item::onSplitAnswer(const Pbuf& pbuf) {
    SplitItemEnDecoder m(pbuf);
    if (const int code = m.GetValue("nErrorCode").toInt(); code != 0) errorText(code);
    m.Clear();
}

void MsgProc_Item::onOtherPlayerInfo(const Pbuf& pbuf) {
    auto m = std::make_shared<GetOtherPlayerInfoDecoder>(pbuf);
    const int code = m->GetValue("btErrorCode").toInt();
    if (code == 0 && m->GetValue("btType").toInt() == 0) {
        // The window keeps the answer.
        otherEqinfoDialog::getme()->reciveInfo(m);
        return;
    }
    if (code != 0) tipmsg::setServerGlobalStringMsg(BdfManager::globalText("system", 33), 6);
    m->Clear();
}

void MsgProc_Item::onUseAnswer(const Pbuf& pbuf) {
    AvatarUseItemDecoder m(pbuf);
    const int code = m.GetValue("btErrorCode").toInt();
    if (code == 0) {
        freshQuickItems();
    } else {
        if (code == 1) bag::delItem(bag::getstItem(idTextOf(m, "i64id")));
        errorText(code);
    }
    m.Clear();
}

void MsgProc_Item::onDiscardAnswer(const Pbuf& pbuf) {
    stCretForsakeItemEnDeCoder m(pbuf);
    const int code = m.GetValue("btErrorCode").toInt();
    if (code == 33) {
        tmp_i64id = m.GetValue("i64Id").asBytes();
        alertdialogmanager::setAlertDialog(nullptr, BdfManager::globalText("bengdingstr", 2),
                                           BdfManager::globalText("system", 8),
                                           rt::fn([] { ondestroyItem(); }),
                                           BdfManager::globalText("system", 9));
    } else if (code != 0) {
        alertdialogmanager::setAlertDialog(nullptr, BdfManager::globalText("system", 34));
    }
    m.Clear();
}

void MsgProc_Item::ondestroyItem() {
    if (!tmp_i64id) return;
    auto m = std::make_shared<stitemDestroyEncoder>();
    m->SetValue("Errorcode", 0);
    m->SetValue("i64Id", tmp_i64id);
    tmp_i64id.reset();
    m->send();
    m->Clear();
}

}  // namespace ui::bagsystem
