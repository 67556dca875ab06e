// The test server's pay server: the order endpoint the recharge window asks for an order id and
// the notification endpoint the channel's server posts a finished payment to, which credits the
// player's coins on the game server.
//
//   GET  /InitOrder.php?userId=..&userName=..&zoneId=..&appId=..&appVer=..&idfa=..&idfv=..
//   POST /InitOrder.php  Content-Type application/json, body a JSON object of texts with
//                        userId, userName, zoneId, appId, appVer and imei
//        -> 200 and a fresh order id ("vo" and a number) as the whole plain-text body. A
//           request that does not parse (a query without the five account keys, a POST that is
//           not JSON of its type, or lacks a key) is refused with 400 and issues nothing.
//   POST /pay.php  a form body: extension=<the channel's extension JSON {userId, order,
//                  zoneId}>&amount=<the charged amount in fen>
//        -> for an order id this service issued and an amount of its eight tiers (600 for 6
//           yuan up to 64800 for 648 yuan) it credits once that tier's yuanbao: the coins it
//           keeps rise and the new amount goes to the connection of the order's account as a
//           coin message (0x0258, devserver/PlayerValues.h); 200 "success". An unknown or
//           repeated order, an amount off the table, or an account without a connection
//           credits nothing: 400 "fail". The account and the yuanbao come from the order this
//           service issued and its own table, never from a figure of the client.
//
// Faults, each for the next order request: an empty body, a 500, a stall past the client's
// time-out (HttpFault::Stall of the server, held for the stall time), a 200-byte body.
//
// The recharge window's offer list ("chongzhitubiao_jilu") is answered on the script service
// with the sample's eight tiers (answerOffers).
//
// Records (records(), and onRecord as they happen): "order <id> <GET|POST> <key>,<key>..." for
// each issued order, "order refused <reason>", "order fault <fault>", "credit <id> <yuanbao>
// coins=<n>", "notify refused <reason>".
//
// Thread safety: the endpoints are answered on the HTTP server's threads; every member may be
// called from any thread. The HTTP server must outlive the service's use.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devserver/GameConnection.h"

namespace devserver {

class HttpServer;
class ScriptService;

// An order request as the pay server read it: the keys and values in the order sent.
struct PayOrderRequest {
    std::string method;
    std::vector<std::pair<std::string, std::string>> fields;
    std::string orderId;
    std::string field(std::string_view key) const;
};

enum class PayFault { EmptyBody, ServerError, Stall, LongBody };

class PayService {
public:
    static constexpr const char* kOrderPath = "/InitOrder.php";
    static constexpr const char* kNotifyPath = "/pay.php";
    // The demo character's coins (devserver::demoPlayerValues).
    static constexpr std::uint32_t kDemoCoins = 120;

    struct Tier {
        int amount;  // fen, as the channel charges it
        std::uint32_t yuanbao;
    };
    static const std::vector<Tier>& tiers();
    // The sample's offer list text: the eight tiers, two with a bonus, out of index order.
    static const char* sampleOffers();
    // Answers "chongzhitubiao_jilu" with the sample's offers on its reply route.
    static void answerOffers(ScriptService& scripts);

    // The game connection of an account (the order's userId), or none.
    using ConnectionOf = std::function<std::optional<GameConnection>(const std::string& userId)>;
    // Installs both endpoints; coins is the player's amount before any credit.
    PayService(HttpServer& http, ConnectionOf connectionOf, std::uint32_t coins = kDemoCoins);
    // A stalled order request is let go.
    ~PayService();
    PayService(const PayService&) = delete;
    PayService& operator=(const PayService&) = delete;

    // The fault for the next order request (queued after earlier ones).
    void fault(PayFault f);
    // While held, a stalled order request waits until the hold ends (at most a minute) rather
    // than for the stall time: for tests whose client side takes long on a loaded machine.
    void holdStalls(bool held);
    std::vector<PayOrderRequest> orders() const;
    std::vector<std::string> records() const;
    void onRecord(std::function<void(const std::string&)> observer);
    std::uint32_t coins() const;

    // The pairs of a query or form text, percent-decoded ("+" a space), in order.
    static std::vector<std::pair<std::string, std::string>> parsePairs(std::string_view text);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace devserver
