// Usage counting by name, the placeholder texture and the recycler.
#include <string>
#include <utility>
#include <vector>

#include "rt/Clock.h"
#include "starling/core/Starling.h"
#include "starling/utils/AssetManager.h"

namespace starling::utils {

// Counts the users of textures and atlases by name and frees those left unused for long enough.
// The Addusing calls raise a count and the Removeusing calls lower it and stamp the time and the
// keep time, which checkTexturesRecycle later compares with the clock. Each due check handles one
// of four stores in turn, so it has to be called repeatedly. High graphics memory halves the keep
// times, and it lets an atlas go at once on its last release.
NamedStore<TextureStruct> AssetManager::usingTextureAtlas_;
NamedStore<TextureStruct> AssetManager::usingTextures_;
std::function<double()> AssetManager::graphicsMemoryProbe_;

namespace {

uint32_t now32() { return static_cast<uint32_t>(rt::getTimer()); }

// Milliseconds from then to now on the unsigned clock of the records, across its wrap.
int64_t since(uint32_t then, uint32_t now = now32()) {
    return rt::timerSpan(static_cast<int32_t>(then), static_cast<int32_t>(now));
}

// The first use creates the record and later uses only raise its count. lasttime is not refreshed
// here because expired ignores it while the count is above zero.
void addUse(NamedStore<TextureStruct>& reg, std::string_view name, bool atlas) {
    TextureStruct* rec = reg.find(name);
    if (!rec) {
        TextureStruct fresh;
        fresh.lasttime = now32();
        fresh.isatlas = atlas;
        rec = &reg.put(name, fresh);
    }
    ++rec->ncount;
}

// The keep time of the latest release replaces any earlier one. Surplus releases stop at zero, so
// the next use brings the count to 1 again. The record is returned even while other users remain,
// so the caller must check ncount; an unknown name gives null.
TextureStruct* releaseUse(NamedStore<TextureStruct>& reg, std::string_view name,
                          uint32_t nremovetime) {
    TextureStruct* rec = reg.find(name);
    if (!rec) return nullptr;
    rec->deletetime = nremovetime;
    if (--rec->ncount < 0) rec->ncount = 0;
    rec->lasttime = now32();
    return rec;
}

// Unused long enough: the keep time scaled by the memory factor.
bool expired(const TextureStruct& rec, double f, uint32_t now) {
    // With a deletetime of 10000 and f at 0.5, an unused record is due once more than 5000 ms have
    // passed since its last release.
    return rec.ncount < 1 && double(since(rec.lasttime, now)) > f * rec.deletetime;
}

}  // namespace

void AssetManager::AddusingTexture(std::string_view name) { addUse(usingTextures_, name, false); }

void AssetManager::AddusingTextureAtlas(std::string_view name) {
    addUse(usingTextureAtlas_, name, true);
}

void AssetManager::RemoveusingTexture(std::string_view name, uint32_t nremovetime) {
    releaseUse(usingTextures_, name, nremovetime);
}

void AssetManager::RemoveusingTextureAtlas(std::string_view name, uint32_t nremovetime) {
    TextureStruct* rec = releaseUse(usingTextureAtlas_, name, nremovetime);
    if (!rec || rec->ncount > 0) return;
    core::Starling* s = core::Starling::current();
    if (!s || !s->context()) return;
    // Below this level the record stays, and the timed check frees the atlas after its keep time.
    if (graphicsMemory() < 100) return;
    std::string key(name);
    auto m = getme();
    m->removeTextureAtlas(key, true);
    m->removeTexture(key, true);
    usingTextureAtlas_.erase(key);
}

// A probe, when set, takes precedence over the context. With neither, the result is 0, which keeps
// both memory thresholds in this code from being reached.
double AssetManager::graphicsMemory() {
    double bytes = 0;
    if (graphicsMemoryProbe_) {
        bytes = graphicsMemoryProbe_();
    } else if (core::Starling* s = core::Starling::current(); s && s->context()) {
        bytes = static_cast<double>(s->context()->totalGPUMemory());
    }
    return bytes * kMegabytesPerByte;
}

void AssetManager::setGraphicsMemoryProbe(std::function<double()> bytes) {
    graphicsMemoryProbe_ = std::move(bytes);
}

const std::shared_ptr<textures::Texture>& AssetManager::badtexture() {
    // Created on first request and then kept, so later callers share the same 1 by 1 texture.
    if (!_badtexture)
        _badtexture = textures::Texture::empty(1, 1, true, false, false, -1,
                                               textures::TextureFormat::BGRA, false);
    return _badtexture;
}

void AssetManager::checkTexturesRecycle() {
    const int32_t now = rt::getTimer();
    if (int64_t{now} - int64_t{lastChecktime} < 500) return;
    // Stamped before the context check, so calls without a context are also spaced by 500 ms, but
    // they do not advance the turn.
    lastChecktime = now;
    core::Starling* s = core::Starling::current();
    if (!s || !s->context()) return;
    const double f = graphicsMemory() > 120 ? 0.5 : 1.0;
    const int64_t start = rt::nowMs64();
    // Each pass first collects what is due (against one reading of the clock), so a steady store
    // costs no copies, and the removals may change the stores freely.
    const uint32_t t = now32();
    std::vector<std::string> due;
    switch (nRecyleType_) {
        // Pass 0 goes by use counts. An atlas and the texture under the same name go together with
        // their record.
        case 0:
            for (const auto& [name, rec] : usingTextureAtlas_)
                if (expired(rec, f, t)) due.push_back(name);
            for (const std::string& name : due) {
                removeTextureAtlas(name, true);
                removeTexture(name, true);
                usingTextureAtlas_.erase(name);
            }
            due.clear();
            for (const auto& [name, rec] : usingTextures_)
                if (expired(rec, f, t)) due.push_back(name);
            for (const std::string& name : due) {
                removeTexture(name, true);
                usingTextures_.erase(name);
            }
            break;
        case 1:
            // Passes 1 and 2 go by last use instead of counts: 20000 ms, or 10000 ms when memory
            // is high. A lastusetime of 0 exempts the entry.
            for (const auto& [name, atlas] : mAtlases)
                if (atlas && atlas->lastusetime != 0 && double(since(atlas->lastusetime, t)) > f * 20000)
                    due.push_back(name);
            for (const std::string& name : due) removeTextureAtlas(name, true);
            break;
        case 2:
            for (const auto& [name, texture] : mTextures)
                if (texture && texture->lastusetime != 0 &&
                    double(since(texture->lastusetime, t)) > f * 20000)
                    due.push_back(name);
            for (const std::string& name : due) removeTexture(name, true);
            break;
        default:
            for (const std::string& key : mutifileMap_.names()) {
                // This pass disposes as it goes, so it stops after about 3 ms; what remains waits
                // until the turn comes round again.
                if (rt::nowMs64() - start >= 3) break;
                std::shared_ptr<VNFFile>* slot = mutifileMap_.find(key);
                // The name is looked up afresh because an earlier step may have erased it as the
                // url of another entry.
                if (!slot || !*slot || double(since((*slot)->lasttime)) <= f * 30000) continue;
                // Taking the pointer out first keeps the object alive through both erasures until
                // dispose has run.
                std::shared_ptr<VNFFile> vnf = std::move(*slot);
                mutifileMap_.erase(key);
                if (!vnf->url.empty()) mutifileMap_.erase(vnf->url);
                vnf->dispose();
            }
            break;
    }
    nRecyleType_ = (nRecyleType_ + 1) % 4;
}

}  // namespace starling::utils
