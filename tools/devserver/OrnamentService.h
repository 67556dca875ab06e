// The test server's demon ornament compose. It keeps the hero's bag (items
// by unique id, base id and count), answers "MoShiZhuangBeiHeCheng" with the arguments
// "Moshi`1,<product>,<recipe>,<specific ids>" and records each call. A compose of a known recipe
// whose product matches and whose materials the bag holds in the needed numbers takes them (a
// stack's count goes down, 0x030A, or the stack goes, 0x0301) and adds the product (0x0302)
// when the scripted outcome is 1; then, or with any other outcome, or without the materials, it
// answers "opendialog`Moshi`1+<result>" (1 success, 0 otherwise). Item messages
// (little-endian; B byte, D 32-bit):
//
//   0x0301 item gone:     btPosition B (3, the bag), the id (D low, D high)
//   0x030A count changed: btPosition B (3), the id (D low, D high), dwcount D
//   0x0302 item added:    as the fight service's bag item (devserver/FightService.h)
//
// Records (records()): "compose recipe=<r> product=<p> ids=<ids> result=<0|1>" or
// "compose refused <why>" (unreadable arguments, an unknown recipe, too few materials).
//
// Identify: "MoShiZhuangBeiJianDing" with "Moshi`2,<unique id>,<option>" for an ornament of its
// own table (options.ornaments) is answered with
// "opendialog`Moshi`2+<item>-<need>-<have>+<item>-<need>-<have>+<list 1>+<list 2>+<flag>",
// the counts had from the item service's bag (useItems; the service's own bag without one).
// Option 0 asks: flag 0. Option 1 with both materials carried in the needed numbers takes them
// (the item service's count changes or removals go first), moves the ornament to its next
// identified lists and answers with flag 1, then sends the item change of the ornament (0x0302
// of the item service's record, worn or bag); with too few it answers as option 0 does. An id
// the table does not know, or unreadable arguments, get "2+0-0-0+0-0-0++". Records:
// "identify id=<unique id> option=<0|1> result=<0|1>" or "identify refused <why>".
//
// The recipes come from the game table's readable source (parseOrnamentRecipes: the columns id,
// job, acquisition and cost, "<item id>=<count>" pairs joined by "#"); the service uses the
// rows of one job.
//
// Thread safety: calls are answered on the game server's thread; the other members may be
// called from any thread. The servers must outlive the service.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devserver/FightService.h"
#include "devserver/Frames.h"
#include "devserver/GroundItems.h"
#include "devserver/ScriptService.h"

namespace devserver {

inline constexpr std::uint16_t kBagItemGoneId = 0x0301;
inline constexpr std::uint16_t kBagCountId = 0x030A;

struct OrnamentRecipe {
    std::string id;
    std::string job;
    std::int32_t product = 0;
    // Base id and count, in the table's order.
    std::vector<std::pair<std::int32_t, std::int32_t>> materials;
};
// The rows of the table source (UTF-8 comma-separated with a header line); rows without an id
// or a cost are left out. Throws std::invalid_argument for a source without the columns.
std::vector<OrnamentRecipe> parseOrnamentRecipes(std::string_view csv);

// The unique id text the client reads from an item's id: "<low>_<high>" in lower-case hex.
std::string itemIdText(std::uint32_t low, std::uint32_t high);

Bytes makeBagItemGone(std::uint32_t low, std::uint32_t high);
Bytes makeBagCount(std::uint32_t low, std::uint32_t high, std::uint32_t count);

// The sample world's hero's bag: the materials of recipe 101 (3 of 5001 as 0x5001, 5002 as
// 0x5002, 5003 as 0x5003).
std::vector<GroundItem> demoOrnamentBag();

// An ornament the identify answers know: its unique id's low word (high 0), the two materials
// an identification takes (base id, count) and its property lists ("<key>=<value>" joined by
// "-"). Each identification moves on to the next pair of `identified` (the last one repeats).
struct OrnamentProperties {
    std::uint32_t id = 0;
    std::pair<std::int32_t, std::int32_t> material1;
    std::pair<std::int32_t, std::int32_t> material2;
    std::string list1;
    std::string list2;
    std::vector<std::pair<std::string, std::string>> identified;
    size_t identifications = 0;
};

// The sample world's ornaments (the carry lines of assets/creatures/world.txt): the worn 7900
// (id 79001) and 7903 at body part 15 (79031), the carried 7900 (79002); the materials 7904
// and 7905.
std::vector<OrnamentProperties> demoOrnaments();

struct OrnamentOptions {
    std::vector<OrnamentRecipe> recipes;
    std::string job = "1";
    // The hero's bag at the start.
    std::vector<GroundItem> bag;
    int outcome = 1;
    // The unique id the next product gets (low word; high 0).
    std::uint32_t nextId = 0x7000;
    // The ornaments the identify answers know.
    std::vector<OrnamentProperties> ornaments;
    // Told each record as it is made, on the server's thread, before the answer goes out.
    std::function<void(const std::string&)> onRecord;
};

class ItemService;

class OrnamentService {
public:
    // Adds its call handler to the script service's (it does nothing once the service is gone).
    OrnamentService(ScriptService& scripts, OrnamentOptions options);
    ~OrnamentService();
    OrnamentService(const OrnamentService&) = delete;
    OrnamentService& operator=(const OrnamentService&) = delete;

    // The bag's items as 0x0302 messages, in bag order (for the client's first look at it).
    std::vector<Bytes> bagMessages() const;
    std::vector<GroundItem> bag() const;
    // Adds the item to the hero's bag; answers its 0x0302 message for the client.
    Bytes give(const GroundItem& item);
    void setOutcome(int outcome);
    // The identify answers count and take the materials of this service's bag and send the
    // ornament's change from its record (set before the server runs; it must outlive this).
    void useItems(ItemService* items);
    std::vector<std::string> records() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace devserver
