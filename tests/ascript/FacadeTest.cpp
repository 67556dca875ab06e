/*
 * Tests the static Script interface that a host program uses: running and evaluating text,
 * starting the global class and the host names, creating instances, and turning values into text
 * and back. The run, ev, text and root members come from the shared Interpreter fixture. Script,
 * the snippet cache and the settings are static, so the cases compare counters with an earlier
 * reading or reset and restore what they change.
 */
#include "ScriptTestSupport.h"

#include "ascript/parse/Lex.h"
#include "ascript/parser/DY.h"
#include "ascript/parser/GenTree.h"
#include "rt/Settings.h"

using ascript::parser::DY;
using ascript::parser::GenTree;
using ascript::parser::Script;

namespace {

class Facade : public scripttest::Interpreter {};

TEST_F(Facade, ExecuteAndEvalWithAndWithoutArguments) {
    EXPECT_EQ(run("return args[0] + args[1];", {2, 3}).toNumber(), 5);
    EXPECT_TRUE(run("function f() { return 7; }").isUndefined());
    EXPECT_EQ(ev("f()").toNumber(), 7);
    auto& cache = ascript::parse::Lex::treecach();
    const size_t hits = cache.hits();
    EXPECT_EQ(ev("1 + 2").toNumber(), 3);
    EXPECT_EQ(ev("1 + 2").toNumber(), 3);
    // The second of the two calls finds the parsed tree of the first.
    EXPECT_EQ(cache.hits(), hits + 1);
    // The two wrappers of one text are two entries.
    const size_t size = cache.size();
    run("args", {1});
    ev("args", {1});
    EXPECT_EQ(cache.size(), size + 2);
    EXPECT_EQ(text(ev("args[0] * 2", {21})), "42");
}

TEST_F(Facade, TheSnippetCacheKeepsTheTextsUsedLast) {
    rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"script": {"treeCacheEntries": 2}})"));
    auto& cache = ascript::parse::Lex::treecach();
    cache.clear();
    ev("1");
    ev("2");
    // Using 1 again leaves 2 as the oldest entry.
    ev("1");
    ev("3");  // drops "2", the one used least recently
    EXPECT_EQ(cache.size(), 2u);
    const size_t hits = cache.hits();
    ev("1");
    ev("2");  // a miss only parses again
    // 1 is a hit and 2 a miss, so the counter rises by one.
    EXPECT_EQ(cache.hits(), hits + 1);
    EXPECT_EQ(ev("2").toNumber(), 2);
    rt::Settings::setCurrent(rt::Settings());
}

TEST_F(Facade, InitMakesTheGlobalClassAndTheFiveHostNames) {
    EXPECT_EQ(Script::____globalclass->name.value(), "____globalclass");
    EXPECT_EQ(Script::__globaldy->_classname, "____globalclass");
    EXPECT_EQ(Script::vm, Script::__globaldy);
    EXPECT_TRUE(ev("_root") == rt::Value(root));
    EXPECT_EQ(ev("parseInt('12abc')").toNumber(), 12);
    // Parsing stops at the first character that does not fit, here the percent sign.
    EXPECT_EQ(ev("parseFloat('15.5%')").toNumber(), 15.5);
    EXPECT_EQ(ev("int.MAX_VALUE").toNumber(), 2147483647);
    EXPECT_EQ(text(ev("String.fromCharCode(72, 105)")), "Hi");
    EXPECT_EQ(text(ev("fromCharCode(65)")), "A");  // a static function by its bare name
    EXPECT_EQ(Script::defaults().keys(), (std::vector<std::string>{"Number", "int", "String", "parseInt", "parseFloat"}));
    // Clears the root set up by the fixture, so that the null seen below belongs to the failed
    // init.
    Script::reset();
    EXPECT_THROW(Script::init(rt::Value::null()), rt::TypeError);
    EXPECT_TRUE(Script::_root.isNull());
}

TEST_F(Facade, InitWithSourceServesThatClassAsTheGlobalClass) {
    Script::reset();
    Script::init(rt::Value(root), "class Main { var ready = 1; function hello() { return ready + 1; } }");
    // Addresses are compared: both names must lead to one tree, not to two equal ones.
    EXPECT_EQ(GenTree::Branch().find("____globalclass")->get(), GenTree::Branch().find("Main")->get());
    EXPECT_EQ(ev("hello()").toNumber(), 2);
}

TEST_F(Facade, NewDeclareAndGetDef) {
    Script::LoadFromString("class P { var a; var b = 'x'; function P(x, y) { a = x; b = y; } }");
    const rt::Value args[] = {rt::Value("P"), rt::Value(1), rt::Value(2)};
    auto p = Script::New(args).instanceAs<DY>();
    EXPECT_EQ(p->getProperty("a").toNumber(), 1);
    // The constructor runs after the fields get their initial values, so 2 replaces 'x'.
    EXPECT_EQ(p->getProperty("b").toNumber(), 2);
    EXPECT_THROW(Script::New({}), rt::TypeError);  // no class "__DY"
    // With no arguments New asks for the class named __DY, which works once such a class is
    // registered.
    Script::newScript("__DY");
    EXPECT_EQ(Script::New({}).instanceAs<DY>()->_classname, "__DY");

    // An unknown class drops the whole text: the statement is not run either, so z stays
    // undefined.
    EXPECT_TRUE(Script::declare("var z = 1;", "Nowhere").isUndefined());
    EXPECT_TRUE(ev("z").isUndefined());
    EXPECT_TRUE(Script::declare("function twice(v) { return v * 2; } var w = 5;", "P").isUndefined());
    EXPECT_TRUE(GenTree::Branch().find("P")->get()->motheds.has("twice"));
    EXPECT_TRUE(GenTree::Branch().find("P")->get()->fields.has("w"));
    EXPECT_EQ(ev("w").toNumber(), 5);  // the statements ran on the global instance

    // A failed look-up is noted in errores under the name asked for, and asking again gives the
    // same answer.
    EXPECT_TRUE(Script::getDef("nothing.Here").isUndefined());
    EXPECT_TRUE(Script::getDef("nothing.Here").isUndefined());
    EXPECT_TRUE(Script::errores().hasOwnProperty("nothing.Here"));
    EXPECT_TRUE(Script::getDef("int").isInstance());
}

TEST_F(Facade, EncodeAndDecode) {
    const std::pair<const char*, const char*> cases[] = {
        {"[1, true, []]", "[1,true,[]]"},
        {"'say \"hi\"'", "\"say \\\"hi\\\"\""},
        {"{x: []}", "{x:[]}"},
        {"{}", "{}"},
        {"[1, null, 2]", "[1,,2]"},
        {"[1, null]", "[1,]"},
        {"[null]", "[]"},
        {"{a: null, b: 'q'}", "{a:null,b:\"q\"}"},
        {"'a\\nb\\t\\\\'", "\"a\\nb\\t\\\\\""},
        {"-1.5", "-1.5"},
    };
    for (const auto& [expr, encoded] : cases) EXPECT_EQ(Script::encode(ev(expr)), encoded) << expr;
    EXPECT_EQ(Script::decode("\"a\\nb\"").toString(), "a\nb");
    // a.b stays one key with a dot in it and is not split into nested objects.
    EXPECT_EQ(Script::encode(Script::decode("{a.b: [1, {c: 'd'}], e: 2}")), "{a.b:[1,{c:\"d\"}],e:2}");
    EXPECT_THROW(Script::decode("[1,,2]"), rt::Error);
    run("var hits = 0; function bump() { hits++; return hits; }");
    // decode evaluates its text as an expression, so bump really runs and takes hits from 0 to 1.
    EXPECT_EQ(Script::decode("bump()").toNumber(), 1);
    EXPECT_THROW(Script::encodeArr(rt::Value::null()), rt::TypeError);
    EXPECT_THROW(Script::escapeString(rt::Value::null()), rt::TypeError);
    // A self-holding array ends with the nesting limit instead of exhausting the stack.
    auto arr = std::make_shared<rt::Array>();
    arr->push(rt::Value(arr));
    EXPECT_THROW(Script::encode(rt::Value(arr)), rt::Error);
    // The array holds a shared_ptr to itself; emptying it breaks the cycle so that it can be
    // freed.
    arr->setLength(0);
}

}  // namespace
