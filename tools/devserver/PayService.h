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
//   POST /applepay.php  the App Store receipt form: userId, userName, zoneId, channelLabel,
//                       description, appid, idfa, sysver and cporder when the client has an order
//        -> description is the Base64 of the store substitute's receipt, a JSON object with
//           "transaction-id", "product-id" and "quantity" (1). A new transaction of a product of
//           storeProducts() credits that product's yuanbao once (the coins rise; the new amount
//           goes as 0x0258 to the connection of the form's userId when it has one) and answers
//           {"status":0}; its cporder, when this service issued it, counts as paid. A
//           transaction credited before answers {"status":3}; a form or receipt that does not
//           read, or an unknown product, {"status":1}.
//
// Receipt faults, each for the next receipt post: {"status":"0"} in place of an accepting
// answer, {} and {"status":"x"} (crediting nothing), a body that is no JSON, a dropped
// connection (the answer cut off halfway: the client reads an I/O error; nothing credited), a
// stall of two seconds before the normal answer.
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

// A receipt post as the pay server read it: the form's keys and values in the order sent, and
// the receipt's transaction and product ("" when it did not read).
struct PayReceipt {
    std::vector<std::pair<std::string, std::string>> fields;
    std::string transactionId;
    std::string productId;
    int status = 0;
    std::string field(std::string_view key) const;
    bool has(std::string_view key) const;
};

enum class ReceiptFault { StatusText0, NoStatus, StatusX, NotJson, Drop, Stall };

class PayService {
public:
    static constexpr const char* kOrderPath = "/InitOrder.php";
    static constexpr const char* kNotifyPath = "/pay.php";
    static constexpr const char* kReceiptPath = "/applepay.php";
    // The store products the service credits: identifier and yuanbao, as the kit's
    // "products.hbd" lists them.
    struct StoreProduct {
        const char* id;
        std::uint32_t yuanbao;
    };
    static const std::vector<StoreProduct>& storeProducts();
    // The text of "products.hbd": "<yuanbao>,<identifier>" lines ended by "\r\n".
    static std::string productsFile();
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
    // Installs the endpoints; coins is the player's amount before any credit.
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
    // The fault for the next receipt post (queued after earlier ones).
    void receiptFault(ReceiptFault f);
    std::vector<PayReceipt> receipts() const;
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
