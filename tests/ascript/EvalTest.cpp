#include "ScriptTestSupport.h"

#include "ascript/parser/DY.h"
#include "ascript/parser/GenTree.h"
#include "rt/DynamicObject.h"
#include "rt/Function.h"

using ascript::parser::DY;
using ascript::parser::Script;

namespace {

class Eval : public scripttest::Interpreter {};

struct Case {
    const char* code;
    const char* result;  // the value's text, with its kind for a few
};

TEST_F(Eval, Operators) {
    const Case cases[] = {
        {"1 || 2", "true"},          // the Boolean, not the first value
        {"0 || 'b'", "b"},
        {"1 && 'a'", "a"},           // the second value itself
        {"0 && 'a'", "false"},
        {"'5' + 1", "51"},
        {"'5' - 1", "4"},
        {"7 % -3", "1"},
        {"-7 % 3", "-1"},
        {"-1 >> 1", "-1"},
        {"1 << 33", "2"},
        {"5 | 2.7", "7"},
        {"6 & 3", "2"},
        {"10 / 4", "2.5"},
        {"1 + 2 * 3 - 4", "3"},
        {"null == undefined", "true"},
        {"1 == '1'", "true"},
        {"1 != 2", "true"},
        {"'10' < '9'", "true"},
        {"10 < '9'", "false"},
        {"Number.NaN <= Number.NaN", "false"},
        {"Number.NaN >= Number.NaN", "false"},
        {"2 >= 2", "true"},
        {"'b' > 'a'", "true"},
        {"!0", "true"},
        {"-'3'", "-3"},
        {"5 as String", "null"},
        {"'s' as String", "s"},
        {"5 is Number", "true"},
        {"5.5 is int", "false"},
        {"'x' is String", "true"},
        {"[1, [2]]", "1,2"},
        {"new Number('3') + 1", "4"},
        {"new int('7.9')", "7"},
        {"new String(12) + 1", "121"},
        {"new Number(1, 2, 3, 4, 5, 6, 7, 8)", "1"},
    };
    for (const Case& c : cases) EXPECT_EQ(text(ev(c.code)), c.result) << c.code;
    EXPECT_TRUE(ev("1 || 2").isBoolean());
    EXPECT_EQ(text(run("var a = []; var b = []; return a == b;")), "false");  // a new array each time
    EXPECT_EQ(text(run("var o = {x: 1}; return ['x' in o, 'y' in o, 0 in args, 1 in args];", {7})), "true,false,true,false");
    EXPECT_THROW(ev("'x' in nothing"), rt::TypeError);
    EXPECT_THROW(ev("5 is nothing"), rt::TypeError);
}

TEST_F(Eval, StockMembersOfTextsArraysObjectsAndNumbers) {
    const Case cases[] = {
        {"var s = 'abc'; var a = s.charAt(1); var b = s.charCodeAt(0); var c = s.indexOf('c'); "
         "var d = s.toUpperCase(); return [s.length, a, b, c, d];",
         "3,b,97,2,ABC"},
        {"var s = 'a,b,,c'; var p = s.split(','); var j = p.join('|'); return p.length + ':' + j;", "4:a|b||c"},
        {"var s = '中文abc'; var a = s.substr(1, 2); var b = s.substring(3, 1); var c = s.slice(-2); "
         "var d = s.replace('ab', 'x'); return [a, b, c, d];",
         "文a,文a,bc,中文xc"},
        {"var a = [3, 1, 2]; a.push(5); var b = a.slice(1, 3); a.sort(); var i = a.indexOf(5); "
         "return [a, '/', b, i, a.length];",
         "1,2,3,5,/,1,2,3,4"},
        {"var a = [1, 2]; var b = a.concat([3], 4); a.reverse(); var p = b.pop(); var q = b.shift(); "
         "return [a, p, q, b];",
         "2,1,4,1,2,3"},
        {"var o = {k: 1}; var h = o.hasOwnProperty('k'); var z = o.hasOwnProperty('z'); return [h, z];",
         "true,false"},
        {"var n = 255; var f = 2.5; var a = n.toString(16); var b = f.toFixed(0); return [a, b];", "ff,3"},
        {"var a = []; a[3] = 1; a.length = 2; return [a.length, a[3]];", "2,"},
    };
    for (const Case& c : cases) EXPECT_EQ(text(run(c.code)), c.result) << c.code;
}

// Members of a method's variables, read and written: array elements by numbers, by texts and by
// numbers that name no element, holes, compound assignments, an own member shadowing a stock
// method, and targets that are no object.
TEST_F(Eval, MembersOfAMethodsVariablesReadAndWritten) {
    const Case cases[] = {
        {"var a = [1, 2]; a[1] += 5; a[3] = 'x'; return [a.length, a[1], a[2], a[3]];", "4,7,,x"},
        {"var a = [1, 2, 3]; a['1'] = 9; a[1.5] = 7; return [a[1], a[1.5], a['1.5'], a.length];", "9,7,7,3"},
        {"var a = []; a[-1] = 4; a[-0] = 6; return [a.length, a[-1], a['-1'], a[0]];", "1,4,4,6"},
        {"var a = [1]; a[true] = 3; a[null] = 4; return [a.length, a['true'], a['null']];", "1,3,4"},
        {"var a = [1]; a[4294967295] = 1; return [a.length, a[4294967295]];", "1,1"},
        {"var a = [1, 2]; a.length = 1; a[5] = 1; a[0]--; a[1]++; return [a.length, a[0], a[1]];", "6,0,NaN"},
        {"var a = [5, 6]; var i = 1; a[i] *= a[i - 1]; a[i + 1] = a[i] % 4; return a;", "5,30,2"},
        {"var a = [[1, 2], [3]]; a[0][1] = 9; return [a[0][1], a[1][0], a[0].length];", "9,3,2"},
        {"var a = [1, 2, 3]; var t = 0; for (var i = 0; i < a.length; i++) { t += a[i]; } a.push(4, 5); "
         "return [t, a.push(6), a];",
         "6,6,1,2,3,4,5,6"},
        {"var a = [1]; a.push = 5; return [a.push, a.length];", "5,1"},
        {"var o = {x: null, y: 1, u: undefined}; return [o.x, o.y, o.z, o.u, o.x == null, o.z == null];",
         ",1,,,true,true"},
        {"var o = {n: 'a'}; o.n += 1; o.m += 1; o.k -= 2; return [o.n, o.m, o.k];", "a1,NaN,NaN"},
        {"var o = {}; o['k'] = 3; o[2] = 4; return [o.k, o['2'], o[2]];", "3,4,4"},
        {"var o = {f: 1}; o.toString = 2; return [o.toString, o.hasOwnProperty('f')];", "2,true"},
        {"var o = {a: [1, 2]}; o.a[1] = 7; var b = o.a; return [b, b.length, o.a.length];", "1,7,2,2"},
        {"var n = null; return n.x;", "undefined"},
        {"var a = [1]; a[nothing.x] = 2; return a;", "1"},
    };
    for (const Case& c : cases) EXPECT_EQ(text(run(c.code)), c.result) << c.code;
    // A target that cannot be taken is reported, and writing to it fails.
    EXPECT_EQ(failure("var n = null; n.x = 1;"),
              "Error #1009: Cannot access a property or method of a null object reference.");
    EXPECT_EQ(log.traces().back(), "左值取值失败");
    EXPECT_EQ(failure("var u; u[0] = 1;"), "Error #1056: Cannot create property 0 on int.");
}

// A call at the end of a member path is a call wherever the expression goes on after it: an
// operator, a comparison, a closing parenthesis, a comma or a bracket.
TEST_F(Eval, CallsAtTheEndOfAPathInsideExpressions) {
    Script::LoadFromString(
        "class K { var b; var n = 2; function K() { } function f(x) { return x + 3; } "
        "function zero() { return 5; } function pair(x) { return {g: f}; } }");
    auto g = std::make_shared<rt::DynamicObject>();
    g->set("g", rt::Value(rt::fn([](std::span<const rt::Value> a) { return rt::Value(a[0].toNumber() * 2); })));
    auto host = std::make_shared<rt::DynamicObject>();
    host->set("f", rt::Value(rt::fn([](std::span<const rt::Value> a) { return rt::Value(a[0].toNumber() + 3); })));
    host->set("mk", rt::Value(rt::fn([g](std::span<const rt::Value>) { return rt::Value(g); })));
    Script::addAPI("host", rt::Value(host));
    Script::__globaldy->__API->set(
        "twice", rt::Value(rt::fn([](std::span<const rt::Value> a) { return rt::Value(a[0].toNumber() * 2); })));
    run("var a = new K(); a.b = new K(); var fs = [a.f]; var s = 'abc'; function f(x) { return x + 3; }");
    const Case cases[] = {
        {"a.f(4) + 3", "10"},
        {"3 + a.f(4)", "10"},
        {"a.b.f(4) * 2", "14"},
        {"a.pair(0).g(4) - 1", "6"},
        {"f(4) + 3", "10"},
        {"fs[0](2) + 1", "6"},
        {"a.f(4) == 7 && true", "true"},
        {"a.f(4) + a.f(5)", "15"},
        {"a.zero() + 1", "6"},
        {"[a.f(4), twice(a.f(1))]", "7,8"},
        {"-a.f(4)", "-7"},
        {"!a.f(-3)", "true"},
        {"new Number(a.f(4)) + 1", "8"},
        {"a.n++ + a.b.n++ * 10", "22"},
        {"++a.n + a.f(1)", "8"},
        {"s.charAt(1) + s.charAt(2).toUpperCase()", "bC"},
        {"s.charAt(1).length + 1", "2"},
        // The same with host functions.
        {"host.f(4) + 3", "10"},
        {"host.mk(0).g(4) - 1", "7"},
        {"twice(4) + 3", "11"},
        {"host.f(4) == 7 && host.f(0) < twice(2)", "true"},
    };
    for (const Case& c : cases) EXPECT_EQ(text(ev(c.code)), c.result) << c.code;
    EXPECT_EQ(text(run("var x = 0; x = a.f(4) + 3; var y = host.f(4) - 1; return [x, y];")), "10,6");
    EXPECT_EQ(text(run("var r = ''; if (a.f(-3)) { r += 'a'; } if (host.f(-3)) { r += 'b'; } "
                       "if (a.f(4) > 6) { r += 'c'; } while (a.f(a.n) < 10) { a.n++; } return r + a.n;")),
              "c7");
}

TEST_F(Eval, LiteralsAndIncrements) {
    EXPECT_EQ(text(run("var o = {a: 1, a: 2, b:}; return o.a + '|' + o.b + '|';")), "2||");
    EXPECT_EQ(text(run("var s = '5'; var r = s++; return [s, r];")), "51,5");
    EXPECT_EQ(text(run("var t = '5'; return ++t;")), "51");
    EXPECT_EQ(text(run("var u; u--; return u;")), "-1");  // var u; stores 0
    EXPECT_EQ(text(ev("nowhere++")), "0");                 // no target outside any method
    EXPECT_TRUE(ev("nowhere").isUndefined());
}

TEST_F(Eval, NewOfHostAndScriptClasses) {
    EXPECT_TRUE(ev("new Number(1, 2, 3, 4, 5, 6, 7, 8, 9)").isUndefined());
    EXPECT_EQ(log.traces().back(), "executeError=解析出错=未知的语句[class Number]>1,2,3,4,5,6,7,8,9");
    EXPECT_TRUE(ev("new Zzz()").isNull());
    EXPECT_EQ(log.traces().back(), "脚本类=Zzz尚未定义");
    Script::LoadFromString("class Pt { var x = 0; function Pt(v) { x = v; } function twice() { return x * 2; } }");
    run("var p = new Pt(21);");
    EXPECT_EQ(log.traces().back(), "成功创建脚本类=Pt的实例");
    EXPECT_EQ(ev("p.twice()").toNumber(), 42);
    EXPECT_EQ(ev("p.x").toNumber(), 21);
    EXPECT_EQ(ev("p").toString(), "[object DY]");
    EXPECT_EQ(text(ev("'' + p")), "Pt");  // an instance as text is its class name
}

TEST_F(Eval, ControlFlow) {
    const Case cases[] = {
        // break and continue inside an if; continue still runs the step of a for loop
        {"var s = 0; for (var i = 0; i < 10; i++) { if (i == 3) { break; } s += i; } return s;", "3"},
        {"var s = 0; for (var i = 0; i < 5; i++) { if (i == 2) { continue; } s += i; } return s;", "8"},
        {"var n = 0; while (n < 10) { n++; if (n == 4) { break; } } return n;", "4"},
        // a return out of nested loops
        {"while (1) { for (var i = 0; i < 5; i++) { if (i == 2) { return i; } } }", "2"},
        // fall-through: cases 2 and 3 run, a default after the break does not
        {"var r = ''; switch (2) { case 1: r += 'a'; case 2: r += 'b'; case 3: r += 'c'; break; "
         "default: r += 'd'; } return r;", "bc"},
        // a default runs whenever it is reached (it can only stand last)
        {"var r = ''; switch (9) { case 1: r += 'a'; default: r += 'd'; } return r;", "d"},
        {"var r = ''; switch (1) { case 1: r += 'a'; default: r += 'd'; } return r;", "ad"},
        // cases compare loosely
        {"var r = 0; switch (1) { case '1': r = 1; break; } return r;", "1"},
        // a break inside an if in a case does not end the case; after the switch the loop ends
        {"var r = ''; for (var i = 0; i < 3; i++) { switch (i) { case 0: if (1) { break; } r += 'x'; } "
         "r += 'y'; } return r + i;", "x0"},
        // for-in and for-each order
        {"var r = ''; for (var k in {b: 1, a: 2}) { r += k; } return r;", "ba"},
        {"var r = ''; for each (var v in {b: 1, a: 2}) { r += v; } return r;", "12"},
        {"var r = ''; for (var k in [5, 6]) { r += k; } for each (var v in [5, 6]) { r += v; } return r;", "0156"},
        {"var r = 0; for (var k in null) { r++; } return r;", "0"},
        // var x; inside a loop resets it every time
        {"var t = 0; for (var i = 0; i < 3; i++) { var x; x += i; t += x; } return t;", "3"},
        // an expression standing alone has no effect; a call standing alone is evaluated
        {"var q = 1; q + 5; new Number(3); return q;", "1"},
        {"if (0) { return 1; } else if (0) { return 2; } else { return 3; }", "3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text(run(c.code, {0})), c.result) << c.code;
        EXPECT_EQ(Script::__globaldy->jumpstates.size(), 1u) << c.code;
        EXPECT_TRUE(Script::__globaldy->local_vars.empty()) << c.code;
    }
}

TEST_F(Eval, TopLevelVariablesBecomeFieldsOfTheGlobalInstance) {
    run("var x = 5; function readX() { return x; }");
    EXPECT_EQ(Script::__globaldy->getProperty("x").toNumber(), 5);
    EXPECT_EQ(ev("readX()").toNumber(), 5);
    Script::LoadFromString("class Other { function look() { return x; } }");
    run("var o = new Other();");
    EXPECT_EQ(ev("o.look()").toNumber(), 5);  // every class reads the global instance's fields
    run("function local() { var x = 9; return x; }");
    EXPECT_EQ(ev("local()").toNumber(), 9);
    EXPECT_EQ(ev("x").toNumber(), 5);
}

TEST_F(Eval, AssignmentToANameFoundNowhereAtTopLevelFails) {
    EXPECT_THROW(run("nothing = 1;"), rt::TypeError);
    EXPECT_EQ(log.traces().back(), "左值取值失败");
    // Inside a method the name becomes a local variable.
    EXPECT_EQ(run("nothing = 1; return nothing;", {0}).toNumber(), 1);
    EXPECT_TRUE(ev("nothing").isUndefined());
}

TEST_F(Eval, NameLookUpOrder) {
    Script::LoadFromString(
        "class N { var f = 'field'; var m2 = 'field'; function N() { } function m() { return 'method'; } "
        "function m2() { return 'method'; } function Number() { return 'method'; } "
        "function local() { var f = 'local'; return f; } function fld() { return m2; } "
        "function meth() { return Number; } function nul() { var gx = null; return gx; } }");
    run("var n = new N(); var gx = 'global';");
    EXPECT_EQ(text(ev("n.local()")), "local");
    EXPECT_EQ(text(ev("n.fld()")), "field");
    EXPECT_TRUE(ev("n.meth()").isFunction());  // the method hides the host name
    EXPECT_EQ(text(ev("n.nul()")), "global");  // a local holding null is passed over
    // A method read without a call is one function, the same every time.
    const rt::Value f1 = ev("n.m"), f2 = ev("n.m");
    ASSERT_TRUE(f1.isFunction());
    EXPECT_TRUE(f1 == f2);
}

// The evaluator remembers where it last found a variable and a method; what it finds must
// follow every later change.
TEST_F(Eval, NamesFollowLaterDeclarationsAndReplacements) {
    run("var x = 'G'; function later() { var r = ''; for (var i = 0; i < 3; i++) { r += x; "
        "if (i == 0) { var x = 'L'; } } return r; }"
        " function order(n) { if (n > 0) { var a = 1; var b = 2; } else { var b = 3; var a = 4; } return a * 10 + b; }"
        " function own(n) { var v = n; if (n > 0) { own(n - 1); } return v; }"
        " function who() { return 'method'; } function ask() { return who(); }");
    EXPECT_EQ(text(ev("later()")), "GLL");  // a variable declared later in the scope
    // Calls of one method that make their variables in different orders.
    EXPECT_EQ(text(ev("[order(1), order(0), order(1)]")), "12,43,12");
    EXPECT_EQ(text(ev("own(3)")), "3");  // each call its own variables
    EXPECT_EQ(text(ev("ask()")), "method");
    run("function who() { return 'replaced'; }");  // a method replaced
    EXPECT_EQ(text(ev("ask()")), "replaced");
    run("who = parseInt;");  // a field added at run time comes before the method
    EXPECT_EQ(text(ev("ask()")), "NaN");
    // Host names registered or replaced at run time come before methods as well.
    run("function helper() { return 'method'; } function ask2() { return helper(); }");
    EXPECT_EQ(text(ev("ask2()")), "method");
    for (const char* answer : {"host", "other host"}) {
        const std::string a = answer;
        Script::__globaldy->__API->set("helper", rt::Value(rt::fn([a](std::span<const rt::Value>) { return rt::Value(a); })));
        EXPECT_EQ(text(ev("ask2()")), a);
    }

    // A class replaced by a later declaration: new instances take the new one, old ones keep
    // theirs.
    Script::LoadFromString("class C { function m() { return 1; } function t() { return m(); } }");
    run("var c1 = new C(); var r1 = c1.t();");
    Script::LoadFromString("class C { function m() { return 2; } function t() { return m(); } }");
    run("var c2 = new C(); var r2 = c2.t(); var r3 = c1.t();");
    EXPECT_EQ(text(ev("[r1, r2, r3]")), "1,2,1");
}

// A stray break in a method called from a loop ends the caller's statement list and loop: the
// method shares the jump state of the loop that called it.
TEST_F(Eval, AStrayBreakInACalledMethodEndsTheCallersLoop) {
    run("function stop() { break; } var n = 0; var after = 0;"
        " function loop() { for (var i = 0; i < 5; i++) { n = i; var x = stop(); after++; } return n; }");
    EXPECT_EQ(text(ev("loop()")), "0");
    EXPECT_EQ(text(ev("after")), "0");
}

}  // namespace
