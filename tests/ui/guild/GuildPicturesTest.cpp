// Pictures of the guild window on the kit's atlas: a master's overview of the sample guild, the
// notice editor over it and the territory tip (tests/starling/golden/guild_*.png;
// VOMIRA_UPDATE_GOLDEN=1 writes them).
#include "GuildFixture.h"

#include "component/K3Edit.h"

namespace guildtest {
namespace {

using ui::guild::GuildEditDialog;
using ui::guild::GuildFireTipDialog;

class GuildPictures : public GuildWindow {
protected:
    // The sample guild as the test server answers it: level 3, a quarter of the funds, 12 members.
    std::shared_ptr<guildDialog> overview() {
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
    ASSERT_TRUE(e);
    for (int i = 0; i < 100 && !e->parent(); ++i) stage.frame();
    stage.frames(5);
    EXPECT_TRUE(stage.matchesReference("guild_notice_editor"));
}

TEST_F(GuildPictures, TheTerritoryTip) {
    show<GuildFireTipDialog>();
    stage.frames(5);
    EXPECT_TRUE(stage.matchesReference("guild_territory_tip"));
}

}  // namespace
}  // namespace guildtest
