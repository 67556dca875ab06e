// Tokenizing and parsing a script class file, against Lua 5.4 compiling the same program
// (luaL_loadbuffer) in the same run. One generator writes both texts from one description: the
// same functions, statements and expressions, each in its language's syntax. Sizes: a class
// file of about 200 KB and one of about 5 KB. The tokenizer alone is reported in bytes/s.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "ascript/parse/Lex.h"
#include "ascript/parser/GenTree.h"
#include "ascript/parser/Script.h"
#include "rt/Log.h"

namespace {

// The syntax pieces of one language.
struct Dialect {
    bool ours;
    // Statement methods append here at once; the operator, list and record methods return their
    // piece, for use inside an expression.
    std::string text;

    void fnOpen(int i) { text += ours ? "    function f" + std::to_string(i) + "(a, b) {\n" : "function f" + std::to_string(i) + "(a, b)\n"; }
    // Closes functions, loops and ifs alike, since each language ends all three with one token.
    void blockClose() { text += ours ? "}\n" : "end\n"; }
    void local(const std::string& n, const std::string& e) { text += (ours ? "var " : "local ") + n + " = " + e + end(); }
    void assign(const std::string& t, const std::string& e) { text += t + " = " + e + end(); }
    void call(const std::string& c) { text += c + end(); }
    void ret(const std::string& e) { text += "return " + e + end(); }
    void ifOpen(const std::string& c) { text += ours ? "if (" + c + ") {\n" : "if " + c + " then\n"; }
    // Our form also closes the first branch, so an if with an else takes a single blockClose() in
    // both languages.
    void elseOpen() { text += ours ? "} else {\n" : "else\n"; }
    void whileOpen(const std::string& c) { text += ours ? "while (" + c + ") {\n" : "while " + c + " do\n"; }
    std::string end() const { return ours ? ";\n" : "\n"; }
    std::string andOp() const { return ours ? " && " : " and "; }
    std::string orOp() const { return ours ? " || " : " or "; }
    std::string notOp() const { return ours ? "!" : "not "; }
    std::string list(const std::string& items) const { return ours ? "[" + items + "]" : "{" + items + "}"; }
    std::string record(const std::string& k, const std::string& v) const {
        // The inner brackets are needed: + binds tighter than ?:, so without them the joined text
        // would become the condition.
        return "{" + k + (ours ? ": " : " = ") + v + "}";
    }
};

// A fixed pseudo-random stream, so both texts follow one description.
struct Stream {
    uint32_t s = 12345;
    uint32_t next(uint32_t n) {
        // Wraps at 2^32 by unsigned arithmetic. The shift drops the low bits, which repeat soonest
        // in such a generator. From 12345 the first state is 87628868, shifted 342300, so next(6)
        // gives 0. n must not be zero.
        s = s * 1664525u + 1013904223u;
        return (s >> 8) % n;
    }
};

// Draws must depend on r and depth alone, never on d, or the two texts would part from there on.
// Each level recurses with a smaller depth down to the leaves at 0, so a call must not start below
// 0.
std::string expr(Dialect& d, Stream& r, int depth) {
    static const char* names[] = {"a", "b", "x", "y"};
    static const char* ops[] = {" + ", " - ", " * ", " / ", " % "};
    static const char* cmps[] = {" < ", " > ", " <= ", " >= ", " == "};
    if (depth == 0) {
        switch (r.next(4)) {
            case 0: return std::to_string(r.next(1000));
            case 1: return std::to_string(r.next(100)) + ".5";
            case 2: return "t.v" + std::to_string(r.next(10));
            default: return names[r.next(4)];
        }
    }
    switch (r.next(6)) {
        case 0: return "(" + expr(d, r, depth - 1) + ")" + ops[r.next(5)] + expr(d, r, depth - 1);
        case 1: return "g(" + expr(d, r, depth - 1) + ", " + expr(d, r, depth - 1) + ")";
        // Comparisons may end up chained or applied to odd operands. That does no harm, as the
        // text is parsed or compiled but never run; g, h and t need no definition either.
        case 2: return expr(d, r, depth - 1) + cmps[r.next(5)] + expr(d, r, depth - 1);
        case 3: return d.notOp() + names[r.next(4)] + d.andOp() + expr(d, r, depth - 1);
        case 4: return expr(d, r, depth - 1) + d.orOp() + expr(d, r, 0);
        default: return expr(d, r, depth - 1) + ops[r.next(5)] + expr(d, r, depth - 1);
    }
}

// One function of the description.
void function(Dialect& d, Stream& r, int i) {
    // The first draw of function 0 is the 0 worked out at next(), so its x starts with the
    // bracketed form.
    d.fnOpen(i);
    d.local("x", expr(d, r, 2));
    d.local("y", expr(d, r, 1));
    d.local("s", "\"text" + std::to_string(i) + "\"");
    d.local("arr", d.list("1, 2, " + expr(d, r, 1)));
    d.local("rec", d.record("k", expr(d, r, 1)));
    d.whileOpen("x < " + expr(d, r, 1));
    d.assign("x", "x + " + expr(d, r, 2));
    d.ifOpen(expr(d, r, 2));
    d.assign("y", expr(d, r, 2));
    d.call("h(x, y, " + expr(d, r, 1) + ")");
    d.elseOpen();
    d.assign("t.v" + std::to_string(r.next(10)), expr(d, r, 2));
    d.blockClose();
    d.blockClose();
    d.call("t.obj.m(" + expr(d, r, 1) + ")");
    // Must stay the last statement before the close: Lua takes a return only at the end of a
    // block.
    d.ret(expr(d, r, 2));
    d.blockClose();
}

struct Programs {
    std::string ours;
    std::string lua;
};

// Both texts with as many functions as make our text about `bytes` long.
Programs generate(size_t bytes) {
    Dialect ours{true, "class Gen {\n"};
    Dialect lua{false, ""};
    // One stream for each language, both from the same seed. With a shared one, the Lua function
    // would go on where ours stopped and differ from it.
    Stream r1, r2;
    int n = 0;
    // Our text alone decides the count, and may pass the size by part of a function. The Lua text
    // gets as many functions, not as many bytes.
    while (ours.text.size() < bytes) {
        function(ours, r1, n);
        function(lua, r2, n);
        ++n;
    }
    ours.text += "}\n";
    return {ours.text, lua.text};
}

const Programs& programs(size_t bytes) {
    // Both sizes are built at the first call, whichever is asked for, so callers fetch their text
    // before the timed loop.
    static Programs big = generate(200 * 1024);
    static Programs small = generate(5 * 1024);
    // Just two texts exist: 204800 gives the big one and 5120 the small one, but an argument of
    // 51200 would get the big one too.
    return bytes > 10000 ? big : small;
}

void quiet() {
    static const bool once = [] {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        return true;
    }();
    (void)once;
}

void BM_ScriptLex(benchmark::State& state) {
    const std::string& text = programs(static_cast<size_t>(state.range(0))).ours;
    for (auto _ : state) {
        // Made anew in each pass, so the time covers the constructor as well as words().
        ascript::parse::Lex lex(text);
        benchmark::DoNotOptimize(lex.words());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_ScriptParse(benchmark::State& state) {
    quiet();
    const std::string& text = programs(static_cast<size_t>(state.range(0))).ours;
    for (auto _ : state) {
        auto tree = ascript::parser::Script::LoadFromString(text);
        benchmark::DoNotOptimize(tree.get());
    }
    // The text holds one class, and loading it again in each pass must still leave one entry. A
    // second class in generate() would need another number here.
    if (ascript::parser::GenTree::Branch().size() != 1) state.SkipWithError("the class did not parse");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_LuaLoad(benchmark::State& state) {
    const std::string& text = programs(static_cast<size_t>(state.range(0))).lua;
    // One state serves all passes, so opening it is not timed.
    lua_State* L = luaL_newstate();
    for (auto _ : state) {
        // Compiles without running, and leaves either the function or an error message on the
        // stack.
        if (luaL_loadbuffer(L, text.data(), text.size(), "gen") != LUA_OK) {
            state.SkipWithError(lua_tostring(L, -1));
            break;
        }
        // Takes the compiled function off, or the stack would grow with each pass.
        lua_pop(L, 1);
    }
    lua_close(L);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

}  // namespace

// The arguments are the sizes programs() builds; keep the two in step.
BENCHMARK(BM_ScriptLex)->Arg(200 * 1024)->Arg(5 * 1024);
BENCHMARK(BM_ScriptParse)->Arg(200 * 1024)->Arg(5 * 1024);
BENCHMARK(BM_LuaLoad)->Arg(200 * 1024)->Arg(5 * 1024);
