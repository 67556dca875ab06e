// The opening-celebration window on the shell's headless stage: the kit's layout "celebration",
// its atlas and act table, the item table, its texts, the charge picture in the application
// folder, and the server script calls the window sends.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "assetkit/GlobalTextWriter.h"
#include "assetkit/ImageWriter.h"
#include "assetkit/PictureWriter.h"
#include "assetkit/WorldWriter.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "mydb_gamecfg.h"
#include "starling/display/Sprite.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"
#include "support/ScriptCalls.h"
#include "ui/active/YunCelebrationDialog.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace celebrationtest {

using ui::active::YunCbGeneralCell;
using ui::active::YunCelebrationCell;
using ui::active::YunCelebrationDialog;

class Celebration : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_celebration", "itemicons"});
        testsupport::installKitLayout(dir, "celebration");
        shelltest::loadTable(dir, "clientdb_yunCelebration",
                             testsupport::hudKitSource("assets/tables/clientdb_yunCelebration.csv"));
        const auto jpg = assetkit::ImageWriter::jpeg(assetkit::PictureWriter::render(assetkit::WorldWriter::celebrationPicture()));
        dir.write("app/assets/icon/picture/celebration_op1.jpg", std::string(jpg.begin(), jpg.end()));
        startGame();
        shelltest::loadItemTable(dir, testsupport::hudKitSource("assets/tables/mydb_item_base_tbl.csv"));
        mydb_gamecfg::Init_mydb_cfg();
        Kelb_Main::ClientMapchangeComplete = true;
        starling::utils::BdfManager::resetGlobalString();
        std::vector<assetkit::GlobalText> texts;
        for (const char* f : {"assets/texts/ui.json", "assets/texts/celebration.json", "assets/texts/scriptbridge.json",
                              "assets/texts/setting.json"}) {
            const auto more = assetkit::GlobalTextWriter::fromSource(testsupport::hudKitSource(f));
            texts.insert(texts.end(), more.begin(), more.end());
        }
        const auto bytes = assetkit::GlobalTextWriter::encode(texts);
        starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(bytes));
        starling::utils::BdfManager::setGlobalString("string");
        YunCelebrationDialog::m_generalData.clear();
        forgetCalls();
    }
    void TearDown() override {
        if (auto d = YunCelebrationDialog::instance()) d->Close();
        YunCelebrationDialog::m_generalData.clear();
        Shell::TearDown();
    }

public:
    // The clock moved by ms, then one more turn: the stage timer service runs every second frame.
    void tick(int64_t ms) {
        stage.frame(ms);
        stage.frame(1);
    }
    std::shared_ptr<YunCelebrationDialog> open() {
        ui::lua::LuaScript::script("opendialog`YunCelebrationDialog");
        auto d = YunCelebrationDialog::instance();
        EXPECT_TRUE(d);
        for (int i = 0; d && i < 100 && !d->parent(); ++i) stage.frame();
        EXPECT_TRUE(d && d->parent());
        return d;
    }
    // The window open with the acts of the list (its calls forgotten).
    std::shared_ptr<YunCelebrationDialog> openWith(const std::string& list) {
        auto d = open();
        reply(list);
        settle();
        forgetCalls();
        return d;
    }
    static void reply(const std::string& answer) {
        ui::lua::LuaScript::script("opendialog`YunCelebrationDialog`" + answer);
    }
    void settle() { stage.frames(20, 16); }
    static std::vector<std::string> calls() { return testsupport::sentScriptCalls(); }
    static void forgetCalls() { testsupport::forgetScriptCalls(); }
    static bool shown(const std::shared_ptr<component::K3Component>& c) { return c && c->visible(); }
    static bool shown(const YunCelebrationDialog& d, int id) { return shown(d.getComponent(id)); }
    static std::string label(const YunCelebrationDialog& d, int id) {
        const auto l = d.getLabel(id);
        return l ? l->text() : "(none)";
    }
    static std::vector<std::shared_ptr<YunCelebrationCell>> acts(const YunCelebrationDialog& d) {
        std::vector<std::shared_ptr<YunCelebrationCell>> out;
        if (const auto list = d.getListBox(YunCelebrationDialog::kActList))
            for (const auto& r : list->getAllChild()) out.push_back(std::dynamic_pointer_cast<YunCelebrationCell>(r));
        return out;
    }
    static std::string selectedId(const YunCelebrationDialog& d) { return d.m_cCurCell ? d.m_cCurCell->getId() : ""; }
    static std::vector<std::shared_ptr<YunCbGeneralCell>> rows(const YunCelebrationDialog& d, const std::string& act) {
        const auto it = d.m_generalArrayCells.find(act);
        return it == d.m_generalArrayCells.end() ? std::vector<std::shared_ptr<YunCbGeneralCell>>{} : it->second;
    }
    // The rows that sit in the reward view now, in place order.
    static std::vector<std::shared_ptr<YunCbGeneralCell>> inView(const YunCelebrationDialog& d) {
        std::vector<std::shared_ptr<YunCbGeneralCell>> out;
        const auto sheet = d.getTouchSheet(YunCelebrationDialog::kRewardSheet);
        for (int i = 0; sheet && i < sheet->getContentNumChild(); ++i)
            if (auto r = std::dynamic_pointer_cast<YunCbGeneralCell>(sheet->getContentChild(i))) out.push_back(r);
        return out;
    }
    static double contentY(const YunCelebrationDialog& d) {
        return d.getTouchSheet(YunCelebrationDialog::kRewardSheet)->getContents()->y();
    }
    static void select(const YunCelebrationDialog& d, const std::string& id) {
        d.m_cells.at(id)->m_cBtn->onClick();
    }
    // "btn", "stamp", "cant" and "off" (an untouchable button) for what a row's state shows.
    static std::string mark(const YunCbGeneralCell& r) {
        std::string out;
        if (shown(r.m_cBtn)) out += r.m_cBtn->touchable() ? "btn" : "off";
        if (shown(r.m_cgotPanel)) out += "stamp";
        if (shown(r.m_cCantLabel)) out += "cant";
        return out;
    }
};

}  // namespace celebrationtest
