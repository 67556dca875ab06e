/*
 * Draws posed figures from a small 3-D skeleton. Figure::draw turns motion and frame into a Pose
 * of angles and offsets, sets up a View that projects skeleton points onto the canvas, and hands
 * both to the person, boar or scarecrow routine. These place joints and queue Parts, each a depth
 * with a drawing closure; drawParts then sorts and runs them, so nearer parts cover farther ones.
 * All painting goes through Painter, which projects the points and adds outlines. Nothing is kept
 * between calls, so frames can be drawn in any order.
 */
#include "assetkit/Figure.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "assetkit/Description.h"
#include "assetkit/Palette.h"
#include "rt/Error.h"

namespace assetkit {

namespace {

using namespace palette;
// Skeleton coordinates are in 1/F figure units.
constexpr int F = 16;

// A point or offset in the figure's own space: x to its right, y up, z forward. The ground between
// the feet is the origin.
struct V3 {
    int x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
// Multiplies before dividing so that small vectors keep their precision; den must not be 0.
V3 scaled(V3 a, int num, int den) { return {a.x * num / den, a.y * num / den, a.z * num / den}; }
// Whole figure units to fine units: u(0, 0, 7) is {0, 0, 112}.
V3 u(int x, int y, int z) { return {x * F, y * F, z * F}; }

// Holds at a or b when t lies outside 0 to span, and span must be positive. lerp(150, -15, 40, 80)
// is 150 - 82 = 68.
int lerp(int a, int b, int t, int span) { return a + (b - a) * std::clamp(t, 0, span) / span; }

// A limb of `len` fine units hanging down, swung forward by pitch degrees and out to `side`
// (−1 the figure's left, +1 its right) by roll degrees.
V3 limb(int pitch, int roll, int side, int len) {
    // 64 bits are needed: a length of 240 times two values scaled by 4096 is about 4.0e9, more
    // than an int holds.
    const int64_t c = cosDeg(pitch), s = sinDeg(pitch);
    const int64_t cr = cosDeg(roll), sr = sinDeg(roll);
    // Pitch 0 and roll 0 give {0, -len, 0}, straight down; pitch 90 gives {0, 0, len}, straight
    // ahead; pitch 180 points up. Roll moves only the part that hangs, never the forward part.
    return {int(side * len * c * sr / kTrig / kTrig), int(-len * c * cr / kTrig / kTrig), int(len * s / kTrig)};
}

// Turns skeleton points to the facing and projects them onto the canvas.
struct View {
    int ch = 0, sh = 0;  // the heading's cosine and sine
    Pt feet;
    int scale = kSub;
    int fall = 0;    // degrees the figure is turned on the picture, falling
    int shiftX = 0;  // fine units, while falling
    int lift = 0;    // fine units, while falling

    // Facings step by 45 degrees: 0 looks away from the viewer, 2 to the right of the picture and
    // 4 toward the viewer.
    View(int facing, Pt f, int s) : feet(f), scale(s) {
        ch = cosDeg(facing * 45);
        sh = sinDeg(facing * 45);
    }
    // Nearer the viewer is larger.
    int depth(V3 p) const { return int((int64_t(p.x) * sh - int64_t(p.z) * ch) / kTrig); }
    // The order matters: turn to the heading, flatten to the picture, tip over for a fall about
    // the point between the feet, and only then scale and move to the feet's place.
    Pt operator()(V3 p) const {
        const int64_t east = (int64_t(p.x) * ch + int64_t(p.z) * sh) / kTrig;
        const int64_t south = depth(p);
        // Skeleton y grows upwards and canvas y downwards, hence the sign. Three tenths of the
        // depth push nearer points down, as if seen from a little above: 10 units nearer is 3
        // units lower.
        int64_t sx = east, sy = -p.y + south * 3 / 10;
        if (fall) {
            const int64_t c = cosDeg(fall), s = sinDeg(fall);
            // Positive angles turn clockwise on the picture: at 90 degrees a point h above the
            // feet lands h to their right. The shift and lift then move the lying figure back over
            // its place.
            const int64_t rx = (sx * c - sy * s) / kTrig, ry = (sx * s + sy * c) / kTrig;
            sx = rx + shiftX, sy = ry - lift;
        }
        // At scale 16 a fine unit is one sub-pixel and a figure unit one pixel.
        return {feet.x + int(sx * scale / F), feet.y + int(sy * scale / F)};
    }
};

// The convex hull of points (monotone chain).
std::vector<Pt> hull(std::vector<Pt> p) {
    // The chains below rely on this order by x, then y, and on there being no duplicates.
    std::sort(p.begin(), p.end(), [](Pt a, Pt b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    p.erase(std::unique(p.begin(), p.end(), [](Pt a, Pt b) { return a.x == b.x && a.y == b.y; }), p.end());
    if (p.size() < 3) return p;
    auto cross = [](Pt o, Pt a, Pt b) { return int64_t(a.x - o.x) * (b.y - o.y) - int64_t(a.y - o.y) * (b.x - o.x); };
    // Room for both chains, which share their end points.
    std::vector<Pt> h(2 * p.size());
    size_t k = 0;
    // The first chain runs left to right. A point that makes no strict turn is dropped, so points
    // along a straight edge vanish too.
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // The second chain runs back from right to left; t keeps it from removing points of the first.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    // The second chain ends on the starting point again, which is left out. Points all on one line
    // leave just two.
    h.resize(k - 1);
    return h;
}

// Points on an ellipsoid's surface, every 30 degrees, that pass a test of their local place.
std::vector<V3> ellipsoid(V3 c, V3 r, const std::function<bool(V3)>& keep = nullptr) {
    std::vector<V3> out;
    for (int lat = -90; lat <= 90; lat += 30)
        for (int lon = 0; lon < 360; lon += 30) {
            // Relative to the centre, so that a keep test works wherever the ellipsoid stands.
            const V3 local{int(int64_t(r.x) * cosDeg(lat) / kTrig * cosDeg(lon) / kTrig), int(int64_t(r.y) * sinDeg(lat) / kTrig),
                           int(int64_t(r.z) * cosDeg(lat) / kTrig * sinDeg(lon) / kTrig)};
            if (!keep || keep(local)) out.push_back(c + local);
            // At a pole every longitude gives the same point, so one is enough. A full ellipsoid
            // has 2 + 5 · 12 = 62 points.
            if (lat == -90 || lat == 90) break;
        }
    return out;
}

// Turns skeleton points into filled shapes. It keeps references to the canvas and the view, so
// both must outlive it and the parts that draw through it.
class Painter {
public:
    // The outline is half a figure unit but at least 12 sub-pixels, so small figures keep a
    // visible edge: scale 16 gives 12, scale 40 gives 20.
    Painter(Canvas& c, const View& v) : c_(c), v_(v), outline_(std::max(12, v.scale / 2)) {}

    // A limb or stick through points, `width` units wide, outlined.
    void stroke(const std::vector<V3>& pts, int width, uint32_t colour, bool outline = true) {
        std::vector<Pt> s;
        for (const V3& p : pts) s.push_back(v_(p));
        const int w = width * v_.scale;
        // The outline is a wider line laid first, showing outline_ on each side once the coloured
        // line covers its middle.
        if (outline) c_.fill(c_.polyline(s, w + 2 * outline_), kOutline);
        c_.fill(c_.polyline(s, w), colour);
    }
    // The hull of the points, outlined, shaded from light at its top to dark at its bottom.
    void solid(const std::vector<V3>& pts, uint32_t colour, int shade = 28, uint32_t grainSeed = 0) {
        std::vector<Pt> s;
        for (const V3& p : pts) s.push_back(v_(p));
        // The hull lets callers pass corners in any order, inner points included. Shapes drawn
        // this way are therefore convex.
        const std::vector<Pt> h = hull(s);
        // A shape seen exactly edge-on has no area and is not drawn at all.
        if (h.size() < 3) return;
        int top = h[0].y, bottom = h[0].y;
        for (const Pt& p : h) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        std::vector<Pt> ring = h;
        // Repeating the first point closes the ring. The ring is centred on the edge and twice the
        // outline wide; the fill below hides its inner half.
        ring.push_back(h[0]);
        c_.fill(c_.polyline(ring, 2 * outline_), kOutline);
        // Paint takes pixels, while the hull is in sub-pixels.
        Paint paint = Paint::linear(0, top / kSub, colour::shade(colour, shade), 0, bottom / kSub, colour::shade(colour, -shade));
        // The grain's cells grow with the figure, so its texture keeps its proportion. Seed 0
        // means no grain.
        if (grainSeed) paint = paint.grained(14, std::max(1, v_.scale / kSub), grainSeed);
        c_.fill(c_.polygon(h), paint);
    }
    void dot(V3 p, int radiusQuarters, uint32_t colour) {
        // Quarter units allow half sizes: 10 is a radius of two and a half units.
        const int r = radiusQuarters * v_.scale / 4;
        c_.fill(c_.ellipse(v_(p), r, r), colour);
    }
    // An eye: a pixel wide at least.
    void eye(V3 p) {
        const int r = std::max(kSub, v_.scale * 3 / 5);
        c_.fill(c_.ellipse(v_(p), r * 4 / 5, r), kOutline);
    }
    void glow(V3 p, int radiusUnits, uint32_t colour, int alpha) {
        const Pt s = v_(p);
        const int r = radiusUnits * v_.scale;
        // Both ends have the same colour and differ in alpha only, so the rim fades out without a
        // change of hue.
        c_.fill(c_.ellipse(s, r, r),
                Paint::radial(s.x / kSub, s.y / kSub, r / kSub, colour::withAlpha(colour, alpha), colour::withAlpha(colour, 0)));
    }
    const View& view() const { return v_; }

private:
    Canvas& c_;
    const View& v_;
    int outline_;
};

// One piece of a figure waiting to be drawn; a larger depth is nearer the viewer. The closure runs
// after the loops that queued it have ended, so it has to hold their locals by value.
struct Part {
    int depth;
    std::function<void()> draw;
};

// Draws the parts farthest first; parts at one depth in the order they were added.
void drawParts(std::vector<Part>& parts) {
    std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.depth < b.depth; });
    for (const Part& p : parts) p.draw();
}

// ---- poses ----

struct Pose {
    // In the pairs, index 0 is the figure's left and 1 its right. Angles are degrees, positive
    // forward; bob is in fine units.
    int bob = 0, lean = 0;
    int legPitch[2] = {0, 0}, knee[2] = {0, 0};
    // The default roll of 8 holds the arms a little away from the body, and the scarecrow treats
    // that 8 as its level position.
    int armPitch[2] = {0, 0}, armRoll[2] = {8, 8}, elbow[2] = {8, 8};
    int glow = 0;   // a cast's light between the hands, 0 … 255
    int swing = 0;  // the held thing's extra turn
    int fall = 0, shift = 0, lift = 0;
    int hop = 0, tilt = 0;  // the scarecrow's
    int lunge = 0;          // the boar's head, fine units forward
};

// Depends only on the frame given. Repeating motions read the phase t, one-shot motions the
// progress q; fields a motion does not set keep their resting values.
Pose poseOf(const Figure::Frame& f) {
    Pose p;
    // A count of 0 or less would otherwise divide by zero below.
    const int frames = std::max(1, f.frames);
    // The last frame stops short of 360 so that the loop joins up: four frames give 0, 90, 180 and
    // 270.
    const int t = f.frame * 360 / frames;                           // cycle phase
    // Reaches both ends: four frames give 0, 85, 170 and 255. A single frame takes 255 and shows
    // the finished motion, so a one-frame death is already lying down.
    const int q = frames > 1 ? f.frame * 255 / (frames - 1) : 255;  // progress 0 … 255
    const int s = sinDeg(t), c = cosDeg(t);
    auto amp = [](int a, int trig) { return a * trig / kTrig; };
    switch (f.motion) {
        case Motion::Stand:
            p.bob = amp(F / 2, s);
            p.armPitch[0] = p.armPitch[1] = amp(3, s);
            break;
        case Motion::Walk:
        case Motion::Run: {
            const bool run = f.motion == Motion::Run;
            const int legs = run ? 40 : 28, arms = run ? 34 : 24;
            // The legs swing against each other, and below each arm swings against the leg on its
            // own side.
            p.legPitch[0] = amp(legs, s), p.legPitch[1] = -amp(legs, s);
            // The leg behind bends as it lifts.
            p.knee[0] = 6 + std::max(0, -amp(run ? 60 : 40, s));
            p.knee[1] = 6 + std::max(0, amp(run ? 60 : 40, s));
            p.armPitch[0] = -amp(arms, s), p.armPitch[1] = amp(arms, s);
            p.elbow[0] = p.elbow[1] = run ? 70 : 18;
            // The absolute value gives two rises a cycle, highest when the legs pass each other
            // and lowest at full stride.
            p.bob = std::abs(amp(run ? 2 * F : F, c));
            p.lean = run ? 12 : 3;
            p.hop = std::abs(amp(4 * F, s));
            p.tilt = amp(6, c);
            break;
        }
        case Motion::Attack:
            // Three stages meet at q 90 and 170: the arm is raised from 10 to 150 degrees, strikes
            // down to -15 and settles at 15. Four frames give 10, 142, -15 and 15.
            p.armPitch[1] = q < 90 ? lerp(10, 150, q, 90) : q < 170 ? lerp(150, -15, q - 90, 80) : lerp(-15, 15, q - 170, 85);
            p.elbow[1] = q < 170 ? 10 : 25;
            p.armPitch[0] = 30, p.elbow[0] = 40;
            p.lean = q < 90 ? -5 : 10;
            p.legPitch[0] = 18, p.legPitch[1] = -12, p.knee[0] = p.knee[1] = 10;
            p.swing = q < 90 ? -20 : 0;
            // Half a sine wave: 0 at both ends, with the peak of 6 units near the middle.
            p.lunge = sinDeg(q * 180 / 255) * 6 * F / kTrig;
            p.tilt = q < 90 ? -8 : 10;
            break;
        case Motion::Cast:
            // The arms rise to 110 degrees by q 128 and sink to 70 over the remaining 127 steps,
            // so the two halves join without a jump.
            p.armPitch[0] = p.armPitch[1] = q < 128 ? lerp(20, 110, q, 128) : lerp(110, 70, q - 128, 127);
            p.armRoll[0] = p.armRoll[1] = 14;
            p.elbow[0] = p.elbow[1] = 12;
            // The light also follows half a sine wave, so the first and last frames show none.
            p.glow = sinDeg(q * 180 / 255) * 255 / kTrig;
            p.lean = -3;
            break;
        case Motion::Beaten:
            // The backward lean alternates between 16 and 6 degrees from frame to frame, which
            // reads as a shudder.
            p.lean = (f.frame % 2) ? -6 : -16;
            p.armRoll[0] = p.armRoll[1] = 35;
            p.armPitch[0] = p.armPitch[1] = -12;
            p.legPitch[0] = 10, p.legPitch[1] = -10;
            p.tilt = -10;
            break;
        case Motion::Die:
            // View turns the whole figure by this angle, so all kinds of figure fall alike without
            // joints of their own for it. Shift and lift grow at the same rate, to end at 26 units
            // left and 5 up.
            p.fall = 90 * q / 255;
            p.shift = -26 * F * q / 255;
            p.lift = 5 * F * q / 255;
            p.armRoll[0] = p.armRoll[1] = 8 + 40 * q / 255;
            p.knee[0] = 20 * q / 255;
            break;
        case Motion::Hold:
            p.armPitch[0] = 35, p.armPitch[1] = 50, p.elbow[0] = p.elbow[1] = 40;
            p.legPitch[0] = 14, p.legPitch[1] = -10, p.knee[0] = p.knee[1] = 12;
            p.bob = amp(F / 2, s);
            break;
    }
    return p;
}

// ---- people ----

struct Body {
    // Joint positions in fine units, paired as in Pose.
    V3 hip[2], knee[2], foot[2], shoulder[2], elbow[2], hand[2], neck, head, pelvis;
    // The forearm's full pitch, kept so that a held thing can follow it.
    int handPitch[2];
};

// Works outwards from the pelvis, each joint being placed from the one before, so a change near
// the body carries everything beyond it along.
Body bodyOf(const Pose& p) {
    Body b;
    // Thirty units up is the length of two straight 15-unit leg segments, so with no bob the feet
    // of a standing figure meet the ground.
    const int hipY = 30 * F + p.bob;
    b.pelvis = {0, hipY, 0};
    for (int i = 0; i < 2; ++i) {
        const int side = i ? 1 : -1;
        b.hip[i] = {side * 9 * F / 2, hipY, 0};
        b.knee[i] = b.hip[i] + limb(p.legPitch[i], 2, side, 15 * F);
        // Bending a knee turns the shin backwards from the thigh, so it is subtracted; the elbow
        // below bends forwards and is added.
        b.foot[i] = b.knee[i] + limb(p.legPitch[i] - p.knee[i], 0, side, 15 * F);
    }
    // The lean turns the chest about the pelvis: the feet stay put and the neck, head and arms
    // follow.
    const V3 chest = b.pelvis + V3{0, 16 * F * cosDeg(p.lean) / kTrig, 16 * F * sinDeg(p.lean) / kTrig};
    b.neck = chest + V3{0, 2 * F, 0};
    b.head = chest + V3{0, 10 * F * cosDeg(p.lean + 4) / kTrig, 10 * F * sinDeg(p.lean + 4) / kTrig};
    for (int i = 0; i < 2; ++i) {
        const int side = i ? 1 : -1;
        b.shoulder[i] = chest + V3{side * 9 * F, -F, 0};
        b.elbow[i] = b.shoulder[i] + limb(p.armPitch[i], p.armRoll[i], side, 10 * F);
        b.handPitch[i] = p.armPitch[i] + p.elbow[i];
        b.hand[i] = b.elbow[i] + limb(b.handPitch[i], p.armRoll[i], side, 10 * F);
    }
    return b;
}

// Points of a sphere of radius r around the head: its top (above `lowest`) and, when `back`,
// its back half.
std::vector<V3> capPoints(V3 head, int r, int lowest, bool back) {
    // A `lowest` above the radius switches the top off: the callers that pass 100 · F get the back
    // alone. The back starts one unit behind the centre.
    return ellipsoid(head, {r, r, r}, [&](V3 l) { return l.y > lowest || (back && l.z < -F); });
}

// Queues what the right hand holds as one part; nothing is queued for None.
void held(Painter& pt, std::vector<Part>& parts, const FigureStyle& st, const Body& b, const Pose& p) {
    const View& v = pt.view();
    const V3 hand = b.hand[1];
    // Seventy degrees ahead of the forearm: a resting arm with its elbow at 8 points the thing at
    // 78, almost straight forward.
    const int pitch = b.handPitch[1] + 70 + p.swing;
    const V3 along = limb(pitch, 10, 1, F);  // one unit along what is held
    auto at = [hand, along](int units) { return hand + V3{along.x * units, along.y * units, along.z * units}; };
    // One step nearer than the hand itself, so the thing wins over a part at the hand's own depth.
    const int depth = v.depth(hand) + 1;
    switch (st.held) {
        case FigureStyle::Held::None: return;
        case FigureStyle::Held::Sword:
            parts.push_back({depth, [&pt, at, st] {
                                 // Negative units lie behind the hand, so this is the grip.
                                 pt.stroke({at(-3), at(0)}, 2, kLeather);
                                 pt.stroke({at(1), at(20)}, 2, st.metal);
                                 pt.stroke({at(2), at(19)}, 1, colour::shade(st.metal, 40), false);
                                 pt.dot(at(0), 8, kGold);
                             }});
            return;
        case FigureStyle::Held::Hammer:
            parts.push_back({depth, [&pt, at, st] {
                                 pt.stroke({at(-2), at(12)}, 2, kWood);
                                 pt.stroke({at(11), at(13)}, 6, st.metal);
                             }});
            return;
        case FigureStyle::Held::Wand:
            parts.push_back({depth, [&pt, at, st] {
                                 pt.stroke({at(-2), at(11)}, 2, st.trim);
                                 pt.stroke({at(11), at(15)}, 3, kFlowerYellow);
                             }});
            return;
        case FigureStyle::Held::Staff:
        case FigureStyle::Held::Spear: {
            // Held upright, leaning with the arm.
            const bool spear = st.held == FigureStyle::Held::Spear;
            // Pitch 180 points up. The pole stands exactly upright at a hand pitch of 20 and leans
            // by a third of whatever the arm adds.
            const V3 up = limb(180 - (b.handPitch[1] - 20) / 3, 0, 1, F);
            auto pole = [hand, up](int units) { return hand + V3{up.x * units, up.y * units, up.z * units}; };
            const int top = spear ? 34 : 24;
            // From 120 at rest to 247 at a cast's brightest, within what alpha can hold.
            const int glowAlpha = 120 + p.glow / 2;
            parts.push_back({depth, [&pt, pole, top, spear, st, glowAlpha] {
                                 pt.stroke({pole(-14), pole(top)}, 2, kWood);
                                 if (spear) {
                                     // Four corners around the shaft and a tip 8 units above them:
                                     // their hull looks like a blade from every facing.
                                     pt.solid({pole(top - 1) + u(-2, 0, 0), pole(top - 1) + u(2, 0, 0), pole(top + 7),
                                               pole(top - 1) + u(0, 0, 2), pole(top - 1) + u(0, 0, -2)},
                                              st.metal, 40);
                                 } else {
                                     pt.glow(pole(top + 2), 6, kMagicGlow, glowAlpha);
                                     pt.dot(pole(top + 2), 12, kMagicGlow);
                                     pt.dot(pole(top + 2) + u(0, 1, 0), 5, 0xFFFFFFFF);
                                 }
                             }});
            return;
        }
    }
}

void wings(Painter& pt, std::vector<Part>& parts, const Body& b, uint32_t colour, int flap) {
    const View& v = pt.view();
    const V3 back = b.shoulder[0] + b.shoulder[1];
    // Midway between the shoulders, then 3 units down and 4 behind the back.
    const V3 root = V3{back.x / 2, back.y / 2 - 3 * F, back.z / 2 - 4 * F};
    for (int side : {-1, 1}) {
        // As flap grows, the wing gets narrower while its tip rises, like a wing turning about its
        // root.
        const int spread = 28 * F * cosDeg(flap) / kTrig;
        const V3 tip = root + V3{side * spread, 20 * F + 6 * F * sinDeg(flap) / kTrig, -9 * F};
        const V3 mid = root + V3{side * spread * 4 / 5, 4 * F, -10 * F};
        const V3 low = root + V3{side * spread / 2, -12 * F, -7 * F};
        const std::vector<V3> pts = {root, tip, mid, low, root + V3{side * 2 * F, -6 * F, -5 * F}};
        // Measured at a point well behind the back: the wings fall behind the body when the figure
        // faces us and cover it when it looks away.
        parts.push_back({v.depth(root + V3{side * 6 * F, 0, -8 * F}), [&pt, pts, colour, root, tip, low, side] {
                             pt.solid(pts, colour, 36);
                             // Feather lines from the root.
                             for (int k = 1; k <= 3; ++k) {
                                 // The lines end at a quarter, half and three quarters of the way
                                 // from the low corner to the tip.
                                 const V3 end = low + scaled(tip - low, k, 4);
                                 pt.stroke({root + V3{side * F, 0, 0}, end}, 1, colour::withAlpha(colour::shade(colour, -50), 150), false);
                             }
                         }});
    }
}

// Runs as a single part, so what covers what inside the head depends on the order of these calls
// and not on drawParts.
void head(Painter& pt, const FigureStyle& st, const Body& b) {
    const View& v = pt.view();
    // Hair (or a hood) over the back of the head: behind the face when the face looks toward
    // us, over the head when the back does.
    const bool backShows = v.depth(b.head + u(0, 0, -5)) > v.depth(b.head);
    const bool hood = st.head == FigureStyle::Head::Hood;
    const bool helmet = st.head == FigureStyle::Head::Helmet;
    // 100 · F lies above any point of the sphere, so only the back half is taken; the front cap is
    // added at the end.
    std::vector<V3> back = capPoints(b.head, hood ? 17 * F / 2 : 15 * F / 2, 100 * F, true);
    if (hood)
        for (int side : {-1, 1}) back.push_back(b.head + u(side * 7, -8, -2));
    const uint32_t backColour = hood ? st.cloth : st.hair;
    if (!backShows && !helmet) pt.solid(back, backColour, 20);
    pt.solid(ellipsoid(b.head, u(7, 7, 7)), st.skin, 16);
    if (backShows && !helmet) pt.solid(back, backColour, 20);
    for (int side : {-1, 1}) {
        const V3 eye = b.head + V3{side * 5 * F / 2, F / 2, 13 * F / 2};
        // An eye is drawn only when it is nearer than the head's centre: none from behind, one in
        // profile, both from the front.
        if (v.depth(eye) > v.depth(b.head)) pt.eye(eye);
    }
    // Drawn last so that the cap or brim lies over the face and the back hair.
    switch (st.head) {
        case FigureStyle::Head::Bare: pt.solid(capPoints(b.head, 15 * F / 2, F, false), st.hair, 20); break;
        case FigureStyle::Head::Helmet:
            pt.solid(capPoints(b.head, 8 * F, 0, false), st.metal, 40);
            pt.stroke({b.head + u(0, 8, 0), b.head + u(0, 10, -1)}, 2, st.trim, false);
            break;
        case FigureStyle::Head::Hood: pt.solid(capPoints(b.head, 17 * F / 2, 2 * F, false), st.cloth, 24); break;
        case FigureStyle::Head::Hat:
            pt.solid(capPoints(b.head, 15 * F / 2, 2 * F, false), st.hair, 20);
            // The brim is an ellipsoid pressed flat, with a rounder crown set on top of it.
            pt.solid(ellipsoid(b.head + u(0, 5, 0), u(12, 1, 12)), st.trim, 20);
            pt.solid(ellipsoid(b.head + u(0, 8, 0), u(6, 4, 6)), st.trim, 30);
            break;
    }
}

// Queues the chosen layers and sorts them together, so a weapon or wing passes before or behind
// the body as the facing needs. The joints are worked out whichever layers are asked for.
void person(Painter& pt, const FigureStyle& st, const Pose& p, unsigned layers, uint32_t wingColour, int frame) {
    const View& v = pt.view();
    const Body b = bodyOf(p);
    std::vector<Part> parts;
    const bool robe = st.robe || st.female;
    const uint32_t boots = colour::shade(st.legs, -34);
    if (layers & Figure::kBody) {
        // Legs, each under the body; under a robe always behind it.
        for (int i = 0; i < 2; ++i) {
            // The body is at depth 0. Without a robe, a leg comes in front of it only when its
            // knee is more than 4 units nearer than the origin; with one, the cap at 0 keeps it at
            // least 2 units behind.
            const int d = robe ? std::min(0, v.depth(b.knee[i])) : v.depth(b.knee[i]) / 2;
            parts.push_back({d - 2 * F, [&pt, b, i, st, boots] {
                                 pt.stroke({b.hip[i], b.knee[i]}, 5, st.legs);
                                 pt.stroke({b.knee[i], b.foot[i]}, 4, boots);
                                 pt.stroke({b.foot[i], b.foot[i] + limb(80, 0, 1, 2 * F)}, 3, boots, false);
                             }});
        }
        // Measured 6 units behind the figure, so the cape covers the back when it looks away and
        // is hidden by the body when it looks at us.
        if (st.cape)
            parts.push_back({v.depth(u(0, 0, -6)), [&pt, b, st, frame] {
                                 // The hem steps back one unit on odd frames, so the cape
                                 // flutters. Its lower corners are set from the ground and do not
                                 // follow the bob.
                                 const int sway = (frame % 2) * F;
                                 pt.solid({b.shoulder[0] + u(0, 1, -3), b.shoulder[1] + u(0, 1, -3), u(-12, 6, -7) + V3{0, 0, -sway},
                                           u(12, 6, -7) + V3{0, 0, -sway}, b.neck + u(0, 0, -3)},
                                          st.trim, 30);
                             }});
        // The body, and over the legs the robe's skirt.
        parts.push_back({0, [&pt, b, st, robe] {
                             const int w = st.female ? 8 : 10;
                             // The eight corners of the chest and waist; their hull follows the
                             // lean and the facing without separate drawings for each.
                             pt.solid({b.shoulder[0] + u(1, 1, 5), b.shoulder[1] + u(-1, 1, 5), b.shoulder[0] + u(1, 1, -4),
                                       b.shoulder[1] + u(-1, 1, -4), b.pelvis + u(-w + 3, 0, 4), b.pelvis + u(w - 3, 0, 4),
                                       b.pelvis + u(-w + 3, 0, -4), b.pelvis + u(w - 3, 0, -4)},
                                      st.cloth, 26);
                             // The skirt joins the moving pelvis to a hem fixed 7 units above the
                             // ground, so it stretches with the bob.
                             if (robe)
                                 pt.solid({b.pelvis + u(-7, 2, 4), b.pelvis + u(7, 2, 4), b.pelvis + u(-7, 2, -4), b.pelvis + u(7, 2, -4),
                                           u(-11, 7, 6), u(11, 7, 6), u(-11, 7, -6), u(11, 7, -6)},
                                          st.cloth, 30);
                             // Belt and collar in the trim colour.
                             pt.stroke({b.pelvis + u(-6, 2, 2), b.pelvis + u(6, 2, 2)}, 2, st.trim, false);
                             pt.stroke({b.neck + u(-3, -1, 2), b.neck + u(3, -1, 2)}, 2, st.trim, false);
                         }});
        // Queued 4 units in front, so it disappears behind the body when the figure looks away.
        if (st.apron)
            parts.push_back({v.depth(u(0, 0, 4)), [&pt, b] {
                                 pt.solid({b.pelvis + u(-5, 10, 5), b.pelvis + u(5, 10, 5), u(-6, 10, 6), u(6, 10, 6)}, kLeather, 20);
                             }});
        // Arms: sleeves, hands; pads on armoured shoulders.
        for (int i = 0; i < 2; ++i)
            parts.push_back({v.depth(b.elbow[i]) + (i ? 1 : 0), [&pt, b, i, st] {
                                 // One line through all three joints, so the elbow is rounded and
                                 // the outline has no break there.
                                 pt.stroke({b.shoulder[i], b.elbow[i], b.hand[i]}, 4, st.cloth);
                                 pt.dot(b.hand[i], 10, st.skin);
                                 if (st.armour) pt.dot(b.shoulder[i] + u(0, 1, 0), 16, st.metal);
                             }});
        // Long hair behind the head.
        if (st.female && st.head != FigureStyle::Head::Helmet)
            parts.push_back({v.depth(b.head + u(0, 0, -3)) - F, [&pt, b, st] {
                                 // Three low points are added to the back of the head; the hull
                                 // then draws the hair down to 12 units below the head's centre.
                                 std::vector<V3> pts = capPoints(b.head, 8 * F, 100 * F, true);
                                 for (int side : {-1, 1}) pts.push_back(b.head + u(side * 7, -11, -3));
                                 pts.push_back(b.head + u(0, -12, -4));
                                 pt.solid(pts, st.hair, 20);
                             }});
        // Depth 1 puts the head just over the body at every facing. The cast's light belongs to
        // the same part so that it shines over the face; its alpha peaks at 255 · 3 / 4 = 191.
        parts.push_back({1, [&pt, b, st, p] {
                             head(pt, st, b);
                             if (p.glow > 0) pt.glow(scaled(b.hand[0] + b.hand[1], 1, 2) + u(0, 2, 0), 7, kMagicGlow, p.glow * 3 / 4);
                         }});
    }
    if (layers & Figure::kHeld) held(pt, parts, st, b, p);
    // The angle runs 20, 38, 20, 2 and repeats every four frames, whatever the motion's frame
    // count.
    if (layers & Figure::kWings) wings(pt, parts, b, wingColour, 20 + sinDeg(frame * 90) * 18 / kTrig);
    drawParts(parts);
}

// ---- the boar ----

void boar(Painter& pt, const FigureStyle& st, const Pose& p, const Figure::Frame& f) {
    const View& v = pt.view();
    std::vector<Part> parts;
    const int t = f.frame * 360 / std::max(1, f.frames);
    const bool moving = f.motion == Motion::Walk || f.motion == Motion::Run;
    // The trunk rises by up to one unit twice a cycle while moving, and is pushed 3 units back
    // when hit. Legs and snout are placed from it and move along.
    const V3 body{0, 17 * F + (moving ? std::abs(sinDeg(t)) * F / kTrig : 0), f.motion == Motion::Beaten ? -3 * F : 0};
    // A lunge also lowers the snout by a third of its reach: 96 fine units forward go with 32
    // down.
    const V3 snout = body + V3{0, -2 * F - p.lunge / 3, 21 * F + p.lunge};
    // Legs: the pairs across the body step together.
    const V3 hips[4] = {u(-6, 0, 12), u(6, 0, 12), u(-6, 0, -12), u(6, 0, -12)};
    for (int i = 0; i < 4; ++i) {
        // Left front and right hind share one sign, the other two legs the opposite one.
        const int phase = (i == 0 || i == 3) ? 1 : -1;
        const int swing = moving ? phase * sinDeg(t) * (f.motion == Motion::Run ? 34 : 24) / kTrig : 0;
        const V3 top = body + hips[i] + u(0, -3, 0);
        // The leg starts 3 units below the trunk's centre; 17 - 3 - 13 leaves the hoof 1 unit
        // above the ground when it stands.
        const V3 hoof = top + limb(swing, 0, 1, 13 * F);
        parts.push_back({v.depth(top), [&pt, top, hoof] {
                             pt.stroke({top, hoof}, 5, kBoarDark);
                             pt.stroke({hoof, hoof + u(0, 1, 1)}, 4, kOutline, false);
                         }});
    }
    parts.push_back({v.depth(body) + F, [&pt, body, st] {
                         pt.solid(ellipsoid(body, u(11, 10, 20)), st.cloth, 34, 5);
                         // The bristles along the back, and the tail.
                         std::vector<V3> ridge;
                         // Heights alternate between 11 and 9 to make a jagged ridge. For negative
                         // z the remainder is -1, which counts as true as well, so the pattern
                         // holds along the rear half.
                         for (int z = -16; z <= 14; z += 3) ridge.push_back(body + u(0, ((z / 3) % 2) ? 11 : 9, z));
                         pt.stroke(ridge, 2, kBoarDark, false);
                         pt.stroke({body + u(0, 3, -20), body + u(1, 6, -23), body + u(0, 7, -21)}, 1, kBoarDark, false);
                     }});
    // Two units nearer than its centre, so that the head covers the trunk where they meet unless
    // it points away.
    parts.push_back({v.depth(snout) + 2 * F, [&pt, &v, snout, st] {
                         for (int side : {-1, 1})
                             pt.solid({snout + u(side * 3, 5, -3), snout + u(side * 6, 11, -5), snout + u(side * 6, 5, 0)}, kBoarDark, 20);
                         // Drawn after the ears, whose roots it hides.
                         pt.solid(ellipsoid(snout, u(8, 8, 10)), st.cloth, 30, 9);
                         pt.solid(ellipsoid(snout + u(0, -2, 10), u(4, 3, 2)), colour::shade(kBoarHide, 30), 16);
                         for (int side : {-1, 1}) {
                             // The eye on the far side is left out; the tusks are drawn on both
                             // sides.
                             if (v.depth(snout + u(side * 4, 2, 8)) >= v.depth(snout)) pt.dot(snout + u(side * 4, 2, 8), 6, kEyeRed);
                             pt.stroke({snout + u(side * 3, -4, 9), snout + u(side * 5, -1, 12), snout + u(side * 5, 3, 12)}, 2, kTusk);
                         }
                         if (st.head == FigureStyle::Head::Helmet)  // a king's crown
                             pt.solid({snout + u(-4, 7, -2), snout + u(4, 7, -2), snout + u(-4, 11, -2), snout + u(0, 13, -2),
                                       snout + u(4, 11, -2)},
                                      kGold, 40);
                     }});
    drawParts(parts);
}

// ---- the scarecrow ----

void scarecrow(Painter& pt, const FigureStyle& st, const Pose& p, int frame) {
    const View& v = pt.view();
    std::vector<Part> parts;
    // Hopping and tilting on its pole; the cross-bar swings in an attack.
    const int tilt = p.tilt + (p.lean < 0 ? p.lean : 0);
    // The point y fine units up the pole, which turns about its foot and is lifted as a whole by
    // the hop. A backward lean is added to the tilt: -10 and -16 make -26 when beaten.
    auto up = [&](int y) { return V3{y * sinDeg(tilt) / kTrig, p.hop + y * cosDeg(tilt) / kTrig, 0}; };
    const V3 base = up(0), shoulders = up(38 * F), top = up(50 * F);
    // A third of the right arm's pitch, so a raised arm of 150 degrees turns the bar by 50.
    const int twist = p.armPitch[1] / 3;
    // Half the cross-bar. Both hands lie at opposite ends of it, so a roll above 8 lowers the
    // right hand and lifts the left by as much.
    const V3 arm = V3{16 * F * cosDeg(twist) / kTrig, -16 * F * sinDeg(p.armRoll[1] - 8) / kTrig, 16 * F * sinDeg(twist) / kTrig};
    const V3 handL = shoulders - arm, handR = shoulders + arm;
    // The three parts have fixed depths, so pole, shirt and head stack in that order at every
    // facing. The pole ends 44 units up, inside the head.
    parts.push_back({-F, [&pt, base, shoulders, top] { pt.stroke({base, scaled(shoulders + top, 1, 2)}, 3, kWood); }});
    parts.push_back({0, [&pt, st, shoulders, handL, handR, frame] {
                         pt.stroke({handL, handR}, 2, kWoodDark);
                         // Straw at the sleeves' ends and below the shirt.
                         for (const V3& h : {handL, handR})
                             for (int k = -1; k <= 1; ++k)
                                 pt.stroke({h, h + u(k * 2 + (h.x > shoulders.x ? 3 : -3), -3 + k, 0)}, 1, kStraw, false);
                         // The sleeves cover three quarters of each arm, drawn over the bar so
                         // that its ends and the straw stick out.
                         pt.stroke({shoulders + scaled(handL - shoulders, 3, 4), shoulders, shoulders + scaled(handR - shoulders, 3, 4)}, 4,
                                   st.cloth);
                         pt.solid({shoulders + u(-8, 1, 3), shoulders + u(8, 1, 3), shoulders + u(-8, 1, -3), shoulders + u(8, 1, -3),
                                   shoulders + u(-10, -18, 4), shoulders + u(10, -18, 4), shoulders + u(-10, -18, -4),
                                   shoulders + u(10, -18, -4)},
                                  st.cloth, 26, 3);
                         pt.solid({shoulders + u(2, -6, 4), shoulders + u(6, -6, 4), shoulders + u(2, -10, 4), shoulders + u(6, -10, 4)},
                                  st.trim, 10);
                         // Adding the frame to k shifts alternate straws by a unit, so the fringe
                         // rustles from frame to frame.
                         for (int k = -3; k <= 3; ++k)
                             pt.stroke({shoulders + u(k * 3, -17, 4), shoulders + u(k * 3 + ((k + frame) % 2), -22, 4)}, 2, kStraw, false);
                     }});
    parts.push_back({F, [&pt, &v, top] {
                         pt.solid(ellipsoid(top, u(7, 7, 7)), kCloth, 18, 11);
                         // The stitched face where it looks toward us.
                         if (v.depth(top + u(0, 0, 7)) >= v.depth(top)) {
                             for (int side : {-1, 1}) {
                                 const V3 e = top + u(side * 3, 1, 6);
                                 pt.stroke({e + u(-1, 1, 0), e + u(1, -1, 0)}, 1, kOutline, false);
                                 pt.stroke({e + u(-1, -1, 0), e + u(1, 1, 0)}, 1, kOutline, false);
                             }
                             pt.stroke({top + u(-3, -3, 6), top + u(-1, -4, 6), top + u(1, -3, 6), top + u(3, -4, 6)}, 1, kOutline, false);
                         }
                         // The hat comes after the face so that its brim covers the top of the
                         // head.
                         pt.solid(ellipsoid(top + u(0, 5, 0), u(12, 1, 12)), kStrawDark, 20, 13);
                         pt.solid(ellipsoid(top + u(0, 8, 0), u(6, 4, 6)), kStraw, 24, 17);
                     }});
    drawParts(parts);
}

// The match is exact and case-sensitive; an unknown name throws instead of leaving the hand empty.
FigureStyle::Held heldNamed(const std::string& s) {
    if (s == "none") return FigureStyle::Held::None;
    if (s == "sword") return FigureStyle::Held::Sword;
    if (s == "staff") return FigureStyle::Held::Staff;
    if (s == "spear") return FigureStyle::Held::Spear;
    if (s == "hammer") return FigureStyle::Held::Hammer;
    if (s == "wand") return FigureStyle::Held::Wand;
    throw rt::ArgumentError("unknown held thing \"" + s + "\"");
}

}  // namespace

// Lays the fields given in d over the style s, so what is absent keeps the caller's value. An
// undefined look returns s unchanged.
FigureStyle FigureStyle::fromValue(const rt::Value& d, FigureStyle s) {
    using D = Description;
    if (d.isUndefined()) return s;
    if (!d.isObject()) throw rt::ArgumentError("a look is an object");
    // The present kind is the fallback, so an absent field passes through the same name test and
    // comes out as it was.
    const std::string kind = D::text(d, "kind", s.kind == Kind::Boar ? "boar" : s.kind == Kind::Scarecrow ? "scarecrow" : "human");
    if (kind == "human") s.kind = Kind::Human;
    else if (kind == "boar") s.kind = Kind::Boar;
    else if (kind == "scarecrow") s.kind = Kind::Scarecrow;
    else throw rt::ArgumentError("unknown figure kind \"" + kind + "\"");
    s.female = D::flag(d, "female", s.female);
    s.cloth = D::color(d, "cloth", s.cloth);
    s.trim = D::color(d, "trim", s.trim);
    s.skin = D::color(d, "skin", s.skin);
    s.hair = D::color(d, "hair", s.hair);
    s.legs = D::color(d, "legs", s.legs);
    s.metal = D::color(d, "metal", s.metal);
    // Absent or empty text leaves the head as it is, and the same holds for "held" below.
    const std::string h = D::text(d, "head", "");
    if (h == "bare") s.head = Head::Bare;
    else if (h == "helmet") s.head = Head::Helmet;
    else if (h == "hood") s.head = Head::Hood;
    else if (h == "hat") s.head = Head::Hat;
    else if (!h.empty()) throw rt::ArgumentError("unknown head \"" + h + "\"");
    s.robe = D::flag(d, "robe", s.robe);
    s.cape = D::flag(d, "cape", s.cape);
    s.apron = D::flag(d, "apron", s.apron);
    s.armour = D::flag(d, "armour", s.armour);
    const std::string held = D::text(d, "held", "");
    if (!held.empty()) s.held = heldNamed(held);
    return s;
}

// Names starting with "fight" are all attacks. A name not listed is drawn standing, so an
// unfamiliar motion still gives a picture.
Motion Figure::motionNamed(std::string_view n) {
    if (n == "walk") return Motion::Walk;
    if (n == "run") return Motion::Run;
    if (n == "attack" || n.starts_with("fight")) return Motion::Attack;
    if (n == "skill" || n == "magic") return Motion::Cast;
    if (n == "beaten") return Motion::Beaten;
    if (n == "die") return Motion::Die;
    if (n == "hold") return Motion::Hold;
    return Motion::Stand;
}

void Figure::draw(Canvas& canvas, const FigureStyle& style, const Frame& frame, Pt feet, int scale, unsigned layers,
                  uint32_t wingColour) {
    const Pose pose = poseOf(frame);
    // Facings outside 0 to 4 take the nearest end, so 7 is drawn as 4. A scale below 1 would leave
    // nothing to see.
    View view(std::clamp(frame.facing, 0, 4), feet, std::max(1, scale));
    // Set before any drawing, because the painter reads the view through a reference at each
    // projection.
    view.fall = pose.fall, view.shiftX = pose.shift, view.lift = pose.lift;
    Painter painter(canvas, view);
    switch (style.kind) {
        case FigureStyle::Kind::Human: person(painter, style, pose, layers, wingColour, frame.frame); break;
        case FigureStyle::Kind::Boar:
            // This kind has only a body: asking for the held thing or wings alone draws nothing.
            if (layers & kBody) boar(painter, style, pose, frame);
            break;
        case FigureStyle::Kind::Scarecrow:
            if (layers & kBody) scarecrow(painter, style, pose, frame.frame);
            break;
    }
}

FigureStyle Figure::hero(int job, int sex) {
    FigureStyle s;
    // Only 2 means female; any other value gives the male figure.
    s.female = sex == 2;
    s.hair = s.female ? kHairBrown : kHairDark;
    switch (job) {
        case 2:  // the mage: a hooded robe and a staff
            s.robe = true, s.cloth = kRobeBlue, s.trim = kGoldLight, s.head = FigureStyle::Head::Hood;
            s.held = FigureStyle::Held::Staff;
            break;
        case 3:  // the taoist: a pale robe, a hat and a wand
            s.robe = true, s.cloth = kCloth, s.trim = kRobePurple, s.head = FigureStyle::Head::Hat;
            s.held = FigureStyle::Held::Wand;
            break;
        default:  // the warrior: armour, a cape and a sword
            s.cloth = kSteelDark, s.trim = kRobeRed, s.metal = kSteel, s.cape = true, s.armour = true;
            s.head = s.female ? FigureStyle::Head::Bare : FigureStyle::Head::Helmet;
            s.held = FigureStyle::Held::Sword;
            break;
    }
    return s;
}

Image Figure::portrait(const FigureStyle& style, int width, int height, bool bust) {
    Image im = Canvas::blank(width, height);
    Canvas c(im);
    // The first of four standing frames has no sway, and facing 3 turns the figure three quarters
    // toward the viewer.
    const Frame frame{Motion::Stand, 0, 4, 3};
    if (bust) {
        c.fill(c.ellipse({sub(width) / 2, sub(height) / 2}, sub(width) / 2, sub(height) / 2),
               Paint::radial(width / 2, height / 3, std::max(width, height) * 2 / 3, kPanelLight, kPanel));
        // Two and a half pixels a unit at 54 pixels wide; the head a little above the middle.
        const int scale = std::max(4, width * kSub * 5 / 2 / 54);
        // The feet go far below the picture so that just the upper part shows: a head's centre is
        // 56 units up and so lands near 52 percent of the height. At width 54 the scale is 40,
        // which puts the feet 2240 sub-pixels below that line.
        draw(c, style, frame, {sub(width) / 2, sub(height) * 52 / 100 + 56 * scale}, scale, kBody);
    } else {
        // Leaves room for 72 units of height and 40 of width: 100 × 164 pixels allow 144 · 16 / 72
        // = 32 and 92 · 16 / 40 = 36, so 32 is used.
        const int scale = std::max(4, std::min((height - 20) * kSub / 72, (width - 8) * kSub / 40));
        draw(c, style, frame, {sub(width) / 2, sub(height - 8)}, scale, kBody | kHeld);
    }
    return im;
}

}  // namespace assetkit
