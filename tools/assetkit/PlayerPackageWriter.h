// The players' texture packages: one package per dress, weapon and wing, each holding one atlas
// per motion and facing (0 to 4), from a readable description (JSON):
//
//   {"motions": {"stand": 4, "walk": 6, "run": 6, ...},
//    "layers": {"dress": {"folder": "human", "kind": "hum", "frame": [80, 110],
//                         "trim": [14, 22, 40, 80]}, ...},
//    "packages": [{"layer": "dress", "id": 0, "color": "#3050a0"}, ...]}
//
// A package is "<folder>/<kind>_<id>.vmpk"; its atlas "<kind>_<id>_<motion>_<facing>" (the
// member of that name with ".atf", an "ATF" picture with its layout) holds the frames
// "<motion>_<facing><frame as four digits>", each trimmed to `trim` (x, y, width, height) inside
// the untrimmed `frame` (width, height).
//
// A package with a "look" (Figure.h; the dress's clothes, the weapon's "held", a wing's colour
// is the package's) shows its part of a figure posed for the motion's frame, standing with its
// feet at "feet" (x, y in the frame; default the frame's middle, 20 pixels lower). Without one
// every frame is the layer's box in the package's colour with a mark on its right-hand side
// that moves down with the frame number and the text "<facing>.<frame>", so a mirrored or
// misplaced frame shows in a picture.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assetkit/AtlasWriter.h"
#include "assetkit/Figure.h"

namespace assetkit {

class PlayerPackageWriter {
public:
    struct Layer {
        std::string name;    // "dress", "weapon", "wing"
        std::string folder;  // "human"
        std::string kind;    // "hum"
        int frameWidth = 0, frameHeight = 0;
        int trimX = 0, trimY = 0, trimWidth = 0, trimHeight = 0;
        int feetX = 0, feetY = 0;
    };
    struct Package {
        std::string layer;
        int id = 0;
        uint32_t color = 0;
        std::optional<FigureStyle> look;
    };
    struct Source {
        std::vector<std::pair<std::string, int>> motions;
        std::vector<Layer> layers;
        std::vector<Package> packages;
    };
    static constexpr int kFacings = 5;

    // rt::ArgumentError for a bad or missing field, an unknown layer or a figure outside its frame.
    static Source fromSource(std::string_view json);
    // The atlas of one motion and facing of a package.
    static Atlas atlas(const Source& s, const Package& p, std::string_view motion, int frames, int facing);
    // The package file's path relative to the output folder, and its bytes.
    static std::string path(const Source& s, const Package& p);
    static std::vector<uint8_t> package(const Source& s, const Package& p);
    // Every package of the source into folder; answers the paths written, relative to it.
    static std::vector<std::string> write(const Source& s, const std::string& folder);

private:
    static const Layer& layerOf(const Source& s, const Package& p);
};

}  // namespace assetkit
