// The item cell and the item detail panel.
//
// The shell's icon tick over 600 item cells of which 60 shine: one dispatch of the tick event,
// each shining cell stepping its frame (BM_IconTickOverCells), against the same 60 frame look-ups
// and texture changes in a loop (BM_IconTickReference). Goal: within 2 times the loop, and no
// allocation per tick.
//
// The detail panel showing a strengthened sword with refined lines on a panel built from the
// kit's layout, with the kit's tables and texts (BM_ShowSwordFirst: the panel freshly built,
// untimed, before each showing; every label's text composed), against rendering the same lines,
// without their tags, with SDL_ttf alone at each label's size and width (BM_SwordLinesTtf). Goal:
// within 2 times. Showing it again on the panel that shows it (BM_ShowSwordAgain): within 0.3
// times the first showing. Runs on SDL's offscreen driver with a software Starling.
//
// Measured in a Release build on a shared machine (load about 15), medians of 3 repetitions:
//   BM_IconTickOverCells   3.8 us, no allocation per tick   BM_IconTickReference   2.5 us  (1.5 x)
//   BM_ShowSwordFirst      265 us, 27 labels                BM_SwordLinesTtf       152 us  (1.7 x)
//   BM_ShowSwordAgain       37 us                                                          (0.14 x the first)
// The tick was 6.1 us against 2.5 us (2.4 x) with one allocation per tick while the shell made
// a new event for each tick and the dispatcher copied each listener's weak reference three
// times; the shell now sends one kept event, the dispatcher looks at each listener's object once,
// and the cells' step takes no event, so nothing casts it.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CountedNew.h"
#include "Game.h"
#include "StructDefines/cNpProperty.h"
#include "StructDefines/stItem.h"
#include "assetkit/GlobalTextWriter.h"
#include "assetkit/LayoutWriter.h"
#include "assetkit/TableWriter.h"
#include "component/K3Label.h"
#include "component/K3UIManager.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "rt/ByteArray.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/MainLoop.h"
#include "starling/core/Starling.h"
#include "starling/display/Sprite.h"
#include "starling/native/Stage.h"
#include "starling/text/FontMap.h"
#include "starling/text/TextField.h"
#include "starling/utils/BdfManager.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/item/itemshowpanel.h"
#include "ui/strengthenMsg/strengthenItemStruct.h"
#include "StructDefines/stItemBase.h"
#include "rt/Log.h"
#include "starling/display/Image.h"
#include "starling/events/Event.h"
#include "starling/textures/Texture.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"
#include "ui/item/itembox.h"

namespace {

constexpr int kCells = 600;
constexpr int kShining = 60;

// An "itemicons" atlas with the four shine families' ten frames each.
void installAtlas() {
    static const bool done = [] {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        auto atlas = std::make_shared<starling::textures::TextureAtlas>(starling::textures::Texture::fromColor(512, 512));
        for (int f = 1; f <= 4; ++f)
            for (int n = 1; n <= 10; ++n)
                atlas->addRegion("itemiconMc" + std::to_string(f) + "_" + std::to_string(n),
                                 starling::geom::Rectangle((n - 1) * 40, (f - 1) * 40, 40, 40));
        starling::utils::AssetManager::getme()->addTextureAtlas(ui::item::itembox::kAtlas, atlas);
        return true;
    }();
    (void)done;
}

struct Cells {
    std::vector<std::shared_ptr<ui::item::itembox>> cells;
    Cells() {
        installAtlas();
        auto plain = std::make_shared<StructDefines::stItemBase>();
        auto shining = std::make_shared<StructDefines::stItemBase>();
        shining->goditemcolor = 1;
        shining->namecolortype = 5;
        for (int i = 0; i < kCells; ++i) {
            auto c = std::make_shared<ui::item::itembox>(3);
            c->m_cItem()->dwBaseID = 7001;
            c->m_cItem()->ItemBase = i % (kCells / kShining) == 0 ? shining : plain;
            c->setHideEffect(false);
            cells.push_back(c);
        }
    }
    ~Cells() {
        for (const auto& c : cells) c->dispose();
    }
};

void BM_IconTickOverCells(benchmark::State& state) {
    Cells cells;
    // The shell's tick, as its frame handler sends it.
    Game::tickIcons();
    const long before = benchsupport::g_allocs.load();
    for (auto _ : state) Game::tickIcons();
    state.counters["allocs/tick"] =
        double(benchsupport::g_allocs.load() - before) / double(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_IconTickOverCells);

void BM_IconTickReference(benchmark::State& state) {
    installAtlas();
    std::vector<std::shared_ptr<starling::display::Image>> images;
    for (int i = 0; i < kShining; ++i) images.push_back(std::make_shared<starling::display::Image>());
    std::vector<std::string> names;
    for (int n = 1; n <= 10; ++n) names.push_back("itemiconMc1_" + std::to_string(n));
    const auto assets = starling::utils::AssetManager::getme();
    int frame = 0;
    for (auto _ : state) {
        for (const auto& img : images)
            if (auto t = assets->getTextureInAtlas(ui::item::itembox::kAtlas, names[size_t(frame)])) img->setTexture(std::move(t));
        frame = (frame + 1) % 10;
    }
}
BENCHMARK(BM_IconTickReference);

using ui::item::itemshowpanel;

std::string source(const std::string& rel) {
    return rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/" + rel, 1 << 24);
}

// A fresh application folder with the kit's layout "itemshowpanel", the kit's item, effect and
// strengthening tables, the item texts, the UI layers and a warrior, and a software Starling on
// the offscreen driver; kept for the run.
void installPanelWorld() {
    static std::shared_ptr<starling::native::Stage> native;
    static std::shared_ptr<starling::core::Starling> st;
    static std::vector<std::shared_ptr<starling::display::Sprite>> layers;
    if (st) return;
    rt::setLogSink([](rt::LogLevel, const std::string&) {});
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    static std::string root = (std::filesystem::temp_directory_path() / "vomira_bench_itemcell_XXXXXX").string();
    if (!mkdtemp(root.data())) std::abort();
    rt::FileRoots::set({root + "/app", root + "/storage", root + "/documents"});
    std::filesystem::create_directories(root + "/app/assets/ui");
    const auto layout = assetkit::LayoutWriter::write(source("assets/ui/itemshowpanel.json"),
                                                      assetkit::LayoutWriter::Encoding::Json, false);
    std::ofstream(root + "/app/assets/ui/itemshowpanel.Xml", std::ios::binary)
        .write(reinterpret_cast<const char*>(layout.data()), static_cast<std::streamsize>(layout.size()));
    std::atexit([] { std::filesystem::remove_all(root); });

    native = std::make_shared<starling::native::Stage>(1366, 768);
    st = std::make_shared<starling::core::Starling>([] { return std::make_shared<starling::display::Sprite>(); },
                                                    native, std::nullopt, "software");
    st->stage()->setStageWidth(1366);
    st->stage()->setStageHeight(768);
    st->start();
    rt::MainLoop::instance().turn();
    for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
    component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);

    const auto assets = starling::utils::AssetManager::getme();
    for (const char* t : {"mydb_item_base_tbl", "mydb_effect_base_tbl", "clientdb_strengthen", "clientdb_zhuling"}) {
        const auto bytes = assetkit::TableWriter::encode(assetkit::TableWriter::fromSource(source(std::string("assets/tables/") + t + ".csv")));
        assets->addByteArray(t, std::make_shared<rt::ByteArray>(bytes));
    }
    mydb_gamecfg::Init_mydb_cfg();
    ui::strengthenMsg::strengthenItemStruct::init();
    using assetkit::GlobalTextWriter;
    auto records = GlobalTextWriter::fromSource(source("assets/texts/itemcell.json"));
    for (const char* extra : {"assets/texts/items.json", "assets/texts/ui.json"}) {
        const auto more = GlobalTextWriter::fromSource(source(extra));
        records.insert(records.end(), more.begin(), more.end());
    }
    starling::utils::BdfManager::resetGlobalString();
    assets->addByteArray("string", std::make_shared<rt::ByteArray>(GlobalTextWriter::encode(records)));
    starling::utils::BdfManager::setGlobalString("string");
    Game::mainPlayer()->m_nJob = 1;
}

// The kit's sword (item 7001) strengthened 5 times, with 3 souls, a lucky extra property and two
// refined properties.
std::shared_ptr<StructDefines::stItem> strengthenedSword() {
    auto it = std::make_shared<StructDefines::stItem>();
    it->setI64ItemID(std::make_shared<rt::ByteArray>(std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0}));
    it->dwBaseID = 7001;
    it->getbase();
    it->setCount(1);
    it->location = std::make_shared<StructDefines::stItemLocationNew>();
    it->location->btLocation = 3;
    it->btStrengCount = 5;
    it->btSoulCount = 3;
    it->Nonpareils.push_back(std::make_shared<StructDefines::cNpProperty>(1, StructDefines::stItem::NONPAREIL_TYPE_Lucky, 3));
    for (int t : {22, 1}) it->XL_Nonpareils.push_back(std::make_shared<StructDefines::cNpProperty>(1, t, 1550));
    it->updataXLprops();
    return it;
}

// Every label under a display object.
void labelsUnder(const std::shared_ptr<starling::display::DisplayObject>& o,
                 std::vector<std::shared_ptr<component::K3Label>>& out) {
    if (auto l = std::dynamic_pointer_cast<component::K3Label>(o)) out.push_back(l);
    if (auto c = std::dynamic_pointer_cast<starling::display::DisplayObjectContainer>(o))
        for (int i = 0; i < c->numChildren(); ++i) labelsUnder(c->getChildAt(i), out);
}

// Shows the sword and composes the text of every label that has one, as the next draw would.
int showSword(const std::shared_ptr<itemshowpanel>& p, const std::shared_ptr<StructDefines::stItem>& sword) {
    p->showitempanel(sword, ui::item::itemboxContainerPanel::TYPE_BAG, nullptr, 0, starling::geom::Point(300, 0));
    std::vector<std::shared_ptr<component::K3Label>> labels;
    labelsUnder(p, labels);
    int composed = 0;
    for (const auto& l : labels)
        if (!l->text().empty()) {
            benchmark::DoNotOptimize(l->m_TextField()->textBounds());
            ++composed;
        }
    return composed;
}

void BM_ShowSwordFirst(benchmark::State& state) {
    installPanelWorld();
    const auto sword = strengthenedSword();
    int labels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (auto old = itemshowpanel::instance()) old->Close();
        auto p = itemshowpanel::getme();
        state.ResumeTiming();
        labels = showSword(p, sword);
    }
    state.counters["labels"] = labels;
    itemshowpanel::getme()->Close();
}
BENCHMARK(BM_ShowSwordFirst)->Unit(benchmark::kMicrosecond);

void BM_ShowSwordAgain(benchmark::State& state) {
    installPanelWorld();
    const auto sword = strengthenedSword();
    auto p = itemshowpanel::getme();
    showSword(p, sword);
    for (auto _ : state) showSword(p, sword);
    p->Close();
}
BENCHMARK(BM_ShowSwordAgain)->Unit(benchmark::kMicrosecond);

// The text of rich text without its tags and with the usual entities read.
std::string plainOf(const std::string& html) {
    std::string out;
    bool inTag = false;
    for (size_t i = 0; i < html.size(); ++i) {
        const char c = html[i];
        if (c == '<') inTag = true;
        else if (c == '>') inTag = false;
        else if (!inTag) out += c;
    }
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
        for (size_t at = out.find(from); at != std::string::npos; at = out.find(from, at + to.size()))
            out.replace(at, from.size(), to);
    return out;
}

void BM_SwordLinesTtf(benchmark::State& state) {
    installPanelWorld();
    struct Line {
        std::string text;
        int size;
        Uint32 width;
    };
    std::vector<Line> lines;
    {
        auto p = itemshowpanel::getme();
        showSword(p, strengthenedSword());
        std::vector<std::shared_ptr<component::K3Label>> labels;
        labelsUnder(p, labels);
        for (const auto& l : labels)
            if (!l->text().empty())
                lines.push_back({plainOf(l->text()), int(l->fontsize()), Uint32(std::max(1.0, l->width()))});
        p->Close();
    }
    for (auto _ : state)
        for (const auto& l : lines) {
            TTF_Font* font = starling::text::FontMap::open("msyh", l.size);
            SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, l.text.c_str(), SDL_Color{255, 255, 255, 255}, l.width);
            benchmark::DoNotOptimize(s);
            if (s) SDL_FreeSurface(s);
        }
    state.counters["labels"] = double(lines.size());
}
BENCHMARK(BM_SwordLinesTtf)->Unit(benchmark::kMicrosecond);

}  // namespace
