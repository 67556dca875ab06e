// The activity window and its detail window on the shell's headless stage: the kit's layouts
// "activeDialog" and "activityDetail" in the atlas "ui_active", the kit's item, daily and timed
// activity tables, the activity texts, the local clock at UTC, and the script calls sent.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "rt/Date.h"
#include "rt/FakeClock.h"
#include "support/HudLayout.h"
#include "support/ScriptCalls.h"
#include "support/Wait.h"
#include "ui/active/ActivityDetailDialog.h"
#include "ui/active/ActivityElement.h"
#include "ui/active/activeDialog.h"
#include "ui/godfurnace/FurnaceFixture.h"

namespace activitytest {

using ui::active::activeDialog;
using ui::active::ActivityDetailDialog;
using ui::active::ActivityElement;

class Activities : public shelltest::Shell {
public:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "itemicons", "ui_active"}, {"adobeblack"});
        testsupport::installKitLayout(dir, "activeDialog");
        testsupport::installKitLayout(dir, "activityDetail");
        testsupport::installKitLayout(dir, "ui_bossChallengedialog");
        startGame();
        shelltest::loadItemTable(dir, testsupport::hudKitSource("assets/tables/mydb_item_base_tbl.csv"));
        loadTables();
        furnacetest::installTexts(testsupport::hudKitSource("assets/texts/activities.json"));
        furnacetest::installTexts(testsupport::hudKitSource("assets/texts/session.json"), false);
        furnacetest::installTexts(testsupport::hudKitSource("assets/texts/scriptbridge.json"), false);
        stage.driver().clock().setTimeZoneOffset(0);
        at(9, 5);
        hero = Game::mainPlayer();
        hero->set_m_nLevel(20);
        testsupport::forgetScriptCalls();
    }
    void TearDown() override {
        if (auto d = ActivityDetailDialog::instance()) d->Close();
        if (auto d = activeDialog::instance()) d->Close();
        activeDialog::m_sDailyData.clear();
        activeDialog::m_sTimeOpenData.clear();
        activeDialog::m_sTimeStateData.clear();
        Shell::TearDown();
    }

    // The kit's tables, or others of the same columns.
    void loadTables(const std::string& daily = testsupport::hudKitSource("assets/tables/clientdb_daily_activity_tbl.csv"),
                    const std::string& timed = testsupport::hudKitSource("assets/tables/clientdb_time_activity_tbl.csv")) {
        shelltest::loadTable(dir, "clientdb_daily_activity_tbl", daily);
        shelltest::loadTable(dir, "clientdb_time_activity_tbl", timed);
        mydb_gamecfg::Init_mydb_cfg();
    }
    // The local time today.
    void at(int hours, int minutes) { stage.driver().clock().setWall(rt::Date::UTC(2024, 0, 1, hours, minutes)); }

    // The window as the server's opendialog opens it, on the stage once its atlas is in memory.
    std::shared_ptr<activeDialog> open() {
        auto d = activeDialog::getme();
        d->setVisible(true);
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(d->parent()); }, [&] { stage.frame(); });
        EXPECT_TRUE(d->parent());
        return d;
    }
    // A row of kind type copied from the window's template, filled from the record.
    std::shared_ptr<ActivityElement> row(const rt::Value& record, int type = ActivityElement::TYPE_DAILY) {
        auto r = ActivityElement::make(activeDialog::getme()->getPanel(activeDialog::kRowTemplate), type);
        r->setTblData(record);
        return r;
    }
    static rt::Value daily(int serId) { return mydb_gamecfg::mydb_daily_activity_get(serId); }
    static rt::Value timed(int id) { return mydb_gamecfg::mydb_time_activity_get(id); }
    // A record of the given fields.
    static rt::Value record(std::initializer_list<std::pair<const char*, const char*>> fields) {
        rt::Value v = rt::Value::newObject();
        for (const auto& [k, t] : fields) v.set(k, rt::Value(std::string(t)));
        return v;
    }
    static std::string text(const char* section, int n) { return starling::utils::BdfManager::globalText(section, n); }
    // The status text shown, or "" when the join button shows.
    static std::string status(const ActivityElement& r) {
        return r.m_cInvalidLabel->visible() ? r.m_cInvalidLabel->text() : std::string();
    }
    static std::vector<std::string> names(const std::vector<std::shared_ptr<ActivityElement>>& rows) {
        std::vector<std::string> out;
        for (const auto& r : rows) out.push_back(r->m_cNameLabel->text());
        return out;
    }
    static std::vector<std::string> calls() { return testsupport::sentScriptCalls(); }

    std::shared_ptr<creatures::MainPlayer> hero;
};

}  // namespace activitytest
