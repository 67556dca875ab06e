// An item lying on the ground of the current map, and (in its statics) the client's ground-item
// manager.
//
// An instance is the item's display object: its icon from the atlas "grounditem" ("dropout_<icon>")
// centred on its cell, and a name label that lives in a layer of its own above all items.
//
// The statics:
//  - onMsg queues the server's adds (0x02B8) and removes (0x029D). A remove whose add is still
//    queued takes that add out and is dropped (the item is never shown); an add takes a queued
//    remove of the same id out. An index by id finds the first such message at once, so a burst
//    costs no scan of the queue.
//  - Process applies queued messages, oldest first, while the frame is within its budget
//    (Starling's averageFrameTime from nThisFrameTimeBeginAt), only in game.
//  - The registry is the map view's m_ItemList: cell key "<x>_<y>" -> (id text -> item). Items are
//    reused through a pool (first in, first out); they are disposed only when the pool is
//    emptied, which the map view does on a map change.
//  - Every add and remove runs the far-item sweep, at most once a minute: cells more than 12
//    columns or rows from the player are emptied into the pool (their keys stay).
//  - A new item joins the first of the player's five auto-pick-up lists its settings select.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "MsgDefines/AvatarMsgs/MapItemEventAdd.h"
#include "MsgDefines/AvatarMsgs/MapItemEventDel.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "rt/Event.h"
#include "starling/core/StageTimerData.h"
#include "starling/display/Image.h"
#include "starling/display/Sprite.h"
#include "starling/text/TextField.h"

namespace StructDefines {

class stMapItem : public starling::display::Sprite {
public:
    using Add = MsgDefines::AvatarMsgs::MapItemEventAdd;
    using Del = MsgDefines::AvatarMsgs::MapItemEventDel;

    static constexpr const char* kAtlas = "grounditem";
    static constexpr const char* kIconPrefix = "dropout_";
    static constexpr int kSweepMs = 60000;
    static constexpr int kKeptCells = 12;

    stMapItem();
    void dispose() override;

    // ---- the item ----
    std::string pszname;
    std::string pszpurename;
    const std::shared_ptr<rt::ByteArray> m_i64Id = std::make_shared<rt::ByteArray>();
    int m_pnID = 0;
    int nTitleX = 0;
    int nTitleY = 0;
    // Shine class 0 to 3 from the item base row.
    int btIsNp = 0;
    std::shared_ptr<starling::text::TextField> txt;
    bool boImageLoadOK = false;
    int nCount = 0;
    std::string nName;
    bool IsGold = false;
    bool IsForceShow = false;
    int nIcon = 0;
    bool IsAutoPickItem = false;
    bool IsAutoPickItem1 = false;
    bool IsAutoPickItem2 = false;
    bool IsAutoPickItem3 = false;
    bool IsAutoPickItem4 = false;
    std::string m_nOwnerId = "0";
    std::shared_ptr<starling::display::Image> m_ItemImage;
    // Kept for the player's pick-up logic.
    int nextpicktime = 0;

    // Fills the item from an add message. Without an item base row only the id, base id and
    // count change, and the item shows icon 0 and no label.
    void setItem(Add& itemadd);
    void setUseID(rt::ByteArray& by);
    // Decides the auto-pick-up class from the player's settings.
    void UpdateAutoPickItem();
    // The pick-up switches of the settings, read once for a pass over many items.
    struct PickRules {
        bool red = false;
        bool byLevel = false;
        int level = 0;
        bool other = false;
        bool drug = false;
        bool gold = false;
        static PickRules fromSettings();
    };
    void UpdateAutoPickItem(const PickRules& rules);
    // Takes the icon from the atlas (or marks the texture used when it has one already).
    void LoadImage();
    // The image check's hook: once the atlas has the icon it is set and centred, and the check
    // stops (boImageLoadOK is left as it is).
    void onCheckImage(const std::shared_ptr<starling::core::StageTimerData>& e) override;
    // An image failure: falls back to icon 0 once.
    void onIoError(rt::Event& e);
    // A tap: the player's clicked item.
    void onClick(rt::Event& e);

    int nID() const { return m_pnID; }
    const std::string& szname() const { return pszname; }
    void setSzname(const std::string& s);
    const std::shared_ptr<rt::ByteArray>& i64Id() const;
    const std::string& szI64IDstr();
    const std::string& szI64IDstr1();
    // Shows or hides the label (always shown while IsForceShow or boShowItemName).
    void setShowName(bool boshow);

    // ---- the manager ----
    static const std::shared_ptr<starling::display::Sprite>& g_GroundItemNameSprite();
    static const std::shared_ptr<starling::display::Sprite>& g_GroundItemSprite();
    static inline int m_nLastCheckTime = 0;
    static inline bool boShowItemName = true;

    // Queues an add or remove message; anything else is ignored.
    static void onMsg(const std::shared_ptr<network::Struct>& msg);
    // Applies queued messages within the frame's budget; in game only.
    static void Process();
    static void AddMapItem(const std::shared_ptr<Add>& itemadd);
    static void DeleteMapItem(const std::shared_ptr<Del>& itemdel);
    // A pooled or new item placed at the centre of the cell and filled from the message.
    static std::shared_ptr<stMapItem> GetMapItem(int titlex, int titley, const std::shared_ptr<Add>& itemadd);
    // Returns an item to the pool; none is ignored.
    static void DisposeMapItem(const std::shared_ptr<stMapItem>& mapitem);
    // Disposes every pooled item and empties the pool.
    static void ClearMapItemPool();
    // The far-item sweep, at most once every 60000 ms.
    static void CheckMapItem();

    // The queued messages, oldest first, and the pool.
    static size_t queuedMessages();
    static const std::deque<std::shared_ptr<stMapItem>>& mapitemlist();
    // Forgets the queue and the pool without disposing (tests start afresh).
    static void resetManager();

private:
    void placeIcon(const std::shared_ptr<starling::textures::Texture>& texture);
    std::string _szI64IDstr;
    std::string _szI64IDstr1;
};

}  // namespace StructDefines
