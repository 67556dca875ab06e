// Linked into every test program of the game: the server script calls the client sends are
// recorded (LuaScript::sentCalls), which the running client never does.
#include "ui/lua/LuaScript.h"

namespace {

[[maybe_unused]] const bool kept = [] {
    ui::lua::LuaScript::keepSentCalls(true);
    return true;
}();

}  // namespace
