// Linked into every test program of the game: the server script calls the client sends are
// recorded (LuaScript::sentCalls), which the running client never does. Each case starts with
// an empty record.
#include <gtest/gtest.h>

#include "ui/lua/LuaScript.h"

namespace {

class SentCallsReset : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        ui::lua::LuaScript::keepSentCalls(false);
        ui::lua::LuaScript::keepSentCalls(true);
    }
};

[[maybe_unused]] const bool kept = [] {
    ui::lua::LuaScript::keepSentCalls(true);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SentCallsReset);
    return true;
}();

}  // namespace
