// The body training window: grades and steps, the property lists, the part data reply shown in
// full, part selection and training steps, the automatic run on the fake clock (also when the
// server answers a fully trained part), the help and order panels, and closing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "component/K3CheckBox.h"
#include "component/K3ProgressBar.h"
#include "ui/PracticeBody/BodyFixture.h"

namespace {

using bodytest::asShown;
using bodytest::font;
using bodytest::PracticeBodyDialog;
using bodytest::text;

const std::string kName = font("ffffcc");
const std::string kValue = font("66cc00");

// A reply 1 with the fields given (field number -> text) over a plain part data answer.
std::string partData(const std::vector<std::pair<size_t, std::string>>& changes = {}) {
    std::vector<std::string> f{"1", "0=0-1=9-2=17-3=41-99=5", "9", "0", "4=10-3=25-22=250", "30", "120", "172=3", "0",
                               "24=7-23=5"};
    for (const auto& [i, v] : changes) f[i] = v;
    std::string out;
    for (size_t i = 0; i < f.size(); ++i) out += (i ? "+" : "") + f[i];
    return out;
}

class Body : public bodytest::Body {};

TEST_F(Body, GradeAndStepOfALevel) {
    const auto d = open();
    ASSERT_TRUE(d);
    const struct {
        int level, pin, jie;
    } cases[] = {{0, 1, 0}, {1, 1, 1}, {8, 1, 8}, {9, 2, 1}, {16, 2, 8}, {40, 5, 8}, {41, 6, 1}};
    for (const auto& c : cases) {
        d->ShowNum(c.level);
        EXPECT_EQ(d->pin, c.pin) << c.level;
        EXPECT_EQ(d->jie, c.jie) << c.level;
    }
}

TEST_F(Body, PropertyLists) {
    const auto d = open();
    ASSERT_TRUE(d);
    auto line = [](int name, const std::string& value) { return kName + text("lianti", name) + kValue + value + "</font><br>"; };
    const std::string all = line(0, "10-25") + line(1, "3-4") + line(2, "5-6") + line(3, "7-8") + line(4, "9-11") +
                            line(5, "1%") + line(7, "7") + line(6, "12") + line(9, "0.5%") + line(10, "33.33%");
    const struct {
        const char* name;
        std::vector<std::string> entries;
        std::string text;
        bool kept;  // the label keeps its previous text (no entry at all)
    } cases[] = {
        {"minimum then maximum", {"4=10", "3=25"}, line(0, "10-25"), false},
        {"maximum then minimum", {"3=25", "4=10"}, line(0, "10-25"), false},
        {"a later code changes its own half", {"4=10", "3=25", "4=12"}, line(0, "12-25"), false},
        {"a maximum alone", {"3=25"}, "", false},
        {"a percentage", {"22=250"}, line(5, "2.5%"), false},
        {"a whole number", {"24=7"}, line(7, "7"), false},
        {"the fixed order",
         {"27=3333", "25=50", "23=12", "24=7", "22=100", "12=9", "11=11", "10=7", "9=8", "8=5", "7=6", "6=3", "5=4", "4=10",
          "3=25"},
         all, false},
        {"an empty list", {}, "", true},
        {"a negative range value", {"4=-5", "3=25"}, "", false},
        {"unknown codes and no numbers", {"99=5", "abc", "=", "13=4"}, "", true},
    };
    for (const auto& c : cases) {
        for (bool first : {true, false}) {
            const auto l = d->getLabel(first ? PracticeBodyDialog::kList1 : PracticeBodyDialog::kList2);
            l->setHtmlText("before");
            d->DisplayDate(c.entries, first);
            EXPECT_EQ(d->stri, c.text) << c.name;
            EXPECT_EQ(l->text(), c.kept ? "before" : asShown(c.text)) << c.name;
        }
    }
    // The list is centred in its box.
    d->DisplayDate({"4=10", "3=25"}, true);
    const auto l = d->m_cLable;
    EXPECT_EQ(l->x(), (static_cast<int>(l->parent()->width()) - l->gettextBounds().width) * 0.5);
    EXPECT_EQ(l->y(), (static_cast<int>(l->parent()->height()) - l->gettextBounds().height) * 0.5);
}

TEST_F(Body, PartDataShownInFull) {
    const auto d = open();
    ASSERT_TRUE(d);
    reply(partData());
    // Level 0 hidden, 9 green, 17 blue; 41 (no sixth grade) shown with the frames it had.
    EXPECT_FALSE(shown(*d, 64));
    EXPECT_TRUE(shown(*d, 67));
    EXPECT_EQ(bg(*d, 67), "lianti_green");
    EXPECT_TRUE(shown(*d, 72));
    EXPECT_EQ(bg(*d, 72), "lianti_blue");
    EXPECT_TRUE(shown(*d, 74));
    EXPECT_EQ(bg(*d, 74), "lianti_white");
    EXPECT_EQ(label(*d, PracticeBodyDialog::kTitle), asShown("<font size='24' color='#ffcc00'>灵体 1阶·头部</font>"));
    EXPECT_EQ(label(*d, PracticeBodyDialog::kExpLabel), "30/120");
    EXPECT_EQ(d->m_cExpbar->value(), 30);
    EXPECT_EQ(d->m_cExpbar->maxValue(), 120);
    EXPECT_EQ(d->NumBer, 120);
    EXPECT_EQ(label(*d, PracticeBodyDialog::kMaterial), "锻体石x3");
    EXPECT_TRUE(shown(*d, PracticeBodyDialog::kBuyArea));
    EXPECT_EQ(label(*d, PracticeBodyDialog::kOrder), asShown(font("ff9c00") + "尚未入阶"));
    EXPECT_EQ(d->pro, 0);
    EXPECT_EQ(label(*d, PracticeBodyDialog::kList1),
              asShown(kName + "物攻:" + kValue + "10-25</font><br>" + kName + "暴击:" + kValue + "2.5%</font><br>"));
    EXPECT_EQ(label(*d, PracticeBodyDialog::kList2),
              asShown(kName + "暴伤:" + kValue + "7</font><br>" + kName + "抗暴:" + kValue + "5</font><br>"));
    EXPECT_FALSE(shown(*d, PracticeBodyDialog::kFullSign));
    EXPECT_TRUE(shown(*d, PracticeBodyDialog::kTrainArea));

    // An order in its grade's colour (0x0CBDFF without its leading zero); level 41 has no
    // colour and keeps it.
    reply(partData({{3, "17"}}));
    EXPECT_EQ(label(*d, PracticeBodyDialog::kOrder), asShown(font("cbdff") + "玄体 1阶"));
    EXPECT_EQ(d->pro, 1);
    reply(partData({{3, "41"}}));
    EXPECT_EQ(label(*d, PracticeBodyDialog::kOrder), asShown(font("cbdff") + "玄体 1阶"));
    EXPECT_EQ(d->pro, 1);

    // A short reply: missing fields read as 0 and missing texts as "".
    reply("1");
    EXPECT_EQ(label(*d, PracticeBodyDialog::kExpLabel), "0/0");
    EXPECT_EQ(label(*d, PracticeBodyDialog::kMaterial), text("lianti_str", 0) + "x0");
    EXPECT_FALSE(shown(*d, PracticeBodyDialog::kBuyArea));
    EXPECT_EQ(label(*d, PracticeBodyDialog::kOrder), asShown(font("ff9c00") + "尚未入阶"));
    EXPECT_TRUE(shown(*d, 67));
}

TEST_F(Body, SelectingAPartAndTrainingIt) {
    const auto d = open();
    ASSERT_TRUE(d);
    reply(partData());
    tapOn(d->getPanel(28));
    EXPECT_EQ(calls(), std::vector<std::string>{"LianTiSystem(PracticeBodyDialog`1,0,2,0)"});
    EXPECT_EQ(d->Parts, 2);
    EXPECT_EQ(d->m_cPanID, 28);
    EXPECT_EQ(d->m_cAnimat->parent(), d->getPanel(28).get());
    EXPECT_TRUE(d->m_cAnimat->visible());

    // With the box ticked on material 172 the server may buy.
    forgetCalls();
    d->m_cCheck->setSelected(true);
    d->getButton(PracticeBodyDialog::kStepBtn)->onClick();
    EXPECT_EQ(calls(), std::vector<std::string>{"LianTiSystem(PracticeBodyDialog`2,1,2,0)"});
    tapOn(d->m_cCheck);
    EXPECT_TRUE(d->m_cCheck->selected() == d->m_cCheckBox);
    d->m_cCheck->setSelected(true);
    reply(partData());
    EXPECT_TRUE(d->m_cCheckBox);
    // Taps of the step button at least 500 ms apart.
    forgetCalls();
    stage.frames(40);
    d->getButton(PracticeBodyDialog::kStepBtn)->onClick();
    d->getButton(PracticeBodyDialog::kStepBtn)->onClick();
    EXPECT_EQ(calls(), std::vector<std::string>{"LianTiSystem(PracticeBodyDialog`2,1,2,1)"});

    // Another material: no box, and no buying whatever the box shows.
    reply(partData({{7, "173=1"}}));
    EXPECT_FALSE(shown(*d, PracticeBodyDialog::kBuyArea));
    EXPECT_FALSE(d->m_cCheckBox);
    EXPECT_TRUE(d->m_cCheck->selected());
    forgetCalls();
    stage.frames(40);
    d->getButton(PracticeBodyDialog::kStepBtn)->onClick();
    EXPECT_EQ(calls(), std::vector<std::string>{"LianTiSystem(PracticeBodyDialog`2,1,2,0)"});
}

TEST_F(Body, StepAnswers) {
    const auto d = open();
    ASSERT_TRUE(d);
    reply(partData());
    tapOn(d->getPanel(8));
    reply("2+1+75");
    EXPECT_EQ(d->m_cExpbar->value(), 75);
    EXPECT_EQ(d->m_cExpbar->maxValue(), 120);
    EXPECT_EQ(label(*d, PracticeBodyDialog::kExpLabel), "75/120");
    // A new level: the effect on the part and the window's effect, the automatic run ended.
    d->getButton(PracticeBodyDialog::kAutoBtn)->onClick();
    ASSERT_TRUE(d->autoRunning());
    reply("2+2");
    EXPECT_FALSE(d->autoRunning());
    EXPECT_FALSE(d->isbool);
    EXPECT_EQ(d->m_cAni->parent(), d->getPanel(8).get());
    EXPECT_TRUE(d->m_cAni->running());
    EXPECT_TRUE(d->getAnimation(PracticeBodyDialog::kLevelUpFx)->running());
    EXPECT_TRUE(shown(*d, PracticeBodyDialog::kLevelUpFx));
    // Out of material: the run stops.
    d->getButton(PracticeBodyDialog::kAutoBtn)->onClick();
    ASSERT_TRUE(d->autoRunning());
    reply("2+0");
    EXPECT_FALSE(d->autoRunning());
    EXPECT_FALSE(d->isbool);
    EXPECT_EQ(d->getButton(PracticeBodyDialog::kAutoBtn)->text(), PracticeBodyDialog::kAutoCaption);
}

TEST_F(Body, TheAutomaticRunSendsAStepEvery500msOnceTheLastIsAnswered) {
    const auto d = open();
    ASSERT_TRUE(d);
    reply(partData());
    const auto autoBtn = d->getButton(PracticeBodyDialog::kAutoBtn);
    const auto stepBtn = d->getButton(PracticeBodyDialog::kStepBtn);
    tapOn(autoBtn);
    EXPECT_EQ(autoBtn->text(), PracticeBodyDialog::kStopCaption);
    EXPECT_FALSE(stepBtn->touchable());
    EXPECT_EQ(stepBtn->m_BgName, "lianti_bbtt1");
    // Answered at once, a step goes every 500 ms.
    forgetCalls();
    size_t answered = 0;
    for (int i = 0; i < 100; ++i) {
        stage.frame(20);  // two seconds in all
        for (; answered < calls().size(); ++answered) reply("2+1+" + std::to_string(30 * (answered + 1)));
    }
    const auto sent = calls();
    EXPECT_GE(sent.size(), 3u);
    EXPECT_LE(sent.size(), 5u);
    for (const auto& c : sent) EXPECT_EQ(c, "LianTiSystem(PracticeBodyDialog`2,1,0,0)");
    // Unanswered, the run waits for the answer of its last step.
    forgetCalls();
    stage.frames(100, 20);
    EXPECT_EQ(calls().size(), 1u);
    reply("2+1+200");
    stage.frames(30, 20);
    EXPECT_EQ(calls().size(), 2u);
    reply("2+1+210");
    tapOn(autoBtn);
    EXPECT_EQ(autoBtn->text(), PracticeBodyDialog::kAutoCaption);
    EXPECT_TRUE(stepBtn->touchable());
    EXPECT_EQ(stepBtn->m_BgName, "lianti_bbtt");
    forgetCalls();
    stage.frames(100, 20);
    EXPECT_TRUE(calls().empty());

    // Selecting another part stops it as well.
    tapOn(autoBtn);
    ASSERT_TRUE(d->autoRunning());
    tapOn(d->getPanel(30));
    EXPECT_FALSE(d->autoRunning());
    EXPECT_FALSE(d->isbool);
    EXPECT_EQ(d->Parts, 17);
}

// A fully trained part: both buttons disabled and kept so; a stop still ends the run, so no
// step is sent after it.
TEST_F(Body, AFullyTrainedPartDuringTheAutomaticRun) {
    const auto d = open();
    ASSERT_TRUE(d);
    reply(partData());
    tapOn(d->getButton(PracticeBodyDialog::kAutoBtn));
    ASSERT_TRUE(d->autoRunning());
    // Nothing is left to train, and neither button can stop the run: the data ends it.
    reply(partData({{8, "1"}}));
    EXPECT_FALSE(d->autoRunning());
    EXPECT_FALSE(d->isbool);
    EXPECT_TRUE(d->m_cPD);
    EXPECT_TRUE(shown(*d, PracticeBodyDialog::kFullSign));
    EXPECT_FALSE(shown(*d, PracticeBodyDialog::kTrainArea));
    EXPECT_FALSE(shown(*d, PracticeBodyDialog::kBuyArea));
    auto disabled = [&] {
        for (int id : {PracticeBodyDialog::kAutoBtn, PracticeBodyDialog::kStepBtn}) {
            const auto b = d->getButton(id);
            EXPECT_FALSE(b->touchable()) << id;
            EXPECT_EQ(b->m_BgName, "lianti_bbtt1") << id;
        }
    };
    disabled();
    reply("2+0");
    EXPECT_FALSE(d->autoRunning());
    disabled();
    forgetCalls();
    stage.frames(100, 20);
    EXPECT_TRUE(calls().empty());
    // The next part data of a part still open to training gives the buttons back.
    reply(partData());
    EXPECT_FALSE(d->m_cPD);
    EXPECT_TRUE(d->getButton(PracticeBodyDialog::kStepBtn)->touchable());
    EXPECT_EQ(bg(*d, PracticeBodyDialog::kAutoBtn), "lianti_bbtt");
}

TEST_F(Body, HelpAndOrderPanels) {
    const auto d = open();
    ASSERT_TRUE(d);
    reply(partData());
    const auto help = d->getPanel(PracticeBodyDialog::kHelpPanel);
    const auto helpBtn = d->getButton(PracticeBodyDialog::kHelpBtn);
    EXPECT_FALSE(help->visible());
    tapOn(helpBtn);
    EXPECT_TRUE(help->visible());
    tapOn(helpBtn);
    EXPECT_FALSE(help->visible());
    tapOn(helpBtn);
    ASSERT_TRUE(help->visible());
    tapOn(d->getLabel(PracticeBodyDialog::kTitle));
    EXPECT_FALSE(help->visible());

    // The order details open only with an order; panels 84, 45 and 1 close them.
    const auto details = d->getPanel(PracticeBodyDialog::kOrderPanel);
    const auto order = d->getLabel(PracticeBodyDialog::kOrder);
    tapOn(order);
    EXPECT_FALSE(details->visible());
    reply(partData({{3, "9"}}));
    for (int closer : PracticeBodyDialog::kOrderClosers) {
        tapOn(order);
        ASSERT_TRUE(details->visible()) << closer;
        const auto panel = d->getPanel(closer);
        // A corner of the panel that no other control covers.
        const auto p = panel->localToGlobal({2, panel->height() - 2});
        stage.tap(p.x, p.y);
        EXPECT_FALSE(details->visible()) << closer;
    }
}

TEST_F(Body, ClosingEndsTheAutomaticRun) {
    for (bool throughCover : {false, true}) {
        auto d = open();
        ASSERT_TRUE(d);
        reply(partData());
        tapOn(d->getButton(PracticeBodyDialog::kAutoBtn));
        ASSERT_TRUE(d->autoRunning());
        if (throughCover) {
            ui::control::getme()->ClosethisDialog(d);
        } else {
            d->onClose();
        }
        EXPECT_FALSE(PracticeBodyDialog::instance());
        EXPECT_FALSE(d->autoRunning());
        EXPECT_FALSE(ui::control::showBGPanel);
        forgetCalls();
        d.reset();
        stage.frames(60, 20);
        EXPECT_TRUE(calls().empty());
    }
}

// The fully trained state with grades on the figure and both lists.
TEST_F(Body, FullyTrainedPicture) {
    const auto d = open();
    ASSERT_TRUE(d);
    reply(partData({{1, "0=40-1=9-2=17-3=25-4=33-5=1-6=8-7=16-8=24-9=32-16=39-17=3-18=11-19=19"}, {3, "17"}, {8, "1"}}));
    d->setPosition(static_cast<int>(Kelb_Main::StageWidth / 2.0 - d->width() / 2),
                   static_cast<int>(Kelb_Main::StageHeight / 2.0 - d->height() / 2));
    stage.frames(2);
    EXPECT_TRUE(stage.matchesReference("body_fully_trained"));
}

}  // namespace
