// Pictures of the guild window on the kit's atlas: a master's overview of the sample guild, the
// notice editor over it and the territory tip; the members page with a master's menu, the join
// requests and the list of all guilds (tests/starling/golden/guild_*.png; VOMIRA_UPDATE_GOLDEN=1
// writes them).
#include "GuildFixture.h"

#include "component/K3Edit.h"
#include "component/K3TabButton.h"
#include "devserver/GuildService.h"
#include "ui/guild/StructDef/stSingleGuildMemberInfo.h"
#include "ui/guild/StructDef/szAskJoinUserInfo.h"
#include "ui/guild/guildListRow.h"
#include "support/Wait.h"

namespace guildtest {
namespace {

using ui::guild::GuildEditDialog;
using ui::guild::GuildFireTipDialog;

// Each picture is compared after a fixed number of frames, so the data fed in has to be the same
// on every run. Most tests start from overview() and then tap their way to the page they show.
class GuildPictures : public GuildWindow {
protected:
    // The sample guild as the test server answers it: level 3, a quarter of the funds, 12 members.
    std::shared_ptr<guildDialog> overview() {
        // These two values are static, not part of the window, and are set before open(). They
        // repeat the level and notice of the guild record below, so change both places together.
        myguildTemData::myguildlvl = 3;
        myguildTemData::myguildNotice = "<b>今晚八点</b> 驻地集合 & 篝火";
        auto d = open();
        d->setsingleGuildInfo(guild(7, 3, 250, 1000, "<b>今晚八点</b> 驻地集合 & 篝火"));
        d->setMyGuildInfo(own(7, 3, 3, 250, 1000));
        stage.frames(5);
        return d;
    }
};

TEST_F(GuildPictures, AMastersOverview) {
    overview();
    EXPECT_TRUE(stage.matchesReference("guild_overview"));
}

TEST_F(GuildPictures, TheNoticeEditorOverTheOverview) {
    const auto d = overview();
    tap(d->getButton(338));
    const auto e = GuildEditDialog::instance();
    // Stops the test here when the tap opened no editor, since the wait below calls parent()
    // through this pointer.
    ASSERT_TRUE(e);
    // The editor can exist before it has a parent. The second lambda advances the stage one frame
    // per round until it is attached or the budget runs out; the picture then decides the result.
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(e->parent()); }, [&] { stage.frame(); });
    stage.frames(5);
    EXPECT_TRUE(stage.matchesReference("guild_notice_editor"));
}

TEST_F(GuildPictures, TheTerritoryTip) {
    show<GuildFireTipDialog>();
    stage.frames(5);
    EXPECT_TRUE(stage.matchesReference("guild_territory_tip"));
}

// The sample guild's members as the test server sends them.
std::vector<std::shared_ptr<ui::guild::StructDef::stSingleGuildMemberInfo>> sampleMembers() {
    std::vector<std::shared_ptr<ui::guild::StructDef::stSingleGuildMemberInfo>> out;
    // The qualified call picks the server's list, not this function of the same name. The order is
    // kept, so row indexes follow that list.
    for (const auto& m : devserver::sampleMembers("勇者")) {
        auto r = std::make_shared<ui::guild::StructDef::stSingleGuildMemberInfo>();
        r->SetValue("szName", m.name);
        r->SetValue("btJob", m.job);
        r->SetValue("btSex", m.sex);
        r->SetValue("dwLevel", m.level);
        r->SetValue("dwGuildPowerLvl", m.post);
        r->SetValue("dwGuildDedication", m.dedication);
        r->SetValue("boOnline", m.online);
        out.push_back(r);
    }
    return out;
}

TEST_F(GuildPictures, TheMembersPageWithAMastersMenu) {
    const auto d = overview();
    tap(d->getTabButton(3));
    d->showMemberlst(sampleMembers());
    const auto rows = d->cells(guildDialog::TYPE_MEMBER);
    // The next line dereferences rows and needs at least two of them. It sends a bubbling
    // TRIGGERED event straight from the second row instead of tapping it.
    ASSERT_TRUE(rows);
    (*rows)[1]->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    stage.frames(5);
    EXPECT_TRUE(stage.matchesReference("guild_members"));
}

TEST_F(GuildPictures, TheJoinRequests) {
    const auto d = overview();
    tap(d->getTabButton(3));
    tap(d->getButton(253));
    std::vector<std::shared_ptr<ui::guild::StructDef::szAskJoinUserInfo>> page;
    for (const auto& p : devserver::sampleApplicants()) {
        auto r = std::make_shared<ui::guild::StructDef::szAskJoinUserInfo>();
        r->SetValue("szName", p.name);
        r->SetValue("btJob", p.job);
        r->SetValue("btSex", p.sex);
        r->SetValue("dwLevel", p.level);
        page.push_back(r);
        // Tested after the push, so the page holds at most five rows and a shorter list is taken
        // whole.
        if (page.size() == 5) break;
    }
    d->showaskJoinLst(page, 1, 2);
    stage.frames(5);
    EXPECT_TRUE(stage.matchesReference("guild_requests"));
}

TEST_F(GuildPictures, TheListOfAllGuilds) {
    const auto d = overview();
    tap(d->getTabButton(8));
    std::vector<std::shared_ptr<ui::guild::StructDef::stSingleGuildinfo>> page;
    for (const auto& g : devserver::sampleGuildList()) {
        page.push_back(guild(static_cast<int>(g.id), static_cast<int>(g.level), 0, 0));
        // Replaces whatever name the helper gave the record with the listed guild's own.
        page.back()->SetValue("szName", g.name);
        page.back()->SetValue("szAllMasters", g.name + "的帮主[2区],副帮主");
        page.back()->SetValue("dwCurGuildPlayerCount", g.members);
        // Job and sex come from the id, so rows differ yet stay the same between runs: id 7 gives
        // job 1 + 7 % 3 = 2 and sex 7 % 2 = 1. The job stays within 1 to 3.
        page.back()->SetValue("btMasterJob", 1 + g.id % 3);
        page.back()->SetValue("btMasterSex", g.id % 2);
        if (page.size() == 5) break;
    }
    d->showGuildLst(page, 3);
    stage.frames(5);
    EXPECT_TRUE(stage.matchesReference("guild_list"));
}

}  // namespace
}  // namespace guildtest
