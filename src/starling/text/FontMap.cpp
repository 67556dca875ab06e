/*
 * Turns a font name into a file path and hands out SDL_ttf fonts opened from it, cached by file
 * and pixel size. A name is looked up in the settings, then in the built-in table, and ends at the
 * default. The path then goes through a process-wide cache that also holds the bytes of the font
 * files. Fonts read their glyphs straight from those bytes, so the two must be released together.
 * Clearing the cache raises a counter, by which holders of font pointers can tell that theirs are
 * gone.
 */
#include "starling/text/FontMap.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <utility>
#include <vector>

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
    // Keyed by the requested path and the clamped size. A null is kept too, so a file that failed
    // is not tried or logged again until the cache is cleared.
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    // Each font file's bytes, read once: the fonts of every size read their glyphs from memory
    // rather than seeking in the file for each one. Empty: read from the file.
    std::map<std::string, std::vector<uint8_t>> files;
    uint64_t generation = 0;
    ~Cache() { clear(); }
    void clear() {
        // Fonts opened from memory still point into the vectors in files, so they are closed
        // before those bytes are freed.
        for (auto& [k, f] : fonts)
            if (f) TTF_CloseFont(f);
        fonts.clear();
        files.clear();
        ++generation;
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

// Does the same two lookups as resolve but leaves out the default: with only "default" set, "msyh"
// resolves to that file and yet is not mapped.
bool FontMap::isMapped(std::string_view name) {
    if (name.empty()) return false;
    if (!settingsFont(name).empty()) return true;
    for (const Builtin& b : kBuiltins)
        if (b.name == name) return true;
    return false;
}

namespace {

// Larger font files are read from the file.
constexpr std::uintmax_t kMaxFontFileBytes = 64u << 20;

const std::vector<uint8_t>& fileBytes(const std::string& file) {
    Cache& c = cache();
    if (auto it = c.files.find(file); it != c.files.end()) return it->second;
    // The entry is made before reading, so a missing or oversized file is remembered as empty. The
    // reference survives later insertions, as std::map does not move its nodes.
    std::vector<uint8_t>& bytes = c.files[file];
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size == 0 || size > kMaxFontFileBytes) return bytes;
    std::ifstream in(file, std::ios::binary);
    bytes.resize(size_t(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) bytes.clear();
    return bytes;
}

TTF_Font* openFont(const std::string& file, int pixelSize) {
    const std::vector<uint8_t>& bytes = fileBytes(file);
    // SDL does not copy this memory. The size limit keeps the cast to int in range, and the 1
    // makes SDL_ttf close the stream itself.
    if (!bytes.empty())
        if (SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size())))
            return TTF_OpenFontRW(rw, 1, pixelSize);
    return TTF_OpenFont(file.c_str(), pixelSize);
}

TTF_Font* openFile(const std::string& file, int pixelSize) {
    if (!ensureInit()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, FontMap::kMaxPixelSize);
    Cache& c = cache();
    auto key = std::make_pair(file, pixelSize);
    if (auto it = c.fonts.find(key); it != c.fonts.end()) return it->second;
    TTF_Font* f = openFont(file, pixelSize);
    if (!f) {
        rt::logError("font cannot be opened: " + file);
        if (file != FontMap::kDefaultFont) f = openFont(std::string(FontMap::kDefaultFont), pixelSize);
    }
    if (f) {
        TTF_SetFontHinting(f, TTF_HINTING_NORMAL);
        TTF_SetFontKerning(f, 1);
    }
    // Stored under the requested path even when f is the default font, which may thus be open
    // twice at one size, as two handles that are each closed once.
    c.fonts[key] = f;
    return f;
}

}  // namespace

TTF_Font* FontMap::open(std::string_view name, int pixelSize) { return openFile(resolve(name), pixelSize); }

TTF_Font* FontMap::fallback(int pixelSize) { return openFile(std::string(kDefaultFont), pixelSize); }

void FontMap::clearCache() { cache().clear(); }

void FontMap::trim() {
    if (cache().fonts.size() >= 128) cache().clear();
}

uint64_t FontMap::generation() { return cache().generation; }

}  // namespace starling::text
