// Purchases through the device-information class and the substitute's fake store, and the
// purchase signals.
#include "DeviceInfoFixture.h"

#include <functional>

#include "anes/deviceInfo/inAppPurchase/IAPProduct.h"
#include "anes/deviceInfo/inAppPurchase/IAPTransaction.h"
#include "anes/deviceInfo/native/InAppPurchaseHandler.h"
#include "rt/Array.h"
#include "rt/StatusEvent.h"

namespace {

using namespace devicetest;
using anes::deviceInfo::inAppPurchase::IAPProduct;
using anes::deviceInfo::inAppPurchase::IAPTransaction;
using anes::deviceInfo::inAppPurchase::signals::IAPSignal0;

const char* kStore = R"({"deviceInfo":{"store":{
    "products":[{"id":"gold60","title":"60 gold","desc":"a pouch","price":6,"priceLocale":"zh_CN"}],
    "restorable":[{"id":"900","productId":"gold60"}]}}})";

class Purchases : public DeviceInfoTest {
protected:
    void SetUp() override {
        DeviceInfoTest::SetUp();
        use(kStore);
    }
    std::shared_ptr<IAPTransaction> transactionOf(size_t i) const {
        return events.at(i)->object.instanceAs<IAPTransaction>();
    }
};

TEST_F(Purchases, OnePurchaseIsReportedOnceWithItsReceiptAndFinishingEmptiesTheList) {
    listen("transactionPurchased");
    deviceInfo::IAP_Init();
    deviceInfo::IAP_Init();  // one handler per process: still one report per purchase
    deviceInfo::IAP_purchaseProduct("gold60", 1);
    settle();
    ASSERT_EQ(events.size(), 1u);
    const auto t = transactionOf(0);
    ASSERT_TRUE(t && t->id && t->receipt);
    EXPECT_EQ(t->productId, "gold60");
    EXPECT_EQ(t->state, 1);
    EXPECT_EQ(t->productQuantity, 1);
    EXPECT_FALSE(t->error);
    EXPECT_EQ(events[0]->text(), t->receipt->toString());
    EXPECT_NE(events[0]->text().find("\"product-id\":\"gold60\""), std::string::npos);
    EXPECT_TRUE(deviceInfo::completePurchases()->has(rt::Value(*t->id)));

    EXPECT_TRUE(deviceInfo::IAP_finishTransaction(*t->id));
    EXPECT_TRUE(deviceInfo::completePurchases()->empty());
    EXPECT_FALSE(deviceInfo::IAP_finishTransaction(*t->id));  // no longer in the queue
    EXPECT_EQ(callsOf("IAP_init").size(), 2u);
    // Nothing is paid for a quantity below one or an empty product.
    deviceInfo::IAP_purchaseProduct("gold60", 0);
    deviceInfo::IAP_purchaseProduct("", 1);
    EXPECT_EQ(callsOf("IAP_purchaseProduct").size(), 1u);
}

TEST_F(Purchases, AFailedTransactionIsDispatchedThenFinished) {
    listen("transactionFailed");
    deviceInfo::IAP_Init();
    rt::ExtensionHost::instance().script(kId, "IAP_purchaseProduct", rt::ScriptStep::failing());
    deviceInfo::IAP_purchaseProduct("gold60", 1);
    settle();
    ASSERT_EQ(events.size(), 1u);
    const auto t = transactionOf(0);
    ASSERT_TRUE(t && t->error);
    EXPECT_EQ(t->state, 2);
    EXPECT_EQ(t->error->message(), "Cannot connect to the store");
    EXPECT_FALSE(t->receipt);
    EXPECT_TRUE(deviceInfo::failedPurchases()->empty());
    EXPECT_EQ(extension()->purchaseHandler()->finishedTransactions(), std::vector<std::string>{*t->id});

    // A failure the native side has no transaction for is still dispatched, with no object.
    rt::ExtensionHost::instance().dispatchStatusEventAsync(kId, "transactionFailed", "");
    settle(1);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[1]->object.isNull());
    EXPECT_TRUE(traced("\n> transactionFailed. No transaction object returned."));
}

TEST_F(Purchases, AStoredAnswerIsFetchedOnce) {
    std::vector<std::string> keys;
    deviceInfo::context()->addEventListener(
        rt::StatusEvent::STATUS, rt::fn([&](rt::StatusEvent& e) {
            if (e.code == "transactionPurchased") keys.push_back(e.level);
        }));
    deviceInfo::IAP_Init();
    deviceInfo::IAP_purchaseProduct("gold60", 1);
    settle();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(deviceInfo::completePurchases()->size(), 1u);  // the dispatcher fetched it
    EXPECT_FALSE(deviceInfo::IAP_getReturnedTransaction(keys[0]));
    settle(1);
    EXPECT_TRUE(traced("NSLOG getStoredTransaction transaction is null"));
}

TEST_F(Purchases, ALaterProductsAnswerReplacesTheProductHeld) {
    std::vector<rt::Value> answers;
    deviceInfo::productInformationReceived()->add(rt::fn([&](const rt::Value& a) { answers.push_back(a); }));
    deviceInfo::IAP_Init();
    deviceInfo::IAP_getProducts({rt::Value("gold60")});
    settle();
    anes::deviceInfo::native::StoreProduct dearer{"gold60", "60 gold", "a pouch", 12.0, "12.00", "zh_CN"};
    extension()->purchaseHandler()->setCatalogueProduct(dearer);
    deviceInfo::IAP_getProducts({rt::Value("gold60")});
    settle();
    ASSERT_EQ(answers.size(), 2u);
    const auto first = answers[0].get(0).instanceAs<IAPProduct>();
    const auto second = answers[1].get(0).instanceAs<IAPProduct>();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->price, 6.0);
    EXPECT_EQ(first->formattedPrice, "6.00");
    EXPECT_EQ(first->title, "60 gold");
    EXPECT_EQ(second->price, 12.0);
    EXPECT_EQ(extension()->purchaseHandler()->heldProduct("gold60")->price, 12.0);
    EXPECT_TRUE(traced("\n  productInformationReceived"));
}

TEST_F(Purchases, ARestoredTransactionsOriginalIsFinishedByItsId) {
    listen("transactionRestored");
    int completed = 0;
    deviceInfo::restoreTransactionsComplete()->add(rt::fn([&] { ++completed; }));
    deviceInfo::IAP_Init();
    deviceInfo::IAP_restorePurchases();
    settle();
    ASSERT_EQ(events.size(), 1u);
    const auto t = transactionOf(0);
    ASSERT_TRUE(t && t->originalTransaction);
    EXPECT_EQ(t->state, 3);
    EXPECT_EQ(t->originalTransaction->id, "900");
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(deviceInfo::restoredPurchases()->size(), 1u);
    EXPECT_EQ(deviceInfo::IAP_getCurrentTransactions().asArray()->length(), 1u);

    EXPECT_FALSE(deviceInfo::IAP_finishTransaction("missing"));
    EXPECT_TRUE(deviceInfo::IAP_finishTransaction("900"));
    EXPECT_EQ(extension()->purchaseHandler()->finishedTransactions(), std::vector<std::string>{"900"});
    EXPECT_EQ(deviceInfo::IAP_getCurrentTransactions().asArray()->length(), 0u);
}

TEST_F(Purchases, ProductListsGoOutTheSameEitherWayAndAnEmptyOneNeverLeaves) {
    std::vector<rt::Value> answers;
    deviceInfo::productInformationReceived()->add(rt::fn([&](const rt::Value& a) { answers.push_back(a); }));
    deviceInfo::IAP_Init();
    deviceInfo::IAP_getProducts({});
    ASSERT_EQ(answers.size(), 1u);  // at once
    EXPECT_EQ(answers[0].asArray()->length(), 0u);
    EXPECT_TRUE(callsOf("IAP_getProductInformation").empty());

    deviceInfo::IAP_getProducts({rt::Value("a"), rt::Value("b")});
    deviceInfo::IAP_getProducts({rt::Value::newArray({"a", "b"})});
    const auto calls = callsOf("IAP_getProductInformation");
    ASSERT_EQ(calls.size(), 2u);
    for (const auto& c : calls) EXPECT_EQ(c.args.at(0).toString(), "a,b");
    settle();
    // Neither product is in the catalogue: an answer without products is a failure.
    EXPECT_TRUE(traced("\n  productInformationFailed"));
}

TEST(PurchaseSignals, ListenersAddedOrRemovedDuringADispatchFollowTheListRules) {
    struct Case {
        const char* name;
        // Sets up the signal with listeners that append to the log; gives the log expected
        // after two dispatches.
        std::function<void(IAPSignal0&, std::string&)> setup;
        std::string expected;
    };
    auto appender = [](std::string& log, char c) { return rt::fn([&log, c] { log += c; }); };
    const Case cases[] = {
        {"added during a dispatch: from the next one on",
         [&](IAPSignal0& s, std::string& log) {
             auto b = appender(log, 'b');
             s.add(rt::fn([&s, &log, b] { log += 'a'; s.add(b); }));
         },
         "aab"},
        {"removed by an earlier listener: skipped at once",
         [&](IAPSignal0& s, std::string& log) {
             auto b = appender(log, 'b');
             s.add(rt::fn([&s, &log, b] { log += 'a'; s.remove(b); }));
             s.add(b);
             s.add(appender(log, 'c'));
         },
         "acac"},
        {"a listener removing itself: the walk goes on",
         [&](IAPSignal0& s, std::string& log) {
             // It is the first listener: the head's.
             s.add(rt::fn([&s, &log] {
                 log += 'a';
                 s.remove(s.head->listener);
             }));
             s.add(appender(log, 'b'));
         },
         "abb"},
        {"once", [&](IAPSignal0& s, std::string& log) { s.addOnce(appender(log, 'a')); s.add(appender(log, 'b')); },
         "abb"},
        {"added twice: one node",
         [&](IAPSignal0& s, std::string& log) {
             auto a = appender(log, 'a');
             s.add(a);
             s.add(a);
         },
         "aa"},
        {"removeAll, then added again",
         [&](IAPSignal0& s, std::string& log) {
             auto a = appender(log, 'a');
             s.add(a);
             s.removeAll();
             s.add(a);
         },
         "aa"},
        {"removeAll during a dispatch ends it",
         [&](IAPSignal0& s, std::string& log) {
             s.add(rt::fn([&s, &log] { log += 'a'; s.removeAll(); }));
             s.add(appender(log, 'b'));
         },
         "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IAPSignal0 signal;
        std::string log;
        c.setup(signal, log);
        signal.dispatch();
        signal.dispatch();
        EXPECT_EQ(log, c.expected);
    }
}

TEST(PurchaseSignals, AThrowingListenerLeavesTheSignalUsable) {
    IAPSignal0 signal;
    std::string log;
    signal.add(rt::fn([&] {
        log += 'a';
        throw rt::Error("listener failed");
    }));
    EXPECT_THROW(signal.dispatch(), rt::Error);
    EXPECT_FALSE(signal.dispatching);
    signal.add(rt::fn([&] { log += 'b'; }));  // joins the list, not a pending one
    EXPECT_THROW(signal.dispatch(), rt::Error);
    EXPECT_EQ(log, "aa");
    EXPECT_TRUE(signal.head && signal.head->next);
    EXPECT_FALSE(signal.toAddHead);
}

}  // namespace
