/*
 * Checks the token list that Lex builds from source text, with the type, word, value and line of
 * its tokens, and the traces it writes for text it cannot read. Lexing runs in the constructor, so
 * a LogCapture has to be in place before the Lex is made. An unexpected character costs a trace
 * but not the rest of the text: lexing goes on behind it. describe turns a list into one line of
 * text for the comparisons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ascript/parse/Lex.h"
#include "ascript/parse/TokenType.h"
#include "ascript/parse/Trace.h"
#include "rt/Array.h"
#include "support/LogCapture.h"

using ascript::parse::Lex;
using ascript::parse::Token;
using TT = ascript::parse::TokenType;

namespace {

// "kind word=value@line" per token, joined by " | ".
std::string describe(const Lex& lex) {
    // A missing list is kept apart from an empty one, which gives an empty string.
    if (!lex.words()) return "(null)";
    std::string out;
    for (const Token& t : *lex.words()) {
        if (!out.empty()) out += " | ";
        out += std::to_string(t.type) + " " + std::string(t.word) + "=" + t.valueText() + "@" +
               std::to_string(t.line);
    }
    return out;
}

TEST(Lex, RealisticClassFileGivesItsTokensAndTracesTheStrayQuestionMark) {
    const std::string src =
        "package 游戏 {\r\n// a\r\n/* b */// c\r\nclass 角色 {\r\n  var x = 0x1F + #1f;\r\n"
        "  var s = \"\\u4e2d\\\"\";\r\n  x = a ? b : c;\r\n}\r\n}";
    testsupport::LogCapture log;
    Lex lex(src);
    EXPECT_EQ(describe(lex),
              "42 package=package@0 | 1 游戏=游戏@0 | 21 {={@0 | "
              "10 class=class@3 | 1 角色=角色@3 | 21 {={@3 | "
              "17 var=var@4 | 1 x=x@4 | 3 ===@4 | 2 1F=31@4 | 4 +=+@4 | 2 1f=31@4 | 27 ;=;@4 | "
              "17 var=var@5 | 1 s=s@5 | 3 ===@5 | 2 \\u4e2d\"=\\u4e2d\"@5 | 27 ;=;@5 | "
              "1 x=x@6 | 3 ===@6 | 1 a=a@6 | 1 b=b@6 | 32 :=:@6 | 1 c=c@6 | 27 ;=;@6 | "
              "22 }=}@7 | 22 }=}@8");
    ASSERT_EQ(log.traces().size(), 1u);
    // The question mark is at index 93, with a CR LF and a Chinese character counting as one each;
    // 94 is the place after it, where the quoted rest begins.
    EXPECT_EQ(log.traces()[0],
              "词法分析Error:   x = a ? b : c;词法分析出错:94Unexpected  b : c;\n}\n} encountered"
              "当前位置=94");
    EXPECT_EQ(lex.words()->at(4).linestr, "class 角色 {");
    EXPECT_EQ(lex.words()->at(9).value().toNumber(), 31);
    EXPECT_TRUE(lex.words()->at(9).value().kind() == rt::Value::Kind::Uint);
}

// undot is passed as the second argument of Lex and joins a dotted name into one token; traces is
// the number of errors reported.
struct Case {
    const char* src;
    bool undot;
    const char* tokens;
    size_t traces;
};

TEST(Lex, EdgeCases) {
    const Case cases[] = {
        {"a+=1;", false, "1 a=a@0 | 3 +==+=@0 | 2 1=1@0 | 27 ;=;@0", 0},
        {"a++ - - b", false, "1 a=a@0 | 7 ++=++@0 | 4 -=-@0 | 4 -=-@0 | 1 b=b@0", 0},
        {"0x1F #1f", false, "2 1F=31@0 | 2 1f=31@0", 0},
        {"0X1", false, "2 0=0@0 | 1 X1=X1@0", 0},
        {"0x #", false, "2 =0@0 | 2 =0@0", 0},
        {"0x1FFFFFFFF", false, "2 1FFFFFFFF=4294967295@0", 0},
        {"1.2.3 007 1.5", false, "2 1.2.3=NaN@0 | 2 007=7@0 | 2 1.5=1.5@0", 0},
        {"1_2 12ab", false, "1 1_2=1_2@0 | 2 12=12@0 | 1 ab=ab@0", 0},
        {"a.b", false, "1 a=a@0 | 25 .=.@0 | 1 b=b@0", 0},
        {"a.b", true, "1 a.b=a,b@0", 0},
        {"x a.", true, "1 x=x@0", 1},
        {"static override each instanceof as is in", false,
         "1 static=static@0 | 1 override=override@0 | 55 each=each@0 | 6 instanceof=instanceof@0 | "
         "6 as=as@0 | 6 is=is@0 | 6 in=in@0",
         0},
        {"true false null", false, "2 true=true@0 | 2 false=false@0 | 2 null=null@0", 0},
        {"'a\\'b' \"\\u0041\\/\\\\\\t\"", false, "2 a\\'b=a\\'b@0 | 2 \\u0041/\\\t=\\u0041/\\\t@0", 0},
        {"a // c", false, "1 a=a@0", 0},
        {"a/* x\ny */b", false, "1 a=a@0 | 1 b=b@1", 0},
        {"a /***/ b", false, "1 a=a@0 | 1 b=b@0", 0},
        {"a / b", false, "1 a=a@0 | 4 /=/@0 | 1 b=b@0", 0},
        {"a ? b", false, "1 a=a@0 | 1 b=b@0", 1},
        {"'x\ny' z\nw", false, "2 x\ny=x\ny@0 | 1 z=z@0 | 1 w=w@1", 0},
        {"=== &= >>= !", false, "6 =====@0 | 3 ===@0 | 4 &=&@0 | 3 ===@0 | 4 >>=>>@0 | 3 ===@0 | 40 !=!@0", 0},
        {"a\xC2\xA0\xE3\x80\x80" "b", false, "1 a=a@0 | 1 b=b@0", 0},
        {"é ж", false, "", 2},
        {"'open", false, "", 1},
        {"x /* open", false, "1 x=x@0", 1},
        {"a\xFF" "b", false, "1 a=a@0 | 1 b=b@0", 1},
    };
    for (const Case& c : cases) {
        testsupport::LogCapture log;
        Lex lex(c.src, c.undot);
        EXPECT_EQ(describe(lex), c.tokens) << c.src;
        EXPECT_EQ(log.traces().size(), c.traces) << c.src;
    }
}

TEST(Lex, CrLfAndLoneCrReadAsLf) {
    Lex lf("a\nb\n\nc // x\nd");
    Lex crlf("a\r\nb\r\n\r\nc // x\r\nd");
    Lex cr("a\rb\r\rc // x\rd");
    EXPECT_EQ(describe(lf), describe(crlf));
    EXPECT_EQ(describe(lf), describe(cr));
    // Fixes the content as well, since three lists that are wrong alike would pass above.
    EXPECT_EQ(describe(lf), "1 a=a@0 | 1 b=b@1 | 1 c=c@3 | 1 d=d@4");
}

TEST(Lex, FortyOneCommentsAheadOfATokenReportTheLineFeedAfterTheLast) {
    for (int n : {40, 41}) {
        std::string src;
        for (int i = 0; i < n; ++i) src += "// c\n";
        src += "x";
        testsupport::LogCapture log;
        Lex lex(src);
        ASSERT_EQ(lex.words()->size(), 1u);
        // With 41, the line feed reported as unexpected is not counted as a line.
        EXPECT_EQ(lex.words()->at(0).line, 40);
        EXPECT_EQ(log.traces().size(), n == 40 ? 0u : 1u) << n;
    }
}

TEST(Lex, NamesAreArraysOfTheirDottedParts) {
    Lex lex("a.b.c", true);
    rt::Value v = lex.words()->at(0).value();
    ASSERT_TRUE(v.isArray());
    EXPECT_EQ(v.asArray()->length(), 3u);
    EXPECT_EQ(v.toString(), "a,b,c");
    EXPECT_EQ(Lex("return").words()->at(0).value().toString(), "return");
    EXPECT_TRUE(Lex("null").words()->at(0).value().isNull());
}

TEST(Lex, NullOrEmptySourceHasNoTokenList) {
    EXPECT_EQ(Lex().words(), nullptr);
    EXPECT_EQ(Lex("").words(), nullptr);
    EXPECT_NE(Lex(" ").words(), nullptr);
}

TEST(Lex, ErrorTracesAreBoundedInLengthAndNumber) {
    // Each question mark is one error, and the long name behind them gives the traces a long rest
    // to quote, which puts the length limit to the test.
    std::string src(200, '?');
    src += std::string(10000, 'a');
    testsupport::LogCapture log;
    Lex lex(src);
    ASSERT_EQ(lex.words()->size(), 1u);
    EXPECT_EQ(lex.errorCount(), 200);
    ASSERT_EQ(log.traces().size(), static_cast<size_t>(Lex::kMaxTracedErrors) + 1);
    for (const auto& line : log.traces()) EXPECT_LE(line.size(), ascript::parse::kMaxTraceBytes);
    // Of the 200 errors 100 are traced; the others are summed up in this last line.
    EXPECT_EQ(log.traces().back(), "词法分析: 100 further lexical errors not traced");
}

TEST(Lex, KeywordHelpers) {
    EXPECT_TRUE(Token::iskeyword("each"));
    EXPECT_TRUE(Token::iskeyword("as"));
    EXPECT_FALSE(Token::iskeyword("static"));
    EXPECT_FALSE(Token::iskeyword("a"));
    // A plain search in a bar-separated word list could find this text; the match must be of a
    // whole word.
    EXPECT_FALSE(Token::iskeyword("s|is"));
    EXPECT_EQ(Token::getTypeName("while"), "TokenType.keywhile");
    EXPECT_EQ(Token::getTypeName("("), "TokenType.LParent");
    // A sign with no name of its own is returned as it stands after the prefix.
    EXPECT_EQ(Token::getTypeName("+"), "TokenType.+");
}

}  // namespace
