// The test server's item service: the player's bag, warehouse and worn items from scenario lines,
// sent as item lists after each stage-ready answer (worn, then bag, then the warehouse when it
// holds any, each a whole list: btType 3); it answers moves and uses, pushes updates, count
// changes and removals on cue, and records the item requests. Layouts (little-endian; B byte,
// D 32-bit; an id is D low, D high):
//
//   0x0303 list: btType B, btPosition B, btOpenCount B, dwSortCD D, nCount D, the records
//   item record (636 bytes): i64ItemID at 0, dwBaseID D at 8, Location (btLocation B,
//          btTableID B, btIndex B) at 12, dwCount D at 36, the rest zero
//   0x0307 move, both ways: nErrorCode D, dwtmpid D, i64ItemId, srcLocation (3 B), destLocation (3 B)
//   0x026C use request: i64id, dwCretOwnerTempId D, dwCretTmpId D
//   0x0315 use answer: btErrorCode B, i64id
//   0x030A count change: btPosition B, itemid, dwcount D
//   0x0301 removal: btPosition B, i64Id
//   0x0302 update: the fight service's bag item writer (devserver/FightService.h); of a held
//          item: btPosition B, the item record
//   0x030F split, both ways: nErrorCode D, i64Id, nCount D
//   0x033D discard, both ways: btErrorCode B, i64Id, dwGoldNum D
//   0x030D destroy request: Errorcode D, i64Id
//
// Containers: 1 worn, 2 warehouse, 3 bag. A move is answered with code 0 and the request's two
// locations when the item is where the source says and the target cell is free (the service
// moves it); a warehouse item the service no longer holds (held=0) with code -1; anything else
// with code 3 (not moved). A use of a bag item is answered with code 0, then its count less one
// (0x030A) or, at one, its removal from the bag (0x0301); of an unknown item with code 1. An
// auto-play scenario answers the uses itself (devserver/AutoPlayScenario.h): the service then
// leaves 0x026C alone. A split of n from a bag stack of more than n is answered with code 0, the
// new stack (a new id, the first free bag cell) as an update and the old stack's count (0x030A);
// a count below 1 or not below the stack's with kSplitRefused. A discard of a bag item is
// answered with its removal (0x0301), of a protected one with code 33 (the client then asks to
// destroy it, 0x030D, answered with the removal), of an unknown one with code 1.
//
// Arranging: 0x0305 (the bag) and 0x0306 (the warehouse) pack the container's held items into
// its first cells in the order of their base ids and ids and answer with the whole list; the bag's
// is followed by the script command "opendialog`bag`3", the warehouse's carries the cool-down
// kStoreSortCD. A list request (0x0303 from the client, btPosition at body byte 1) is answered
// with that container's list.
//
// The setup lines of a world scenario (parseWorldScenario):
//   carry <bag|store|worn> id=<n> base=<n> [index=<n>] [count=<n>] [held=0] [protect=1] [bound=<n>]
//       an item in that container: its id's low word, base id, cell or body part (default 0),
//       count (default 1); held=0: sent to the client but no longer held by the server;
//       protect=1: a discard asks to destroy it; bound=<n>: the record's binding (0 unbound)
//       [streng=<n>] [locked=<n>] [soul=<n>]: equipment's strengthening level, locked star
//       slots and soul count (default 0)
//       [refined=<type>:<value>-<type>:<value>...]: refined extra properties (at most 40; the
//       record's btNpPropertyCount at 395 and 6-byte entries from 396: from 3, type, LE32 value)
//   eqgain tmp=<n> ability=<v>,<v>,...
//       after every confirmed move into the worn container, the abilities of the character
//       with that temporary id (0x023B, devserver/PlayerValues.h: the first values of the
//       record in its order, nMaxHP, nMaxMP, nMaxDC, nMinDC ...), as the equipment changed them
//
//   inspect name=<name> [sex=<n>] [job=<n>] [level=<n>] [clan=<guild name>]
//       another player of the world whose equipment the client may ask for by name (0x0312,
//       btType B, szName: 48 bytes GBK); the answer 0x0313 carries the player's worn items:
//       the carry worn lines with of=<name> after the inspect line. A name the service does
//       not know is answered with btErrorCode 1.
//   0x0313 layout (body): btErrorCode B, btType B, dwLevel D at 2, btSex B at 6, btJob B at 7,
//       szName (48 bytes GBK) at 120, szClanName at 216, gems0 … gems19 (D) at 568, dwCount D
//       at 648, then the item records; every other field zero
//
// Records (records()): every item request the client sent, one line each:
//   "move id=<low> from=<container>:<index> to=<container>:<index>"
//   "use id=<low>"
//   "split id=<low> count=<n>", "discard id=<low>", "destroy id=<low>"
//
// Thread safety: the requests are answered on the game server's thread; the other members may be
// called from any thread. The server must outlive the service.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/Frames.h"
#include "devserver/ReceivedMessage.h"
#include "devserver/ScenarioLine.h"

namespace devserver {

class GameServer;

inline constexpr std::uint16_t kItemListId = 0x0303;
inline constexpr std::uint16_t kItemMoveId = 0x0307;
inline constexpr std::uint16_t kItemCountId = 0x030A;
inline constexpr std::uint16_t kItemDeleteId = 0x0301;
inline constexpr std::uint16_t kItemUseAnswerId = 0x0315;
inline constexpr std::uint16_t kItemUseRequestId = 0x026C;
inline constexpr std::uint8_t kWornContainer = 1;
inline constexpr std::uint8_t kStoreContainer = 2;
inline constexpr std::uint8_t kBagContainer = 3;
inline constexpr std::int32_t kMoveRefused = 3;
inline constexpr std::uint16_t kItemUpdateId = 0x0302;
inline constexpr std::uint16_t kItemSplitId = 0x030F;
inline constexpr std::uint16_t kItemDiscardId = 0x033D;
inline constexpr std::uint16_t kItemDestroyId = 0x030D;
inline constexpr std::int32_t kSplitRefused = 5;
inline constexpr std::uint8_t kDiscardProtected = 33;
inline constexpr std::uint16_t kBagArrangeId = 0x0305;
inline constexpr std::uint16_t kStoreArrangeId = 0x0306;
// The warehouse's arrange cool-down the service sets, in seconds.
inline constexpr std::uint32_t kStoreSortCD = 3;

struct HeldItem {
    std::uint32_t id = 0;
    std::int32_t base = 0;
    std::uint8_t where = kBagContainer;
    std::uint8_t index = 0;
    std::int32_t count = 1;
    bool held = true;
    bool protect = false;
    // Equipment: the strengthening level (byte 102), the locked star slots (int at 103) and the
    // soul count (byte 143).
    std::uint8_t streng = 0;
    std::int32_t locked = 0;
    std::uint8_t soul = 0;
    // btBinding: 0 unbound (tradeable), else bound (carry ... bound=<n>).
    std::uint8_t binding = 0;
    // Refined extra properties: (type, value) pairs.
    std::vector<std::pair<int, std::int32_t>> refined{};
};

// Another player whose equipment the client may view.
struct InspectedPlayer {
    std::string name;
    std::uint8_t sex = 1;
    std::uint8_t job = 1;
    std::uint32_t level = 1;
    std::string clan;
    std::vector<HeldItem> worn;
    std::vector<std::int32_t> gems;  // up to 20 values, the rest zero
};

struct ItemScript {
    std::vector<HeldItem> items;
    std::vector<InspectedPlayer> others;
    // The abilities sent after a put-on (eqgain), none when empty.
    std::uint32_t gainTmpId = 0;
    std::vector<std::int32_t> gainAbility;
    // Any carry line was given.
    bool active = false;
};

// A carry or eqgain line into the script; false for any other verb.
bool itemLine(const ScenarioLine& line, ItemScript& script);

// The 636-byte record of an item.
Bytes makeItemRecord(const HeldItem& item);
// The low word of an item id text "<low>_<high>" (hexadecimal, as the client's script calls
// carry it); none when the text is not of that form.
std::optional<std::uint32_t> idLowWord(const std::string& id2);
// A whole list (btType 3) of a container's items.
// sortCD: the arrange cool-down in seconds (dwSortCD).
Bytes makeItemList(std::uint8_t position, const std::vector<HeldItem>& items, std::uint8_t btType = 3,
                   std::uint32_t sortCD = 0);
Bytes makeItemCount(std::uint8_t position, std::uint32_t id, std::uint32_t count);
Bytes makeItemDelete(std::uint8_t position, std::uint32_t id);
Bytes makeUseAnswer(std::uint8_t code, std::uint32_t id);
// An update (0x0302) of a held item.
Bytes makeItemUpdate(const HeldItem& item);
Bytes makeSplitAnswer(std::int32_t code, std::uint32_t id, std::uint32_t count);
Bytes makeDiscardAnswer(std::uint8_t code, std::uint32_t id);
inline constexpr std::uint16_t kOtherPlayerAskId = 0x0312;
inline constexpr std::uint16_t kOtherPlayerInfoId = 0x0313;
// The answer (0x0313) showing the player, or refusing with the code (no player then needed).
Bytes makeOtherPlayerInfo(const InspectedPlayer& player, std::uint8_t code = 0, std::uint8_t type = 0);

struct ItemLocation {
    std::uint8_t where = 0;
    std::uint8_t table = 0;
    std::uint8_t index = 0;
};
struct MoveRequest {
    std::uint32_t idLow = 0;
    std::uint32_t idHigh = 0;
    ItemLocation from;
    ItemLocation to;
};
std::optional<MoveRequest> readMoveRequest(ByteView message);
Bytes makeMoveAnswer(std::int32_t code, const MoveRequest& request);

// The readable line of a move or use request; none for any other message or one too short.
std::optional<std::string> itemRecord(const ReceivedMessage& message);

class ItemService {
public:
    // Installs the move and use handlers on the server (the use handler unless answerUses is
    // false).
    ItemService(GameServer& server, ItemScript script, bool answerUses = true);
    ~ItemService();
    ItemService(const ItemService&) = delete;
    ItemService& operator=(const ItemService&) = delete;

    // The lists sent after a stage-ready answer, in order.
    std::vector<Bytes> entryLists() const;
    // The items the service holds now.
    std::vector<HeldItem> items() const;
    // The count of the bag's items of a base id, and one piece of one taken: the count change
    // or removal to send, none when the bag holds none.
    std::int32_t count(std::int32_t base) const;
    std::optional<Bytes> takeOne(std::int32_t base);
    // A new bag stack of count pieces of a base id in the first free bag cell: its update to
    // send, none when the bag is full.
    std::optional<Bytes> give(std::int32_t base, std::int32_t count);
    // Changes a held item (any container) by the function: its update (0x0302) to send, none
    // when not held.
    std::optional<Bytes> change(std::uint32_t id, const std::function<void(HeldItem&)>& how);
    // Removes a held item of the container: its removal to send, none when not held.
    std::optional<Bytes> remove(std::uint32_t id, std::uint8_t where);
    // The item requests the client sent, as readable lines.
    std::vector<std::string> records() const;
    // Sends a message to every open connection (an update, a count change, a removal on cue).
    void push(ByteView message);

    struct State;

private:
    std::shared_ptr<State> state_;
    GameServer& server_;
    bool answerUses_;
};

}  // namespace devserver
