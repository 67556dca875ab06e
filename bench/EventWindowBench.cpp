// The event windows' hot paths, on the wonderful-days window built from the kit's layout
// "wonderful" (no display: its atlas is never loaded).
//
// The activity list: answer 0 with 20 activities (BM_EventList20: the tabs cleared and made
// again from template 7, each with its row, button look and caption, the first selected with its
// time call, the stopped activities looked over and the red-dot call) against cloning 20 rows from
// the same template into a plain list box with their captions alone (BM_CloneTwentyRows). Goal:
// within 1.5 times the reference.
//
// The window's building: the window from its layout with its frame's set-up (BM_EventWindowBuild)
// against the same layout built into a plain dialog (BM_PlainDialogBuild). Goal: within 1.3
// times the reference.
//
// Measured in the sanitizer test build (Debug, ASan and UBSan): BM_EventList20 1253 us against
// BM_CloneTwentyRows 791 us (1.58), BM_EventWindowBuild 1263 us against BM_PlainDialogBuild
// 1110 us (1.14).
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
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3UIManager.h"
#include "component/SingletonDialog.h"
#include "mydb_gamecfg.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"
#include "starling/display/Sprite.h"
#include "starling/utils/HashMap.h"
#include "ui/active/YunWonderfulDailog.h"

namespace {

using ui::active::YunActTabCell;
using ui::active::YunWonderfulDailog;

constexpr int kActivities = 20;

// The kit's layout "wonderful" in a fresh application folder, the UI layers and 20 activity rows.
struct EventFolder {
    EventFolder() {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        root = (std::filesystem::temp_directory_path() / "vomira_bench_event_XXXXXX").string();
        if (!mkdtemp(root.data())) std::abort();
        rt::FileRoots::set({root + "/app", root + "/storage", root + "/documents"});
        std::filesystem::create_directories(root + "/app/assets/ui");
        const std::string source = rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/ui/wonderful.json", 1 << 24);
        const auto bytes = assetkit::LayoutWriter::write(source, assetkit::LayoutWriter::Encoding::Json, false);
        std::ofstream(root + "/app/assets/ui/wonderful.Xml", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        mydb_gamecfg::mydb_yunWonderful_map = std::make_shared<starling::utils::HashMap>();
        for (int i = 1; i <= kActivities; ++i) {
            rt::Value row = rt::Value::newObject();
            row.set("id", rt::Value(std::to_string(i)));
            row.set("name", rt::Value("活动" + std::to_string(i)));
            row.set("panelId", rt::Value("30"));
            row.set("op", rt::Value(""));
            row.set("hasDes", rt::Value("0"));
            mydb_gamecfg::mydb_yunWonderful_map->put(rt::Value(std::to_string(i)), row);
            list += "+" + std::to_string(i);
        }
    }
    ~EventFolder() {
        if (auto d = YunWonderfulDailog::instance()) d->Close();
        std::filesystem::remove_all(root);
    }
    std::string root;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
    std::string list = "0";
};

void BM_EventList20(benchmark::State& state) {
    EventFolder folder;
    auto d = YunWonderfulDailog::getme();
    for (auto _ : state) {
        d->OnScriptMsg({folder.list});
        benchmark::DoNotOptimize(d->m_cells.size());
    }
    if (d->getListBox(YunWonderfulDailog::kTabList)->comCount() != kActivities) state.SkipWithError("other tabs");
}

void BM_CloneTwentyRows(benchmark::State& state) {
    EventFolder folder;
    auto d = YunWonderfulDailog::getme();
    auto list = std::make_shared<component::K3ListBox>();
    list->setSize(210, 520);
    list->setRowHeight(YunWonderfulDailog::kRowHeight);
    list->setTemplateClass<component::K3Panel>(d->getPanel(YunWonderfulDailog::kTabTemplate));
    for (auto _ : state) {
        list->Clear(true);
        for (int i = 1; i <= kActivities; ++i) {
            auto row = std::dynamic_pointer_cast<component::K3Panel>(list->Addcom(std::nullopt));
            if (auto b = row->getButton(8)) b->setText("活动" + std::to_string(i));
        }
        benchmark::DoNotOptimize(list->comCount());
    }
    list->dispose();
}

// The layout alone in a dialog of its own.
class PlainEventDialog : public component::SingletonDialog<PlainEventDialog> {
public:
    PlainEventDialog() : SingletonDialog("wonderful", kFromLayout) {}
};

void BM_EventWindowBuild(benchmark::State& state) {
    EventFolder folder;
    for (auto _ : state) {
        auto d = YunWonderfulDailog::getme();
        benchmark::DoNotOptimize(d->m_cActiveOp.get());
        d->Close();
    }
}

void BM_PlainDialogBuild(benchmark::State& state) {
    EventFolder folder;
    for (auto _ : state) {
        auto d = PlainEventDialog::getme();
        benchmark::DoNotOptimize(d.get());
        d->Close();
    }
}

}  // namespace

BENCHMARK(BM_EventList20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CloneTwentyRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EventWindowBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainDialogBuild)->Unit(benchmark::kMicrosecond);
