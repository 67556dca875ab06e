// Splitting, trimming, the markup filter and the character classifier.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "starling/utils/StringProcess.h"

namespace {

using starling::utils::StringProcess;

TEST(StringProcess, SplitAndTrim) {
    EXPECT_EQ(StringProcess::SplitString("a,,b", ","), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(StringProcess::RStringClear(" a \r\n\t"), " a");
    EXPECT_EQ(StringProcess::LStringClear("\t\n a "), "a ");
    EXPECT_EQ(StringProcess::LRStringClear("\t a b \n"), "a b");
    EXPECT_EQ(StringProcess::LRStringClear(" \r\n\t "), "");
    // Only the four ASCII blanks go; other white space stays.
    EXPECT_EQ(StringProcess::LRStringClear("\u3000a\u00a0"), "\u3000a\u00a0");
}

TEST(StringProcess, HtmlReplace) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<b>Hi</b>", "bHib"},
        {"1 http 2 html 3", "1  2  3"},
        {"awwwxb", "ab"},
        {"a.cn b.cn", "a b.cn"},
        {"WWWa.COMb", "ab"},
        // "www" before a line break escapes the pattern; then the plain "www" goes.
        {"www\nx", "\nx"},
        {"a\\b/c", "abc"},
        {"中文.com", "中文"},
        {"x.c0m.C0M", "x"},
    };
    for (const auto& [text, want] : cases)
        EXPECT_EQ(StringProcess::htmlreplace(text), want) << text;
}

TEST(StringProcess, GetStringNumber) {
    struct Case {
        std::string text;
        std::string label;
        int count;
    };
    const std::vector<Case> cases = {
        {"  abc123  ", "英数混合", 6},
        {"xyz", "英文", 3},
        {"中文1", "中数混合", 3},
        {"!? ", "无", 0},
        {"", "无", 0},
        {"中a1", "中英数混合", 3},
        {"中a", "中英混合", 2},
        {"中文", "中文", 2},
        {"42", "数字", 2},
        {"ａ", "中文", 1},
        {"\xE2\x9C\x90", "中文", 1},  // U+2710 is 10000
    };
    for (const Case& c : cases) {
        const auto r = StringProcess::getStringNumber(c.text);
        ASSERT_EQ(r->length(), 2u);
        EXPECT_EQ(r->get(0).toString(), c.label) << c.text;
        EXPECT_EQ(r->get(1), rt::Value(c.count)) << c.text;
    }
}

TEST(StringProcess, CaseChange) {
    EXPECT_EQ(StringProcess::changeStringLowerUpperCase("aBc"), "ABC");
    EXPECT_EQ(StringProcess::changeStringLowerUpperCase("aBc", "lower"), "abc");
    EXPECT_EQ(StringProcess::changeStringLowerUpperCase("aBc", "Upper"), "abc");
}

}  // namespace
