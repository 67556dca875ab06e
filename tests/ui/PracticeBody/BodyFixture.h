// The body training window on the shell's headless stage: the kit's layout "ui_lianti" in the
// application folder, its atlas and "ui_base" in memory, the kit's body training texts as the
// global text table, the HUD with the function open, and the server script calls the window sends.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "assetkit/GlobalTextWriter.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"
#include "support/ScriptCalls.h"
#include "ui/PracticeBody/PracticeBodyDialog.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace bodytest {

using ui::PracticeBody::PracticeBodyDialog;

inline std::string text(const char* section, int id) { return starling::utils::BdfManager::globalText(section, id); }

// The font tag of the window's rich texts in a colour written as lower-case hex.
inline std::string font(const std::string& hex) { return "<font size='24' color='#" + hex + "'>"; }

// A rich text as a label keeps it (font sizes scaled for the stage).
inline std::string asShown(const std::string& html) {
    const auto l = std::make_shared<component::K3Label>();
    l->setHtmlText(html);
    return l->text();
}

class Body : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_lianti"});
        testsupport::installKitLayout(dir, "ui_lianti");
        startGame();
        Kelb_Main::ClientMapchangeComplete = true;
        starling::utils::BdfManager::resetGlobalString();
        const auto bytes = assetkit::GlobalTextWriter::encode(
            assetkit::GlobalTextWriter::fromSource(testsupport::hudKitSource("assets/texts/lianti.json")));
        starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(bytes));
        starling::utils::BdfManager::setGlobalString("string");
        forgetCalls();
    }
    void TearDown() override {
        if (auto d = PracticeBodyDialog::instance()) d->Close();
        Shell::TearDown();
    }

    // The window as the HUD's body training button opens it, shown once its atlas is in memory.
    std::shared_ptr<PracticeBodyDialog> open() {
        auto hud = ui::control::getme();
        hud->openBtnindexLst = {"37"};
        rt::Event e("triggered");
        hud->onLianti(e);
        auto d = PracticeBodyDialog::instance();
        EXPECT_TRUE(d);
        for (int i = 0; d && i < 100 && !(d->parent() && d->m_cExpbar); ++i) stage.frame();
        EXPECT_TRUE(d && d->parent());
        forgetCalls();
        return d;
    }

    // The server's reply on the window's route, through the script bridge.
    static void reply(const std::string& fields) { ui::lua::LuaScript::script("opendialog`PracticeBodyDialog`" + fields); }

    static std::vector<std::string> calls() { return testsupport::sentScriptCalls(); }
    static void forgetCalls() { testsupport::forgetScriptCalls(); }
    void tapOn(const std::shared_ptr<starling::display::DisplayObject>& o) {
        ASSERT_TRUE(o);
        const auto p = o->localToGlobal({o->width() / 2, o->height() / 2});
        stage.tap(p.x, p.y);
    }
    static bool shown(const PracticeBodyDialog& d, int id) {
        const auto c = d.getComponent(id);
        return c && c->visible();
    }
    static std::string label(const PracticeBodyDialog& d, int id) {
        const auto l = d.getLabel(id);
        return l ? l->text() : "(none)";
    }
    static std::string bg(const PracticeBodyDialog& d, int id) {
        const auto c = d.getComponent(id);
        return c ? c->m_BgName : "(none)";
    }
};

}  // namespace bodytest
