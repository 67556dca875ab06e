// The refined property view: the decode of property texts into ordered lines, the ids of the
// shown and locked lines, the one lock, and the comparison's arrows.
#include "component/K3CheckBox.h"
#include "starling/events/Event.h"
#include "ui/xilian/XilianFixture.h"

namespace xiliantest {
namespace {

using ui::xilian::compareProps;
using ui::xilian::XilianProp;

class PropertyView : public RefiningWindow {
protected:
    void SetUp() override {
        RefiningWindow::SetUp();
        window = open();
        view = std::make_shared<XilianprotView>(5, window->getComponent(XilianDialog::kLineTemplate), 0xFFFFCC);
    }
    void TearDown() override {
        view->dispose();
        RefiningWindow::TearDown();
    }
    // A line as the view writes it, in the view's colour.
    static std::string line(const char* code, const std::string& value) {
        return text((std::string("xilian_") + code).c_str(), 2) + "<font size='24' color='#ffffcc'>" + value + "</font>";
    }
    // A tap on a line's box: the box toggles itself, then tells the line.
    void tap(int i) const {
        const auto& box = view->showViewLst[size_t(i)]->check_m;
        box->setSelected(!box->selected());
        box->dispatchEvent(std::make_shared<starling::events::Event>(starling::events::Event::TRIGGERED, true));
    }
    std::vector<bool> locks() const {
        std::vector<bool> out;
        for (const auto& l : view->showViewLst) out.push_back(l->checked());
        return out;
    }
    std::shared_ptr<XilianDialog> window;
    std::shared_ptr<XilianprotView> view;
};

TEST_F(PropertyView, TextsDecodeIntoOrderedLines) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
        const char* ids;
    };
    const Case cases[] = {
        {"3=120-4=80", {line("DC", "80-120")}, "3+4"},
        {"4=80", {line("DC", "80")}, "3+4"},
        // No lower bound: 0 for it.
        {"3=120", {line("DC", "0-120")}, "3+4"},
        {"25=1550-17=5", {line("XY", "5"), line("RX", "15.5%")}, "17+25"},
        {"25=700", {line("RX", "7%")}, "25"},
        // RX is read as a 32-bit integer first: a fraction is cut, a text that is none reads 0.
        {"25=1599.9", {line("RX", "15.99%")}, "25"},
        {"25=abc", {line("RX", "0%")}, "25"},
        // A repeated id overwrites; unknown ids, empty pieces and ids written otherwise are skipped.
        {"4=1-99=5--4=2-03=7- 5=1-17", {line("DC", "2"), line("XY", "")}, "3+4+17"},
        // Six codes: five lines in order, the sixth kept but not shown.
        {"24=9-3=2-4=1-5=4-6=3-7=6-8=5-9=8-10=7",
         {line("DC", "1-2"), line("MC", "3-4"), line("AC", "5-6"), line("SD", "7-8"), line("BS", "9")},
         "3+4+5+6+7+8+9+10+24"},
        {"3=2-4=1-5=4-6=3-7=6-8=5-9=8-10=7-11=10-12=9-22=1",
         {line("DC", "1-2"), line("MC", "3-4"), line("AC", "5-6"), line("SD", "7-8"), line("SM", "9-10")},
         "3+4+5+6+7+8+9+10+11+12"},
    };
    for (const Case& c : cases) {
        view->XilianDecodeProt(c.text);
        EXPECT_EQ(lines(*view), c.lines) << c.text;
        EXPECT_EQ(view->getdisSelc(true), c.ids) << c.text;
        EXPECT_FALSE(view->m_bIsEmptry) << c.text;
    }
    EXPECT_EQ(view->deOBj.size(), 6u);
    ASSERT_NE(view->record("BJ"), nullptr);
    EXPECT_EQ(view->record("BJ")->MIN, "1");

    // No known id: nothing shown.
    view->XilianDecodeProt("99=5-x");
    EXPECT_TRUE(lines(*view).empty());
    EXPECT_TRUE(view->m_bIsEmptry);
    EXPECT_EQ(view->getdisSelc(true), "");
}

TEST_F(PropertyView, AnEmptyTextKeepsTheLinesAndForgetsTheRecords) {
    view->XilianDecodeProt("3=120-4=80");
    view->XilianDecodeProt("");
    EXPECT_EQ(lines(*view), (std::vector<std::string>{line("DC", "80-120")}));
    EXPECT_TRUE(view->deOBj.empty());
    EXPECT_FALSE(view->m_bIsEmptry);
    view->cleanInfo();
    EXPECT_TRUE(lines(*view).empty());
    EXPECT_TRUE(view->m_bIsEmptry);
}

TEST_F(PropertyView, OneLineIsLockedAtATimeAndTheLockSurvivesADecode) {
    view->XilianDecodeProt("3=120-4=80-17=5-25=700");
    view->showAllcheck(true);
    // Boxes only on the lines that show something.
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(view->showViewLst[i]->checkShown(), i < 3) << i;
    EXPECT_EQ(view->getdisSelc(false), "");
    tap(0);
    EXPECT_EQ(view->getdisSelc(false), "3+4");
    // Another line's tap moves the lock.
    tap(2);
    EXPECT_EQ(locks(), (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(view->getdisSelc(false), "25");
    view->XilianDecodeProt("3=1-4=1-17=1-25=1");
    EXPECT_EQ(view->getdisSelc(false), "25");
    // The locked line's tap unlocks it.
    tap(2);
    EXPECT_EQ(locks(), std::vector<bool>(5, false));
    tap(1);
    view->resetChecks();
    EXPECT_EQ(view->getdisSelc(false), "");
}

TEST(PropertyComparison, ArrowsFollowTheUpperOrTheSingleValue) {
    const auto d = [](const char* t) { return XilianprotView::decodeProps(t); };
    struct Case {
        const char* left;
        const char* right;
        std::vector<std::pair<std::string, int>> arrows;
    };
    const Case cases[] = {
        // The upper bound decides a range; a code new on the right rises.
        {"3=120-4=80", "3=130-4=10-17=5", {{"DC", 2}, {"XY", 2}}},
        {"3=120-4=80", "3=100-4=90", {{"DC", 1}}},
        {"3=120-4=80", "3=120-4=1", {{"DC", 0}}},
        // A lower bound alone compares the lower bounds.
        {"4=80", "4=81", {{"DC", 2}}},
        // Percentages compare as numbers.
        {"25=700", "25=1550", {{"RX", 2}}},
        {"25=1550", "25=700", {{"RX", 1}}},
        {"25=700", "25=700", {{"RX", 0}}},
        // Not a number on either side: not equal, so down.
        {"17=5", "17=x", {{"XY", 1}}},
        {"17=x", "17=x", {{"XY", 1}}},
        // An upper bound on the right against none on the left.
        {"4=80", "3=90-4=80", {{"DC", 1}}},
        // Codes only on the left get nothing.
        {"3=1-4=1-22=4", "", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, int>> got;
        for (const auto& a : compareProps(d(c.left), d(c.right))) got.emplace_back(a.code, a.arrow);
        EXPECT_EQ(got, c.arrows) << c.left << " / " << c.right;
    }
}

}  // namespace
}  // namespace xiliantest
