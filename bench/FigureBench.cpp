// The character figure's change (ui::InsightFigure::setEqHuman): the body, the weapon and the
// wing all change, so three 768 x 512 pictures are read from their files through the asset
// manager's queue, decoded, uploaded and applied to the three layers (the turns run until every
// layer shows its new picture; the old pictures are released on the way). The pictures are the
// resource kit's own figures (WorldWriter::equipFigures), shipped under two sets of ids that the
// benchmark alternates.
//
// Reference: the kit's figure files are zlib-packed RGBA ATF, which SDL_image cannot read. The
// reference therefore takes the same three pictures' pixels written as PNG files (deflate-packed
// as well), decodes each from memory with SDL_image (IMG_Load_RW) and uploads it with
// SDL_CreateTextureFromSurface on the same software renderer, then frees both. Goal: the figure
// change within 1.5 times the reference.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assetkit/ImageWriter.h"
#include "assetkit/WorldWriter.h"
#include "rt/FileRoots.h"
#include "rt/FrameDriver.h"
#include "starling/core/Starling.h"
#include "starling/display/Image.h"
#include "starling/display/Sprite.h"
#include "starling/native/Stage.h"
#include "starling/textures/AtfData.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/SystemUtil.h"
#include "ui/InsightFigure.h"

namespace {

using starling::utils::AssetManager;
using ui::InsightFigure;

// The kit's pictures of the three layers.
constexpr const char* kBody = "equip_human_30011";
constexpr const char* kWeapon = "weapon_insight_20001";
constexpr const char* kWing = "equip_wing_100001";

void writeFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(p.parent_path());
    FILE* f = std::fopen(p.c_str(), "wb");
    if (!f) std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// A headless Starling on the software renderer, its application folder in a temporary directory
// holding the figure files under ids 1 and 2 of each layer.
struct World {
    World() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        root = std::filesystem::temp_directory_path() / ("vomira_figure_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(root / "storage");
        std::filesystem::create_directories(root / "documents");
        rt::FileRoots::set(rt::RootPaths{(root / "app").string(), (root / "storage").string(),
                                         (root / "documents").string()});
        starling::utils::SystemUtil::reset();
        for (const auto& [name, atf] : assetkit::WorldWriter::equipFigures()) {
            const auto layer = name == kBody ? 0 : name == kWeapon ? 1 : name == kWing ? 2 : -1;
            if (layer < 0) continue;
            for (int id : {1, 2}) {
                const std::string as = layer == 0   ? InsightFigure::dressName(id)
                                       : layer == 1 ? InsightFigure::weaponName(id)
                                                    : InsightFigure::wingName(id);
                writeFile(root / "app" / InsightFigure::pictureFile(as), atf);
            }
            const auto decoded = starling::textures::AtfData::parse(atf);
            if (decoded.width != InsightFigure::SHOW_WIDTH || decoded.height != InsightFigure::SHOW_HEIGHT) std::abort();
            pngs.push_back(assetkit::ImageWriter::png({decoded.width, decoded.height, decoded.pixels}));
        }
        if (pngs.size() != 3) std::abort();
        native = std::make_shared<starling::native::Stage>(64, 64, "bench");
        starling = std::make_shared<starling::core::Starling>(
            [] { return std::make_shared<starling::display::Sprite>(); }, native, std::nullopt, "software");
        starling->start();
        driver.turn(0);
        assets = AssetManager::getme();
        holder = std::make_shared<starling::display::Sprite>();
        figure = std::make_shared<InsightFigure>();
    }
    ~World() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // Every layer shows the picture of its id.
    bool applied(int id) const {
        const auto shows = [&](const std::shared_ptr<starling::display::Image>& image, const std::string& name) {
            const auto t = assets->getTexture(name);
            return t && image->texture() == t;
        };
        return shows(figure->m_dressImg, InsightFigure::dressName(id)) &&
               shows(figure->m_weaponImg, InsightFigure::weaponName(id)) &&
               shows(figure->m_wingImg, InsightFigure::wingName(id));
    }
    // Changes the whole figure to the id and runs turns until it shows.
    void change(int id) {
        figure->setEqHuman(id, id, id, holder);
        for (int i = 0; i < 100000; ++i) {
            if (applied(id)) return;
            driver.turn(0);
        }
        std::abort();
    }

    std::filesystem::path root;
    std::vector<std::vector<uint8_t>> pngs;
    rt::FrameDriver driver;
    std::shared_ptr<starling::native::Stage> native;
    std::shared_ptr<starling::core::Starling> starling;
    std::shared_ptr<AssetManager> assets;
    std::shared_ptr<starling::display::Sprite> holder;
    std::shared_ptr<InsightFigure> figure;
};

World& world() {
    static World* w = new World();
    return *w;
}

void BM_FigureChange(benchmark::State& state) {
    World& w = world();
    int id = 1;
    w.change(id);
    for (auto _ : state) {
        id = 3 - id;
        w.change(id);
    }
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_FigureChange)->Unit(benchmark::kMillisecond);

void BM_SdlImageDecodeAndCreateTexture(benchmark::State& state) {
    World& w = world();
    SDL_Renderer* renderer = w.starling->context() ? w.starling->context()->renderer() : nullptr;
    if (!renderer) std::abort();
    for (auto _ : state) {
        for (const auto& png : w.pngs) {
            SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
            SDL_Surface* surface = IMG_Load_RW(rw, 1);
            if (!surface) std::abort();
            SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
            if (!texture) std::abort();
            benchmark::DoNotOptimize(texture);
            SDL_DestroyTexture(texture);
            SDL_FreeSurface(surface);
        }
    }
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_SdlImageDecodeAndCreateTexture)->Unit(benchmark::kMillisecond);

}  // namespace
