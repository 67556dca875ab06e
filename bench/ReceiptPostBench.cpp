// The store receipt's form: receiptForm of a transaction with a 4 KB receipt (the receipt read
// as text and Base64-encoded, then every value url-encoded and joined in the pay server's order;
// BM_ReceiptForm) against Base64 of the same 4096 bytes alone (BM_Base64Alone). The goal is a
// ratio within 2.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "anes/deviceInfo/inAppPurchase/IAPTransaction.h"
#include "rt/ByteArray.h"
#include "rt/Log.h"
#include "starling/utils/Base64.h"
#include "ui/mall/ChongZhiDialog.h"

namespace {

using anes::deviceInfo::inAppPurchase::IAPTransaction;

// A receipt of 4096 bytes of printable JSON-like text, as a store writes it.
std::string receiptText() {
    std::string r = R"({"transaction-id":"1000000012345678","product-id":"com.vomira.kelb.yb9800","quantity":1,"signature":")";
    while (r.size() < 4094) r += static_cast<char>('A' + r.size() % 26);
    return r + "\"}";
}

std::shared_ptr<IAPTransaction> transaction() {
    rt::setLogSink([](rt::LogLevel, const std::string&) {});
    auto t = std::make_shared<IAPTransaction>();
    t->id = "1000000012345678";
    t->receipt = std::make_shared<rt::ByteArray>();
    t->receipt->writeUTFBytes(receiptText());
    return t;
}

void BM_ReceiptForm(benchmark::State& state) {
    const auto t = transaction();
    for (auto _ : state) benchmark::DoNotOptimize(ui::mall::ChongZhiDialog::receiptForm(*t, "vo123"));
}
BENCHMARK(BM_ReceiptForm);

void BM_Base64Alone(benchmark::State& state) {
    const std::string text = receiptText();
    for (auto _ : state) benchmark::DoNotOptimize(starling::utils::Base64::encode(text));
}
BENCHMARK(BM_Base64Alone);

}  // namespace

BENCHMARK_MAIN();
