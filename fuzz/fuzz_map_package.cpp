// The package step of a map change and the map view's tile loader on arbitrary bytes, in a
// temporary folder: byte 0 modulo 4 picks what the rest is. 0 and 2: an archive, unpacked
// through the paced reader (the loop turned until it ends; 2 also writes the check file); 1: the
// check file "crc.data", read back; 3: a tile file, loaded into a new or a pooled texture (the
// pool kept small between inputs). Nothing may be written outside the unpack folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ScratchFolder.h"
#include "gamemap.h"
#include "map/MapPackage.h"
#include "rt/File.h"
#include "rt/ByteArray.h"
#include "rt/FileRoots.h"
#include "rt/MainLoop.h"

namespace {

namespace fs = std::filesystem;

struct Place {
    std::string root;
    std::string unpack;

    static Place& get() {
        static Place p = [] {
            Place q;
            std::string pattern = fuzzsupport::scratchFolder("vomira-fuzz");
            q.root = pattern;
            for (const char* d : {"/app", "/storage", "/documents"}) fs::create_directories(q.root + d);
            rt::FileRoots::set({q.root + "/app", q.root + "/storage", q.root + "/documents"});
            q.unpack = map::MapPackage::unpackDir(1).nativePath();
            return q;
        }();
        return p;
    }

    // Traps when anything was written into the application or storage folder outside the unpack
    // folder, then empties the storage folder.
    void checkAndClean() const {
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            const std::string p = it->path().string();
            if (it->is_directory() && (unpack.starts_with(p + "/") || p == unpack)) continue;
            if (p.starts_with(unpack + "/")) continue;
            // The documents folder holds the storage layout and logs, and no unpacked file.
            if (p == root + "/app" || p == root + "/documents" || p.starts_with(root + "/documents/"))
                continue;
            __builtin_trap();
        }
        fs::remove_all(root + "/storage", ec);
        fs::create_directories(root + "/storage", ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Place& p = Place::get();
    const int mode = data[0] % 4;
    if (mode == 0 || mode == 2) {
        auto step = std::make_shared<map::MapPackage>(1, rt::Function());
        auto zip = std::make_shared<rt::ByteArray>(std::vector<uint8_t>(data + 1, data + size));
        step->unpackArchive(zip, mode == 2);
        for (int i = 0; i < 10000 && step->unpacking(); ++i) rt::MainLoop::instance().turn();
        step->cancel();
    } else if (mode == 3) {
        const std::string rel = gamemap::tileFile(1, gamemap::tileName(1, 0, 0));
        fs::create_directories(p.unpack);
        std::ofstream(rt::File::applicationStorageDirectory().resolvePath(rel).nativePath(),
                      std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
        const auto gm = gamemap::getme();
        if (auto t = gm->loadTileTexture(rel, true, "1")) gm->mTextures.push_back(t);
        rt::MainLoop::instance().turn();  // pending uploads land
        if (gm->mTextures.size() > 4) {
            for (const auto& t : gm->mTextures) t->dispose();
            gm->mTextures.clear();
        }
    } else {
        fs::create_directories(p.unpack);
        std::ofstream(p.unpack + "/crc.data", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
        (void)map::MapPackage::readCheckFile(1);
    }
    p.checkAndClean();
    return 0;
}
