// Running script programs, each case against the same program in Lua 5.4 (embedded) in the same
// run: a counting loop with accumulation (10^6 iterations), recursive fib(25) through methods,
// string building, a registered host function called in a loop, and host-to-script calls
// through ProxyFunc (against lua_call of a Lua function). The budgets are raised for it. Our own
// parse time of each program is reported beside its run time.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "ascript/parse/Lex.h"
#include "ascript/parser/GenTree.h"
#include "ascript/parser/Script.h"
#include "rt/Function.h"
#include "rt/Log.h"
#include "rt/Object.h"
#include "rt/Settings.h"

namespace {

using ascript::parser::Script;

struct Program {
    const char* name;
    const char* ours;  // methods of the global class, then the call that runs it
    const char* oursRun;
    const char* lua;   // functions, then the chunk that runs it
    const char* luaRun;
};

const Program kCount{"count",
                     "function count(n) { var s = 0; for (var i = 0; i < n; i++) { s += i; } return s; }",
                     "count(1000000)",
                     "function count(n) local s = 0 local i = 0 while i < n do s = s + i i = i + 1 end return s end",
                     "return count(1000000)"};
const Program kFib{"fib",
                   "function fib(n) { if (n < 2) { return n; } return fib(n - 1) + fib(n - 2); }",
                   "fib(25)",
                   "function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end",
                   "return fib(25)"};
const Program kText{"strings",
                    "function build(n) { var s = ''; for (var i = 0; i < n; i++) { s += 'ab' + i; } return s; }",
                    "build(5000)",
                    "function build(n) local s = '' local i = 0 while i < n do s = s .. ('ab' .. i) i = i + 1 end return s end",
                    "return build(5000)"};
const Program kHost{"host",
                    "function sum(n) { var s = 0; for (var i = 0; i < n; i++) { s = hostAdd(s, i); } return s; }",
                    "sum(100000)",
                    "function sum(n) local s = 0 local i = 0 while i < n do s = hostAdd(s, i) i = i + 1 end return s end",
                    "return sum(100000)"};
constexpr int kProxyCalls = 100000;
const Program kProxy{"proxy", "function inc(x) { return x + 1; }", "", "function inc(x) return x + 1 end", ""};

void setUp() {
    static const bool once = [] {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        rt::Settings::setCurrent(rt::Settings::loadFromText(
            R"({"script": {"maxSteps": 1e15, "maxCallDepth": 10000, "maxEvalDepth": 100000,
                           "maxObjects": 1e15, "maxTextTotal": 1e15}})"));
        static auto root = std::make_shared<rt::Object>();
        Script::init(rt::Value(root));
        Script::addAPI("hostAdd", rt::Value(rt::fn([](double a, double b) { return a + b; })));
        Script::____globalclass->API->set("hostAdd", Script::defaults().get("hostAdd"));
        for (const Program* p : {&kCount, &kFib, &kText, &kHost, &kProxy}) Script::execute(p->ours);
        return true;
    }();
    (void)once;
}

int luaHostAdd(lua_State* L) {
    lua_pushnumber(L, luaL_checknumber(L, 1) + luaL_checknumber(L, 2));
    return 1;
}

lua_State* newLua(const Program& p) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    lua_register(L, "hostAdd", luaHostAdd);
    if (luaL_dostring(L, p.lua) != LUA_OK) {
        lua_close(L);
        return nullptr;
    }
    return L;
}

void runOurs(benchmark::State& state, const Program& p) {
    setUp();
    for (auto _ : state) benchmark::DoNotOptimize(Script::eval(p.oursRun));
}

void runLua(benchmark::State& state, const Program& p) {
    lua_State* L = newLua(p);
    if (!L) {
        state.SkipWithError("the Lua program did not load");
        return;
    }
    if (luaL_loadstring(L, p.luaRun) != LUA_OK) {
        state.SkipWithError(lua_tostring(L, -1));
        lua_close(L);
        return;
    }
    const int chunk = luaL_ref(L, LUA_REGISTRYINDEX);
    for (auto _ : state) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, chunk);
        lua_call(L, 0, 1);
        lua_pop(L, 1);
    }
    lua_close(L);
}

void parseOurs(benchmark::State& state, const Program& p) {
    setUp();
    const std::string text = std::string(p.ours) + " return " + p.oursRun + ";";
    for (auto _ : state) {
        auto tree = std::make_shared<ascript::parser::GenTree>();
        benchmark::DoNotOptimize(tree->declares(std::make_shared<ascript::parse::Lex>(text)));
    }
}

void BM_ScriptCount(benchmark::State& s) { runOurs(s, kCount); }
void BM_LuaCount(benchmark::State& s) { runLua(s, kCount); }
void BM_ScriptParseCount(benchmark::State& s) { parseOurs(s, kCount); }
void BM_ScriptFib(benchmark::State& s) { runOurs(s, kFib); }
void BM_LuaFib(benchmark::State& s) { runLua(s, kFib); }
void BM_ScriptParseFib(benchmark::State& s) { parseOurs(s, kFib); }
void BM_ScriptStrings(benchmark::State& s) { runOurs(s, kText); }
void BM_LuaStrings(benchmark::State& s) { runLua(s, kText); }
void BM_ScriptParseStrings(benchmark::State& s) { parseOurs(s, kText); }
void BM_ScriptHost(benchmark::State& s) { runOurs(s, kHost); }
void BM_LuaHost(benchmark::State& s) { runLua(s, kHost); }
void BM_ScriptParseHost(benchmark::State& s) { parseOurs(s, kHost); }

void BM_ScriptProxy(benchmark::State& state) {
    setUp();
    const rt::Function inc = Script::getFunc("inc");
    for (auto _ : state) {
        double x = 0;
        for (int i = 0; i < kProxyCalls; ++i) x = inc(rt::Value(x)).toNumber();
        benchmark::DoNotOptimize(x);
    }
}

void BM_LuaProxy(benchmark::State& state) {
    lua_State* L = newLua(kProxy);
    for (auto _ : state) {
        double x = 0;
        for (int i = 0; i < kProxyCalls; ++i) {
            lua_getglobal(L, "inc");
            lua_pushnumber(L, x);
            lua_call(L, 1, 1);
            x = lua_tonumber(L, -1);
            lua_pop(L, 1);
        }
        benchmark::DoNotOptimize(x);
    }
    lua_close(L);
}

}  // namespace

BENCHMARK(BM_ScriptCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptParseCount)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScriptFib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaFib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptParseFib)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScriptStrings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaStrings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptParseStrings)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScriptHost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaHost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptParseHost)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScriptProxy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaProxy)->Unit(benchmark::kMillisecond);
