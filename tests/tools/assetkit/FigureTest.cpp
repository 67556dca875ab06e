// The kit's figures: motions move them, facings turn them, each kind has its own shape, and
// looks are read with clear errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "assetkit/Figure.h"
#include "rt/Error.h"
#include "rt/Json.h"

namespace {

using namespace assetkit;

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// The box of the pixels drawn at all.
Box boxOf(const Image& im) {
    Box b;
    for (int y = 0; y < im.height; ++y)
        for (int x = 0; x < im.width; ++x)
            if (im.rgba[(size_t(y) * size_t(im.width) + size_t(x)) * 4 + 3] > 40)
                b.left = std::min(b.left, x), b.right = std::max(b.right, x), b.top = std::min(b.top, y),
                b.bottom = std::max(b.bottom, y);
    return b;
}

Image drawn(const FigureStyle& style, Motion motion, int frame, int frames, int facing, unsigned layers = Figure::kAll) {
    Image im = Canvas::blank(120, 110);
    Canvas c(im);
    Figure::draw(c, style, {motion, frame, frames, facing}, at(60, 90), kSub, layers);
    return im;
}

TEST(Figure, MotionsMoveTheLimbsAndFacingsTurnTheFigure) {
    const FigureStyle man = FigureStyle::fromValue(rt::JSON::parse(R"({"held": "sword"})"), {});
    // Every frame of a walk differs from the next; the same frame is the same bytes.
    for (int f = 0; f < 6; ++f) EXPECT_NE(drawn(man, Motion::Walk, f, 6, 2).rgba, drawn(man, Motion::Walk, (f + 1) % 6, 6, 2).rgba) << f;
    EXPECT_EQ(drawn(man, Motion::Attack, 2, 6, 3).rgba, drawn(man, Motion::Attack, 2, 6, 3).rgba);
    // Standing: taller than wide, the feet where asked.
    const unsigned person = Figure::kBody | Figure::kHeld;
    const Box stand = boxOf(drawn(man, Motion::Stand, 0, 4, 4, person));
    EXPECT_GT(stand.height(), 60);
    EXPECT_LT(stand.width(), stand.height());
    EXPECT_NEAR(stand.bottom, 90, 3);
    // Seen from the side the shoulders are narrower than from the front.
    EXPECT_LT(boxOf(drawn(man, Motion::Stand, 0, 4, 2, Figure::kBody)).width(),
              boxOf(drawn(man, Motion::Stand, 0, 4, 4, Figure::kBody)).width());
    // An attack raises the sword above the head; the last frame of a death lies on the ground.
    EXPECT_LT(boxOf(drawn(man, Motion::Attack, 2, 6, 2, person)).top, stand.top - 5);
    const Box dead = boxOf(drawn(man, Motion::Die, 2, 3, 4, person));
    EXPECT_GT(dead.width(), dead.height()) << dead.width() << " x " << dead.height();
    EXPECT_GT(dead.bottom, 80) << "on the ground";
    // The layers apart: the sword alone is small, the wings alone are wide.
    const Box sword = boxOf(drawn(man, Motion::Stand, 0, 4, 2, Figure::kHeld));
    EXPECT_GT(sword.width() * sword.height(), 0);
    EXPECT_LT(sword.width() * sword.height(), stand.width() * stand.height());
    EXPECT_GT(boxOf(drawn(man, Motion::Stand, 0, 4, 4, Figure::kWings)).width(), stand.width());
}

TEST(Figure, EachKindHasItsOwnShape) {
    FigureStyle boar, scarecrow;
    boar.kind = FigureStyle::Kind::Boar;
    scarecrow.kind = FigureStyle::Kind::Scarecrow;
    const Box b = boxOf(drawn(boar, Motion::Stand, 0, 4, 2));
    EXPECT_GT(b.width(), b.height()) << "a boar is long";
    const Box s = boxOf(drawn(scarecrow, Motion::Stand, 0, 4, 4));
    EXPECT_GT(s.height(), s.width()) << "a scarecrow stands on its pole";
    EXPECT_GT(s.width(), 28) << "its arms spread";
    // Neither holds nor wears what a person's layers would add.
    EXPECT_TRUE(boxOf(drawn(boar, Motion::Stand, 0, 4, 2, Figure::kHeld | Figure::kWings)).right < 0);
}

TEST(Figure, LooksAndMotionsAreReadByName) {
    const FigureStyle s = FigureStyle::fromValue(
        rt::JSON::parse(R"({"kind": "human", "female": true, "cloth": "#102030", "head": "hood", "robe": true,
                            "held": "staff", "armour": true})"),
        {});
    EXPECT_TRUE(s.female && s.robe && s.armour);
    EXPECT_EQ(s.cloth, 0x102030FFu);
    EXPECT_EQ(s.head, FigureStyle::Head::Hood);
    EXPECT_EQ(s.held, FigureStyle::Held::Staff);
    for (const char* bad : {R"({"kind": "dragon"})", R"({"head": "crown"})", R"({"held": "bow"})", R"({"cloth": "red"})", "[1]"})
        EXPECT_THROW(FigureStyle::fromValue(rt::JSON::parse(bad), {}), rt::ArgumentError) << bad;
    struct Case {
        const char* name;
        Motion motion;
    } cases[] = {{"stand", Motion::Stand}, {"walk", Motion::Walk},        {"run", Motion::Run},
                 {"attack", Motion::Attack}, {"fight_banyue", Motion::Attack}, {"skill", Motion::Cast},
                 {"beaten", Motion::Beaten}, {"die", Motion::Die},          {"hold", Motion::Hold},
                 {"wine", Motion::Stand}};
    for (const Case& c : cases) EXPECT_EQ(Figure::motionNamed(c.name), c.motion) << c.name;
    // Every job and sex has a hero, told apart by what they hold.
    EXPECT_NE(Figure::hero(1, 1).held, Figure::hero(2, 1).held);
    EXPECT_NE(Figure::hero(2, 2).held, Figure::hero(3, 2).held);
    EXPECT_TRUE(Figure::hero(3, 2).female);
    EXPECT_FALSE(Figure::hero(3, 1).female);
    const Image hero = Figure::portrait(Figure::hero(2, 1), 200, 320, false);
    EXPECT_GT(boxOf(hero).height(), 240);
}

}  // namespace
