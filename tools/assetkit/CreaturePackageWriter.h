// Creature texture packages: simple figures per motion, facing and frame, each marked with its
// facing and frame number and trimmed inside a larger frame rectangle, packed one atlas per
// package member (".atf", zlib-packed, so a view shows them without a decode step) into a
// ".vmpk" file with the check trailer. From a description (JSON):
//
//   {"packages": [
//     {"file": "monster/mon_2001.vmpk",                 relative to the output folder
//      "figure": {"width": 40, "height": 64, "color": "#a04040", "margin": 12},
//      "atlases": [
//        {"atlas": "mon_2001_{motion}_{facing}",       one atlas per motion and facing
//         "picture": "{motion}_{facing}{frame:4}",     one picture per frame
//         "motions": {"stand": 4, "walk": 6},          frame counts
//         "facings": [0, 1, 2, 3, 4],                  (default [0])
//         "firstFrame": 1}]}]}                         the first frame's number (default 1)
//
// Names expand {motion}, {facing}, {frame} and {frame:N} (N digits, leading zeros). A picture
// is the figure: a body of "color" with a lighter band that moves down with the frame and the
// texts "<facing>" and "<frame>"; the frame rectangle adds "margin" pixels on every side (the
// trim). "figure" may be given per atlas as well, overriding the package's. Atlases whose names
// expand alike (an atlas name without {motion} or {facing}) are one atlas of all their pictures.
//
// A figure with a "look" (Figure.h) is drawn as that creature instead, posed for each motion's
// frame and seen from the facing, its feet 20 pixels below the frame's middle, made smaller
// where it would not fit the picture; a look's "scale" (percent, default 100) sizes it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assetkit/AtlasWriter.h"
#include "assetkit/Figure.h"

namespace assetkit {

class CreaturePackageWriter {
public:
    struct Figure {
        int width = 40;
        int height = 64;
        uint32_t color = 0xA04040FF;
        int margin = 12;
        std::optional<FigureStyle> look;
        int scale = 100;
    };
    struct AtlasGroup {
        std::string atlas;
        std::string picture;
        std::vector<std::pair<std::string, int>> motions;
        std::vector<int> facings{0};
        int firstFrame = 1;
        Figure figure;
    };
    struct Package {
        std::string file;
        std::vector<AtlasGroup> atlases;
    };

    // rt::ArgumentError for a bad description.
    static std::vector<Package> fromSource(std::string_view json);
    // The atlases of one group, in motion then facing order.
    static std::vector<Atlas> atlases(const AtlasGroup& group);
    // The package file's bytes.
    static std::vector<uint8_t> write(const Package& package);
    // Writes every package under the folder; answers the files written (relative).
    static std::vector<std::string> writeAll(const std::vector<Package>& packages, const std::string& folder);
    // A name with {motion}, {facing}, {frame} and {frame:N} expanded.
    static std::string expand(std::string_view pattern, std::string_view motion, int facing, int frame);
};

}  // namespace assetkit
