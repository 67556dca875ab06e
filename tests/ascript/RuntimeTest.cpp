/*
 * Runs scripts through the interpreter and checks the values, traces and errors that come back.
 * The first fixture can offer scripts a host function that records its calls, so a test can tell
 * whether a script reached the host. The second lowers the limits on steps, text and arrays before
 * the interpreter is set up, to see that endless scripts end and that the next run works. Much of
 * the checked state hangs on statics of Script, such as the global instance with its local
 * variables, return flag and jump stack, so several tests look at it after an error or an early
 * exit.
 */
#include "ScriptTestSupport.h"

#include "ascript/parse/ProxyFunc.h"
#include "ascript/parser/DY.h"
#include "ascript/parser/GenTree.h"
#include "ascript/parser/Sandbox.h"
#include "rt/Function.h"
#include "rt/Settings.h"

using ascript::parser::DY;
using ascript::parser::Script;
using ascript::parser::ScriptLimitError;

namespace {

// Adds just the recorder to the interpreter setup. A test that wants it has to call addRecorder
// before running its script.
class Runtime : public scripttest::Interpreter {
protected:
    // A host function that records its calls, registered under "record".
    void addRecorder() {
        // The lambda holds a plain this, so record must not be called once the fixture is
        // destroyed.
        Script::addAPI("record", rt::Value(rt::fn([this](std::span<const rt::Value> a) {
                           std::string line;
                           // A semicolon follows each argument, so record(1, 'two') is stored as
                           // 1;two;.
                           for (const rt::Value& v : a) line += text(v) + ";";
                           calls.push_back(line);
                           // The result is the number of calls so far, so a script that returns 1
                           // shows that its first call got through.
                           return rt::Value(static_cast<int32_t>(calls.size()));
                       })));
        // Instances made from now on see it.
        Script::____globalclass->API->set("record", Script::defaults().get("record"));
    }
    std::vector<std::string> calls;
};

TEST_F(Runtime, ConstructionInitialisesFieldsThenRunsTheConstructor) {
    // Fields are initialised in source order and may use earlier fields and methods: a is 1, c is
    // 1 + 1 = 2, and d gets c through early(). The constructor has to run last, or log = '' would
    // wipe out its text.
    Script::LoadFromString(
        "class K { var a = 1; var b:String; var c = a + 1; var d = early(); var log = '';"
        " function K(x, y) { log = 'ctor:' + x + ',' + y; } function early() { return c; } }");
    // The first value is the class name, and the rest go to the constructor as x and y.
    const rt::Value args[] = {rt::Value("K"), rt::Value(1), rt::Value(2)};
    auto k = Script::New(args).instanceAs<DY>();
    EXPECT_EQ(text(k->getProperty("a")), "1");
    EXPECT_EQ(text(k->getProperty("b")), "0");  // declared without a value: the number 0
    EXPECT_EQ(text(k->getProperty("c")), "2");
    EXPECT_EQ(text(k->getProperty("d")), "2");
    EXPECT_EQ(text(k->getProperty("log")), "ctor:1,2");
    // The host's view: properties live on the native base object.
    k->setProperty("z", rt::Value(5));
    // A method is found by call and callProperty but is not a property, so getProperty gives
    // undefined for it. A name found nowhere gives null and a trace instead of an exception, and
    // the trace text differs between the two calls.
    EXPECT_EQ(text(k->call("early", {})), "2");
    EXPECT_TRUE(k->getProperty("early").isUndefined());
    EXPECT_EQ(text(k->callProperty("early", {})), "2");
    EXPECT_TRUE(k->callProperty("missing", {}).isNull());
    EXPECT_EQ(log.traces().back(), "executeError=K>SUPER [object Object]>不存在此方法=missing");
    EXPECT_TRUE(k->call("missing", {}).isNull());
    EXPECT_EQ(log.traces().back(), "executeError=K的方法:missing 未定义");
    EXPECT_THROW(DY::make("Unregistered"), rt::TypeError);
}

TEST_F(Runtime, SuperMovesTheFieldsToTheNewBase) {
    // The constructor replaces the base after x was initialised, so x has to move to the new
    // object or its value 1 would be lost.
    Script::LoadFromString(
        "class S { var x = 1; var base; function S() { base = {}; base.tag = 't'; _super = base; } "
        "function read() { return tag; } }");
    run("var s = new S();");
    auto s = ev("s").instanceAs<DY>();
    ASSERT_TRUE(s->_super().isObject());
    EXPECT_EQ(text(s->_super().asObject()->get("x")), "1");
    EXPECT_EQ(text(ev("s.read()")), "t");  // names the class does not define resolve on the base
}

TEST_F(Runtime, AnErrorLeavingAMethodRestoresTheScope) {
    run("function bad() { var q = 1; no.such.call(); } function fine() { return 3; }");
    // The error leaves bad() while its local q exists, so the scope has to be unwound on this path
    // too and not just on a normal return.
    EXPECT_THROW(ev("bad()"), rt::TypeError);
    EXPECT_TRUE(Script::__globaldy->local_vars.empty());
    EXPECT_FALSE(Script::__globaldy->isret);
    // Leftovers of the failed call would show here as a wrong value or a run that ends early.
    EXPECT_EQ(ev("fine()").toNumber(), 3);
    EXPECT_EQ(text(run("var r = 1; r = 2; return r;")), "2");
}

TEST_F(Runtime, PathsCallsAndIndexSteps) {
    run("var last = 0; function mk(x, y) { var r = {}; r.c = done; last = x + y; return r; }"
        " function done() { return last * 10; }"
        " var n = 0; function idx() { n++; return 0; }");
    // The call mk(1, 2) sets last to 3 and returns an object whose c is done, so the second call
    // in the path gives 3 * 10 = 30.
    EXPECT_EQ(text(run("var o = {}; o.b = mk; return o.b(1, 2).c();")), "30");
    // The index expression must run once per assignment, so n ends at 1.
    EXPECT_EQ(text(run("var a = [5]; a[idx()] = 7; return [n, a[0]];")), "1,7");
    // A path through a property that holds a function calls it even without parentheses.
    EXPECT_EQ(text(run("var o = {}; o.f = mk; var v = o.f.c; return v;")), "function Function() {}");
    // Reading o.f.c called mk with x and y undefined, and their sum is NaN.
    EXPECT_EQ(text(ev("last")), "NaN");  // mk ran without arguments
    // this.m() calls the class's method; a bare m() prefers a function of the base.
    EXPECT_EQ(text(run("function who() { return 'method'; } return this.who();")), "method");
}

TEST_F(Runtime, TraceAndOutput) {
    // A null leaves nothing between its commas, and the inner array brings its own comma.
    run("trace('a', 1, null, [2, 3]);");
    EXPECT_EQ(log.traces().back(), "a,1,,2,3");
    std::vector<std::string> seen;
    // The sink refers to the local seen, so it has to be removed before the test returns. Both
    // output and trace reach it.
    Script::output = rt::fn([&](const rt::Value& t) { seen.push_back(t.toString()); });
    run("output('x', 'y'); trace('z');");
    EXPECT_EQ(seen, (std::vector<std::string>{"x,y", "z"}));
    Script::output = rt::Function();
    // Fourteen doublings make 2^14 = 16384 characters, well over what a trace keeps.
    run("var s = 'x'; for (var i = 0; i < 14; i++) { s += s; } trace(s);");
    EXPECT_EQ(log.traces().back().size(), 4096u);  // a trace line is cut at 4 KiB
}

TEST_F(Runtime, HostClassesAreNoFunctions) {
    // Scripts can use int with new but not call it like a function. The object acts as a number,
    // so adding 1 gives 6 and not 51.
    EXPECT_EQ(failure("return int('5');"), "[object Object]不存在int方法");
    EXPECT_EQ(text(run("var n = new int('5'); return n + 1;")), "6");
}

TEST_F(Runtime, NothingOutsideTheRegistryIsReachable) {
    addRecorder();
    for (const char* code : {"return Kelb_Main;", "return gamemap;", "return navigateToURL;",
                             "import flash.net.navigateToURL; return navigateToURL;",
                             "return _root.stage;", "return _root.loaderInfo;"}) {
        // An unregistered name reads as undefined without an error, and importing it does not
        // change that.
        EXPECT_TRUE(run(code).isUndefined()) << code;
    }
    // Calling such a name gives undefined and constructing it gives null. The trace is what tells
    // this from a real result.
    EXPECT_TRUE(run("navigateToURL('http://x');").isUndefined());
    EXPECT_EQ(log.traces().back(), "类和全局都不存在该脚本方法=navigateToURL,是否缺少imoprt?");
    EXPECT_TRUE(run("return new ui.lua.LuaScript();").isNull());
    EXPECT_EQ(log.traces().back(), "脚本类=ui.lua.LuaScript尚未定义");
    // Going on to a member of an unregistered name throws, and so does writing to _root.stage.
    EXPECT_THROW(run("Kelb_Main.startGame();"), rt::Error);
    EXPECT_THROW(run("gamemap.getme().moveTo(1, 2);"), rt::Error);
    EXPECT_THROW(run("_root.stage = 1;"), rt::Error);
    // The direct call that follows shows that record was reachable, which gives the empty list
    // here its meaning.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(text(run("return record(1, 'two');")), "1");
    EXPECT_EQ(calls, std::vector<std::string>{"1;two;"});
}

TEST_F(Runtime, ProxyFunctions) {
    run("var got = ''; function one(a) { got = 'one:' + a; return 1; }"
        " function none() { got = 'none:' + arguments; return 2; }"
        " function three(a, b, c) { got = 'three:' + a + b + c; return 3; }"
        " function boom() { no.such.call(); }");
    const rt::Function f = Script::getFunc("one");
    // Asking twice for the same method gives equal functions, so the host can compare them.
    EXPECT_TRUE(f == Script::getFunc("one"));
    EXPECT_EQ(f(rt::Value(5)).toNumber(), 1);
    EXPECT_EQ(text(ev("got")), "one:5");
    // The method has one parameter, so a second argument is refused, and the unchanged got shows
    // that the body did not run.
    EXPECT_THROW(f(1, 2), rt::ArgumentError);  // before the script runs
    EXPECT_EQ(text(ev("got")), "one:5");
    // With three parameters a fourth argument is dropped and not refused. The method none declares
    // no parameters and still takes two arguments.
    EXPECT_EQ(Script::getFunc("three")(1, 2, 3, 4).toNumber(), 3);
    EXPECT_EQ(text(ev("got")), "three:123");
    EXPECT_EQ(Script::getFunc("none")(7, 8).toNumber(), 2);
    // Cleared so that the count below covers just the trace left by boom.
    log.clear();
    // A script error does not pass through the proxy: the host gets undefined, and the error goes
    // to the trace with the method named in its stack text.
    EXPECT_TRUE(Script::getFunc("boom")().isUndefined());
    ASSERT_EQ(log.traces().size(), 1u);
    EXPECT_TRUE(log.traces()[0].starts_with("TypeError: Error #1010")) << log.traces()[0];
    EXPECT_NE(log.traces()[0].find("at ____globalclass.boom"), std::string::npos);
    EXPECT_THROW(Script::getFunc("missing"), rt::TypeError);

    // Another instance gives another function; a function whose instance is gone answers
    // undefined, and the proxy kept nothing alive.
    Script::LoadFromString("class Q { function m() { return 9; } }");
    const rt::Value qn[] = {rt::Value("Q")};
    auto q = Script::New(qn).instanceAs<DY>();
    rt::Function m = ascript::parse::ProxyFunc::getAFunc(*q, "m");
    EXPECT_FALSE(m == Script::getFunc("none"));
    EXPECT_EQ(m().toNumber(), 9);
    // The value returned by New was a temporary, so q is the owner dropped here. If m held a
    // strong reference, weak would not expire.
    std::weak_ptr<DY> weak = q;
    q.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(m().isUndefined());
}

TEST_F(Runtime, SoftReportsGoOn) {
    run("var after = 0;");
    // The missing method is reported and the script carries on, so the assignment after it still
    // runs.
    EXPECT_TRUE(run("this.missing(1); after = 1;").isUndefined());
    EXPECT_EQ(log.traces().back(), "executeError=____globalclass的方法:missing 未定义");
    EXPECT_EQ(text(ev("after")), "1");
    // Without a sink a report fails.
    Script::Debug = rt::Function();
    EXPECT_THROW(run("this.missing(1);"), rt::TypeError);
}

TEST_F(Runtime, TopLevelReturnAndStrayBreakDoNotStopLaterRuns) {
    run("var n = 0;");
    EXPECT_EQ(ev("5").toNumber(), 5);  // a return on the global instance
    // Both assignments have to run, so a state left by the return above would show as a value
    // other than 2.
    run("n = 1; n = 2;");
    EXPECT_EQ(text(ev("n")), "2");
    run("break; n = 3;");
    run("n = 4; n = 5;");
    EXPECT_EQ(text(ev("n")), "5");
    EXPECT_FALSE(Script::__globaldy->isret);
    // The stray break must leave no mark on this stack, which is back to its single entry 0.
    EXPECT_EQ(Script::__globaldy->jumpstates, std::vector<int32_t>{0});
}

TEST_F(Runtime, TryCatchFinally) {
    run("function fails() { no.such.call(); }");
    // A returned value is fixed before finally runs, so r = 'finally' does not change body, while
    // a return inside finally replaces 1 with 2. In the nested case the inner finally runs before
    // the outer catch, which gives in, fin, out.
    const std::pair<const char*, const char*> cases[] = {
        {"var r = 'a'; try { r += 'b'; } catch (e) { r += 'c'; } return r;", "ab"},
        {"var r = 'a'; try { no.such.call(); r += 'x'; } catch (e) { r += e.errorID + e.name; } return r;",
         "a1010TypeError"},
        {"var r = ''; try { fails(); } catch (e:Error) { r = e.message; } return r;",
         "Error #1010: A term is undefined and has no properties."},
        {"var r = ''; try { r = 'body'; return r; } catch (e) { } finally { r = 'finally'; trace(r); } return 'no';",
         "body"},
        {"try { return 1; } catch (e) { } finally { return 2; }", "2"},
        {"var r = ''; for (var i = 0; i < 3; i++) { try { if (i == 1) { break; } r += i; } catch (e) { } } return r;",
         "0"},
        {"var r = ''; while (1) { try { fails(); } catch (e) { r = 'caught'; break; } } return r;", "caught"},
        {"var r = ''; try { try { fails(); } catch (e) { r += 'in'; fails(); } finally { r += 'fin'; } } "
         "catch (e) { r += 'out'; } return r;",
         "infinout"},
        {"var r = ''; try { var one = [1]; r = one.join(); } catch (e) { r = 'no'; } finally { r += '!'; } return r;", "1!"},
    };
    for (const auto& [code, result] : cases) {
        EXPECT_EQ(text(run(code, {0})), result) << code;
        // Leaving a try or a loop by return, break or error must take its marks off the stack, or
        // they would reach into the next case.
        EXPECT_EQ(Script::__globaldy->jumpstates.size(), 1u) << code;
        EXPECT_TRUE(Script::__globaldy->local_vars.empty()) << code;
    }
    // The one case that traces is the one that returns from its try body, so this shows that its
    // finally ran.
    EXPECT_EQ(log.traces().back(), "finally");
}

// Low limits make runaway scripts end soon: 200000 steps, 65536 bytes of text and 1000 array
// elements.
class Sandboxed : public Runtime {
protected:
    // The limits come before the base setup, so the interpreter is prepared under them.
    void SetUp() override {
        rt::Settings::setCurrent(rt::Settings::loadFromText(
            R"({"script": {"maxSteps": 200000, "maxTextBytes": 65536, "maxArrayLength": 1000}})"));
        Runtime::SetUp();
    }
    // The interpreter is taken down first, and then the default settings return for later tests.
    void TearDown() override {
        Runtime::TearDown();
        rt::Settings::setCurrent(rt::Settings());
    }
};

TEST_F(Sandboxed, RunawayScriptsEndWithTheLimitErrorAndTheNextRunIsNormal) {
    addRecorder();
    run("function deeper(n) { return deeper(n + 1); }");
    // The scripts aim at different limits. Doubling 'x' passes 65536 bytes by the 17th round, 2^17
    // = 131072, and a outgrows 1000 elements by push or by index. The array o keeps a length of
    // two, so the length limit cannot be what ends it.
    const char* runaways[] = {
        "while (1) { }",
        "deeper(0);",
        "var s = 'x'; while (1) { s += s; }",
        "var a = []; while (1) { a.push(1); }",
        "var a = []; var i = 0; while (1) { a[i] = 1; i++; }",
        "var o = []; while (1) { o = [o, o]; }",
    };
    for (const char* code : runaways) {
        EXPECT_THROW(run(code), ScriptLimitError) << code;
        // The limit error has to go past a script's own catch, or a runaway script could swallow
        // it and carry on. The recorder would note a catch that ran.
        const std::string wrapped = std::string("try { ") + code + " } catch (e) { record('caught'); }";
        EXPECT_THROW(run(wrapped), ScriptLimitError) << code;
        EXPECT_THROW(run(wrapped, {1}), ScriptLimitError) << code;
        EXPECT_TRUE(Script::__globaldy->local_vars.empty());
        // An ordinary script has to work right after the limit was hit.
        EXPECT_EQ(text(run("var ok = 1; ok++; return ok;")), "2");
    }
    EXPECT_TRUE(calls.empty());
    // The budget is per entry.
    EXPECT_EQ(text(run("var t = 0; for (var i = 0; i < 1000; i++) { t += i; } return t;")), "499500");
    // The sum of 0 to 999 is 999 * 1000 / 2 = 499500, so neither loop was cut short.
    EXPECT_EQ(text(run("var t = 0; for (var i = 0; i < 1000; i++) { t += i; } return t;")), "499500");
}

TEST_F(Sandboxed, NewSettingsApplyFromTheNextRun) {
    const char* loop = "var t = 0; for (var i = 0; i < 1000; i++) { t += i; } return t;";
    EXPECT_EQ(text(run(loop)), "499500");
    rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"script": {"maxSteps": 100}})"));
    // The loop makes 1000 rounds, which cannot fit in 100 steps, though it finished under the
    // limit of the fixture.
    EXPECT_THROW(run(loop), ScriptLimitError);
    rt::Settings::setCurrent(rt::Settings());
    EXPECT_EQ(text(run(loop)), "499500");
}

TEST_F(Sandboxed, DeepStructuresEndWithTheLimitInsteadOfExhaustingTheStack) {
    for (const char* use : {"trace(a);", "var t = a + 1;", "var t = a - 1;", "var t = a == 'x';", "a.sort();"}) {
        // Wrapping with a = [a] gives 5000 levels of one element, so the length limit of 1000 is
        // not the concern here. A conversion that recursed freely would go down through those
        // levels.
        EXPECT_THROW(run(std::string("var a = []; var i = 0; while (i < 5000) { a = [a]; i++; } ") + use),
                     ScriptLimitError)
            << use;
    }
    // An array holding itself converts (the runtime writes "" for the inner one).
    EXPECT_EQ(text(run("var a = [1]; a.push(a); return a + '';")), "1,");
}

}  // namespace
