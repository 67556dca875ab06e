// The test server's consignment market: offers from a readable source, searched and paged five
// at a time, bought, put up for sale from the world's bag and taken back. Layouts (little-endian;
// B byte, W 16-bit, D 32-bit, I signed 32-bit; texts GBK, zero-padded):
//
//   0x1F01 search (137 bytes): szName (48), wType W, wSubType W, btSearchType B, dwMinWearLevel D,
//          dwMaxWearLevel D, dwMinZhuanShenLevel D, dwMaxZhuanShenLevel D, dwQuality D, btBlur B,
//          btLevel D, btConsignType (3 bytes), szSeller (48)
//   0x1F02 page (13 bytes): nPage I (counted from 0), btType B (0 the market, 1 the own shelf)
//   0x1F03 list: nTotalSize I, nCurPage I, btType B, nCount I, then nCount offers of 1090 bytes:
//          the item record (636 bytes, the item service's writer), dwIndex D at 636, szName (48)
//          at 641, wType W at 689, dwWearLevel D at 691, dwZhuanShenLevel D at 695,
//          dwConsignPrice D at 704, dwCommission D at 708, tLeftTime D at 728, the rest zero
//   0x1F04 sale (290 bytes): i64Id (D low, D high), dwCount D, Minute D, dwPrice D, dwCost D,
//          szSellTip (256), btConsignType B, boShowSellName B
//   0x1F06 purchase (21 bytes): dwIndex D, dwGold D, dwCommissionGold D, btConsignType B
//   0x1F0A take-back (13 bytes): dwIndex D, btType B
//
// A search keeps its filter (wType 0: every type; the wear and rebirth levels within their
// bounds; the name contained in the offer's, when one is given) and is answered with page 0 of
// the other sellers' offers that match; a page request with the page asked of the kept filter's
// matches (type 0) or of the player's own offers (type 1), a page outside them refused. A
// purchase of another seller's offer that the wallet covers (price + commission from the
// service's own record) charges it (0x0236), gives the item into the bag (through the item
// service) and ends the offer. A sale of a whole bag stack for a duration of the source, at a
// price above 0, with the duration's fee covered, takes the item out of the bag (0x0301),
// charges the fee and shelves the offer (a new index, the duration's time left). A take-back of
// an own offer gives the item back into the bag and ends the offer. A refused request changes
// nothing and is answered with nothing.
//
// Source lines (assets/market/market.txt; "#" lines and blank lines skipped):
//
//   wallet gold=<n>
//   duration hours=<n> fee=<n>
//   offer index=<n> base=<item id> [count=<n>] price=<n> [commission=<n>] [left=<seconds>]
//         [type=<item type>] [wear=<level>] [rebirth=<level>] [name=<text>] [own=1]
//
// Records (records()), one per request as received: "search type=<t> wear=<a>-<b>
// rebirth=<c>-<d> kind=<k> blur=<b> name=<text>", "page <n> type=<t>", "buy index=<n>
// gold=<g> commission=<c>", "sell id=<low> count=<n> minutes=<m> price=<p>",
// "takeback index=<n> type=<t>".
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

inline constexpr std::uint16_t kConsignSearchId = 0x1F01;
inline constexpr std::uint16_t kConsignPageId = 0x1F02;
inline constexpr std::uint16_t kConsignListId = 0x1F03;
inline constexpr std::uint16_t kConsignSellId = 0x1F04;
inline constexpr std::uint16_t kConsignBuyId = 0x1F06;
inline constexpr std::uint16_t kConsignTakeBackId = 0x1F0A;
inline constexpr std::size_t kConsignOfferBytes = 1090;
inline constexpr int kConsignPageSize = 5;

struct MarketOffer {
    std::uint32_t index = 0;
    std::int32_t base = 0;
    std::int32_t count = 1;
    std::uint32_t price = 0;
    std::uint32_t commission = 0;
    std::uint32_t left = 0;
    std::uint16_t type = 0;
    std::uint32_t wear = 0;
    std::uint32_t rebirth = 0;
    std::string name;
    bool own = false;
};

struct MarketDuration {
    std::uint32_t hours = 0;
    std::uint32_t fee = 0;
};

struct MarketSource {
    std::uint32_t gold = 0;
    std::vector<MarketDuration> durations;
    std::vector<MarketOffer> offers;
};

// Reads a market source; throws std::invalid_argument naming the line.
MarketSource parseMarket(std::string_view text);

// One offer record (no head); its item's id is the offer's index.
Bytes makeConsignOffer(const MarketOffer& o);
Bytes makeConsignList(std::int32_t total, std::int32_t page, std::uint8_t type, const std::vector<MarketOffer>& offers);
// A list whose count claims more offers than it carries.
Bytes makeShortConsignList(std::int32_t total, std::int32_t page, std::uint8_t type,
                           const std::vector<MarketOffer>& offers, std::int32_t claimed);

struct MarketSearch {
    std::string name;
    std::uint16_t type = 0;
    std::uint8_t searchType = 0;
    std::uint32_t minWear = 0, maxWear = 0, minRebirth = 0, maxRebirth = 0;
    std::uint8_t blur = 0;
};
struct MarketPage {
    std::int32_t page = 0;
    std::uint8_t type = 0;
};
struct MarketBuy {
    std::uint32_t index = 0, gold = 0, commission = 0;
    std::uint8_t kind = 0;
};
struct MarketSell {
    std::uint32_t idLow = 0, idHigh = 0, count = 0, minutes = 0, price = 0, cost = 0;
};
struct MarketTakeBack {
    std::uint32_t index = 0;
    std::uint8_t type = 0;
};
// The requests; none for another id or a message of another length.
std::optional<MarketSearch> readConsignSearch(ByteView message);
std::optional<MarketPage> readConsignPage(ByteView message);
std::optional<MarketBuy> readConsignBuy(ByteView message);
std::optional<MarketSell> readConsignSell(ByteView message);
std::optional<MarketTakeBack> readConsignTakeBack(ByteView message);

class MarketService {
public:
    // Installs the market's handlers on the server; the items move through the item service.
    MarketService(GameServer& server, MarketSource source, ItemService* items = nullptr);
    ~MarketService();
    MarketService(const MarketService&) = delete;
    MarketService& operator=(const MarketService&) = delete;

    std::vector<MarketOffer> offers() const;
    std::uint32_t gold() const;
    std::vector<std::string> records() const;
    // Called with each record as it is made (on the server's thread); none: not called.
    void onRecord(std::function<void(const std::string&)> observer);

    struct State;

private:
    std::shared_ptr<State> state_;
    GameServer& server_;
};

}  // namespace devserver
