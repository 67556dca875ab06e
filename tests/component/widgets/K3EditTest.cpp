// The edit field: its settings, the native input over the widget at content scale 1 and 2,
// typing through SDL text events, focus moves, the snapshot and its restore after a device loss.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "component/K3Edit.h"
#include "rt/FocusEvent.h"
#include "starling/events/Event.h"
#include "starling/events/FocusEvent.h"
#include "starling/native/StageText.h"
#include "starling/textures/ConcreteTexture.h"
#include "starling/utils/StageTimer.h"
#include "support/TempDir.h"
#include "support/starling/HeadlessStage.h"
#include "support/starling/Keyboard.h"

namespace {

using component::K3Edit;
using starling::events::Event;
using starling::events::FocusEvent;
using testsupport::HeadlessStage;

// Whether the idle image's texture holds any visible pixel.
bool snapshotShowsSomething(const K3Edit& edit) {
    auto tex = edit.idleImage()->texture();
    if (!tex) return false;
    const auto& px = tex->root()->pixels();
    for (size_t i = 3; i < px.size(); i += 4)
        if (px[i] != 0) return true;
    return false;
}

struct Stage {
    explicit Stage(int scale, int width = 400, int height = 300)
        : h(width, height, width * scale, height * scale) {
        dir.installRoots();
    }
    std::shared_ptr<K3Edit> edit(int x, int y) {
        auto e = std::make_shared<K3Edit>();
        e->setPosition(x, y);
        e->setSize(100, 20);
        h.root()->addChild(e);
        return e;
    }
    testsupport::TempDir dir;
    HeadlessStage h;
    std::shared_ptr<starling::utils::StageTimer> timer = starling::utils::StageTimer::install(h.starling());
    testsupport::Keyboard keys{h};
};

TEST(Edit, SettingsAndSizes) {
    Stage s(2);
    auto e = std::make_shared<K3Edit>();
    EXPECT_EQ(e->MaxChar(), 16);
    EXPECT_EQ(e->fontsize(), 25u);
    EXPECT_EQ(e->nativeInput()->maxChars(), 0) << "the stored limit applies only once set";
    e->setFontName("Arial");
    EXPECT_EQ(e->fontName(), "Times New Roman");
    EXPECT_EQ(e->nativeInput()->fontFamily, "Times New Roman");
    e->setFontsize(13);
    EXPECT_EQ(e->nativeInput()->fontSize, 26);

    // No touches until both sides are above 0; 0 changes nothing.
    EXPECT_EQ(e->hitTest({1, 1}), nullptr);
    e->setWidth(100);
    e->setWidth(0);
    EXPECT_EQ(e->width(), 100);
    EXPECT_EQ(e->hitTest({1, 1}), nullptr);
    e->setHeight(20);
    EXPECT_EQ(e->hitTest({1, 1}), e);
    EXPECT_EQ(e->hitTest({1, 25}), nullptr);
}

TEST(Edit, TapOpensTheNativeInputOverTheWidgetAtEveryScale) {
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        Stage s(scale);
        auto e = s.edit(50, 40);
        s.h.tap(60, 45);
        EXPECT_TRUE(e->hasFocus());
        EXPECT_FALSE(e->idleImage()->visible());
        const auto vp = e->nativeInput()->viewPort();
        const auto port = s.h.starling().viewPort();
        EXPECT_EQ(vp.x, port.x + 50 * scale);
        EXPECT_EQ(vp.y, port.y + 40 * scale);
        EXPECT_EQ(vp.width, 100 * scale);
        EXPECT_EQ(vp.height, 22 * scale);
        EXPECT_TRUE(e->nativeInput()->hasFocus());

        // The open input follows the widget.
        e->setPosition(70, 40);
        s.h.frame();
        EXPECT_EQ(e->nativeInput()->viewPort().x, port.x + 70 * scale);
    }
}

TEST(Edit, TypingChangesFocusAndSnapshot) {
    Stage s(1);
    auto e = s.edit(50, 40);
    auto quiet = s.edit(50, 100);
    std::vector<std::string> seen;
    e->setIsTextChange(true);
    e->addEventListener(Event::CHANGE, rt::fn([&] { seen.push_back("change " + e->text()); }));
    e->addEventListener(FocusEvent::FOCUS_OUT, rt::fn([&] { seen.push_back("focusout"); }));
    e->addEventListener(FocusEvent::FOCUS_IN, rt::fn([&] { seen.push_back("focusin"); }));
    int quietChanges = 0;
    quiet->addEventListener(Event::CHANGE, rt::fn([&] { ++quietChanges; }));

    s.h.tap(60, 45);
    s.keys.type("abc");
    EXPECT_EQ(seen, (std::vector<std::string>{"focusin", "change a", "change ab", "change abc"}));

    // Focus moved straight to the other edit: the first does not close through its focusOut.
    quiet->makeFocus();
    EXPECT_TRUE(quiet->hasFocus());
    EXPECT_TRUE(e->hasFocus());
    s.keys.type("xy");
    EXPECT_EQ(quiet->text(), "xy");
    EXPECT_EQ(quietChanges, 0) << "no change events without IsTextChange";

    // A tap elsewhere: "focusout", the text kept and shown in the snapshot; no change on closing.
    s.h.tap(60, 45);
    seen.clear();
    s.h.tap(300, 250);
    EXPECT_EQ(seen, (std::vector<std::string>{"focusout"}));
    EXPECT_FALSE(e->hasFocus());
    EXPECT_TRUE(e->idleImage()->visible());
    EXPECT_EQ(e->text(), "abc");
    EXPECT_TRUE(snapshotShowsSomething(*e));

    // editable = false while editing closes at once and keeps the text.
    s.h.tap(60, 45);
    ASSERT_TRUE(e->hasFocus());
    e->setEditable(false);
    EXPECT_FALSE(e->hasFocus());
    EXPECT_EQ(e->text(), "abc");
}

// The closed edit after typing "abc": its snapshot of the native field in place of the field.
TEST(Edit, ScreenshotOfTheSnapshotAfterTyping) {
    Stage s(1, 140, 40);
    s.h.stage().setColor(0x303030);
    auto e = s.edit(10, 10);
    e->setFontsize(14);
    s.h.tap(20, 15);
    ASSERT_TRUE(e->hasFocus());
    s.keys.type("abc");
    s.h.tap(130, 35);
    ASSERT_FALSE(e->hasFocus());
    s.h.frame();
    EXPECT_TRUE(s.h.matchesReference("edit_snapshot_abc"));
}

TEST(Edit, LimitPasswordAndFilter) {
    Stage s(1);
    auto e = s.edit(50, 40);
    e->setMaxChar(8);
    s.h.tap(60, 45);
    s.keys.type("123456789");
    EXPECT_EQ(e->text(), "12345678");
    e->setPassword(true);
    EXPECT_EQ(e->nativeInput()->displayText(), "********");

    component::K3Component::setFilterText("bad");
    e->setFilter(true);
    e->setText("a bad word");
    EXPECT_EQ(e->text(), "a * word");
}

TEST(Edit, SnapshotComesBackAfterADeviceLoss) {
    Stage s(1);
    auto e = s.edit(50, 40);
    e->setText("abc");
    s.h.frame();
    ASSERT_TRUE(snapshotShowsSomething(*e));
    const auto before = s.h.screenshot();
    s.h.starling().simulateContextLoss();
    s.h.frames(3);
    EXPECT_TRUE(snapshotShowsSomething(*e));
    EXPECT_TRUE(HeadlessStage::sameImage(*s.h.screenshot(), *before));

    // Zero height: no snapshot texture.
    auto flat = std::make_shared<K3Edit>();
    flat->setWidth(50);
    s.h.root()->addChild(flat);
    flat->setText("x");
    EXPECT_EQ(flat->idleImage()->texture(), nullptr);
}

}  // namespace
