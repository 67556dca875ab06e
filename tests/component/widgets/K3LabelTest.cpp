// The label: plain and rich text, the word filter, font sizes scaled to the screen, alignment.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "component/K3Label.h"
#include "component/widgets/WidgetFixture.h"
#include "starling/events/Event.h"
#include "support/TempDir.h"
#include "support/starling/HeadlessStage.h"

namespace {

using component::K3Label;
using uitest::Widgets;

// Whole strings are compared, so the quotes and the case of the attribute name must come through
// unchanged: SIZE="24" at 2 gives SIZE="48". 13 at 1.5 is 19.5 and becomes 20. A unit such as px
// is dropped, and a value that is no number turns into the text NaN instead of being left alone.
TEST(K3LabelSizes, RichTextFontSizesScaleAndRoundHalvesUp) {
    struct Case {
        const char* html;
        double factor;
        const char* scaled;
    } cases[] = {
        {"<font size='12'>a</font>", 2, "<font size='24'>a</font>"},
        {"<font size='12'>a</font><font SIZE=\"24\">b</font>", 2, "<font size='24'>a</font><font SIZE=\"48\">b</font>"},
        {"<font size='13'>a</font>", 1.5, "<font size='20'>a</font>"},
        {"<font size='12px'>a</font>", 2, "<font size='24'>a</font>"},
        {"<font size='big'>a</font>", 2, "<font size='NaN'>a</font>"},
        {"no tags at all", 2, "no tags at all"},
        // Only a tag's attribute is a size: not the text, nor the end of a link's value.
        {"a size='12' b", 2, "a size='12' b"},
        {"<a href='event:username+xsize='><font color='#00ccff'>xsize=</font></a><font size='12'>a</font>", 2,
         "<a href='event:username+xsize='><font color='#00ccff'>xsize=</font></a><font size='24'>a</font>"},
    };
    for (const auto& c : cases) EXPECT_EQ(K3Label::scaleFontSizes(c.html, c.factor), c.scaled) << c.html;
}

TEST(K3LabelSizes, ALabelAtContentScale2StoresAndDrawsTheScaledSize) {
    testsupport::TempDir dir;
    dir.installRoots();
    // The label takes its factor from the running stage, so this test builds its own instead of
    // using the Widgets fixture: a 200 x 150 stage shown at 400 x 300 gives 400 / 200 = 2. The
    // factor is asserted first because every size expected below is worked out with it.
    testsupport::HeadlessStage stage(200, 150, 400, 300);
    ASSERT_EQ(stage.starling().contentScaleFactor(), 2);
    auto l = std::make_shared<K3Label>();
    l->setSize(180, 40);
    stage.root()->addChild(l);
    l->setHtmlText("<font size='12'>十二</font><font size='24'>二十四</font>");
    EXPECT_EQ(l->text(), "<font size='24'>十二</font><font size='48'>二十四</font>");
    EXPECT_EQ(l->m_TextField()->text(), l->text());
    EXPECT_TRUE(l->m_TextField()->isHtmlText());
    EXPECT_TRUE(l->m_TextField()->mutiLine());
    EXPECT_EQ(l->m_TextField()->fontName(), "");  // rich text keeps the format's font

    // A copy shows the same sizes, not scaled a second time.
    auto copy = std::make_shared<K3Label>();
    // The source's text already holds the scaled sizes 24 and 48. If clone() sent it through the
    // scaling of setHtmlText() again, the copy would read 48 and 96.
    copy->clone(l);
    EXPECT_EQ(copy->text(), l->text());
}

TEST_F(Widgets, TheWordFilterMasksWhatIsShownNotWhatIsKept) {
    // The pattern list is reached through a static call and shared by all components. It is
    // emptied before the test so that only this word is masked, and again at the end so that later
    // tests in the same process see unfiltered text.
    component::K3Component::m_cPatternV().clear();
    component::K3Component::setFilterText("坏词");
    auto l = place(std::make_shared<K3Label>(), 10, 10);
    l->setSize(200, 30);
    l->setFilter(true);
    l->setText("一个坏词而已");
    // The two-character word shrinks to a single asterisk, so the shown text is shorter than the
    // kept one. text() must still return what was set.
    EXPECT_EQ(l->m_TextField()->text(), "一个*而已");
    EXPECT_EQ(l->text(), "一个坏词而已");
    EXPECT_EQ(l->m_TextField()->fontName(), "msyh");
    l->setFilter(false);
    // The text is set again after the filter is switched off, so the check covers a text set with
    // the filter off, not a redraw by setFilter() itself.
    l->setText("一个坏词");
    EXPECT_EQ(l->m_TextField()->text(), "一个坏词");
    component::K3Component::m_cPatternV().clear();
}

TEST_F(Widgets, AnEmptyTextTakesTheFieldOffTheDisplay) {
    auto l = place(std::make_shared<K3Label>(), 10, 10);
    l->setText("有字");
    // The test holds its own pointer to the field, so it can tell that the label keeps this same
    // object while it is off the display and puts it back for the next text, plain or rich.
    auto field = l->m_TextField();
    EXPECT_EQ(field->parent(), l.get());
    l->setText("");
    EXPECT_EQ(l->m_TextField(), field);
    EXPECT_EQ(field->parent(), nullptr);
    EXPECT_EQ(l->text(), "");
    l->setHtmlText("<b>x</b>");
    EXPECT_EQ(field->parent(), l.get());
    l->setHtmlText("");
    EXPECT_EQ(field->parent(), nullptr);
}

// A keyword sets both axes at once. One that names a single side centres the other axis: "top"
// gives center and top, "left" gives left and center.
TEST_F(Widgets, AlignmentKeywordsAndTheStoredAlignments) {
    struct Case {
        const char* keyword;
        const char* h;
        const char* v;
    } cases[] = {
        {"left", "left", "center"},     {"right", "right", "center"},    {"center", "center", "center"},
        {"top", "center", "top"},       {"bottom", "center", "bottom"},  {"topleft", "left", "top"},
        {"topright", "right", "top"},   {"bottomleft", "left", "bottom"}, {"bottomright", "right", "bottom"},
        {"middle", "center", "center"},
    };
    // One label runs through all rows, so each keyword has to replace both values left by the row
    // before: "middle" must undo the right and bottom of "bottomright".
    auto l = std::make_shared<K3Label>();
    for (const auto& c : cases) {
        l->setHVAlign(c.keyword);
        EXPECT_EQ(l->m_TextField()->hAlign(), c.h) << c.keyword;
        EXPECT_EQ(l->m_TextField()->vAlign(), c.v) << c.keyword;
    }
    // Stored only: an existing field keeps its alignment; a field made later takes it.
    l->setHAlign("right");
    // The last row, "middle", left the field at center, and the setHAlign("right") after it must
    // not reach that field.
    EXPECT_EQ(l->m_TextField()->hAlign(), "center");
    auto fresh = std::make_shared<K3Label>();
    // No field exists yet on this label. The first m_TextField() call below makes it, and it takes
    // both stored alignments.
    fresh->setHAlign("right");
    fresh->setVAlign("bottom");
    EXPECT_EQ(fresh->m_TextField()->hAlign(), "right");
    EXPECT_EQ(fresh->m_TextField()->vAlign(), "bottom");
}

// Both labels get the same setters in the same order; they differ only in when the field is made.
// For the late one the label must remember each value and apply it when the field is made, for the
// early one each setter must reach the field directly.
TEST_F(Widgets, AFieldMadeAfterTheSettersMatchesOneMadeBefore) {
    auto late = std::make_shared<K3Label>();
    auto early = std::make_shared<K3Label>();
    // Called for its effect: the getter makes the field when there is none.
    early->m_TextField();
    for (const auto& l : {late, early}) {
        l->setSize(100, 30);
        l->setTextColor(0x123456);
        // 3000000000 is above 2147483647, the largest signed 32-bit value, so the size comparison
        // below also covers a size that fits only in an unsigned one.
        l->setFontsize(3000000000u);
        l->setFontName("simsun");
        l->setHVAlign("bottomright");
        l->setBatchable(true);
        l->setText("");
        l->setHtmlText("");
    }
    // An empty text needs no field: none is on the display.
    EXPECT_EQ(late->numChildren(), 0);
    EXPECT_TRUE(late->batchable());
    // This first access makes the late label's field. The child count above has to be read before
    // it, or it would no longer tell that the empty texts made none.
    const auto a = late->m_TextField();
    const auto b = early->m_TextField();
    EXPECT_TRUE(a->batchable());
    EXPECT_TRUE(b->batchable());
    EXPECT_EQ(a->format().size(), b->format().size());
    EXPECT_EQ(a->color(), b->color());
    EXPECT_EQ(a->fontName(), b->fontName());
    EXPECT_EQ(a->hAlign(), b->hAlign());
    EXPECT_EQ(a->vAlign(), b->vAlign());
    EXPECT_EQ(a->width(), b->width());
    EXPECT_EQ(a->height(), b->height());
    EXPECT_EQ(a->text(), b->text());
    // The two fields belong to different labels, so equal parents here mean that neither field is
    // on the display.
    EXPECT_EQ(a->parent(), b->parent());
}

// What a label's field shows and where, and what the label measures and hits.
std::string fieldState(K3Label& l) {
    // Bounds and hit are read before m_TextField(), which would make a missing field. This way the
    // label has to measure and hit correctly while it only keeps its text.
    const auto r = l.getBounds(&l);
    const auto hit = l.hitTest({2, 2});
    std::string out = std::to_string(r.width) + "x" + std::to_string(r.height) + (hit ? " hit" : " no hit");
    const auto& f = l.m_TextField();
    const auto& fmt = f->format();
    // The field's index and the child count are part of the string, so two labels also differ when
    // the field sits at another depth among the children.
    return out + "|" + f->text() + "|" + fmt.font() + "|" + std::to_string(fmt.size()) + "|" +
           std::to_string(fmt.color()) + "|" + fmt.horizontalAlign() + fmt.verticalAlign() + "|" +
           std::to_string(f->width()) + "x" + std::to_string(f->height()) + (f->isHtmlText() ? " html" : "") +
           "|at " + std::to_string(l.getChildIndex(f)) + " of " + std::to_string(l.numChildren());
}

// Runs the same steps on a label that may put off making its field and on one that makes it at
// once, then compares the two state strings. A setter whose effect depends on whether the field
// exists yet shows up as a difference.
TEST_F(Widgets, AKeptTextMakesTheFieldItWouldHaveMade) {
    using Step = std::function<void(K3Label&)>;
    // Order within a case is the point. With setText("x"), setHAlign("right"), setText("y"), the
    // early field keeps the alignment it had at "x", so the late label must not apply the stored
    // "right" when it finally makes its field.
    const std::vector<std::pair<const char*, std::vector<Step>>> cases = {
        {"the layout's text step",
         {[](K3Label& l) { l.setText("文字1"); }, [](K3Label& l) { l.setTextColor(0xFFFFFF); },
          [](K3Label& l) { l.setFontsize(14); }, [](K3Label& l) { l.setHVAlign("left"); },
          [](K3Label& l) { l.setFontName("msyh"); }, [](K3Label& l) { l.setText("文字1"); },
          [](K3Label& l) { l.setSize(30, 20); }}},
        {"no font name: plain text in msyh, an empty name set in between",
         {[](K3Label& l) { l.setSize(40, 20); }, [](K3Label& l) { l.setText("a"); },
          [](K3Label& l) { l.setFontName(""); }, [](K3Label& l) { l.setText("b"); }}},
        {"a font name emptied after the text",
         {[](K3Label& l) { l.setText("a"); }, [](K3Label& l) { l.setFontName(""); }}},
        {"emptied: the field is kept off the display",
         {[](K3Label& l) { l.setText("x"); }, [](K3Label& l) { l.setText(""); }}},
        {"a stored alignment after the text leaves the field's",
         {[](K3Label& l) { l.setText("x"); }, [](K3Label& l) { l.setHAlign("right"); },
          [](K3Label& l) { l.setText("y"); }}},
        {"a child control after the text goes over it",
         {[](K3Label& l) { l.setText("t"); },
          [](K3Label& l) { l.addChild(std::make_shared<component::K3Component>()); }}},
        {"rich text after a kept one", {[](K3Label& l) { l.setText("t"); }, [](K3Label& l) { l.setHtmlText("<b>r</b>"); }}},
        {"a masked text", {[](K3Label& l) { l.setFilter(true); }, [](K3Label& l) { l.setText("一个坏词而已"); }}},
        {"a masked text, then the same unmasked",
         {[](K3Label& l) { l.setFilter(true); }, [](K3Label& l) { l.setText("坏词"); },
          [](K3Label& l) { l.setFilter(false); }, [](K3Label& l) { l.setText("坏词"); }}},
        {"a masked text, then rich text",
         {[](K3Label& l) { l.setFilter(true); }, [](K3Label& l) { l.setText("坏词"); },
          [](K3Label& l) { l.setHtmlText("<b>r</b>"); }}},
        {"a kept text, then a listener and an empty text",
         {[](K3Label& l) { l.setText("a"); },
          [](K3Label& l) { l.addEventListener(starling::events::Event::REMOVED, rt::fn([] {})); },
          [](K3Label& l) { l.setText(""); }}},
    };
    component::K3Component::m_cPatternV().clear();
    component::K3Component::setFilterText("坏词");
    for (const auto& [name, steps] : cases) {
        // The early one is heard arriving, so it makes its field at once.
        auto box = std::make_shared<starling::display::Sprite>();
        // ADDED bubbles in Starling, so a listener on the box hears what is added further down. It
        // has to be registered before the label goes in and before the first step.
        box->addEventListener(starling::events::Event::ADDED, rt::fn([] {}));
        auto early = std::make_shared<K3Label>();
        box->addChild(early);
        auto late = std::make_shared<K3Label>();
        for (const auto& step : steps) {
            step(*late);
            step(*early);
        }
        // fieldState() makes the late label's field, so each pair of labels serves one case and is
        // read only after its last step.
        EXPECT_EQ(fieldState(*late), fieldState(*early)) << name;
    }
    component::K3Component::m_cPatternV().clear();

    // A copy of a label whose field is not made yet shows the same.
    auto tpl = std::make_shared<K3Label>();
    tpl->setSize(50, 20);
    tpl->setFontsize(18);
    tpl->setText("复制");
    auto copy = std::make_shared<K3Label>();
    // The clone is taken before anything asks the template for its field; the fieldState() call
    // below would make it and hide the case meant here.
    copy->clone(tpl);
    EXPECT_EQ(fieldState(*copy), fieldState(*tpl));
}

TEST_F(Widgets, TheLabelsPropertiesReachItsField) {
    auto l = std::make_shared<K3Label>();
    // The defaults are read before any setter. The default colour has its top byte set as well, so
    // it differs from plain white, 0xFFFFFF.
    EXPECT_EQ(l->fontsize(), 16u);
    EXPECT_EQ(l->textColor(), 0xFFFFFFFFu);
    l->setSize(120, 40);
    l->setFontsize(24);
    l->setTextColor(0xEADF9D);
    l->setFontName("msyh");
    // The size, font and colour set above were stored first and reach the field as it is made. The
    // setWidth() below then tests the other way, a change passed on to an existing field.
    auto f = l->m_TextField();
    EXPECT_EQ(f->fontSize(), 24u);
    EXPECT_EQ(f->color(), 0xEADF9Du);
    EXPECT_EQ(f->width(), 120);
    l->setWidth(90);
    EXPECT_EQ(f->width(), 90);
    EXPECT_EQ(l->width(), 90);
}

}  // namespace
