// The VIP window's privilege table: addprivilege of four columns of 13 rows each (every other
// row the check-mark picture, the others text labels with the glow) in the window built from the
// kit's layout "vip" with its privilege page shown (BM_VipPrivileges), against clearing the
// same container and building the same four template copies and 52 labels and pictures plainly
// (BM_PlainRows). Goal: within 1.5 times the reference. No display: the window's atlas is never
// loaded. Measured in the sanitizer build: about 0.80 ms against 0.77 ms (1.04).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "assetkit/GlobalTextWriter.h"
#include "assetkit/LayoutWriter.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "component/K3UIManager.h"
#include "creatures/MainPlayer.h"
#include "rt/ByteArray.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"
#include "starling/display/Sprite.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/vip/privilegepanel.h"
#include "ui/vip/vipDialog.h"

namespace {

using ui::vip::vipDialog;

// Compares the VIP window's own filling of its privilege table with the same table built by hand
// in the same container. Each benchmark creates a VipFolder first, which supplies the layout, the
// UI layers and the global texts, and only then asks for the window and selects tab index 1. The
// row count is shared by the generated texts and the hand-built rows, so both sides make 13 rows
// per column. The window is closed while the folder still exists.
constexpr int kRows = 13;

// A fresh application folder with the layout, the UI layers and privilege texts of 13 rows.
struct VipFolder {
    VipFolder() {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        // The six X's are a pattern that mkdtemp overwrites in place, which is why root is filled
        // before the call and used as the real path after it.
        root = (std::filesystem::temp_directory_path() / "vomira_bench_vip_XXXXXX").string();
        if (!mkdtemp(root.data())) std::abort();
        rt::FileRoots::set({root + "/app", root + "/storage", root + "/documents"});
        std::filesystem::create_directories(root + "/app/assets/ui");
        const std::string source = rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/ui/vip.json", 1 << 24);
        const auto bytes = assetkit::LayoutWriter::write(source, assetkit::LayoutWriter::Encoding::Json, false);
        std::ofstream(root + "/app/assets/ui/vip.Xml", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        // Builds one entry for each level from 0 to 12. An entry is a colour followed by the rows,
        // separated by commas, as in "0":"0xffcc00,row 0,√,row 2,√" and so on to row 12.
        std::string texts = R"({"vipprivilge":{)";
        for (int level = 0; level <= 12; ++level) {
            texts += (level ? "," : "") + std::string("\"") + std::to_string(level) + "\":\"0xffcc00";
            // Odd rows are check marks and even ones text, giving 6 marks and 7 labels in a
            // column, the same split as in BM_PlainRows.
            for (int r = 0; r < kRows; ++r) texts += r % 2 ? ",√" : ",row " + std::to_string(r);
            texts += "\"";
        }
        texts += "}}";
        const auto table = assetkit::GlobalTextWriter::encode(assetkit::GlobalTextWriter::fromSource(texts));
        // Both benchmarks build a VipFolder in one process, so the global texts are reset before
        // this table is registered and selected.
        starling::utils::BdfManager::resetGlobalString();
        starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(table));
        starling::utils::BdfManager::setGlobalString("string");
        Game::mainPlayer()->m_nJob = 1;
    }
    ~VipFolder() { std::filesystem::remove_all(root); }
    std::string root;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};

void BM_VipPrivileges(benchmark::State& state) {
    VipFolder folder;
    auto d = vipDialog::getme();
    d->getTab(vipDialog::kTab)->setSelectIndex(1);
    // Sent once before the timed loop, so handling the message is not part of the measurement.
    d->OnScriptMsg({"1+5+300+1000+1+1+1+1+1+1+1+1+1+1+1+1"});
    const auto columns = d->getPanel(vipDialog::kColumns);
    for (auto _ : state) {
        d->addprivilege();
        benchmark::DoNotOptimize(columns->numChildren());
    }
    // With fewer than four columns the loop would have timed an unfilled table, so the run is
    // reported as an error instead of a fast result.
    if (columns->numChildren() < 4) state.SkipWithError("the table has no columns");
    d->Close();
}

void BM_PlainRows(benchmark::State& state) {
    VipFolder folder;
    auto d = vipDialog::getme();
    d->getTab(vipDialog::kTab)->setSelectIndex(1);
    const auto columns = d->getPanel(vipDialog::kColumns);
    const auto tpl = d->getPanel(vipDialog::kColumnTemplate);
    for (auto _ : state) {
        // From index 0 to the last child (-1), disposing them as well. Without this the columns of
        // earlier iterations would pile up in the container.
        columns->removeChildren(0, -1, true);
        double x = 2;
        for (int c = 0; c < 4; ++c) {
            auto column = std::make_shared<component::K3Panel>();
            // The copy has to come before the lookup below: panel 37, which takes the rows,
            // reaches the new column only with the template's children.
            column->clone(tpl);
            column->setPosition(static_cast<int>(x), 0);
            const auto rows = column->getPanel(37);
            for (int r = 0; r < kRows; ++r) {
                // Rows are 74 apart. The mark of row 1 lies at y = 81 and the label of row 2 at y
                // = 170, each with its own offset within the row.
                if (r % 2) {
                    auto mark = std::make_shared<component::K3Panel>();
                    mark->setSize(57, 59);
                    mark->setBgImage("vip_tqg", "1");
                    mark->setPosition(105, 74 * r + 7);
                    rows->addChild(mark);
                } else {
                    auto label = std::make_shared<component::K3Label>();
                    label->setSize(267, 30);
                    label->setTextColor(0xffcc00);
                    label->setFontsize(24);
                    label->setNativeFilter({starling::utils::K3Filter::nameNativeFilter()});
                    label->setText("row " + std::to_string(r));
                    label->setPosition(0, 74 * r + 22);
                    rows->addChild(label);
                }
            }
            columns->addChild(column);
            // The width is read after the rows are in, so it is that of the filled column. With a
            // width of 270 the columns would stand at 2, 275 and 548.
            x += column->width() + 3;
        }
        benchmark::DoNotOptimize(columns->numChildren());
    }
    d->Close();
}

}  // namespace

// Both report in microseconds, so the ratio can be read straight from the two lines.
BENCHMARK(BM_VipPrivileges)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainRows)->Unit(benchmark::kMicrosecond);
