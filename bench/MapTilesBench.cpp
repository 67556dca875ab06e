// The forced first window (24 tiles) of a newly entered map, read from storage with a warm texture
// pool, against reading the same 24 files and uploading their pixels into existing textures
// directly (the goal: within 1.3x, no texture created). The tiles are written by the resource kit
// into a temporary folder; the pool is warmed by a first window before timing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "assetkit/MapWriter.h"
#include "gamemap.h"
#include "rt/ByteArray.h"
#include "rt/File.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/MainLoop.h"
#include "starling/textures/AtfData.h"
#include "starling/textures/ConcreteTexture.h"
#include "starling/textures/Texture.h"

namespace {

namespace fs = std::filesystem;
using starling::textures::ConcreteTexture;

struct Place {
    std::string root;
    assetkit::MapSource map;
    std::vector<std::string> files;  // the window's tiles, native paths

    static Place& get() {
        static Place p = [] {
            Place q;
            std::string pattern = (fs::temp_directory_path() / "vomira-bench-XXXXXX").string();
            if (!mkdtemp(pattern.data())) std::abort();
            q.root = pattern;
            for (const char* d : {"/app", "/storage", "/documents"}) fs::create_directories(q.root + d);
            rt::FileRoots::set({q.root + "/app", q.root + "/storage", q.root + "/documents"});
            std::string src = "map 101\nfile 3\nname m\ngrid\n";
            for (int y = 0; y < 76; ++y) src += std::string(91, '.') + "\n";
            q.map = assetkit::MapWriter::fromSource(src);
            for (int r = 0; r <= 3; ++r)
                for (int c = 0; c <= 5; ++c) {
                    const std::string rel = gamemap::tileFile(3, gamemap::tileName(3, r, c));
                    const std::string path = rt::File::applicationStorageDirectory().resolvePath(rel).nativePath();
                    rt::writeFileAtomic(path, assetkit::MapWriter::tile(q.map, r, c));
                    q.files.push_back(path);
                }
            return q;
        }();
        return p;
    }
};

// Enters the map as the map change leaves it, with the player on (10, 10).
void enter(gamemap& gm) {
    gm.m_nMapID = 101;
    gm.m_nMapFileID = 3;
    gm.m_nMaxWidth = static_cast<int>(1.4 * 91 * 56);
    gm.m_nMaxHeight = static_cast<int>(1.4 * 76 * 40);
    gm.m_nMaxTitleX = 19;
    gm.m_nMaxTitleY = 11;
    gm.m_boNeedToDraw = gm.m_boRedrawAll = gm.boIsReadyToDraw = true;
    Game::mainPlayer()->m_nMapX = 10;
    Game::mainPlayer()->m_nMapY = 10;
    gm.UpdateMap(0);
}

void BM_ReferenceReadAndUpload(benchmark::State& state) {
    Place& p = Place::get();
    std::vector<std::shared_ptr<starling::textures::Texture>> textures;
    for (size_t i = 0; i < p.files.size(); ++i)
        textures.push_back(starling::textures::Texture::fromAtfData(
            starling::textures::AtfData::encode(256, 256, std::vector<uint8_t>(256 * 256 * 4))));
    for (auto _ : state) {
        for (size_t i = 0; i < p.files.size(); ++i) {
            const std::vector<uint8_t> bytes = rt::readFileBytes(p.files[i], size_t{1} << 24);
            const auto atf = starling::textures::AtfData::parse(bytes);
            textures[i]->root()->uploadPixels(atf.pixels);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(p.files.size()));
}
BENCHMARK(BM_ReferenceReadAndUpload);

void BM_MapViewFirstWindowWarmPool(benchmark::State& state) {
    Place::get();
    auto gm = gamemap::getme();
    enter(*gm);
    gm->draw(true);
    rt::MainLoop::instance().turn();
    const size_t before = ConcreteTexture::liveTextures().size();
    for (auto _ : state) {
        state.PauseTiming();
        gm->Exit();  // the tiles' textures go to the pool
        enter(*gm);
        state.ResumeTiming();
        gm->draw(true);
        rt::MainLoop::instance().turn();  // the uploads land
    }
    state.counters["textures_created"] =
        static_cast<double>(ConcreteTexture::liveTextures().size()) - static_cast<double>(before);
    state.SetItemsProcessed(state.iterations() * 24);
}
BENCHMARK(BM_MapViewFirstWindowWarmPool);

}  // namespace
