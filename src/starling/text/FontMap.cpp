#include "starling/text/FontMap.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <utility>

#include "rt/Log.h"
#include "rt/Settings.h"

namespace starling::text {

namespace {

struct Builtin {
    std::string_view name;
    std::string_view file;
};

constexpr Builtin kBuiltins[] = {
    {"_sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {"_serif", "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf"},
    {"Times New Roman", "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf"},
};

struct Cache {
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    ~Cache() { clear(); }
    void clear() {
        for (auto& [k, f] : fonts)
            if (f) TTF_CloseFont(f);
        fonts.clear();
    }
};

Cache& cache() {
    static Cache c;
    return c;
}

bool ensureInit() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        rt::logError(std::string("TTF_Init failed: ") + TTF_GetError());
        return false;
    }
    return true;
}

std::string settingsFont(std::string_view name) {
    const rt::Settings& s = rt::Settings::current();
    const auto* fonts = s.find("fonts");
    if (!fonts || !fonts->is_object()) return {};
    auto it = fonts->find(std::string(name));
    if (it == fonts->end() || !it->is_string()) return {};
    return it->get<std::string>();
}

}  // namespace

std::string FontMap::resolve(std::string_view name) {
    if (!name.empty()) {
        if (std::string f = settingsFont(name); !f.empty()) return f;
        for (const Builtin& b : kBuiltins)
            if (b.name == name) return std::string(b.file);
    }
    if (std::string f = settingsFont("default"); !f.empty()) return f;
    return std::string(kDefaultFont);
}

bool FontMap::isMapped(std::string_view name) {
    if (name.empty()) return false;
    if (!settingsFont(name).empty()) return true;
    for (const Builtin& b : kBuiltins)
        if (b.name == name) return true;
    return false;
}

TTF_Font* FontMap::open(std::string_view name, int pixelSize) {
    if (!ensureInit()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    std::string file = resolve(name);
    Cache& c = cache();
    auto key = std::make_pair(file, pixelSize);
    if (auto it = c.fonts.find(key); it != c.fonts.end()) return it->second;
    if (c.fonts.size() >= 128) c.clear();
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f) {
        rt::logError("font cannot be opened: " + file);
        if (file != kDefaultFont) f = TTF_OpenFont(std::string(kDefaultFont).c_str(), pixelSize);
    }
    if (f) {
        TTF_SetFontHinting(f, TTF_HINTING_NORMAL);
        TTF_SetFontKerning(f, 1);
    }
    c.fonts[key] = f;
    return f;
}

void FontMap::clearCache() { cache().clear(); }

}  // namespace starling::text
