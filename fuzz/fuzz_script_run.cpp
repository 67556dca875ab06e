// The script run time on random and mutated programs: each input runs through Script::execute,
// as statements and as a snippet with arguments, with a small budget and one recording host
// function, on a freshly reset interpreter. Every run ends within its bound: an overrun ends it
// with the limit error, never by exhausting time, memory or the stack.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "ascript/parser/GenTree.h"
#include "ascript/parser/Sandbox.h"
#include "ascript/parser/Script.h"
#include "rt/Error.h"
#include "rt/Function.h"
#include "rt/Log.h"
#include "rt/Object.h"
#include "rt/Settings.h"

namespace {

constexpr int kMaxSteps = 20000;

void setUp() {
    rt::setLogSink([](rt::LogLevel, const std::string&) {});
    rt::Settings::setCurrent(rt::Settings::loadFromText(
        R"({"script": {"maxSteps": 20000, "maxCallDepth": 40, "maxEvalDepth": 400,
                       "maxTextBytes": 65536, "maxTextTotal": 1048576, "maxArrayLength": 2000,
                       "maxObjects": 5000, "maxSourceBytes": 65536}})"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using ascript::parser::Sandbox;
    using ascript::parser::Script;
    static const bool once = (setUp(), true);
    (void)once;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static auto root = std::make_shared<rt::Object>();
    int calls = 0;
    for (int form = 0; form < 2; ++form) {
        Script::reset();
        Script::init(rt::Value(root));
        Script::addAPI("record", rt::Value(rt::fn([&calls](std::span<const rt::Value> args) {
                           ++calls;
                           return rt::Value(static_cast<int32_t>(args.size()));
                       })));
        Script::____globalclass->API->set("record", Script::defaults().get("record"));
        try {
            const rt::Value arg(1);
            if (form == 0) Script::execute(text);
            else Script::execute(text, std::span<const rt::Value>(&arg, 1));
        } catch (const rt::Error&) {
        }
        // The page charge of large texts may go a little past the bound, never far.
        if (Sandbox::steps() > kMaxSteps + 1000) std::abort();
    }
    Script::reset();
    return 0;
}
