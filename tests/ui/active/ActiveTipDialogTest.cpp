// The activity tip window from the kit's layout: the record's name, introduction and award
// strip (three, one and no awards, a second record on the same window), and entering the
// activity by its enter type, with the activity window open or not.
#include <gtest/gtest.h>

#include "ActivityFixture.h"
#include "component/K3Button.h"
#include "support/Wait.h"
#include "support/starling/Tap.h"
#include "ui/active/ActiveTipDialog.h"
#include "ui/item/itembox.h"

namespace {

using activitytest::Activities;
using ui::active::activeDialog;
using ui::active::ActiveTipDialog;

class ActiveTip : public Activities {
public:
    void SetUp() override {
        Activities::SetUp();
        testsupport::installKitLayout(dir, "activeTipDialog");
    }
    void TearDown() override {
        if (auto d = ActiveTipDialog::instance()) d->Close();
        Activities::TearDown();
    }
    static std::shared_ptr<ActiveTipDialog> tip(const rt::Value& tbl) {
        auto d = ActiveTipDialog::getme();
        d->setInfo(tbl);
        return d;
    }
    static std::vector<double> xs(const ActiveTipDialog& d) {
        std::vector<double> out;
        for (const auto& b : d.m_items) out.push_back(b->x());
        return out;
    }
};

TEST_F(ActiveTip, TheRecordShowsItsNameIntroductionAndCentredAwards) {
    struct Case {
        const char* award;
        std::vector<double> xs;
        double width;
    };
    const Case cases[] = {{"1001#1002#1003", {0, 94, 188}, 270}, {"12", {0}, 82}, {"", {}, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.award);
        auto d = tip(record({{"name", "幻境"}, {"introduce", "守卫"}, {"award", c.award}}));
        EXPECT_EQ(d->getLabel(ActiveTipDialog::kName)->text(), "幻境：");
        EXPECT_EQ(xs(*d), c.xs);
        const auto strip = d->getPanel(ActiveTipDialog::kStrip);
        for (const auto& b : d->m_items) {
            EXPECT_EQ(b->parent(), strip.get());
            EXPECT_FALSE(b->isShowOpera);
            EXPECT_EQ(b->y(), 0);
        }
        if (c.width > 0) {
            EXPECT_EQ(strip->width(), c.width);
            const auto* parent = dynamic_cast<const component::K3Component*>(strip->parent());
            ASSERT_TRUE(parent);
            EXPECT_EQ(strip->x(), (parent->width() - c.width) / 2);
        }
        d->Close();
    }
    // The kit's announced row: its ids read as integers.
    auto d = tip(timed(14));
    ASSERT_EQ(d->m_items.size(), 3u);
    EXPECT_EQ(d->m_items[2]->m_nItemId, 1003);
}

TEST_F(ActiveTip, ASecondRecordReplacesTheFirstOnesBoxes) {
    auto d = tip(record({{"name", "a"}, {"award", "12#21"}}));
    const auto earlier = d->m_items;
    d->setInfo(record({{"name", "b"}, {"award", "41"}}));
    EXPECT_EQ(xs(*d), std::vector<double>{0});
    for (const auto& b : earlier) EXPECT_TRUE(b->isDisposed());
    EXPECT_EQ(d->getPanel(ActiveTipDialog::kStrip)->width(), 82);
    // A value that is no record changes nothing; closing forgets the record and its boxes.
    d->setInfo(rt::Value(std::string("x")));
    EXPECT_EQ(d->m_tbl.get("name").toString(), "b");
    const auto box = d->m_items[0];
    d->Close();
    EXPECT_TRUE(box->isDisposed());
    EXPECT_FALSE(ActiveTipDialog::instance());
}

TEST_F(ActiveTip, EnterGoesIntoTheActivityByItsEnterTypeAndCloses) {
    struct Case {
        const char* enterType;
        bool window;
        const char* travel;
    };
    const Case cases[] = {{"0", true, ""}, {"", false, ""}, {"1", true, "findnpc`23`9`9"}, {"1", false, "findnpc`23`9`9"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.enterType) + (c.window ? " with the window" : " alone"));
        ui::lua::LuaScript::flynpc.clear();
        if (c.window) open();
        auto d = tip(record({{"name", "a"}, {"enterType", c.enterType}, {"npclocal", "102#23#9#9"}}));
        d->getButton(ActiveTipDialog::kEnter)->onClick();
        EXPECT_FALSE(ActiveTipDialog::instance());
        EXPECT_EQ(ui::lua::LuaScript::flynpc, c.travel);
        // Only a way into the activity closes the activity window.
        EXPECT_EQ(activeDialog::instance() != nullptr, c.window && *c.travel == 0);
        if (auto w = activeDialog::instance()) w->Close();
    }
    // The close button, the tip's way out (the frame shows none), closes it alone.
    open();
    const auto d = tip(timed(14));
    d->setVisible(true);
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(d->stage()); }, [&] { stage.frame(); });
    ASSERT_TRUE(testsupport::tap(stage, *d->getButton(ActiveTipDialog::kClose)));
    EXPECT_FALSE(ActiveTipDialog::instance());
    EXPECT_TRUE(activeDialog::instance());
}

}  // namespace
