#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rt/Application.h"
#include "rt/FocusEvent.h"
#include "rt/Function.h"
#include "rt/KeyboardEvent.h"
#include "starling/native/StageText.h"
#include "support/starling/HeadlessStage.h"
#include "support/starling/Keyboard.h"

using namespace starling;
using native::StageText;
using testsupport::HeadlessStage;

namespace {

struct Log : rt::Object {
    std::vector<std::string> lines;
    rt::Function on(const std::string& tag) {
        return rt::fn(this, [this, tag](rt::Event& e) {
            std::string line = tag + ":" + e.type();
            if (auto* f = dynamic_cast<rt::FocusEvent*>(&e)) {
                auto other = std::dynamic_pointer_cast<StageText>(f->relatedObject());
                line += other ? "<" + other->fontFamily : "<null";
            }
            if (auto* k = dynamic_cast<rt::KeyboardEvent*>(&e)) line += "#" + std::to_string(k->keyCode);
            lines.push_back(line);
        });
    }
};

std::shared_ptr<StageText> field(HeadlessStage& h, const std::string& name, double x) {
    auto f = std::make_shared<StageText>();
    f->fontFamily = name;  // names the field in the logs
    f->setViewPort(geom::Rectangle(x, 10, 60, 20));
    f->setStage(&h.nativeStage());
    return f;
}

}  // namespace

TEST(StageText, RestrictAndMaxCharsFilterWhatIsTyped) {
    HeadlessStage h(200, 60);
    testsupport::Keyboard keys(h);
    struct Case {
        std::optional<std::string> restrict;
        int maxChars;
        const char* typed;
        const char* expected;
    } cases[] = {
        {"0-9", 0, "12ab34", "1234"},            // digits only refuses letters
        {"0-9", 3, "123456", "123"},
        {std::nullopt, 2, "中文字", "中文"},      // a Chinese character counts as one
        {std::nullopt, 3, "a\xF0\x9F\x98\x80" "b", "a\xF0\x9F\x98\x80"},  // outside the BMP: two
        {"^0-9", 0, "a1b2", "ab"},
        {"a-c\\-", 0, "abcd-", "abc-"},
        {"", 0, "abc", ""},                       // an empty list takes nothing
        {"\xE4\xB8\x80-\xE9\xBE\xA5", 0, "x中y", "中"},  // CJK range
    };
    for (const auto& c : cases) {
        auto f = field(h, "f", 10);
        f->setRestrict(c.restrict);
        f->setMaxChars(c.maxChars);
        f->assignFocus();
        keys.commit(c.typed);
        EXPECT_EQ(f->text(), c.expected) << c.typed;
        f->dispose();
    }
}

TEST(StageText, CompositionCommitEditingAndChangeEvents) {
    HeadlessStage h(200, 60);
    testsupport::Keyboard keys(h);
    auto f = field(h, "f", 10);
    auto log = std::make_shared<Log>();
    f->addEventListener(rt::Event::CHANGE, log->on("f"));
    f->addEventListener(rt::KeyboardEvent::KEY_DOWN, log->on("f"));
    h.nativeStage().addEventListener(rt::KeyboardEvent::KEY_DOWN, log->on("stage"));

    keys.commit("x");  // no focus: nothing happens
    EXPECT_EQ(f->text(), "");
    f->assignFocus();
    keys.compose("zhong");
    EXPECT_EQ(f->composition(), "zhong");
    EXPECT_EQ(f->text(), "");
    keys.commit("中");
    EXPECT_EQ(f->composition(), "");
    keys.commit("ab");
    EXPECT_EQ(f->text(), "中ab");
    EXPECT_EQ(f->selectionActiveIndex(), 3);
    keys.key(SDLK_LEFT);
    keys.key(SDLK_LEFT);
    keys.key(SDLK_BACKSPACE);  // the Chinese character, whole
    EXPECT_EQ(f->text(), "ab");
    keys.key(SDLK_BACKSPACE);  // at the start: no change
    keys.key(SDLK_RETURN);     // single line: only the key event
    EXPECT_EQ(f->text(), "ab");
    f->setText("set");  // the setter sends no "change"
    f->setStage(nullptr);
    keys.key(SDLK_ESCAPE);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"f:change", "f:change", "f:keyDown#37",
                                                    "f:keyDown#37", "f:keyDown#8", "f:change",
                                                    "f:keyDown#8", "f:keyDown#13",
                                                    "stage:keyDown#27"}));
}

TEST(StageText, FocusMovesBetweenInputsNamingTheOther) {
    HeadlessStage h(200, 60);
    auto a = field(h, "a", 10);
    auto b = field(h, "b", 100);
    auto log = std::make_shared<Log>();
    for (auto* f : {a.get(), b.get()}) {
        f->addEventListener(rt::FocusEvent::FOCUS_IN, log->on(f->fontFamily));
        f->addEventListener(rt::FocusEvent::FOCUS_OUT, log->on(f->fontFamily));
    }
    a->assignFocus();
    h.tap(110, 15);  // into b's viewport
    EXPECT_TRUE(b->hasFocus());
    h.tap(5, 50);  // outside every input: the focus goes
    EXPECT_EQ(h.nativeStage().focus(), nullptr);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"a:focusIn<null", "a:focusOut<b", "b:focusIn<a",
                                                    "b:focusOut<null"}));
}

TEST(StageText, AGoneInputIsNeverReachedThroughTheFocus) {
    HeadlessStage h(200, 60);
    testsupport::Keyboard keys(h);
    auto b = field(h, "b", 100);
    {
        // Disposed while focused: the focus goes, and a later tap and keys reach only b.
        auto a = field(h, "a", 10);
        a->assignFocus();
        a->dispose();
        EXPECT_EQ(h.nativeStage().focus(), nullptr);
        a->assignFocus();
        EXPECT_EQ(h.nativeStage().focus(), nullptr);
        h.tap(15, 15);
        h.tap(110, 15);
        EXPECT_TRUE(b->hasFocus());
        keys.commit("x");
        EXPECT_EQ(a->text(), "");
    }
    {
        // Hidden while focused: the keys no longer reach it.
        auto d = field(h, "d", 10);
        d->assignFocus();
        d->setVisible(false);
        EXPECT_EQ(h.nativeStage().focus(), nullptr);
        keys.commit("z");
        EXPECT_EQ(d->text(), "");
        d->dispose();
    }
    {
        // Destroyed while focused, without a dispose.
        auto c = field(h, "c", 10);
        c->assignFocus();
        c.reset();
        EXPECT_EQ(h.nativeStage().focus(), nullptr);
        h.tap(15, 15);
        h.tap(110, 15);
        keys.commit("y");
        EXPECT_EQ(b->text(), "xy");
    }
    b->dispose();

    // The stage goes first (a dialog kept past its window): the input is left without one and
    // can still be focused, typed into and disposed.
    auto stage = std::make_unique<HeadlessStage>(200, 60);
    auto d = field(*stage, "d", 10);
    d->assignFocus();
    ASSERT_TRUE(d->hasFocus());
    stage.reset();
    EXPECT_EQ(d->stage(), nullptr);
    EXPECT_FALSE(d->hasFocus());
    d->assignFocus();
    d->setViewPort(geom::Rectangle(0, 0, 30, 20));
    d->dispose();
}

TEST(StageText, CompleteComesOnALaterTurnAndPasswordsShowStars) {
    HeadlessStage h(200, 60);
    auto f = std::make_shared<StageText>();
    int completes = 0;
    auto owner = std::make_shared<Log>();
    f->addEventListener(rt::Event::COMPLETE, rt::fn(owner.get(), [&] { ++completes; }));
    f->setViewPort(geom::Rectangle(0, 0, 50, 20));
    f->setStage(&h.nativeStage());
    EXPECT_EQ(completes, 0);
    h.frame();
    EXPECT_EQ(completes, 1);
    h.frame();
    EXPECT_EQ(completes, 1);

    f->setText("中a\xF0\x9F\x98\x80");
    f->setDisplayAsPassword(true);
    EXPECT_EQ(f->displayText(), "****");  // one star per character
}

TEST(StageText, SnapshotUsesTheTextEngineAndShowsNoCaret) {
    HeadlessStage h(200, 60);
    // A stand-in engine: each character is a 4-pixel block in the text colour.
    StageText::setRenderer({[](const StageText&, std::string_view t) { return 4.0 * t.size(); },
                            [](const StageText& f, std::string_view t, native::BitmapData& bd,
                               double x, double y) {
                                bd.fillRect(geom::Rectangle(x, y, 4.0 * t.size(), 4),
                                            0xFF000000u | f.color);
                            }});
    auto f = field(h, "f", 10);
    f->color = 0xFF0000;
    f->setText("ab");
    f->assignFocus();
    native::BitmapData bd(60, 20, true, 0);
    f->drawViewPortToBitmapData(bd);
    StageText::setRenderer({});
    EXPECT_EQ(bd.getPixel32(3, 5), 0xFFFF0000u);   // the text
    EXPECT_EQ(bd.getPixel32(0, 0), 0u);            // no frame
    EXPECT_EQ(bd.getPixel32(11, 10), 0u);          // no caret
}

// The focused input on the overlay: its frame, two typed characters drawn by the runtime text
// field, a third one being composed (underlined), and the caret after them.
TEST(StageText, ScreenshotOfAFocusedInputWithItsCaret) {
    HeadlessStage h(80, 40);
    testsupport::Keyboard keys(h);
    h.stage().setColor(0x303030);
    auto f = std::make_shared<StageText>();
    f->color = 0xFFFFFF;
    f->fontSize = 12;
    f->setViewPort(geom::Rectangle(10, 10, 60, 20));
    f->setStage(&h.nativeStage());
    f->assignFocus();
    keys.commit("12");
    keys.compose("a");
    h.frame();
    EXPECT_TRUE(h.matchesReference("stage_text_focused"));
}
