/*
 * Answers three HTTP endpoints that issue order ids and turn payment notifications and store
 * receipts into credited coins. Each handler works on one shared State, kept alive by shared_ptr
 * so that a request still running can outlast the service object. An order request gets an id tied
 * to its account; a notification or a receipt later credits and marks that id as paid, so a second
 * notification for it is refused. Faults queued by a test are taken one per request, before the
 * request is read. The State's mutex is held only for short steps and released before records are
 * written, connections looked up or messages sent.
 */
#include "devserver/PayService.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <variant>

#include <nlohmann/json.hpp>

#include "devserver/GameConnection.h"
#include "devserver/HttpServer.h"
#include "devserver/PlayerValues.h"
#include "devserver/ScriptService.h"

namespace devserver {

namespace {

constexpr const char* kOrderKeys[] = {"userId", "userName", "zoneId", "appId", "appVer"};
// A notification or order body larger than this is no honest one.
constexpr std::size_t kMaxBodyBytes = 16 * 1024;

// Returns -1 for a character that is no hex digit, which percentDecoded relies on to leave a
// malformed escape as it is.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Never fails: a "%" without two hex digits after it stays in the text. "a%2Bb" becomes "a+b" (2 *
// 16 + 11 = 43, the plus sign), while a bare "+" becomes a space.
std::string percentDecoded(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && hexDigit(s[i + 1]) >= 0 && hexDigit(s[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Takes decimal digits only, so a sign, a space or "6.00" gives none. The limit of 12 digits keeps
// v far inside long long, so the sum cannot overflow. Leading zeros pass: "0600" reads as 600.
std::optional<long long> wholeNumber(const std::string& s) {
    if (s.empty() || s.size() > 12) return std::nullopt;
    long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// The bytes of a strict Base64 text (a multiple of four characters of the standard alphabet,
// "=" only at the end), else none.
std::optional<std::string> base64Decoded(std::string_view s) {
    if (s.empty() || s.size() % 4 != 0) return std::nullopt;
    const auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    // At most two "=" are taken off the end; one anywhere else reaches value() and fails there as
    // a foreign character.
    std::size_t pad = 0;
    while (pad < 2 && s[s.size() - 1 - pad] == '=') ++pad;
    std::string out;
    // The low count bits of bits are those not yet written out. "TWE=" has three characters, 18
    // bits: after the second the first byte "M" leaves with 4 bits kept, after the third "a"
    // leaves with 2 bits kept, and those 2 are dropped.
    unsigned bits = 0;
    int count = 0;
    for (std::size_t i = 0; i < s.size() - pad; ++i) {
        const int v = value(s[i]);
        if (v < 0) return std::nullopt;
        bits = (bits << 6) | static_cast<unsigned>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return out;
}

std::string statusBody(int status) { return "{\"status\":" + std::to_string(status) + "}"; }

}  // namespace

// The first pair with the key wins. A missing key and an empty value both give "", so has() is
// needed to tell them apart.
std::string PayReceipt::field(std::string_view key) const {
    for (const auto& [k, v] : fields)
        if (k == key) return v;
    return "";
}

bool PayReceipt::has(std::string_view key) const {
    for (const auto& f : fields)
        if (f.first == key) return true;
    return false;
}

std::string PayOrderRequest::field(std::string_view key) const {
    for (const auto& [k, v] : fields)
        if (k == key) return v;
    return "";
}

// What the endpoints and the service's members share. connectionOf and http are set once by the
// constructor; the two atomics are read without the mutex, and it guards all the rest.
struct PayService::State {
    mutable std::mutex mutex;
    ConnectionOf connectionOf;
    std::uint32_t coins = 0;
    // Two separate queues, so a fault meant for an order request is never used up by a receipt
    // post.
    std::deque<PayFault> faults;
    std::deque<ReceiptFault> receiptFaults;
    std::vector<PayReceipt> receipts;
    // Ids of store transactions already credited; an id found here is answered with status 3.
    std::set<std::string> transactions;
    HttpServer* http = nullptr;
    std::vector<PayOrderRequest> orders;
    // Issued order ids and the account each was issued to; credited ones are kept apart.
    std::map<std::string, std::string> issued;
    // Order ids already paid, by a notification or by a receipt that named them as cporder.
    std::set<std::string> credited;
    std::vector<std::string> records;
    std::function<void(const std::string&)> observer;
    int next = 1;
    // Set by the destructor and polled in the stall loops, so that a stalled request ends early.
    std::atomic<bool> closing{false};
    std::atomic<bool> stallsHeld{false};

    // Must be called without the mutex, which is not recursive. The observer is copied and called
    // after the lock is released, so it may itself call records() or coins(). With requests on
    // several threads it can be called from more than one at a time.
    void record(std::string line) {
        std::function<void(const std::string&)> o;
        {
            std::lock_guard lock(mutex);
            records.push_back(line);
            o = observer;
        }
        if (o) o(line);
    }

    std::optional<PayFault> takeFault() {
        std::lock_guard lock(mutex);
        if (faults.empty()) return std::nullopt;
        const PayFault f = faults.front();
        faults.pop_front();
        return f;
    }

    // The order request's fields, or the reason it does not parse.
    static std::variant<PayOrderRequest, std::string> read(const HttpRequest& r) {
        // A GET carries its fields in the query, a POST in a JSON body; both end in the same check
        // for the account keys. orderId stays empty here, since order() assigns it only once the
        // request has parsed.
        PayOrderRequest o;
        o.method = r.method;
        if (r.method == "GET") {
            o.fields = parsePairs(r.query);
        } else {
            const std::string type = r.header("Content-Type");
            // A prefix match, so a type followed by parameters such as "; charset=utf-8" is
            // accepted.
            if (type.rfind("application/json", 0) != 0) return "content type " + type;
            if (r.body.size() > kMaxBodyBytes) return std::string("body too large");
            // The ordered variant keeps the keys in the order sent, which the record line shows.
            // With exceptions turned off, bad JSON comes back as a discarded value instead of
            // throwing.
            const auto j = nlohmann::ordered_json::parse(r.body, nullptr, false);
            if (j.is_discarded() || !j.is_object()) return std::string("body is no JSON object");
            for (const auto& [k, v] : j.items()) {
                if (!v.is_string()) return "field " + k + " is no text";
                o.fields.emplace_back(k, v.get<std::string>());
            }
            // Asked of a POST only; a GET passes without it.
            bool imei = false;
            for (const auto& f : o.fields) imei = imei || f.first == "imei";
            if (!imei) return std::string("no imei");
        }
        // Only the presence of a key counts; an empty value is accepted.
        for (const char* key : kOrderKeys) {
            bool found = false;
            for (const auto& f : o.fields) found = found || f.first == key;
            if (!found) return std::string("no ") + key;
        }
        return o;
    }

    // The empty, 500 and long-body faults return before the request is read, so they issue no id.
    // A stall only delays: the request is then handled as usual.
    HttpResponse order(const HttpRequest& r) {
        const auto fault = takeFault();
        if (fault == PayFault::Stall) {
            record("order fault stall");
            // 40 steps of 50 ms make the normal two seconds. While stallsHeld is set the wait goes
            // on up to 1200 steps, one minute, and closing ends it at the next step.
            for (int i = 0; (i < 40 || stallsHeld) && i < 1200 && !closing; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } else if (fault == PayFault::EmptyBody) {
            record("order fault empty");
            return HttpResponse::text("");
        } else if (fault == PayFault::ServerError) {
            record("order fault 500");
            return HttpResponse::text("error", 500);
        } else if (fault == PayFault::LongBody) {
            record("order fault long");
            return HttpResponse::text(std::string(200, '7'));
        }
        auto parsed = read(r);
        if (auto* reason = std::get_if<std::string>(&parsed)) {
            record("order refused " + *reason);
            return HttpResponse::text("bad request", 400);
        }
        auto& o = std::get<PayOrderRequest>(parsed);
        std::string keys;
        {
            // The number, the issued entry and the stored request change under one lock, so
            // simultaneous requests get different ids and a notification for the id finds its
            // account. The block ends before record(), which takes the same mutex.
            std::lock_guard lock(mutex);
            o.orderId = "vo" + std::to_string(next++);
            issued[o.orderId] = o.field("userId");
            orders.push_back(o);
        }
        for (const auto& f : o.fields) keys += (keys.empty() ? "" : ",") + f.first;
        record("order " + o.orderId + " " + o.method + " " + keys);
        return HttpResponse::text(o.orderId);
    }

    std::optional<ReceiptFault> takeReceiptFault() {
        std::lock_guard lock(mutex);
        if (receiptFaults.empty()) return std::nullopt;
        const ReceiptFault f = receiptFaults.front();
        receiptFaults.pop_front();
        return f;
    }

    // Reads the receipt of the form into p and judges it, crediting a new transaction.
    int judge(PayReceipt& p) {
        const auto receipt = base64Decoded(p.field("description"));
        // Parsed without exceptions as well, so a receipt that decodes to something other than
        // JSON ends as status 1.
        const auto j = receipt ? nlohmann::json::parse(*receipt, nullptr, false) : nlohmann::json();
        if (!receipt || j.is_discarded() || !j.is_object()) return 1;
        // A missing key and a value that is not text both read as "", which the checks below treat
        // as unreadable or unknown.
        const auto text = [&j](const char* key) {
            return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
        };
        p.transactionId = text("transaction-id");
        p.productId = text("product-id");
        // The quantity must be a JSON integer: the text "1" and the number 1.0 are both refused.
        const bool one = j.contains("quantity") && j["quantity"].is_number_integer() && j["quantity"].get<long long>() == 1;
        const StoreProduct* product = nullptr;
        for (const StoreProduct& sp : storeProducts())
            if (p.productId == sp.id) product = &sp;
        if (p.transactionId.empty() || !product || !one) return 1;
        {
            std::lock_guard lock(mutex);
            // An early answer for a known repeat, which spares the connection lookup. It does not
            // decide the credit; the insert below does.
            if (transactions.count(p.transactionId)) return 3;
        }
        auto conn = connectionOf ? connectionOf(p.field("userId")) : std::nullopt;
        std::uint32_t now = 0;
        {
            std::lock_guard lock(mutex);
            // Two posts of the same transaction can both pass the first check while the lock is
            // free. insert() reports success to only one of them, and the other answers 3 without
            // touching the coins.
            if (!transactions.insert(p.transactionId).second) return 3;
            // Adds first, then keeps the new total for the message: 120 coins and a product of 600
            // give now = 720. Copying it under the lock keeps a later credit from changing the
            // figure sent.
            now = coins += product->yuanbao;
            const std::string order = p.field("cporder");
            // Marks the order as paid, so that a notification for it is refused as repeated. An id
            // this service never issued is ignored and does not stop the credit.
            if (issued.count(order)) credited.insert(order);
        }
        // The credit stands without an open connection; only the message is left out. A
        // notification, by contrast, is refused in that case.
        if (conn && conn->isOpen()) conn->sendMessage(makeCoins(now, static_cast<std::int32_t>(product->yuanbao)));
        record("receipt credit " + p.transactionId + " " + std::to_string(product->yuanbao) +
               " coins=" + std::to_string(now));
        return 0;
    }

    HttpResponse receipt(const HttpRequest& r) {
        const auto fault = takeReceiptFault();
        if (fault == ReceiptFault::Stall) {
            record("receipt fault stall");
            // The fixed two seconds again, without regard to holdStalls().
            for (int i = 0; i < 40 && !closing; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        PayReceipt p;
        if (r.body.size() <= kMaxBodyBytes) p.fields = parsePairs(r.body);
        // Stall and StatusText0 still let the receipt be judged, and so credited. The other faults
        // skip judge(), so the transaction stays new and a later post of it can be credited.
        const bool scripted = fault && fault != ReceiptFault::Stall && fault != ReceiptFault::StatusText0;
        // -1 marks a post that was never judged. An oversized body gives 1 and leaves the fields
        // empty. judge() also fills in the transaction and product ids, so it has to run before p
        // is stored.
        p.status = r.body.size() > kMaxBodyBytes ? 1 : scripted ? -1 : judge(p);
        {
            std::lock_guard lock(mutex);
            receipts.push_back(p);
        }
        record("receipt " + (p.transactionId.empty() ? std::string("-") : p.transactionId) + " " +
               (p.productId.empty() ? std::string("-") : p.productId) + " status=" + std::to_string(p.status));
        // The scripted answers in place of the service's own.
        struct Scripted {
            ReceiptFault fault;
            const char* name;
            const char* body;
        };
        // Stall has no row here, so after its wait the normal status goes out.
        static const Scripted kScripted[] = {{ReceiptFault::StatusText0, "text0", R"({"status":"0"})"},
                                             {ReceiptFault::NoStatus, "nostatus", "{}"},
                                             {ReceiptFault::StatusX, "x", R"({"status":"x"})"},
                                             {ReceiptFault::NotJson, "notjson", "<html>busy</html>"},
                                             {ReceiptFault::Drop, "drop", R"({"status":0})"}};
        for (const Scripted& sc : kScripted) {
            // With no fault queued the empty optional differs from every row. StatusText0 replaces
            // only an accepting answer; a receipt judged 1 or 3 keeps its own status.
            if (fault != sc.fault || (sc.fault == ReceiptFault::StatusText0 && p.status != 0)) continue;
            record(std::string("receipt fault ") + sc.name);
            return HttpResponse::text(sc.body);
        }
        return HttpResponse::text(statusBody(p.status));
    }

    HttpResponse notify(const HttpRequest& r) {
        const auto refuse = [this](const std::string& why) {
            record("notify refused " + why);
            return HttpResponse::text("fail", 400);
        };
        if (r.body.size() > kMaxBodyBytes) return refuse("body too large");
        std::string extension, amountText;
        // The last of repeated keys wins here, unlike field(), which takes the first.
        for (const auto& [k, v] : parsePairs(r.body)) {
            if (k == "extension") extension = v;
            if (k == "amount") amountText = v;
        }
        // A missing extension is an empty text, which does not parse and is refused with the rest.
        const auto j = nlohmann::ordered_json::parse(extension, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("order") || !j["order"].is_string())
            return refuse("extension");
        const std::string id = j["order"].get<std::string>();
        const auto amount = wholeNumber(amountText);
        // Stays null for an amount that is no number as well as for one off the table, so one
        // check below covers both.
        const Tier* tier = nullptr;
        for (const Tier& t : tiers())
            if (amount && *amount == t.amount) tier = &t;
        std::string account, why;
        {
            std::lock_guard lock(mutex);
            const auto it = issued.find(id);
            if (it == issued.end()) why = "unknown order " + id;
            else if (credited.count(id)) why = "repeated order " + id;
            else account = it->second;
        }
        if (!why.empty()) return refuse(why);
        if (!tier) return refuse("amount " + amountText);
        auto conn = connectionOf ? connectionOf(account) : std::nullopt;
        // Refused before the order is marked as paid, so the same notification can succeed once
        // the account is connected.
        if (!conn || !conn->isOpen()) return refuse("no connection for " + account);
        std::uint32_t now = 0;
        bool fresh = false;
        {
            std::lock_guard lock(mutex);
            // The lock was free during the connection lookup, so another notification or a receipt
            // may have paid the order meanwhile. Only the call whose insert succeeds raises the
            // coins: "vo1" with amount 600 takes 120 to 720, and a second one is refused as
            // repeated.
            fresh = credited.insert(id).second;
            if (fresh) now = coins += tier->yuanbao;
        }
        if (!fresh) return refuse("repeated order " + id);
        conn->sendMessage(makeCoins(now, static_cast<std::int32_t>(tier->yuanbao)));
        record("credit " + id + " " + std::to_string(tier->yuanbao) + " coins=" + std::to_string(now));
        return HttpResponse::text("success");
    }
};

// Built once on first use and never changed, so notify() can keep a pointer to an entry and read
// it without the lock.
const std::vector<PayService::Tier>& PayService::tiers() {
    static const std::vector<Tier> t = {{600, 600},     {3000, 3000},   {5000, 5000},   {9800, 9800},
                                        {19800, 19800}, {29800, 29800}, {48800, 48800}, {64800, 64800}};
    return t;
}

const char* PayService::sampleOffers() {
    return "1#30#3000#2#1#0+1#6#600#1#1#+1#98#9800#4#1#10+1#50#5000#3#1#0+1#198#19800#5#1#15"
           "+1#298#29800#6#1#0+1#488#48800#7#1#0+1#648#64800#8#1#0";
}

// judge() compares the identifiers exactly, so the same table decides what can be credited and
// what productsFile() lists.
const std::vector<PayService::StoreProduct>& PayService::storeProducts() {
    static const std::vector<StoreProduct> p = {
        {"com.vomira.kelb.yb600", 600},     {"com.vomira.kelb.yb3000", 3000},   {"com.vomira.kelb.yb5000", 5000},
        {"com.vomira.kelb.yb9800", 9800},   {"com.vomira.kelb.yb19800", 19800}, {"com.vomira.kelb.yb29800", 29800},
        {"com.vomira.kelb.yb48800", 48800}, {"com.vomira.kelb.yb64800", 64800}};
    return p;
}

std::string PayService::productsFile() {
    std::string text;
    for (const StoreProduct& p : storeProducts()) text += std::to_string(p.yuanbao) + "," + p.id + "\r\n";
    return text;
}

void PayService::answerOffers(ScriptService& scripts) {
    scripts.answer({"chongzhitubiao_jilu", "", {std::string("opendialog`{route}`{n}+") + sampleOffers()}});
}

PayService::PayService(HttpServer& http, ConnectionOf connectionOf, std::uint32_t coins)
    : state_(std::make_shared<State>()) {
    // The State is filled before the handlers are installed, because a request may come in as soon
    // as they are. The handlers capture the shared State and not the service object.
    state_->connectionOf = std::move(connectionOf);
    state_->coins = coins;
    for (const char* method : {"GET", "POST"})
        http.handle(method, kOrderPath, [s = state_](const HttpRequest& r) { return s->order(r); });
    http.handle("POST", kNotifyPath, [s = state_](const HttpRequest& r) { return s->notify(r); });
    http.handle("POST", kReceiptPath, [s = state_](const HttpRequest& r) { return s->receipt(r); });
    state_->http = &http;
}

// Does not wait for running requests. A stalled one sees the flag within about 50 ms and finishes
// on the State its handler still holds.
PayService::~PayService() { state_->closing = true; }

void PayService::holdStalls(bool held) { state_->stallsHeld = held; }

void PayService::fault(PayFault f) {
    std::lock_guard lock(state_->mutex);
    state_->faults.push_back(f);
}

void PayService::receiptFault(ReceiptFault f) {
    {
        std::lock_guard lock(state_->mutex);
        state_->receiptFaults.push_back(f);
    }
    // The connection is cut by the server, halfway through the answer.
    if (f == ReceiptFault::Drop) state_->http->setFault(kReceiptPath, HttpFault::Truncated, 1);
}

std::vector<PayReceipt> PayService::receipts() const {
    std::lock_guard lock(state_->mutex);
    return state_->receipts;
}

std::vector<PayOrderRequest> PayService::orders() const {
    std::lock_guard lock(state_->mutex);
    return state_->orders;
}

std::vector<std::string> PayService::records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

// Replaces the earlier observer; an empty function turns the calls off. Lines recorded before are
// not repeated to it.
void PayService::onRecord(std::function<void(const std::string&)> observer) {
    std::lock_guard lock(state_->mutex);
    state_->observer = std::move(observer);
}

std::uint32_t PayService::coins() const {
    std::lock_guard lock(state_->mutex);
    return state_->coins;
}

// Splits before decoding, so an encoded "&" or "=" stays part of its key or value. Empty pieces
// are skipped and a key without "=" gets an empty value: "a=1&&b" gives (a, 1) and (b, "").
// Repeated keys are all kept.
std::vector<std::pair<std::string, std::string>> PayService::parsePairs(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        std::size_t end = text.find('&', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view pair = text.substr(start, end - start);
        if (!pair.empty()) {
            // Only the first "=" splits, so "x=a=b" gives the value "a=b".
            const std::size_t eq = pair.find('=');
            out.emplace_back(percentDecoded(pair.substr(0, eq)),
                             eq == std::string_view::npos ? std::string() : percentDecoded(pair.substr(eq + 1)));
        }
        // After the last pair end is the text's size, so start passes it and the loop stops. After
        // a trailing "&" start equals the size, which substr still accepts and which yields an
        // empty piece.
        start = end + 1;
    }
    return out;
}

}  // namespace devserver
