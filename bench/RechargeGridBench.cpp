// The recharge window's grid: showLst of 32 offers (BM_RechargeShowLst: the sheet cleared, each
// cell cloned from the template panel 9, its amount frame centred, price, badge and place set)
// against the same 32 cells cloned from the template and given their amount and price texts
// plainly in a sprite (BM_PlainCells). The goal is a ratio within 1.3. The window is built from
// the kit's layout "ui_chong"; no display, its atlas is never loaded.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "assetkit/LayoutWriter.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3UIManager.h"
#include "network/TcpSock.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"
#include "starling/display/Sprite.h"
#include "ui/control.h"
#include "ui/mall/ChongZhiDialog.h"

namespace {

using ui::mall::ChongZhiDialog;

constexpr int kOffers = 32;

struct RechargeFolder {
    RechargeFolder() {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        root = (std::filesystem::temp_directory_path() / "vomira_bench_recharge_XXXXXX").string();
        if (!mkdtemp(root.data())) std::abort();
        rt::FileRoots::set({root + "/app", root + "/storage", root + "/documents"});
        std::filesystem::create_directories(root + "/app/assets/ui");
        const std::string source = rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/ui/ui_chong.json", 1 << 24);
        const auto bytes = assetkit::LayoutWriter::write(source, assetkit::LayoutWriter::Encoding::Json, false);
        std::ofstream(root + "/app/assets/ui/ui_chong.Xml", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        network::TcpSock::getMe()->captureSends([](std::span<const uint8_t>) {});
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        ui::control::getme();
        // 32 offers of the eight tiers, every fourth with a bonus.
        std::string text = "1";
        for (int i = 0; i < kOffers; ++i) {
            const int rmb = ChongZhiDialog::kTiers[i % 8];
            text += "+1#" + std::to_string(rmb) + "#" + std::to_string(rmb * 100) + "#" + std::to_string(i) + "#1#" +
                    (i % 4 == 0 ? "10" : "0");
        }
        offers = *ChongZhiDialog::parseOffers(text, -1);
    }
    ~RechargeFolder() {
        if (auto d = ChongZhiDialog::instance()) d->Close();
        std::filesystem::remove_all(root);
    }
    std::string root;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
    std::vector<rt::Value> offers;
};

void BM_RechargeShowLst(benchmark::State& state) {
    RechargeFolder folder;
    auto d = ChongZhiDialog::getme();
    d->showLst(folder.offers);
    for (auto _ : state) {
        d->showLst(folder.offers);
        benchmark::DoNotOptimize(d->m_cells.size());
    }
}
BENCHMARK(BM_RechargeShowLst)->Unit(benchmark::kMicrosecond);

void BM_PlainCells(benchmark::State& state) {
    RechargeFolder folder;
    auto d = ChongZhiDialog::getme();
    const auto tpl = d->getPanel(ChongZhiDialog::kCellTemplate);
    auto sheet = std::make_shared<starling::display::Sprite>();
    for (auto _ : state) {
        sheet->removeChildren(0, -1, true);
        for (size_t i = 0; i < folder.offers.size(); ++i) {
            const rt::Value& offer = folder.offers[i];
            auto cell = std::make_shared<component::K3Panel>();
            cell->clone(tpl);
            if (const auto frame = cell->getPanel(ChongZhiDialog::kAmountFrame))
                if (const auto amount = frame->getLabel(ChongZhiDialog::kAmountLabel))
                    amount->setText(std::to_string(offer.get("yb").toInt()));
            if (const auto price = cell->getButton(ChongZhiDialog::kPriceBtn))
                price->setText("¥" + std::to_string(offer.get("rmb").toInt()));
            cell->setX(static_cast<double>(i % 4) * 245);
            cell->setY(static_cast<double>(i / 4) * 230);
            sheet->addChild(cell);
        }
        benchmark::DoNotOptimize(sheet->numChildren());
    }
}
BENCHMARK(BM_PlainCells)->Unit(benchmark::kMicrosecond);

}  // namespace
