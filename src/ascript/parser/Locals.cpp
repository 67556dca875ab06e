#include "ascript/parser/Locals.h"

#include <utility>

namespace ascript::parser {

void Locals::resize(size_t frames) {
    if (frames >= frames_.size()) return;
    const size_t base = frames_[frames].base;
    frames_.resize(frames);
    // One value at a time, each taken out before it goes: whatever its release runs finds the
    // store consistent.
    while (slots_.size() > base) {
        rt::Value& last = slots_.back().value;
        if (last.kind() <= rt::Value::Kind::String) {  // nothing runs when these go
            slots_.pop_back();
            continue;
        }
        rt::Value gone = std::move(last);
        slots_.pop_back();
    }
}

rt::Value* Locals::search(const Frame& top, std::string_view name, LocalHint& hint) {
    size_t at = top.base;
    while (at < slots_.size() && !same(slots_[at].name, name)) ++at;
    if (at == slots_.size()) return nullptr;
    hint.frame = top.number;
    hint.slot = static_cast<uint32_t>(at - top.base);
    return &slots_[at].value;
}

}  // namespace ascript::parser
