// Backgrounds from the kit's atlases, the declared size and placement, read from the scene graph;
// and the panels that show them, as screenshots.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "component/K3Component.h"
#include "component/K3Panel.h"
#include "component/K3UIManager.h"
#include "component/UiFixture.h"
#include "starling/display/Image.h"
#include "starling/events/Event.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"
#include "support/LogCapture.h"

namespace {

using component::K3Component;
using starling::display::Image;
using starling::events::Event;
using uitest::Ui;

// The atlases are loaded for each test, as the checks compare texture pointers with those the
// asset manager hands out.
class Backgrounds : public Ui {
protected:
    void SetUp() override {
        Ui::SetUp();
        loadAtlases();
    }
    // Looks the slot up without inserting it, and answers null for a slot that has no image, so
    // callers can assert on it.
    static std::shared_ptr<Image> piece(const K3Component& c, int slot) {
        auto it = c.m_bgImages.find(slot);
        return it == c.m_bgImages.end() ? nullptr : it->second;
    }
    static std::shared_ptr<starling::textures::Texture> texture(const std::string& atlas, const std::string& name) {
        return starling::utils::AssetManager::getme()->getTextureInAtlas(atlas, name);
    }
    // Atlas and size are set before the image, so the frame is laid out for them at once. The keys
    // 1 to 9 pick the textures frame_1 to frame_9.
    static std::shared_ptr<K3Component> frame(int w, int h) {
        auto c = std::make_shared<K3Component>();
        c->setAtlas("ui_test");
        c->setSize(w, h);
        c->setBgImage("frame", "1,2,3,4,5,6,7,8,9");
        return c;
    }
};

// Where one slot's image has to lie, and how far it is stretched, for a given size of the
// component.
struct PieceAt {
    int slot;
    double x, y, scaleX, scaleY;
};

// Slots run clockwise from the top left corner, with 9 in the middle. At 100 x 60 the two corners
// leave 100 - 40 = 60 across, which is scale 3 for a 20 wide piece, and 60 - 40 = 20 down, which
// is scale 1.
TEST_F(Backgrounds, ANinePieceFrameLaysItsPiecesOutForTheDeclaredSize) {
    // Corners and edges are 20 x 20.
    const PieceAt at100[] = {{1, 0, 0, 1, 1},  {2, 20, 0, 3, 1},  {3, 80, 0, 1, 1},
                             {4, 80, 20, 1, 1}, {5, 80, 40, 1, 1}, {6, 20, 40, 3, 1},
                             {7, 0, 40, 1, 1},  {8, 0, 20, 1, 1},  {9, 20, 20, 3, 1}};
    // The same sum at 300 x 100: 260 across gives scale 13, 60 down gives scale 3, and the right
    // and bottom pieces begin at 280 and 80.
    const PieceAt at300[] = {{1, 0, 0, 1, 1},   {2, 20, 0, 13, 1},   {3, 280, 0, 1, 1},
                             {4, 280, 20, 1, 3}, {5, 280, 80, 1, 1},  {6, 20, 80, 13, 1},
                             {7, 0, 80, 1, 1},   {8, 0, 20, 1, 3},    {9, 20, 20, 13, 3}};
    auto c = frame(100, 60);
    auto check = [&](const PieceAt* table) {
        // The background has to be the backmost child, or it would cover the component's content.
        // A fatal failure in here leaves the lambda, not the test.
        ASSERT_EQ(c->getChildIndex(c->m_bgImage), 0);
        ASSERT_EQ(c->m_bgImage->numChildren(), 9);
        for (int i = 0; i < 9; ++i) {
            const PieceAt& p = table[i];
            SCOPED_TRACE(p.slot);
            auto img = piece(*c, p.slot);
            ASSERT_TRUE(img);
            EXPECT_EQ(img->parent(), c->m_bgImage.get());
            EXPECT_EQ(img->texture(), texture("ui_test", "frame_" + std::to_string(p.slot)));
            EXPECT_EQ(img->textureSmoothing(), "none");
            EXPECT_DOUBLE_EQ(img->x(), p.x);
            EXPECT_DOUBLE_EQ(img->y(), p.y);
            EXPECT_DOUBLE_EQ(img->scaleX(), p.scaleX);
            EXPECT_DOUBLE_EQ(img->scaleY(), p.scaleY);
        }
        // The corners 3 and 5 are put on top of the others.
        EXPECT_EQ(c->m_bgImage->getChildAt(-1), piece(*c, 5));
        // Negative indexes count from the end, so -1 is the topmost piece.
        EXPECT_EQ(c->m_bgImage->getChildAt(-2), piece(*c, 3));
    };
    check(at100);
    EXPECT_DOUBLE_EQ(piece(*c, 2)->width(), 60) << "piece 2 is 60 wide at width 100";
    // Holding the pointer keeps the first image alive, so an equal address after the resize means
    // the same object.
    auto before = piece(*c, 2);
    c->setSize(300, 100);
    check(at300);
    EXPECT_EQ(piece(*c, 2), before) << "pieces are reused";
}

// The image sits in the slot of its key, 3, not in the first one. The nine-piece frame above has
// smoothing none; a piece on its own is bilinear.
TEST_F(Backgrounds, ASingleKeyIsOnePieceWithBilinearSmoothing) {
    auto c = std::make_shared<K3Component>();
    c->setAtlas("ui_test");
    c->setBgImage("frame", "3");
    ASSERT_EQ(c->m_bgImage->numChildren(), 1);
    EXPECT_EQ(piece(*c, 3)->textureSmoothing(), "bilinear");
    // No key a number: no background.
    c->setBgImage("frame", "x,y");
    // The container itself stays and is merely empty.
    EXPECT_EQ(c->m_bgImage->numChildren(), 0);
    // An empty image name takes the background away.
    c->setBgImage("");
    // Here the container is taken off the component but still exists, unlike after a dispose.
    EXPECT_EQ(c->m_bgImage->parent(), nullptr);
}

// The prefix replaces the component's atlas name for the time being; the next image without a
// prefix brings ui_test back. With no keys given the image goes to slot 1.
TEST_F(Backgrounds, AnAtlasNameBeforeTheColonIsUsedOnceThenTheFormerAtlasReturns) {
    auto c = std::make_shared<K3Component>();
    c->setAtlas("ui_test");
    c->setBgImage("ui_base:commonbg");
    EXPECT_EQ(c->m_AtlasName, "ui_base");
    EXPECT_EQ(piece(*c, 1)->texture(), texture("ui_base", "commonbg"));
    c->setBgImage("single");
    EXPECT_EQ(c->m_AtlasName, "ui_test");
    EXPECT_EQ(piece(*c, 1)->texture(), texture("ui_test", "single"));
    EXPECT_EQ(c->getImageURL(), "single");
}

TEST_F(Backgrounds, AHashBackgroundStretchesOneImageAndFallsBackToUiBase) {
    auto c = std::make_shared<K3Component>();
    c->setAtlas("ui_test");
    c->setSize(150, 90);
    // The leading # asks for one stretched image, kept in slot 0; the numbers are x, y, width and
    // height of its scale-9 grid.
    c->setBgImage("panelbg", "#16,16,32,32");
    auto img = piece(*c, 0);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->texture(), texture("ui_test", "panelbg"));
    ASSERT_TRUE(img->scale9Grid());
    EXPECT_EQ(*img->scale9Grid(), starling::geom::Rectangle(16, 16, 32, 32));
    EXPECT_DOUBLE_EQ(img->width(), 150);
    EXPECT_DOUBLE_EQ(img->height(), 90);
    // The image fetched before is read again, so the resize has to reach that same object.
    c->setSize(200, 50);
    EXPECT_DOUBLE_EQ(img->width(), 200);

    // Not in the component's atlas: "ui_base" has it.
    c->setBgImage("commonbg", "#8,8,32,32");
    EXPECT_EQ(piece(*c, 0)->texture(), texture("ui_base", "commonbg"));
    // In neither: the image is there without texture and draws nothing.
    c->setBgImage("nowhere", "#8,8,32,32");
    EXPECT_EQ(piece(*c, 0)->texture(), nullptr);
    EXPECT_FALSE(piece(*c, 0)->hasVisibleArea());
    // A grid of less than four numbers gives none, logged.
    testsupport::LogCapture log;
    // Three numbers where four are needed: the image is still made, just without a grid.
    c->setBgImage("panelbg", "#16,16,32");
    EXPECT_FALSE(piece(*c, 0)->scale9Grid());
    EXPECT_TRUE(log.hasError("four numbers"));
}

// A key's last digit is its slot and the tens are its variant: 11 is slot 1 of variant 1. Type 2
// would need a key 21, which is not in the list, so slot 1 shows frame_1 again.
TEST_F(Backgrounds, AVariantWithoutItsFirstPieceFallsBackToVariantZero) {
    auto c = std::make_shared<K3Component>();
    c->setAtlas("ui_test");
    c->setSize(100, 60);
    c->setBgImage("frame", "1,2,3,4,5,6,7,8,9,11,12,13,14,15,16,17,18,19");
    c->setShowBgType(1);
    EXPECT_EQ(piece(*c, 1)->texture(), texture("ui_test", "frame_11")) << "each key's own texture";
    EXPECT_EQ(piece(*c, 9)->texture(), texture("ui_test", "frame_19"));
    c->setShowBgType(2);
    EXPECT_EQ(piece(*c, 1)->texture(), texture("ui_test", "frame_1"));
    // Only pieces 12 to 19 of variant 1: no key 11, so variant 0 again.
    c->setBgImage("frame", "1,2,3,4,5,6,7,8,9,12,13,14,15,16,17,18,19");
    c->setShowBgType(1);
    // Key 12 is there and would fit slot 2, yet frame_2 shows: the first piece decides for the
    // whole variant, so a frame does not mix two looks.
    EXPECT_EQ(piece(*c, 2)->texture(), texture("ui_test", "frame_2"));
}

// The component stays on ui_test; the image name alone leads to ui_miniui.
TEST_F(Backgrounds, MiniUiPiecesComeFromTheirOwnAtlas) {
    auto c = std::make_shared<K3Component>();
    c->setAtlas("ui_test");
    c->setSize(60, 40);
    c->setBgImage("paopao", "1,2,3,4,5,6,7,8,9");
    EXPECT_EQ(piece(*c, 5)->texture(), texture("ui_miniui", "paopao_5"));
}

TEST_F(Backgrounds, ALonePieceSizesTheComponentOnce) {
    auto c = std::make_shared<K3Component>();
    c->setAtlas("ui_test");
    // The last argument lets the piece give the component its size, here 40 x 30, as none was
    // declared.
    c->setBgImage("single", "", true);
    EXPECT_EQ(c->width(), 40);
    EXPECT_EQ(c->height(), 30);
    c->setWidth(90);
    EXPECT_EQ(c->width(), 90) << "a later size change does not size it again";
    EXPECT_EQ(c->height(), 30);
}

// Code 9 centres: (301 - 100) / 2 = 100.5 becomes 101 and (201 - 50) / 2 = 75.5 becomes 76. Code 8
// is the left edge, where the same 75.5 becomes 75. The odd parent size is there to pin down this
// difference in rounding. Code 5 is the bottom right corner, 301 - 100 = 201 and 201 - 50 = 151.
TEST_F(Backgrounds, PlacementFollowsTheParentsDeclaredSize) {
    auto parent = std::make_shared<K3Component>();
    parent->setSize(301, 201);
    auto c = std::make_shared<K3Component>();
    c->setSize(100, 50);
    parent->addChild(c);
    c->setLocation(9);
    EXPECT_EQ(c->x(), 101);
    EXPECT_EQ(c->y(), 76);
    c->setLocation(8);
    EXPECT_EQ(c->x(), 0);
    EXPECT_EQ(c->y(), 75);
    c->setLocation(10);
    c->setLocation(-1);
    // Neither 10 nor -1 is taken over; the former code and place stay.
    EXPECT_EQ(c->getLocation(), 8);
    EXPECT_EQ(c->y(), 75);
    c->setLocation(5);
    EXPECT_EQ(c->x(), 201);
    EXPECT_EQ(c->y(), 151);
    // The parent's resize places the child again with no call on the child: 400 - 100 = 300 and
    // 300 - 50 = 250.
    parent->setSize(400, 300);
    EXPECT_EQ(c->x(), 300);
    EXPECT_EQ(c->y(), 250);
    // A new parent places it again; the UI roots count as the design size.
    auto ui = std::make_shared<starling::display::Sprite>();
    // The root is a plain sprite without a declared size, so 1366 x 768 is what counts: 1366 - 100
    // = 1266 and 768 - 50 = 718.
    component::K3UIManager::InitUI(ui, 1366, 768, nullptr, nullptr);
    ui->addChild(c);
    EXPECT_EQ(c->x(), 1266);
    EXPECT_EQ(c->y(), 718);
    c->setLocation(0);
    ui->removeChild(c);
    parent->addChild(c);
    EXPECT_EQ(c->x(), 1266) << "code 0 does not place";
}

TEST_F(Backgrounds, TheDeclaredSizeReachesTheBoundsAndAnUnchangedOneDoesNothing) {
    auto c = std::make_shared<K3Component>();
    c->addSuperChild(std::make_shared<starling::display::Quad>(10, 10));
    c->setSize(100, 40);
    auto b = c->getBounds(nullptr);
    // The content is a quad of 10 x 10; the bounds still give the declared size.
    EXPECT_EQ(b.width, 100);
    EXPECT_EQ(b.height, 40);
    int resizes = 0;
    c->addEventListener(Event::RESIZE, rt::fn([&] { ++resizes; }));
    auto child = std::make_shared<K3Component>();
    child->setSize(10, 10);
    c->addChild(child);
    child->setLocation(5);
    // Moved off its place by hand, so that a needless new placement would show: code 5 would put
    // it back at 100 - 10 = 90.
    child->setPosition(0, 0);
    c->setWidth(100);
    EXPECT_EQ(resizes, 0);
    EXPECT_EQ(child->x(), 0) << "nothing is placed again";
    c->setWidth(120);
    EXPECT_EQ(resizes, 1);
    // A real change places it again, at 120 - 10 = 110.
    EXPECT_EQ(child->x(), 110);
}

TEST_F(Backgrounds, DisposeReleasesTheBackgroundAndTheNames) {
    auto c = frame(100, 60);
    // Image and texture are held here so that they can still be asked after the component has let
    // go of them.
    auto img = piece(*c, 1);
    auto tex = img->texture();
    c->setExtendData(rt::Value("x"));
    c->dispose();
    EXPECT_TRUE(img->isDisposed());
    EXPECT_FALSE(tex->isDisposed()) << "textures stay the atlas's";
    EXPECT_EQ(c->m_bgImage, nullptr);
    EXPECT_FALSE(c->m_BgNames);
    EXPECT_EQ(c->width(), 0);
    EXPECT_TRUE(c->getExtendData().isNull());
    // A component that never had a background.
    auto bare = std::make_shared<K3Component>();
    EXPECT_NO_THROW(bare->dispose());
    EXPECT_EQ(bare->m_AtlasName, "");
}

// A parent hands its atlas down twice: when a child is added, and to the children it has when its
// own atlas changes. The flag therefore has to be cleared before addChild, or the parent's name
// would replace ui_base.
TEST_F(Backgrounds, AChildTakesItsParentsAtlasUnlessItKeepsItsOwn) {
    auto parent = std::make_shared<K3Component>();
    parent->setAtlas("ui_test");
    auto takes = std::make_shared<K3Component>();
    auto keeps = std::make_shared<K3Component>();
    keeps->needSetSuperAltes = false;
    keeps->setAtlas("ui_base");
    parent->addChild(takes);
    parent->addChild(keeps);
    EXPECT_EQ(takes->m_AtlasName, "ui_test");
    EXPECT_EQ(keeps->m_AtlasName, "ui_base");
    parent->setAtlas("ui_miniui");
    EXPECT_EQ(takes->m_AtlasName, "ui_miniui");
    EXPECT_EQ(keeps->m_AtlasName, "ui_base");
}

// Panels of the test atlas: a nine-piece frame at two widths (the narrow one in its second
// variant) and a "#" panel.
TEST_F(Backgrounds, PanelsScreenshot) {
    auto wide = frame(300, 80);
    wide->setPosition(20, 20);
    auto narrow = frame(100, 120);
    narrow->setPosition(20, 120);
    // Replaces the background that frame() gave it by one that has keys for both variants; without
    // 11 the type set next would fall back to variant 0.
    narrow->setBgImage("frame", "1,2,3,4,5,6,7,8,9,11,12,13,14,15,16,17,18,19");
    narrow->setShowBgType(1);
    auto hash = std::make_shared<component::K3Panel>();
    hash->setAtlas("ui_test");
    hash->setSize(200, 120);
    hash->setPosition(160, 140);
    hash->setBgImage("panelbg", "#16,16,32,32");
    // A braced list needs one element type, hence the cast of the panel to its base.
    for (auto& c : {std::static_pointer_cast<K3Component>(wide), narrow, std::static_pointer_cast<K3Component>(hash)})
        root()->addChild(c);
    EXPECT_TRUE(stage.matchesReference("ui_panels"));
}

}  // namespace
