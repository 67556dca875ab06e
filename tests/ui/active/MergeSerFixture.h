// The merged-server window on the shell's headless stage: the kit's layout "mergeSer", its atlas
// and act table, the item table, its texts, the act pictures in the application folder, and the
// server script calls the window sends.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "assetkit/EventPictures.h"
#include "assetkit/GlobalTextWriter.h"
#include "assetkit/ImageWriter.h"
#include "assetkit/PictureWriter.h"
#include "assetkit/WorldWriter.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "mydb_gamecfg.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"
#include "support/ScriptCalls.h"
#include "ui/active/YunMergeSerDialog.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace mergesertest {

using ui::active::YunMergeSerCell;
using ui::active::YunMergeSerDialog;

class MergeSer : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_mergeSer", "itemicons"});
        testsupport::installKitLayout(dir, "mergeSer");
        shelltest::loadTable(dir, "clientdb_yunMergeSer_tbl",
                             testsupport::hudKitSource("assets/tables/clientdb_yunMergeSer_tbl.csv"));
        for (int act = 2; act <= 9; ++act) {
            const auto jpg = assetkit::ImageWriter::jpeg(assetkit::PictureWriter::render(assetkit::mergeSerPicture(act)));
            dir.write("app/assets/icon/picture/mergeSer_op" + std::to_string(act) + ".jpg", std::string(jpg.begin(), jpg.end()));
        }
        startGame();
        shelltest::loadItemTable(dir, testsupport::hudKitSource("assets/tables/mydb_item_base_tbl.csv"));
        mydb_gamecfg::Init_mydb_cfg();
        Kelb_Main::ClientMapchangeComplete = true;
        starling::utils::BdfManager::resetGlobalString();
        std::vector<assetkit::GlobalText> texts;
        for (const char* f : {"assets/texts/ui.json", "assets/texts/mergeser.json", "assets/texts/festivalgift.json",
                              "assets/texts/mysteryshop.json", "assets/texts/scriptbridge.json", "assets/texts/setting.json"}) {
            const auto more = assetkit::GlobalTextWriter::fromSource(testsupport::hudKitSource(f));
            texts.insert(texts.end(), more.begin(), more.end());
        }
        const auto bytes = assetkit::GlobalTextWriter::encode(texts);
        starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(bytes));
        starling::utils::BdfManager::setGlobalString("string");
        YunMergeSerDialog::clearCaches();
        forgetCalls();
    }
    void TearDown() override {
        if (auto d = YunMergeSerDialog::instance()) d->Close();
        YunMergeSerDialog::clearCaches();
        Shell::TearDown();
    }

public:
    // The clock moved by ms, then one more turn: the stage timer service runs every second frame.
    void tick(int64_t ms) {
        stage.frame(ms);
        stage.frame(1);
    }
    std::shared_ptr<YunMergeSerDialog> open() {
        ui::lua::LuaScript::script("opendialog`YunMergeSerDialog");
        auto d = YunMergeSerDialog::instance();
        EXPECT_TRUE(d);
        for (int i = 0; d && i < 100 && !d->parent(); ++i) stage.frame();
        EXPECT_TRUE(d && d->parent());
        return d;
    }
    // The window open with the acts of the list (its calls forgotten).
    std::shared_ptr<YunMergeSerDialog> openWith(const std::string& list) {
        auto d = open();
        reply(list);
        settle();
        forgetCalls();
        return d;
    }
    static void reply(const std::string& answer) { ui::lua::LuaScript::script("opendialog`YunMergeSerDialog`" + answer); }
    void settle() { stage.frames(20, 16); }
    // Frames until the act's picture has loaded (or a while has passed).
    void loadPicture(const YunMergeSerDialog& d, const std::string& act) {
        for (int i = 0; i < 200 && !d.m_loadedOps.contains(act); ++i) stage.frame();
    }
    static std::vector<std::string> calls() { return testsupport::sentScriptCalls(); }
    static void forgetCalls() { testsupport::forgetScriptCalls(); }
    static bool shown(const std::shared_ptr<component::K3Component>& c) { return c && c->visible(); }
    static bool shown(const YunMergeSerDialog& d, int id) { return shown(d.getComponent(id)); }
    static std::string label(const YunMergeSerDialog& d, int id) {
        const auto l = d.getLabel(id);
        return l ? l->text() : "(none)";
    }
    static std::vector<std::shared_ptr<YunMergeSerCell>> acts(const YunMergeSerDialog& d) {
        std::vector<std::shared_ptr<YunMergeSerCell>> out;
        if (const auto list = d.getListBox(YunMergeSerDialog::kActList))
            for (const auto& r : list->getAllChild()) out.push_back(std::dynamic_pointer_cast<YunMergeSerCell>(r));
        return out;
    }
    static std::string selectedId(const YunMergeSerDialog& d) { return d.m_cCurCell ? d.m_cCurCell->getId() : ""; }
    static void select(const YunMergeSerDialog& d, const std::string& id) { d.m_cells.at(id)->m_cBtn->onClick(); }
    // A button's look: image, touchable, text colour and caption.
    struct Look {
        std::string image;
        bool touchable = false;
        uint32_t color = 0;
        std::string text;
        bool operator==(const Look&) const = default;
    };
    static Look look(const YunMergeSerDialog& d, int id) {
        const auto b = d.getButton(id);
        if (!b) return {"(none)", false, 0, ""};
        return {b->getImageURL(), b->touchable(), b->textColor(), b->text()};
    }
};

inline std::ostream& operator<<(std::ostream& o, const MergeSer::Look& l) {
    return o << l.image << (l.touchable ? " on " : " off ") << std::hex << l.color << std::dec << " \"" << l.text << "\"";
}

}  // namespace mergesertest
