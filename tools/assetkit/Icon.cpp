/*
 * Draws small pictures by name, as vector shapes, at whatever pixel size the caller asks for.
 * Icon::draw looks the name up in a map of drawing functions, hands the one it finds a Pen over a
 * blank square image, then lays the finished image on the caller's canvas above a shadow cut from
 * its alpha. The drawing functions work in a 64 by 64 unit box with y pointing down; Pen scales
 * the units, turns them and adds the ink outlines. Parts are painted in call order, so a later
 * part covers an earlier one. The Pen's turn carries over from call to call until turn or straight
 * changes it.
 */
#include "assetkit/Icon.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "assetkit/Palette.h"
#include "assetkit/PictureWriter.h"
#include "rt/Error.h"

namespace assetkit {

namespace {

namespace P = palette;
using colour::shade;
using colour::withAlpha;

// Colours here are written 0xRRGGBBAA, with the alpha in the last byte: withAlpha(kWhite, 0xB0) is
// white at 176/255, while a literal ending in FF is opaque.
constexpr uint32_t kWhite = 0xFFFFFFFF;
// Besides the outlines that Pen lays around parts, the icons use this ink directly for dark
// openings: eyes, a keyhole, a cave mouth.
constexpr uint32_t kInk = P::kOutline;
// Colours of the things that the palette's figures and windows do not have.
constexpr uint32_t kRed = 0xC8343CFF;
constexpr uint32_t kBlue = 0x3C6CD8FF;
constexpr uint32_t kGreen = 0x3E9E4AFF;
constexpr uint32_t kJade = 0x5EC29AFF;
constexpr uint32_t kPurple = 0x8A4CC8FF;
constexpr uint32_t kPaper = 0xEADCB4FF;
constexpr uint32_t kGlass = 0xD8EEF4FF;

// A point of the 64-unit design box.
struct U {
    // Whole units, so a point worked out from an angle loses its fraction before it is scaled. For
    // example 28 * sin 200° is about -9.6 and is stored as -9, whatever size the icon has.
    int x = 0, y = 0;
};

// The design box on the canvas: units to sub-pixels, an optional turn about a centre, and the
// outlined fills every part is drawn with.
class Pen {
public:
    // The outline is a width in whole pixels that grows in steps with the icon: (24 + 16) / 40
    // gives 1, (64 + 16) / 40 gives 2, (104 + 16) / 40 gives 3. The lower bound keeps an outline
    // on icons under 24 pixels, where the division gives 0. The canvas is held by reference and
    // must outlive the Pen.
    Pen(Canvas& c, int size) : c_(c), size_(size), outline_(std::max(1, (size + 16) / 40)) {}

    // Sub-pixels of a design point (turned, when a turn is set).
    Pt p(int x, int y) const {
        // A turn of 0 takes the plain path below, which needs no trigonometry.
        if (turn_ != 0) {
            // The offset from the turning centre is rotated and the centre added back. With y
            // pointing down, a positive angle turns clockwise on the canvas: under turn(90) the
            // point (32, 4) has dx = 0, dy = -28 and lands at (60, 32).
            const int64_t dx = x - cx_, dy = y - cy_;
            const int64_t c = cosDeg(turn_), s = sinDeg(turn_);
            // In 1/kTrig units, rounded once at the end.
            const int64_t rx = int64_t(cx_) * kTrig + dx * c - dy * s, ry = int64_t(cy_) * kTrig + dx * s + dy * c;
            // The scale to sub-pixels comes before the two divisions, so the fraction of a unit
            // gained by turning survives into the sub-pixels. The products carry kTrig, the size
            // and kSub together, which is why they are kept in 64 bits until the result is
            // narrowed to int.
            return {int(rx * size_ * kSub / 64 / kTrig), int(ry * size_ * kSub / 64 / kTrig)};
        }
        // Multiplying before dividing by 64 matters: at size 32, x = 33 gives 16.5 pixels' worth
        // of sub-pixels, where x / 64 taken first would give 0.
        return {x * size_ * kSub / 64, y * size_ * kSub / 64};
    }
    // Each point goes through p, so a list is turned by whatever turn is set at the moment of the
    // call; a later turn does not move shapes already drawn.
    std::vector<Pt> pts(const std::vector<U>& list) const {
        std::vector<Pt> out;
        out.reserve(list.size());
        for (const U& u : list) out.push_back(p(u.x, u.y));
        return out;
    }
    // Design units as sub-pixels (a length).
    int u(int v) const { return std::max(1, v * size_ * kSub / 64); }
    // A design coordinate as a pixel (for paints; turns are not applied).
    int px(int v) const { return v * size_ / 64; }

    // The angle replaces the earlier one and does not add to it, so turn(40) followed by turn(-40)
    // leaves -40. The centre is replaced as well: leaving it out goes back to the middle of the
    // box, (32, 32), even if the last turn used another.
    void turn(int degrees, int cx = 32, int cy = 32) { turn_ = degrees, cx_ = cx, cy_ = cy; }
    // The old centre stays behind in cx_ and cy_, which does no harm: p looks at them only while
    // the angle is not 0, and setting an angle through turn sets the centre too.
    void straight() { turn_ = 0; }

    // The end points are pixels of the unturned box. A gradient therefore keeps its direction on
    // the canvas when the shape it fills is turned, and the shape picks up the colours of the
    // place where it lands. Calls with y0 equal to y1 shade from left to right, calls with x0
    // equal to x1 from top to bottom.
    Paint lin(int x0, int y0, uint32_t a, int x1, int y1, uint32_t b) const { return Paint::linear(px(x0), px(y0), a, px(x1), px(y1), b); }
    // The centre and radius are unturned pixels, as in lin. The radius is held at one pixel or
    // more, because px cuts small lengths to 0: 3 units at size 16 are 48 / 64.
    Paint rad(int cx, int cy, int r, uint32_t a, uint32_t b) const { return Paint::radial(px(cx), px(cy), std::max(1, px(r)), a, b); }

    // Shapes, outlined in ink and filled.
    void poly(const std::vector<U>& list, const Paint& paint) { ink(c_.polygon(pts(list)), paint); }
    // The overloads taking a colour wrap it in a solid paint and pass it on, so both forms get the
    // same outline.
    void poly(const std::vector<U>& list, uint32_t colour) { poly(list, Paint::solid(colour)); }
    // The centre is turned by p and the turn is added to the ellipse's own angle, so an oblong
    // ellipse tilts along with the parts around it.
    void ellipse(int x, int y, int rx, int ry, const Paint& paint, int angle = 0) { ink(c_.ellipse(p(x, y), u(rx), u(ry), angle + turn_), paint); }
    void ellipse(int x, int y, int rx, int ry, uint32_t colour, int angle = 0) { ellipse(x, y, rx, ry, Paint::solid(colour), angle); }
    // The corner radius passes through u, which returns at least one sub-pixel. A radius of 0 thus
    // still asks for a rounding of one sub-pixel.
    void box(int x, int y, int w, int h, int r, const Paint& paint) {
        // The rounded rectangle is made from one corner plus a width and height, which cannot
        // express a turn. It is used only while the pen is straight.
        if (turn_ == 0) {
            ink(c_.roundRect(p(x, y), u(w), u(h), u(r)), paint);
            return;
        }
        // Under a turn the four corners are turned one by one and joined as a polygon. The radius
        // r is dropped, so the same box has square corners here.
        poly({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, paint);
    }
    void box(int x, int y, int w, int h, int r, uint32_t colour) { box(x, y, w, h, r, Paint::solid(colour)); }
    // A stroke carries its outline as a second, wider line under the first. Like the other
    // outlined shapes it follows the turn set when it is called.
    void stroke(const std::vector<U>& list, int width, uint32_t colour) {
        const std::vector<Pt> s = pts(list);
        // Twice outline_ is added because the line widens on both sides. At size 64 a stroke of
        // width 4 is 4 pixels of colour over 8 pixels of ink, leaving 2 pixels of ink on either
        // side.
        c_.fill(c_.polyline(s, u(width) + 2 * outline_ * kSub), kInk);
        c_.fill(c_.polyline(s, u(width)), colour);
    }
    // A ring: a stroke around an ellipse.
    void ring(int x, int y, int rx, int ry, int width, uint32_t colour) {
        std::vector<U> list;
        // Going from 0 to 360 inclusive in steps of 15 gives 25 points, the last equal to the
        // first, which closes the line. The product is divided by kTrig last; dividing the cosine
        // first would leave 0 for nearly all angles. Division cuts toward zero, so left and right
        // halves stay mirror images.
        for (int a = 0; a <= 360; a += 15) list.push_back({x + rx * cosDeg(a) / kTrig, y + ry * sinDeg(a) / kTrig});
        stroke(list, width, colour);
    }
    // Without an outline: lights and marks on a part already drawn.
    void mark(const std::vector<U>& list, int width, uint32_t colour) { c_.fill(c_.polyline(pts(list), u(width)), colour); }
    // No angle is handed on, so a turn moves the centre of a spot but does not tilt it. This holds
    // for gleam as well, which draws through spot.
    void spot(int x, int y, int rx, int ry, uint32_t colour) { c_.fill(c_.ellipse(p(x, y), u(rx), u(ry)), colour); }
    // The turn still applies, through pts; only the ink is left out. It suits areas that lie
    // inside a part already outlined, such as the hair on a head or the liquid in a bottle.
    void flat(const std::vector<U>& list, const Paint& paint) { c_.fill(c_.polygon(pts(list)), paint); }
    void flat(const std::vector<U>& list, uint32_t colour) { flat(list, Paint::solid(colour)); }
    // A white gleam.
    void gleam(int x, int y, int rx, int ry) { spot(x, y, rx, ry, withAlpha(kWhite, 0xB0)); }
    // A character of the pinned font, centred on a design point.
    void glyph(std::string_view text, int x, int y, int height, uint32_t colour) {
        // The height is held at 6 pixels or more, so below a certain size the character stops
        // shrinking with the icon: height 12 is 6 pixels at size 32, and is still 6 at size 16,
        // where the scale alone would give 3.
        const Image g = PictureWriter::renderText(text, std::max(6, px(height)), colour);
        // A turn moves the centre of the character but not the character itself, which stays
        // upright. Half the width and height of the rendered image are taken off because the image
        // is placed by its top left corner.
        const Pt at = p(x, y);
        c_.draw(g, at.x / kSub - g.width / 2, at.y / kSub - g.height / 2);
    }

    Canvas& canvas() { return c_; }
    int size() const { return size_; }

private:
    // The shape grown by the outline's width in ink, then the shape in its paint.
    void ink(const Coverage& shape, const Paint& paint) {
        // The ink must go first: the grown shape covers the inside as well as the rim, so filling
        // it second would hide the paint. It also means that a translucent paint lies over ink,
        // not over the parts behind it, and looks darker than its colour.
        c_.fill(grown(shape, outline_), kInk);
        c_.fill(shape, paint);
    }
    // Widens a shape by r pixels on all sides, by giving each pixel the strongest coverage found
    // within a disc around it. Taking the maximum, not a yes or no, keeps the soft edge of the
    // original on the grown shape. The work per pixel rises with the square of 2 * r + 1.
    static Coverage grown(const Coverage& c, int r) {
        // Without this an empty shape would become a box of 2 * r by 2 * r zeros, scanned and
        // filled for nothing.
        if (c.empty()) return c;
        Coverage g;
        // The result needs r more pixels on each side, or the outline would be cut off at the
        // shape's own bounds: a 10 by 6 shape grown by 2 is 14 by 10 and starts 2 pixels further
        // left and up.
        g.x = c.x - r, g.y = c.y - r, g.width = c.width + 2 * r, g.height = c.height + 2 * r;
        g.a.assign(size_t(g.width) * size_t(g.height), 0);
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) {
                int best = 0;
                // Near the rim this looks up to 2 * r pixels outside the bounds of c, so it relies
                // on at taking canvas positions and answering for those beyond the shape.
                for (int dy = -r; dy <= r; ++dy)
                    for (int dx = -r; dx <= r; ++dx)
                        if (dx * dx + dy * dy <= r * r + r) best = std::max<int>(best, c.at(g.x + x + dx, g.y + y + dy));
                g.a[size_t(y) * size_t(g.width) + size_t(x)] = uint8_t(best);
            }
        return g;
    }

    // Not owned: Icon::draw keeps the canvas and the pen side by side and creates the canvas
    // first.
    Canvas& c_;
    int size_;
    int outline_;
    // The turn in degrees and its centre in design units. A new pen is straight, so an icon that
    // ends with a turn still set does not affect the next one, which gets a pen of its own.
    int turn_ = 0, cx_ = 32, cy_ = 32;
};

// ---- parts shared by several icons ----

// A sword standing point up along x = 32 from y0 (the point) to y1 (the pommel), turned by the
// pen's turn.
void sword(Pen& p, int y0, int y1, int width, uint32_t guard = P::kGold) {
    // The guard sits 68 % down the length. For y0 = 2, y1 = 62, width = 10: len = 60, g = 2 + 40 =
    // 42 and w = 5, so the blade runs from y 2 to 42 with its shoulders at y 9. An odd width loses
    // a unit: 9 gives w = 4, a blade 8 wide.
    const int len = y1 - y0, g = y0 + len * 68 / 100, w = width / 2;
    p.poly({{32, y0}, {32 + w, y0 + w + 2}, {32 + w, g}, {32 - w, g}, {32 - w, y0 + w + 2}},
           p.lin(32 - w, 0, P::kSteel, 32 + w, 0, P::kSteelDark));
    p.mark({{32, y0 + w + 3}, {32, g - 2}}, 1, withAlpha(kWhite, 0xC0));
    p.box(32 - w - 7, g, 2 * w + 14, 4, 2, p.lin(0, g, shade(guard, 30), 0, g + 4, shade(guard, -30)));
    // The grip fills what is left between the guard, 4 units high, and the pommel. With the
    // numbers above it is 62 - 42 - 8 = 12 high. The length has to exceed 25 for this to stay
    // positive: 26 leaves 1, 25 leaves 0.
    p.box(32 - 2, g + 4, 4, y1 - g - 8, 1, P::kLeather);
    // The centre is 3 units above y1 and the radius is 3, so the pommel ends exactly at y1, before
    // the outline.
    p.ellipse(32, y1 - 3, 3, 3, P::kGoldLight);
}

// A round-shouldered bust: head and shoulders, centred on x, the head's top at y.
void bust(Pen& p, int x, int y, int scale, uint32_t body, uint32_t hair) {
    // The scale is a percentage of a bust 40 units wide and 56 high, cut to whole units: at 104,
    // s(56) is 58, so a bust at y = 4 ends at 62. At 70 it is 39 units high.
    auto s = [&](int v) { return v * scale / 100; };
    p.poly({{x - s(20), y + s(56)}, {x - s(18), y + s(40)}, {x - s(8), y + s(32)}, {x + s(8), y + s(32)}, {x + s(18), y + s(40)}, {x + s(20), y + s(56)}},
           p.lin(0, y + s(32), shade(body, 30), 0, y + s(56), shade(body, -20)));
    // The head comes after the shoulders so that it covers the neckline, and the hair follows
    // without ink so that no line is drawn across the face.
    p.ellipse(x, y + s(17), s(11), s(13), p.rad(x - s(3), y + s(12), s(14), shade(P::kSkin, 16), P::kSkinShade));
    p.flat({{x - s(11), y + s(14)}, {x - s(9), y + s(5)}, {x, y + s(2)}, {x + s(9), y + s(5)}, {x + s(11), y + s(14)}, {x + s(6), y + s(9)}, {x - s(6), y + s(9)}}, hair);
}

// A round bottle with a cork: potions.
void flask(Pen& p, uint32_t liquid) {
    p.box(26, 8, 12, 8, 2, P::kWood);
    // The neck overlaps the lower 2 units of the cork, which makes the cork look pushed in; drawn
    // the other way round, the cork would lie in front of the glass.
    p.box(24, 14, 16, 6, 2, kGlass);
    p.ellipse(32, 40, 18, 18, withAlpha(kGlass, 0xE0));
    // The liquid has no outline and must stay within the bottle's circle of radius 18 around (32,
    // 40). Its corners do: (43, 53) is about 17.0 from the centre and (37, 57) about 17.7. Its top
    // edge at y 40 is then hidden by the lighter surface ellipse.
    p.flat({{16, 40}, {48, 40}, {47, 46}, {43, 53}, {37, 57}, {27, 57}, {21, 53}, {17, 46}},
           p.lin(0, 36, shade(liquid, 40), 0, 58, shade(liquid, -40)));
    p.spot(32, 40, 15, 3, shade(liquid, 50));
    p.gleam(24, 32, 4, 6);
}

// A gem cut as a shield-shaped stone of the colour.
void gem(Pen& p, int cx, int cy, int r, uint32_t colour) {
    // The stone is built from r in whole units. For r = 24 at (32, 32) the flat top is at y 8 from
    // x 20 to 44, the widest line at y 24 from x 8 to 56, and the tip at y 56.
    p.poly({{cx - r, cy - r / 3}, {cx - r / 2, cy - r}, {cx + r / 2, cy - r}, {cx + r, cy - r / 3}, {cx, cy + r}},
           p.lin(cx - r, cy - r, shade(colour, 60), cx + r, cy + r, shade(colour, -50)));
    p.mark({{cx - r, cy - r / 3}, {cx + r, cy - r / 3}}, 1, withAlpha(kWhite, 0x90));
    p.mark({{cx - r / 2, cy - r / 3}, {cx, cy + r}, {cx + r / 2, cy - r / 3}}, 1, withAlpha(shade(colour, -70), 0xA0));
    // For small stones the divisions reach 0, and u would then give a gleam of one sub-pixel.
    // Holding them at 1 keeps it at a design unit: r = 6 gives 1 by 1, r = 24 gives 6 by 4.
    p.gleam(cx - r / 3, cy - r * 2 / 3, std::max(1, r / 4), std::max(1, r / 6));
}

// A coin seen from the front, at (x, y) of radius r.
void coin(Pen& p, int x, int y, int r) {
    // The light's centre lies a third of the radius up and to the left, and its reach is twice the
    // radius, so the far rim of the coin still falls within the gradient.
    p.ellipse(x, y, r, r, p.rad(x - r / 3, y - r / 3, r * 2, P::kGoldLight, shade(P::kGold, -30)));
    p.ring(x, y, r * 2 / 3, r * 2 / 3, 1, shade(P::kGold, -40));
    // The square hole in the middle. For r = 16 the division gives an offset of 3 and a side of 6,
    // so at (42, 26) it spans x 39 to 45 and y 23 to 29.
    p.box(x - r / 5, y - r / 5, r * 2 / 5, r * 2 / 5, 0, shade(P::kGold, -50));
}

// ---- the icons ----

using Draw = std::function<void(Pen&)>;

// The one list of icons, used for drawing and for the names alike, so adding an entry here is
// enough to make an icon known to both. Each function receives a fresh, straight pen and leaves
// its result on the pen's canvas.
const std::map<std::string_view, Draw>& table() {
    // Built on the first call and kept for the rest of the program. The keys view string literals,
    // which live just as long. A name entered twice is not reported: the map keeps a single entry
    // for it.
    static const std::map<std::string_view, Draw> t = {
        // ---- weapons ----
        {"sword", [](Pen& p) { p.turn(45); sword(p, 2, 62, 10); }},
        {"blade",
         [](Pen& p) {
             // A broad curved sabre.
             p.turn(40);
             p.poly({{30, 4}, {38, 10}, {40, 24}, {38, 40}, {26, 40}, {27, 22}, {25, 12}}, p.lin(24, 0, P::kSteel, 40, 0, P::kSteelDark));
             p.mark({{31, 8}, {34, 22}, {33, 38}}, 1, withAlpha(kWhite, 0xC0));
             p.box(20, 40, 24, 4, 2, P::kGold);
             p.box(30, 44, 5, 14, 1, kRed);
             p.ellipse(32, 60, 3, 3, P::kGoldLight);
         }},
        {"staff",
         [](Pen& p) {
             p.turn(35);
             p.box(30, 18, 5, 44, 2, p.lin(30, 0, P::kWoodLight, 35, 0, P::kWoodDark));
             p.poly({{24, 20}, {28, 8}, {32, 16}, {36, 8}, {40, 20}, {32, 24}}, P::kGold);
             p.straight();
             p.ellipse(25, 14, 8, 8, p.rad(22, 11, 10, shade(P::kMagicGlow, 40), kBlue));
             p.gleam(22, 11, 2, 2);
         }},
        {"fan",
         [](Pen& p) {
             std::vector<U> edge = {{32, 56}};
             // Angles from 180 to 360 lie above the centre because y points down, so this arc
             // opens upward from the pivot at (32, 56). At 200 degrees the point is (6, 47), at
             // 270 it is (32, 28). The polygon closes itself from the last arc point back to the
             // pivot.
             for (int a = 200; a <= 340; a += 10) edge.push_back({32 + 28 * cosDeg(a) / kTrig, 56 + 28 * sinDeg(a) / kTrig});
             p.poly(edge, p.rad(32, 56, 28, kPaper, shade(kPaper, -40)));
             // Eight ribs, one per 20 degrees. They are 27 long against the paper's 28, so they
             // stop short of the outline.
             for (int a = 200; a <= 340; a += 20) p.mark({{32, 56}, {32 + 27 * cosDeg(a) / kTrig, 56 + 27 * sinDeg(a) / kTrig}}, 1, P::kWoodDark);
             p.spot(32, 40, 6, 6, withAlpha(kRed, 0xC0));
             p.ellipse(32, 56, 4, 4, P::kGold);
         }},
        {"axe",
         [](Pen& p) {
             p.turn(30);
             p.box(30, 8, 5, 54, 2, p.lin(30, 0, P::kWoodLight, 35, 0, P::kWoodDark));
             p.poly({{34, 10}, {52, 4}, {58, 18}, {52, 32}, {34, 26}}, p.lin(34, 0, P::kSteel, 58, 0, P::kSteelDark));
             p.mark({{54, 6}, {57, 18}, {53, 30}}, 1, withAlpha(kWhite, 0xC0));
         }},
        // ---- armour by slot ----
        {"helmet",
         [](Pen& p) {
             p.poly({{14, 44}, {14, 30}, {20, 16}, {32, 10}, {44, 16}, {50, 30}, {50, 44}}, p.lin(0, 10, P::kSteel, 0, 44, P::kSteelDark));
             p.box(10, 42, 44, 8, 3, p.lin(0, 42, P::kGoldLight, 0, 50, shade(P::kGold, -30)));
             p.box(29, 28, 6, 24, 2, P::kSteelDark);
             p.poly({{30, 12}, {28, 2}, {40, 4}, {36, 12}}, kRed);
             p.gleam(22, 24, 3, 6);
         }},
        {"hat",
         [](Pen& p) {
             // A wide conical straw hat.
             p.poly({{4, 46}, {32, 12}, {60, 46}, {32, 52}}, p.lin(0, 12, shade(P::kStraw, 20), 0, 52, P::kStrawDark));
             for (const int x : {16, 24, 40, 48}) p.mark({{32, 14}, {x, 49}}, 1, withAlpha(P::kStrawDark, 0xC0));
             p.mark({{10, 44}, {32, 49}, {54, 44}}, 2, P::kWoodDark);
         }},
        {"headband",
         [](Pen& p) {
             p.poly({{8, 30}, {56, 30}, {56, 42}, {8, 42}}, p.lin(0, 30, shade(kRed, 30), 0, 42, shade(kRed, -30)));
             p.poly({{46, 36}, {60, 50}, {54, 56}, {42, 42}}, shade(kRed, -20));
             gem(p, 32, 36, 6, P::kGoldLight);
         }},
        {"armour",
         [](Pen& p) {
             p.poly({{10, 20}, {22, 10}, {28, 14}, {36, 14}, {42, 10}, {54, 20}, {50, 32}, {46, 30}, {46, 56}, {18, 56}, {18, 30}, {14, 32}},
                    p.lin(0, 10, P::kSteel, 0, 56, P::kSteelDark));
             p.mark({{32, 16}, {32, 54}}, 2, shade(P::kSteelDark, -20));
             p.box(18, 40, 28, 6, 2, P::kGold);
             p.ellipse(32, 43, 3, 3, kRed);
             p.gleam(24, 22, 3, 5);
         }},
        {"robe",
         [](Pen& p) {
             p.poly({{8, 26}, {22, 10}, {32, 16}, {42, 10}, {56, 26}, {48, 34}, {44, 30}, {48, 58}, {16, 58}, {20, 30}, {16, 34}},
                    p.lin(0, 10, shade(P::kRobePurple, 40), 0, 58, shade(P::kRobePurple, -20)));
             p.mark({{22, 10}, {32, 34}, {42, 10}}, 2, P::kGoldLight);
             p.mark({{32, 34}, {32, 58}}, 1, shade(P::kRobePurple, -40));
             p.box(20, 38, 24, 4, 1, P::kGold);
         }},
        {"necklace",
         [](Pen& p) {
             // Eleven beads, from 20 to 160 degrees in steps of 14, on the lower half of an
             // ellipse since the sines are positive. The lowest, at 90 degrees, sits at y 38 and
             // is partly covered by the gem, which is drawn afterwards and starts at y 36.
             for (int a = 20; a <= 160; a += 14) p.ellipse(32 + 22 * cosDeg(a) / kTrig - 0, 8 + 30 * sinDeg(a) / kTrig, 3, 3, P::kGoldLight);
             gem(p, 32, 46, 10, kBlue);
         }},
        {"bracelet",
         [](Pen& p) {
             p.ring(32, 34, 22, 14, 7, P::kGold);
             p.mark({{14, 28}, {24, 22}}, 2, withAlpha(kWhite, 0x90));
             gem(p, 32, 47, 7, kJade);
         }},
        {"ring",
         [](Pen& p) {
             p.ring(32, 40, 16, 16, 5, P::kGoldLight);
             p.mark({{20, 34}, {24, 28}}, 2, withAlpha(kWhite, 0xA0));
             // The band's top is at y 24 (40 - 16) and the stone spans y 10 to 30, so drawing it
             // last makes it sit in front of the band.
             gem(p, 32, 20, 10, kRed);
         }},
        {"boots",
         [](Pen& p) {
             p.poly({{20, 6}, {38, 6}, {38, 40}, {56, 46}, {58, 56}, {14, 56}, {16, 40}}, p.lin(0, 6, shade(P::kLeather, 40), 0, 56, shade(P::kLeather, -20)));
             p.box(18, 6, 22, 7, 2, P::kGold);
             p.box(12, 54, 48, 5, 2, shade(P::kLeather, -40));
             p.gleam(24, 20, 2, 7);
         }},
        {"belt",
         [](Pen& p) {
             p.poly({{4, 26}, {60, 26}, {60, 40}, {4, 40}}, p.lin(0, 26, shade(P::kLeather, 40), 0, 40, shade(P::kLeather, -20)));
             p.box(22, 20, 20, 26, 3, p.lin(0, 20, P::kGoldLight, 0, 46, shade(P::kGold, -30)));
             p.box(27, 26, 10, 14, 1, shade(P::kGold, -50));
             p.ellipse(32, 33, 3, 3, kRed);
         }},
        {"shield",
         [](Pen& p) {
             p.poly({{10, 10}, {32, 4}, {54, 10}, {52, 36}, {32, 60}, {12, 36}}, p.lin(0, 4, shade(kBlue, 30), 0, 60, shade(kBlue, -40)));
             // The first point is repeated at the end because mark draws an open line; without it
             // the border would lack its last side. The frames of "title", "token" and "stone" are
             // closed in the same way.
             p.mark({{16, 14}, {32, 9}, {48, 14}, {47, 35}, {32, 53}, {17, 35}, {16, 14}}, 2, P::kGoldLight);
             p.poly({{32, 18}, {36, 28}, {46, 28}, {38, 34}, {41, 44}, {32, 38}, {23, 44}, {26, 34}, {18, 28}, {28, 28}}, P::kGoldLight);
         }},
        {"wings",
         [](Pen& p) {
             // One wing is described by its distances from the middle and the sign of side mirrors
             // it: 32 + side * 28 is 4 on the left and 60 on the right. The body comes after the
             // loop to cover both roots.
             for (const int side : {-1, 1}) {
                 std::vector<U> w = {{32 + side * 4, 30}, {32 + side * 14, 12}, {32 + side * 28, 6}, {32 + side * 30, 20},
                                     {32 + side * 26, 34}, {32 + side * 28, 44}, {32 + side * 20, 50}, {32 + side * 8, 40}};
                 p.poly(w, p.lin(0, 6, kWhite, 0, 50, P::kMagicGlow));
                 for (const int y : {20, 30, 40}) p.mark({{32 + side * 8, 34}, {32 + side * 26, y}}, 1, withAlpha(kBlue, 0x90));
             }
             p.ellipse(32, 32, 4, 8, P::kGoldLight);
         }},
        {"pendant",
         [](Pen& p) {
             p.stroke({{32, 4}, {32, 16}}, 2, kRed);
             p.ellipse(32, 32, 18, 18, p.rad(26, 26, 24, shade(kJade, 50), shade(kJade, -40)));
             p.ellipse(32, 32, 6, 6, shade(kJade, -60));
             p.poly({{28, 50}, {36, 50}, {38, 62}, {26, 62}}, kRed);
             p.gleam(24, 24, 4, 3);
         }},
        {"drum",
         [](Pen& p) {
             p.poly({{10, 20}, {54, 20}, {52, 50}, {12, 50}}, p.lin(0, 20, shade(kRed, 20), 0, 50, shade(kRed, -40)));
             p.ellipse(32, 20, 22, 7, p.rad(28, 18, 20, kPaper, shade(kPaper, -40)));
             // The comma joins the two spots into one loop body, so both rows of studs, at y 28
             // and y 46, get one at each x.
             for (const int x : {16, 24, 32, 40, 48}) p.spot(x, 28, 1, 1, P::kGoldLight), p.spot(x, 46, 1, 1, P::kGoldLight);
             p.stroke({{40, 14}, {58, 2}}, 3, P::kWood);
         }},
        {"mask",
         [](Pen& p) {
             p.poly({{12, 14}, {32, 8}, {52, 14}, {50, 38}, {32, 58}, {14, 38}}, p.lin(0, 8, P::kGoldLight, 0, 58, shade(P::kGold, -40)));
             p.poly({{18, 26}, {28, 24}, {28, 30}, {20, 32}}, kInk);
             p.poly({{46, 26}, {36, 24}, {36, 30}, {44, 32}}, kInk);
             p.mark({{26, 44}, {32, 47}, {38, 44}}, 2, shade(P::kGold, -60));
         }},
        {"orb",
         [](Pen& p) {
             // The halo is laid down first and without ink. Its radius of 28 passes the orb's 20,
             // so the part that remains visible is a soft ring around the outline.
             p.spot(32, 34, 28, 28, withAlpha(P::kMagicGlow, 0x50));
             p.ellipse(32, 34, 20, 20, p.rad(26, 28, 26, kWhite, kPurple));
             p.gleam(25, 26, 5, 4);
         }},
        {"soulstone",
         [](Pen& p) {
             p.poly({{32, 4}, {48, 26}, {40, 58}, {24, 58}, {16, 26}}, p.lin(16, 4, shade(kPurple, 50), 48, 58, shade(kPurple, -50)));
             p.mark({{32, 4}, {32, 58}}, 1, withAlpha(kWhite, 0x60));
             p.mark({{16, 26}, {48, 26}}, 1, withAlpha(kWhite, 0x60));
             p.gleam(26, 18, 3, 5);
         }},
        // ---- potions and pills ----
        {"potion_red", [](Pen& p) { flask(p, kRed); }},
        {"potion_blue", [](Pen& p) { flask(p, kBlue); }},
        {"potion_pack",
         [](Pen& p) {
             // A bundle of three bottles tied together.
             for (const int x : {18, 46, 32}) {
                 // The middle bottle stands 4 units lower, ending at y 58 where the outer ones end
                 // at 54, which places it nearer to the viewer.
                 const int y = x == 32 ? 8 : 4;
                 p.box(x - 4, 8 + y, 8, 6, 1, P::kWood);
                 p.poly({{x - 4, 14 + y}, {x + 4, 14 + y}, {x + 10, 28 + y}, {x + 10, 50 + y}, {x - 10, 50 + y}, {x - 10, 28 + y}},
                        p.lin(0, 20 + y, shade(kRed, 40), 0, 50 + y, shade(kRed, -40)));
                 p.gleam(x - 5, 32 + y, 2, 5);
             }
             p.box(8, 38, 48, 6, 2, P::kStraw);
         }},
        {"pill",
         [](Pen& p) {
             p.spot(32, 34, 26, 26, withAlpha(P::kGoldLight, 0x60));
             p.ellipse(32, 34, 16, 16, p.rad(26, 28, 22, kWhite, P::kGold));
             p.mark({{22, 38}, {32, 42}, {42, 38}}, 1, withAlpha(shade(P::kGold, -60), 0xA0));
             p.gleam(26, 27, 4, 3);
         }},
        {"oil",
         [](Pen& p) {
             p.box(26, 6, 12, 8, 2, kRed);
             p.poly({{24, 14}, {40, 14}, {50, 30}, {48, 52}, {40, 58}, {24, 58}, {16, 52}, {14, 30}}, p.lin(0, 14, shade(P::kGold, 40), 0, 58, shade(P::kGold, -40)));
             p.box(18, 30, 28, 12, 2, kPaper);
             // The label is 12 units high, as high as the character; changing one calls for
             // changing the other.
             p.glyph("福", 32, 36, 12, kRed);
         }},
        // ---- paper ----
        {"scroll",
         [](Pen& p) {
             p.turn(-30);
             // The paper runs from y 16 to 48 and the rods drawn after it cover y 10 to 18 and 46
             // to 54, so both its ends disappear under them. As the pen is turned, these boxes
             // come out with square corners.
             p.box(14, 16, 36, 32, 2, p.lin(0, 16, kPaper, 0, 48, shade(kPaper, -36)));
             for (const int y : {24, 30, 36, 42}) p.mark({{20, y}, {44, y}}, 1, withAlpha(P::kWoodDark, 0x90));
             p.box(8, 10, 48, 8, 4, p.lin(0, 10, P::kWoodLight, 0, 18, P::kWoodDark));
             p.box(8, 46, 48, 8, 4, p.lin(0, 46, P::kWoodLight, 0, 54, P::kWoodDark));
             p.straight();
         }},
        {"page",
         [](Pen& p) {
             p.turn(-10);
             p.poly({{14, 6}, {50, 6}, {50, 40}, {44, 46}, {48, 52}, {42, 58}, {14, 58}}, p.lin(0, 6, kPaper, 0, 58, shade(kPaper, -40)));
             // The lines stop at x 40 to stay clear of the torn edge, whose innermost corner is at
             // x 42.
             for (const int y : {16, 24, 32, 40, 48}) p.mark({{20, y}, {40, y}}, 1, withAlpha(P::kWoodDark, 0x80));
             p.straight();
         }},
        {"book",
         [](Pen& p) {
             // The dark shape is the whole book; the lighter cover laid over it leaves a strip at
             // the right and along the bottom, which reads as the thickness.
             p.poly({{12, 12}, {46, 6}, {54, 10}, {54, 56}, {20, 62}, {12, 58}}, shade(P::kRobeBlue, -30));
             p.poly({{12, 12}, {46, 6}, {46, 52}, {12, 58}}, p.lin(12, 0, shade(P::kRobeBlue, 30), 46, 0, P::kRobeBlue));
             p.mark({{16, 14}, {16, 56}}, 2, P::kGold);
             p.box(22, 20, 18, 12, 1, kPaper);
         }},
        {"title",
         [](Pen& p) {
             p.box(6, 18, 52, 28, 4, p.lin(0, 18, shade(kRed, 30), 0, 46, shade(kRed, -40)));
             p.mark({{10, 22}, {54, 22}, {54, 42}, {10, 42}, {10, 22}}, 1, P::kGoldLight);
             p.glyph("称号", 32, 32, 14, P::kGoldLight);
         }},
        // ---- materials ----
        {"ore",
         [](Pen& p) {
             p.poly({{6, 50}, {12, 30}, {26, 20}, {40, 26}, {44, 40}, {36, 56}, {14, 58}}, p.lin(0, 20, shade(P::kRock, 40), 0, 58, shade(P::kRock, -30)));
             p.poly({{34, 52}, {40, 34}, {52, 30}, {60, 44}, {54, 58}, {40, 60}}, p.lin(0, 30, shade(P::kRock, 20), 0, 60, shade(P::kRock, -40)));
             // The type U is written out for each point because a bare nested list gives the loop
             // no element type to deduce.
             for (const U s : {U{20, 34}, U{28, 44}, U{48, 42}, U{16, 48}}) p.spot(s.x, s.y, 3, 2, P::kSteel);
             p.gleam(20, 30, 2, 1);
         }},
        {"stone",
         [](Pen& p) {
             p.poly({{12, 26}, {28, 10}, {48, 14}, {56, 34}, {44, 54}, {20, 54}}, p.lin(12, 10, shade(kBlue, 60), 56, 54, shade(kBlue, -40)));
             p.mark({{26, 26}, {38, 26}, {32, 44}, {26, 26}}, 2, P::kGoldLight);
             p.gleam(26, 18, 4, 2);
         }},
        {"crystal",
         [](Pen& p) {
             // Each entry holds the middle, the top, the half width and the colour. The tall one
             // comes last so that it stands in front: it spans x 22 to 42 and overlaps both
             // neighbours. The tuples must have identical types, or the list cannot be deduced.
             for (const auto& [x, top, w, col] : {std::tuple{20, 18, 8, kJade}, std::tuple{44, 16, 8, kJade}, std::tuple{32, 4, 10, shade(kJade, 30)}}) {
                 p.poly({{x, top}, {x + w, top + w}, {x + w, 58}, {x - w, 58}, {x - w, top + w}}, p.lin(x - w, 0, shade(col, 50), x + w, 0, shade(col, -40)));
                 p.mark({{x, top + 2}, {x, 56}}, 1, withAlpha(kWhite, 0x70));
             }
         }},
        {"shard",
         [](Pen& p) {
             p.poly({{14, 44}, {26, 8}, {40, 20}, {36, 36}, {50, 40}, {38, 58}}, p.lin(14, 8, P::kSteel, 50, 58, P::kSteelDark));
             p.mark({{26, 10}, {30, 40}}, 1, withAlpha(kWhite, 0xA0));
         }},
        {"gem", [](Pen& p) { gem(p, 32, 32, 24, kRed); }},
        {"gem_blue", [](Pen& p) { gem(p, 32, 32, 24, kBlue); }},
        {"gem_green", [](Pen& p) { gem(p, 32, 32, 24, kGreen); }},
        {"gem_purple", [](Pen& p) { gem(p, 32, 32, 24, kPurple); }},
        {"jade",
         [](Pen& p) {
             p.ellipse(32, 34, 22, 18, p.rad(24, 26, 30, shade(kJade, 60), shade(kJade, -40)));
             p.gleam(24, 26, 6, 3);
         }},
        {"soul",
         [](Pen& p) {
             p.spot(32, 34, 28, 28, withAlpha(P::kMagicGlow, 0x50));
             p.poly({{32, 6}, {42, 22}, {46, 40}, {40, 54}, {32, 58}, {24, 54}, {18, 40}, {24, 26}, {30, 30}}, p.lin(0, 6, kWhite, 0, 58, P::kMagicGlow));
             p.spot(27, 40, 3, 4, kInk), p.spot(37, 40, 3, 4, kInk);
         }},
        // ---- boxes and money ----
        {"chest",
         [](Pen& p) {
             p.poly({{8, 30}, {56, 30}, {56, 56}, {8, 56}}, p.lin(0, 30, P::kWoodLight, 0, 56, P::kWoodDark));
             p.poly({{8, 30}, {10, 16}, {20, 10}, {44, 10}, {54, 16}, {56, 30}}, p.lin(0, 10, shade(P::kWoodLight, 20), 0, 30, P::kWood));
             // The bands are drawn after the body and the lid and run from y 10 to 56, crossing
             // the seam at y 30; the lock then goes over the seam.
             for (const int x : {16, 48}) p.box(x - 3, 10, 6, 46, 1, P::kGold);
             p.box(26, 26, 12, 12, 2, P::kGoldLight);
             p.box(30, 30, 4, 5, 1, kInk);
         }},
        {"gift",
         [](Pen& p) {
             p.box(10, 26, 44, 32, 2, p.lin(0, 26, shade(kRed, 30), 0, 58, shade(kRed, -40)));
             p.box(6, 18, 52, 10, 2, shade(kRed, 20));
             p.box(28, 18, 8, 40, 0, P::kGoldLight);
             p.poly({{32, 18}, {18, 6}, {14, 14}, {26, 18}}, P::kGoldLight);
             p.poly({{32, 18}, {46, 6}, {50, 14}, {38, 18}}, P::kGoldLight);
         }},
        {"coins",
         [](Pen& p) {
             // The pile is built from the bottom up, at y 52, 45, 38 and 31, so each coin covers
             // part of the one below. The gradient moves along with it, from 5 units above the
             // middle to 5 below, which is the coin's half height; otherwise the upper coins would
             // all take the light end.
             for (int i = 0; i < 4; ++i) p.ellipse(22, 52 - i * 7, 14, 5, p.lin(0, 47 - i * 7, P::kGoldLight, 0, 57 - i * 7, shade(P::kGold, -30)));
             coin(p, 42, 26, 16);
         }},
        {"ingot",
         [](Pen& p) {
             p.poly({{4, 28}, {16, 34}, {48, 34}, {60, 28}, {54, 50}, {10, 50}}, p.lin(0, 28, P::kGoldLight, 0, 50, shade(P::kGold, -40)));
             p.ellipse(32, 30, 14, 10, p.rad(28, 24, 16, kWhite, P::kGold));
             p.gleam(12, 36, 3, 2);
         }},
        {"token",
         [](Pen& p) {
             p.poly({{16, 8}, {48, 8}, {48, 48}, {32, 60}, {16, 48}}, p.lin(0, 8, P::kGoldLight, 0, 60, shade(P::kGold, -40)));
             p.mark({{20, 12}, {44, 12}, {44, 46}, {32, 55}, {20, 46}, {20, 12}}, 1, shade(P::kGold, -60));
             p.glyph("令", 32, 30, 26, kRed);
         }},
        {"medal",
         [](Pen& p) {
             p.poly({{18, 4}, {28, 4}, {34, 28}, {24, 28}}, kRed);
             p.poly({{46, 4}, {36, 4}, {30, 28}, {40, 28}}, kBlue);
             p.ellipse(32, 42, 16, 16, p.rad(28, 38, 18, P::kGoldLight, shade(P::kGold, -30)));
             p.flat({{32, 32}, {35, 39}, {42, 39}, {36, 44}, {38, 51}, {32, 47}, {26, 51}, {28, 44}, {22, 39}, {29, 39}}, shade(P::kGold, -50));
         }},
        {"flag",
         [](Pen& p) {
             p.box(12, 6, 5, 56, 2, P::kWoodDark);
             p.poly({{17, 8}, {56, 12}, {48, 24}, {56, 36}, {17, 34}}, p.lin(17, 0, shade(kRed, 30), 56, 0, shade(kRed, -30)));
             p.ellipse(14, 6, 4, 4, P::kGoldLight);
         }},
        // ---- the main screen's functions ----
        {"bag",
         [](Pen& p) {
             // A leather sack tied at the neck.
             p.poly({{20, 22}, {44, 22}, {54, 36}, {56, 50}, {48, 60}, {16, 60}, {8, 50}, {10, 36}},
                    p.rad(26, 34, 34, shade(P::kLeather, 70), shade(P::kLeather, -10)));
             p.poly({{22, 22}, {16, 10}, {26, 14}, {32, 6}, {38, 14}, {48, 10}, {42, 22}}, shade(P::kLeather, 40));
             p.box(19, 20, 26, 6, 3, P::kGold);
             p.mark({{24, 30}, {18, 42}}, 2, withAlpha(kWhite, 0x60));
             p.ellipse(32, 44, 6, 6, P::kGoldLight);
         }},
        {"figure", [](Pen& p) { bust(p, 32, 4, 104, P::kRobeBlue, P::kHairDark); }},
        {"people",
         [](Pen& p) {
             bust(p, 22, 10, 80, P::kRobeGreen, P::kHairBrown);
             // The nearer figure is the larger one and is drawn second, since the two overlap.
             // "team" follows the same rule and draws its middle figure last.
             bust(p, 40, 4, 96, P::kRobeBlue, P::kHairDark);
         }},
        {"team",
         [](Pen& p) {
             bust(p, 16, 14, 70, P::kRobeGreen, P::kHairBrown);
             bust(p, 48, 14, 70, P::kRobeRed, P::kHairBrown);
             bust(p, 32, 6, 90, P::kRobeBlue, P::kHairDark);
         }},
        {"friend",
         [](Pen& p) {
             bust(p, 26, 6, 96, P::kRobeGreen, P::kHairBrown);
             p.box(44, 10, 8, 24, 2, kGreen);
             p.box(36, 18, 24, 8, 2, kGreen);
         }},
        {"forge",
         [](Pen& p) {
             // A sword standing on an anvil.
             p.turn(20, 32, 24);
             sword(p, 0, 42, 8);
             // The anvil must stay level, so the turn ends here. Being drawn after the sword, it
             // also covers the lower end of the pommel.
             p.straight();
             p.poly({{6, 38}, {50, 38}, {58, 42}, {46, 46}, {42, 52}, {48, 60}, {16, 60}, {22, 52}, {18, 46}},
                    p.lin(0, 38, shade(P::kSteelDark, 20), 0, 60, shade(P::kSteelDark, -50)));
             p.mark({{10, 40}, {48, 40}}, 1, withAlpha(kWhite, 0x90));
         }},
        {"anvil",
         [](Pen& p) {
             p.poly({{6, 34}, {50, 34}, {58, 38}, {46, 42}, {42, 50}, {48, 58}, {16, 58}, {22, 50}, {18, 42}},
                    p.lin(0, 34, shade(P::kSteelDark, 20), 0, 58, shade(P::kSteelDark, -50)));
             // The hammer turns about a point near its own handle, not the middle of the box, so
             // it tips over in place above the anvil.
             p.turn(-35, 34, 20);
             p.box(31, 10, 5, 30, 2, P::kWood);
             p.box(22, 4, 22, 11, 2, p.lin(0, 4, P::kSteel, 0, 15, P::kSteelDark));
             p.straight();
             p.spot(46, 30, 2, 2, P::kFlowerYellow), p.spot(52, 26, 1, 1, P::kFlowerYellow), p.spot(40, 26, 1, 1, P::kFlowerYellow);
         }},
        {"gear",
         [](Pen& p) {
             std::vector<U> teeth;
             for (int i = 0; i < 8; ++i) {
                 const int a = i * 45;
                 // Four points make a tooth: up from radius 20 to 28, across, and down again.
                 // Around 0 degrees they lie at -14, -9, 9 and 14; the next tooth begins at 31, so
                 // a gap at radius 20 runs from 14 to 31. The first angle is negative, which
                 // cosDeg and sinDeg have to accept.
                 for (const auto& [da, r] : {std::pair{-14, 20}, std::pair{-9, 28}, std::pair{9, 28}, std::pair{14, 20}})
                     teeth.push_back({32 + r * cosDeg(a + da) / kTrig, 32 + r * sinDeg(a + da) / kTrig});
             }
             p.poly(teeth, p.rad(26, 26, 34, shade(P::kSteel, 20), P::kSteelDark));
             p.ellipse(32, 32, 9, 9, shade(P::kPanel, 0));
             p.ring(32, 32, 15, 15, 2, shade(P::kSteelDark, -20));
         }},
        {"swords",
         [](Pen& p) {
             p.turn(40);
             sword(p, 2, 62, 8);
             // Sets the mirrored angle directly, with no need to straighten the pen in between.
             // This second sword lies over the first where they cross.
             p.turn(-40);
             sword(p, 2, 62, 8);
             p.straight();
         }},
        {"auto",
         [](Pen& p) {
             // Crossed swords inside a turning arrow.
             std::vector<U> arc;
             // The arc leaves 80 degrees open, from 220 round to 300, which is the same place as
             // -60, where the arrow head goes.
             for (int a = -60; a <= 220; a += 10) arc.push_back({32 + 26 * cosDeg(a) / kTrig, 32 + 26 * sinDeg(a) / kTrig});
             p.stroke(arc, 4, kGreen);
             // The same formula as the arc's first point, so the head stays on the end of the
             // line. The radius and the start angle have to be changed in both places.
             const U tip{32 + 26 * cosDeg(-60) / kTrig, 32 + 26 * sinDeg(-60) / kTrig};
             p.poly({{tip.x - 8, tip.y - 4}, {tip.x + 6, tip.y - 8}, {tip.x + 4, tip.y + 8}}, kGreen);
             p.turn(40);
             // From y 10 to 54 the sword reaches 22 units from the centre on either side and so
             // fits within the arc, whose coloured line begins at 26 - 2 = 24.
             sword(p, 10, 54, 6);
             p.turn(-40);
             sword(p, 10, 54, 6);
             p.straight();
         }},
        {"skills",
         [](Pen& p) {
             // An open book with a spark over it.
             p.poly({{4, 26}, {30, 30}, {30, 58}, {4, 54}}, p.lin(0, 26, kPaper, 0, 58, shade(kPaper, -40)));
             p.poly({{60, 26}, {34, 30}, {34, 58}, {60, 54}}, p.lin(0, 26, kPaper, 0, 58, shade(kPaper, -40)));
             p.box(29, 28, 6, 32, 1, kRed);
             p.poly({{32, 2}, {36, 14}, {48, 16}, {38, 22}, {40, 32}, {32, 26}, {24, 32}, {26, 22}, {16, 16}, {28, 14}}, P::kGoldLight);
         }},
        {"trophy",
         [](Pen& p) {
             p.ring(14, 22, 8, 9, 3, P::kGold);
             p.ring(50, 22, 8, 9, 3, P::kGold);
             // The cup covers the inner halves of the two rings drawn before it, leaving them to
             // look like handles.
             p.poly({{14, 8}, {50, 8}, {46, 30}, {36, 40}, {28, 40}, {18, 30}}, p.lin(14, 0, P::kGoldLight, 50, 0, shade(P::kGold, -30)));
             p.box(28, 40, 8, 8, 0, P::kGold);
             p.box(18, 48, 28, 10, 2, P::kWood);
             p.gleam(24, 16, 3, 6);
         }},
        {"crown",
         [](Pen& p) {
             p.poly({{8, 20}, {20, 32}, {32, 10}, {44, 32}, {56, 20}, {52, 50}, {12, 50}}, p.lin(0, 10, P::kGoldLight, 0, 50, shade(P::kGold, -30)));
             p.box(10, 48, 44, 8, 2, P::kGold);
             // The jewels sit on the crown's three points, of which the middle one at (32, 10) is
             // 10 units higher than the outer two.
             for (const int x : {8, 32, 56}) p.ellipse(x, x == 32 ? 10 : 20, 4, 4, kRed);
             p.glyph("V", 32, 38, 16, kRed);
         }},
        {"market",
         [](Pen& p) {
             // Balance scales.
             p.box(30, 10, 4, 44, 1, P::kGold);
             p.box(16, 52, 32, 6, 2, P::kWood);
             p.stroke({{8, 16}, {56, 16}}, 3, P::kGold);
             for (const int x : {14, 50}) {
                 p.mark({{x - 6, 16}, {x - 10, 38}}, 1, P::kGoldLight);
                 p.mark({{x + 6, 16}, {x + 10, 38}}, 1, P::kGoldLight);
                 p.poly({{x - 12, 38}, {x + 12, 38}, {x + 6, 46}, {x - 6, 46}}, P::kGoldLight);
             }
             p.ellipse(32, 10, 4, 4, P::kGoldLight);
         }},
        {"hero",
         [](Pen& p) {
             // A plumed helm over a face.
             p.ellipse(32, 40, 14, 16, p.rad(28, 36, 18, shade(P::kSkin, 16), P::kSkinShade));
             p.poly({{14, 40}, {14, 26}, {22, 14}, {32, 10}, {42, 14}, {50, 26}, {50, 40}, {44, 40}, {42, 30}, {22, 30}, {20, 40}}, p.lin(0, 10, P::kGoldLight, 0, 40, shade(P::kGold, -30)));
             p.poly({{30, 12}, {24, 0}, {40, 2}, {36, 12}}, kRed);
             p.spot(26, 40, 2, 2, kInk), p.spot(38, 40, 2, 2, kInk);
         }},
        {"mail",
         [](Pen& p) {
             p.box(6, 14, 52, 38, 3, p.lin(0, 14, kPaper, 0, 52, shade(kPaper, -40)));
             p.mark({{8, 16}, {32, 36}, {56, 16}}, 2, shade(kPaper, -80));
             p.mark({{8, 50}, {26, 32}}, 1, shade(kPaper, -60));
             p.mark({{56, 50}, {38, 32}}, 1, shade(kPaper, -60));
             p.ellipse(32, 36, 5, 5, kRed);
         }},
        {"recharge",
         [](Pen& p) {
             p.poly({{4, 34}, {16, 40}, {48, 40}, {60, 34}, {54, 56}, {10, 56}}, p.lin(0, 34, P::kGoldLight, 0, 56, shade(P::kGold, -40)));
             p.ellipse(32, 36, 14, 10, p.rad(28, 30, 16, kWhite, P::kGold));
             p.box(28, 2, 8, 18, 1, kGreen);
             p.poly({{20, 16}, {44, 16}, {32, 28}}, kGreen);
         }},
        {"cauldron",
         [](Pen& p) {
             p.spot(32, 16, 14, 12, withAlpha(0xF08030FF, 0xA0));
             p.poly({{28, 24}, {32, 4}, {38, 16}, {42, 10}, {40, 26}}, 0xF0A040FF);
             p.ellipse(32, 40, 24, 18, p.rad(26, 34, 28, shade(P::kGold, 20), shade(P::kGold, -60)));
             p.box(8, 22, 48, 6, 3, P::kGoldLight);
             for (const int x : {16, 46}) p.box(x, 52, 5, 10, 1, shade(P::kGold, -40));
         }},
        {"refine",
         [](Pen& p) {
             // A crystal between turning arrows.
             p.poly({{32, 12}, {42, 24}, {36, 52}, {28, 52}, {22, 24}}, p.lin(22, 12, shade(kJade, 50), 42, 52, shade(kJade, -40)));
             std::vector<U> a, b;
             // The two arcs are half a turn apart: 200 to 320 passes over the top and 20 to 140
             // under the bottom, about a centre at (32, 34).
             for (int d = 200; d <= 320; d += 10) a.push_back({32 + 26 * cosDeg(d) / kTrig, 34 + 26 * sinDeg(d) / kTrig});
             for (int d = 20; d <= 140; d += 10) b.push_back({32 + 26 * cosDeg(d) / kTrig, 34 + 26 * sinDeg(d) / kTrig});
             p.stroke(a, 3, P::kGoldLight);
             p.stroke(b, 3, P::kGoldLight);
             // The arrow heads are plain coordinates placed by the arcs' ends, about (51, 18) here
             // and (13, 50) for the other. They do not follow if the radius or the angles above
             // change.
             p.poly({{48, 8}, {56, 20}, {44, 20}}, P::kGoldLight);
             p.poly({{16, 60}, {8, 48}, {20, 48}}, P::kGoldLight);
         }},
        {"fist",
         [](Pen& p) {
             p.poly({{16, 20}, {46, 18}, {52, 28}, {50, 46}, {40, 56}, {22, 56}, {14, 44}}, p.rad(28, 30, 32, shade(P::kSkin, 20), P::kSkinShade));
             for (const int x : {22, 30, 38, 46}) p.mark({{x, 20}, {x, 32}}, 1, shade(P::kSkinShade, -40));
             p.box(18, 52, 28, 10, 2, kRed);
         }},
        {"alliance",
         [](Pen& p) {
             // Two banners crossed.
             p.turn(-20, 32, 40);
             p.box(20, 6, 4, 56, 1, P::kWoodDark);
             p.poly({{24, 8}, {46, 10}, {42, 20}, {46, 30}, {24, 28}}, kBlue);
             // Both banners turn about (32, 40) by opposite angles, and the poles, at x 20 to 24
             // and 40 to 44, mirror each other about x 32, so they cross on the middle line.
             p.turn(20, 32, 40);
             p.box(40, 6, 4, 56, 1, P::kWoodDark);
             p.poly({{40, 8}, {18, 10}, {22, 20}, {18, 30}, {40, 28}}, kRed);
             p.straight();
         }},
        {"ornament",
         [](Pen& p) {
             p.stroke({{14, 6}, {32, 24}, {50, 6}}, 2, P::kGoldLight);
             p.poly({{32, 18}, {46, 34}, {32, 60}, {18, 34}}, p.lin(18, 18, shade(kPurple, 60), 46, 60, shade(kPurple, -40)));
             p.spot(32, 36, 5, 8, withAlpha(kWhite, 0x50));
         }},
        {"synthesis",
         [](Pen& p) {
             gem(p, 14, 18, 9, kBlue);
             gem(p, 50, 18, 9, kRed);
             p.stroke({{20, 30}, {30, 40}}, 2, P::kGoldLight);
             p.stroke({{44, 30}, {34, 40}}, 2, P::kGoldLight);
             gem(p, 32, 48, 13, kPurple);
         }},
        {"exchange",
         [](Pen& p) {
             p.stroke({{8, 22}, {48, 22}}, 5, kGreen);
             p.poly({{46, 10}, {60, 22}, {46, 34}}, kGreen);
             p.stroke({{56, 44}, {16, 44}}, 5, P::kGoldLight);
             p.poly({{18, 32}, {4, 44}, {18, 56}}, P::kGoldLight);
         }},
        {"exploit",
         [](Pen& p) {
             p.poly({{8, 36}, {32, 6}, {56, 36}, {32, 30}}, P::kGoldLight);
             p.poly({{8, 52}, {32, 22}, {56, 52}, {32, 46}}, P::kGold);
             p.poly({{18, 62}, {32, 44}, {46, 62}, {32, 58}}, shade(P::kGold, -30));
         }},
        {"guild",
         [](Pen& p) {
             p.box(12, 4, 5, 58, 2, P::kWoodDark);
             p.poly({{17, 8}, {52, 8}, {52, 42}, {34, 50}, {17, 42}}, p.lin(0, 8, shade(P::kRobePurple, 40), 0, 50, shade(P::kRobePurple, -30)));
             p.glyph("会", 34, 26, 22, P::kGoldLight);
             p.ellipse(14, 4, 4, 4, P::kGoldLight);
         }},
        {"bell",
         [](Pen& p) {
             p.poly({{32, 6}, {44, 14}, {46, 34}, {56, 46}, {8, 46}, {18, 34}, {20, 14}}, p.lin(0, 6, P::kGoldLight, 0, 46, shade(P::kGold, -40)));
             p.ellipse(32, 50, 6, 6, P::kGold);
             p.gleam(26, 18, 3, 6);
         }},
        {"fire",
         [](Pen& p) {
             p.spot(32, 40, 24, 20, withAlpha(0xF08030FF, 0x60));
             p.poly({{32, 4}, {44, 24}, {50, 42}, {42, 56}, {22, 56}, {14, 42}, {22, 26}, {28, 32}}, p.lin(0, 4, 0xF8D050FF, 0, 56, 0xE04020FF));
             // The bright core has no ink, which lets it read as part of the flame; the logs
             // follow so that they lie in front of it.
             p.flat({{32, 28}, {38, 42}, {36, 52}, {28, 52}, {26, 42}}, 0xFFF0A0FF);
             p.stroke({{10, 60}, {54, 52}}, 4, P::kWood);
             p.stroke({{10, 52}, {54, 60}}, 4, P::kWoodDark);
         }},
        {"handshake",
         [](Pen& p) {
             p.poly({{4, 24}, {22, 20}, {38, 30}, {30, 36}, {16, 34}, {4, 40}}, p.lin(0, 20, shade(P::kRobeBlue, 30), 0, 40, P::kRobeBlue));
             p.poly({{60, 24}, {42, 20}, {24, 34}, {34, 44}, {48, 36}, {60, 40}}, p.lin(0, 20, shade(P::kRobeRed, 30), 0, 44, P::kRobeRed));
             p.ellipse(32, 36, 10, 8, p.rad(30, 32, 12, shade(P::kSkin, 10), P::kSkinShade));
         }},
        {"exit",
         [](Pen& p) {
             p.box(8, 6, 30, 52, 2, p.lin(0, 6, P::kWoodLight, 0, 58, P::kWoodDark));
             p.spot(32, 34, 2, 2, P::kGoldLight);
             p.stroke({{30, 32}, {52, 32}}, 5, kGreen);
             p.poly({{48, 20}, {62, 32}, {48, 44}}, kGreen);
         }},
        {"boss",
         [](Pen& p) {
             // A horned skull.
             p.poly({{10, 8}, {20, 20}, {16, 26}}, P::kTusk);
             p.poly({{54, 8}, {44, 20}, {48, 26}}, P::kTusk);
             p.ellipse(32, 32, 20, 20, p.rad(26, 26, 24, kWhite, shade(P::kTusk, -50)));
             p.box(22, 46, 20, 12, 3, shade(P::kTusk, -20));
             p.spot(24, 32, 5, 6, kRed), p.spot(40, 32, 5, 6, kRed);
         }},
        {"map",
         [](Pen& p) {
             p.poly({{4, 14}, {22, 8}, {42, 14}, {60, 8}, {60, 52}, {42, 58}, {22, 52}, {4, 58}}, p.lin(0, 8, kPaper, 0, 58, shade(kPaper, -40)));
             p.mark({{22, 8}, {22, 52}}, 1, shade(kPaper, -70));
             p.mark({{42, 14}, {42, 58}}, 1, shade(kPaper, -70));
             p.mark({{10, 44}, {20, 30}, {34, 38}, {48, 22}}, 2, kRed);
             p.mark({{44, 18}, {52, 26}}, 2, kRed), p.mark({{52, 18}, {44, 26}}, 2, kRed);
         }},
        {"minimap",
         [](Pen& p) {
             // A round map of the land about the player: grass, a river, a road, trees, the
             // player's arrow in the middle.
             p.ellipse(32, 32, 30, 30, p.rad(26, 24, 40, shade(P::kGrassLight, 10), P::kGrassDark));
             // The river is drawn twice along the same points, wide in one colour and narrow in a
             // lighter one, which leaves a darker bank on both sides. The two lists must stay the
             // same.
             p.mark({{8, 14}, {20, 24}, {22, 40}, {34, 52}, {44, 60}}, 5, P::kWater);
             p.mark({{8, 14}, {20, 24}, {22, 40}, {34, 52}, {44, 60}}, 2, P::kWaterLight);
             // The road comes after the river and so passes over it; trees, the building and the
             // arrow are laid on top of both.
             p.mark({{2, 34}, {30, 32}, {40, 20}, {62, 18}}, 4, P::kRoad);
             for (const U t : {U{44, 40}, U{50, 46}, U{14, 50}, U{40, 8}, U{52, 30}}) p.spot(t.x, t.y, 3, 3, P::kLeaf);
             p.box(22, 44, 8, 6, 1, P::kWall);
             p.poly({{32, 24}, {38, 38}, {32, 35}, {26, 38}}, P::kFlowerYellow);
         }},
        // ---- skills ----
        {"skill_thrust",
         [](Pen& p) {
             // The lines are drawn before the turn and stay level; the sword after it points along
             // them to the right, its point going from (32, 4) to (60, 32).
             for (const int y : {18, 32, 46}) p.mark({{4, y}, {20, y}}, 2, withAlpha(kWhite, 0x90));
             p.turn(90);
             sword(p, 4, 60, 9);
             p.straight();
         }},
        {"skill_charge",
         [](Pen& p) {
             for (const int y : {14, 30, 46}) p.mark({{2, y}, {18, y}}, 3, withAlpha(kWhite, 0x90));
             p.poly({{20, 10}, {42, 4}, {60, 10}, {58, 34}, {42, 58}, {24, 34}}, p.lin(0, 4, shade(kBlue, 40), 0, 58, shade(kBlue, -40)));
             p.mark({{28, 14}, {42, 10}, {54, 14}, {52, 32}, {42, 48}, {30, 32}, {28, 14}}, 2, P::kGoldLight);
         }},
        {"skill_crescent",
         [](Pen& p) {
             std::vector<U> outer, inner;
             for (int a = 200; a <= 340; a += 10) outer.push_back({32 + 28 * cosDeg(a) / kTrig, 44 + 28 * sinDeg(a) / kTrig});
             // The inner edge runs backward, from 340 to 200, so that the joined list goes once
             // around the crescent. In the same direction as the outer edge, the polygon would
             // cross itself. At the top the two edges are at y 16 and y 32; toward the ends they
             // draw together.
             for (int a = 340; a >= 200; a -= 10) inner.push_back({32 + 24 * cosDeg(a) / kTrig, 50 + 18 * sinDeg(a) / kTrig});
             std::vector<U> moon = outer;
             moon.insert(moon.end(), inner.begin(), inner.end());
             p.poly(moon, p.lin(0, 16, kWhite, 0, 40, P::kMagicGlow));
             p.turn(-30, 32, 40);
             sword(p, 20, 62, 6);
             p.straight();
         }},
        {"skill_flame",
         [](Pen& p) {
             p.spot(32, 28, 24, 26, withAlpha(0xF08030FF, 0x70));
             p.poly({{32, 2}, {44, 18}, {48, 34}, {40, 50}, {24, 50}, {16, 34}, {22, 20}, {28, 26}}, p.lin(0, 2, 0xF8D050FF, 0, 50, 0xE04020FF));
             p.turn(0);
             sword(p, 14, 62, 7);
         }},
        {"skill_sun",
         [](Pen& p) {
             // Twelve rays from radius 14 to 24, starting just outside the disc of radius 12. The
             // loop stops before 360, which would draw the first ray a second time.
             for (int a = 0; a < 360; a += 30) p.mark({{32 + 14 * cosDeg(a) / kTrig, 26 + 14 * sinDeg(a) / kTrig}, {32 + 24 * cosDeg(a) / kTrig, 26 + 24 * sinDeg(a) / kTrig}}, 2, P::kFlowerYellow);
             p.ellipse(32, 26, 12, 12, p.rad(28, 22, 14, kWhite, 0xF0A020FF));
             p.turn(35, 32, 40);
             sword(p, 22, 62, 6);
             p.straight();
         }},
        {"skill_power",
         [](Pen& p) {
             p.spot(32, 32, 28, 28, withAlpha(kPurple, 0x60));
             p.poly({{36, 2}, {20, 34}, {32, 34}, {26, 62}, {46, 26}, {34, 26}}, p.lin(0, 2, kWhite, 0, 62, 0xF0C040FF));
         }},
        {"skill_fireball",
         [](Pen& p) {
             p.poly({{60, 6}, {36, 24}, {44, 30}, {22, 40}}, withAlpha(0xF08030FF, 0xC0));
             p.ellipse(24, 42, 16, 16, p.rad(20, 38, 18, 0xFFF0A0FF, 0xE04020FF));
         }},
        {"skill_thunder",
         [](Pen& p) {
             p.ellipse(32, 14, 24, 10, shade(P::kSteelDark, -10));
             p.poly({{34, 18}, {18, 40}, {30, 40}, {22, 62}, {46, 32}, {34, 32}, {42, 18}}, p.lin(0, 18, kWhite, 0, 62, P::kFlowerYellow));
         }},
        {"skill_ice",
         [](Pen& p) {
             // Three lines through the centre give six arms, so the loop needs only half a circle.
             for (int a = 0; a < 180; a += 60) {
                 // The dark edge is made by hand here: a line of width 5 and reach 26 under one of
                 // width 3 and reach 25. That leaves one unit at the sides, which scales with the
                 // icon, unlike the whole pixels of the usual outline. The white ellipse then
                 // hides the crossing.
                 p.mark({{32 + 26 * cosDeg(a) / kTrig, 32 + 26 * sinDeg(a) / kTrig}, {32 - 26 * cosDeg(a) / kTrig, 32 - 26 * sinDeg(a) / kTrig}}, 5, P::kOutline);
                 p.mark({{32 + 25 * cosDeg(a) / kTrig, 32 + 25 * sinDeg(a) / kTrig}, {32 - 25 * cosDeg(a) / kTrig, 32 - 25 * sinDeg(a) / kTrig}}, 3, P::kWaterLight);
             }
             p.ellipse(32, 32, 6, 6, kWhite);
         }},
        {"skill_heal",
         [](Pen& p) {
             p.spot(32, 32, 28, 28, withAlpha(kGreen, 0x60));
             p.box(26, 10, 12, 44, 3, p.lin(0, 10, 0xA0F0A0FF, 0, 54, kGreen));
             p.box(10, 26, 44, 12, 3, p.lin(0, 26, 0xA0F0A0FF, 0, 38, kGreen));
         }},
        {"skill_poison",
         [](Pen& p) {
             p.poly({{32, 4}, {46, 28}, {48, 42}, {40, 54}, {24, 54}, {16, 42}, {18, 28}}, p.lin(0, 4, 0xB0F070FF, 0, 54, 0x3A7A20FF));
             p.spot(26, 38, 4, 5, kInk), p.spot(38, 38, 4, 5, kInk);
             p.mark({{26, 48}, {38, 48}}, 2, kInk);
         }},
        {"skill_talisman",
         [](Pen& p) {
             p.turn(-12);
             p.box(18, 4, 28, 56, 2, p.lin(0, 4, P::kFlowerYellow, 0, 60, shade(P::kFlowerYellow, -50)));
             p.straight();
             // The centre of the character is also the centre of the paper's turn, so it stays in
             // the middle of the tilted slip.
             p.glyph("符", 32, 32, 22, kRed);
         }},
        {"skill_summon",
         [](Pen& p) {
             p.spot(32, 40, 28, 18, withAlpha(kPurple, 0x70));
             p.ring(32, 48, 24, 10, 2, kPurple);
             p.poly({{18, 44}, {22, 22}, {30, 30}, {36, 14}, {42, 30}, {48, 22}, {48, 44}}, p.lin(0, 14, shade(P::kBoarHide, 40), 0, 44, P::kBoarDark));
             p.spot(28, 34, 2, 2, P::kEyeRed), p.spot(40, 34, 2, 2, P::kEyeRed);
         }},
        {"arrow_up", [](Pen& p) { p.poly({{32, 10}, {58, 50}, {6, 50}}, P::kGoldLight); }},
        {"arrow_right", [](Pen& p) { p.poly({{6, 22}, {34, 22}, {34, 8}, {60, 32}, {34, 56}, {34, 42}, {6, 42}}, p.lin(0, 8, P::kGoldLight, 0, 56, P::kGold)); }},
        {"arrow_left", [](Pen& p) { p.poly({{58, 22}, {30, 22}, {30, 8}, {4, 32}, {30, 56}, {30, 42}, {58, 42}}, p.lin(0, 8, P::kGoldLight, 0, 56, P::kGold)); }},
        {"arrow_down", [](Pen& p) { p.poly({{6, 14}, {58, 14}, {32, 54}}, P::kGoldLight); }},
        {"buff",
         [](Pen& p) {
             p.poly({{32, 4}, {56, 30}, {42, 30}, {42, 58}, {22, 58}, {22, 30}, {8, 30}}, p.lin(0, 4, shade(kGreen, 50), 0, 58, shade(kGreen, -30)));
         }},
        {"dungeon",
         [](Pen& p) {
             p.poly({{4, 58}, {10, 20}, {32, 6}, {54, 20}, {60, 58}}, p.lin(0, 6, shade(P::kRock, 30), 0, 58, shade(P::kRock, -30)));
             p.poly({{20, 58}, {20, 36}, {32, 24}, {44, 36}, {44, 58}}, kInk);
             p.spot(32, 44, 6, 8, withAlpha(0xF08030FF, 0x90));
         }},
        {"offline",
         [](Pen& p) {
             // The moon over a closed eye: the hang-up while away.
             p.ellipse(32, 32, 24, 24, p.rad(26, 26, 28, shade(P::kRobeBlue, 40), shade(P::kRobeBlue, -40)));
             p.flat({{20, 18}, {30, 12}, {26, 24}, {30, 36}, {42, 38}, {34, 44}, {22, 40}, {16, 30}}, P::kGoldLight);
             p.glyph("Z", 44, 20, 14, kWhite);
         }},
        {"activity",
         [](Pen& p) {
             // A calendar leaf with a star.
             p.box(8, 12, 48, 46, 4, p.lin(0, 12, kPaper, 0, 58, shade(kPaper, -40)));
             p.box(8, 12, 48, 12, 4, kRed);
             for (const int x : {18, 46}) p.box(x - 2, 6, 4, 12, 1, P::kSteelDark);
             p.poly({{32, 28}, {36, 38}, {46, 38}, {38, 44}, {41, 54}, {32, 48}, {23, 54}, {26, 44}, {18, 38}, {28, 38}}, P::kGold);
         }},
    };
    return t;
}

}  // namespace

// The position is the top left corner of the icon on the canvas, in pixels. An icon cannot paint
// outside its own square, because it is drawn into an image of exactly that size; the shadow is
// made separately on the target canvas.
void Icon::draw(Canvas& canvas, std::string_view name, int x, int y, int size) {
    const auto& t = table();
    const auto it = t.find(name);
    // The name is checked before the size, so an unknown name throws even when the size is too
    // small for anything to be drawn.
    if (it == t.end()) throw rt::ArgumentError("unknown icon " + std::string(name));
    // Sizes of 3 and less, including zero and negative ones, draw nothing and are no error. It
    // also keeps them from reaching the image and the buffer lengths below.
    if (size < 4) return;
    // Drawn alone first, then laid on the canvas over a soft shadow of its own shape.
    Image alone = Canvas::blank(size, size);
    Canvas c(alone);
    Pen pen(c, size);
    // The pen writes through c into alone, which must be complete before its alpha is read below.
    it->second(pen);
    Coverage shape;
    shape.x = x, shape.y = y, shape.width = size, shape.height = size;
    shape.a.resize(size_t(size) * size_t(size));
    // The fourth byte of each pixel is its alpha, so the shadow follows the finished icon,
    // outlines and translucent halos included. Shadowing the whole picture once also keeps its
    // parts from casting shadows on each other.
    for (size_t i = 0; i < shape.a.size(); ++i) shape.a[i] = alone.rgba[i * 4 + 3];
    // The shadow goes down before the icon, or it would darken it. Its lengths grow with the icon
    // but stay at one pixel or more: size 64 gives 2, 1 and 2, size 24 gives 1, 1 and 1. The
    // colour is black at 144/255.
    canvas.shadow(shape, std::max(1, size / 32), std::max(1, size / 40), std::max(1, size / 32), withAlpha(0x000000FF, 0x90));
    canvas.draw(alone, x, y);
}

// The names come in the map's sorted order, not in the order of the table above. The list is made
// once and returned by reference, and its views point to the same literals as the keys, so callers
// may keep them.
const std::vector<std::string_view>& Icon::names() {
    static const std::vector<std::string_view> list = [] {
        std::vector<std::string_view> out;
        for (const auto& entry : table()) out.push_back(entry.first);
        return out;
    }();
    return list;
}

}  // namespace assetkit
