// The new-player guide on the headless stage: the shell with the main screen (the kit's layout
// "control" with its function icon 11), the guide's test window (the kit's layout "guidetest")
// shown, the kit's atlases "ui_base" (the arrow's pictures) and "ui_widgets", the toolkit's and
// the guide's texts, and guide tables made of rows written in the test.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "component/K3Button.h"
#include "component/K3Dialog.h"
#include "component/K3UIManager.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "rt/DynamicObject.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "support/HudLayout.h"
#include "support/KitTexts.h"
#include "support/game/HudReplies.h"
#include "ui/control.h"
#include "ui/guide/guildManager.h"
#include "ui/guide/guildPluge.h"

namespace guidetest {

using Row = ui::guildManager::Row;

// A guide row as the table gives it (every cell a text): taskid, dialog, daley, compType,
// compIndex, arrow, text, then the named cells that differ from guideType 1 and 0.
inline Row row(int task, const std::string& dialog, int daley, const std::string& type, const std::string& index,
               const std::string& arrow = "top", const std::string& text = "点这里",
               std::initializer_list<std::pair<const char*, std::string>> more = {}) {
    auto r = rt::DynamicObject::make();
    const std::pair<const char*, std::string> cells[] = {
        {"taskid", std::to_string(task)}, {"guideType", "1"}, {"dialog", dialog}, {"daley", std::to_string(daley)},
        {"compType", type}, {"compIndex", index}, {"arrow", arrow}, {"text", text}, {"isforce", "0"},
        {"complete", "0"}, {"isicon", "0"}, {"param1", ""}, {"param2", ""}};
    for (const auto& [k, v] : cells) r->set(k, rt::Value(v));
    for (const auto& [k, v] : more) r->set(k, rt::Value(v));
    return r;
}

class Guide : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        testsupport::installHudLayout(dir);
        testsupport::installKitLayout(dir, "guidetest");
        loadKit({"ui_base", "ui_widgets", "ui_control"});
        startGame();
        Kelb_Main::ClientMapchangeComplete = true;
        testsupport::installKitTexts({"ui.json", "guide.json"});
        hud = ui::control::getme();
        stage.root()->addChild(hud);
        // The main screen's function icon 11.
        hudtest::reply("192+90&-8&410&100&630&209&539+3+5+11=1=main_icon11=opendialog*guidetest");
        hudtest::reply("19+11");
        window = component::K3UIManager::createdialog("guidetest");
        window->setVisible(true);
        stage.frame();
    }
    void TearDown() override {
        ui::guildManager::isGuiding = false;
        Shell::TearDown();
    }

    // The engine (made by the main screen) over these rows, past the first main quest.
    const std::shared_ptr<ui::guildManager>& engine(std::vector<Row> rows) {
        const auto& g = ui::guildManager::Instance();
        g->guilddata = std::move(rows);
        if (g->count == 0) g->setCurTask(1);
        return g;
    }
    // The guide's ticks: one frame each on the fake clock.
    void ticks(int n) { stage.frames(n, 16); }

    // A "triggered" on the component as a tap at a stage point gives it.
    static void press(const std::shared_ptr<component::K3Component>& c, double gx, double gy) {
        auto touch = std::make_shared<starling::events::Touch>(1);
        touch->setInitialLocation(gx, gy);
        c->dispatchEventWith(starling::events::Event::TRIGGERED, true, rt::Value(touch));
    }
    // A tap of the component at its centre.
    void tap(const std::shared_ptr<component::K3Component>& c) {
        const auto p = c->localToGlobal({c->width() / 2, c->height() / 2});
        press(c, p.x, p.y);
    }

    // For the pictures: only the main screen and the test window on the stage.
    void onlyTheMainScreenAndTheWindow() {
        const auto& registry = component::K3UIManager::m_cStaticDialogHashMap();
        for (const auto& v : registry->values())
            if (auto d = v.instanceAs<component::K3Dialog>(); d && d != window && d != hud) d->Close();
        hud->setVisible(true);
        stage.frames(2);
    }
    // The first icon of the main screen's row stands past the stage's right edge: the row is
    // moved so that the icon stands at stage x 600.
    void bringIconIntoThePicture(int id) {
        const auto icon = hud->getIcon(id);
        icon->parent()->setX(icon->parent()->x() + 600 - icon->localToGlobal({0, 0}).x);
    }

    std::shared_ptr<component::K3Component> target() const { return ui::guildManager::Instance()->comp.lock(); }
    static std::shared_ptr<ui::guildPluge> arrow() { return ui::guildPluge::self(); }
    questMsg::questpanel& tracker() const { return *hud->m_cQuestPanel; }

    std::shared_ptr<ui::control> hud;
    std::shared_ptr<component::K3Dialog> window;
};

}  // namespace guidetest
