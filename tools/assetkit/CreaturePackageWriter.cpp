/*
 * Takes a JSON description to finished package files in four stages. fromSource reads and
 * range-checks it into Packages, passing figure settings down from package to atlas group; atlases
 * turns a group into unpacked Atlas objects with one sprite a frame; write joins those of equal
 * name and encodes them; writeAll stores the bytes. The stages share no state, so each can be
 * called alone, but the range checks are in fromSource only: the later stages take counts and
 * sizes as they come.
 */
#include "assetkit/CreaturePackageWriter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "assetkit/Canvas.h"
#include "assetkit/Description.h"
#include "assetkit/ImageWriter.h"
#include "assetkit/VmpkWriter.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/Json.h"

namespace assetkit {

namespace {

using D = Description;

// Frame counts and facings come from a description: both stay small.
constexpr int kMaxFrames = 100;
// Pixels. It bounds the margin as well as both sides, so a frame rectangle is at most 1024 + 2 ·
// 1024 = 3072 wide or high.
constexpr int kMaxFigure = 1024;

// Lays the fields given in f over base and keeps the rest. fromSource calls it with the defaults
// for a package and then with the package's figure for each atlas, so an atlas that gives only
// "width" keeps the package's height and colour.
CreaturePackageWriter::Figure figureOf(const rt::Value& f, CreaturePackageWriter::Figure base) {
    if (f.isUndefined()) return base;
    base.width = D::integer(f, "width", base.width);
    base.height = D::integer(f, "height", base.height);
    base.color = D::color(f, "color", base.color);
    base.margin = D::integer(f, "margin", base.margin);
    // A look starts from the default style with this figure's colour as cloth, so the colour must
    // be read first. An atlas's look replaces the package's look as a whole; only its scale is
    // inherited.
    if (!D::member(f, "look").isUndefined()) {
        FigureStyle style;
        style.cloth = base.color;
        base.look = FigureStyle::fromValue(D::member(f, "look"), style);
        base.scale = D::integer(D::member(f, "look"), "scale", base.scale);
        if (base.scale < 10 || base.scale > 400) throw rt::ArgumentError("bad figure scale");
    }
    // Checked after merging, so the values tested are those that will be drawn.
    if (base.width < 8 || base.height < 8 || base.width > kMaxFigure || base.height > kMaxFigure || base.margin < 0 ||
        base.margin > kMaxFigure)
        throw rt::ArgumentError("bad figure size or margin");
    return base;
}

// Each colour channel gains 0x60 and is capped before it is shifted back, or a carry would spill
// into its neighbour. 0xA04040FF gives 0xFFA0A0FF; alpha always becomes 255.
uint32_t lighter(uint32_t rgba) {
    auto ch = [&](int shift) { return std::min<uint32_t>(255, ((rgba >> shift) & 0xFF) + 0x60) << shift; };
    return ch(24) | ch(16) | ch(8) | 0xFF;
}

// The figure's height and length in figure units, for fitting it into its picture.
std::pair<int, int> extentOf(FigureStyle::Kind k) {
    switch (k) {
        case FigureStyle::Kind::Boar: return {44, 64};
        case FigureStyle::Kind::Scarecrow: return {64, 36};
        case FigureStyle::Kind::Human: break;
    }
    return {68, 40};
}

// Needs f.look to be set, which atlases tests before calling. The frame index counts from 0 here,
// whatever number the picture's name carries.
Image figurePicture(const CreaturePackageWriter::Figure& f, const std::string& motion, int frame, int frames, int facing) {
    Image im = Canvas::blank(f.width, f.height);
    Canvas canvas(im);
    // The feet 20 pixels below the frame's middle, which is the picture's.
    const int feetY = f.height / 2 + 20;
    const auto [tall, wide] = extentOf(f.look->kind);
    // Sub-pixels per figure unit: 100 percent is 16, one pixel a unit. The next line lowers it to
    // fit: a 40 × 64 human has feetY 52, so height allows 50 · 16 / 68 = 11 and width 38 · 16 / 40
    // = 15, and 11 is used.
    int scale = kSub * f.scale / 100;
    scale = std::min({scale, (feetY - 2) * kSub / tall, (f.width - 2) * kSub / wide});
    Figure::draw(canvas, *f.look, {Figure::motionNamed(motion), frame, frames, facing}, {sub(f.width) / 2, sub(feetY)},
                 std::max(4, scale), Figure::kBody | Figure::kHeld);
    return im;
}

}  // namespace

// One pass from left to right: inserted text is not scanned again, and a } outside a part is
// copied as it is. "{motion}_{facing}{frame:4}" with walk, 2 and 7 gives "walk_20007".
std::string CreaturePackageWriter::expand(std::string_view pattern, std::string_view motion, int facing, int frame) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '{') {
            out += pattern[i];
            continue;
        }
        const size_t end = pattern.find('}', i);
        if (end == std::string_view::npos) throw rt::ArgumentError("an unclosed { in " + std::string(pattern));
        const std::string_view key = pattern.substr(i + 1, end - i - 1);
        if (key == "motion") {
            out += motion;
        } else if (key == "facing") {
            out += std::to_string(facing);
        } else if (key == "frame") {
            out += std::to_string(frame);
        } else if (key.substr(0, 6) == "frame:" && key.size() == 7 && key[6] >= '1' && key[6] <= '9') {
            std::string n = std::to_string(frame);
            // Pads only shorter numbers, since the unsigned subtraction would wrap for longer
            // ones; 123 under {frame:2} stays "123".
            if (n.size() < size_t(key[6] - '0')) n.insert(0, size_t(key[6] - '0') - n.size(), '0');
            out += n;
        } else {
            throw rt::ArgumentError("unknown name part {" + std::string(key) + "}");
        }
        // Stops on the closing brace; the loop's own step moves past it.
        i = end;
    }
    return out;
}

std::vector<CreaturePackageWriter::Package> CreaturePackageWriter::fromSource(std::string_view json) {
    const rt::Value d = rt::JSON::parse(json);
    std::vector<Package> out;
    for (const rt::Value& p : D::list(d, "packages")) {
        Package pkg;
        pkg.file = D::text(p, "file", "", true);
        // Read before the atlases because it is the base for each of their figures.
        const Figure figure = figureOf(D::member(p, "figure"), Figure{});
        for (const rt::Value& a : D::list(p, "atlases")) {
            AtlasGroup g;
            g.atlas = D::text(a, "atlas", "", true);
            g.picture = D::text(a, "picture", "", true);
            g.figure = figureOf(D::member(a, "figure"), figure);
            const rt::Value& motions = D::member(a, "motions");
            if (!motions.isObject()) throw rt::ArgumentError("\"motions\" must be an object in " + pkg.file);
            for (const auto& key : motions.asObject()->keys()) {
                const int n = D::integer(motions, key, 0, true);
                if (n < 1 || n > kMaxFrames) throw rt::ArgumentError("bad frame count of " + key);
                g.motions.emplace_back(key, n);
            }
            if (!D::member(a, "facings").isUndefined()) {
                // The group starts with facing 0, which a given list must replace rather than
                // extend. An empty list leaves no facings, and so no atlases.
                g.facings.clear();
                for (const rt::Value& f : D::list(a, "facings")) g.facings.push_back(f.toInt());
            }
            g.firstFrame = D::integer(a, "firstFrame", 1);
            // Zero is allowed, for names that count from 0.
            if (g.firstFrame < 0 || g.firstFrame > kMaxFrames) throw rt::ArgumentError("bad first frame in " + pkg.file);
            pkg.atlases.push_back(std::move(g));
        }
        if (pkg.atlases.empty()) throw rt::ArgumentError("a package needs an atlas: " + pkg.file);
        out.push_back(std::move(pkg));
    }
    return out;
}

std::vector<Atlas> CreaturePackageWriter::atlases(const AtlasGroup& g) {
    std::vector<Atlas> out;
    const Figure& f = g.figure;
    for (const auto& [motion, frames] : g.motions) {
        for (int facing : g.facings) {
            Atlas a;
            // An atlas name may hold {frame} too; it then gets the first frame's number.
            a.name = expand(g.atlas, motion, facing, g.firstFrame);
            a.imagePath = a.name + ".atf";
            a.width = 512;
            a.trim = true;
            for (int n = 1; n <= frames; ++n) {
                Atlas::Sprite s;
                s.name = expand(g.picture, motion, facing, n - 1 + g.firstFrame);
                // Refers into s, so it must not be used once s has been moved into the atlas.
                Picture& p = s.picture;
                p.width = f.width;
                p.height = f.height;
                // The picture sits inset in its frame: 40 × 64 with margin 12 gives {-12, -12, 64,
                // 88}.
                s.frame = Atlas::Sprite::Frame{-f.margin, -f.margin, f.width + 2 * f.margin, f.height + 2 * f.margin};
                if (f.look) {
                    p.pixels = figurePicture(f, motion, n - 1, frames, facing);
                    a.sprites.push_back(std::move(s));
                    continue;
                }
                p.background = f.color;
                const int band = std::max(2, f.height / 8);
                const int travel = std::max(1, f.height - band);
                // The band starts at the top and moves by equal steps. At height 64 with 4 frames
                // it is 8 high, travel is 56, and y runs 0, 14, 28, 42.
                p.rects.push_back({0, (n - 1) * travel / std::max(1, frames), f.width, band, lighter(f.color)});
                // The facing mark at the top, the frame number at the bottom.
                const int size = std::max(8, std::min(14, f.width / 3));
                p.texts.push_back({2, 1, std::to_string(facing), size, 0xFFFFFFFF});
                p.texts.push_back({2, f.height - size - 3, std::to_string(n - 1 + g.firstFrame), size, 0xFFFF40FF});
                a.sprites.push_back(std::move(s));
            }
            out.push_back(std::move(a));
        }
    }
    return out;
}

std::vector<uint8_t> CreaturePackageWriter::write(const Package& package) {
    // Atlases of the same name (motions sharing one atlas) become one member.
    std::vector<Atlas> merged;
    for (const AtlasGroup& g : package.atlases) {
        for (Atlas& a : atlases(g)) {
            // Compares against the atlases of all groups so far. The first of a name keeps its
            // settings and later ones add only their sprites, in group order.
            auto same = std::find_if(merged.begin(), merged.end(), [&](const Atlas& m) { return m.name == a.name; });
            if (same == merged.end()) merged.push_back(std::move(a));
            else same->sprites.insert(same->sprites.end(), a.sprites.begin(), a.sprites.end());
        }
    }
    std::vector<VmpkWriter::Member> members;
    for (const Atlas& a : merged) {
        // Built only after merging, so that the packing sees all the sprites of a member.
        AtlasWriter::Result r = AtlasWriter::build(a);
        members.push_back({a.imagePath, ImageWriter::atf(r.image, true, 6), r.xml});
    }
    return VmpkWriter::write({members, true});
}

std::vector<std::string> CreaturePackageWriter::writeAll(const std::vector<Package>& packages, const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> written;
    for (const Package& p : packages) {
        const fs::path to = fs::path(folder) / p.file;
        // A package's file may name subfolders, which must exist before the stream opens.
        fs::create_directories(to.parent_path());
        // Built before the file is opened, so a package that fails to build leaves an existing
        // file untouched.
        const std::vector<uint8_t> bytes = write(p);
        std::ofstream f(to, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Catches a failed open as well as a failed write. Packages written earlier stay on disk.
        if (!f) throw rt::Error("cannot write " + to.string());
        written.push_back(p.file);
    }
    return written;
}

}  // namespace assetkit
