/*
 * Checks the script parser by comparing tree dumps, error messages and the tables of a class with
 * expected values. Small helpers wrap a piece of source in a lexer, let a throwaway class named T
 * declare one statement from it, and hand back the node, its dump or the message of the error. The
 * tests on declares keep one class through several parses, because they look at the fields,
 * methods, API and imports that parsing enters into it. Nesting and source size limits come from
 * the shared current settings, so a test that changes them puts the defaults back at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "ascript/parse/Lex.h"
#include "ascript/parser/GNode.h"
#include "ascript/parser/GNodeType.h"
#include "ascript/parser/GenTree.h"
#include "ascript/parser/Sandbox.h"
#include "rt/Error.h"
#include "rt/Settings.h"
#include "support/LogCapture.h"

using ascript::parse::Lex;
using ascript::parser::GenTree;
using ascript::parser::GNode;
using ascript::parser::GNodeType;
using ascript::parser::NodeRef;

namespace {

// Syntax errors begin with this name, which is why the messages of classes made here start with T
// or G.
std::shared_ptr<GenTree> classNamed(const char* name) {
    auto t = std::make_shared<GenTree>();
    t->name = name;
    return t;
}

// The class is a temporary that is gone on return, so tests can use just what the node itself
// keeps.
NodeRef parse(std::string_view code) { return classNamed("T")->declare(std::make_shared<Lex>(code)); }

// A null node becomes (none), which tells a missing tree from an empty dump. An error thrown by
// toString passes on to the caller.
std::string dump(std::string_view code) {
    NodeRef n = parse(code);
    return n ? n->toString() : "(none)";
}

// The message of the error a parse of one statement (or of a whole class) raises.
std::string failure(std::string_view code, bool wholeClass = false) {
    try {
        // The tree is discarded in both branches, as only the error counts. GenTree::make takes
        // the class name from the source, so its messages carry that name instead of T.
        if (wholeClass) GenTree::make(code);
        else parse(code);
    } catch (const rt::Error& e) {
        return e.message();
    }
    // Reached when nothing was thrown, so an error that failed to come shows up as this text in
    // the comparison.
    return "(no error)";
}

// The tree is the expected toString text: one line per node, with dashes for the depth, then the
// node type and its word. For 1 + 2 * 3 the root MOP + has no dash, the constant 1 and MOP * have
// one, and 2 and 3 have two.
struct DumpCase {
    const char* code;
    const char* tree;
};

// Arithmetic groups to the left and comparisons to the right: 1 - 2 - 3 is (1 - 2) - 3, but a < b
// + 1 == c is a < ((b + 1) == c). The operators << and & share the level of +, so a << 1 + 1 is (a
// << 1) + 1, unlike in C++.
TEST(Parser, ExpressionDumps) {
    // The keys and values of an object literal are flat siblings, so b:, still needs a value slot
    // and gets a ConstID with an empty word. Numbers are dumped by value, 0x10 as 16.
    const DumpCase cases[] = {
        {"1 + 2 * 3", "MOP +\n-ConstID 1\n-MOP *\n--ConstID 2\n--ConstID 3\n"},
        {"1 - 2 - 3", "MOP -\n-MOP -\n--ConstID 1\n--ConstID 2\n-ConstID 3\n"},
        {"a << 1 + 1", "MOP +\n-MOP <<\n--IDENT\n---VarID a\n--ConstID 1\n-ConstID 1\n"},
        {"a & b + c", "MOP +\n-MOP &\n--IDENT\n---VarID a\n--IDENT\n---VarID b\n-IDENT\n--VarID c\n"},
        {"(a + b) * c", "MOP *\n-MOP +\n--IDENT\n---VarID a\n--IDENT\n---VarID b\n-IDENT\n--VarID c\n"},
        {"a || b && c", "LOP ||\n-IDENT\n--VarID a\n-LOP &&\n--IDENT\n---VarID b\n--IDENT\n---VarID c\n"},
        {"a < b + 1 == c",
         "COP <\n-IDENT\n--VarID a\n-COP ==\n--MOP +\n---IDENT\n----VarID b\n---ConstID 1\n"
         "--IDENT\n---VarID c\n"},
        // All five levels at once.
        {"a || b < c + d * -e",
         "LOP ||\n-IDENT\n--VarID a\n-COP <\n--IDENT\n---VarID b\n--MOP +\n---IDENT\n----VarID c\n"
         "---MOP *\n----IDENT\n-----VarID d\n----Nagtive\n-----IDENT\n------VarID e\n"},
        {"-a * b", "MOP *\n-Nagtive\n--IDENT\n---VarID a\n-IDENT\n--VarID b\n"},
        {"!a == b", "COP ==\n-LOPNot\n--IDENT\n---VarID a\n-IDENT\n--VarID b\n"},
        {"x in o", "COP in\n-IDENT\n--VarID x\n-IDENT\n--VarID o\n"},
        {"a.b[c].d;", "IDENT\n-VarID a\n-VarID b\n-Index\n--IDENT\n---VarID c\n-VarID d\n"},
        // A member call that ends the statement carries its argument list twice.
        {"o.m(a);",
         "FunCall\n-IDENT\n--VarID o\n--VarID m\n---EXPS\n----IDENT\n-----VarID a\n"
         "-EXPS\n--IDENT\n---VarID a\n"},
        // So does one that ends the chain inside an expression; a call inside the chain does not.
        {"o.m(a) + 1",
         "MOP +\n-FunCall\n--IDENT\n---VarID o\n---VarID m\n----EXPS\n-----IDENT\n------VarID a\n"
         "--EXPS\n---IDENT\n----VarID a\n-ConstID 1\n"},
        {"o.m() + 1", "MOP +\n-FunCall\n--IDENT\n---VarID o\n---VarID m\n-ConstID 1\n"},
        {"o.m(1).n + 1",
         "MOP +\n-IDENT\n--VarID o\n--VarID m\n---EXPS\n----ConstID 1\n--VarID n\n-ConstID 1\n"},
        {"a.b(1).c(2);",
         "FunCall\n-IDENT\n--VarID a\n--VarID b\n---EXPS\n----ConstID 1\n--VarID c\n---EXPS\n"
         "----ConstID 2\n-EXPS\n--ConstID 2\n"},
        {"f(1, 2)", "FunCall\n-IDENT\n--VarID f\n-EXPS\n--ConstID 1\n--ConstID 2\n"},
        {"f()", "FunCall\n-IDENT\n--VarID f\n"},
        {"f(x)[0]", "FunCall\n-IDENT\n--VarID f\n-EXPS\n--IDENT\n---VarID x\n"},
        {"x++", "INCREMENT\n-IDENT\n--VarID x\n"},
        {"--x", "PREINCREMENT\n-IDENT\n--VarID x\n"},
        {"new a.b.C(1, 2)", "newClass new\n-VarID a\n-EXPS\n--ConstID 1\n--ConstID 2\n"},
        {"new C()", "newClass new\n-VarID C\n"},
        {"x = {a: 1, b:, c: [1, [2]], d: {}, e: []};",
         "AssignStm =\n-IDENT\n--VarID x\n-newObject\n--VarID a\n--ConstID 1\n--VarID b\n--ConstID \n"
         "--VarID c\n--newArray\n---EXPS\n----ConstID 1\n----newArray\n-----EXPS\n------ConstID 2\n"
         "--VarID d\n--newObject\n--VarID e\n--newArray\n"},
        {"x = {, a: 't'};", "AssignStm =\n-IDENT\n--VarID x\n-newObject\n--VarID a\n--ConstID t\n"},
        {"\"s\" + 0x10 + true + null", "MOP +\n-MOP +\n--MOP +\n---ConstID s\n---ConstID 16\n--ConstID true\n-ConstID null\n"},
    };
    for (const DumpCase& c : cases) EXPECT_EQ(dump(c.code), c.tree) << c.code;
}

// Readers of childs depend on the order of the parts: a condition comes before its body, the final
// else is a bare Stms after the ELSEIF nodes, and finally is a bare Stms after CATCH.
TEST(Parser, StatementDumps) {
    // A variable without a type is dynamic, a function without a return type is void, and both are
    // protected. Parameter types do not appear in the dump. The word throw is read as a plain
    // identifier, so { throw e; } yields two statements.
    const DumpCase cases[] = {
        {"x = 1;", "AssignStm =\n-IDENT\n--VarID x\n-ConstID 1\n"},
        {"a.b += 2", "AssignStm +=\n-IDENT\n--VarID a\n--VarID b\n-ConstID 2\n"},
        {"x;", "IDENT\n-VarID x\n"},
        {"i++;", "INCREMENT\n-IDENT\n--VarID i\n"},
        {"if (a) { } else if (b) { } else { }",
         "IfElseStm\n-ELSEIF\n--IDENT\n---VarID a\n--Stms\n-ELSEIF\n--IDENT\n---VarID b\n--Stms\n-Stms\n"},
        {"for (var i = 0; i < n; i++) { }",
         "ForStm\n-AssignStm =\n--protected dynamic VarDecl i\n--ConstID 0\n-COP <\n--IDENT\n---VarID i\n"
         "--IDENT\n---VarID n\n-INCREMENT\n--IDENT\n---VarID i\n-Stms\n"},
        {"for (var k in o) { }", "ForInStm\n-protected dynamic VarDecl k\n-IDENT\n--VarID o\n-Stms\n"},
        {"for each (var v:String in list) { x(v); }",
         "null\n-protected String VarDecl v\n-IDENT\n--VarID list\n-Stms\n--FunCall\n---IDENT\n"
         "----VarID x\n---EXPS\n----IDENT\n-----VarID v\n"},
        {"while (i < 3) { i++; continue; }",
         "WhileStm\n-COP <\n--IDENT\n---VarID i\n--ConstID 3\n-Stms\n--INCREMENT\n---IDENT\n----VarID i\n"
         "--CONTINUE\n"},
        {"switch (x) { case 1: a(); break; default: b(); }",
         "SWITCH\n-IDENT\n--VarID x\n-CASE\n--ConstID 1\n--FunCall\n---IDENT\n----VarID a\n--BREAK\n"
         "-DEFAULT\n--FunCall\n---IDENT\n----VarID b\n"},
        {"switch (x) { case 1: case 2: }", "SWITCH\n-IDENT\n--VarID x\n-CASE\n--ConstID 1\n-CASE\n--ConstID 2\n"},
        {"try { } catch (e:Error) { } finally { }", "TRY\n-Stms\n-CATCH\n--VarID e\n--Stms\n-Stms\n"},
        {"function f(a, b:int):Number { return a; }",
         "protected Number FunDecl f\n-Params\n--VarID a\n--VarID b\n-Stms\n--ReturnStm return\n---IDENT\n"
         "----VarID a\n"},
        {"function f(a) {}", "protected void FunDecl f\n-Params\n--VarID a\n-Stms\n"},
        {"var x:int = 5;", "AssignStm =\n-protected int VarDecl x\n-ConstID 5\n"},
        {"var y;", "protected dynamic VarDecl y\n"},
        {"return;", "ReturnStm return\n"},
        {"{ throw e; }", "Stms\n-IDENT\n--VarID throw\n-IDENT\n--VarID e\n"},
        {"import a.b.C;", "importStm\n"},
    };
    for (const DumpCase& c : cases) EXPECT_EQ(dump(c.code), c.tree) << c.code;
}

TEST(Parser, NodeDetails) {
    NodeRef n = parse("new a.b.C(1)");
    // The word keeps the dotted class name whole while name() gives its first part, so code that
    // needs the full path must read word.
    EXPECT_EQ(n->childs[0]->word.value(), "a.b.C");
    EXPECT_EQ(n->childs[0]->name().value(), "a");

    n = parse("try { } catch (e:Error) { }");
    // The type of the caught variable is kept in vartype, which the dump does not show. Without
    // finally there are two children, the try body and CATCH, and no empty block is added.
    EXPECT_EQ(n->childs[1]->childs[0]->vartype, "Error");
    EXPECT_EQ(n->childs.size(), 2u);

    // An assignment is named after the variable it declares, but has no name when its target is a
    // path. A return node is named by its own word, which counts when declares enters statements
    // by name.
    EXPECT_EQ(parse("var x = 1")->name().value(), "x");
    EXPECT_FALSE(parse("a.b = 1")->name().has_value());
    EXPECT_EQ(parse("return 1;")->name().value(), "return");

    n = parse("x = 1");  // IDENT nodes have no token, so no word and no line
    EXPECT_FALSE(n->childs[0]->word.has_value());
    EXPECT_FALSE(n->childs[0]->value().toBoolean());
    // A node without a token still answers value(), with something false, but line() throws, so
    // callers have to know that a token exists before they ask for the line.
    EXPECT_THROW(n->childs[0]->line(), rt::TypeError);
    EXPECT_EQ(n->childs[1]->value().toNumber(), 1);

    // Types 16 and 21 have an empty name while 40 has no name, so callers have to tell an empty
    // string from a missing value.
    EXPECT_EQ(GNodeType::getName(16).value(), "");
    EXPECT_EQ(GNodeType::getName(21).value(), "");
    EXPECT_FALSE(GNodeType::getName(40).has_value());
    EXPECT_EQ(GNodeType::getName(38).value(), "PREINCREMENT");
}

// The statement x = +1 parses without an error although its right side yields no node, so code
// that walks childs has to expect a null.
TEST(Parser, StrayOperatorLeavesAnEmptySlotThatTheDumpRefuses) {
    NodeRef n = parse("x = +1");
    ASSERT_EQ(n->childs.size(), 2u);
    EXPECT_EQ(n->childs[1], nullptr);
    EXPECT_THROW(n->toString(), rt::TypeError);
    // This is a static of GNode, so a depth left behind by the failed dump would carry over into
    // the next one.
    EXPECT_EQ(GNode::lev, 0);
    // In a call the operator is still in front of the closing parenthesis.
    EXPECT_EQ(failure("f(+1)"), "T语法错误>行号:0,f(+1)，单词：+");
}

// A message holds the class name, the line number counted from 0, the text of that line and the
// word where parsing stopped. The word is empty at the end of the input, as for new C.
TEST(Parser, SyntaxErrorMessages) {
    // The two loops with 5 in place of a variable report a fixed text without a position.
    const std::pair<const char*, const char*> cases[] = {
        {"if (a) x = 1;", "T语法错误>行号:0,if (a) x = 1;，单词：x"},
        {"for (;;) { }", "T语法错误>行号:0,for (;;) { }，单词：;"},
        {"for (k in o) { }", "T语法错误>行号:0,for (k in o) { }，单词：)"},
        {"for each (5 in list) { }", "for each 匹配失败"},
        {"for (var 5 in o) { }", "for in 匹配失败"},
        {"try { }", "T语法错误>行号:0,try { }，单词："},
        {"return x }", "T语法错误>行号:0,return x }，单词：}"},
        {"new C", "T语法错误>行号:0,new C，单词："},
        {"x = {x: 1,};", "T语法错误>行号:0,x = {x: 1,};，单词：}"},
        {"function f(a = 1) { }", "T语法错误>行号:0,function f(a = 1) { }，单词：="},
        {"function get x() { }", "T语法错误>行号:0,function get x() { }，单词：x"},
        {"a + +b", "T语法错误>行号:0,a + +b，单词："},
        {"import a.*;", "T语法错误>行号:0,import a.*;，单词：*"},
        {"x = a.f(4)(2);", "T语法错误>行号:0,x = a.f(4)(2);，单词：("},
        // Statements that would consume nothing fail at once instead of repeating.
        {"{ * }", "T语法错误>行号:0,{ * }，单词：*"},
        {"switch (x) { default: * }", "T语法错误>行号:0,switch (x) { default: * }，单词：*"},
    };
    for (const auto& [code, message] : cases) EXPECT_EQ(failure(code), message) << code;

    EXPECT_EQ(failure("class Foo {\nfunction f() {\nvar a;\n  x = ;\n}\n}", true),
              "Foo语法错误>行号:3,  x = ;，单词：;");
    // No class header was read, so the name part of the message is the text null.
    EXPECT_EQ(failure("x = 1;", true), "null语法错误>行号:0,x = 1;，单词：x");
}

// Fits errors raised through parse(), whose class is named T. Limit errors share this prefix.
bool isSyntaxError(const std::string& message) { return message.starts_with("T语法错误>行号:"); }

TEST(Parser, CaseBodyStopsAfter201Statements) {
    std::string body;
    for (int i = 0; i < 200; ++i) body += "a();";
    testsupport::LogCapture log;
    // The second child of the switch is the case, and the case's own first child is its constant,
    // so 200 calls give 1 + 200 = 201 children.
    EXPECT_EQ(parse("switch (x) { case 1: " + body + " }")->childs[1]->childs.size(), 201u);
    EXPECT_TRUE(log.traces().empty());
    body += "a();";
    // One more call gives 1 + 201 = 202 children and reaches the limit. That is traced once, and
    // the parse still succeeds because the closing brace comes next.
    EXPECT_EQ(parse("switch (x) { case 1: " + body + " }")->childs[1]->childs.size(), 202u);
    EXPECT_EQ(log.traces(), std::vector<std::string>{"分析case结构陷入死循环，请查看case部分代码"});
    // After the limit the next statement is read as the start of a section.
    EXPECT_TRUE(isSyntaxError(failure("switch (x) { case 1: " + body + " b(); }")));
}

TEST(Parser, DeepNestingFailsCleanly) {
    // Puts n copies of open before mid and n copies of close after it. With an empty close it
    // builds operator chains and unclosed brackets.
    auto nested = [](int n, const char* open, const std::string& mid, const char* close) {
        std::string s;
        for (int i = 0; i < n; ++i) s += open;
        s += mid;
        for (int i = 0; i < n; ++i) s += close;
        return s;
    };
    // The limit error keeps the syntax error's form, with the limit in place of the word.
    auto tooDeep = [](const std::string& code, int limit = 200) {
        try {
            parse(code);
        } catch (const ascript::parser::ScriptLimitError& e) {
            // A different rt::Error or a successful parse counts as false, so the check holds just
            // for the limit error with the expected number in its text.
            return isSyntaxError(e.message()) &&
                   e.message().ends_with("，nesting deeper than " + std::to_string(limit));
        } catch (const rt::Error&) {
        }
        return false;
    };
    // The default limit is 200, so 150 levels have to parse and 300 have to fail.
    EXPECT_NE(dump(nested(150, "(", "1", ")")), "(none)");
    EXPECT_TRUE(tooDeep(nested(300, "(", "1", ")")));
    EXPECT_NE(dump(nested(150, "if (a) {", "", "}")), "(none)");
    EXPECT_TRUE(tooDeep(nested(300, "if (a) {", "", "}")));
    EXPECT_TRUE(tooDeep(nested(300, "- ", "1", "")));
    EXPECT_TRUE(tooDeep(nested(300, "a < ", "1", "")));
    EXPECT_TRUE(tooDeep(nested(300, "a[", "1", "]")));
    // Nothing is closed here, so the limit has to act on the way down, before the recursion gets
    // 100000 levels deep.
    EXPECT_TRUE(tooDeep(nested(100000, "(", "", "")));
    EXPECT_TRUE(tooDeep(nested(300, "(1 + ", "1", ")")));
    // A chain of operators nests to the left and is one level however long (two with tighter
    // operators on the right), and its dump goes as deep as the chain.
    const std::string sum = nested(100000, "1 + ", "1", "");
    const std::string tree = dump(sum);
    // The chain has 100001 constants and 100000 operators, and with one line per node that makes
    // 200001 lines.
    EXPECT_EQ(std::count(tree.begin(), tree.end(), '\n'), 200001);
    // With one dash per level the dump would take about 10 billion bytes, as the depth grows to
    // 100000 over those lines.
    EXPECT_LT(tree.size(), size_t{10} << 20);  // deep lines show their depth as a number
    EXPECT_NE(tree.find("\n----------------[17]MOP +\n"), std::string::npos);
    EXPECT_NE(dump(nested(5000, "a - b * ", "c", "")), "(none)");
    // The 195 parentheses leave five of the 200 levels, which is enough for the chain because its
    // length does not count.
    EXPECT_NE(dump(nested(195, "(", nested(1000, "1 + 2 * ", "3", ""), ")")), "(none)");

    // With the limit at 500 the 300 parentheses that were refused above now parse, and 600 fail
    // with the new number in the message.
    rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"script": {"maxNesting": 500}})"));
    EXPECT_NE(dump(nested(300, "(", "1", ")")), "(none)");
    EXPECT_TRUE(tooDeep(nested(600, "(", "1", ")"), 500));
    // Later tests share these settings, so the raised limit must not stay.
    rt::Settings::setCurrent(rt::Settings());
}

TEST(Parser, DeclaresEntersFunctionsAndVariablesAndReturnsTheRest) {
    auto t = classNamed("G");
    // The function g goes to motheds and is left out of the returned statements, while var a is
    // entered as a field and returned as well.
    NodeRef r = t->declares(std::make_shared<Lex>("var a = 1; f(); function g() { } return 2; a + b;"));
    EXPECT_EQ(r->toString(),
              "Stms\n-AssignStm =\n--protected dynamic VarDecl a\n--ConstID 1\n-FunCall\n--IDENT\n---VarID f\n"
              "-ReturnStm return\n--ConstID 2\n-MOP +\n--IDENT\n---VarID a\n--IDENT\n---VarID b\n");
    ASSERT_NE(t->fields.find("a"), nullptr);
    // The field is the whole assignment and not just the declaration, so its initial value stays
    // with it.
    EXPECT_EQ((*t->fields.find("a"))->gtype, GNodeType::AssignStm);
    ASSERT_NE(t->motheds.find("g"), nullptr);
    // Named statements are entered under their names.
    EXPECT_TRUE(t->fields.has("return"));
    EXPECT_TRUE(t->fields.has("+"));
    // The three are a, return and +. The call f() has no name to be entered under, and g is in
    // motheds.
    EXPECT_EQ(t->fields.size(), 3u);
}

// The first bad text has a variable, a function and an import in front of the broken b = ;, so
// entries made before an error must not remain.
TEST(Parser, FailedDeclarationsLeaveTheClassAsItWas) {
    auto t = classNamed("G");
    t->declares(std::make_shared<Lex>("var kept = 1;"));
    // The good text has to come last: it enters g for good, and the emptiness checks would fail
    // for a bad text after it.
    for (const char* bad : {"var a = 1; function g() { } import x.y; b = ;", "var a = 1; * 2;",
                            "function g() { } var a = 1"}) {
        if (std::string_view(bad) == "function g() { } var a = 1") {
            // The last one parses: it shows what the others would have entered.
            t->declares(std::make_shared<Lex>(bad));
            EXPECT_TRUE(t->motheds.has("g"));
            continue;
        }
        EXPECT_THROW(t->declares(std::make_shared<Lex>(bad)), rt::Error) << bad;
        // The one field is kept, entered before the loop.
        EXPECT_EQ(t->fields.size(), 1u) << bad;
        EXPECT_TRUE(t->motheds.empty()) << bad;
        EXPECT_TRUE(t->API->empty()) << bad;
        EXPECT_TRUE(t->imports->empty()) << bad;
    }
    // The same holds for declare: the body of h is broken, so h is not entered.
    EXPECT_THROW(t->declare(std::make_shared<Lex>("function h() { x = ; }")), rt::Error);
    EXPECT_FALSE(t->motheds.has("h"));
}

TEST(Parser, EmptyOrOversizedSources) {
    auto t = classNamed("G");
    // A source of length zero is an error, while a single blank is a valid source without
    // statements.
    EXPECT_THROW(t->declares(std::make_shared<Lex>("")), rt::TypeError);
    EXPECT_EQ(t->declares(std::make_shared<Lex>(" "))->childs.size(), 0u);
    // The limit is named in the unit that fits: 2048 becomes 2 KiB and 1048576 becomes 1 MiB,
    // while 16 stays in bytes.
    for (const auto& [limit, named] : {std::pair<const char*, const char*>{"16", "16 bytes"}, {"2048", "2 KiB"},
                                       {"1048576", "1 MiB"}}) {
        rt::Settings::setCurrent(
            rt::Settings::loadFromText(std::string(R"({"script": {"maxSourceBytes": )") + limit + "}}"));
        try {
            // One byte over the limit. Blanks alone would parse, so the size is what causes the
            // error.
            t->declares(std::make_shared<Lex>(std::string(std::stoul(limit) + 1, ' ')));
            ADD_FAILURE() << "an oversized source parsed";
        } catch (const ascript::parser::ScriptLimitError& e) {
            EXPECT_EQ(e.message(), std::string("G语法错误>行号:0,，source larger than ") + named);
        }
    }
    EXPECT_TRUE(t->fields.empty());
    rt::Settings::setCurrent(rt::Settings());
}

TEST(Parser, ImportsRegisterTheirNames) {
    auto t = classNamed("G");
    t->declares(std::make_shared<Lex>("import a.b.C; import D"));
    // API is keyed by the last part of the path and imports by the full path, in source order. The
    // key C exists although its value is undefined, so get alone cannot tell whether a name was
    // imported.
    EXPECT_TRUE(t->API->hasOwnProperty("C"));
    EXPECT_TRUE(t->API->get("C").isUndefined());  // nothing registered under that name
    EXPECT_TRUE(t->API->hasOwnProperty("D"));
    EXPECT_EQ(t->imports->keys(), (std::vector<std::string>{"a.b.C", "D"}));
}

}  // namespace
