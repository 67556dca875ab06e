// A script method of one instance handed to host code as an ordinary function. The instance
// keeps one proxy per method name (DY::proxies), so one instance and name give one function
// while the instance lives; a proxy holds its instance weakly and keeps nothing alive, and a
// function whose instance is gone answers undefined.
//
// The method is called by name at call time. A method with exactly one parameter accepts
// exactly one argument (ArgumentError 1063 otherwise, before the script runs); any other
// method accepts any number. Errors of the script never reach the host: they are traced with
// the script's stack and the call answers undefined.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "ascript/parser/OrderedMap.h"
#include "rt/Function.h"
#include "rt/Object.h"
#include "rt/Value.h"

namespace ascript::parser {
class DY;
}

namespace ascript::parse {

class ProxyFunc : public rt::Object {
public:
    // The function for method fn of _it; a name that is no method of its class throws
    // TypeError 1010.
    static rt::Function getAFunc(parser::DY& _it, std::string_view fn);

    ProxyFunc(const std::shared_ptr<parser::DY>& _it, std::string_view fn, bool oneParameter);

    std::weak_ptr<parser::DY> it;
    std::string funcname;
    rt::Function Func;

    rt::Value Func1(std::span<const rt::Value> args);
    rt::Value FuncN(std::span<const rt::Value> args);

private:
    rt::Value run(std::span<const rt::Value> list);
    parser::TableHint method_;
};

}  // namespace ascript::parse
