// An event window with an act list on the shell's headless stage: the kit's layout, atlas and act
// table of the window, its pictures in the application folder, the item table, its texts, and the
// server script calls the window sends.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "assetkit/GlobalTextWriter.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "mydb_gamecfg.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"
#include "support/ScriptCalls.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace actrowtest {

// K names the window's kit parts: kName (its script name), kAtlas, kLayout, kTable, kTexts (text
// files below assets/texts), installPictures(dir) and clearCaches().
template <class W, class Cell, class K>
class ActRowWindowShell : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", K::kAtlas, "itemicons"});
        testsupport::installKitLayout(dir, K::kLayout);
        shelltest::loadTable(dir, K::kTable, testsupport::hudKitSource(std::string("assets/tables/") + K::kTable + ".csv"));
        K::installPictures(dir);
        startGame();
        shelltest::loadItemTable(dir, testsupport::hudKitSource("assets/tables/mydb_item_base_tbl.csv"));
        mydb_gamecfg::Init_mydb_cfg();
        Kelb_Main::ClientMapchangeComplete = true;
        starling::utils::BdfManager::resetGlobalString();
        std::vector<assetkit::GlobalText> texts;
        for (const char* f : K::kTexts) {
            const auto more = assetkit::GlobalTextWriter::fromSource(testsupport::hudKitSource(std::string("assets/texts/") + f));
            texts.insert(texts.end(), more.begin(), more.end());
        }
        const auto bytes = assetkit::GlobalTextWriter::encode(texts);
        starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(bytes));
        starling::utils::BdfManager::setGlobalString("string");
        K::clearCaches();
        forgetCalls();
    }
    void TearDown() override {
        if (auto d = W::instance()) d->Close();
        K::clearCaches();
        Shell::TearDown();
    }

public:
    // The clock moved by ms, then one more turn: the stage timer service runs every second frame.
    void tick(int64_t ms) {
        stage.frame(ms);
        stage.frame(1);
    }
    std::shared_ptr<W> open() {
        ui::lua::LuaScript::script(std::string("opendialog`") + K::kName);
        auto d = W::instance();
        EXPECT_TRUE(d);
        for (int i = 0; d && i < 100 && !d->parent(); ++i) stage.frame();
        EXPECT_TRUE(d && d->parent());
        return d;
    }
    // The window open with the acts of the list (its calls forgotten).
    std::shared_ptr<W> openWith(const std::string& list) {
        auto d = open();
        reply(list);
        settle();
        forgetCalls();
        return d;
    }
    static void reply(const std::string& answer) { ui::lua::LuaScript::script(std::string("opendialog`") + K::kName + "`" + answer); }
    void settle() { stage.frames(20, 16); }
    static std::vector<std::string> calls() { return testsupport::sentScriptCalls(); }
    static void forgetCalls() { testsupport::forgetScriptCalls(); }
    static bool shown(const std::shared_ptr<component::K3Component>& c) { return c && c->visible(); }
    static bool shown(const W& d, int id) { return shown(d.getComponent(id)); }
    static std::string label(const W& d, int id) {
        const auto l = d.getLabel(id);
        return l ? l->text() : "(none)";
    }
    static std::vector<std::shared_ptr<Cell>> acts(const W& d) {
        std::vector<std::shared_ptr<Cell>> out;
        if (const auto list = d.getListBox(W::kActList))
            for (const auto& r : list->getAllChild()) out.push_back(std::dynamic_pointer_cast<Cell>(r));
        return out;
    }
    static std::string selectedId(const W& d) { return d.m_cCurCell ? d.m_cCurCell->getId() : ""; }
    static void select(const W& d, const std::string& id) { d.m_cells.at(id)->m_cBtn->onClick(); }
};

}  // namespace actrowtest
