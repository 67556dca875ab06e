// The host classes scripts may name: "Number", "int" and "String". Each constructs and converts
// as the runtime does, answers the type test of `is` and `as`, and exposes only its stock
// constants (and String.fromCharCode). A host class is a value, not a function: calling one
// by name is the not-a-function error.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "rt/Object.h"
#include "rt/Value.h"

namespace ascript::parser {

class HostClass : public rt::Object {
public:
    enum class Kind { Number, Int, String };

    explicit HostClass(Kind kind) : kind_(kind) {}
    static std::shared_ptr<HostClass> make(Kind kind) { return std::make_shared<HostClass>(kind); }

    std::string className() const override { return "Class"; }
    Kind kind() const { return kind_; }
    std::string_view name() const;

    // new C(args): the first argument converted (0, "" without one).
    rt::Value construct(std::span<const rt::Value> args) const;
    // Whether the value is of this type (`is`).
    bool isInstance(const rt::Value& v) const;
    // A stock constant or static function, or undefined.
    rt::Value getStatic(std::string_view key) const;
    bool hasStatic(std::string_view key) const { return !getStatic(key).isUndefined(); }

private:
    Kind kind_;
};

}  // namespace ascript::parser
