// The runtime's error classes: every error the layers or the game raise derives from rt::Error,
// carries the runtime's error id and a message, and records the chain of guard labels that was
// active where it was raised.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Error : public std::exception {
public:
    explicit Error(std::string message = "", int id = 0);
    ~Error() override = default;

    int errorID() const noexcept { return id_; }
    const std::string& message() const noexcept { return message_; }
    void setMessage(std::string message) { message_ = std::move(message); }
    virtual const char* name() const noexcept { return "Error"; }
    // The chain of guard labels active when the error was made, innermost last, one per line.
    std::string getStackTrace() const;
    const char* what() const noexcept override { return message_.c_str(); }

    // A copy that keeps the dynamic class, for holding an error beyond its catch block.
    virtual std::shared_ptr<Error> clone() const { return std::make_shared<Error>(*this); }

private:
    int id_;
    std::string message_;
    std::vector<std::string> stack_;
};

#define RT_DECLARE_ERROR(Cls)                                                          \
    class Cls : public Error {                                                         \
    public:                                                                            \
        using Error::Error;                                                            \
        const char* name() const noexcept override { return #Cls; }                    \
        std::shared_ptr<Error> clone() const override { return std::make_shared<Cls>(*this); } \
    };

RT_DECLARE_ERROR(TypeError)
RT_DECLARE_ERROR(ArgumentError)
RT_DECLARE_ERROR(RangeError)
RT_DECLARE_ERROR(EOFError)
RT_DECLARE_ERROR(IOError)
RT_DECLARE_ERROR(SecurityError)
RT_DECLARE_ERROR(SyntaxError)
RT_DECLARE_ERROR(URIError)
RT_DECLARE_ERROR(ReferenceError)
#undef RT_DECLARE_ERROR

// Ids of the errors the runtime raises itself.
namespace errid {
constexpr int NullReference = 1009;
constexpr int UndefinedTerm = 1010;
constexpr int TypeCoercion = 1034;
constexpr int InvalidURI = 1052;
constexpr int MalformedXML = 1090;
constexpr int JSONParse = 1132;
constexpr int IndexOutOfBounds = 2006;
constexpr int EndOfFile = 2030;
constexpr int SocketError = 2031;
constexpr int StreamError = 2032;
constexpr int SecurityFailure = 2048;
constexpr int Decompression = 2058;
constexpr int FileNotFound = 3003;
}  // namespace errid

// An error raised by the runtime: its message is "Error #<id>: <text>".
template <class E = Error>
E runtimeError(int id, std::string_view text) {
    std::string msg = "Error #" + std::to_string(id) + ": ";
    msg += text;
    return E(std::move(msg), id);
}

// The runtime's standard errors, with their stock texts.
[[noreturn]] void throwNullReference();          // TypeError 1009
[[noreturn]] void throwUndefinedTerm();          // TypeError 1010
[[noreturn]] void throwTypeCoercion(std::string_view from, std::string_view to);  // TypeError 1034
[[noreturn]] void throwEndOfFile();              // EOFError 2030
[[noreturn]] void throwIndexOutOfBounds();       // RangeError 2006

// Checked access where the game would raise a null-reference error.
template <class P>
decltype(auto) deref(P&& p) {
    if (!p) throwNullReference();
    return *p;
}

template <class T, class U>
std::shared_ptr<T> as(const std::shared_ptr<U>& p) {
    return std::dynamic_pointer_cast<T>(p);
}

template <class T, class U>
std::shared_ptr<T> cast(const std::shared_ptr<U>& p) {
    if (!p) return nullptr;
    auto r = std::dynamic_pointer_cast<T>(p);
    if (!r) throwTypeCoercion("object", "target class");
    return r;
}

class Object;

// Guard labels: each error boundary pushes its label for the length of its call, and an Error
// made inside records the chain as its stack text. Labels cost no allocation on the way in once
// the thread has seen that depth: the texts keep their storage, and a listener's label
// ("<type> listener of <class>") is only written out when an error or the chain asks for it, so
// the event type and the owner must outlive the scope.
class GuardLabel {
public:
    explicit GuardLabel(std::string_view label);
    GuardLabel(std::string_view eventType, const Object& owner);
    ~GuardLabel();
    GuardLabel(const GuardLabel&) = delete;
    GuardLabel& operator=(const GuardLabel&) = delete;
};
std::vector<std::string> currentGuardLabels();

}  // namespace rt
