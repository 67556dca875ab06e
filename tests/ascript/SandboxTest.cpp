// Hostile scripts under the default limits, as a server could send them: each ends with the
// limit error that names its limit, the memory it took is back (within 64 MB of the
// interpreter's start) and the next command runs. Work inside the stock members is charged by
// what it visits, every conversion of an array to a text is bounded while it is built, the
// cycles of what a run made are broken when it ends, and a deadline on the clock backs it all.
#include "ScriptTestSupport.h"

#include <memory>
#include <string>

#include "ascript/parser/CycleCollector.h"
#include "ascript/parser/GenTree.h"
#include "ascript/parser/Sandbox.h"
#include "rt/Clock.h"
#include "rt/FakeClock.h"
#include "rt/Function.h"
#include "rt/Settings.h"
#include "support/HeapBytes.h"

using ascript::parser::CycleCollector;
using ascript::parser::Script;
using ascript::parser::ScriptLimitError;

namespace {

constexpr size_t kMiB = size_t{1} << 20;

struct HostileCase {
    const char* code;
    const char* limit;  // a part of the limit error's message
};

class Sandbox : public scripttest::Interpreter {
protected:
    // The clock stands still: what ends these runs is the charging, not the time they take
    // (under the sanitizers, on a loaded machine).
    void SetUp() override {
        rt::Settings::setCurrent(rt::Settings());
        rt::Clock::install(clock);
        Interpreter::SetUp();
        start = testsupport::heapBytes();
    }
    void TearDown() override {
        Interpreter::TearDown();
        rt::Clock::install(nullptr);
    }

    // What the tables run on: an array of 100,000 numbers and a text of 1 MiB, made by scripts
    // of their own (a run each).
    static void makeArrayAndText() {
        run("var a = []; for (var i = 0; i < 100000; i++) { a[i] = i; }");
        run("var s = 'x'; while (s.length < 1048576) { s += s; }");
        ASSERT_EQ(text(ev("a.length")), "100000");
        ASSERT_EQ(text(ev("s.length")), "1048576");
    }

    // Each case ends with the limit error naming its limit, leaves the memory as it found it
    // (within 64 MB) and is followed by a command that runs.
    void expectEachEnds(std::span<const HostileCase> cases) {
        for (const HostileCase& h : cases) {
            SCOPED_TRACE(h.code);
            try {
                run(h.code);
                ADD_FAILURE() << "no limit ended it";
            } catch (const ScriptLimitError& e) {
                EXPECT_NE(e.message().find(h.limit), std::string::npos) << e.message();
            } catch (const rt::Error& e) {
                ADD_FAILURE() << "ended by " << e.name() << ": " << e.message();
            }
            log.clear();
            EXPECT_LT(testsupport::heapBytes(), start + 64 * kMiB);
            EXPECT_EQ(text(run("var ok = 1; ok++; return ok;")), "2");
        }
    }

    std::shared_ptr<rt::FakeClock> clock = std::make_shared<rt::FakeClock>();
    size_t start = 0;
};

constexpr const char* kSteps = "steps (script.maxSteps)";
constexpr const char* kText = "bytes in one text (script.maxTextBytes)";
constexpr const char* kElements = "elements in one array (script.maxArrayLength)";

TEST_F(Sandbox, WorkInsideTheMembersOfArraysIsCharged) {
    makeArrayAndText();
    const HostileCase cases[] = {
        {"for (var j = 0; j < 20000; j++) { a.indexOf(-1); }", kSteps},
        {"while (1) { a.indexOf(-1); }", kSteps},
        {"while (1) { a.lastIndexOf(-1); }", kSteps},
        {"while (1) { a.sort(); }", kSteps},
        {"while (1) { a.sort(16); }", kSteps},
        {"while (1) { a.reverse(); }", kSteps},
        {"while (1) { var c = a.slice(0); }", kSteps},
        {"while (1) { var t = a.join(); }", kSteps},
        {"while (1) { a.push(a.shift()); }", kSteps},
        {"function walk() { while (1) { for (var k in a) { } } } walk();", kSteps},
        {"var c = a.concat(a);", kElements},
    };
    expectEachEnds(cases);
}

// The steps of loops over arrays and records: one per evaluation, however the evaluator reads and
// writes the members of a method's variables.
TEST_F(Sandbox, LoopsOverArraysAndRecordsCountTheirSteps) {
    struct Counted {
        const char* code;
        const char* result;
        int64_t steps;
    };
    const Counted cases[] = {
        {"var a = []; for (var i = 0; i < n; i++) { a.push(i); } var s = 0; "
         "for (var j = 0; j < a.length; j++) { s += a[j]; } return s;",
         "499500", 16021},
        {"var a = []; for (var i = 0; i < n; i++) { a[i] = i * 2; } var s = 0; "
         "for (var j = 0; j < n; j++) { a[j] = a[j] + 1; s += a[j]; } return s;",
         "1000000", 24021},
        {"var r = {x: 1, y: 0, z: 5}; for (var i = 0; i < n; i++) { r.x = r.x + 1; r.y = r.y + r.x - r.z; } "
         "return r.y;",
         "496500", 15016},
        {"var a = [1, 2]; var b = a; for (var i = 0; i < 5; i++) { b[i] = b.length; a.push(i); } "
         "return [a, b.length];",
         "2,3,4,5,6,3,4,7", 74},
    };
    for (const Counted& c : cases) {
        EXPECT_EQ(text(run(std::string("var n = 1000; ") + c.code)), c.result) << c.code;
        EXPECT_EQ(ascript::parser::Sandbox::steps(), c.steps) << c.code;
    }
}

TEST_F(Sandbox, WorkInsideTheMembersOfTextsIsCharged) {
    makeArrayAndText();
    const HostileCase cases[] = {
        {"while (1) { s.indexOf('y'); }", kSteps},
        {"while (1) { s.lastIndexOf('y'); }", kSteps},
        {"while (1) { s.toUpperCase(); }", kSteps},
        {"while (1) { var n = s.length; }", kSteps},
        {"while (1) { var c = s.charAt(5); }", kSteps},
        {"while (1) { var t = s.substr(1); }", kSteps},
        {"while (1) { var t = s.replace('x', 'y'); }", kSteps},
        {"var parts = s.split('x');", kElements},
        {"var t = s.concat(s);", kText},
    };
    expectEachEnds(cases);
}

// A replacement whose codes copy the subject before or after the match, as often as a text of
// 1 MiB holds them: the result is refused at its length, before any of it is built.
TEST_F(Sandbox, ReplacementCodesAreBoundedBeforeTheTextIsBuilt) {
    makeArrayAndText();
    run("var after = \"$'\"; while (after.length < 1048576) { after += after; }"
        "var before = '$`'; while (before.length < 1048576) { before += before; }"
        "var few = \"$'\"; while (few.length < 1024) { few += few; }"
        "var y = 'y'; while (y.length < 524288) { y += y; } y += 'x';");
    const HostileCase cases[] = {
        {"var t = s.replace('x', after);", kText},
        {"var t = y.replace('x', before);", kText},
        {"var t = s.replace('x', few);", kText},
        {"var t = 'xx'; while (1) { t = t.replace('x', few); }", kText},
    };
    expectEachEnds(cases);
    EXPECT_EQ(text(run("var ab = 'a-b'; return ab.replace('-', \"[$`$&$']\");")), "a[a-b]b");
}

// A separator of 1 MiB over 100,000 elements, and shared arrays that would expand to 2^40
// elements: every conversion stops at the text limit or the steps while it is built.
TEST_F(Sandbox, TextsOfArraysStopWhileTheyAreBuilt) {
    makeArrayAndText();
    run("var o = [1]; for (var i = 0; i < 40; i++) { o = [o, o]; }");
    const HostileCase cases[] = {
        {"var t = a.join(s);", kText},
        {"var t = '' + o;", "script limit"},
        {"var t = o + 1;", "script limit"},
        {"var t = o.join();", "script limit"},
        {"var t = o.toString();", "script limit"},
        {"var t = o == 'x';", "script limit"},
        {"var t = o < 'x';", "script limit"},
        {"var t = o - 1;", "script limit"},
        {"var t = parseInt(o);", "script limit"},
        {"var t = new String(o);", "script limit"},
        {"trace(o);", "script limit"},
        {"var p = [o, o]; p.sort();", "script limit"},
        {"var t = s.indexOf(o);", "script limit"},
    };
    expectEachEnds(cases);
    // Arrays stay comparable as objects, at no cost.
    EXPECT_EQ(text(run("var n = 0; while (n < 100000) { if (o == a) { } n++; } return n;")), "100000");
}

// What already held: an endless loop, recursion, a doubling text, a growing array, and host
// names, files and addresses outside the registry, which a script may try for as long as it
// likes.
TEST_F(Sandbox, RunawaysAndProbesEndWithTheLimit) {
    const HostileCase cases[] = {
        {"while (1) { }", kSteps},
        {"function deeper(n) { return deeper(n + 1); } deeper(0);", "nested calls (script.maxCallDepth)"},
        {"var d = 'x'; while (1) { d += d; }", kText},
        {"var g = []; while (1) { g.push(1); }", kElements},
        {"function chain() { var g = []; while (1) { g = [g]; } } chain();", kSteps},
        {"while (1) { try { navigateToURL('http://x'); } catch (e) { } }", kSteps},
        {"while (1) { try { flash.utils.getDefinitionByName('Kelb_Main').startGame(); } catch (e) { } }", kSteps},
        {"while (1) { try { var l = new URLLoader(); l.load(new URLRequest('file:///etc/passwd')); } "
         "catch (e) { } }",
         kSteps},
        {"while (1) { try { LoadFromFile('../../etc/passwd'); } catch (e) { } }", kSteps},
    };
    expectEachEnds(cases);
}

TEST_F(Sandbox, CyclesOfARunAreBrokenWhenItEnds) {
    Script::LoadFromString("class Node { var next; }");
    const size_t before = testsupport::heapBytes();
    for (int i = 0; i < 15; ++i) {
        run("for (var i = 0; i < 20000; i++) { var c = {}; c.self = c; var l = [c]; l.push(l); }");
        run("for (var i = 0; i < 2000; i++) { var n = new Node(); n.next = n; }");
    }
    EXPECT_LT(testsupport::heapBytes(), before + 8 * kMiB);
    // What is still reached from outside the objects a run made stays whole: a variable of the
    // global instance, and a value handed to the host.
    run("var keep = {}; keep.self = keep; keep.list = [keep];");
    const rt::Value held = run("var given = {}; given.self = given; return given;");
    run("var other = [1];");
    EXPECT_EQ(text(ev("keep.self == keep && keep.list[0] == keep")), "true");
    EXPECT_TRUE(held.asObject()->get("self").asObject() == held.asObject());
    // Once nothing reaches them, they go after the next run that makes something.
    const std::weak_ptr<rt::Object> kept = ev("keep").sharedObject();
    run("keep = 0;");
    run("var another = [1];");
    EXPECT_TRUE(kept.expired());
    EXPECT_LT(CycleCollector::alive(), 10u);
}

// A stock method read as a value holds its array or object: a cycle through it goes as well,
// and one also reached from outside stays whole, however many hold the method.
TEST_F(Sandbox, CyclesThroughAMethodValueAreBroken) {
    const size_t before = testsupport::heapBytes();
    for (int i = 0; i < 10; ++i)
        run("for (var i = 0; i < 20000; i++) { var a = [i]; a.f = a.push; var o = {}; o.h = o.hasOwnProperty; "
            "var b = []; b.m = [b.push, b.push]; }");
    EXPECT_LT(testsupport::heapBytes(), before + 8 * kMiB);
    EXPECT_LT(CycleCollector::alive(), 10u);
    run("var m = [5]; var holder = {}; holder.p = m.push; holder.q = holder.p; holder.self = holder; "
        "var given = holder.p; m = 0; holder = 0;");
    run("var another = [1];");
    EXPECT_EQ(text(run("return given(6);")), "2");
    run("given = 0;");
    run("var more = [1];");
    EXPECT_LT(CycleCollector::alive(), 10u);
}

// The deadline is a backstop behind the charging: a run that the steps would let go on ends
// once its time is up on the installed clock.
TEST_F(Sandbox, TheDeadlineEndsARunWhoseTimeIsUp) {
    int ticks = 0;
    Script::addAPI("slowHost", rt::Value(rt::fn([&](std::span<const rt::Value>) {
                       clock->advance(1);  // a host function that takes a millisecond
                       return rt::Value(++ticks);
                   })));
    Script::____globalclass->API->set("slowHost", Script::defaults().get("slowHost"));
    try {
        run("while (1) { slowHost(); }");
        ADD_FAILURE() << "no limit ended it";
    } catch (const ScriptLimitError& e) {
        EXPECT_EQ(e.message(), "script limit: more than 1000 ms of running time (script.maxRunMs)");
    }
    EXPECT_GT(ticks, 1000);
    EXPECT_LT(ticks, 1000 + 2 * ascript::parser::Sandbox::kClockSteps);
    // Each run has its own time; the setting changes it.
    EXPECT_EQ(text(run("slowHost(); return 1;")), "1");
    rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"script": {"maxRunMs": 1e9}})"));
    EXPECT_THROW(run("while (1) { slowHost(); }"), ScriptLimitError);
    EXPECT_EQ(ascript::parser::Sandbox::steps(), ascript::parser::Sandbox::limits().maxSteps + 1);
}

// The limits of the parse name themselves in the syntax error's form; a chain of one operator,
// however long, is no nesting and runs.
TEST_F(Sandbox, ParseLimitsNameTheLimit) {
    std::string sum = "return 1";
    for (int i = 1; i < 10000; ++i) sum += " + 1";
    EXPECT_EQ(text(run(sum + ";")), "10000");
    std::string parens;
    for (int i = 0; i < 199; ++i) parens += "(";
    parens += "1";
    for (int i = 0; i < 199; ++i) parens += ")";
    for (const auto& [code, limit] : {std::pair<std::string, const char*>{"return " + parens + ";", "nesting deeper than 200"},
                                      {std::string(2 * kMiB, ' '), "source larger than 1 MiB"}}) {
        try {
            run(code);
            ADD_FAILURE() << "it parsed";
        } catch (const ScriptLimitError& e) {
            EXPECT_TRUE(e.message().starts_with("____globalclass语法错误>行号:0,")) << e.message();
            EXPECT_TRUE(e.message().ends_with(std::string("，") + limit)) << e.message();
        }
    }
}

}  // namespace
