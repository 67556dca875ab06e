/*
 * Turns ground-item messages into sprites on the map and recycles those sprites through a pool.
 * onMsg queues adds and removes and cancels opposite ones by item id; Process drains the queue
 * within the frame's time, and AddMapItem or DeleteMapItem then updates the cell tables in
 * m_ItemList, the player's pick-up lists and the two display layers. Sprites leave the ground
 * through DisposeMapItem and come back through GetMapItem, so setItem must overwrite what the
 * earlier item left. The queue and its id index are shared static state and have to change
 * together.
 */
#include "StructDefines/stMapItem.h"

#include <algorithm>
#include <list>
#include <optional>
#include <unordered_map>
#include <vector>

#include "Game.h"
#include "Kelb_Main.h"
#include "StructDefines/stItem.h"
#include "StructDefines/stItemBase.h"
#include "gamemap.h"
#include "mydb_gamecfg.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/core/Starling.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BaseFunctions.h"
#include "starling/utils/HashMap.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

using starling::utils::BaseFunctions;
using starling::utils::HashMap;

namespace StructDefines {

namespace {

// The queue of adds and removes, oldest first, with an index by item id of the queued adds and
// removes (each in queue order), so that cancelling finds the first match without a scan. Two
// ids are the same item when their id texts (ReadInt64Str2) are, that is when their 8 bytes are.
struct Queued {
    std::shared_ptr<network::Struct> msg;
    bool add;
    uint64_t id;
};
using Queue = std::list<Queued>;
// The iterators stay valid while other queue nodes are erased, which std::list guarantees; a
// vector or deque would not.
struct ById {
    std::vector<Queue::iterator> adds;
    std::vector<Queue::iterator> removes;
};

struct Manager {
    Queue queue;
    std::unordered_map<uint64_t, ById> index;
    std::deque<std::shared_ptr<stMapItem>> pool;
};

Manager& manager() {
    static Manager m;
    return m;
}

// An item leaving the ground: the player's clicked item no more, and out of the first auto-pick
// list that holds it.
void forgetByPlayer(const std::shared_ptr<stMapItem>& item) {
    const auto& player = Game::mainPlayer();
    if (player->m_pMouseMapClickItem.lock() == item) player->m_pMouseMapClickItem.reset();
    for (auto& list : player->m_AutoPickMap) {
        if (auto it = std::find(list.begin(), list.end(), item); it != list.end()) {
            list.erase(it);
            break;
        }
    }
}

// Expects q to be the oldest queued entry of its id and kind, as it drops the front iterator
// without comparing. The callers meet this: onMsg takes the front of that same list, and Process
// takes the front of the whole queue. An id with nothing left loses its index entry.
void unindex(Manager& m, const Queued& q) {
    auto it = m.index.find(q.id);
    if (it == m.index.end()) return;
    auto& list = q.add ? it->second.adds : it->second.removes;
    if (!list.empty()) list.erase(list.begin());
    if (it->second.adds.empty() && it->second.removes.empty()) m.index.erase(it);
}

// Where a message class keeps a field, found once from its layout.
int positionOf(network::StructBase& m, std::string_view field) {
    for (int i = 0;; ++i) {
        const std::optional<network::stStructInfo> info = m.GetStructInfo(i);
        if (!info) return -1;
        if (info->szName == field) return info->nPosition;
    }
}

// The 8 bytes of the id field as one number (the message holds them; its size was checked when
// it was read).
uint64_t idOf(network::Struct& msg, int position) {
    const auto& bytes = msg.data();
    uint64_t id = 0;
    if (position < 0 || !bytes || static_cast<size_t>(position) + 8 > bytes->size()) return id;
    const uint8_t* p = bytes->data() + position;
    for (int i = 7; i >= 0; --i) id = id << 8 | p[i];
    return id;
}

// CheckMapItem splits this text at the underscore again, so both must keep the form: cell 12, 7 is
// "12_7".
std::string cellKey(int x, int y) { return std::to_string(x) + "_" + std::to_string(y); }

}  // namespace

// ---- the item ----

stMapItem::stMapItem() {
    starling::text::TextFormat format("adobeblack_0", 16, 0xFFFFFF, starling::text::Align::CENTER,
                                      starling::text::Align::CENTER);
    txt = std::make_shared<starling::text::TextField>(100, 30, "", format);
    m_ItemImage = std::make_shared<starling::display::Image>();
    addChild(m_ItemImage);
    txt->setBatchable(true);
    txt->format().setHorizontalAlign(starling::text::Align::CENTER);
    txt->format().setVerticalAlign(starling::text::Align::CENTER);
    txt->format().setColor(0xFFFFFF);
    txt->setHeight(18);
    txt->setText("");
    addEventListener("triggered", rt::fn(this, &stMapItem::onClick));
    addEventListener(rt::Event::IO_ERROR, rt::fn(this, &stMapItem::onIoError));
}

// The label is disposed separately because it hangs on the shared name layer, not under this
// sprite. A repeated call returns at the guard.
void stMapItem::dispose() {
    if (isDisposed()) return;
    Sprite::dispose();
    txt->setText("");
    m_ItemImage->setTexture(nullptr);
    m_i64Id->clear();
    IsForceShow = false;
    txt->removeFromParent(true);
}

void stMapItem::setItem(Add& itemadd) {
    m_i64Id->clear();
    const rt::Value id = itemadd.GetValue("i64ItemID");
    if (auto bytes = id.asBytes()) m_i64Id->writeBytes(*bytes, 0, 8);
    m_i64Id->setPosition(0);
    _szI64IDstr.clear();
    _szI64IDstr1.clear();
    m_pnID = itemadd.GetValue("dwBaseID").toInt();
    const std::shared_ptr<stItemBase> row = mydb_gamecfg::mydb_item_base_map_get(m_pnID);
    nCount = itemadd.GetValue("dwCount").toInt();
    if (!row) {
        // Nothing of an earlier item stays: no name, no label, the fallback icon.
        nName.clear();
        setSzname("");
        btIsNp = 0;
        IsForceShow = false;
        IsGold = false;
        boImageLoadOK = false;
        nIcon = 0;
        return;
    }
    nName = row->name;
    txt->format().setColor(row->namecolor);
    std::string name = row->name;
    if (nCount >= 2 && m_pnID != stItem::_GOLD_ID_) name += "(" + std::to_string(nCount) + ")";
    btIsNp = 0;
    IsForceShow = false;
    setShowName(true);
    if (row->namecolor != 0) {
        IsForceShow = true;
        txt->format().setColor(row->namecolor);
    }
    boImageLoadOK = false;
    IsGold = m_pnID == stItem::_GOLD_ID_;
    const int shine = row->shineshowid;
    // Maps shineshowid 0 to 0, 1 and 2 to 1, 3 to 2 and anything else to 3; a result above 0 makes
    // the name show below.
    btIsNp = shine == 0 ? 0 : (shine == 1 || shine == 2) ? 1 : shine == 3 ? 2 : 3;
    setSzname(name);
    // setSzname has just put the label at minus half its width, so it needs placing again: with
    // width 40 and the item at x 100, it goes from -20 to 80.
    if (btIsNp > 0 || IsForceShow) setShowName(true);
    nIcon = row->icon;
}

void stMapItem::setSzname(const std::string& s) {
    txt->setText(s);
    txt->setX(-txt->width() * 0.5);
    pszname = s;
}

// The label shows on any of three grounds: the item's own force flag, the argument or the shared
// switch. Passing false therefore hides it just when the other two are off as well.
void stMapItem::setShowName(bool boshow) {
    const auto& layer = g_GroundItemNameSprite();
    if (IsForceShow || boshow || boShowItemName) {
        txt->setX(x() - txt->width() * 0.5);
        txt->setY(y() - txt->height());
        if (txt->parent() != layer.get()) layer->addChild(txt);
    } else if (txt->parent() == layer.get()) {
        layer->removeChild(txt);
    }
}

void stMapItem::setUseID(rt::ByteArray& by) { m_nOwnerId = BaseFunctions::ReadInt64Str2(by); }

// Rewound here so that a reader starts at the first byte, whatever position an earlier one left.
const std::shared_ptr<rt::ByteArray>& stMapItem::i64Id() const {
    m_i64Id->setPosition(0);
    return m_i64Id;
}

// Computed on first use; an empty text means not yet computed, so setItem and DisposeMapItem clear
// it when the id changes or the item retires.
const std::string& stMapItem::szI64IDstr() {
    if (_szI64IDstr.empty()) _szI64IDstr = BaseFunctions::ReadInt64Str2(*i64Id());
    return _szI64IDstr;
}

const std::string& stMapItem::szI64IDstr1() {
    if (_szI64IDstr1.empty()) _szI64IDstr1 = BaseFunctions::ReadInt64Str(*i64Id());
    return _szI64IDstr1;
}

stMapItem::PickRules stMapItem::PickRules::fromSettings() {
    auto& settings = *ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo();
    PickRules r;
    r.red = settings.boPickItemRed();
    r.byLevel = settings.boPickItemLv();
    r.level = settings.nPickItemLvl();
    r.other = settings.boPickItemOther();
    r.drug = settings.boPickItemDrug();
    r.gold = settings.boPickItemGold();
    return r;
}

void stMapItem::UpdateAutoPickItem() { UpdateAutoPickItem(PickRules::fromSettings()); }

// Sets the flags that AddMapItem turns into a list choice; an id without a table row leaves them
// all false. Equipment may set two: with the red and level rules on, level 4 and colorType 6, both
// IsAutoPickItem and IsAutoPickItem1 are true. Gold is kept out of the general and drug branches
// so that it reaches its own rule at the end.
void stMapItem::UpdateAutoPickItem(const PickRules& rules) {
    IsAutoPickItem = IsAutoPickItem1 = IsAutoPickItem2 = IsAutoPickItem3 = IsAutoPickItem4 = false;
    const std::shared_ptr<stItemBase> row = mydb_gamecfg::mydb_item_base_map_get(m_pnID);
    if (!row) return;
    if (row->typeex == stItem::PICKITEM_TYPE_EQUIP) {
        if (rules.red && row->colorType == 6) IsAutoPickItem = true;
        if (rules.byLevel && row->colorType >= rules.level) IsAutoPickItem1 = true;
        return;
    }
    if (row->typeex == stItem::PICKITEM_TYPE_USUALLY && rules.other && !IsGold) {
        IsAutoPickItem2 = true;
        return;
    }
    if (row->typeex == stItem::PICKITEM_TYPE_DRUG && rules.drug && !IsGold) {
        IsAutoPickItem3 = true;
        return;
    }
    if (IsGold && rules.gold) IsAutoPickItem4 = true;
}

void stMapItem::placeIcon(const std::shared_ptr<starling::textures::Texture>& texture) {
    m_ItemImage->setTexture(texture);
    m_ItemImage->setX(-texture->width() * 0.5);
    m_ItemImage->setY(-texture->height() * 0.5);
}

// A texture already set just has its last use time renewed, so a pooled sprite must come here with
// none or it would keep the former icon; DisposeMapItem sees to that. While the atlas or the icon
// is absent nothing changes, and a later call can try again.
void stMapItem::LoadImage() {
    if (const auto& t = m_ItemImage->texture()) {
        t->lastusetime = static_cast<uint32_t>(rt::getTimer());
        return;
    }
    auto assets = starling::utils::AssetManager::getme();
    if (!assets->getTextureAtlas(kAtlas)) return;
    auto texture = assets->getTexture(kIconPrefix + std::to_string(nIcon));
    if (!texture) return;
    placeIcon(texture);
    boImageLoadOK = true;
}

void stMapItem::onCheckImage(const std::shared_ptr<starling::core::StageTimerData>&) {
    auto texture = starling::utils::AssetManager::getme()->getTexture(kIconPrefix + std::to_string(nIcon));
    if (!texture) return;
    placeIcon(texture);
    stopCheckImage();
}

void stMapItem::onIoError(rt::Event&) {
    // Icon 0 is the fallback; stopping here keeps a failure of the fallback itself from retrying
    // without end.
    if (nIcon == 0) return;
    nIcon = 0;
    m_ItemImage->setTexture(nullptr);
    LoadImage();
}

void stMapItem::onClick(rt::Event&) {
    Game::mainPlayer()->m_pMouseMapClickItem = sharedAs<stMapItem>();
}

// ---- the manager ----

const std::shared_ptr<starling::display::Sprite>& stMapItem::g_GroundItemNameSprite() {
    static const auto layer = std::make_shared<starling::display::Sprite>();
    return layer;
}

const std::shared_ptr<starling::display::Sprite>& stMapItem::g_GroundItemSprite() {
    static const auto layer = std::make_shared<starling::display::Sprite>();
    return layer;
}

size_t stMapItem::queuedMessages() { return manager().queue.size(); }

const std::deque<std::shared_ptr<stMapItem>>& stMapItem::mapitemlist() { return manager().pool; }

// The index is cleared along with the queue, because its iterators point into the queue.
void stMapItem::resetManager() {
    Manager& m = manager();
    m.queue.clear();
    m.index.clear();
    m.pool.clear();
    m_nLastCheckTime = 0;
}

// Queues an add or remove after looking for an opposite entry of the same id. A queued remove is
// dropped and the add still goes to the end, since AddMapItem replaces an equal id in the same
// cell. A queued add and the remove that follows it cancel out: both are cleared and neither
// reaches Process. Other message types are ignored.
void stMapItem::onMsg(const std::shared_ptr<network::Struct>& msg) {
    Manager& m = manager();
    if (auto add = std::dynamic_pointer_cast<Add>(msg)) {
        static const int position = positionOf(*add, "i64ItemID");
        const uint64_t id = idOf(*add, position);
        if (auto it = m.index.find(id); it != m.index.end() && !it->second.removes.empty()) {
            const Queue::iterator removed = it->second.removes.front();
            const Queued q = *removed;
            m.queue.erase(removed);
            unindex(m, q);
        }
        m.queue.push_back({add, true, id});
        m.index[id].adds.push_back(std::prev(m.queue.end()));
    } else if (auto del = std::dynamic_pointer_cast<Del>(msg)) {
        static const int position = positionOf(*del, "i64Id");
        const uint64_t id = idOf(*del, position);
        if (auto it = m.index.find(id); it != m.index.end() && !it->second.adds.empty()) {
            const Queue::iterator added = it->second.adds.front();
            const Queued q = *added;
            m.queue.erase(added);
            unindex(m, q);
            q.msg->Clear();
            del->Clear();
            return;
        }
        m.queue.push_back({del, false, id});
        m.index[id].removes.push_back(std::prev(m.queue.end()));
    }
}

void stMapItem::Process() {
    if (!Game::getme() || Kelb_Main::g_gameProc != Kelb_Main::PROG_GAME) return;
    starling::core::Starling* s = starling::core::Starling::current();
    if (!s) return;
    // The budget is measured from the start of the frame, not from this call, so time spent
    // earlier in the frame counts. With an average of 16 ms and 17 already gone, no message is
    // handled and the queue waits for the next call.
    const int budget = s->averageFrameTime();
    Manager& m = manager();
    while (!m.queue.empty()) {
        if (rt::msSince(s->nThisFrameTimeBeginAt) > budget) break;
        const Queued q = m.queue.front();
        m.queue.pop_front();
        unindex(m, q);
        if (auto add = std::dynamic_pointer_cast<Add>(q.msg)) AddMapItem(add);
        else if (auto del = std::dynamic_pointer_cast<Del>(q.msg)) DeleteMapItem(del);
    }
}

std::shared_ptr<stMapItem> stMapItem::GetMapItem(int titlex, int titley, const std::shared_ptr<Add>& itemadd) {
    Manager& m = manager();
    std::shared_ptr<stMapItem> t;
    if (!m.pool.empty()) {
        t = m.pool.front();
        m.pool.pop_front();
    } else {
        t = std::make_shared<stMapItem>();
    }
    t->nTitleX = titlex;
    t->nTitleY = titley;
    // The position is the middle of the cell: were cells 64 wide, column 3 would give x 224. It is
    // set before setItem, which places the label from x() and y().
    t->setX(titlex * gamemap::CELL_WITDH + gamemap::CELL_WITDH * 0.5);
    t->setY(titley * gamemap::CELL_HEIGHT + gamemap::CELL_HEIGHT * 0.5);
    t->setItem(*itemadd);
    return t;
}

void stMapItem::AddMapItem(const std::shared_ptr<Add>& itemadd) {
    const int x = itemadd->GetValue("wX").toInt();
    const int y = itemadd->GetValue("wY").toInt();
    std::shared_ptr<stMapItem> t = GetMapItem(x, y, itemadd);
    t->UpdateAutoPickItem();
    t->setShowName(boShowItemName);
    if (auto owner = itemadd->GetValue("i64OwnerId").asBytes()) {
        owner->setPosition(0);
        t->setUseID(*owner);
    }
    auto map = gamemap::getme();
    t->setAlpha((map->getmapcell(t->nTitleX, t->nTitleY) & 0x10) ? 0.5 : 1);
    const std::string key = cellKey(t->nTitleX, t->nTitleY);
    auto cell = map->m_ItemList->get(rt::Value(key)).instanceAs<HashMap>();
    if (!cell) {
        cell = std::make_shared<HashMap>();
        map->m_ItemList->put(rt::Value(key), rt::Value(cell));
    }
    // The inner table is keyed by this text, which DeleteMapItem must reproduce from its own
    // message to find the item.
    const rt::Value idKey(t->szI64IDstr1());
    if (auto old = cell->get(idKey).instanceAs<stMapItem>()) {
        // The item it replaces leaves the player's lists before it goes to the pool.
        forgetByPlayer(old);
        DisposeMapItem(old);
    }
    cell->put(idKey, rt::Value(t));
    t->LoadImage();
    g_GroundItemSprite()->addChild(t);
    const auto& player = Game::mainPlayer();
    const bool classes[] = {t->IsAutoPickItem, t->IsAutoPickItem1, t->IsAutoPickItem2,
                            t->IsAutoPickItem3, t->IsAutoPickItem4};
    // Array order equals list order and the first true flag wins, so an item with both equipment
    // flags goes into list 0 alone. forgetByPlayer relies on this when it stops at the first list.
    for (size_t i = 0; i < 5; ++i) {
        if (classes[i]) {
            player->m_AutoPickMap[i].push_back(t);
            break;
        }
    }
    CheckMapItem();
    player->SortPickItems();
    // Cleared last, as the steps above read the position, the id and the owner from the message.
    itemadd->Clear();
}

void stMapItem::DeleteMapItem(const std::shared_ptr<Del>& itemdel) {
    auto map = gamemap::getme();
    const std::string key = cellKey(itemdel->GetValue("wX").toInt(), itemdel->GetValue("wY").toInt());
    std::shared_ptr<stMapItem> removed;
    if (auto cell = map->m_ItemList->get(rt::Value(key)).instanceAs<HashMap>()) {
        removed = cell->remove(rt::Value(itemdel->GetValue("i64Id", 1).toString())).instanceAs<stMapItem>();
        // An emptied cell is dropped, which keeps the keys that the sweep walks few.
        if (cell->isEmpty()) map->m_ItemList->remove(rt::Value(key));
    }
    if (removed) {
        forgetByPlayer(removed);
        DisposeMapItem(removed);
    }
    CheckMapItem();
    itemdel->Clear();
}

// Retires the sprite for reuse without disposing it. Taking it out of its cell table is left to
// the caller. Clearing the texture is what makes LoadImage fetch the next item's icon.
void stMapItem::DisposeMapItem(const std::shared_ptr<stMapItem>& mapitem) {
    if (!mapitem) return;
    manager().pool.push_back(mapitem);
    mapitem->m_ItemImage->setTexture(nullptr);
    mapitem->removeFromParent(false);
    mapitem->_szI64IDstr.clear();
    mapitem->_szI64IDstr1.clear();
    if (mapitem->txt->parent() == g_GroundItemNameSprite().get()) g_GroundItemNameSprite()->removeChild(mapitem->txt);
}

void stMapItem::ClearMapItemPool() {
    Manager& m = manager();
    std::deque<std::shared_ptr<stMapItem>> pool;
    // Swapped out first, so the shared pool is already empty while the items are disposed.
    pool.swap(m.pool);
    for (const auto& item : pool) item->dispose();
}

// Called after an add or remove, but does its work at most once per kSweepMs. Cells farther than
// kKeptCells from the player on either axis are emptied: were that 20, a player at column 10 would
// keep columns 0 to 30.
void stMapItem::CheckMapItem() {
    try {
        const int now = rt::getTimer();
        if (rt::timerSpan(m_nLastCheckTime, now) <= kSweepMs) return;
        m_nLastCheckTime = now;
        const auto& player = Game::mainPlayer();
        const int minX = std::max(0, player->m_nMapX - kKeptCells), maxX = player->m_nMapX + kKeptCells;
        const int minY = std::max(0, player->m_nMapY - kKeptCells), maxY = player->m_nMapY + kKeptCells;
        auto map = gamemap::getme();
        for (const rt::Value& key : map->m_ItemList->keys()) {
            const std::vector<std::string> parts = rt::split(key.toString(), "_");
            const int cx = parts.empty() ? 0 : rt::toInt32(rt::parseInt(parts[0], 10));
            const int cy = parts.size() < 2 ? 0 : rt::toInt32(rt::parseInt(parts[1], 10));
            if (cx >= minX && cx <= maxX && cy >= minY && cy <= maxY) continue;
            auto cell = map->m_ItemList->get(key).instanceAs<HashMap>();
            if (!cell) continue;
            for (const rt::Value& item : cell->values()) DisposeMapItem(item.instanceAs<stMapItem>());
            cell->clear();
        }
        player->RefreshMapItem();
    } catch (...) {
        // The sweep never disturbs the add or remove that ran it.
    }
}

}  // namespace StructDefines
