// The growth windows' hot paths.
//
// The divine furnace's redraw of its fragment list: a case-1 reply of a new level with 8 steps
// done over a 20-id track (BM_FurnaceReply: the reply's fields, the level check and the list's
// 14 rows drawn anew, each with its item cell and its received mark) against adding the same 14
// rows from the same row template to a plain list box with their names (BM_PlainListRows). The
// goal is a ratio within 1.5. No display: the window's atlas is never loaded.
//
// The furnace's level display: setProp of a case-1 reply whose level is shown already (two pieces
// of all 22 properties with their lines, two cost rows, the next piece's cell; BM_FurnaceLevel)
// against setBaseitemProp of the same two pieces alone (BM_FurnacePropLines). The goal is a ratio
// within 1.5. The pieces are two rows of a small item and effect table.
//
// The demon ornament window's Change to a category of 12 recipes with a warm pool
// (BM_MoshiChangeWarmPool: the two categories alternate, so every cell comes out of the pool and
// only takes its new recipe) against building the 12 cells fresh each time (BM_MoshiChangeFresh:
// the grid's cells are taken off and the pool emptied, untimed, before each Change). The goal: the
// warm Change within 0.6 of the fresh one. The window is built from the kit's layout "ui_moshi";
// no display, its atlas is never loaded.
//
// The wings window's per-tick work: 100 picture ticks of the wings window with both stages'
// packages loaded (frame texture look-ups, the images' texture and place) against the same 200
// loadSyncTexture look-ups alone. Goal: within 1.3 times the reference. Its automatic upgrade:
// 50 steps driven by the answers on the fake clock (BM_WingAutoSteps) against 50 sendLuaPack
// calls of the same request (BM_TheirSendsAlone). Goal: within 1.5 times the reference.
//
// The hero summon window's switch between two heroes whose model atlases are loaded
// (BM_HeroSwitch: the tab handler, the figures, the attack digits, five new equipment cells and
// the model started from its atlas) against setting the same five labels and five item cells
// alone (BM_HeroLabelsAndCells). The goal is a ratio within 1.5. A software Starling gives the
// model atlases their (one-colour) texture.
//
// The demon ornament window's identify page: the worn and carried lists switched 100 times
// (BM_MoshiListSwitch: tab buttons 66 and 67 in turn, 32 worn and 60 carried ornaments, the grid
// cleared, 28 cells taken off and put back, every cell given its item) against giving the same
// cells the same items alone (BM_MoshiCellsAlone). Goal: within 1.5 times the reference. Its
// property text: DisplayDate of the 14 ranked keys (BM_MoshiDisplayDate: the lines named,
// paired, ranked, set and the label fitted) against splitting and parsing the same entries
// alone (BM_MoshiEntriesAlone). Goal: within 3 times the reference. The window is built from
// the kit's layout "ui_moshi"; no display, its atlas is never loaded.
// The list switch, a Release build on a loaded machine, old and new builds in turn (medians of
// five): 14.4 ms against 0.98 ms (14.7x) before the shared tick's registrations were compared
// by their object first, 8.7 ms against 0.94 ms (9.3x) after. The goal is not met, and cannot be
// for what the switch must do: the reference gives cells that keep their records new items,
// while the switch empties every cell first (each drops its record, so the next item makes a new
// one: the record's construction is 12 % of the profile), takes 28 cells off the grid and puts
// them back (the sheet's atlas and backgrounds set again on each, 13 %), moves each cell off and
// onto the item cells' shared tick (17 %: one walk of about a hundred registrations each way)
// and keeps the shown items' ids (7 %).
// Since then the switch fills the new list's cells in place and empties only the cells past it
// (a refilled cell keeps its record and stays on the tick), and the cells held aside come back
// drawn once without their atlas renamed. Old and new builds in turn, Release, load 11 to 25
// (medians of five, CPU time): 8.1 to 9.4 ms against 0.9 to 1.5 ms (5.7x to 10.7x) before,
// 2.6 to 5.1 ms against 1.0 to 1.8 ms (2.7x to 2.8x) after. The goal is still not met: the
// cells' setitem, which the reference does as well, is 42 % of the profile (the record copy 29 %),
// the shown items' ids 12 % (each read as text from the record's id), the returning cells'
// pictures drawn again 9 % and finding each cell's item box in the grid 7 %.
// A later Release session, before and after a number's text in a power-of-two radix is made by
// shifts into one buffer, where each digit took a division and the text two copies (the shown
// items' ids are two hexadecimal words each; toStringRadix was 10 % of the switch's profile):
// bench-pairs -n 10, two alternating runs of each, load 8: 2.90x / 2.93x the cells alone before
// (1.51 / 1.58 ms), 2.70x / 2.70x after (1.45 / 1.42 ms). Goal 1.5x, not met: the cells' setitem
// (the reference's work) is 41 % of the switch, the record copy in it 29 %; beyond it the
// returning cells' pictures drawn again 11 % and finding each cell's item box 9 %.
//
// The body training window's part data: a reply 1 with all fourteen parts and two 15-entry
// property lists (BM_BodyReply: the parts' grades and frames, both lists built, sorted and set,
// the title, material, experience and order) against splitting and parsing the same fields alone
// (BM_BodyFieldsOnly). The goal is a ratio within 3. The window is built from the kit's layout
// "ui_lianti"; no display, its atlas is never loaded.

// A Release build, one session of 15 interleaved pairs (scripts/bench-pairs) on the shared machine
// (load 17 to 24, four other benchmark programs running beside it): the ornament lists
// switched 2.7x the cells alone (goal 1.5x, not met), DisplayDate 10.7x its entries alone (goal
// 3x, not met).
// DisplayDate's profile (Release, at 10.7x): the label's font sizes scaled 52 % (a pattern
// replace run on every tag, the closing tags and line breaks included), the text built 46 %:
// every entry split and parsed twice (18 %) and the rank looked up as text on every comparison
// of the sort (9 %). Now a tag with no "=" before a quote is kept as it is without the pattern
// (it cannot hold a size), each entry is read once and each line's rank once. bench-pairs -n 10,
// old and new library alternated twice, load 19: 10.73x / 10.84x (15.3 / 15.4 us) before,
// 7.41x / 7.25x (11.0 / 10.6 us) after. Goal 3x, not met: the reference splits and parses the
// entries and nothing else, while the window must name each of them from the text table, build
// its line's markup (two font tags, the number text) and the label must read the 28 sized tags
// through the pattern, which stays: what it takes as a size is the label's own reading.
// The list switch in the same runs: 2.59x / 2.62x, 2.68x / 2.67x (not touched). Its profile at
// 2.6x (the samples under the tab's handler): the cells' setitem 31 % (the record's copy 18 %,
// the reference's work), the returning cells' pictures drawn again 18 % (a walk of each cell's
// components), the items' second ids read as text 13 %, finding each cell's item box 12 %
// (a dynamic cast per child), the cells taken off and put back 11 %; no part beyond the
// reference's own is above a fifth, and none can be left out without the cells losing their
// pictures or their order.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Game.h"
#include "Kelb_Main.h"
#include "assetkit/AtlasWriter.h"
#include "assetkit/LayoutWriter.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3UIManager.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/DynamicObject.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/FrameDriver.h"
#include "rt/Log.h"
#include "starling/core/Starling.h"
#include "starling/display/Sprite.h"
#include "starling/native/Stage.h"
#include "starling/textures/Texture.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/StageTimer.h"
#include "starling/utils/SystemUtil.h"
#include "ui/godfurnace/godfurnaceDialog.h"
#include "ui/godwing/shenyiDialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/herosummon/herosummondialog.h"
#include "ui/PracticeBody/PracticeBodyDialog.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "StructDefines/stItem.h"
#include "StructDefines/stItemBase.h"
#include "StructDefines/stItemLocationNew.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/item/itembox.h"
#include "ui/moshi/Moshi.h"
#include "ui/moshi/MoshiCell2.h"

namespace {

using ui::godfurnace::godfurnaceDialog;

constexpr int kDone = 8;
constexpr int kRows = kDone + 6;

// The kit's layout "godfurnace" in a fresh application folder, the UI layers and a warrior.
struct FurnaceFolder {
    FurnaceFolder() {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        root = (std::filesystem::temp_directory_path() / "vomira_bench_growth_XXXXXX").string();
        if (!mkdtemp(root.data())) std::abort();
        rt::FileRoots::set({root + "/app", root + "/storage", root + "/documents"});
        std::filesystem::create_directories(root + "/app/assets/ui");
        const std::string source = rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/ui/godfurnace.json", 1 << 24);
        const auto bytes = assetkit::LayoutWriter::write(source, assetkit::LayoutWriter::Encoding::Json, false);
        std::ofstream(root + "/app/assets/ui/godfurnace.Xml", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        Game::mainPlayer()->m_nJob = 1;
        for (int i = 1; i <= 20; ++i) track.push_back(6300 + i);
    }
    // Another layout of the kit in the same folder.
    void layout(const std::string& name) const {
        const std::string source = rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/ui/" + name + ".json", 1 << 24);
        const auto bytes = assetkit::LayoutWriter::write(source, assetkit::LayoutWriter::Encoding::Json, false);
        std::ofstream(root + "/app/assets/ui/" + name + ".Xml", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ~FurnaceFolder() { std::filesystem::remove_all(root); }
    std::string root;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
    std::vector<int> track;
};

void BM_FurnaceReply(benchmark::State& state) {
    FurnaceFolder folder;
    auto d = godfurnaceDialog::getme();
    d->m_cItemArr3 = folder.track;
    int level = 0;
    for (auto _ : state) {
        ++level;
        d->OnScriptMsg({"1+" + std::to_string(kDone) + "+" + std::to_string(5000 + level) + "+" +
                        std::to_string(5001 + level) + "+100+250+20+5+20"});
        benchmark::DoNotOptimize(d->m_cTouchsheet->comCount());
    }
    if (d->m_cTouchsheet->comCount() != kRows) state.SkipWithError("the reply drew another number of rows");
    d->Close();
}

void BM_PlainListRows(benchmark::State& state) {
    FurnaceFolder folder;
    auto d = godfurnaceDialog::getme();
    auto list = std::make_shared<component::K3ListBox>();
    list->setSize(400, 520);
    list->setRowHeight(godfurnaceDialog::kRowHeight);
    list->setTemplateClass<component::K3Panel>(d->getPanel(godfurnaceDialog::kRowTemplate));
    for (auto _ : state) {
        list->Clear(true);
        for (int i = 0; i < kRows; ++i) {
            auto row = std::dynamic_pointer_cast<component::K3Panel>(list->Addcom(std::nullopt));
            row->setVisible(true);
            if (auto name = row->getLabel(36)) name->setHtmlText("碎片" + std::to_string(folder.track[size_t(i)]));
            if (auto mark = row->getLabel(122)) mark->setVisible(i < kDone);
        }
        list->refresh();
        benchmark::DoNotOptimize(list->comCount());
    }
    list->dispose();
    d->Close();
}

}  // namespace

BENCHMARK(BM_FurnaceReply)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainListRows)->Unit(benchmark::kMicrosecond);

namespace {

// Two pieces granting every one of the 22 properties.
void furnacePieces() {
    auto assets = starling::utils::AssetManager::getme();
    const std::string items = "id,name,type,subtype,job,effectid1,namecolor\r\n10188,p9,2,13,0,10188,5\r\n"
                              "10189,p10,2,13,0,10189,6\r\n";
    std::string effects = "effectid,maxhp,maxmp,maxdc,mindc,maxmc,minmc,maxsc,minsc,maxac,minac,maxmac,minmac,hit,dodge,"
                          "hpresume,mpresume,lucky,atkspeed,atkvampire,atkvammp,crit,critresi,atkcrit,toughness,"
                          "penetrate,reduceinjuries,rebound";
    for (int id : {10188, 10189}) {
        effects += "\r\n" + std::to_string(id);
        for (int c = 1; c <= 27; ++c) effects += "," + std::to_string(c * 37 + id % 7);
    }
    effects += "\r\n";
    assets->addByteArray("mydb_item_base_tbl", std::make_shared<rt::ByteArray>(items.data(), items.size()));
    assets->addByteArray("mydb_effect_base_tbl", std::make_shared<rt::ByteArray>(effects.data(), effects.size()));
    mydb_gamecfg::Init_mydb_cfg();
}

std::shared_ptr<StructDefines::stItem> pieceRecord(int base) {
    auto it = std::make_shared<StructDefines::stItem>();
    it->dwBaseID = base;
    it->getbase();
    return it;
}

void BM_FurnaceLevel(benchmark::State& state) {
    FurnaceFolder folder;
    furnacePieces();
    auto d = godfurnaceDialog::getme();
    // The level shown once: the repeated reply redraws the costs, the cell and the lines only.
    d->setProp(kDone, 10188, 10189, 100, 250, {}, 10, 20, 5);
    for (auto _ : state) {
        d->setProp(kDone, 10188, 10189, 100, 250, {}, 10, 20, 5);
        benchmark::DoNotOptimize(d->m_cNextlabel->text().size());
    }
    if (d->m_cNowlabel->text().empty() || d->m_cNextlabel->text().empty())
        state.SkipWithError("the pieces had no lines");
    d->Close();
}

void BM_FurnacePropLines(benchmark::State& state) {
    FurnaceFolder folder;
    furnacePieces();
    auto d = godfurnaceDialog::getme();
    const auto now = pieceRecord(10188);
    const auto next = pieceRecord(10189);
    for (auto _ : state) {
        benchmark::DoNotOptimize(d->setBaseitemProp(now.get()).size());
        benchmark::DoNotOptimize(d->setBaseitemProp(next.get()).size());
    }
    if (d->setBaseitemProp(now.get()).empty()) state.SkipWithError("the pieces had no lines");
    d->Close();
}

}  // namespace

BENCHMARK(BM_FurnaceLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FurnacePropLines)->Unit(benchmark::kMicrosecond);

namespace {

using ui::moshi::Moshi;

constexpr int kRecipes = 12;

// The layout as "assets/ui/ui_moshi.Xml" of a fresh application folder, and the window's texts:
// categories A and B of 12 recipes each.
struct MoshiFolder {
    MoshiFolder() {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        root = (std::filesystem::temp_directory_path() / "vomira_bench_moshi_XXXXXX").string();
        if (!mkdtemp(root.data())) std::abort();
        rt::FileRoots::set({root + "/app", root + "/storage", root + "/documents"});
        std::filesystem::create_directories(root + "/app/assets/ui");
        const std::string source = rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/ui/ui_moshi.json", 1 << 24);
        const auto bytes = assetkit::LayoutWriter::write(source, assetkit::LayoutWriter::Encoding::Json, false);
        std::ofstream(root + "/app/assets/ui/ui_moshi.Xml", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::string a = "A", b = "B";
        for (int i = 0; i < kRecipes; ++i) {
            a += "+" + std::to_string(101 + i);
            b += "+" + std::to_string(201 + i);
        }
        std::string table = "@node type=moshi_str id=1 str=A+B\r\n@node type=moshi_str id=2 str=" + a + "," + b + "\r\n";
        // The identify page's property names.
        for (int key : {1, 3, 5, 7, 9, 11, 15, 22, 23, 24, 25, 27, 36, 382})
            table += "@node type=moshi_type id=" + std::to_string(key) + " str=属性" + std::to_string(key) + "\r\n";
        starling::utils::BdfManager::resetGlobalString();
        starling::utils::AssetManager::getme()->addByteArray(
            "string", std::make_shared<rt::ByteArray>(rt::encodeText(table, "gb2312")));
        starling::utils::BdfManager::setGlobalString("string");
    }
    ~MoshiFolder() {
        if (auto w = Moshi::instance()) w->Close();
        std::filesystem::remove_all(root);
    }
    std::string root;
};

void BM_MoshiChangeWarmPool(benchmark::State& state) {
    MoshiFolder folder;
    auto w = Moshi::getme();
    w->Change("A");
    w->Change("B");
    bool a = true;
    for (auto _ : state) {
        w->Change(a ? "A" : "B");
        a = !a;
        benchmark::DoNotOptimize(w->cellpool.size());
    }
    state.counters["pooled"] = static_cast<double>(w->cellpool.size());
}

void BM_MoshiChangeFresh(benchmark::State& state) {
    MoshiFolder folder;
    auto w = Moshi::getme();
    for (auto _ : state) {
        state.PauseTiming();
        w->Change("");  // no recipes: the grid's cells go to the pool, which is then emptied
        for (const auto& cell : w->cellpool) cell->dispose();
        w->cellpool.clear();
        state.ResumeTiming();
        w->Change("A");
        benchmark::DoNotOptimize(w->cellpool.size());
    }
}

}  // namespace

BENCHMARK(BM_MoshiChangeWarmPool)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoshiChangeFresh)->Unit(benchmark::kMicrosecond);

namespace {

using ui::godwing::shenyiDialog;
using starling::utils::AssetManager;

constexpr int kTicks = 100;
constexpr int kIcons[] = {100001, 100002};

std::string source(const std::string& rel) {
    return rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/" + rel, 1 << 22);
}

mydb_gamecfg::Row row(const char* idColumn, int id, const char* column, int value) {
    auto r = std::make_shared<rt::DynamicObject>();
    r->set(idColumn, rt::Value(id));
    r->set(column, rt::Value(value));
    return r;
}

// The window on a headless Starling with the kit's layout, atlas and wing packages, after the
// answer to its open request, both pictures shown.
struct World {
    World() {
        namespace fs = std::filesystem;
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        folder = (fs::temp_directory_path() / "vomira-bench-XXXXXX").string();
        if (!mkdtemp(folder.data())) std::abort();
        for (const char* d : {"/app/assets/ui", "/storage", "/documents"}) fs::create_directories(folder + d);
        rt::FileRoots::set({folder + "/app", folder + "/storage", folder + "/documents"});
        starling::utils::SystemUtil::reset();
        const std::string plat = folder + "/app/assets/" + starling::utils::SystemUtil::platDir();
        auto write = [](const std::string& file, const std::vector<uint8_t>& bytes) {
            fs::create_directories(fs::path(file).parent_path());
            std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                        static_cast<std::streamsize>(bytes.size()));
        };
        for (const char* a : {"ui_base", "ui_godwing"})
            write(plat + "/textures/" + a + ".vmpk",
                  assetkit::AtlasWriter::package(assetkit::AtlasWriter::fromSource(source(std::string("assets/textures/") + a + ".json"))));
        for (int icon : kIcons) {
            const std::string name = "wingimg_" + std::to_string(icon);
            write(plat + "/godwing/" + name + ".vmpk",
                  assetkit::AtlasWriter::package(assetkit::AtlasWriter::fromSource(source("assets/textures/" + name + ".json"))));
        }
        fs::copy_file(std::string(VOMIRA_SOURCE_DIR) + "/assets/ui/godwingnew.json", folder + "/app/assets/ui/godwingnew.Xml");
        mydb_gamecfg::mydb_item_base_Array = std::make_shared<mydb_gamecfg::PendingRows>(
            mydb_gamecfg::Rows{row("id", 2001, "icon", 100001), row("id", 2002, "icon", 100002)}, "id");
        mydb_gamecfg::mydb_effect_base_Array = std::make_shared<mydb_gamecfg::PendingRows>(
            mydb_gamecfg::Rows{row("effectid", 2001, "maxhp", 120), row("effectid", 2002, "maxhp", 300)}, "effectid");

        native = std::make_shared<starling::native::Stage>(1366, 768, "bench");
        starling = std::make_shared<starling::core::Starling>(
            [] { return std::make_shared<starling::display::Sprite>(); }, native, std::nullopt, "software");
        starling::utils::StageTimer::install(*starling);
        starling->start();
        driver.turn(0);
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        assets = AssetManager::getme();
        dialog = shenyiDialog::getme();
        dialog->OnScriptMsg({"1+0+2001+2002+15+100+5000-3"});
        for (int i = 0; i < 2000 && !bothShown(); ++i) driver.turn(50);
        if (!bothShown()) std::abort();
        // The timer's own ticks stay out of the measurement.
        dialog->stopTime();
    }
    bool bothShown() const {
        for (int id : {shenyiDialog::kNowHolder, shenyiDialog::kNextHolder}) {
            const auto p = dialog->getPanel(id);
            if (!p || p->numChildren() == 0) return false;
        }
        // Every frame of both packages is at hand.
        for (int icon : kIcons)
            for (int f = 1; f <= shenyiDialog::kFrames; ++f)
                if (!assets->loadSyncTexture(shenyiDialog::wingPackage(icon), "wingimg_" + std::to_string(icon),
                                             shenyiDialog::wingFrame(icon, f), false, false, true, false))
                    return false;
        return true;
    }

    std::string folder;
    rt::FrameDriver driver;
    std::shared_ptr<starling::native::Stage> native;
    std::shared_ptr<starling::core::Starling> starling;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
    std::shared_ptr<AssetManager> assets;
    std::shared_ptr<shenyiDialog> dialog;
};

World& world() {
    static World* w = new World();
    return *w;
}

void BM_WingPictureTicks(benchmark::State& state) {
    World& w = world();
    for (auto _ : state)
        for (int i = 0; i < kTicks; ++i) w.dialog->__onWingTime(nullptr);
}
BENCHMARK(BM_WingPictureTicks);

void BM_TheirLookupsAlone(benchmark::State& state) {
    World& w = world();
    std::vector<std::string> packages, atlases;
    std::vector<std::vector<std::string>> frames(std::size(kIcons));
    for (size_t k = 0; k < std::size(kIcons); ++k) {
        packages.push_back(shenyiDialog::wingPackage(kIcons[k]));
        atlases.push_back("wingimg_" + std::to_string(kIcons[k]));
        for (int f = 1; f <= shenyiDialog::kFrames; ++f) frames[k].push_back(shenyiDialog::wingFrame(kIcons[k], f));
    }
    for (auto _ : state)
        for (int i = 0; i < kTicks; ++i) {
            const size_t f = static_cast<size_t>(i % shenyiDialog::kFrames);
            benchmark::DoNotOptimize(w.assets->loadSyncTexture(packages[0], atlases[0], frames[0][f], true, false, true, false));
            benchmark::DoNotOptimize(w.assets->loadSyncTexture(packages[1], atlases[1], frames[1][f], false, false, true, false));
        }
}
BENCHMARK(BM_TheirLookupsAlone);

// The automatic upgrade: 50 steps, each the answer "go on" a second after the last request
// (the bar, the next request and the material label), against 50 sendLuaPack calls of the same
// request alone. Goal: within 1.5 times the reference.
constexpr int kAutoSteps = 50;

void BM_WingAutoSteps(benchmark::State& state) {
    World& w = world();
    w.dialog->setVisible(true);
    w.dialog->m_bAutoG = true;
    for (auto _ : state)
        for (int i = 0; i < kAutoSteps; ++i) {
            w.driver.clock().advance(shenyiDialog::kAutoGapMs);
            w.dialog->OnScriptMsg({"2+0+20+100+1"});
        }
    w.dialog->m_bAutoG = false;
}
BENCHMARK(BM_WingAutoSteps);

void BM_TheirSendsAlone(benchmark::State& state) {
    world();
    for (auto _ : state)
        for (int i = 0; i < kAutoSteps; ++i)
            ui::lua::LuaScript::sendLuaPack(shenyiDialog::kUpgradeCall, "shenyiDialog`2,9,0,1", 1, false, false);
}
BENCHMARK(BM_TheirSendsAlone);

}  // namespace

namespace {

using ui::herosummon::herosummondialog;

// The hero window with heroes 1 and 2 in the table (their equipment five ids each) and their
// model atlases loaded.
struct HeroWindow {
    HeroWindow() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        native = std::make_shared<starling::native::Stage>(64, 64, "bench");
        starling = std::make_shared<starling::core::Starling>(
            [] { return std::make_shared<starling::display::Sprite>(); }, native, std::nullopt, "software");
        starling->start();
        starling::utils::StageTimer::install(*starling);
        driver.turn(0);
        folder.layout("herosummondialog");
        mydb_gamecfg::mydb_herosummon_map = std::make_shared<starling::utils::HashMap>();
        mydb_gamecfg::mydb_herosummon_idMap = std::make_shared<starling::utils::HashMap>();
        auto assets = starling::utils::AssetManager::getme();
        for (int i = 1; i <= 2; ++i) {
            rt::Value row = rt::Value::newObject();
            for (const char* f : {"hp", "attack", "defense", "regeneration"}) row.set(f, rt::Value(std::to_string(1234 * i)));
            row.set("id", rt::Value(std::to_string(i)));
            row.set("heroId", rt::Value(std::to_string(60010 + i)));
            row.set("btnId", rt::Value(std::to_string(4 + i)));
            row.set("equipID", rt::Value("501#502#503#504#505"));
            mydb_gamecfg::mydb_herosummon_map->put(rt::Value(i), row);
            mydb_gamecfg::mydb_herosummon_idMap->put(rt::Value(std::to_string(60010 + i)), row);
            auto atlas = std::make_shared<starling::textures::TextureAtlas>(starling::textures::Texture::fromColor(64, 64));
            for (int f = 1; f <= 8; ++f)
                atlas->addRegion("y" + std::to_string(i) + "_" + std::to_string(f), starling::geom::Rectangle(0, 0, 8, 8));
            assets->addTextureAtlas("hero_" + std::to_string(i), atlas);
        }
        d = herosummondialog::getme();
    }
    ~HeroWindow() {
        d->Close();
    }
    rt::FrameDriver driver;
    std::shared_ptr<starling::native::Stage> native;
    std::shared_ptr<starling::core::Starling> starling;
    FurnaceFolder folder;
    std::shared_ptr<herosummondialog> d;
};

void BM_HeroSwitch(benchmark::State& state) {
    HeroWindow w;
    int tab = 5;
    for (auto _ : state) {
        tab = tab == 5 ? 6 : 5;
        w.d->getButton(tab)->onClick();
        benchmark::DoNotOptimize(w.d->m_items.size());
    }
    if (w.d->m_items.size() != 5 || !w.d->_bossMc->running()) state.SkipWithError("the switch showed another hero");
}

void BM_HeroLabelsAndCells(benchmark::State& state) {
    HeroWindow w;
    std::vector<std::shared_ptr<ui::item::itembox>> cells;
    int hero = 1;
    for (auto _ : state) {
        hero = 3 - hero;
        const std::string v = std::to_string(1234 * hero);
        for (int id : {23, 24, 25, 26}) w.d->getLabel(id)->setText(v);
        w.d->getLabel(76)->setHtmlText(v);
        for (const auto& c : cells) c->dispose();
        cells.clear();
        for (int i = 0; i < 5; ++i) {
            auto cell = std::make_shared<ui::item::itembox>();
            cell->setItemIdandCount(501 + i, 1, 0, 0, 0);
            w.d->eq_items[size_t(i)]->addChild(cell);
            cells.push_back(cell);
        }
        benchmark::DoNotOptimize(cells.size());
    }
    for (const auto& c : cells) c->dispose();
}

}  // namespace

BENCHMARK(BM_HeroSwitch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeroLabelsAndCells)->Unit(benchmark::kMicrosecond);

namespace {

using ui::PracticeBody::PracticeBodyDialog;

// Reply 1 of part 2: the fourteen parts at levels of every grade, and both lists with all
// fifteen property codes.
std::string bodyReply(int level) {
    std::string parts;
    int n = 0;
    for (int p : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 17, 18, 19})
        parts += (parts.empty() ? "" : "-") + std::to_string(p) + "=" + std::to_string((level + 3 * n++) % 41);
    auto list = [](int l) {
        std::string out;
        for (int code : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 22, 23, 24, 25, 27})
            out += (out.empty() ? "" : "-") + std::to_string(code) + "=" + std::to_string(l * code);
        return out;
    };
    return "1+" + parts + "+" + std::to_string(level % 41) + "+" + std::to_string(level % 40) + "+" + list(level) +
           "+30+240+172=3+0+" + list(level + 1);
}

void BM_BodyReply(benchmark::State& state) {
    FurnaceFolder folder;
    folder.layout("ui_lianti");
    auto d = PracticeBodyDialog::getme();
    int level = 0;
    for (auto _ : state) {
        const std::string reply = bodyReply(++level);
        d->OnScriptMsg({reply});
        benchmark::DoNotOptimize(d->stri.size());
    }
    if (d->NumBer != 240 || d->stri.empty()) state.SkipWithError("the reply was not shown");
    d->Close();
}

void BM_BodyFieldsOnly(benchmark::State& state) {
    int level = 0;
    int64_t sum = 0;
    for (auto _ : state) {
        const std::string reply = bodyReply(++level);
        const auto fields = rt::split(reply, "+");
        for (size_t f : {size_t{1}, size_t{4}, size_t{9}}) {
            for (const auto& entry : rt::split(fields[f], "-")) {
                const auto pair = rt::split(entry, "=");
                sum += rt::parseIntLenient(pair[0], 10) + rt::parseIntLenient(pair.size() > 1 ? pair[1] : "", 10);
            }
        }
        for (size_t f : {size_t{2}, size_t{3}, size_t{5}, size_t{6}, size_t{8}}) sum += rt::parseIntLenient(fields[f], 10);
        benchmark::DoNotOptimize(sum);
    }
}

}  // namespace

BENCHMARK(BM_BodyReply)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BodyFieldsOnly)->Unit(benchmark::kMicrosecond);

namespace {

using ui::moshi::Moshi;

constexpr int kSwitches = 100;
constexpr int kWorn = Moshi::HERO_COUNT;
constexpr int kCarried = Moshi::kGridRows * Moshi::kGridColumns;

// An ornament of subtype 22 with its own unique id.
std::shared_ptr<StructDefines::stItem> ornament(uint32_t id) {
    auto item = std::make_shared<StructDefines::stItem>();
    item->dwBaseID = 7900;
    auto base = std::make_shared<StructDefines::stItemBase>();
    base->type = 2;
    base->sontype = 2;
    base->subtype = StructDefines::stItem::EQUIP_HUXIN;
    item->ItemBase = base;
    auto key = std::make_shared<rt::ByteArray>();
    key->setEndian("littleEndian");
    key->writeUnsignedInt(id);
    key->writeUnsignedInt(0);
    item->setI64ItemID(key);
    item->setCount(1);
    return item;
}

// The window on its identify page with 32 worn and 60 carried ornaments.
struct IdentifyPage {
    IdentifyPage() {
        for (int i = 0; i < kWorn; ++i) {
            auto item = ornament(0x1000 + static_cast<uint32_t>(i));
            // Body parts from 16 on: none is 15, which the list leaves out.
            item->location = std::make_shared<StructDefines::stItemLocationNew>(1, 0, 16 + i);
            ui::character::characterDialog::getEquipArr()->setItem(item);
            worn.push_back(item);
        }
        for (int i = 0; i < kCarried; ++i) {
            auto item = ornament(0x2000 + static_cast<uint32_t>(i));
            ui::bag::m_cAllItemMap->setItem(item);
            carried.push_back(item);
        }
        w = Moshi::getme();
        w->getTab(Moshi::kTab)->setSelectIndex(1);
    }
    ~IdentifyPage() {
        ui::character::characterDialog::getEquipArr()->clearItems();
        ui::bag::m_cAllItemMap->clearItems();
    }
    std::shared_ptr<Moshi> w;
    std::vector<std::shared_ptr<StructDefines::stItem>> worn, carried;
};

void BM_MoshiListSwitch(benchmark::State& state) {
    MoshiFolder folder;
    IdentifyPage page;
    const auto wornTab = page.w->getTabButton(Moshi::kWornTab);
    const auto carriedTab = page.w->getTabButton(Moshi::kCarriedTab);
    for (auto _ : state) {
        for (int i = 0; i < kSwitches; ++i) (i % 2 ? wornTab : carriedTab)->onClick();
        benchmark::DoNotOptimize(page.w->gridCount());
    }
    if (page.w->gridCount() != kWorn || !page.w->gridBox(kWorn - 1)->hasItem())
        state.SkipWithError("the worn list was not shown");
}

void BM_MoshiCellsAlone(benchmark::State& state) {
    MoshiFolder folder;
    IdentifyPage page;
    page.w->getTabButton(Moshi::kCarriedTab)->onClick();
    std::vector<std::shared_ptr<ui::item::itembox>> cells;
    for (int i = 0; i < kCarried; ++i) cells.push_back(page.w->gridBox(i));
    for (auto _ : state) {
        for (int i = 0; i < kSwitches; ++i) {
            const auto& items = i % 2 ? page.worn : page.carried;
            for (size_t c = 0; c < items.size(); ++c) cells[c]->setitem(items[c]);
        }
        benchmark::DoNotOptimize(cells.back()->hasItem());
    }
}

// The 14 ranked keys, the pairs' second keys among them, in an order of their own.
const std::vector<std::string>& identifyEntries() {
    static const std::vector<std::string> entries{"38=2",   "27=150", "1=5000", "4=80",  "3=120", "15=3",  "5=40",
                                                  "6=20",   "22=250", "24=12",  "23=7",  "25=300", "36=9", "7=30",
                                                  "8=10",   "9=5",    "10=2",   "11=6",  "12=3"};
    return entries;
}

void BM_MoshiDisplayDate(benchmark::State& state) {
    MoshiFolder folder;
    auto w = Moshi::getme();
    w->getTab(Moshi::kTab)->setSelectIndex(1);
    const auto& entries = identifyEntries();
    for (auto _ : state) {
        w->DisplayDate(entries, true);
        benchmark::DoNotOptimize(w->getLabel(Moshi::kPropList1)->text().size());
    }
    if (w->getLabel(Moshi::kPropList1)->text().empty()) state.SkipWithError("no property text");
}

void BM_MoshiEntriesAlone(benchmark::State& state) {
    const auto& entries = identifyEntries();
    int64_t sum = 0;
    for (auto _ : state) {
        for (const auto& entry : entries) {
            const auto pair = rt::split(entry, "=");
            sum += rt::parseIntLenient(pair[0], 10) + rt::parseIntLenient(pair.size() > 1 ? pair[1] : "", 10);
        }
        benchmark::DoNotOptimize(sum);
    }
}

}  // namespace

BENCHMARK(BM_MoshiListSwitch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoshiCellsAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoshiDisplayDate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoshiEntriesAlone)->Unit(benchmark::kMicrosecond);
