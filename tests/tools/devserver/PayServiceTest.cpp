// The test server's pay server over plain HTTP and TCP clients: order requests read by its own
// parsers (GET query and JSON body), its faults, and the notifications that credit a tier once
// on the account's connection.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <httplib.h>
#include <optional>
#include <string>
#include <vector>

#include "PlainClient.h"
#include "devserver/Frames.h"
#include "devserver/GameServer.h"
#include "devserver/HttpServer.h"
#include "devserver/PayService.h"

namespace {

using namespace std::chrono_literals;
using devserver::PayService;

// The fixture runs the game server and the HTTP server side by side; the pay service takes its
// requests from the one and sends its coin messages through the other.
class PayServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.start();
        http.start();
    }
    // Each request gets its own client. The read timeout of five seconds leaves room for the
    // stalled answer, which takes at least 1.5 seconds.
    httplib::Client client() {
        httplib::Client c("127.0.0.1", http.port());
        c.set_read_timeout(5, 0);
        return c;
    }
    // An order asked for as the Android client does; the answer's status and body.
    std::pair<int, std::string> orderPost(const std::string& body, const std::string& type = "application/json") {
        auto res = client().Post(PayService::kOrderPath, body, type);
        // A status of 0 means that no HTTP answer came at all, which keeps a cut connection apart
        // from an error status.
        return res ? std::make_pair(res->status, res->body) : std::make_pair(0, std::string());
    }
    int notify(const std::string& order, const std::string& amount) {
        // The extension is JSON inside a form field, so it is percent-encoded; its quotes and
        // braces would not survive as plain form text. The account is always tester@1, whoever the
        // order was issued to.
        const std::string body = "extension=" + httplib::detail::encode_query_param(R"({"userId":"tester@1","order":")" + order +
                                                                             R"(","zoneId":"1"})") +
                                 "&amount=" + amount;
        auto res = client().Post(PayService::kNotifyPath, body, "application/x-www-form-urlencoded");
        return res ? res->status : 0;
    }

    devserver::GameServer game;
    devserver::HttpServer http;
    // This finds the connection to credit: the newest one for tester@1, and none for another
    // account or while no player is connected. It captures the fixture, and game is declared
    // before pay so that it outlives it.
    PayService pay{http, [this](const std::string& userId) -> std::optional<devserver::GameConnection> {
                       const auto all = game.connections();
                       if (userId != "tester@1" || all.empty()) return std::nullopt;
                       return all.back();
                   }};
};

const char* const kAndroidOrder =
    R"({"userId":"tester@1","userName":"hero","zoneId":"1","appId":"com.vomira.kelb","appVer":"1.0","imei":"35"})";

TEST_F(PayServiceTest, OrdersAreReadByTheirOwnParsersAndAnsweredWithFreshIds) {
    // The ids count up from vo1 for each service, and GET and POST orders share the count.
    EXPECT_EQ(orderPost(kAndroidOrder), std::make_pair(200, std::string("vo1")));
    // The query carries idfa and idfv where the JSON carries imei. An empty idfa is accepted, so a
    // field has to be present but may be blank.
    auto res = client().Get(std::string(PayService::kOrderPath) +
                            "?userId=a%40b&userName=%E8%8B%B1%20x&zoneId=1&appId=c&appVer=1&idfa=&idfv=v");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "vo2");
    const auto orders = pay.orders();
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0].method, "POST");
    EXPECT_EQ(orders[0].field("imei"), "35");
    // The stored fields are the decoded ones: %40 became "@", and the three bytes E8 8B B1 became
    // one character.
    EXPECT_EQ(orders[1].field("userId"), "a@b");
    EXPECT_EQ(orders[1].field("userName"), "英 x");
    // The records list the field names in the order they were sent, without their values.
    EXPECT_EQ(pay.records(), (std::vector<std::string>{"order vo1 POST userId,userName,zoneId,appId,appVer,imei",
                                                       "order vo2 GET userId,userName,zoneId,appId,appVer,idfa,idfv"}));

    // What does not parse issues nothing.
    const std::pair<std::string, std::string> bad[] = {
        {kAndroidOrder, "application/x-www-form-urlencoded"},
        {"not json", "application/json"},
        {R"(["userId"])", "application/json"},
        {R"({"userId":"a","userName":"b","zoneId":"1","appId":"c","appVer":"1"})", "application/json"},
        {R"({"userId":1,"userName":"b","zoneId":"1","appId":"c","appVer":"1","imei":""})", "application/json"},
    };
    // In turn: good JSON under the wrong content type, text that is no JSON, an array, an object
    // without imei, and a userId that is a number instead of a string.
    for (const auto& [body, type] : bad) {
        SCOPED_TRACE(body + " " + type);
        EXPECT_EQ(orderPost(body, type).first, 400);
    }
    EXPECT_EQ(client().Get(std::string(PayService::kOrderPath) + "?userId=a&zoneId=1")->status, 400);
    // The refused requests left no order behind, so there are still the two from above.
    EXPECT_EQ(pay.orders().size(), 2u);
}

TEST_F(PayServiceTest, FaultsComeOneARequestInOrder) {
    // The faults queue up, and each order request takes one from the front until the queue is
    // empty.
    pay.fault(devserver::PayFault::EmptyBody);
    pay.fault(devserver::PayFault::ServerError);
    pay.fault(devserver::PayFault::LongBody);
    pay.fault(devserver::PayFault::Stall);
    EXPECT_EQ(orderPost(kAndroidOrder), std::make_pair(200, std::string()));
    EXPECT_EQ(orderPost(kAndroidOrder).first, 500);
    EXPECT_EQ(orderPost(kAndroidOrder), std::make_pair(200, std::string(200, '7')));
    const auto start = std::chrono::steady_clock::now();
    // The stalled request gets the first id: the three faulty answers before it used up none.
    EXPECT_EQ(orderPost(kAndroidOrder).second, "vo1") << "a stalled request is answered late";
    EXPECT_GE(std::chrono::steady_clock::now() - start, 1500ms);
    EXPECT_EQ(orderPost(kAndroidOrder).second, "vo2");
}

TEST_F(PayServiceTest, ANotificationCreditsItsTierOnceOnTheAccountsConnection) {
    devserver_test::PlainClient player(game.port());
    ASSERT_TRUE(player.connected());
    // The coin message needs a connection to go to, so the test waits until the server has listed
    // the player before it sends a notification.
    ASSERT_TRUE(game.waitForConnection(2000ms));
    ASSERT_EQ(orderPost(kAndroidOrder).second, "vo1");

    struct Case {
        const char* order;
        const char* amount;
        int status;
    } cases[] = {
        {"vo9", "3000", 400},  // never issued
        {"vo1", "3001", 400},  // off the table
        {"vo1", "", 400},
        {"vo1", "3000", 200},
        {"vo1", "3000", 400},  // repeated
    };
    // The order of the cases matters. The wrong amounts come first and must not use up vo1, since
    // the fourth case still credits it; the fifth repeats the fourth and is refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.order) + " " + c.amount);
        EXPECT_EQ(notify(c.order, c.amount), c.status);
    }
    // Five notifications, one credit: only the fourth case moved the balance.
    EXPECT_EQ(pay.coins(), PayService::kDemoCoins + 3000);
    // One coin message: the new amount and the change.
    const auto got = devserver_test::readMessages(player, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(devserver::messageId(got[0]), 0x0258);
    const auto body = devserver::messageBody(got[0]);
    ASSERT_GE(body.size(), 8u);
    // The first number is the new total and the second the change, so the client can set its
    // balance and still show what was added.
    EXPECT_EQ(devserver::readLE32(body, 0), PayService::kDemoCoins + 3000);
    EXPECT_EQ(devserver::readLE32(body, 4), 3000u);
    EXPECT_EQ(pay.records().back(), "notify refused repeated order vo1");

    // An extension that is no JSON, or an order of another account's, credits nothing.
    EXPECT_EQ(client().Post(PayService::kNotifyPath, "extension=x&amount=600", "application/x-www-form-urlencoded")->status,
              400);
    auto res = client().Get(std::string(PayService::kOrderPath) +
                            "?userId=other&userName=b&zoneId=1&appId=c&appVer=1&idfa=&idfv=");
    ASSERT_TRUE(res);
    // The order was issued to "other", but the notification names tester@1; the mismatch is
    // refused although the order itself exists.
    EXPECT_EQ(notify(res->body, "600"), 400);
    EXPECT_EQ(pay.coins(), PayService::kDemoCoins + 3000);
}

// Encodes three bytes at a time into four characters. "M" alone gives 0x4D0000, whose upper
// six-bit groups are 19 and 16, so the result is "TQ==". An empty input gives an empty text.
std::string base64(const std::string& in) {
    static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3) {
        const size_t n = std::min<size_t>(3, in.size() - i);
        unsigned v = 0;
        // The cast to unsigned char keeps bytes from 0x80 up from turning negative and setting
        // higher bits of v; missing bytes count as 0 to fill the 24 bits.
        for (size_t k = 0; k < 3; ++k) v = v << 8 | (k < n ? static_cast<unsigned char>(in[i + k]) : 0u);
        // A group of n bytes fills n + 1 characters, and the rest are "=".
        for (size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

// A receipt form as the client posts it, with the store substitute's receipt of that
// transaction and product, Base64-encoded.
std::string receiptForm(const std::string& transaction, const std::string& product, int quantity = 1,
                        const std::string& cporder = "") {
    const std::string receipt = R"({"transaction-id":")" + transaction + R"(","product-id":")" + product +
                                R"(","quantity":)" + std::to_string(quantity) + "}";
    // Base64 can hold "+", "/" and "=", so it is percent-encoded again for the form; a bare "+"
    // would be read back as a space.
    std::string form = "userId=tester%401&userName=hero&zoneId=1&channelLabel=ios_wembro&description=" +
                       httplib::detail::encode_query_param(base64(receipt)) +
                       "&appid=com.vomira.kelb&idfa=&sysver=IPHONE%20OS%2014.0";
    // Without an order the field is left out entirely instead of being sent empty.
    if (!cporder.empty()) form += "&cporder=" + cporder;
    return form;
}

TEST_F(PayServiceTest, AReceiptCreditsItsProductOnceAndRepeatsAnswerThree) {
    devserver_test::PlainClient player(game.port());
    ASSERT_TRUE(player.connected());
    ASSERT_TRUE(game.waitForConnection(2000ms));
    ASSERT_EQ(orderPost(kAndroidOrder).second, "vo1");
    // The status and the body are both returned because refused receipts are answered with HTTP
    // 200 too; the result is in the JSON.
    const auto post = [&](const std::string& body) {
        auto res = client().Post(PayService::kReceiptPath, body, "application/x-www-form-urlencoded");
        return res ? std::make_pair(res->status, res->body) : std::make_pair(0, std::string());
    };
    // Status 0 is a credit, 3 a repeat and 1 a refusal. The second case leaves out the order and
    // is still a repeat, so the transaction id decides. The later ones fail by product, by a
    // quantity of 2, by Base64, by JSON and by an empty form.
    struct Case {
        std::string body;
        const char* answer;
    } cases[] = {
        {receiptForm("t1", "com.vomira.kelb.yb9800", 1, "vo1"), R"({"status":0})"},
        {receiptForm("t1", "com.vomira.kelb.yb9800"), R"({"status":3})"},
        {receiptForm("t2", "com.other.gold600"), R"({"status":1})"},
        {receiptForm("t3", "com.vomira.kelb.yb600", 2), R"({"status":1})"},
        {"userId=a&description=%%%", R"({"status":1})"},
        {"userId=a&description=bm90IGpzb24%3D", R"({"status":1})"},  // "not json"
        {"", R"({"status":1})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(post(c.body), std::make_pair(200, std::string(c.answer)));
    }
    EXPECT_EQ(pay.coins(), PayService::kDemoCoins + 9800);
    const auto got = devserver_test::readMessages(player, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(devserver::messageId(got[0]), 0x0258);
    EXPECT_EQ(devserver::readLE32(devserver::messageBody(got[0]), 0), PayService::kDemoCoins + 9800);
    const auto receipts = pay.receipts();
    // Every post is kept, the refused and the empty one included, so the list is as long as the
    // table of cases.
    ASSERT_EQ(receipts.size(), std::size(cases));
    EXPECT_EQ(receipts[0].transactionId, "t1");
    EXPECT_EQ(receipts[0].productId, "com.vomira.kelb.yb9800");
    EXPECT_EQ(receipts[0].field("sysver"), "IPHONE OS 14.0");
    // The receipt's order counts as paid: the channel's notification of it credits nothing.
    EXPECT_EQ(notify("vo1", "9800"), 400);

    // The scripted answers, one a post; "0" as text still credits, the others do not.
    pay.receiptFault(devserver::ReceiptFault::StatusText0);
    pay.receiptFault(devserver::ReceiptFault::NoStatus);
    pay.receiptFault(devserver::ReceiptFault::StatusX);
    pay.receiptFault(devserver::ReceiptFault::NotJson);
    EXPECT_EQ(post(receiptForm("t4", "com.vomira.kelb.yb600")).second, R"({"status":"0"})");
    EXPECT_EQ(post(receiptForm("t5", "com.vomira.kelb.yb600")).second, "{}");
    EXPECT_EQ(post(receiptForm("t6", "com.vomira.kelb.yb600")).second, R"({"status":"x"})");
    EXPECT_EQ(post(receiptForm("t7", "com.vomira.kelb.yb600")).second, "<html>busy</html>");
    // Of the four scripted answers only t4 added its 600; the posts for t5, t6 and t7 left the
    // balance alone.
    EXPECT_EQ(pay.coins(), PayService::kDemoCoins + 9800 + 600);
    pay.receiptFault(devserver::ReceiptFault::Drop);
    EXPECT_EQ(post(receiptForm("t8", "com.vomira.kelb.yb600")).first, 0) << "the connection is cut";
    // The same transaction is posted again after the cut and gets 0 instead of 3, so the dropped
    // post had not used it up.
    EXPECT_EQ(post(receiptForm("t8", "com.vomira.kelb.yb600")).second, R"({"status":0})");
}

TEST(PayServiceParsing, TheProductsFileListsTheStoreProducts) {
    const std::string text = PayService::productsFile();
    // The first line, amount, comma, product id and line end, is exactly 27 characters long. The
    // next check makes sure that the last line is closed as well.
    EXPECT_EQ(text.substr(0, 27), "600,com.vomira.kelb.yb600\r\n");
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_EQ(PayService::storeProducts().size(), 8u);
}

TEST(PayServiceParsing, PairsAreDecodedInOrder) {
    using P = std::vector<std::pair<std::string, std::string>>;
    // Pairs keep their order, so b stays before a. "+" and %20 both give a space, the empty part
    // in "&&" is skipped, a name without "=" gets an empty value, and escapes that are no two hex
    // digits, "%zz" and "%4", stay as they are.
    EXPECT_EQ(PayService::parsePairs("b=1&a=x%20y+z&&c&d=%zz%4"),
              (P{{"b", "1"}, {"a", "x y z"}, {"c", ""}, {"d", "%zz%4"}}));
    EXPECT_TRUE(PayService::parsePairs("").empty());
}

}  // namespace
