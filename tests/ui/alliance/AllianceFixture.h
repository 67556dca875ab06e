// The alliance window on the shell's headless stage: the kit's layout "ui_alliance" with its
// atlas, the main screen's layout (its red dot 438), the guild texts with the alert's captions as
// the global text table, and the script calls recorded. The sample world's answers are the
// replies of the tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3TabButton.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"
#include "support/KitTexts.h"
#include "support/ScriptCalls.h"
#include "support/game/ShownNotices.h"
#include "ui/alertdialogmanager.h"
#include "ui/alliance/allianceDialog.h"
#include "ui/alliance/alliancecell.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace alliancetest {

using ui::alliance::allianceDialog;
using ui::alliance::alliancecell;
using Strings = std::vector<std::string>;

// The sample world's answers (assets/creatures/world.txt).
inline const std::string kGuilds =
    "1+3+张无忌-71001-青龙会-一区-25+萧峰-71002-白虎堂-二区-30+段誉-71003-大理府-三区-18+令狐冲-71004-华山派-一区-22+"
    "杨过-71005-古墓派-四区-12+郭靖-71006-桃花岛-二区-40";
inline const std::string kAlly = "2+3+黄蓉-72001-丐帮-五区-36";
inline const std::string kApplications = "3+周伯通-73001-全真教-六区-0-28+欧阳锋-73002-白驼,山庄-七区-0-15";

class AllianceShell : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_alliance", "ui_alert", "ui_control"});
        testsupport::installKitLayout(dir, "ui_alliance");
        testsupport::installHudLayout(dir);
        startGame();
        testsupport::installKitTexts({"guild.json", "ui.json", "setting.json"});
        Kelb_Main::ClientMapchangeComplete = true;
        // The runtime clock is well past 0, as in a running client.
        stage.frame(10000);
        hud = ui::control::getme();
        testsupport::forgetScriptCalls();
        testsupport::clearShownNotices();
    }
    void TearDown() override {
        ui::alertdialogmanager::close();
        if (auto d = allianceDialog::instance()) d->Close();
        hud.reset();
        Shell::TearDown();
    }

    // The window as the main screen's alliance button opens it, on the stage once its atlas is in
    // memory.
    std::shared_ptr<allianceDialog> open() {
        rt::Event tap("triggered");
        hud->onAlliance(tap);
        const auto d = allianceDialog::instance();
        EXPECT_TRUE(d);
        for (int i = 0; d && i < 100 && !d->stage(); ++i) stage.frame();
        return d;
    }
    static void reply(const std::string& fields) { ui::lua::LuaScript::script("opendialog`allianceDialog`" + fields); }
    static Strings calls() {
        const auto out = testsupport::sentScriptCalls();
        testsupport::forgetScriptCalls();
        return out;
    }
    static Strings notices() {
        const auto out = testsupport::shownNotices();
        testsupport::clearShownNotices();
        return out;
    }
    static std::string text(const char* section, int n) { return starling::utils::BdfManager::globalText(section, n); }
    template <class C>
    static std::string label(const C& c, int id) {
        const auto l = c.getLabel(id);
        return l ? l->text() : "<none>";
    }
    // A row's zone, guild, master and count joined by "|", or "hidden".
    static std::string rowText(const alliancecell& r) {
        if (!r.visible()) return "hidden";
        return label(r, 13) + "|" + label(r, 14) + "|" + label(r, 15) + "|" + label(r, 16);
    }
    static Strings rowsOf(const std::vector<std::shared_ptr<alliancecell>>& rows) {
        Strings out;
        for (const auto& r : rows) out.push_back(rowText(*r));
        return out;
    }
    // The page label, then each arrow as "on" (touchable) or "off" with its picture's name.
    static std::string paging(const allianceDialog& d) {
        const auto arrow = [&](int id) {
            const auto b = d.getButton(id);
            return std::string(b->touchable() ? "on:" : "off:") + b->getImageURL();
        };
        return label(d, allianceDialog::kPage) + " " + arrow(allianceDialog::kPrevBtn) + " " + arrow(allianceDialog::kNextBtn);
    }

    std::shared_ptr<ui::control> hud;
};

}  // namespace alliancetest
