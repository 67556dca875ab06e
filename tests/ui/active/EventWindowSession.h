// An event window end to end: the own character in the sample town against the test server,
// whose event service answers the window's calls from the files of assets/events; the window's
// atlas, the alert box's, picture packages, layouts and the kit's event texts shipped to the client.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "assetkit/GlobalTextWriter.h"
#include "assetkit/LayoutWriter.h"
#include "devserver/EventService.h"
#include "devserver/ScriptService.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/SystemUtil.h"
#include "support/HudIcons.h"
#include "support/KitAssets.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/map/MapViewFixture.h"
#include "support/starling/Tap.h"
#include "ui/active/SheetDrag.h"
#include "ui/active/YunActTabCell.h"

namespace eventwindowtest {

using ui::active::YunActTabCell;

// W the window; its atlas, picture packages and layouts are the members below.
template <class W>
class EventWindowSession : public creaturetest::OwnCharacterSession {
protected:
    void enter() {
        enterWorld(devserver::WorldScenario{}, false, [&] {
            // The UI layers on the stage, for the player's taps.
            installUiLayers({});
            scripts = std::make_unique<devserver::ScriptService>(game);
            events = std::make_unique<devserver::EventService>(
                *scripts, devserver::readEventFolder(maptest::sourceDir() + "/assets/events"));
            // The server's clock stands still at its start: its seconds left are its source's,
            // however slowly a loaded machine gets to the asks; the windows count them down on
            // the client's clock.
            events->holdSeconds(0);
        });
        const std::string textures = "assets/" + starling::utils::SystemUtil::platDir() + "/textures/";
        for (const std::string& a : {std::string("ui_base"), std::string("ui_alert"), atlas}) app(textures + a + ".vmpk", maptest::atlasPackage(a));
        for (const auto& op : ops) app("assets/icon/yunActOp/" + op + ".vmpk", maptest::atlasPackage(op));
        for (const auto& name : layouts) {
            const auto layout = assetkit::LayoutWriter::write(maptest::kitSource("assets/ui/" + name + ".json"),
                                                              assetkit::LayoutWriter::Encoding::Json, false);
            app("assets/ui/" + name + ".Xml", std::vector<uint8_t>(layout.begin(), layout.end()));
        }
        auto texts = assetkit::GlobalTextWriter::fromSource(maptest::kitSource("assets/texts/ui.json"));
        const auto events = assetkit::GlobalTextWriter::fromSource(maptest::kitSource("assets/texts/events.json"));
        texts.insert(texts.end(), events.begin(), events.end());
        const auto shop = assetkit::GlobalTextWriter::fromSource(maptest::kitSource("assets/texts/mysteryshop.json"));
        texts.insert(texts.end(), shop.begin(), shop.end());
        const auto wheel = assetkit::GlobalTextWriter::fromSource(maptest::kitSource("assets/texts/wheel.json"));
        texts.insert(texts.end(), wheel.begin(), wheel.end());
        for (const char* f : {"assets/texts/treasure.json", "assets/texts/recharge.json", "assets/texts/festivalgift.json",
                              "assets/texts/luckybox.json", "assets/texts/revelry.json", "assets/texts/hundredser.json", "assets/texts/setting.json"}) {
            const auto more = assetkit::GlobalTextWriter::fromSource(maptest::kitSource(f));
            texts.insert(texts.end(), more.begin(), more.end());
        }
        const auto bytes = assetkit::GlobalTextWriter::encode(texts);
        starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(bytes));
        starling::utils::BdfManager::setGlobalString("string");
    }
    void TearDown() override {
        if (auto d = W::instance()) d->Close();
        W::s_actDatas.clear();
        W::s_shopData.clear();
        OwnCharacterSession::TearDown();
    }
    // The script calls the server recorded, in arrival order.
    std::vector<std::string> calls() const {
        std::vector<std::string> out;
        for (const auto& c : scripts->calls()) out.push_back(c.text);
        return out;
    }
    // The number of recorded calls once none has come for ten frames: the calls of what came
    // before are all in when a case starts counting its own.
    size_t quietCalls() {
        size_t n = calls().size();
        for (int quiet = 0, i = 0; quiet < 10 && i < 600; ++i) {
            settle(1);
            const size_t now = calls().size();
            quiet = now == n ? quiet + 1 : 0;
            n = now;
        }
        return n;
    }
    // The window opened by the player's tap on the main-screen icon the server grants for it
    // (the main screen has no button of its own for the event windows).
    ::testing::AssertionResult openByIcon(const std::string& window) {
        constexpr int kIcon = 90;
        testsupport::loadKitAssets(*stage, dir, {"ui_control"});
        scripts->push(testsupport::grantedIcon(kIcon, window));
        if (!run([&] { return ui::control::getme()->getIcon(kIcon) != nullptr; }, 300))
            return ::testing::AssertionFailure() << "the server's icon did not come";
        if (!hudShown()) return ::testing::AssertionFailure() << "the main screen did not show";
        return testsupport::tapIcon(*stage, kIcon);
    }
    // A player's tap on a control, once it is shown and laid out.
    ::testing::AssertionResult tap(const starling::display::DisplayObject& control) {
        run([&] { return bool(testsupport::reachable(*stage, control)); }, 300);
        return testsupport::tap(*stage, control);
    }
    // A player's tap on the tab of an act, the tab list scrolled to it first.
    ::testing::AssertionResult tapTab(const W& d, const std::string& id) {
        const auto it = d.m_cells.find(id);
        if (it == d.m_cells.end()) return ::testing::AssertionFailure() << "no tab " << id;
        return activetest::tapInSheet(*stage, *d.getListBox(5), *it->second->m_cBtn);
    }
    bool recorded(const std::string& call) {
        return run([&] {
            const auto all = calls();
            return std::find(all.begin(), all.end(), call) != all.end();
        });
    }
    static std::vector<std::string> tabIds(const W& d) {
        std::vector<std::string> out;
        for (const auto& r : d.getListBox(5)->getAllChild()) out.push_back(std::dynamic_pointer_cast<YunActTabCell>(r)->getId());
        return out;
    }
    static std::vector<std::string> dots(const W& d) {
        std::vector<std::string> out;
        for (const auto& r : d.getListBox(5)->getAllChild()) {
            const auto t = std::dynamic_pointer_cast<YunActTabCell>(r);
            if (t->tipShown()) out.push_back(t->getId());
        }
        return out;
    }

    // The window's atlas and picture packages, and the kit's layouts shipped (the window's, and
    // those of the windows it leads to).
    std::string atlas;
    std::vector<std::string> ops;
    std::vector<std::string> layouts;
    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::EventService> events;
};

}  // namespace eventwindowtest
