// Answers that reach a dialog before its layout is built: held by their rule, shown once the
// layout is there, dropped when the dialog closes first.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "component/DialogFixture.h"
#include "component/K3Label.h"
#include "component/PendingReplies.h"
#include "rt/Error.h"

namespace {

using component::K3UIManager;
using component::Keep;

// The kit's layout "dialogtest" (label 1): each answer is written on label 1 and noted.
class answerDialog : public component::K3Dialog {
public:
    // The label is there from this point on; before it the pointer is null. An answer's callback
    // writes through it, so held answers must not run until this method has finished.
    void LoadokInit() override {
        K3Dialog::LoadokInit();
        label = getLabel(1);
    }
    // Hands whenLaidOut a callback that runs at once when the layout is there and is otherwise
    // held under keep and key. The text is captured by value because a held callback runs long
    // after the caller's string may be gone.
    void answer(const std::string& text, Keep keep, int key) {
        whenLaidOut(
            [this, text] {
                label->setText(text);
                // Noted before the close, so an answer that closes the dialog still appears in the
                // list itself.
                shown.push_back(text);
                if (text == "close") Close();
            },
            keep, key);
    }
    std::shared_ptr<component::K3Label> label;
    std::vector<std::string> shown;
};

class PendingAnswers : public uitest::Dialogs {};

TEST_F(PendingAnswers, AnswersBeforeTheLayoutShowOnceItIsBuiltByTheirRule) {
    struct Answer {
        const char* text;
        Keep keep;
        int key;
    };
    // In the third case "c" shares key 1 with "a": "a" is dropped and "c" goes to the back, behind
    // "b" of key 2, which gives b, c and not c, b.
    const struct {
        const char* name;
        std::vector<Answer> before;
        std::vector<std::string> shown;
    } cases[] = {
        {"the last of a key", {{"a", Keep::Last, 0}, {"b", Keep::Last, 0}}, {"b"}},
        {"all, in order", {{"a", Keep::All, 0}, {"b", Keep::All, 0}, {"c", Keep::All, 0}}, {"a", "b", "c"}},
        {"the last of each key, in the order of the last arrivals",
         {{"a", Keep::Last, 1}, {"b", Keep::Last, 2}, {"c", Keep::Last, 1}},
         {"b", "c"}},
        {"a replay that closes the dialog runs nothing after it",
         {{"close", Keep::All, 0}, {"late", Keep::All, 0}},
         {"close"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made directly, so it has no layout yet; createdialog below builds the layout into this
        // same object and replays what it holds.
        const auto d = std::make_shared<answerDialog>();
        for (const Answer& a : c.before) d->answer(a.text, a.keep, a.key);
        EXPECT_TRUE(d->shown.empty()) << "nothing runs before the layout";
        EXPECT_FALSE(d->layoutReady());
        K3UIManager::createdialog("dialogtest", d);
        EXPECT_EQ(d->shown, c.shown);
        EXPECT_TRUE(d->pendingReplies().empty());
        // The case that closes itself ends here, since the checks below need an open dialog.
        if (d->closed()) continue;
        EXPECT_EQ(d->label->text(), c.shown.back());
        d->answer("now", Keep::Last, 0);
        EXPECT_EQ(d->label->text(), "now") << "once laid out an answer shows at once";
        d->Close();
    }
}

TEST_F(PendingAnswers, ClosingBeforeTheLayoutDropsWhatWaits) {
    const auto d = std::make_shared<answerDialog>();
    d->answer("a", Keep::All, 0);
    d->answer("b", Keep::All, 0);
    // Both carry key 0, yet both wait: Keep::All replaces nothing.
    ASSERT_EQ(d->pendingReplies().size(), 2u);
    d->Close();
    EXPECT_TRUE(d->pendingReplies().empty());
    d->answer("c", Keep::All, 0);
    EXPECT_TRUE(d->pendingReplies().empty()) << "a closed dialog holds nothing";
    EXPECT_TRUE(d->shown.empty());
}

TEST(PendingReplies, TheOldestIsHandedOnFirstAndAnEmptyHolderHasNone) {
    component::PendingReplies<std::string> held;
    EXPECT_THROW(held.front(), rt::RangeError);
    held.hold("25", Keep::Last, 25);
    held.hold("99+5", Keep::Last, 99);
    held.hold("26", Keep::All, 26);
    // Takes out "99+5" and joins at the back, behind "26", so the order becomes 25, 26, 99+6.
    held.hold("99+6", Keep::Last, 99);
    EXPECT_EQ(held.front(), "25");
    std::vector<std::string> out;
    // One held again while the replay runs is handed on in the same replay.
    held.replay([&](const std::string& r) {
        out.push_back(r);
        // Held during the first of the calls, while "26" and "99+6" still wait, so it comes out
        // last.
        if (r == "25") held.hold("again", Keep::All, 0);
    });
    EXPECT_EQ(out, (std::vector<std::string>{"25", "26", "99+6", "again"}));
    EXPECT_TRUE(held.empty());
}

}  // namespace
