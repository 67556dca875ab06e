// Dialogs built from their layout: loading the atlas after the build, showing by the UI layers,
// the decorations' placement, closing and building anew, the registry and its listeners, and
// the server's entry points.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "component/DialogFixture.h"
#include "component/K3Button.h"
#include "component/K3ContentPanel.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3TabButton.h"
#include "rt/Error.h"
#include "rt/Json.h"
#include "starling/display/Sprite.h"

namespace {

using component::K3Dialog;
using component::K3UIManager;
using uitest::Dialogs;
using uitest::testDialog;

class DialogBuild : public Dialogs {
protected:
    std::shared_ptr<std::vector<std::string>> opened = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<std::vector<std::string>> closed = std::make_shared<std::vector<std::string>>();
    void SetUp() override {
        Dialogs::SetUp();
        auto o = opened;
        auto c = closed;
        K3UIManager::handleLst().push_back(rt::fn([o](const std::string& n) { o->push_back(n); }));
        K3UIManager::closehandleLst().push_back(rt::fn([c](const std::string& n) { c->push_back(n); }));
    }
};

TEST_F(DialogBuild, BuiltBeforeItsAtlasThenShownOnTopOnceTheAtlasArrives) {
    auto hud = uitest::control::getme();
    auto d = testDialog::getme();
    // Built at once, named after its class rather than its layout.
    EXPECT_EQ(d->loadok, 1);
    EXPECT_EQ(d->DialogName(), "testDialog");
    EXPECT_EQ(d->xmlName, "dialogtest");
    EXPECT_EQ(K3UIManager::creategetmeDialog("testDialog"), d);
    EXPECT_FALSE(K3UIManager::creategetmeDialog("dialogtest"));
    ASSERT_TRUE(d->getLabel(1));
    EXPECT_TRUE(d->getButton(2));
    EXPECT_FALSE(d->getLabel(2));
    EXPECT_FALSE(d->nComplete);

    int loaded = 0;
    bool visibleAtLoad = false;
    d->addEventListener("atlasLoaded", rt::fn([&] {
        ++loaded;
        visibleAtLoad = d->visible();
    }));
    d->setVisible(true);
    EXPECT_FALSE(d->visible());
    EXPECT_TRUE(d->isloading());
    EXPECT_EQ(*opened, std::vector<std::string>{"testDialog"});
    EXPECT_TRUE(hud->rates.empty());

    ASSERT_TRUE(loadUntil("ui_dialogtest"));
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(visibleAtLoad);
    EXPECT_EQ(hud->rates, std::vector<double>{1});
    EXPECT_EQ(*opened, std::vector<std::string>{"testDialog"});
    ASSERT_GT(layers[0]->numChildren(), 0);
    EXPECT_EQ(layers[0]->getChildAt(-1), d);
    // Background, overlay on top, the title centred, the close button at the right edge.
    EXPECT_TRUE(d->m_bgImage);
    ASSERT_TRUE(d->m_topImage);
    EXPECT_EQ(d->getChildAt(-1), d->m_topImage);
    EXPECT_EQ(d->m_topImage->width(), 600);
    ASSERT_TRUE(d->m_titleimage && d->m_titleimage->texture());
    EXPECT_EQ(d->m_titleimage->width(), 500);
    EXPECT_EQ(d->m_titleimage->x(), 50);
    ASSERT_TRUE(d->getCloseBtn());
    EXPECT_EQ(d->getCloseBtn()->width(), 40);
    EXPECT_EQ(d->getCloseBtn()->x(), 550);
    EXPECT_EQ(d->getCloseBtn()->y(), 5);
    // LoadokInit came first, the title name with the atlas: titleFinish once.
    EXPECT_EQ(d->titles, 1);
    d->addtexture();
    EXPECT_EQ(d->titles, 1);
}

TEST_F(DialogBuild, AWideCloseButtonNarrowsTheTitle) {
    std::string layout = dir.read("app/assets/ui/dialogtest.Xml");
    const std::string from = "\"dlg_close\"";
    layout.replace(layout.find(from), from.size(), "\"dlg_wideclose\"");
    assets()->addObject("widetest", rt::JSON::parse(layout));
    auto d = K3UIManager::createdialog("widetest");
    ASSERT_TRUE(loadUntil("ui_dialogtest"));
    ASSERT_TRUE(d->m_titleimage && d->getCloseBtn());
    EXPECT_EQ(d->getCloseBtn()->width(), 60);
    EXPECT_EQ(d->m_titleimage->width(), 480);
    EXPECT_EQ(d->m_titleimage->x(), 60);
    // A plain dialog is registered under its layout name.
    EXPECT_EQ(K3UIManager::creategetmeDialog("widetest"), d);
}

// A window whose atlas stayed from an earlier opening shows at once and is announced as it
// shows, once on its layer; a show of a shown window is none, and each show after a hide is one.
TEST_F(DialogBuild, ShownWhenLoadedAtOnceAndAnnouncedAtEachShow) {
    auto first = testDialog::getme();
    ASSERT_TRUE(loadUntil("ui_dialogtest"));
    first->Close();
    auto d = testDialog::getme();
    EXPECT_TRUE(d->nComplete);
    // The title name came before LoadokInit this time: still one titleFinish.
    EXPECT_EQ(d->titles, 1);
    opened->clear();
    auto atShow = std::make_shared<bool>(false);
    K3UIManager::handleLst().push_back(rt::fn([atShow, d](const std::string&) { *atShow = d->parent() != nullptr; }));
    d->setVisible(true);
    EXPECT_TRUE(d->visible());
    EXPECT_EQ(*opened, std::vector<std::string>{"testDialog"});
    EXPECT_TRUE(*atShow) << "announced on its layer";
    EXPECT_FALSE(d->isloading());
    d->setVisible(true);
    EXPECT_EQ(opened->size(), 1u) << "already shown";
    // Hiding an ordinary dialog leaves it in its layer; shown again, it is announced again.
    d->setVisible(false);
    EXPECT_FALSE(d->visible());
    EXPECT_EQ(d->parent(), layers[0].get());
    d->setVisible(true);
    EXPECT_EQ(*opened, (std::vector<std::string>{"testDialog", "testDialog"}));
}

TEST_F(DialogBuild, CloseForgetsTheInstanceTheLayoutAndTheEntryAndReturnsTheAtlas) {
    auto d = testDialog::getme();
    ASSERT_TRUE(loadUntil("ui_dialogtest"));
    EXPECT_FALSE(assets()->getObject("dialogtest").isUndefined());
    const auto* use = starling::utils::AssetManager::usingTextureAtlas().find("ui_dialogtest");
    ASSERT_TRUE(use);
    const int users = use->ncount;
    d->Close();
    EXPECT_TRUE(d->closed());
    EXPECT_EQ(*closed, std::vector<std::string>{"testDialog"});
    EXPECT_FALSE(testDialog::instance());
    EXPECT_FALSE(K3UIManager::creategetmeDialog("testDialog"));
    EXPECT_TRUE(assets()->getObject("dialogtest").isUndefined());
    use = starling::utils::AssetManager::usingTextureAtlas().find("ui_dialogtest");
    ASSERT_TRUE(use);
    EXPECT_EQ(use->ncount, users - 1);
    EXPECT_EQ(use->deletetime, 15000u);
    EXPECT_THROW(d->getButton(2), rt::TypeError);
    auto again = testDialog::getme();
    EXPECT_NE(again, d);
    EXPECT_EQ(again->loadok, 1);
    EXPECT_EQ(K3UIManager::creategetmeDialog("testDialog"), again);
}

// A dialog disposed with what holds it, without its close, leaves its instance and its entry
// too: what looks for it afterwards finds none, and the next getme() builds a new one.
TEST_F(DialogBuild, ADialogDisposedWithItsParentLeavesItsInstanceAndItsEntry) {
    auto d = testDialog::getme();
    const auto holder = std::make_shared<starling::display::Sprite>();
    holder->addChild(d);
    holder->dispose();
    ASSERT_TRUE(d->isDisposed());
    EXPECT_FALSE(testDialog::instance());
    EXPECT_FALSE(K3UIManager::creategetmeDialog("testDialog"));
    const auto again = testDialog::getme();
    EXPECT_NE(again, d);
    EXPECT_FALSE(again->isDisposed());
    EXPECT_EQ(K3UIManager::creategetmeDialog("testDialog"), again);
}

// A dialog built in code under a name, shown with the placement rules of its name.
std::shared_ptr<K3Dialog> named(const std::string& name) {
    auto d = std::make_shared<K3Dialog>(name);
    K3UIManager::registerDialog(d);
    return d;
}

TEST_F(DialogBuild, NamesPlaceDialogsInTheirLayers) {
    auto other = named("someDialog");
    other->setVisible(true);
    auto ctrl = named("control");
    ctrl->setVisible(true);
    EXPECT_EQ(layers[0]->getChildIndex(ctrl), 0);
    auto revive = named("reviveDialog");
    revive->setVisible(true);
    EXPECT_EQ(revive->parent(), layers[2].get());
    revive->setVisible(false);
    EXPECT_EQ(revive->parent(), nullptr);
    ctrl->setVisible(false);
    EXPECT_EQ(ctrl->parent(), nullptr);

    auto loadmap = named("loadmap");
    opened->clear();
    loadmap->setVisible(true);
    loadmap->setVisible(true);
    EXPECT_EQ(*opened, (std::vector<std::string>{"loadmap", "loadmap"}));
    EXPECT_EQ(loadmap->parent(), layers[1].get());
    EXPECT_TRUE(loadmap->isloading());
    loadmap->setVisible(false);
    EXPECT_FALSE(loadmap->isloading());
    EXPECT_EQ(loadmap->parent(), layers[1].get());

    auto vip = named("qqVipDialog");
    vip->setVisible(true);
    EXPECT_FALSE(vip->closed());
    named("warehouseDialog")->setVisible(true);
    EXPECT_TRUE(vip->closed());
    EXPECT_FALSE(K3UIManager::creategetmeDialog("qqVipDialog"));
}

TEST_F(DialogBuild, RegistryKeepsOneLiveDialogPerNameAndToleratesAThrowingListener) {
    std::vector<std::string> order;
    K3UIManager::handleLst().push_back(rt::fn([&](const std::string&) {
        order.push_back("a");
        throw rt::Error("listener fails");
    }));
    K3UIManager::handleLst().push_back(rt::Function());
    K3UIManager::handleLst().push_back(rt::fn([&](const std::string& n) { order.push_back("b" + n); }));
    K3UIManager::openDialogFun("x");
    EXPECT_EQ(order, (std::vector<std::string>{"a", "bx"}));

    auto first = named("same");
    auto second = named("same");
    EXPECT_TRUE(first->closed());
    EXPECT_EQ(*closed, std::vector<std::string>{"same"});
    EXPECT_EQ(K3UIManager::creategetmeDialog("same"), second);
    // Closing a dialog no longer registered leaves the live one's entry.
    first->Close();
    EXPECT_EQ(K3UIManager::creategetmeDialog("same"), second);
    EXPECT_TRUE(K3UIManager::removegetmeDialog("same"));
    EXPECT_FALSE(K3UIManager::removegetmeDialog("same"));
    EXPECT_FALSE(K3UIManager::creategetmeDialog(""));
}

class Scripted : public K3Dialog {
public:
    Scripted() : K3Dialog("scripted") {}
    void OnScriptMsg(const std::vector<std::string>& arr) override { calls.push_back(arr); }
    std::vector<std::vector<std::string>> calls;
    using K3Dialog::addPanel;
};

TEST_F(DialogBuild, ServerFieldsReachOnScriptMsgAndAddControls) {
    auto d = std::make_shared<Scripted>();
    d->OnMsgBefore({"opendialog", "npcdialog"});
    EXPECT_TRUE(d->calls.empty());
    d->OnMsgBefore({"opendialog", "npcdialog", "3+1"});
    EXPECT_EQ(d->calls, (std::vector<std::vector<std::string>>{{"3+1"}}));

    // Two controls recorded with one id: both get the new child.
    auto a = d->addPanel(5);
    auto b = std::make_shared<component::K3Panel>();
    b->setID(5);
    a->addChild(b);
    d->ContentPanel()->m_ALlChildren[6] = b;
    int added = 0;
    d->addEventListener("addcomtodialogevent", rt::fn([&] { ++added; }));
    d->addComtoDialog({"addcom", "scripted", "5", "K3Label", "1,2,30,40", ",,你好", "f$a^b$"});
    EXPECT_EQ(d->m_nLuastr, "f`a,b`");
    EXPECT_EQ(added, 2);
    auto labelOf = [](const std::shared_ptr<component::K3Panel>& p) {
        return std::dynamic_pointer_cast<component::K3Label>(p->getChildAt(-1));
    };
    ASSERT_TRUE(labelOf(a) && labelOf(b));
    EXPECT_EQ(labelOf(b)->text(), "你好");
    EXPECT_EQ(labelOf(b)->x(), 1);
    EXPECT_EQ(labelOf(b)->width(), 30);
    d->addComtoDialog({"addcom", "scripted", "5", "K3Button", "0,0,10,10", "dlg_close,1,go"});
    EXPECT_EQ(d->m_nLuastr, "");
    ASSERT_TRUE(std::dynamic_pointer_cast<component::K3Button>(b->getChildAt(-1)));
    EXPECT_EQ(std::dynamic_pointer_cast<component::K3Button>(b->getChildAt(-1))->text(), "go");
}

}  // namespace

namespace {

TEST_F(DialogBuild, ScreenshotTestDialogWithTitleAndCloseButton) {
    auto d = testDialog::getme();
    d->setPosition(20, 40);
    d->setVisible(true);
    ASSERT_TRUE(loadUntil("ui_dialogtest"));
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("ui_dialog_test"));
}

}  // namespace
