// The guild windows, the notice editor and the territory tip on the shell's headless stage: the
// kit's layouts "guildDialog", "guild2Dialog", "guildEditDialog" and "newTipDialog", the guild
// texts, the messages sent captured and decoded with the test server's readers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "assetkit/GlobalTextWriter.h"
#include "component/K3Label.h"
#include "creatures/MainPlayer.h"
#include "devserver/Frames.h"
#include "rt/Text.h"
#include "network/TcpSock.h"
#include "starling/events/Event.h"
#include "support/HudLayout.h"
#include "support/ScriptCalls.h"
#include "support/game/ShownNotices.h"
#include "support/Wait.h"
#include "ui/alertdialogmanager.h"
#include "ui/guild/GuildEditDialog.h"
#include "ui/guild/GuildFireTipDialog.h"
#include "ui/guild/StructDef/stGSGuildInfo.h"
#include "ui/guild/StructDef/stSingleGuildinfo.h"
#include "ui/guild/guildDialog.h"
#include "ui/guild/myguildTemData.h"

namespace guildtest {

using devserver::Bytes;
using ui::guild::guildDialog;
using ui::guild::myguildTemData;

// Runs the guild windows in a started game with a known player and guild. Messages the client
// sends are not merely swallowed but decoded and kept, so a test taps a control, then reads
// sentIds(), calls() or notices() to see what came of it.
class GuildWindow : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_guild", "ui_team"});
        for (const char* name : {"guildDialog", "guildEditDialog", "newTipDialog", "guild2Dialog"})
            testsupport::installKitLayout(dir, name);
        // Layouts and kits are in place before the game starts, and the texts, the send hook and
        // the player's data follow once it runs.
        startGame();
        const auto texts = assetkit::GlobalTextWriter::encode(
            assetkit::GlobalTextWriter::fromSource(testsupport::hudKitSource("assets/texts/guild.json")));
        // The encoded table is first registered under the name "string" and then chosen by that
        // name as the global one, from which text() reads.
        starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(texts));
        starling::utils::BdfManager::setGlobalString("string");
        // The hook holds a pointer to this fixture, so TearDown has to remove it before the
        // fixture goes.
        network::TcpSock::getMe()->captureSends([this](std::span<const uint8_t> frame) {
            devserver::ClientFrames f = devserver::decodeClientFrames(frame);
            // Inside the lambda a failed ASSERT leaves only the lambda: the frame's messages are
            // dropped and the test goes on, marked as failed.
            ASSERT_TRUE(f.error.empty()) << f.error;
            // One frame may carry several messages; they are kept one by one in the order sent.
            for (auto& m : f.messages) sent.push_back(std::move(m));
        });
        hero = Game::mainPlayer();
        hero->m_nGuildID = 7;
        hero->m_nGuildMaster = 3;
        hero->m_GuildJF = 321;
        // This data is static and would outlive the test, hence the dispose() in TearDown. The id
        // equals the player's guild id above, so the windows see the player's own guild.
        myguildTemData::myguildid = 7;
        myguildTemData::myguildName = "铁血盟";
        myguildTemData::myguildlvl = 2;
        myguildTemData::myguildmoney = 250;
        myguildTemData::myguildlvupmoney = 1000;
        myguildTemData::myguilmemberCount = 12;
        myguildTemData::myguildNotice = "<b>今晚</b> 8点 & 集合";
        // Forgets whatever scripts were called during the start, so that calls() begins empty.
        testsupport::forgetScriptCalls();
    }
    // Windows are closed first, while their data and the stage still exist; then the static data
    // and the send hook go, and the shell last.
    void TearDown() override {
        ui::alertdialogmanager::close();
        // instance() gives the open dialog or null, so a test that has already closed its window
        // needs no special care here.
        if (auto d = ui::guild::GuildEditDialog::instance()) d->Close();
        if (auto d = ui::guild::GuildFireTipDialog::instance()) d->Close();
        if (auto d = guildDialog::instance()) d->Close();
        myguildTemData::dispose();
        network::TcpSock::getMe()->captureSends({});
        Shell::TearDown();
    }

    // The window as the guild button opens it, on the stage once its atlas is in memory.
    std::shared_ptr<guildDialog> open() {
        auto d = guildDialog::getme();
        d->setVisible(true);
        // The window joins the stage some frames after it is made visible, so frames are run until
        // it has a parent. When the budget runs out the check below fails, but the window is
        // returned all the same.
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(d->parent()); }, [&] { stage.frame(); });
        EXPECT_TRUE(d->parent());
        return d;
    }
    // The same wait as in open(), for any dialog type with a static getme().
    template <class D>
    std::shared_ptr<D> show() {
        auto d = D::getme();
        d->setVisible(true);
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(d->parent()); }, [&] { stage.frame(); });
        EXPECT_TRUE(d->parent());
        return d;
    }
    std::vector<int> sentIds() const {
        std::vector<int> ids;
        for (const auto& m : sent) ids.push_back(devserver::messageId(m));
        return ids;
    }
    // The event goes directly to the control and bubbles from there. No touch or hit test is
    // involved, so a control that is covered or outside the view answers as well. A null control
    // fails the test but returns only from this helper.
    static void tap(const std::shared_ptr<component::K3Component>& c) {
        ASSERT_TRUE(c);
        c->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    }
    static std::string label(const guildDialog& d, int id) {
        const auto l = d.getLabel(id);
        // A missing label gives a text that fails the comparison with a readable message instead
        // of a crash.
        return l ? l->text() : "<none>";
    }
    static std::vector<std::string> notices() { return testsupport::shownNotices(); }
    static std::vector<std::string> calls() { return testsupport::sentScriptCalls(); }
    static std::string text(const char* section, int n) { return starling::utils::BdfManager::globalText(section, n); }

    // A guild-info record of guild `id`.
    static std::shared_ptr<ui::guild::StructDef::stSingleGuildinfo> guild(int id, int level, int funds, int nextFunds,
                                                                         const std::string& notice = "") {
        auto g = std::make_shared<ui::guild::StructDef::stSingleGuildinfo>();
        g->SetValue("dwID", id);
        // Id 7 gets the name used in SetUp, so its record matches the player's guild; any other id
        // stands for a foreign one.
        g->SetValue("szName", id == 7 ? "铁血盟" : "青云阁");
        g->SetValue("dwLevel", level);
        g->SetValue("dwCurExp", funds);
        g->SetValue("dwLevelUpExp", nextFunds);
        g->SetValue("szNotice", notice);
        // The 15 members differ from the 12 cached in SetUp, so a displayed count shows which
        // source it came from.
        g->SetValue("dwCurGuildPlayerCount", 15);
        g->SetValue("dwCurGuildOnlineCount", 4);
        return g;
    }
    static std::shared_ptr<ui::guild::StructDef::stGSGuildInfo> own(int id, int level, int post, int funds = 100,
                                                                   int nextFunds = 1000) {
        // The player's own guild uses another record type with other field names. Fields are set
        // by string, so the spelling must match exactly, as in "dwPowerLeve" for the post.
        auto g = std::make_shared<ui::guild::StructDef::stGSGuildInfo>();
        g->SetValue("dwGuildId", id);
        g->SetValue("szGuildName", "铁血盟");
        g->SetValue("dwGuildLevel", level);
        g->SetValue("dwPowerLeve", post);
        g->SetValue("dwCurExp", funds);
        g->SetValue("dwLevelUpExp", nextFunds);
        return g;
    }

    std::shared_ptr<creatures::MainPlayer> hero;
    // Grows over the whole test; a test that wants the messages of one action clears it just
    // before.
    std::vector<Bytes> sent;
};

}  // namespace guildtest
