// The market's buy page: a page of five offers handed to the open window through the market's
// handler (BM_MarketShowBuyCells: the search answer decoded, the five offer cells given their
// offers and shown, the message cleared) against decoding the same answer alone
// (BM_DecodeSearchAnswer). The goal is a ratio within 2. The window is built from the kit's
// layout "consignSales"; no display, its atlas is never loaded.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "MsgProc_Consignment.h"
#include "assetkit/LayoutWriter.h"
#include "component/K3UIManager.h"
#include "mydb_gamecfg.h"
#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"
#include "starling/display/Sprite.h"
#include "starling/utils/AssetManager.h"
#include "ui/consignSales/ConsignSalesBuyCell.h"
#include "ui/consignSales/ConsignSalesDialog.h"
#include "ui/consignSales/MsgDef/stConsignSearchRet.h"

namespace {

using ui::consignSales::ConsignSalesDialog;

void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A search answer (0x1F03) of five offers of the goods 8901 to 8905, with its message head.
std::vector<uint8_t> fiveOffers() {
    std::vector<uint8_t> m(8 + 13, 0);
    put32(m, 8, 23);  // nTotalSize
    put32(m, 17, 5);  // nCount
    for (uint32_t i = 0; i < 5; ++i) {
        std::vector<uint8_t> o(1090, 0);
        put32(o, 0, 7000 + i);   // the item's id
        put32(o, 8, 8901 + i);   // its base id
        put32(o, 36, 1 + i);     // its count
        put32(o, 636, 100 + i);  // the offer's index
        put32(o, 704, 1000 * (i + 1));
        put32(o, 708, 50 * (i + 1));
        put32(o, 728, 3600 * (i + 1) + 61);
        m.insert(m.end(), o.begin(), o.end());
    }
    const uint32_t size = static_cast<uint32_t>(m.size() - 6);
    put32(m, 0, size);
    m[6] = 0x1F;
    m[7] = 0x03;
    return m;
}

// The kit's layout "consignSales" in a fresh application folder, the UI layers and an item
// table of the five goods.
struct MarketFolder {
    MarketFolder() {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        root = (std::filesystem::temp_directory_path() / "vomira_bench_market_XXXXXX").string();
        if (!mkdtemp(root.data())) std::abort();
        rt::FileRoots::set({root + "/app", root + "/storage", root + "/documents"});
        std::filesystem::create_directories(root + "/app/assets/ui");
        const std::string source = rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/ui/consignSales.json", 1 << 24);
        const auto bytes = assetkit::LayoutWriter::write(source, assetkit::LayoutWriter::Encoding::Json, false);
        std::ofstream(root + "/app/assets/ui/consignSales.Xml", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        std::string table = "id,name,type,quality,icon,namecolor\r\n";
        for (int i = 0; i < 5; ++i)
            table += std::to_string(8901 + i) + ",寄售" + std::to_string(i) + ",1," + std::to_string(i) + "," +
                     std::to_string(1 + i) + "," + std::to_string(1 + i) + "\r\n";
        starling::utils::AssetManager::getme()->addByteArray(
            "mydb_item_base_tbl", std::make_shared<rt::ByteArray>(rt::encodeText(table, "gb2312")));
        mydb_gamecfg::Init_mydb_cfg();
        message = fiveOffers();
    }
    ~MarketFolder() {
        if (auto d = ConsignSalesDialog::instance()) d->Close();
        std::filesystem::remove_all(root);
    }
    std::shared_ptr<rt::ByteArray> bytes() const {
        auto b = std::make_shared<rt::ByteArray>(message.data(), message.size());
        b->setPosition(0);
        return b;
    }
    std::string root;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
    std::vector<uint8_t> message;
};

void BM_MarketShowBuyCells(benchmark::State& state) {
    MarketFolder folder;
    auto d = ConsignSalesDialog::getme();
    MsgProc_Consignment::ProcessMsg(0x1F03, folder.bytes());
    if (d->m_buyCells.size() != 5 || d->m_buyCells[4]->m_iDwIndex != "104") {
        state.SkipWithError("the page was not shown");
        return;
    }
    for (auto _ : state) {
        MsgProc_Consignment::ProcessMsg(0x1F03, folder.bytes());
        benchmark::DoNotOptimize(d->m_iBuyPage);
    }
}
BENCHMARK(BM_MarketShowBuyCells)->Unit(benchmark::kMicrosecond);

void BM_DecodeSearchAnswer(benchmark::State& state) {
    MarketFolder folder;
    for (auto _ : state) {
        ui::consignSales::MsgDef::stConsignSearchRet m(folder.bytes());
        benchmark::DoNotOptimize(m.consignItems.size());
        m.Clear();
    }
}
BENCHMARK(BM_DecodeSearchAnswer)->Unit(benchmark::kMicrosecond);

}  // namespace
