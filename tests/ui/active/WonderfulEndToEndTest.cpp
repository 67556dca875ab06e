// The wonderful-days window end to end: the own character in the sample town against the test
// server, whose event service answers the window's calls from assets/events/wonderful.txt.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "assetkit/GlobalTextWriter.h"
#include "assetkit/LayoutWriter.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "devserver/EventService.h"
#include "devserver/ScriptService.h"
#include "starling/display/Image.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/SystemUtil.h"
#include "support/creatures/OwnCharacterSession.h"
#include "ui/active/YunWonderfulDailog.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace {

using ui::active::YunActTabCell;
using ui::active::YunWonderfulDailog;

class WonderfulEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void enter() {
        enterWorld(devserver::WorldScenario{}, false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game);
            events = std::make_unique<devserver::EventService>(
                *scripts, devserver::readEventFolder(maptest::sourceDir() + "/assets/events"));
        });
        const std::string textures = "assets/" + starling::utils::SystemUtil::platDir() + "/textures/";
        for (const char* a : {"ui_base", "ui_wonderful"}) app(textures + a + ".vmpk", maptest::atlasPackage(a));
        for (const char* op : {"wonderful_op1", "wonderful_op2"})
            app(std::string("assets/icon/yunActOp/") + op + ".vmpk", maptest::atlasPackage(op));
        const auto layout = assetkit::LayoutWriter::write(maptest::kitSource("assets/ui/wonderful.json"),
                                                          assetkit::LayoutWriter::Encoding::Json, false);
        app("assets/ui/wonderful.Xml", std::vector<uint8_t>(layout.begin(), layout.end()));
        const auto bytes = assetkit::GlobalTextWriter::encode(
            assetkit::GlobalTextWriter::fromSource(maptest::kitSource("assets/texts/ui.json")));
        starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(bytes));
        starling::utils::BdfManager::setGlobalString("string");
    }
    void TearDown() override {
        if (auto d = YunWonderfulDailog::instance()) d->Close();
        YunWonderfulDailog::s_actDatas.clear();
        OwnCharacterSession::TearDown();
    }
    // The script calls the server recorded, in arrival order.
    std::vector<std::string> calls() const {
        std::vector<std::string> out;
        for (const auto& c : scripts->calls()) out.push_back(c.text);
        return out;
    }
    bool recorded(const std::string& call) {
        return run([&] {
            const auto all = calls();
            return std::find(all.begin(), all.end(), call) != all.end();
        });
    }
    static std::vector<std::string> tabIds(const YunWonderfulDailog& d) {
        std::vector<std::string> out;
        for (const auto& r : d.getListBox(5)->getAllChild()) out.push_back(std::dynamic_pointer_cast<YunActTabCell>(r)->getId());
        return out;
    }
    static std::vector<std::string> dots(const YunWonderfulDailog& d) {
        std::vector<std::string> out;
        for (const auto& r : d.getListBox(5)->getAllChild()) {
            const auto t = std::dynamic_pointer_cast<YunActTabCell>(r);
            if (t->tipShown()) out.push_back(t->getId());
        }
        return out;
    }

    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::EventService> events;
};

TEST_F(WonderfulEndToEnd, TabsTimeDotsPicturesAndClosing) {
    enter();
    ui::lua::LuaScript::script("opendialog`YunWonderfulDailog");
    EXPECT_TRUE(ui::control::showBGPanel);
    ASSERT_TRUE(recorded("Wonderful_viewControl(YunWonderfulDailog`0)"));
    const auto d = YunWonderfulDailog::instance();
    ASSERT_TRUE(d);
    // 99 has no row: the tabs of 1, 7 and 13, 1 selected and its time asked before the dots.
    ASSERT_TRUE(run([&] { return d->m_cells.size() == 3; }));
    EXPECT_EQ(tabIds(*d), (std::vector<std::string>{"1", "7", "13"}));
    EXPECT_EQ(d->m_cCurCell, d->m_cells.at("1"));
    ASSERT_TRUE(recorded("Wonderful_shifoulingqu(YunWonderfulDailog`99)"));
    const auto all = calls();
    const auto time = std::find(all.begin(), all.end(), "Wonderful_shengyushijian(YunWonderfulDailog`98,1)");
    const auto dotCall = std::find(all.begin(), all.end(), "Wonderful_shifoulingqu(YunWonderfulDailog`99)");
    EXPECT_LT(time, dotCall);
    ASSERT_TRUE(run([&] { return dots(*d) == std::vector<std::string>{"7", "13"}; }));
    ASSERT_TRUE(run([&] { return !d->getLabel(23)->text().empty(); }));
    EXPECT_TRUE(d->getComponent(21)->visible());

    // Tab 7 shows its package's picture and asks its own time.
    d->m_cells.at("7")->m_cBtn->onClick();
    ASSERT_TRUE(recorded("Wonderful_shengyushijian(YunWonderfulDailog`98,7)"));
    auto assets = starling::utils::AssetManager::getme();
    // The atlas is stored a turn before the load reports its end: wait for the picture itself.
    ASSERT_TRUE(run([&] {
        const auto atlas = assets->getTextureAtlas("wonderful_op2");
        return atlas && d->m_cActiveOp->texture() == atlas->getTexture("wonderful_op2");
    }));
    EXPECT_EQ(d->m_cActiveOp->texture(), assets->getTextureAtlas("wonderful_op2")->getTexture("wonderful_op2"));
    // Its count-down: an hour, two minutes and some seconds left.
    ASSERT_TRUE(run([&] { return d->getLabel(23)->text().rfind("1小时2分", 0) == 0; }));

    // 7 stops at the server: the next list selects 1 and releases 7's package.
    events->stop("YunWonderfulDailog", "7");
    d->timeOver();
    ASSERT_TRUE(run([&] { return d->m_cells.size() == 2; }));
    EXPECT_EQ(d->m_cCurCell, d->m_cells.at("1"));
    EXPECT_FALSE(assets->getTextureAtlas("wonderful_op2"));

    // Closing asks the dots for the main screen, which the server answers on its route.
    d->onClose();
    EXPECT_FALSE(YunWonderfulDailog::instance());
    ASSERT_TRUE(recorded("Wonderful_shifoulingqu()"));
}

}  // namespace
