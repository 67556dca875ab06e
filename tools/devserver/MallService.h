// The test server's mall: a catalogue from a readable source, sent whole (0x043C) for every
// catalogue request (0x043F), and the purchases (0x043E) priced from its own catalogue against
// the player's wallet it keeps. Layouts (little-endian; B byte, D 32-bit, I signed 32-bit):
//
//   0x043F catalogue request: no body
//   0x043C catalogue: nCount I, then nCount entries of 283 bytes: dwItemid D, boBind B,
//          dwPrices D, dwDiscPrices D, btSRPCType B, dwSRPCNum D, dwKeepTime D, btType B,
//          btCostType B, nMinBuyCount I, szRecommand (253 bytes), btHot B, btLight B
//   0x043E purchase: dwBaseID D, nCount I, btType B, btCostType B (18 bytes with the head)
//   0x0429 purchase result: btActionType B (16 for the mall), btCancelType B (0 bought)
//
// A purchase of an entry the catalogue lists (item, category and currency) for a count of 1 or
// more costs count x price of that currency (1 gold, 2 money, 3 bound money, 4 bound gold); with
// enough of it the service sends the currency's new amount (0x0236, 0x0258, 0x0259 or 0x02B6,
// devserver/PlayerValues.h), the item into the bag (count x the entry's pieces, through the item
// service when one is given) and the result (16, 0); otherwise the result (16, kTooPoor), or
// (16, kNoEntry) for an entry it does not list or a count below 1.
//
// Source lines (assets/mall/mall.txt; "#" lines and blank lines skipped):
//
//   wallet gold=15800 money=120 bindmoney=30 bindgold=2600
//   entry item=<id> price=<n> type=<category> cost=<1..4> [min=<pieces>] [bind=1]
//
// Records (records()): "catalogue" for each request, "buy item=<id> count=<n> type=<t> cost=<c>"
// for each purchase, as received.
//
// Thread safety: the requests are answered on the game server's thread; the other members may be
// called from any thread. The server (and the item service) must outlive the service.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/Frames.h"

namespace devserver {

class GameServer;
class ItemService;

inline constexpr std::uint16_t kMallCatalogueRequestId = 0x043F;
inline constexpr std::uint16_t kMallCatalogueId = 0x043C;
inline constexpr std::uint16_t kMallBuyId = 0x043E;
inline constexpr std::uint16_t kMallResultId = 0x0429;
inline constexpr std::uint8_t kMallAction = 16;
// The refusal codes the service sends.
inline constexpr std::uint8_t kMallNoEntry = 1;
inline constexpr std::uint8_t kMallTooPoor = 3;
inline constexpr std::size_t kMallEntryBytes = 283;

struct MallEntry {
    std::uint32_t item = 0;
    bool bind = false;
    std::uint32_t price = 0;
    std::uint8_t type = 1;
    std::uint8_t cost = 1;
    std::int32_t minCount = 1;
};

// The player's four currencies, by the entries' currency numbers.
struct MallWallet {
    std::uint32_t gold = 0;
    std::uint32_t money = 0;
    std::uint32_t bindMoney = 0;
    std::uint32_t bindGold = 0;
    std::uint32_t& of(std::uint8_t cost);
};

struct MallSource {
    MallWallet wallet;
    std::vector<MallEntry> entries;
};

// Reads a mall source; throws std::invalid_argument naming the line.
MallSource parseMall(std::string_view text);

Bytes makeMallEntry(const MallEntry& e);
Bytes makeMallCatalogue(const std::vector<MallEntry>& entries);
// A catalogue whose count claims more entries than it carries.
Bytes makeShortMallCatalogue(const std::vector<MallEntry>& entries, std::int32_t claimed);
Bytes makeMallResult(std::uint8_t action, std::uint8_t code);

struct MallBuy {
    std::uint32_t item = 0;
    std::int32_t count = 0;
    std::uint8_t type = 0;
    std::uint8_t cost = 0;
};
// A purchase request; none for another id or a message of another length.
std::optional<MallBuy> readMallBuy(ByteView message);

class MallService {
public:
    // Installs the catalogue and purchase handlers on the server.
    MallService(GameServer& server, MallSource source, ItemService* items = nullptr);
    ~MallService();
    MallService(const MallService&) = delete;
    MallService& operator=(const MallService&) = delete;

    // The catalogue and the wallet now.
    std::vector<MallEntry> entries() const;
    MallWallet wallet() const;
    // Replaces the catalogue (the next request gets it) and, when send is set, pushes it now.
    void setEntries(std::vector<MallEntry> entries, bool send = true);
    std::vector<std::string> records() const;
    // Called with each record as it is made (on the server's thread); none: not called.
    void onRecord(std::function<void(const std::string&)> observer);
    // Sends a message to every open connection (a catalogue, a result on cue).
    void push(ByteView message);

    struct State;

private:
    std::shared_ptr<State> state_;
    GameServer& server_;
};

}  // namespace devserver
