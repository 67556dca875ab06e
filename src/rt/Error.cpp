/*
 * Each thread keeps a stack of guard labels: a GuardLabel pushes one when built and pops it when
 * destroyed, and an Error copies the whole chain as text when it is constructed. The throw
 * functions build their errors through runtimeError(), which puts the id before the text.
 */
#include "rt/Error.h"

#include "rt/Object.h"

namespace rt {

namespace {
// One level of the chain: a plain text, or a listener's event type and owner whose text is
// written out on demand.
struct LabelLevel {
    std::string text;
    std::string_view eventType;
    // Decides which form the level has: null means text is used, otherwise eventType and owner.
    const Object* owner = nullptr;
};

// The levels in use are the first t_depth; deeper ones keep their storage for the next push.
thread_local std::vector<LabelLevel> t_levels;
thread_local size_t t_depth = 0;

// The slot may still hold an earlier label, and the reference lasts only until a push that grows
// the vector, so callers fill it at once.
LabelLevel& pushLevel() {
    if (t_depth == t_levels.size()) t_levels.emplace_back();
    return t_levels[t_depth++];
}

std::vector<std::string> labelChain() {
    std::vector<std::string> out;
    out.reserve(t_depth);
    for (size_t i = 0; i < t_depth; ++i) {
        const LabelLevel& level = t_levels[i];
        if (level.owner) {
            std::string text(level.eventType);
            text += " listener of ";
            text += level.owner->className();
            out.push_back(std::move(text));
        } else {
            out.push_back(level.text);
        }
    }
    return out;
}
}  // namespace

// The chain is taken at construction, because unwinding has already popped the inner labels by the
// time a handler runs.
Error::Error(std::string message, int id) : id_(id), message_(std::move(message)), stack_(labelChain()) {}

std::string Error::getStackTrace() const {
    std::string out = std::string(name()) + ": " + message_;
    // Walks backwards, so the innermost label is printed first, right under the message.
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
        out += "\n\tat ";
        out += *it;
    }
    return out;
}

void throwNullReference() {
    throw runtimeError<TypeError>(errid::NullReference,
                                  "Cannot access a property or method of a null object reference.");
}

void throwUndefinedTerm() {
    throw runtimeError<TypeError>(errid::UndefinedTerm, "A term is undefined and has no properties.");
}

void throwTypeCoercion(std::string_view from, std::string_view to) {
    std::string text = "Type Coercion failed: cannot convert ";
    text += from;
    text += " to ";
    text += to;
    text += ".";
    throw runtimeError<TypeError>(errid::TypeCoercion, text);
}

void throwEndOfFile() { throw runtimeError<EOFError>(errid::EndOfFile, "End of file was encountered."); }

void throwIndexOutOfBounds() {
    throw runtimeError<RangeError>(errid::IndexOutOfBounds, "The supplied index is out of bounds.");
}

GuardLabel::GuardLabel(std::string_view label) {
    LabelLevel& level = pushLevel();
    level.text.assign(label);
    // Without this, an owner left over from an earlier listener label would make labelChain()
    // ignore the text.
    level.owner = nullptr;
}

GuardLabel::GuardLabel(std::string_view eventType, const Object& owner) {
    LabelLevel& level = pushLevel();
    level.eventType = eventType;
    level.owner = &owner;
}

// Labels must end in reverse order of their creation and on the same thread, since only the
// thread's depth is lowered.
GuardLabel::~GuardLabel() { --t_depth; }

std::vector<std::string> currentGuardLabels() { return labelChain(); }

}  // namespace rt
