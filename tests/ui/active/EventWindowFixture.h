// An event window on the shell's headless stage: the kit's layout and atlas of the window, the
// kit's activity and item tables, unit words and event texts, the window's activity picture
// packages in the application folder, and the server script calls the window sends.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "assetkit/AssetKit.h"
#include "assetkit/GlobalTextWriter.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "mydb_gamecfg.h"
#include "starling/display/Image.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"
#include "support/ScriptCalls.h"
#include "ui/active/YunActTabCell.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace eventwindowtest {

using ui::active::YunActTabCell;

// N names the window's kit parts and calls: kLayout, kAtlas, kTable, kOps, kRoute, kListCall,
// kDotCall, kCloseCall and kTimeFn.
template <class W, class N>
class EventWindowShell : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", N::kAtlas, "itemicons"});
        testsupport::installKitLayout(dir, N::kLayout);
        shelltest::loadTable(dir, N::kTable,
                             testsupport::hudKitSource(std::string("assets/tables/") + N::kTable + ".csv"));
        installPackages();
        startGame();
        shelltest::loadItemTable(dir, testsupport::hudKitSource("assets/tables/mydb_item_base_tbl.csv"));
        mydb_gamecfg::Init_mydb_cfg();
        Kelb_Main::ClientMapchangeComplete = true;
        starling::utils::BdfManager::resetGlobalString();
        auto texts = assetkit::GlobalTextWriter::fromSource(testsupport::hudKitSource("assets/texts/ui.json"));
        const auto events = assetkit::GlobalTextWriter::fromSource(testsupport::hudKitSource("assets/texts/events.json"));
        texts.insert(texts.end(), events.begin(), events.end());
        const auto shop = assetkit::GlobalTextWriter::fromSource(testsupport::hudKitSource("assets/texts/mysteryshop.json"));
        texts.insert(texts.end(), shop.begin(), shop.end());
        const auto wheel = assetkit::GlobalTextWriter::fromSource(testsupport::hudKitSource("assets/texts/wheel.json"));
        texts.insert(texts.end(), wheel.begin(), wheel.end());
        // The festival's own pages' texts and the alert's second button ("system", 9).
        for (const char* f :
             {"assets/texts/festivalgift.json", "assets/texts/luckybox.json", "assets/texts/revelry.json", "assets/texts/hundredser.json", "assets/texts/setting.json"}) {
            const auto more = assetkit::GlobalTextWriter::fromSource(testsupport::hudKitSource(f));
            texts.insert(texts.end(), more.begin(), more.end());
        }
        const auto bytes = assetkit::GlobalTextWriter::encode(texts);
        starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(bytes));
        starling::utils::BdfManager::setGlobalString("string");
        W::s_actDatas.clear();
        W::s_shopData.clear();
        forgetCalls();
    }
    void TearDown() override {
        if (auto d = W::instance()) d->Close();
        W::s_actDatas.clear();
        W::s_shopData.clear();
        Shell::TearDown();
    }

public:
    // The clock moved by ms, then one more turn: the stage timer service runs every second frame.
    void tick(int64_t ms) {
        stage.frame(ms);
        stage.frame(1);
    }
    // The window's picture packages where the window looks for them.
    void installPackages() {
        const std::string out = dir.file("kit/ops");
        const std::string to = dir.file("app/assets/icon/yunActOp");
        std::filesystem::create_directories(to);
        for (const char* op : N::kOps) {
            std::ostringstream o, e;
            ASSERT_EQ(assetkit::AssetKit::run({"atlas", std::string(std::getenv("VOMIRA_SOURCE_DIR")) + "/assets/textures/" + op + ".json",
                                               out, "--vmpk"},
                                              o, e),
                      0)
                << e.str();
            std::filesystem::copy_file(out + "/" + op + ".vmpk", to + "/" + op + ".vmpk",
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }

    // The window as the server's (or the HUD icon's) "opendialog" opens it, once laid out.
    std::shared_ptr<W> open() {
        ui::lua::LuaScript::script(std::string("opendialog`") + N::kRoute);
        auto d = W::instance();
        EXPECT_TRUE(d);
        for (int i = 0; d && i < 100 && !(d->parent() && d->m_cActiveOp); ++i) stage.frame();
        EXPECT_TRUE(d && d->parent());
        return d;
    }
    // The window open and showing the tabs of the list (its calls forgotten).
    std::shared_ptr<W> openWith(const std::string& list) {
        auto d = open();
        reply(list);
        settle();
        forgetCalls();
        return d;
    }
    // The server's answer on the window's route, through the script bridge.
    static void reply(const std::string& answer) {
        ui::lua::LuaScript::script(std::string("opendialog`") + N::kRoute + "`" + answer);
    }
    // Long enough for the list's layout and the picture loads.
    void settle() { stage.frames(20, 16); }

    static std::vector<std::string> calls() { return testsupport::sentScriptCalls(); }
    static void forgetCalls() { testsupport::forgetScriptCalls(); }

    static bool shown(const W& d, int id) {
        const auto c = d.getComponent(id);
        return c && c->visible();
    }
    static std::string label(const W& d, int id) {
        const auto l = d.getLabel(id);
        return l ? l->text() : "(none)";
    }
    // The tab rows in list order.
    static std::vector<std::shared_ptr<YunActTabCell>> tabs(const W& d) {
        std::vector<std::shared_ptr<YunActTabCell>> out;
        if (const auto list = d.getListBox(5))
            for (const auto& r : list->getAllChild()) out.push_back(std::dynamic_pointer_cast<YunActTabCell>(r));
        return out;
    }
    static std::string selectedId(const W& d) { return d.m_cCurCell ? d.m_cCurCell->getId() : ""; }
    // The ids whose tab shows its red dot.
    static std::vector<std::string> dots(const W& d) {
        std::vector<std::string> out;
        for (const auto& t : tabs(d))
            if (t && t->tipShown()) out.push_back(t->getId());
        return out;
    }
    static bool sent(const std::string& call) {
        for (const auto& c : calls())
            if (c == call) return true;
        return false;
    }
    static std::string timeCall(const std::string& id) {
        return std::string(N::kTimeFn) + "(" + N::kRoute + "`98," + id + ")";
    }
    static constexpr const char* kListCall = N::kListCall;
    static constexpr const char* kDotCall = N::kDotCall;
    static constexpr const char* kCloseCall = N::kCloseCall;
};

}  // namespace eventwindowtest
