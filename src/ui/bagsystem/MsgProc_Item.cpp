/*
 * Applies the server's item messages to the bag, the worn equipment and the warehouse, and has the
 * windows show the result. porcessMsg gives a message to the item table, whose rows lead to the
 * reactions below. A reaction decodes the bytes, finds its item by the text of the 64-bit id, and
 * changes the store before it refreshes a window, so that the window reads the new state. The one
 * thing kept between messages is tmp_i64id: a refused discard fills it and the confirmed destroy
 * question uses it up.
 */
#include "ui/bagsystem/MsgProc_Item.h"

#include "component/SessionScope.h"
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
#include "ui/XilianDialog.h"
#include "ui/forging/forgingDialog.h"
#include "ui/moshi/Moshi.h"

namespace ui::bagsystem {

using namespace MsgDef;
using character::characterDialog;
using item::itemboxContainerPanel;
using starling::utils::BaseFunctions;
using starling::utils::BdfManager;
using Pbuf = std::shared_ptr<rt::ByteArray>;

namespace {

// Text n of "errorCode" as the floating notice.
void errorText(int n) {
    tipmsg::setServerGlobalStringMsg(BdfManager::globalText("errorCode", n), 6);
}

// Gives a 64-bit id field as text, the form in which the bag, the worn equipment and the warehouse
// are searched in this file. Comparing raw byte arrays would compare objects, not ids.
std::string idTextOf(network::StructBase& m, const char* field) {
    return BaseFunctions::ReadInt64Str(m.GetValue(field).asBytes());
}

// The dialog when it exists and is shown, else none (a message never creates a dialog).
template <class T>
std::shared_ptr<T> open() {
    auto d = T::instance();
    return d && d->visible() ? d : nullptr;
}

// The warehouse has its own helper because it is asked through isVisible(), while open() relies on
// visible().
std::shared_ptr<warehouseDialog> openWarehouse() {
    auto w = warehouseDialog::instance();
    return w && w->isVisible() ? w : nullptr;
}

// The quick-item bar of the main screen, then the item cells of the character panel's skill page
// when the panel is shown with that page.
void freshQuickItems() {
    control::getme()->freshQuickItem();
    const auto hero = characterDialog::instance();
    if (hero && hero->visible() && hero->m_cSkillpanel) hero->m_cSkillpanel->freshItem();
}

}  // namespace

void MsgProc_Item::porcessMsg(int ncmd, const Pbuf& pbuf) {
    network::MessageTables::item().dispatch(ncmd, pbuf);
}

void MsgProc_Item::onItemDelete(const Pbuf& pbuf) {
    // Built on the first call and reused for later messages, as a function-local static.
    static const network::FieldName kBtPosition("btPosition");
    BagItemDeleteDecoder m(pbuf);
    const int where = m.GetValue(kBtPosition).toInt();
    const std::string id = idTextOf(m, "i64Id");
    // A worn item is removed only when it is found, and the equipment view is redrawn only if the
    // panel exists. A position other than the three handled here changes nothing.
    if (where == itemboxContainerPanel::TYPE_EQUIP) {
        if (const auto worn = characterDialog::getstItem(id)) {
            characterDialog::delItem(worn, -1);
            if (const auto hero = characterDialog::instance()) hero->RefEquip(-1);
        }
    } else if (where == itemboxContainerPanel::TYPE_BAG) {
        bag::delItem(bag::getstItem(id));
        freshQuickItems();
    } else if (where == itemboxContainerPanel::TYPE_STORE) {
        // The server names the warehouse for an item that may still stand in the bag.
        if (const auto inBag = bag::getstItem(id)) bag::delItem(inBag);
        if (const auto stored = warehouseDialog::getstItem(id)) warehouseDialog::delItem(stored);
    }
    m.Clear();
}

// Files one changed or moved item. The item is first taken out of the container it may have come
// from, then put into the one named by btPosition, so a move between bag and body does not leave
// it in both. Only the bag and the worn equipment are handled; for another position just the quick
// items are refreshed.
void MsgProc_Item::onItemUpdate(const Pbuf& pbuf) {
    static const network::FieldName kBtPosition("btPosition");
    BagItemUpdateDecoder m(pbuf);
    const int where = m.GetValue(kBtPosition).toInt();
    const auto& item = m.item;
    if (where == itemboxContainerPanel::TYPE_BAG) {
        characterDialog::delItem(item, -1);
        if (item->ItemBase) {
            const std::string key = item->getItemId();
            if (const auto stored = bag::getstItem(key)) {
                // A record already in the bag is overwritten in place, so whoever holds that
                // record sees the new values; adding the item again would give the same id a
                // second entry.
                stored->cloneitem(*item);
            } else {
                bag::addItem(item);
            }
            if (const auto b = open<bag>()) b->Refresh(key);
        }
        if (const auto f = open<forging::forgingDialog>()) f->RefbagItem_single(*item);
        if (const auto x = open<XilianDialog>()) x->RefbagItem_single(*item);
        // For bag items this window follows only while its type_c is 1; for worn items, further
        // down, it follows whenever it is shown.
        if (const auto d = open<moshi::Moshi>(); d && d->type_c == 1) d->RefbagItem_single(item);
    } else if (where == itemboxContainerPanel::TYPE_EQUIP) {
        bag::delItem(item);
        if (item->ItemBase && item->location) {
            // The slot may still hold another item. That one is removed before the new item is
            // added, so one btIndex does not end up with two worn items.
            if (const auto old = characterDialog::getIndexstItem(item->location->btIndex)) {
                characterDialog::delItem(old, -1);
            }
        }
        characterDialog::addItem(item);
        if (const auto f = open<forging::forgingDialog>()) f->RefeqItem_single(*item);
        if (const auto x = open<XilianDialog>()) x->RefbagItem_single(*item);
        if (const auto hero = characterDialog::instance()) hero->RefEquip(-1);
        if (const auto d = open<moshi::Moshi>()) d->RefbagItem_single(item);
    }
    freshQuickItems();
    m.Clear();
}

void MsgProc_Item::onItemList(const Pbuf& pbuf) {
    static const network::FieldName kBtType("btType");
    static const network::FieldName kDwSortCD("dwSortCD");
    // A count beyond the bytes throws here, before any store is touched.
    BagItemListDecoder m(pbuf);
    // A long list can come in parts: mode 0 opens it, mode 2 ends it, and mode 3 is a whole list
    // in one message. Parts 0, 1, 2 therefore clear the store once, at 0, and refresh the potion
    // lists at the end, at 2; clearing on each part would lose the earlier ones. Worn equipment is
    // not cleared here.
    const int mode = m.GetValue(kBtType).toInt();
    const int where = m.getLocation();
    const bool first = mode == 0 || mode == 3;
    const bool last = mode == 2 || mode == 3;
    if (first && where == itemboxContainerPanel::TYPE_STORE) {
        warehouseDialog::clearAllItem();
        if (const auto w = openWarehouse()) w->setSortCD(m.GetValue(kDwSortCD).toInt());
    } else if (first && where == itemboxContainerPanel::TYPE_BAG) {
        bag::m_cAllItemMap->clearAndReleaseItems();
        // The potion lists follow the bag: none of its old records stays listed.
        if (const auto& player = Game::_mainPlayer()) player->RefreshDrug();
        if (const auto b = bag::instance()) b->Refresh("");
    }
    for (const auto& item : m.getItemArray()) {
        if (where == itemboxContainerPanel::TYPE_EQUIP) {
            characterDialog::addItem(item);
        } else if (where == itemboxContainerPanel::TYPE_STORE) {
            warehouseDialog::addItem(item);
        }
    }
    if (where == itemboxContainerPanel::TYPE_BAG) {
        // The message's records go with it: the bag files them as its own copies.
        auto records = std::move(m.items);
        // A moved-from vector has an unspecified content, so it is emptied explicitly before the
        // message is cleared below.
        m.items.clear();
        for (auto& item : records) bag::adoptItem(std::move(item));
    }
    if (const auto w = openWarehouse()) w->Refresh("");
    if (last && where == itemboxContainerPanel::TYPE_BAG) {
        if (const auto& player = Game::_mainPlayer()) player->RefreshDrug();
    }
    m.Clear();
}

// The move is carried out only now, on the server's code 0, with the destination and source that
// the answer itself carries. Code -1 drops the item from the warehouse if that was the source;
// other codes are shown as an error text and leave the stores as they are.
void MsgProc_Item::onMoveAnswer(const Pbuf& pbuf) {
    stCretProcessingItemEndecoder m(pbuf);
    const int code = m.nErrorCode();
    const std::string id = idTextOf(m, "i64ItemId");
    if (code == 0) {
        bag::setMouseItemToContainer(id, *m.destLocation(), *m.srcLocation());
    } else if (code == -1) {
        // The warehouse no longer holds the item it was asked to give.
        const auto stored = warehouseDialog::getstItem(id);
        if (stored && m.srcLocation()->btLocation() == itemboxContainerPanel::TYPE_STORE) {
            warehouseDialog::delItem(stored);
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
    const std::string key = idTextOf(m, "itemid");
    if (where == itemboxContainerPanel::TYPE_BAG) {
        if (const auto item = bag::getstItem(key)) {
            item->setCount(m.GetValue(kDwcount).toInt());
            if (const auto b = bag::instance()) b->Refresh(key);
        }
        // Runs for each count message about the bag, even when the id is not found there.
        bag::bagItemChange();
    } else if (where == itemboxContainerPanel::TYPE_STORE) {
        if (const auto item = warehouseDialog::getstItem(key)) {
            item->setCount(m.GetValue(kDwcount).toInt());
            if (const auto w = warehouseDialog::instance()) w->Refresh(key);
        }
    }
    m.Clear();
}

void MsgProc_Item::onSplitAnswer(const Pbuf& pbuf) {
    SplitItemEnDecoder m(pbuf);
    // Code 0 needs no reaction here: the answer only reports failure and carries no change to the
    // bag.
    if (const int code = m.GetValue("nErrorCode").toInt(); code != 0) errorText(code);
    m.Clear();
}

void MsgProc_Item::onOtherPlayerInfo(const Pbuf& pbuf) {
    // Shared rather than local, because the window may keep the message after this call. For the
    // same reason the successful path returns without Clear(), which would empty what the window
    // holds.
    auto m = std::make_shared<GetOtherPlayerInfoDecoder>(pbuf);
    const int code = m->GetValue("btErrorCode").toInt();
    if (code == 0 && m->GetValue("btType").toInt() == 0) {
        // The window keeps the answer.
        if (const auto w = otherEqinfoDialog::ifLaidOut()) w->reciveInfo(m);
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
        // Code 1 both removes the item from the bag and shows its error text; other failures only
        // show the text.
        if (code == 1) bag::delItem(bag::getstItem(idTextOf(m, "i64id")));
        errorText(code);
    }
    m.Clear();
}

void MsgProc_Item::onDiscardAnswer(const Pbuf& pbuf) {
    stCretForsakeItemEnDeCoder m(pbuf);
    const int code = m.GetValue("btErrorCode").toInt();
    if (code == 33) {
        // The shared pointer keeps the id's bytes alive after this message is gone, until the
        // player answers. A later refusal with code 33 replaces the waiting id, so one item waits
        // at a time.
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
    // Without a waiting id there is nothing to send, which also covers a second confirmation: the
    // id is forgotten below, before the message goes out.
    if (!tmp_i64id) return;
    auto m = std::make_shared<stitemDestroyEncoder>();
    m->SetValue("Errorcode", 0);
    m->SetValue("i64Id", tmp_i64id);
    tmp_i64id.reset();
    m->send();
    m->Clear();
}

namespace {

// An item of the role waiting for its destroy confirmation.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "ui::bagsystem::MsgProc_Item destroy", [] {
        // Otherwise an id left from one session could still be confirmed in the next.
        MsgProc_Item::tmp_i64id.reset();
    });

}  // namespace

}  // namespace ui::bagsystem
