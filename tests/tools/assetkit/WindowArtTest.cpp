// The windows' drawn looks: a nine-piece frame's pieces join as one and stay uniform along the
// way the client stretches them, a button's four states differ at a glance, the flat-art mode
// keeps the plain fills, bad looks are refused with their reason, every icon stays in its box,
// atlases expand state families and trim framed sprites, and the ground marks, item frames,
// check boxes and portraits leave clear what they must.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "assetkit/AtlasWriter.h"
#include "assetkit/Canvas.h"
#include "assetkit/Icon.h"
#include "assetkit/Palette.h"
#include "assetkit/WindowArt.h"
#include "rt/Error.h"
#include "rt/Json.h"

namespace {

using assetkit::Image;
using assetkit::WindowArt;

Image draw(const std::string& look, int w, int h) { return WindowArt::draw(rt::JSON::parse(look), w, h, 7); }

const uint8_t* px(const Image& im, int x, int y) { return &im.rgba[(static_cast<size_t>(y) * im.width + x) * 4]; }

int distance(const uint8_t* a, const uint8_t* b) {
    int d = 0;
    for (int k = 0; k < 4; ++k) d = std::max(d, std::abs(a[k] - b[k]));
    return d;
}

// The largest difference between column (or row) `a` of one picture and `b` of another.
int seam(const Image& one, int a, const Image& two, int b, bool columns) {
    int worst = 0;
    const int n = columns ? one.height : one.width;
    for (int i = 0; i < n; ++i)
        worst = std::max(worst, columns ? distance(px(one, a, i), px(two, b, i)) : distance(px(one, i, a), px(two, i, b)));
    return worst;
}

TEST(WindowArt, FramePiecesJoinAsOneAndStayUniformWhereTheyAreStretched) {
    for (const char* tone : {"gold", "light"}) {
        std::vector<Image> p(10);
        for (int i = 1; i <= 9; ++i)
            p[i] = draw(std::string(R"({"kind":"frame","tone":")") + tone + R"(","piece":)" + std::to_string(i) + "}", 16, 16);
        // Across each join the neighbouring columns or rows match (clockwise 1 2 3 / 8 9 4 / 7 6 5).
        struct Join {
            int left, right;
            bool columns;
        };
        for (const Join& j : {Join{1, 2, true}, Join{2, 3, true}, Join{8, 9, true}, Join{9, 4, true}, Join{7, 6, true},
                              Join{6, 5, true}, Join{1, 8, false}, Join{8, 7, false}, Join{2, 9, false}, Join{9, 6, false},
                              Join{3, 4, false}, Join{4, 5, false}})
            EXPECT_LE(seam(p[j.left], 15, p[j.right], 0, j.columns), 24) << tone << " " << j.left << "|" << j.right;
        // The top and bottom are stretched sideways, the sides up and down, the centre both ways.
        for (int i = 1; i < 16; ++i) {
            EXPECT_EQ(seam(p[2], 0, p[2], i, true), 0) << tone << " top column " << i;
            EXPECT_EQ(seam(p[6], 0, p[6], i, true), 0) << tone << " bottom column " << i;
            EXPECT_EQ(seam(p[4], 0, p[4], i, false), 0) << tone << " right row " << i;
            EXPECT_EQ(seam(p[8], 0, p[8], i, false), 0) << tone << " left row " << i;
            EXPECT_EQ(seam(p[9], 0, p[9], i, false), 0) << tone << " centre row " << i;
            EXPECT_EQ(seam(p[9], 0, p[9], i, true), 0) << tone << " centre column " << i;
        }
        // The corners are opaque at the frame's edge and clear outside its rounded corner.
        EXPECT_EQ(px(p[1], 0, 0)[3], 0) << tone;
        EXPECT_EQ(px(p[1], 8, 0)[3], 255) << tone;
    }
}

TEST(WindowArt, ButtonStatesDifferAtAGlanceAndTheChosenOneHasAGoldRim) {
    const std::vector<std::string> states = {"up", "over", "down", "disabled"};
    std::vector<Image> shown;
    for (const std::string& s : states) shown.push_back(draw(R"({"kind":"button","state":")" + s + "\"}", 160, 48));
    // The mean colour of each state's face, compared pairwise.
    auto mean = [](const Image& im) {
        std::vector<long> sum(3, 0);
        for (int y = 8; y < im.height - 8; ++y)
            for (int x = 8; x < im.width - 8; ++x)
                for (int k = 0; k < 3; ++k) sum[k] += px(im, x, y)[k];
        const long n = static_cast<long>(im.width - 16) * (im.height - 16);
        return std::vector<long>{sum[0] / n, sum[1] / n, sum[2] / n};
    };
    for (size_t a = 0; a < shown.size(); ++a)
        for (size_t b = a + 1; b < shown.size(); ++b) {
            const auto ma = mean(shown[a]), mb = mean(shown[b]);
            long d = 0;
            for (int k = 0; k < 3; ++k) d = std::max(d, std::labs(ma[k] - mb[k]));
            EXPECT_GE(d, 12) << states[a] << " and " << states[b] << " look alike";
        }
    // The pressed (and chosen) state's rim is the palette's light gold; the others' is not.
    const uint32_t gold = assetkit::palette::kGoldLight;
    const uint8_t want[3] = {uint8_t(gold >> 24), uint8_t(gold >> 16), uint8_t(gold >> 8)};
    for (size_t i = 0; i < states.size(); ++i) {
        const uint8_t* rim = px(shown[i], 80, 2);
        const bool isGold = std::abs(rim[0] - want[0]) < 8 && std::abs(rim[1] - want[1]) < 8 && std::abs(rim[2] - want[2]) < 8;
        EXPECT_EQ(isGold, states[i] == "down") << states[i];
    }
}

TEST(WindowArt, FlatArtKeepsThePlainFillAndBadLooksAreRefused) {
    const assetkit::Atlas atlas = assetkit::AtlasWriter::fromSource(
        R"({"name":"a","sprites":[{"name":"b","width":20,"height":10,"background":"#102030",)"
        R"("look":{"kind":"button","state":"over"}}]})");
    const Image flat = assetkit::AtlasWriter::build(atlas, true).image;
    const Image drawn = assetkit::AtlasWriter::build(atlas).image;
    EXPECT_EQ(px(flat, 10, 5)[0], 0x10);
    EXPECT_EQ(px(flat, 0, 0)[3], 255);
    EXPECT_NE(flat.rgba, drawn.rgba);
    EXPECT_LT(px(drawn, 0, 0)[3], 64) << "the drawn button has round corners";

    for (const char* bad : {R"({"kind":"spiral"})", R"({"kind":"button","state":"pushed"})", R"({"kind":"button","tone":"pink"})",
                            R"({"kind":"frame","piece":10})", R"({"kind":"frame"})", R"({"kind":"medal","symbol":"star"})",
                            R"({"kind":"scene","variant":"noon"})", R"("button")", R"({"kind":"icon"})",
                            R"({"kind":"icon","icon":"teapot"})", R"({"kind":"button","icon":"teapot"})",
                            R"({"kind":"bar","tone":"pink"})", R"({"kind":"poster","tone":"pink"})",
                            R"({"kind":"panel","grooves":[{"x":20,"y":0,"width":20,"height":10}]})"})
        EXPECT_THROW(draw(bad, 30, 30), rt::ArgumentError) << bad;
}

// Every icon draws inside its box, at every size the windows use, and draws something there;
// a button's face carries it, and a faint one lies under a full one.
TEST(WindowArt, EveryIconDrawsInsideItsBoxAtEverySize) {
    for (const std::string_view name : assetkit::Icon::names()) {
        for (const int size : {24, 40, 64}) {
            constexpr int m = 12;
            Image im = assetkit::Canvas::blank(size + 2 * m, size + 2 * m);
            assetkit::Canvas c(im);
            assetkit::Icon::draw(c, name, m, m, size);
            int inside = 0, outside = 0;
            for (int y = 0; y < im.height; ++y)
                for (int x = 0; x < im.width; ++x) {
                    // The soft shadow may reach a few pixels past the box.
                    const bool in = x >= m - 6 && y >= m - 6 && x < m + size + 6 && y < m + size + 6;
                    (in ? inside : outside) += px(im, x, y)[3] > 0;
                }
            EXPECT_GT(inside, size * size / 20) << name << " at " << size << " draws next to nothing";
            EXPECT_EQ(outside, 0) << name << " at " << size << " runs out of its box";
        }
    }
    const Image plain = draw(R"({"kind":"button"})", 56, 56), bag = draw(R"({"kind":"button","icon":"bag"})", 56, 56);
    const Image faint = draw(R"({"kind":"slot","icon":"bag","iconAlpha":60})", 56, 56),
                full = draw(R"({"kind":"slot","icon":"bag"})", 56, 56), empty = draw(R"({"kind":"slot"})", 56, 56);
    EXPECT_GT(distance(px(plain, 28, 28), px(bag, 28, 28)), 40) << "the icon on the button's face";
    EXPECT_LT(distance(px(empty, 28, 36), px(faint, 28, 36)), distance(px(empty, 28, 36), px(full, 28, 36)));
}

// A sprite with states stands for one sprite per state, named as the layouts name them, each in
// its state; a trimmed atlas keeps each framed sprite's frame and packs only what is drawn.
TEST(WindowArt, StateFamiliesAndTrimmedFrames) {
    const assetkit::Atlas family = assetkit::AtlasWriter::fromSource(
        R"({"name":"a","sprites":[{"name":"b","width":30,"height":20,"states":["up","down","disabled"],)"
        R"("look":{"kind":"button","icon":"gear"}}]})");
    ASSERT_EQ(family.sprites.size(), 3u);
    EXPECT_EQ(family.sprites[0].name, "b_1");
    EXPECT_EQ(family.sprites[1].name, "b_21");
    EXPECT_EQ(family.sprites[2].name, "b_31");
    EXPECT_EQ(family.sprites[1].look.get("state").toString(), "down");
    EXPECT_EQ(family.sprites[1].look.get("icon").toString(), "gear");
    EXPECT_NE(assetkit::AtlasWriter::spriteImage(family.sprites[0]).rgba, assetkit::AtlasWriter::spriteImage(family.sprites[1]).rgba);
    for (const char* bad : {R"({"name":"a","sprites":[{"name":"b","width":3,"height":2,"states":["up"]}]})",
                            R"({"name":"a","sprites":[{"name":"b","width":3,"height":2,"states":["pushed"],"look":{"kind":"button"}}]})"})
        EXPECT_THROW(assetkit::AtlasWriter::fromSource(bad), rt::ArgumentError) << bad;

    // A 20 × 30 picture in a 28 × 40 frame, drawn only in its rows 10 to 19 and columns 5 to 14.
    assetkit::Atlas a = assetkit::AtlasWriter::fromSource(
        R"({"name":"t","sprites":[{"name":"f","width":20,"height":30,"frame":{"x":-4,"y":-5,"width":28,"height":40},)"
        R"("rects":[{"x":5,"y":10,"width":10,"height":10,"color":"#ff0000"}]}]})");
    a.trim = true;
    const auto built = assetkit::AtlasWriter::build(a);
    EXPECT_EQ(built.image.width, 10);
    EXPECT_EQ(built.image.height, 10);
    EXPECT_NE(built.xml.find(R"(name="f" x="0" y="0" width="10" height="10" frameX="-9" frameY="-15" frameWidth="28" frameHeight="40")"),
              std::string::npos)
        << built.xml;
}

// A creature's shadow is a soft ellipse, never a box; a ring is clear inside unless it glows and
// brightens with its phase; an item frame lets the cell's item show through its middle.
TEST(WindowArt, GroundMarksAndItemFramesLeaveTheirMiddleAndCornersClear) {
    const Image shadow = draw(R"({"kind":"shadow"})", 60, 24);
    EXPECT_EQ(px(shadow, 0, 0)[3], 0) << "the shadow's corners are clear";
    EXPECT_EQ(px(shadow, 59, 23)[3], 0);
    const int centre = px(shadow, 30, 12)[3], nearEdge = px(shadow, 54, 12)[3];
    EXPECT_GT(centre, 0x40);
    EXPECT_GT(nearEdge, 0) << "the ellipse reaches its sides";
    EXPECT_LT(nearEdge, centre) << "and fades towards them";

    auto alphaSum = [](const Image& im) {
        long sum = 0;
        for (size_t i = 3; i < im.rgba.size(); i += 4) sum += im.rgba[i];
        return sum;
    };
    const Image ring = draw(R"({"kind":"ring","phase":0})", 80, 40), bright = draw(R"({"kind":"ring","phase":100})", 80, 40);
    const Image gate = draw(R"({"kind":"ring","glow":true})", 80, 40);
    EXPECT_EQ(px(ring, 40, 20)[3], 0) << "the ring's middle shows the creature's feet";
    EXPECT_EQ(px(ring, 0, 0)[3], 0);
    EXPECT_GT(px(gate, 40, 20)[3], 0) << "a gate's ring lights its inside";
    EXPECT_GT(alphaSum(bright), alphaSum(ring)) << "a higher phase shows more of the ring";
    EXPECT_GT(px(ring, 40, 2)[3] + px(ring, 40, 3)[3] + px(ring, 40, 4)[3], 0x100) << "the rim at the top is solid";

    const Image frame = draw(R"({"kind":"quality","color":"#30a0ff"})", 48, 48);
    EXPECT_LT(px(frame, 24, 24)[3], 0x40) << "the item shows through the frame's middle";
    const uint8_t* rim = px(frame, 24, 47 - 2);
    EXPECT_EQ(rim[3], 255);
    EXPECT_GT(rim[2], rim[0]) << "the rim is in the quality's colour";
}

// A check box's tick shows only when checked and greys when disabled; a ringed portrait stays
// inside its round opening.
TEST(WindowArt, CheckBoxesAndRingedPortraits) {
    const Image off = draw(R"({"kind":"check"})", 24, 24), on = draw(R"({"kind":"check","checked":true})", 24, 24),
                dim = draw(R"({"kind":"check","checked":true,"disabled":true})", 24, 24);
    // The tick's bend lies at 42 % across and 72 % down.
    const uint8_t *blank = px(off, 10, 17), *tick = px(on, 10, 17), *grey = px(dim, 10, 17);
    EXPECT_GT(distance(blank, tick), 60) << "the tick shows when checked";
    EXPECT_GT(int(tick[1]) - int(tick[0]), 60) << "in green";
    EXPECT_LT(std::abs(int(grey[1]) - int(grey[0])), 40) << "and grey when disabled";

    const Image face = draw(R"({"kind":"portrait","job":2,"sex":2,"ring":true})", 64, 64);
    for (const auto& [x, y] : {std::pair{1, 1}, std::pair{62, 1}, std::pair{1, 62}, std::pair{62, 62}})
        EXPECT_EQ(px(face, x, y)[3], 0) << "corner " << x << "," << y;
    EXPECT_EQ(px(face, 32, 32)[3], 255);
    const Image other = draw(R"({"kind":"portrait","job":1,"sex":1,"ring":true})", 64, 64);
    EXPECT_NE(face.rgba, other.rgba) << "jobs and sexes have their own faces";
}

}  // namespace
