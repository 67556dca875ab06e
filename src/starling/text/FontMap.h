// Font names to installed font files, and the opened SDL_ttf fonts.
//
// The game names fonts ("msyh" and others); the settings file's "fonts" object maps names to
// files ({"fonts": {"msyh": "/path/a.ttf", "default": "/path/b.ttc"}}). A name the settings do
// not map goes to the built-in table (the sans and serif device fonts), and every other name,
// the empty one included, goes to the default: the pinned CJK font, so that metrics are the
// same on every machine. Characters a face lacks are drawn with the pinned CJK font too (the
// fallback face), so a Latin face shows Chinese text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct _TTF_Font;

namespace starling::text {

class FontMap {
public:
    static constexpr std::string_view kDefaultFont =
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr int kMaxPixelSize = 512;

    // The file for a font name.
    static std::string resolve(std::string_view name);
    // Whether the name is mapped to a file of its own (counts as an embedded font).
    static bool isMapped(std::string_view name);
    // An opened font at a pixel size (clamped to 1..kMaxPixelSize), cached; null when the file
    // cannot be opened (then the default font is tried). Hinting is fixed so metrics are stable.
    // The font stays open until trim or clearCache.
    static _TTF_Font* open(std::string_view name, int pixelSize);
    // The fallback face (the pinned CJK font) at a pixel size, cached as open's; the same font
    // as open gives for a name that resolves to that file.
    static _TTF_Font* fallback(int pixelSize);
    // Closes every cached font.
    static void clearCache();
    // Closes every cached font when there are many (a text drawn at many sizes); callers hold
    // no font across it.
    static void trim();
    // Counts the closings, so that what is kept per font pointer can tell it is stale.
    static uint64_t generation();
};

}  // namespace starling::text
