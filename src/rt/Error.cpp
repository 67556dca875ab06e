#include "rt/Error.h"

namespace rt {

namespace {
thread_local std::vector<std::string> t_labels;
}

Error::Error(std::string message, int id) : id_(id), message_(std::move(message)), stack_(t_labels) {}

std::string Error::getStackTrace() const {
    std::string out = std::string(name()) + ": " + message_;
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

GuardLabel::GuardLabel(std::string_view label) { t_labels.emplace_back(label); }
GuardLabel::~GuardLabel() { t_labels.pop_back(); }
std::vector<std::string> currentGuardLabels() { return t_labels; }

}  // namespace rt
