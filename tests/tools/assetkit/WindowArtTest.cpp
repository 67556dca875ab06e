// The windows' drawn looks: a nine-piece frame's pieces join as one and stay uniform along the
// way the client stretches them, a button's four states differ at a glance, the flat-art mode
// keeps the plain fills, and bad looks are refused with their reason.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "assetkit/AtlasWriter.h"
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
                            R"({"kind":"scene","variant":"noon"})", R"("button")"})
        EXPECT_THROW(draw(bad, 30, 30), rt::ArgumentError) << bad;
}

}  // namespace
