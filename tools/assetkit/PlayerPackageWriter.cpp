/*
 * Builds texture packages from a JSON description. Reading fills the motions and layers before the
 * packages, because each package looks up its layer by name. Writing then runs from write through
 * package, which asks atlas for the sprites of one motion and facing, has AtlasWriter lay them
 * out, encodes the picture and collects the members for VmpkWriter. Everything after reading works
 * from the same unchanged Source, so the limits checked there are what the drawing code relies on.
 */
#include "assetkit/PlayerPackageWriter.h"

#include <filesystem>

#include "assetkit/Canvas.h"
#include "assetkit/Description.h"
#include "assetkit/ImageWriter.h"
#include "assetkit/VmpkWriter.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/FileUtil.h"
#include "rt/Json.h"

namespace assetkit {

namespace {

// Fills with zeros on the left: 7 at length 4 gives "0007". A number already longer is kept whole,
// not cut.
std::string padded(int n, int len) {
    std::string s = std::to_string(n);
    if (static_cast<int>(s.size()) < len) s.insert(0, static_cast<size_t>(len) - s.size(), '0');
    return s;
}

// Exactly two numeric entries are accepted; a missing, shorter or longer list throws with the
// field's name.
std::pair<int, int> pairOf(const rt::Value& d, std::string_view name) {
    const std::vector<rt::Value> v = Description::list(d, name);
    if (v.size() != 2 || !v[0].isNumeric() || !v[1].isNumeric())
        throw rt::ArgumentError("\"" + std::string(name) + "\" needs two numbers");
    return {v[0].toInt(), v[1].toInt()};
}

}  // namespace

PlayerPackageWriter::Source PlayerPackageWriter::fromSource(std::string_view json) {
    using D = Description;
    const rt::Value d = rt::JSON::parse(json);
    Source s;
    const rt::Value& motions = D::member(d, "motions");
    if (!motions.isObject()) throw rt::ArgumentError("\"motions\" is required");
    motions.asObject()->forEach([&](const std::string& name, const rt::Value& frames) {
        // At least one frame, so no atlas is left without sprites; the limit of 99 stays well
        // within the four digits of a frame name.
        if (!frames.isNumeric() || frames.toInt() < 1 || frames.toInt() > 99)
            throw rt::ArgumentError("bad frame count of motion " + name);
        s.motions.emplace_back(name, frames.toInt());
    });
    const rt::Value& layers = D::member(d, "layers");
    if (!layers.isObject()) throw rt::ArgumentError("\"layers\" is required");
    layers.asObject()->forEach([&](const std::string& name, const rt::Value& l) {
        Layer layer;
        layer.name = name;
        layer.folder = D::text(l, "folder", "", true);
        layer.kind = D::text(l, "kind", "", true);
        std::tie(layer.frameWidth, layer.frameHeight) = pairOf(l, "frame");
        const std::vector<rt::Value> trim = D::list(l, "trim");
        if (trim.size() != 4) throw rt::ArgumentError("\"trim\" needs four numbers");
        layer.trimX = trim[0].toInt(), layer.trimY = trim[1].toInt();
        layer.trimWidth = trim[2].toInt(), layer.trimHeight = trim[3].toInt();
        // The trimmed box has to lie wholly inside the frame: 14, 22, 40, 80 in a frame of 80 x
        // 110 ends at 54 and 102, which fits. The minimum side of 8 leaves room for the outline
        // and mark that atlas draws.
        if (layer.trimX < 0 || layer.trimY < 0 || layer.trimWidth < 8 || layer.trimHeight < 8 ||
            layer.trimX + layer.trimWidth > layer.frameWidth || layer.trimY + layer.trimHeight > layer.frameHeight)
            throw rt::ArgumentError("the figure of layer " + name + " is outside its frame");
        // Integer halves: a frame of 80 x 110 puts the feet at (40, 75). These are frame
        // coordinates, not trimmed ones; atlas converts them.
        layer.feetX = layer.frameWidth / 2, layer.feetY = layer.frameHeight / 2 + 20;
        if (!D::member(l, "feet").isUndefined()) std::tie(layer.feetX, layer.feetY) = pairOf(l, "feet");
        s.layers.push_back(std::move(layer));
    });
    // Has to follow the layers, since layerOf throws for a name not yet read.
    for (const rt::Value& p : D::list(d, "packages")) {
        Package package{D::text(p, "layer", "", true), D::integer(p, "id", 0, true), D::color(p, "color", 0xFFFFFFFF), {}};
        const Layer& layer = layerOf(s, package);
        if (!D::member(p, "look").isUndefined()) {
            FigureStyle base;
            // The package colour goes into the base style before the look is read. A wing sets
            // nothing here; its colour reaches Figure::draw as the last argument in atlas.
            if (layer.name == "dress") base.cloth = package.color;
            if (layer.name == "weapon") base.metal = package.color;
            package.look = FigureStyle::fromValue(D::member(p, "look"), base);
        }
        s.packages.push_back(std::move(package));
    }
    return s;
}

// The first layer of that name wins. The result refers into s.layers, so the Source has to outlive
// it and its layers must not be changed meanwhile.
const PlayerPackageWriter::Layer& PlayerPackageWriter::layerOf(const Source& s, const Package& p) {
    for (const Layer& l : s.layers)
        if (l.name == p.layer) return l;
    throw rt::ArgumentError("unknown layer " + p.layer);
}

// Draws each frame as a trimmed picture of its own. For kind "hum", id 0, motion "walk" and facing
// 2 the atlas is "hum_0_walk_2", and its third frame is "walk_20003": the facing digit and the
// padded frame number stand together with no separator.
Atlas PlayerPackageWriter::atlas(const Source& s, const Package& p, std::string_view motion, int frames,
                                 int facing) {
    const Layer& l = layerOf(s, p);
    Atlas a;
    a.name = l.kind + "_" + std::to_string(p.id) + "_" + std::string(motion) + "_" + std::to_string(facing);
    // The package keys a member by its name before the extension.
    a.imagePath = a.name + ".atf";
    a.width = 512;
    // Counts from 1 for the sprite names; Figure::draw gets the frame counted from 0.
    for (int f = 1; f <= frames; ++f) {
        Atlas::Sprite sprite;
        sprite.name = std::string(motion) + "_" + std::to_string(facing) + padded(f, 4);
        Picture& pic = sprite.picture;
        pic.width = l.trimWidth;
        pic.height = l.trimHeight;
        // The negative offsets put the trimmed picture back in its place: -14, -22 means it starts
        // at (14, 22) of the full frame, so frames stay aligned after trimming.
        sprite.frame = Atlas::Sprite::Frame{-l.trimX, -l.trimY, l.frameWidth, l.frameHeight};
        if (p.look) {
            // The layer's part of the figure, drawn in the trimmed picture.
            pic.pixels = Canvas::blank(pic.width, pic.height);
            Canvas canvas(pic.pixels);
            // Any layer name other than "weapon" and "wing" draws the body.
            const unsigned part = l.name == "weapon" ? Figure::kHeld : l.name == "wing" ? Figure::kWings : Figure::kBody;
            // The canvas covers only the trimmed box, so the trim corner is taken off the feet:
            // (40, 75) becomes (26, 53) with a trim at 14, 22.
            Figure::draw(canvas, *p.look, {Figure::motionNamed(motion), f - 1, frames, facing},
                         at(l.feetX - l.trimX, l.feetY - l.trimY), kSub, part, p.color);
            a.sprites.push_back(std::move(sprite));
            // The sprite has been moved into the atlas, so the placeholder drawing below must not
            // touch it.
            continue;
        }
        pic.background = p.color;
        // A dark outline, and the mark on the right-hand side, lower with each frame.
        const uint32_t edge = 0x202020FF;
        pic.rects.push_back({0, 0, pic.width, 1, edge});
        pic.rects.push_back({0, pic.height - 1, pic.width, 1, edge});
        pic.rects.push_back({0, 0, 1, pic.height, edge});
        pic.rects.push_back({pic.width - 1, 0, 1, pic.height, edge});
        const int markH = std::max(2, pic.height / 12);
        // With a height of 80 the mark is 6 high and starts at rows 1, 7, 13 and so on. From frame
        // 13 it stays at row 73, just above the bottom outline, so later frames differ only by
        // their text.
        const int markY = std::min(pic.height - markH - 1, 1 + (f - 1) * markH);
        // At width 40 the mark covers columns 29 to 38 and leaves the outline in column 39
        // visible.
        pic.rects.push_back({pic.width - std::max(3, pic.width / 4) - 1, markY, std::max(3, pic.width / 4), markH,
                             0xFFFFFFFF});
        // Smaller pictures go without the label, as it would not fit beside the mark.
        if (pic.width >= 24 && pic.height >= 16)
            pic.texts.push_back({2, pic.height / 2 - 6, std::to_string(facing) + "." + std::to_string(f), 10,
                                 0xFFFFFFFF});
        a.sprites.push_back(std::move(sprite));
    }
    return a;
}

std::string PlayerPackageWriter::path(const Source& s, const Package& p) {
    const Layer& l = layerOf(s, p);
    return l.folder + "/" + l.kind + "_" + std::to_string(p.id) + ".vmpk";
}

// Holds kFacings members for each motion, so three motions give 15. The order follows s.motions,
// then the facing, and the whole package is built in memory.
std::vector<uint8_t> PlayerPackageWriter::package(const Source& s, const Package& p) {
    VmpkWriter::Package out;
    out.trailer = true;
    for (const auto& [motion, frames] : s.motions) {
        for (int facing = 0; facing < kFacings; ++facing) {
            const Atlas a = atlas(s, p, motion, frames, facing);
            AtlasWriter::Result r = AtlasWriter::build(a);
            out.members.push_back({a.imagePath, ImageWriter::atf(r.image, true, 6), r.xml, false});
        }
    }
    return VmpkWriter::write(out);
}

// Goes in source order; an exception leaves the packages already written in place. Two packages
// with the same layer and id share one path, so the later replaces the earlier and the path is
// listed twice.
std::vector<std::string> PlayerPackageWriter::write(const Source& s, const std::string& folder) {
    std::vector<std::string> written;
    for (const Package& p : s.packages) {
        const std::string rel = path(s, p);
        const std::filesystem::path file = std::filesystem::path(folder) / rel;
        std::filesystem::create_directories(file.parent_path());
        // The bytes are complete before the write begins, so a failure while drawing leaves an
        // existing file as it was.
        rt::writeFileAtomic(file.string(), package(s, p));
        written.push_back(rel);
    }
    return written;
}

}  // namespace assetkit
