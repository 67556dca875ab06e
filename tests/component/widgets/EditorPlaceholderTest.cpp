// The layout editor marks a missing texture with "badimage_as" of "ui_miniui"; the game build
// leaves it empty, and a texture that exists is never replaced.
#include <gtest/gtest.h>

#include <memory>

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3CheckBox.h"
#include "component/K3Dialog.h"
#include "component/widgets/WidgetFixture.h"
#include "starling/utils/AssetManager.h"

namespace {

using namespace component;
using uitest::Widgets;

TEST_F(Widgets, MissingLooksShowThePlaceholderOnlyInTheEditor) {
    const auto placeholder = starling::utils::AssetManager::getme()->getTextureInAtlas("ui_miniui", "badimage_as");
    ASSERT_TRUE(placeholder);
    for (bool editor : {false, true}) {
        SCOPED_TRACE(editor ? "editor" : "game");
        K3Dialog::isEditor = editor;
        const auto missing = editor ? placeholder : nullptr;

        auto b = place(std::make_shared<K3Button>(), 0, 0);
        b->setBgImage("nosuchbtn", "1,11,21,31");
        EXPECT_EQ(b->upState(), missing);
        EXPECT_EQ(b->body()->texture(), missing);
        EXPECT_EQ(b->downState(), nullptr);  // only the up look is marked; the others show it

        auto c = place(std::make_shared<K3CheckBox>(), 0, 0);
        c->setBgImage("nosuchbox", "1,11,21,31");
        EXPECT_EQ(c->image()->texture(), missing);

        auto a = place(std::make_shared<K3Animation>(), 0, 0);
        a->setBgImage("nosuchglow", "2");
        a->start();
        EXPECT_EQ(a->image()->texture(), missing);

        // Looks that exist stay what they are.
        auto real = place(std::make_shared<K3Button>(), 0, 0);
        real->setBgImage("btn", "1,11,21,31");
        EXPECT_EQ(real->upState(), tex("btn_1"));
        auto glow = place(std::make_shared<K3Animation>(), 0, 0);
        glow->setBgImage("glow", "4");
        glow->start();
        EXPECT_EQ(glow->image()->texture(), tex("glow_1"));
    }
    K3Dialog::isEditor = false;
}

}  // namespace
