// Colour values: construction, HLS in both directions, derived colours, the cache, and the XML
// attribute readers that make colours, numbers, rectangles and lists from attribute texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "rt/Array.h"
#include "rt/Convert.h"
#include "rt/Error.h"
#include "rt/Text.h"
#include "rt/Value.h"
#include "rt/Xml.h"
#include "starling/filters/DropShadowFilter.h"
#include "starling/filters/GlowFilter.h"
#include "starling/filters/GradientBevelFilter.h"
#include "starling/utils/K3Color.h"
#include "starling/utils/K3XmlParse.h"

namespace {

using starling::utils::K3Color;
using starling::utils::K3XmlParse;

TEST(K3Color, ConstructionAccessAndText) {
    // Alpha is held within 0 to 1: 2 becomes 1 and -1 becomes 0.
    EXPECT_EQ(K3Color(0xFF8000, 2).getAlpha(), 1);
    EXPECT_EQ(K3Color(0xFF8000, -1).getAlpha(), 0);
    EXPECT_EQ(K3Color(0xFF8000, 1).getARGB(), 0xFFFF8000u);
    // Half of 255 is 127.5, and the fraction is dropped, which gives 0x7F in the top byte.
    EXPECT_EQ(K3Color(0xFF8000, 0.5).getARGB(), 0x7FFF8000u);
    const K3Color c(0x123456);
    EXPECT_EQ(c.getRed(), 0x12u);
    EXPECT_EQ(c.getGreen(), 0x34u);
    EXPECT_EQ(c.getBlue(), 0x56u);
    EXPECT_EQ(K3Color(0xFF8000, 0.5).toString(), "K3Color(rgb:ff8000, alpha:0.5)");
    // The hex text has no leading zeros, so 0x0000FF prints as "ff".
    EXPECT_EQ(K3Color(0x0000FF).toString(), "K3Color(rgb:ff, alpha:1)");

    auto a = std::make_shared<K3Color>(0xFF, 1);
    EXPECT_TRUE(a->equals(rt::Value(a->clone())));
    EXPECT_FALSE(a->equals(rt::Value(std::make_shared<K3Color>(0xFF, 0.5))));
    // A bare number is not equal to a colour, even when it has the same RGB value.
    EXPECT_FALSE(a->equals(rt::Value(0xFF)));
    EXPECT_FALSE(a->equals(rt::Value::null()));
    EXPECT_EQ(K3Color::getWithARGB(0x80FF0000)->getRGB(), 0xFF0000u);
    // The way back divides the alpha byte by 255, so 0x80 gives 128/255, slightly more than a
    // half.
    EXPECT_DOUBLE_EQ(K3Color::getWithARGB(0x80FF0000)->getAlpha(), 128 / 255.0);
}

TEST(K3Color, HlsBothWays) {
    K3Color red(0xFF0000);
    // Pure red is reported as hue 1, although hue 0 names the same red when a colour is made from
    // HLS.
    EXPECT_EQ(red.getHue(), 1);
    EXPECT_EQ(red.getLuminance(), 0.5);
    EXPECT_EQ(red.getSaturation(), 1);
    K3Color grey(0x808080);
    EXPECT_EQ(grey.getHue(), 0);
    EXPECT_EQ(grey.getSaturation(), 0);
    EXPECT_DOUBLE_EQ(grey.getLuminance(), 128 / 255.0);
    // The HLS getters were already called on this colour, so results kept from the grey would show
    // up here as hue 0.
    grey.setRGB(0x00FF00);
    EXPECT_DOUBLE_EQ(grey.getHue(), 1.0 / 3);

    struct Case {
        double h, l, s;
        uint32_t rgb;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Out of range luminance is clamped, so -3 gives black, and NaN in hue or saturation gives RGB
    // 0. Half grey comes out as 7F7F80, with blue one higher than the other two channels.
    const std::vector<Case> cases = {
        {0, 0.5, 1, 0xFF0000},
        {1.0 / 3, 0.5, 1, 0x00FF00},
        {2.0 / 3, 0.5, 1, 0x0000FF},
        {0.5, 0.5, 0, 0x7F7F80},
        {0, 1, 0, 0xFFFFFF},
        {0, -3, 0, 0x000000},
        {nan, 0.5, 1, 0},
        {0, 0.5, nan, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(K3Color::getK3ColorWithHLS(c.h, c.l, c.s)->getRGB(), c.rgb)
            << c.h << " " << c.l << " " << c.s;
    // Hue 2 is clamped to 1 and saturation -1 to 0. The hue stays readable as 1 although the
    // colour is a grey, whose hue would be 0 if it were worked out from the RGB value.
    auto made = K3Color::getK3ColorWithHLS(2, 0.25, -1, 0.5);
    EXPECT_EQ(made->getHue(), 1);
    EXPECT_EQ(made->getLuminance(), 0.25);
    EXPECT_EQ(made->getSaturation(), 0);
    EXPECT_EQ(made->getAlpha(), 0.5);
}

TEST(K3Color, DerivedColours) {
    // The numbers fit a factor of 0.7 with fractions dropped: 255 * 0.7 = 178.5 gives B2, and 128
    // * 0.7 = 89.6 gives 59.
    EXPECT_EQ(K3Color(0xFF8000).darker()->getRGB(), 0xB25900u);
    // Brightening divides by the same factor: 128 / 0.7 = 182.8 gives B6.
    EXPECT_EQ(K3Color(0x808080).brighter()->getRGB(), 0xB6B6B6u);
    // Dividing zero would leave black unchanged, so it is lifted to 3 in each channel instead.
    EXPECT_EQ(K3Color(0x000000).brighter()->getRGB(), 0x030303u);
    // A channel of 1 is raised to 3 before the division, 3 / 0.7 = 4.2, which gives 4. The zero
    // channels beside it stay zero.
    EXPECT_EQ(K3Color(0x010000).brighter()->getRGB(), 0x040000u);
    EXPECT_EQ(K3Color(0xFFFFFF).brighter()->getRGB(), 0xFFFFFFu);
    EXPECT_EQ(K3Color(0x808080).brighter(1)->getRGB(), 0x808080u);
    EXPECT_EQ(K3Color(0xFF0000, 0.5).changeAlpha(3)->getAlpha(), 1);
    // One source colour serves all the calls below. Each returns a new colour, and the last check
    // shows that the source is untouched.
    K3Color red(0xFF0000, 0.5);
    EXPECT_EQ(red.changeHue(1.0 / 3)->getRGB(), 0x00FF00u);
    // Changing the hue keeps the alpha of the source.
    EXPECT_EQ(red.changeHue(1.0 / 3)->getAlpha(), 0.5);
    EXPECT_EQ(red.changeSaturation(0)->getRGB(), 0x7F7F80u);
    EXPECT_EQ(red.changeLuminance(1)->getRGB(), 0xFFFFFFu);
    EXPECT_EQ(red.offsetHLS(1.0 / 3, 0, 0)->getRGB(), 0x00FF00u);  // hue 1 + 1/3 wraps to 1/3
    EXPECT_EQ(red.scaleHLS(1, 0, 1)->getRGB(), 0x000000u);
    EXPECT_EQ(red.getRGB(), 0xFF0000u);
}

TEST(K3Color, CacheSharesColoursByChannelsAndAlpha) {
    // These compare pointers, so they ask for the very same object and not just for an equal
    // colour.
    EXPECT_EQ(K3Color::getK3Color(255, 128, 0), K3Color::getK3Color(255, 128, 0));
    EXPECT_EQ(K3Color::getK3Color(0, 0, 0), K3Color::getK3Color(0, 0, 0));
    EXPECT_EQ(K3Color::getK3Color(255, 128, 0), K3Color::get16K3Color(0xFF8000));
    // Alpha is part of the cache key: the same channels at half alpha are a separate object.
    EXPECT_NE(K3Color::getK3Color(255, 128, 0), K3Color::getK3Color(255, 128, 0, 0.5));
    // Channels above 255 are capped, under their own cache key.
    auto big = K3Color::getK3Color(300, 0, 0);
    EXPECT_EQ(big->getRGB(), 0xFF0000u);
    EXPECT_NE(big, K3Color::getK3Color(255, 0, 0));
    EXPECT_EQ(K3Color::getRGBWith(300, 0, 0), 0xFF0000u);
    // NON_COLOR has the same RGB value as BLACK and can be told apart from it by its pointer.
    EXPECT_NE(K3Color::NON_COLOR, K3Color::BLACK);
    EXPECT_EQ(K3Color::NON_COLOR->getRGB(), K3Color::BLACK->getRGB());
    EXPECT_EQ(K3Color::ROSE->getRGB(), 0xEA36D3u);
    EXPECT_EQ(K3Color::m_gbf7.ratios, (std::vector<double>{9, 14, 238, 183}));
    EXPECT_EQ(K3Color::m_gbf4.colors.size(), 9u);
    EXPECT_EQ(K3Color::createSaturationFilter(0.5), 0);
}

TEST(K3XmlParse, AttributeTextsOfTypedValues) {
    struct Case {
        std::string text;
        int32_t integer;
        bool truth;
    };
    // The integer is read from the front of the text and stops at the first character that does
    // not fit, so "12px" is 12 and "abc" is 0. A text counts as true when that integer is above
    // zero, which makes both "-1" and "true" false.
    const std::vector<Case> cases = {
        {"12", 12, true},   {"0x10", 16, true}, {"12px", 12, true},
        {"abc", 0, false},  {"", 0, false},     {"-1", -1, false},
        {"true", 0, false}, {"  7", 7, true},   {"0xFF0000", 0xFF0000, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(K3XmlParse::getIntFromXmlString(c.text), c.integer) << c.text;
        EXPECT_EQ(K3XmlParse::getBoolFromXmlString(c.text), c.truth) << c.text;
    }

    // Decimal and 0x forms are read as numbers. With a leading # or without a prefix the text is
    // not a number, and the colour comes out as 0. All 32 bits are kept, as the last pair shows.
    const std::vector<std::pair<std::string, uint32_t>> colours = {
        {"0xFFCC00", 0xFFCC00}, {"16711680", 0xFF0000},     {"#FF0000", 0},
        {"FF0000", 0},          {"0xFFFFFFFF", 0xFFFFFFFF},
    };
    for (const auto& [text, rgb] : colours) {
        auto c = K3XmlParse::getColorFromXmlString(text);
        ASSERT_TRUE(c) << text;
        EXPECT_EQ(c->getRGB(), rgb) << text;
        EXPECT_EQ(c->getAlpha(), 1);
    }
    // An empty text gives no colour at all, unlike an unreadable one, which gives black.
    EXPECT_FALSE(K3XmlParse::getColorFromXmlString(""));
    // The reader makes an object of its own and does not hand out the shared one from the cache.
    EXPECT_NE(K3XmlParse::getColorFromXmlString("0xFF8000"), K3Color::get16K3Color(0xFF8000));

    // Spaces around a part are ignored, and so is the fifth part.
    const auto r = K3XmlParse::getRectFromXmlString("1, 2 ,3,4,5");
    EXPECT_EQ(r.x, 1);
    EXPECT_EQ(r.y, 2);
    EXPECT_EQ(r.width, 3);
    EXPECT_EQ(r.height, 4);
    const auto cut = K3XmlParse::getRectFromXmlString("1,2");
    EXPECT_TRUE(std::isnan(cut.width) && std::isnan(cut.height));
    const auto empty = K3XmlParse::getRectFromXmlString("");
    // Splitting an empty text still yields one empty part, which reads as 0. The other three parts
    // are missing and become NaN.
    EXPECT_EQ(empty.x, 0);
    EXPECT_TRUE(std::isnan(empty.y));
    // Empty parts between commas are kept, but an empty text gives an empty list rather than a
    // list with one empty text.
    EXPECT_EQ(K3XmlParse::getArrayFromXmlString("a,,b"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(K3XmlParse::getArrayFromXmlString("").empty());
}

// The usual "x,y,w,h" of plain digits is read in one pass; texts at its borders must read as
// each part's own number (NaN for a missing part), the general rule.
TEST(K3XmlParse, RectPartsReadAsTheirNumbers) {
    // Each text is a plain rectangle or departs from one in some way: more digits, a sign, hex, a
    // fraction or exponent, an empty, missing or extra part, a trailing space or a byte outside
    // ASCII.
    const char* texts[] = {"10,20,30,40",      "123456789,1,2,3", "1234567890,1,2,3", "1,2,3,4,",
                           "1,2,3,4,5",        ",1,2,3",          "1,,3,4",           "1,2,3",
                           "-1,2,3,4",         "0x10,2,3,4",      "01,2,3,4",         "1.5,2,3,4e1",
                           "99999999999,0,0,0", "1,2,3,4 ",       "\xE4\xB8\xAD,1,2,3"};
    for (const char* text : texts) {
        const std::vector<std::string> parts = rt::split(text, ",");
        // Works out the expected number by splitting and converting each part. For "1,2,3" the
        // fourth part does not exist and gives NaN, while the empty second part of "1,,3,4" does
        // exist and is converted like the others.
        auto want = [&](size_t i) { return i < parts.size() ? rt::stringToNumber(parts[i]) : std::nan(""); };
        const auto r = K3XmlParse::getRectFromXmlString(text);
        const double got[] = {r.x, r.y, r.width, r.height};
        for (size_t i = 0; i < 4; ++i) {
            // NaN is not equal to itself, so a plain comparison would fail even when both sides
            // agree.
            if (std::isnan(want(i))) {
                EXPECT_TRUE(std::isnan(got[i])) << text << " part " << i;
            } else {
                EXPECT_EQ(got[i], want(i)) << text << " part " << i;
            }
        }
    }
}

TEST(K3XmlParse, ReadersOfXmlLists) {
    const rt::Xml doc = rt::Xml::parse(
        "<ui><item name='a'/><item name='b' size='0x20' on='1' color='0xFF0000' "
        "rect='1,2,3,4'/></ui>");
    const rt::XmlList items = doc.child("item");
    // Both items have a name, and the first one's is returned.
    EXPECT_EQ(K3XmlParse::getStringFromXMLList(items, "name"), "a");
    // The first item has no size, so the value comes from the second: 0x20 is 32.
    EXPECT_EQ(K3XmlParse::getIntFromXML(items, "size"), 32);
    EXPECT_TRUE(K3XmlParse::getBoolFromXML(items, "on"));
    EXPECT_FALSE(K3XmlParse::getBoolFromXML(items, "missing"));
    EXPECT_EQ(K3XmlParse::getColorFromXML(items, "color")->getRGB(), 0xFF0000u);
    EXPECT_FALSE(K3XmlParse::getColorFromXML(items, "missing"));
    EXPECT_EQ(K3XmlParse::getRectFromXML(items, "rect").height, 4);
    const auto none = K3XmlParse::getRectFromXML(items, "missing");
    // A missing attribute gives a rectangle of zeros, unlike an empty text passed to
    // getRectFromXmlString, which leaves NaN in three of the fields.
    EXPECT_TRUE(none.x == 0 && none.y == 0 && none.width == 0 && none.height == 0);
    EXPECT_EQ(K3XmlParse::getStringFromXML(items[1], "size"), "0x20");
    // On a single node a missing attribute reads as an empty text, but an empty Xml value in place
    // of the node is an error.
    EXPECT_EQ(K3XmlParse::getStringFromXML(items[0], "size"), "");
    EXPECT_THROW(K3XmlParse::getStringFromXML(rt::Xml(), "size"), rt::TypeError);
}


TEST(K3Color, FilterObjectsCarryTheirParameterSets) {
    auto glow = K3Color::filterOf(K3Color::SURROND)->params();
    EXPECT_EQ(glow.color, 0x1E1807u);
    EXPECT_EQ(glow.alpha, 1);
    EXPECT_EQ(glow.blurX, 2);
    EXPECT_EQ(glow.blurY, 2);
    EXPECT_EQ(glow.strength, 10);
    EXPECT_EQ(glow.quality, 3);
    EXPECT_FALSE(glow.inner || glow.knockout || glow.hideObject);

    auto shadow = K3Color::filterOf(K3Color::m_cDropSF);
    EXPECT_EQ(shadow->distance(), 0);
    // The filter's angle() is in radians, while the angle in a parameter set, such as the bevel's
    // 270 below, stays in degrees.
    EXPECT_NEAR(shadow->angle(), 2 * M_PI, 1e-9);  // 360 degrees
    EXPECT_EQ(shadow->color(), 0xFF0000u);
    EXPECT_DOUBLE_EQ(shadow->alpha(), 0.1);
    EXPECT_EQ(shadow->params().blurX, 10);
    EXPECT_EQ(shadow->params().strength, 2);

    // The bevel keeps its stops as listed, also where the ratios do not ascend.
    const auto& bevel = K3Color::filterOf(K3Color::m_gbf7)->params();
    EXPECT_EQ(bevel.distance, 4);
    EXPECT_EQ(bevel.angle, 270);
    EXPECT_EQ(bevel.colors, (std::vector<uint32_t>{0xFFF7BF, 0xDDCC3E, 0xC59529, 0xDC6F34}));
    EXPECT_EQ(bevel.ratios, (std::vector<double>{9, 14, 238, 183}));
    EXPECT_EQ(bevel.blurX, 14);
    EXPECT_EQ(bevel.strength, 6);
    EXPECT_EQ(bevel.type, "inner");

    // A named set has one shared object; a copy of it is another set and gets a new one.
    EXPECT_EQ(K3Color::filterOf(K3Color::m_gbf7), K3Color::filterOf(K3Color::m_gbf7));
    K3Color::GlowFilterParams copy = K3Color::SURROND;
    EXPECT_NE(K3Color::filterOf(copy), K3Color::filterOf(K3Color::SURROND));
}

TEST(K3Color, GetFilterByMode) {
    // Mode 1 gives the integer 0, not null. The kind is checked as well, because the two results
    // mean different things to a caller that tests for null.
    EXPECT_EQ(K3Color::getFilter(1).kind(), rt::Value::Kind::Int);
    EXPECT_EQ(K3Color::getFilter(1).toInt(), 0);
    for (int mode : {0, 4, -1}) EXPECT_TRUE(K3Color::getFilter(mode).isNull()) << mode;

    rt::Value two = K3Color::getFilter(2);
    rt::Value three = K3Color::getFilter(3);
    // These checks are fatal because the lines below use the lists directly.
    ASSERT_TRUE(two.isArray() && three.isArray());
    ASSERT_EQ(two.asArray()->length(), 2u);
    ASSERT_EQ(three.asArray()->length(), 2u);
    // The order in the list is fixed: the bevel comes first and the shadow second.
    auto bevel2 = two.asArray()->get(0).instanceAs<starling::filters::GradientBevelFilter>();
    auto shadow2 = two.asArray()->get(1).instanceAs<starling::filters::DropShadowFilter>();
    auto bevel3 = three.asArray()->get(0).instanceAs<starling::filters::GradientBevelFilter>();
    auto shadow3 = three.asArray()->get(1).instanceAs<starling::filters::DropShadowFilter>();
    EXPECT_EQ(bevel2, K3Color::filterOf(K3Color::m_gbf2));
    EXPECT_EQ(shadow2, K3Color::filterOf(K3Color::m_bbdsf));
    EXPECT_EQ(bevel3, K3Color::filterOf(K3Color::m_gbf3));
    EXPECT_EQ(shadow3, K3Color::filterOf(K3Color::m_cDropSF));
    // The two bevels hold the same values but are separate objects.
    ASSERT_TRUE(bevel2 && bevel3);
    EXPECT_NE(bevel2, bevel3);
    EXPECT_EQ(bevel2->params().colors, bevel3->params().colors);
    // Each call gives the same shared objects in a new list.
    rt::Value again = K3Color::getFilter(2);
    // The lists differ, so a caller that changes the one it got does not alter what the next call
    // returns.
    EXPECT_NE(again.asArray(), two.asArray());
    EXPECT_EQ(again.asArray()->get(1).instanceAs<starling::filters::DropShadowFilter>(), shadow2);
}

}  // namespace
