/*
 * Checks how the text of a class becomes a GenTree in the class registry. Script::LoadFromString
 * parses and registers at once, GenTree::hasScript does so from a file found by class name, and
 * Script::LoadFromFile finishes on a later turn of the frame driver. The registry behind
 * GenTree::Branch() is static and shared by the cases, so the fixture resets it around each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ascript/parse/Lex.h"
#include "ascript/parser/GNodeType.h"
#include "ascript/parser/GenTree.h"
#include "ascript/parser/Script.h"
#include "rt/Error.h"
#include "rt/FrameDriver.h"
#include "rt/Settings.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using ascript::parser::GenTree;
using ascript::parser::GNodeType;
using ascript::parser::Script;

namespace {

// Each case starts with an empty registry.
class Class : public ::testing::Test {
protected:
    void SetUp() override { Script::reset(); }
    // The corpus test counts the whole registry without resetting it first, so classes left behind
    // here would break it in a shared process.
    void TearDown() override { Script::reset(); }
};

std::shared_ptr<GenTree> registered(const std::string& name) {
    // find gives a pointer into the registry, or null for an unknown name; copying the shared_ptr
    // out keeps the tree alive even if the class is replaced later.
    auto* t = GenTree::Branch().find(name);
    return t ? *t : nullptr;
}

TEST_F(Class, ParsesAndRegistersTheClass) {
    testsupport::LogCapture log;
    auto t = Script::LoadFromString("class A { var x = 1; function f() { } }");
    EXPECT_EQ(registered("A"), t);
    EXPECT_EQ((*t->fields.find("x"))->gtype, GNodeType::AssignStm);
    EXPECT_EQ((*t->motheds.find("f"))->gtype, GNodeType::FunDecl);
    EXPECT_EQ(log.traces(), std::vector<std::string>{"脚本类:A解析完成,可以创建其实例了"});
    EXPECT_EQ(t->toString(),
              "package{\rclass A{\rAssignStm =\n- dynamic VarDecl x\n-ConstID 1\n\r"
              " void FunDecl f\n-Params\n-Stms\n\r}\r}");
}

TEST_F(Class, PackagesImportsAndBaseClasses) {
    auto c = GenTree::make("package a.b { import x.Y; class C { } }");
    EXPECT_EQ(c->Package, "a.b");
    EXPECT_EQ(c->name.value(), "C");
    EXPECT_EQ(c->toString(), "packagea.b{\rimport x.Y;\rclass C{\r}\r}");
    EXPECT_EQ(GenTree::make("package { class D { } }")->Package, "");
    EXPECT_EQ(GenTree::make("class B extends A { var v; }")->toString(),
              GenTree::make("class B { var v; }")->toString());
    // Text after the class is ignored.
    EXPECT_NE(GenTree::make("class E { } } } x = ;"), nullptr);
    EXPECT_EQ(GenTree::make("")->name, std::nullopt);
    EXPECT_FALSE(GenTree::Branch().has(""));
}

TEST_F(Class, MemberFormsOutsideTheGrammarFail) {
    // In the fifth text the line break saves public from the loader, but the class has no member
    // to take the word.
    for (const char* code : {"class A { static function f() { } }", "class A { const x = 1; }",
                             "class A { function get x() { } }", "class A { class B { } }",
                             "class A { public\n}", "class A { var x = 1, y; }"}) {
        EXPECT_THROW(Script::LoadFromString(code), rt::Error) << code;
        EXPECT_FALSE(GenTree::Branch().has("A")) << code;
    }
}

TEST_F(Class, VisibilityWordsOnTheirOwnLine) {
    // "public " with a blank is deleted by the loader; a line break keeps the word.
    auto t = Script::LoadFromString("class A {\npublic\nvar x;\nvar y;\nprivate\nfunction f() {}\n"
                                    "protected\n}");
    EXPECT_EQ((*t->fields.find("x"))->vis, "public");
    // y does not carry on the public given to x: a word covers one member.
    EXPECT_EQ((*t->fields.find("y"))->vis, "protected");
    EXPECT_EQ((*t->motheds.find("f"))->vis, "protected");  // the last word went to f
    // A word with no member after it goes back to the last member, here a field.
    t = Script::LoadFromString("class A {\nvar y;\nprivate\n}");
    EXPECT_EQ((*t->fields.find("y"))->vis, "private");
    EXPECT_THROW(Script::LoadFromString("class A {\nvar y;\nprivate\nstatic\n}"), rt::Error);
}

TEST_F(Class, LoaderDeletesTheFourWordsEverywhere) {
    auto t = Script::LoadFromString(
        "class A { public var s = \"private x\"; override function f() { } var mypublic = 1; "
        "protected var t; }");
    // childs[1] is the value side of the assignment; the deletion works on raw text, so it reaches
    // into the quoted string too.
    EXPECT_EQ((*t->fields.find("s"))->childs[1]->value().toString(), "x");
    EXPECT_TRUE(t->fields.has("my"));  // "mypublic " lost its last six letters and the blank
    EXPECT_TRUE(t->fields.has("t"));
    EXPECT_TRUE(t->motheds.has("f"));
}

TEST_F(Class, ALaterClassOrMemberReplacesTheEarlier) {
    auto first = Script::LoadFromString("class A { var x; function f() { } }");
    auto second = Script::LoadFromString("class A { function f(a) { } function f(b, c) { } var f; }");
    EXPECT_EQ(registered("A"), second);
    EXPECT_EQ(GenTree::Branch().size(), 1u);
    // childs[0] is the parameter list: two entries mean that f(b, c) won over f(a).
    EXPECT_EQ((*second->motheds.find("f"))->childs[0]->childs.size(), 2u);
    EXPECT_TRUE(second->fields.has("f"));  // a field and a method may share a name
    EXPECT_FALSE(second->fields.has("x"));
}

TEST_F(Class, FailedParseRegistersNothing) {
    auto kept = Script::LoadFromString("class A { var x; }");
    // The error sits in the body of f, after y has been read, so registering must wait until the
    // whole class is parsed.
    EXPECT_THROW(Script::LoadFromString("class A { var y; function f() { x = ; } }"), rt::Error);
    EXPECT_EQ(registered("A"), kept);
}

TEST_F(Class, RegistryIsBounded) {
    rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"script": {"maxClasses": 2}})"));
    Script::newScript("A");
    Script::newScript("B");
    // The limit counts names: A and B fill both places, so a third name throws.
    EXPECT_THROW(Script::newScript("C"), rt::Error);
    EXPECT_NO_THROW(Script::newScript("A"));  // replacing is always allowed
    EXPECT_EQ(GenTree::Branch().size(), 2u);
    // Settings are process-wide; without this the limit of two would reach later cases.
    rt::Settings::setCurrent(rt::Settings());
}

TEST_F(Class, NewScriptMakesAnEmptyRegisteredClass) {
    testsupport::LogCapture log;
    auto g = Script::newScript("____globalclass");
    EXPECT_EQ(registered("____globalclass"), g);
    EXPECT_TRUE(g->fields.empty() && g->motheds.empty());
    EXPECT_TRUE(log.traces().empty());  // the global class is not announced
}

TEST_F(Class, HasScriptLoadsAClassFileOnce) {
    testsupport::TempDir dir;
    dir.installRoots();
    // The file starts with a UTF-8 byte order mark, which must not disturb the parse. The literal
    // is split there because c is a hex digit and would be read as part of the \xBF escape.
    dir.write("app/script/A.as", "\xEF\xBB\xBF" "class A { var x = 1; }");
    // These two files exist, so the false answers for evil and S below come from refusing the name
    // and not from a missing file.
    dir.write("app/evil.as", "class evil { }");
    dir.write("app/script/sub/S.as", "class S { }");
    testsupport::LogCapture log;
    EXPECT_TRUE(GenTree::hasScript("A"));
    EXPECT_TRUE(GenTree::hasScript("A"));
    EXPECT_EQ(log.traces(), (std::vector<std::string>{"load==A", "脚本类:A解析完成,可以创建其实例了"}));

    log.clear();
    EXPECT_FALSE(GenTree::hasScript("B"));
    EXPECT_FALSE(GenTree::hasScript("B"));  // the folder is read again
    EXPECT_EQ(log.traces(), (std::vector<std::string>{"B不存在", "B不存在"}));

    log.clear();
    for (const char* name : {"../evil", "..\\evil", "..", "sub/S", "sub\\S", "/etc/passwd", "C:evil"})
        EXPECT_FALSE(GenTree::hasScript(name)) << name;
    // Unlike the missing B above, a refused name leaves no trace.
    EXPECT_TRUE(log.traces().empty());
    EXPECT_EQ(GenTree::Branch().size(), 1u);

    Script::fileAccess = false;
    EXPECT_FALSE(GenTree::hasScript("B"));
    EXPECT_TRUE(log.traces().empty());
}

TEST_F(Class, HasScriptPassesOnSyntaxErrorsOfTheFile) {
    testsupport::TempDir dir;
    dir.installRoots();
    dir.write("app/script/Bad.as", "class Bad { x = ; }");
    // A syntax error reaches the caller instead of becoming false, which would look like a missing
    // file.
    EXPECT_THROW(GenTree::hasScript("Bad"), rt::Error);
    EXPECT_FALSE(GenTree::Branch().has("Bad"));
}

TEST_F(Class, LoadFromFileCompletesOnALaterTurnAndRefusesNamesOutsideTheFolder) {
    testsupport::TempDir dir;
    dir.installRoots();
    dir.write("app/script/L.as", "class L { }");
    dir.write("app/other/M.as", "class M { }");
    dir.write("app/M.as", "class M { }");
    rt::FrameDriver driver;
    testsupport::LogCapture log;
    // Each of the eight names is refused with one logged error during the call itself, before the
    // driver has run. The last one writes its parent step in percent escapes.
    for (const std::string& name : std::vector<std::string>{"../script/L.as", dir.file("app/script/L.as"), "app:/script/L.as",
                             "http://host/script/L.as", "other/M.as", "script/../M.as", "script",
                             "script/%2e%2e/M.as"}) {
        Script::LoadFromFile(name);
    }
    EXPECT_EQ(log.errors().size(), 8u);
    // A missing file is asked for first and must not hold up the load of L after it.
    Script::LoadFromFile("script/missing.as");
    Script::LoadFromFile("script/L.as");
    EXPECT_FALSE(GenTree::Branch().has("L"));
    driver.runUntil([] { return GenTree::Branch().has("L"); }, 20);
    EXPECT_TRUE(GenTree::Branch().has("L"));
    // Extra turns give any late load time to register before the count is taken.
    driver.turns(3);
    EXPECT_EQ(GenTree::Branch().size(), 1u);
}

}  // namespace
