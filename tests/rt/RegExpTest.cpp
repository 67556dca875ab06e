/*
 * Checks the regular expression class and the functions match, replace, search and split against
 * tables of patterns, subjects and wanted results. Text goes in and comes out as UTF-8 while
 * indexes and lengths count UTF-16 units, so the two-unit smile in many subjects exposes code that
 * counts bytes or characters instead. An expression built with "g" carries a lastIndex that exec
 * and test read and move, which makes the order of calls matter in those tests. Further tests
 * cover escape and anyOf, which build patterns from plain words, and the limits that stop runaway
 * backtracking.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "rt/Error.h"
#include "rt/RegExp.h"
#include "rt/Text.h"

namespace {

using V = std::vector<std::string>;

const std::string kZhong = "中";
const std::string kWen = "文";
// Four bytes in UTF-8 and two UTF-16 units, where 中 and 文 take three bytes and one unit each.
const std::string kSmile = "😀";

TEST(RegExp, PatternsOfTheGameMatch) {
    struct Case {
        const char* pattern;
        std::string subject;
        // An empty optional means no match, which differs from a match of the empty text:
        // "^[0-9]*$" finds "" in "" but nothing in "12a".
        std::optional<std::string> match;
        // Counted in units: in "玩家[12区]" the bracket stands at 2, though six bytes come before it.
        int index;
    } cases[] = {
        {"event:.*?>", "<a href='event:open'>x</a>", "event:open'>", 9},
        {"<i>.*?<\\/i>", "a<i>x</i>b<i>y</i>", "<i>x</i>", 1},
        {"size\\=['|\"].*?['|\"]", "<font size='20' color='#fff'>", "size='20'", 6},
        {"size\\=['|\"].*?['|\"]", "<font size=\"9\">", "size=\"9\"", 6},
        {"event:|'>|\\\">", "<a href=\"x\">", "\">", 10},
        {"app\\:|\\.vmpk", "res/a.vmpk", ".vmpk", 5},
        {"\\[\\d*区\\]", "玩家[12区]", "[12区]", 2},
        {"\\[\\d*区\\]", "[区]", "[区]", 0},
        {"\\*", "a*b", "*", 1},
        {"^[0-9]*$", "12345", "12345", 0},
        {"^[0-9]*$", "", "", 0},
        {"^[0-9]*$", "12a", std::nullopt, 0},
        {"(IOS)", "ver IOS 9", "IOS", 4},
        {"(?:ab)+c", "xababc", "ababc", 1},
        {"[\\u4e00-\\u9fa5]+", "ab" + kZhong + kWen + "cd", kZhong + kWen, 2},
        {"\\uD83D\\uDE00", "a" + kSmile, kSmile, 1},
        {"\\x41\\u0042", "xAB", "AB", 1},
    };
    for (const Case& c : cases) {
        rt::RegExp re(c.pattern);
        const auto m = re.exec(c.subject);
        // An ASSERT, since the code below reads *c.match as soon as m holds a value, and that must
        // not be an empty optional.
        ASSERT_EQ(m.has_value(), c.match.has_value()) << c.pattern << " on " << c.subject;
        if (!m) continue;
        EXPECT_EQ(m->text(), *c.match) << c.pattern;
        EXPECT_EQ(m->index, c.index) << c.pattern;
        EXPECT_EQ(m->input, c.subject);
    }
}

TEST(RegExp, DialectOfTheRuntime) {
    struct Case {
        const char* pattern;
        const char* flags;
        // The subject with U+2028 is written as two literals because a hex escape takes in the hex
        // digits that follow it, and "b" is one.
        std::string subject;
        // True when the pattern is found anywhere in the subject. For "(a)?\1b" on "b" the group
        // stays unset, \1 then matches the empty text, and "b" completes the match.
        bool matches;
    } cases[] = {
        // "." stops only at CR and LF unless "s" is given.
        {"a.b", "", "a\rb", false},
        {"a.b", "", "a\nb", false},
        {"a.b", "", "a\xE2\x80\xA8" "b", true},
        {"a.b", "s", "a\nb", true},
        {"a.b", "", "a" + kZhong + "b", true},
        {"a.b", "", "a" + kSmile + "b", true},
        // "$" without "m" only at the very end; "m" works on CR and LF lines.
        {"a$", "", "a\n", false},
        {"^b$", "", "a\nb", false},
        {"^b$", "m", "a\nb\r\nc", true},
        // \d, \w and \s are ASCII classes.
        {"\\d", "", "１", false},  // full-width 1
        {"\\w", "", kZhong, false},
        {"\\w", "", "_", true},
        // Case folding covers Latin-1, Greek and Cyrillic.
        {"при", "i", "ПРИ", true},
        {"été", "i", "ÉTÉ", true},
        {"σ", "i", "Σ", true},
        {"σ", "", "Σ", false},
        {"abc", "i", "xABCx", true},
        // Empty classes, unset back references and extended mode.
        {"[^]", "", "\n", true},
        {"a[]", "", "a", false},
        {"(a)?\\1b", "", "b", true},
        {"a b # note", "x", "ab", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::RegExp(c.pattern, c.flags).test(c.subject), c.matches)
            << "/" << c.pattern << "/" << c.flags << " on " << c.subject;
}

TEST(RegExp, FlagsAndSource) {
    rt::RegExp re("a+", "mgxyis");
    EXPECT_EQ(re.source(), "a+");
    // Flags come back in alphabetical order whatever order they were given in, and "y" is dropped
    // without an error.
    EXPECT_EQ(re.flags(), "gimsx");
    EXPECT_TRUE(re.global() && re.ignoreCase() && re.multiline() && re.dotall() && re.extended());
    rt::RegExp plain("(a)(?:b)(c)");
    EXPECT_EQ(plain.flags(), "");
    EXPECT_FALSE(plain.global());
    // (a) and (c) count; (?:b) does not capture.
    EXPECT_EQ(plain.captureCount(), 2);
    EXPECT_TRUE(rt::RegExp().test("anything"));
}

TEST(RegExp, BadPatternsThrowSyntaxError) {
    // The constructor itself throws, so a broken pattern is noticed before exec can run. The rows
    // include a range whose minimum exceeds its maximum, quantifiers with nothing to repeat and a
    // group name used twice.
    for (const char* p : {"(", "[a", "a{2,1}", "*a", "a)", "\\", "(?<n>a)(?<n>b)", "a**"}) {
        EXPECT_THROW(rt::RegExp re(p), rt::SyntaxError) << p;
    }
    try {
        rt::RegExp re("ab(");
        FAIL();
    } catch (const rt::SyntaxError& e) {
        EXPECT_NE(e.message().find("ab("), std::string::npos) << e.message();
    }
}

TEST(RegExp, ExecWithGlobalWalksLastIndexInUnits) {
    rt::RegExp re("a", "g");
    const std::string s = kZhong + "a" + kSmile + "a";  // 中 a 😀 a: a at 1 and 4
    auto m = re.exec(s);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->index, 1);
    // lastIndex is the unit just past the match, 1 + 1 = 2. The next search starts there, at the
    // smile, and finds the second "a" at 4.
    EXPECT_EQ(re.lastIndex(), 2);
    m = re.exec(s);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->index, 4);
    EXPECT_EQ(re.lastIndex(), 5);
    // The search from 5, the end of the subject, fails, and the failure puts lastIndex back to 0.
    EXPECT_FALSE(re.exec(s));
    EXPECT_EQ(re.lastIndex(), 0);

    re.setLastIndex(3);  // inside the pair: the search starts after it
    m = re.exec(s);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->index, 4);

    // 99 lies past the five units, which counts as a failed search and resets lastIndex. The same
    // call then succeeds from the start.
    re.setLastIndex(99);
    EXPECT_FALSE(re.test(s));
    EXPECT_EQ(re.lastIndex(), 0);
    EXPECT_TRUE(re.test(s));
    EXPECT_EQ(re.lastIndex(), 2);

    // Without g, lastIndex is neither used nor moved by a match.
    rt::RegExp once("a");
    once.setLastIndex(3);
    m = once.exec(s);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->index, 1);
    EXPECT_EQ(once.lastIndex(), 3);
}

TEST(RegExp, CopiesShareCodeButNotLastIndex) {
    rt::RegExp a("x", "g");
    rt::RegExp b = a;
    EXPECT_TRUE(a.test("xx"));
    EXPECT_EQ(a.lastIndex(), 1);
    EXPECT_EQ(b.lastIndex(), 0);
    EXPECT_EQ(b.source(), "x");
}

TEST(RegExp, ExecReportsUnsetGroups) {
    rt::RegExp re("(a)|(b)");
    const auto m = re.exec("xb");
    ASSERT_TRUE(m);
    // Entry 0 is the whole match, followed by one entry per capturing group.
    ASSERT_EQ(m->groups.size(), 3u);
    EXPECT_EQ(m->text(), "b");
    EXPECT_FALSE(m->groups[1]);
    EXPECT_EQ(m->groups[2], "b");
    // group() gives "" for an unset group and for a number past the last one; the optionals in
    // groups are what tell unset from empty.
    EXPECT_EQ(m->group(1), "");
    EXPECT_EQ(m->group(7), "");
    EXPECT_EQ(m->index, 1);
}

TEST(RegExp, MatchGivesAllTextsWithGlobal) {
    rt::RegExp tokens("event:|'>|\\\">", "g");
    EXPECT_EQ(rt::match("<a href='event:go'>t</a><a href=\"event:b\">", tokens),
              (V{"event:", "'>", "event:", "\">"}));
    // An empty match is found before each of the three letters and at the end. After one, the
    // search has to step on by a character, or it would find the same place forever.
    EXPECT_EQ(rt::match("abc", rt::RegExp("x*", "g")), (V{"", "", "", ""}));
    EXPECT_EQ(rt::match("abc", rt::RegExp("z", "g")), V{});
    // Without "g" the list is the first match followed by its groups, with "" for the unset (x)?.
    EXPECT_EQ(rt::match("ver IOS", rt::RegExp("(I)(x)?OS")), (V{"IOS", "I", ""}));
    EXPECT_EQ(rt::match("abc", rt::RegExp("z")), V{});
    EXPECT_EQ(rt::match(kZhong + kSmile, rt::RegExp(".", "g")), (V{kZhong, kSmile}));

    rt::RegExp re("a", "g");
    re.setLastIndex(2);
    EXPECT_EQ(rt::match("aaa", re), (V{"a", "a", "a"}));  // starts at 0 whatever lastIndex is
    EXPECT_EQ(re.lastIndex(), 0);
}

TEST(RegExp, ReplaceExpandsCodes) {
    const std::string s = "It's the end of the world";
    struct Case {
        const char* pattern;
        const char* flags;
        // A number code takes two digits if such a group exists, else one: with two groups "$10"
        // is group 1 and a "0", with twelve "$12" is group 12. A code that names no group stays as
        // written, like "$3" in the row with (e)(n).
        const char* with;
        // In the row with twelve groups the match is "the end of t". Groups 12, 11 and 1 give "t
        // t", and the remaining "he world" follows.
        std::string want;
    } cases[] = {
        {"the", "", "a", "It's a end of the world"},
        {"the", "g", "a", "It's a end of a world"},
        {"(t)(h)(e)", "", "$3$2$1", "It's eht end of the world"},
        {"end", "", "[$&|$`|$']", "It's the [end|It's the | of the world] of the world"},
        {"end", "", "$$ $0 $00 $1 $01 $2 $12 $9 $99 $1a $",
         "It's the $ $0 $00 $1 $01 $2 $12 $9 $99 $1a $ of the world"},
        {"(e)(n)", "", "$10-$01-$2$3", "It's the e0-e-n$3d of the world"},
        {"(t)(h)(e)( )(e)(n)(d)( )(o)(f)( )(t)", "", "$12$11$1", "It's t the world"},
        {"(x)?end", "", "[$1]", "It's the [] of the world"},
        {"x*", "g", "-", "-I-t-'-s- -t-h-e- -e-n-d- -o-f- -t-h-e- -w-o-r-l-d-"},
        {"^", "gm", ">", ">It's the end of the world"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::replace(s, rt::RegExp(c.pattern, c.flags), c.with), c.want) << c.pattern;
}

TEST(RegExp, NeverSplitsACharacter) {
    const std::string mixed = kZhong + "a" + kWen + "a" + kSmile;
    EXPECT_EQ(rt::replace(mixed, rt::RegExp("a", "g"), "-"), kZhong + "-" + kWen + "-" + kSmile);
    EXPECT_EQ(rt::replace(mixed, rt::RegExp(".", "g"), "[$&]"),
              "[" + kZhong + "][a][" + kWen + "][a][" + kSmile + "]");
    EXPECT_EQ(rt::replace(kZhong + kWen, rt::RegExp("", "g"), "|"),
              "|" + kZhong + "|" + kWen + "|");
    // The units are 中 0, a 1, 文 2, a 3, and the smile 4 and 5.
    EXPECT_EQ(rt::search(mixed, rt::RegExp(kSmile)), 4);
    EXPECT_EQ(rt::split(kZhong + kSmile + kWen, rt::RegExp("")), (V{kZhong, kSmile, kWen}));
    // Every character that "." finds is whole, and the units add up.
    rt::RegExp dot(".", "g");
    int units = 0;
    // The loop ends because "g" moves lastIndex past each match until exec finds nothing. The
    // matches start at 0, 1, 2, 3 and 4, and the last adds two units, which makes 6.
    while (auto m = dot.exec(mixed)) {
        EXPECT_EQ(m->index, units);
        EXPECT_TRUE(rt::isValidUtf8(m->text()));
        units += rt::length(m->text());
    }
    EXPECT_EQ(units, rt::length(mixed));
}

TEST(RegExp, ReplaceWithFunction) {
    rt::RegExp re("(" + kZhong + ")(x)?", "g");
    std::vector<int> indexes;
    const std::string out = rt::replace(kSmile + kZhong + "b" + kZhong, re,
                                        [&](const rt::RegExpMatch& m) {
                                            indexes.push_back(m.index);
                                            EXPECT_EQ(m.group(1), kZhong);
                                            EXPECT_FALSE(m.groups[2]);
                                            EXPECT_EQ(m.input, kSmile + kZhong + "b" + kZhong);
                                            return std::string("$&");  // taken as it is
                                        });
    EXPECT_EQ(out, kSmile + "$&b$&");
    EXPECT_EQ(indexes, (std::vector<int>{2, 4}));
    EXPECT_EQ(re.lastIndex(), 0);

    // A replacement function may run other expressions.
    const std::string nested =
        rt::replace("a1 b2", rt::RegExp("\\w\\d", "g"), [](const rt::RegExpMatch& m) {
            // Without "g" one digit is replaced, so "a1" becomes "a#". The outer replace has to
            // keep its place while this one runs.
            return rt::replace(m.text(), rt::RegExp("\\d"), "#");
        });
    EXPECT_EQ(nested, "a# b#");
}

TEST(RegExp, Search) {
    EXPECT_EQ(rt::search("a" + kZhong + kSmile + "b", rt::RegExp("b")), 4);
    EXPECT_EQ(rt::search("abc", rt::RegExp("x")), -1);
    rt::RegExp g("b", "g");
    g.setLastIndex(3);
    // The search starts at 0 and leaves lastIndex alone, so the "b" at 1 is found although
    // lastIndex is 3.
    EXPECT_EQ(rt::search("abc", g), 1);
    EXPECT_EQ(g.lastIndex(), 3);
}

TEST(RegExp, SplitFollowsTheRuntime) {
    struct Case {
        std::string subject;
        // On "ab" the greedy "a*" takes the "a" as a separator and leaves "" and "b", while the
        // lazy "a*?" matches the empty text and cuts between the characters.
        const char* pattern;
        // Captured texts go in between the parts, with "" for an unset group. An empty subject
        // gives one empty part, or an empty list if the pattern can match the empty text.
        V want;
    } cases[] = {
        {"a,b;c", "[,;]", {"a", "b", "c"}},
        {"abc", "", {"a", "b", "c"}},
        {"a1b2c", "(\\d)", {"a", "1", "b", "2", "c"}},
        {"", "x", {""}},
        {"", "x*", {}},
        {"ab", "a*?", {"a", "b"}},
        {"ab", "a*", {"", "b"}},
        {" a  b ", "\\s+", {"", "a", "b", ""}},
        {"a1b", "(x)?1", {"a", "", "b"}},
        {"A<B>bold</B>and<CODE>coded</CODE>", "<(\\/)?([^<>]+)>",
         {"A", "", "B", "bold", "/", "B", "and", "", "CODE", "coded", "/", "CODE", ""}},
        {kZhong + "," + kWen, ",", {kZhong, kWen}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::split(c.subject, rt::RegExp(c.pattern)), c.want) << c.pattern;
}

TEST(RegExp, EscapeMakesLiteralPatterns) {
    // The text with a NUL passes its length, 8, because a string built from the bare literal would
    // end at "nul".
    const std::string texts[] = {
        "a.b*c+?^$()[]{}|\\/-=:!<>#&~'\"`@%,;",
        "tab\there\nnl\r\x01\x7F",
        kZhong + "[1]" + kSmile,
        "a b # c",
        std::string("nul\0byte", 8),
        // The blanks beyond ASCII that an extended pattern also skips: NEL, the two marks, the
        // line and paragraph separators.
        "a\xC2\x85" "b\xE2\x80\x8E" "c\xE2\x80\x8F" "d\xE2\x80\xA8" "e\xE2\x80\xA9" "f",
    };
    for (const std::string& t : texts) {
        // Under "x" bare blanks and "#" notes drop out of a pattern, so escape has to protect them
        // as well, without knowing the flags.
        for (const char* flags : {"", "x", "i"}) {
            rt::RegExp re(rt::RegExp::escape(t), flags);
            const auto m = re.exec("<<" + t + ">>");
            ASSERT_TRUE(m) << t << " /" << flags;
            EXPECT_EQ(m->text(), t);
            EXPECT_EQ(m->index, 2);
        }
    }
    EXPECT_FALSE(rt::RegExp(rt::RegExp::escape("a.b")).test("axb"));
    EXPECT_TRUE(rt::RegExp(rt::RegExp::escape("\xFF")).test(rt::toWellFormed("\xFF")));
}

TEST(RegExp, AnyOfMasksWordsLongestFirst) {
    const std::string bad = "坏";
    const std::string badMan = bad + "人";
    // 坏人 has to be tried before 坏, or "坏人" would become "*人". The empty word has to be left out,
    // as it would match everywhere. "A.B" is masked through "i", while "axb" stays because the dot
    // is literal.
    rt::RegExp re = rt::RegExp::anyOf({bad, badMan, "a.b", "", "Ab.c", bad}, "gi");
    EXPECT_EQ(rt::replace("x" + badMan + "y" + bad + "A.B axb ab.C", re, "*"), "x*y** axb *");
    // With no usable word the expression matches nothing, not even an empty subject, unlike an
    // empty pattern.
    EXPECT_FALSE(rt::RegExp::anyOf({}).test("anything"));
    EXPECT_FALSE(rt::RegExp::anyOf({""}).test(""));
}

TEST(RegExp, AnyOfHandlesLongWordLists) {
    std::vector<std::string> words;
    // The closing 中 keeps one word from being the start of another, as "w7" would be of "w70".
    for (int i = 0; i < 30000; ++i) words.push_back("w" + std::to_string(i) + kZhong);
    rt::RegExp re = rt::RegExp::anyOf(words, "g");
    const std::string text = "a w29999" + kZhong + " b w7" + kZhong + " w12345" + kZhong + "x";
    EXPECT_EQ(rt::match(text, re), (V{"w29999" + kZhong, "w7" + kZhong, "w12345" + kZhong}));
    EXPECT_EQ(rt::replace(text, re, "*"), "a * b * *x");
    auto m = re.exec(text);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->index, 2);
    // The exec above left lastIndex at 9, the start 2 plus the seven units of the word, and search
    // still reports 2.
    EXPECT_EQ(rt::search(text, re), 2);
}

TEST(RegExp, RunawayPatternsEndAsNoMatch) {
    // Exponential backtracking stops at the step limit.
    EXPECT_FALSE(rt::RegExp("(a+)+$").test(std::string(40, 'a') + "!"));
    // Deep backtracking over a long subject stops at the depth or memory limit.
    const std::string many(200000, 'a');
    rt::RegExp deep("^(a|b)*$");
    EXPECT_FALSE(deep.test(many + "!"));
    deep.test(many);  // may match or hit a limit; either way it returns
    const std::string out = rt::replace(many, rt::RegExp("(a)*", "g"), "");
    // Either the whole run is replaced, or a limit is hit and the subject comes back unchanged; a
    // half-replaced text is not accepted.
    EXPECT_TRUE(out.empty() || out == many);
}

TEST(RegExp, BadUtf8InSubjectsReadsAsReplacement) {
    // E4 B8 are the first two bytes of a three-byte character, and the cut sequence reads as one
    // U+FFFD, not two.
    const std::string s = "a\xFF" "b\xE4\xB8";
    EXPECT_EQ(rt::match(s, rt::RegExp(".", "g")), (V{"a", "\xEF\xBF\xBD", "b", "\xEF\xBF\xBD"}));
    EXPECT_EQ(rt::search(s, rt::RegExp("b")), 2);
    // Bad bytes outside the match are written out as U+FFFD too, so those stretches do not come
    // back byte for byte.
    EXPECT_EQ(rt::replace(s, rt::RegExp("b"), "c"), "a\xEF\xBF\xBD" "c\xEF\xBF\xBD");
    EXPECT_TRUE(rt::RegExp("\xFF").test(s));  // a bad pattern byte is U+FFFD as well
}

}  // namespace
