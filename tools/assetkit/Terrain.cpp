#include "assetkit/Terrain.h"

#include <algorithm>

#include "assetkit/Canvas.h"
#include "assetkit/Palette.h"

namespace assetkit {

namespace {

using namespace palette;
constexpr int W = Terrain::kCellWidth, H = Terrain::kCellHeight;
// The front face of a wall standing above the ground south of it, in pixels.
constexpr int kFace = 16;
// How far grounds fade into each other across a cell edge, and how much the line waves.
constexpr int kBlend = 10, kWave = 6;

// Noise in a few steps, so that the ground reads as painted patches (and packs small).
int stepped(int n, int levels) { return std::min(levels - 1, n * levels / 256) * 255 / (levels - 1); }

struct Cells {
    const MapSource& map;
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < map.width && y < map.height; }
    // Outside the map counts as wall, so that the map's edge stands closed.
    CellLook look(int x, int y) const { return inside(x, y) ? map.look(x, y) : CellLook{Ground::Wall, Decoration::None}; }
    bool wall(int x, int y) const { return look(x, y).ground == Ground::Wall; }
};

// The noises of the ground, each over the whole picture being drawn, made when first asked.
enum Noise { kGrassNoise, kRoadNoise, kSandNoise, kWaterNoise, kRippleNoise, kWaveNoise, kNoises };
class Fields {
public:
    Fields(int x0, int y0, int size) : x0_(x0), y0_(y0), size_(size) {}
    int at(Noise n, int mx, int my) {
        static constexpr struct {
            int scale, octaves;
            uint32_t seed;
        } kSpecs[kNoises] = {{32, 2, 11}, {24, 2, 21}, {40, 2, 31}, {40, 1, 41}, {12, 1, 43}, {12, 1, 83}};
        std::vector<uint8_t>& f = fields_[n];
        if (f.empty()) f = fractalNoiseBox(x0_, y0_, size_, size_, kSpecs[n].scale, kSpecs[n].seed, kSpecs[n].octaves);
        return f[size_t(my - y0_) * size_t(size_) + size_t(mx - x0_)];
    }

private:
    int x0_, y0_, size_;
    std::vector<uint8_t> fields_[kNoises];
};

// The texture of an open ground at map pixel (mx, my).
uint32_t groundColour(Ground g, int mx, int my, Fields& noise) {
    const uint32_t h = latticeHash(mx, my, 977);
    switch (g) {
        case Ground::Grass: {
            uint32_t c = colour::mix(kGrassDark, kGrassLight, 40 + stepped(noise.at(kGrassNoise, mx, my), 5) * 2 / 3);
            if ((h & 63) == 0) c = colour::shade(c, -22);
            else if ((h & 63) == 1) c = colour::shade(c, 16);
            return c;
        }
        case Ground::Road: {
            uint32_t c = colour::mix(kRoadDark, kRoad, stepped(noise.at(kRoadNoise, mx, my), 4));
            if ((h & 63) < 2) c = colour::shade(c, (h & 64) ? 18 : -20);
            return c;
        }
        case Ground::Sand: {
            uint32_t c = colour::mix(kSandDark, kSand, stepped(noise.at(kSandNoise, mx, my), 4));
            if ((h & 31) == 0) c = colour::shade(c, -12);
            return c;
        }
        case Ground::Water: {
            uint32_t c = colour::mix(kWaterDeep, kWater, stepped(noise.at(kWaterNoise, mx, my), 4));
            const int r = noise.at(kRippleNoise, mx, my);
            if (r > 150 && r < 160) c = colour::mix(c, kWaterLight, 140);
            return c;
        }
        case Ground::Floor: {
            // Flagstones of 28 × 20 pixels, every other row shifted by half a stone.
            const int sy = my / 20, jy = my % 20;
            const int shifted = mx + (sy & 1) * 14, sx = shifted / 28, jx = shifted % 28;
            if (jx == 0 || jy == 0) return colour::shade(kFloorDark, -12);
            uint32_t c = colour::shade(kFloor, int(latticeHash(sx, sy, 51) >> 28) * 2 - 15);
            if (jx == 1 || jy == 1) return colour::shade(c, 14);
            if (jx == 27 || jy == 19) return colour::shade(c, -14);
            if ((h & 31) == 0) c = colour::shade(c, -10);
            return c;
        }
        case Ground::Wall:
            break;
    }
    return kWall;
}

// A wall cell's pixel: a cap of stones, and below it, where the ground in front is open, the
// front face of bricks.
uint32_t wallColour(const Cells& cells, int x, int y, int fx, int fy, int mx, int my) {
    const bool faceBelow = !cells.wall(x, y + 1) && cells.inside(x, y + 1);
    if (faceBelow && fy >= H - kFace) {
        const int ly = fy - (H - kFace);
        const int row = ly / 8, by = ly % 8;
        const int bx = (mx + (row & 1) * 7) % 14;
        if (by == 0 || bx == 0) return kWallDark;
        uint32_t c = colour::shade(kWall, int(latticeHash((mx + (row & 1) * 7) / 14, my / 8, 61) >> 29) * 3 - 10);
        return colour::shade(c, -ly);  // darker toward the ground
    }
    // The cap: large stones, a lit rim along open sides.
    if (faceBelow && fy == H - kFace - 1) return colour::shade(kWallTop, 30);
    if (!cells.wall(x - 1, y) && fx < 2) return colour::shade(kWallTop, 24);
    if (!cells.wall(x, y - 1) && fy < 2) return colour::shade(kWallTop, 24);
    if (!cells.wall(x + 1, y) && fx >= W - 2) return colour::shade(kWallTop, -30);
    const int sy = my / 10, jy = my % 10;
    const int shifted = mx + (sy & 1) * 9, jx = shifted % 18;
    if (jx == 0 || jy == 0) return colour::shade(kWallTop, -26);
    uint32_t c = colour::shade(kWallTop, int(latticeHash(shifted / 18, sy, 67) >> 29) * 3 - 10);
    if ((latticeHash(mx, my, 71) & 15) == 0) c = colour::shade(c, -10);
    return c;
}

// The ground pixel at map pixel (mx, my), faded toward the grounds of the neighbouring cells.
uint32_t pixelAt(const Cells& cells, int mx, int my, Fields& noise) {
    const int x = mx / W, y = my / H, fx = mx % W, fy = my % H;
    if (!cells.inside(x, y)) return kOutside;
    const CellLook own = cells.map.look(x, y);
    if (own.ground == Ground::Wall) return wallColour(cells, x, y, fx, fy, mx, my);
    uint32_t c = groundColour(own.ground, mx, my, noise);
    // Across each edge with another open ground: both sides meet half and half on a wavy line.
    const int wave = (noise.at(kWaveNoise, mx, my) - 128) * kWave / 128;
    struct Side {
        int dx, dy, dist2, sign;
    } sides[4] = {{-1, 0, 2 * fx + 1, -1}, {1, 0, 2 * (W - fx) - 1, 1}, {0, -1, 2 * fy + 1, -1}, {0, 1, 2 * (H - fy) - 1, 1}};
    for (const Side& s : sides) {
        if (s.dist2 >= 2 * (kBlend + kWave)) continue;
        const CellLook n = cells.look(x + s.dx, y + s.dy);
        if (n.ground == own.ground || n.ground == Ground::Wall) continue;
        const int t = (2 * kBlend - s.dist2 + s.sign * 2 * wave) * 255 / (4 * kBlend);
        if (t > 0) c = colour::mix(c, groundColour(n.ground, mx, my, noise), std::min(t, 255));
    }
    // Walls shade the ground at their foot and beside them.
    int dark = 0;
    if (cells.wall(x, y - 1) && fy < 14) dark += (14 - fy) * 4;
    if (cells.wall(x - 1, y) && fx < 6) dark += (6 - fx) * 5;
    if (cells.wall(x + 1, y) && fx >= W - 6) dark += (fx - (W - 7)) * 3;
    if (dark) c = colour::shade(c, -std::min(dark, 70));
    return c;
}

// ---- decorations, drawn with their base at the cell's bottom middle (bx, by) in pixels of a
// picture whose top left is at map pixel (ox, oy) ----

void tree(Canvas& c, int bx, int by, uint32_t h, int ox, int oy) {
    const int j = int(h % 7) - 3, k = int(h / 7 % 7) - 3;
    c.shadow(c.ellipse(at(bx + 8, by - 6), sub(24 + j), sub(9)), 3, 0, 0, 0x00000070);
    c.fill(c.polygon({at(bx - 5, by - 4), at(bx - 3, by - 34), at(bx + 3, by - 34), at(bx + 5, by - 4)}),
           Paint::linear(bx - 5, 0, kWoodDark, bx + 5, 0, kBark));
    struct Lobe {
        int dx, dy, r;
    } lobes[] = {{-13 + k, -36, 15 + j / 2}, {13 + j, -38, 16}, {0, -46 + k, 22 + j}, {2 - j, -60, 14}};
    for (const Lobe& l : lobes)
        c.fill(c.ellipse(at(bx + l.dx, by + l.dy), sub(l.r + 2), sub(l.r + 1)), colour::shade(kLeafDark, -14));
    for (const Lobe& l : lobes)
        c.fill(c.ellipse(at(bx + l.dx, by + l.dy), sub(l.r), sub(l.r - 1)),
               Paint::radial(bx + l.dx - l.r / 3, by + l.dy - l.r / 2, l.r * 3 / 2, kLeafLight, kLeafDark).grained(18, 3, h, ox, oy));
}

void rock(Canvas& c, int bx, int by, uint32_t h, int ox, int oy) {
    const int cy = by - 14, rx = 17 + int(h % 6), ry = 11 + int(h / 6 % 5);
    std::vector<Pt> pts;
    for (int i = 0; i < 8; ++i) {
        const int d = i * 45 + int(latticeHash(i, 0, h) % 20) - 10;
        const int f = 80 + int(latticeHash(i, 1, h) % 21);  // percent of the radius
        pts.push_back({sub(bx) + rx * kSub * f / 100 * cosDeg(d) / kTrig, sub(cy) + ry * kSub * f / 100 * sinDeg(d) / kTrig});
    }
    c.shadow(c.ellipse(at(bx + 4, by - 6), sub(rx + 2), sub(7)), 3, 0, 0, 0x00000080);
    c.fill(c.polygon(pts), Paint::linear(bx, cy - ry, colour::shade(kRock, 40), bx, cy + ry, colour::shade(kRock, -36)).grained(16, 3, h, ox, oy));
    c.fill(c.polyline({pts[4], pts[5], pts[6]}, sub(2)), colour::withAlpha(colour::shade(kRock, 70), 160));
    c.fill(c.line(at(bx - 2, cy - 2), at(bx + 5, cy + 5), 20), colour::withAlpha(kWallDark, 170));
}

void fence(Canvas& c, const Cells& cells, int x, int y, int bx, int by) {
    auto isFence = [&](int cx, int cy) { return cells.inside(cx, cy) && cells.map.look(cx, cy).decoration == Decoration::Fence; };
    const int py = by - 10;
    // Rails to the fence east and south of this one.
    if (isFence(x + 1, y))
        for (int r : {-10, -20}) {
            c.fill(c.line(at(bx, py + r + 2), at(bx + W, py + r + 2), sub(2)), colour::withAlpha(kOutline, 90));
            c.fill(c.line(at(bx, py + r), at(bx + W, py + r), sub(4)), Paint::linear(0, py + r - 2, kWoodLight, 0, py + r + 2, kWoodDark));
        }
    if (isFence(x, y + 1))
        for (int dx : {-3, 3}) c.fill(c.line(at(bx + dx, py - 14), at(bx + dx, py + H - 14), sub(3)), kWood);
    c.shadow(c.ellipse(at(bx + 2, py), sub(6), sub(3)), 2, 0, 0, 0x00000070);
    c.roundRect(at(bx - 3, py - 28), sub(7), sub(30), sub(2), sub(1), Paint::linear(bx - 3, 0, kWoodLight, bx + 4, 0, kWoodDark), kOutline);
}

void flowers(Canvas& c, int cellX, int cellY, uint32_t h, int count) {
    static constexpr uint32_t kPetals[] = {kFlowerRed, kFlowerYellow, kFlowerWhite};
    for (int i = 0; i < count; ++i) {
        const uint32_t f = latticeHash(i, 7, h);
        const int fx = cellX + 6 + int(f % uint32_t(W - 12)), fy = cellY + 6 + int(f / 64 % uint32_t(H - 12));
        c.fill(c.ellipse(at(fx - 2, fy + 2), sub(3), sub(1) + 8, -30), kLeaf);
        const uint32_t petal = kPetals[f / 4096 % 3];
        for (int a = 0; a < 360; a += 72)
            c.fill(c.ellipse({sub(fx) + 8 + 2 * cosDeg(a) * kSub / kTrig, sub(fy) + 8 + 2 * sinDeg(a) * kSub / kTrig}, 24, 24), petal);
        c.fill(c.ellipse({sub(fx) + 8, sub(fy) + 8}, 16, 16), kGold);
    }
}

}  // namespace

Image Terrain::draw(const MapSource& map, int x0, int y0, int size) {
    Image image = Canvas::blank(size, size);
    const Cells cells{map};
    Fields noise(x0, y0, size);
    for (int py = 0; py < size; ++py) {
        uint8_t* row = &image.rgba[size_t(py) * size_t(size) * 4];
        for (int px = 0; px < size; ++px) {
            const uint32_t c = pixelAt(cells, x0 + px, y0 + py, noise);
            row[px * 4] = uint8_t(colour::red(c));
            row[px * 4 + 1] = uint8_t(colour::green(c));
            row[px * 4 + 2] = uint8_t(colour::blue(c));
            row[px * 4 + 3] = 0xFF;
        }
    }
    // Decorations of every cell that reaches into the square, row by row so that the nearer
    // ones overlap those behind them; trees reach 80 pixels above their cell.
    Canvas canvas(image);
    canvas.setOverscan(8);
    const int firstX = std::max(0, (x0 - W) / W), lastX = std::min(map.width - 1, (x0 + size + W) / W);
    const int firstY = std::max(0, (y0 - H) / H), lastY = std::min(map.height - 1, (y0 + size + 80) / H);
    for (int y = firstY; y <= lastY; ++y)
        for (int x = firstX; x <= lastX; ++x) {
            const CellLook look = map.look(x, y);
            const int left = x * W - x0, top = y * H - y0;
            const int bx = left + W / 2, by = top + H;
            const uint32_t h = latticeHash(x, y, uint32_t(map.fileId) * 131u + 7u);
            switch (look.decoration) {
                case Decoration::Tree: tree(canvas, bx, by, h, x0, y0); break;
                case Decoration::Rock: rock(canvas, bx, by, h, x0, y0); break;
                case Decoration::Fence: fence(canvas, cells, x, y, bx, by); break;
                case Decoration::Flowers: flowers(canvas, left, top, h, 4 + int(h % 3)); break;
                case Decoration::None:
                    // Now and then a few flowers in the open grass.
                    if (look.ground == Ground::Grass && (map.flag(x, y) & 1) && h % 29 == 0) flowers(canvas, left, top, h, 2);
                    break;
            }
        }
    return image;
}

uint32_t Terrain::cellColour(const MapSource& map, int x, int y) {
    const CellLook look = map.look(x, y);
    switch (look.decoration) {
        case Decoration::Tree: return kLeafDark;
        case Decoration::Rock: return kRock;
        case Decoration::Fence: return kWood;
        default: break;
    }
    switch (look.ground) {
        case Ground::Grass: return kGrass;
        case Ground::Road: return kRoad;
        case Ground::Sand: return kSand;
        case Ground::Water: return kWater;
        case Ground::Floor: return kFloor;
        case Ground::Wall: return kWall;
    }
    return kOutside;
}

}  // namespace assetkit
