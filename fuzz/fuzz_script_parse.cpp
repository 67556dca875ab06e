// The script parser on random and mutated class files and snippets: each input is parsed as a
// class source, as one declaration and as a declaration list, on a fresh class registry, and
// whatever parsed is dumped.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ascript/parse/Lex.h"
#include "ascript/parser/GNode.h"
#include "ascript/parser/GenTree.h"
#include "ascript/parser/Script.h"
#include "rt/Error.h"
#include "rt/Log.h"

namespace {

void dump(const ascript::parser::NodeRef& node) {
    if (!node) return;
    try {
        (void)node->toString();
    } catch (const rt::Error&) {  // an empty slot
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ascript::parser;
    static const bool quiet = [] {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Script::reset();
    try {
        auto tree = Script::LoadFromString(text);
        (void)tree->toString();
    } catch (const rt::Error&) {
    }
    auto global = Script::newScript("____globalclass");
    try {
        dump(global->declare(std::make_shared<ascript::parse::Lex>(text)));
    } catch (const rt::Error&) {
    }
    try {
        dump(global->declares(std::make_shared<ascript::parse::Lex>(text)));
    } catch (const rt::Error&) {
    }
    try {
        (void)global->toString();
    } catch (const rt::Error&) {
    }
    return 0;
}
