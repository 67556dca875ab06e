// The wings window on the headless stage with the kit's resources: the UI layers, the window's
// layout "godwingnew", its atlas and "ui_base", the wing pictures' packages, the growth texts,
// the repository's tables (the stage items 2001 to 2003) and the material (item 51) in the bag.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StructDefines/stItem.h"
#include "assetkit/GlobalTextWriter.h"
#include "assetkit/LayoutWriter.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3UIManager.h"
#include "gamecfg/SyntheticTables.h"
#include "mydb_gamecfg.h"
#include "rt/ByteArray.h"
#include "starling/display/Image.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/SystemUtil.h"
#include "support/map/MapViewFixture.h"
#include "ui/bag.h"
#include "ui/godwing/shenyiDialog.h"
#include "ui/lua/LuaScript.h"
#include "support/ScriptCalls.h"
#include "support/UiLayers.h"

namespace wingstest {

using ui::godwing::shenyiDialog;

inline std::string godwingText(int n) { return starling::utils::BdfManager::globalText("godwing", n); }

// The frame (1 to 6) of the wing picture icon that the holder shows, 0 when it shows none.
inline int shownFrame(const component::K3Panel* holder, int icon) {
    if (!holder || holder->numChildren() == 0) return 0;
    const auto image = std::dynamic_pointer_cast<starling::display::Image>(holder->getChildAt(holder->numChildren() - 1));
    if (!image || !image->texture()) return 0;
    const auto assets = starling::utils::AssetManager::getme();
    for (int f = 1; f <= shenyiDialog::kFrames; ++f)
        if (image->texture() == assets->loadSyncTexture(shenyiDialog::wingPackage(icon), "wingimg_" + std::to_string(icon),
                                                        shenyiDialog::wingFrame(icon, f), false, false, true, false))
            return f;
    return 0;
}

// Button 30 untouchable on "gw_btnh" with caption 0x999999 and button 36 captioned "btnText" 17
// (true), or the idle look (false: button 30 on "gw_btn", 0xFFFFCC, button 36 "btnText" 16); a
// mixed look fails the test.
inline bool autoLookOf(const shenyiDialog& d) {
    const auto up = d.getButton(shenyiDialog::kUpgradeBtn);
    const auto on = d.getButton(shenyiDialog::kAutoBtn);
    const bool running = !up->touchable();
    EXPECT_EQ(up->m_BgName, running ? "gw_btnh" : "gw_btn");
    EXPECT_EQ(up->textColor() & 0xFFFFFF, running ? 0x999999u : 0xFFFFCCu);
    EXPECT_EQ(on->text(), starling::utils::BdfManager::globalText("btnText", running ? 17 : 16));
    return running;
}

class WingsFixture : public maptest::MapViewFixture {
protected:
    static constexpr int kMaterial = 51;

    void SetUp() override {
        MapViewFixture::SetUp();
        layers = testsupport::installUiLayers(*stage->root(), Kelb_Main::StageWidth, Kelb_Main::StageHeight);
        const std::string plat = "assets/" + starling::utils::SystemUtil::platDir();
        for (const char* a : {"ui_base", "ui_godwing"}) app(plat + "/textures/" + a + ".vmpk", maptest::atlasPackage(a));
        for (int icon : {100001, 100002, 100003})
            app(plat + "/godwing/wingimg_" + std::to_string(icon) + ".vmpk",
                maptest::atlasPackage("wingimg_" + std::to_string(icon)));
        for (const char* name : {"godwingnew", "ui_godwinSp"}) {
            const auto layout = assetkit::LayoutWriter::write(maptest::kitSource(std::string("assets/ui/") + name + ".json"),
                                                              assetkit::LayoutWriter::Encoding::Json, false);
            dir.write(std::string("app/assets/ui/") + name + ".Xml", std::string(layout.begin(), layout.end()));
        }
        // The growth texts and the bridge's (the alert "system" 213).
        auto records = assetkit::GlobalTextWriter::fromSource(maptest::kitSource("assets/texts/growth.json"));
        for (auto& r : assetkit::GlobalTextWriter::fromSource(maptest::kitSource("assets/texts/scriptbridge.json")))
            records.push_back(std::move(r));
        const auto texts = assetkit::GlobalTextWriter::encode(records);
        assets->addByteArray("string", std::make_shared<rt::ByteArray>(texts));
        starling::utils::BdfManager::setGlobalString("string");
        gamecfgtest::loadSyntheticTables(dir);
        mydb_gamecfg::Init_mydb_cfg();
        carry(5);
    }

    // The bag holds n pieces of the material (one stack).
    static void carry(int n) {
        auto item = std::make_shared<StructDefines::stItem>();
        item->dwBaseID = kMaterial;
        auto key = std::make_shared<rt::ByteArray>();
        key->writeInt64(kMaterial);
        item->setI64ItemID(key);
        item->setCount(n);
        ui::bag::delItem(item);
        ui::bag::addItem(item);
    }

    // The window shown once its layout is bound and its atlas is in memory.
    std::shared_ptr<shenyiDialog> open() {
        auto d = shenyiDialog::getme();
        d->setVisible(true);
        for (int i = 0; i < 300 && !(d->isVisible() && d->m_cExpbar); ++i) stage->frame();
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(d->m_cExpbar);
        return d;
    }

    // For a picture: both packages read, the picture timer stopped with both pictures on frame
    // 1, the window centred on the stage and drawn.
    void still(shenyiDialog& d) {
        stage->frames(120);
        d.stopTime();
        d.m_nCount = 1;
        d.__onWingTime(nullptr);
        d.setPosition(static_cast<int>(Kelb_Main::StageWidth / 2.0 - d.width() / 2),
                      static_cast<int>(Kelb_Main::StageHeight / 2.0 - d.height() / 2));
        stage->frames(2);
    }

    static std::string bg(const shenyiDialog& d, int id) {
        const auto p = d.getComponent(id);
        return p ? p->m_BgName : "(none)";
    }
    static bool shown(const shenyiDialog& d, int id) {
        const auto c = d.getComponent(id);
        return c && c->visible();
    }
    static std::string label(const shenyiDialog& d, int id) {
        const auto l = d.getLabel(id);
        return l ? l->text() : "(none)";
    }
    static bool autoLook(const shenyiDialog& d) { return autoLookOf(d); }
    // The server script calls sent so far.
    static std::vector<std::string> calls() { return testsupport::sentScriptCalls(); }

    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};

}  // namespace wingstest
