// A fresh interpreter for each case: the statics reset, init with an opaque root, and the
// trace log captured.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "ascript/parser/Members.h"
#include "ascript/parser/Sandbox.h"
#include "ascript/parser/Script.h"
#include "rt/Array.h"
#include "rt/Error.h"
#include "rt/Object.h"
#include "rt/Value.h"
#include "support/LogCapture.h"

namespace scripttest {

class Interpreter : public ::testing::Test {
protected:
    void SetUp() override {
        ascript::parser::Script::reset();
        root = std::make_shared<rt::Object>();
        ascript::parser::Script::init(rt::Value(root));
        log.clear();
    }
    void TearDown() override { ascript::parser::Script::reset(); }

    static rt::Value run(std::string_view code, std::initializer_list<rt::Value> args = {}) {
        return ascript::parser::Script::execute(code, std::span<const rt::Value>(args.begin(), args.size()));
    }
    static rt::Value ev(std::string_view code, std::initializer_list<rt::Value> args = {}) {
        return ascript::parser::Script::eval(code, std::span<const rt::Value>(args.begin(), args.size()));
    }
    static std::string text(const rt::Value& v) { return ascript::parser::Members::text(v); }
    // The message of the error a statement list raises, or "(no error)".
    static std::string failure(std::string_view code) {
        try {
            run(code);
        } catch (const rt::Error& e) {
            return e.message();
        }
        return "(no error)";
    }

    std::shared_ptr<rt::Object> root;
    testsupport::LogCapture log;
};

}  // namespace scripttest
