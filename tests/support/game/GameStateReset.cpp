// Linked into every test program of the game: after each case the run starts over, as a new
// process would: the session ends (every window and piece of the role's data that joined it),
// the map is left as on the way back to the server list (its creatures, the own character) and
// the map view is made anew, the run's own windows close (the main screen, the chat, the login
// screens); the asset manager (with the bitmap fonts it made), the message pools and the socket
// hold nothing, and no spell effect counts as just made or waits in the pool; the classes that
// stand for the device and its services (device information, the channel and voice services,
// the login kit, the system answers) are forgotten; the script interpreter a case started goes;
// the texts the game works out once and keeps come back to what the program started with; the
// game tables and the global text table a case loaded are emptied, as before the first load; and
// the record of the stage notices shown starts empty. So a case that switched the platform
// profile, scripted a service or logged in leaves nothing to the next one.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Kelb_Main.h"
#include "MsgDefines/stTradeInfoexCmd.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "anes/sdk/GameProxy.h"
#include "component/SessionScope.h"
#include "gamemap.h"
#include "magicsystem/MagicManager.h"
#include "magicsystem/stMagicInfo.h"
#include "mydb_gamecfg.h"
#include "anes/yaya/YaYaVoiceSDK.h"
#include "ascript/parser/Script.h"
#include "sdk/ljSdk.h"
#include "starling/utils/AssetManager.h"
#include "network/StructBase.h"
#include "network/TcpSock.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/SystemUtil.h"
#include "support/game/ShownNotices.h"
#include "ui/control.h"

namespace {

class GameStateReset : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        if (!channelText_) channelText_ = MsgDefines::stTradeInfoexCmd::_szadchannelsid;
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        component::SessionScope::end(component::Lifetime::Session);
        // The map is left as on the way back to the server list, and the view is made anew.
        if (const auto map = gamemap::ins()) map->Exit();
        gamemap::reset();
        // The game is back where a new process starts: loading, with no map entered, so a
        // window a script opens waits for the next map.
        Kelb_Main::g_gameProc = Kelb_Main::PROG_LOADING;
        Kelb_Main::ClientMapchangeComplete = false;
        // The run's own windows close too (the main screen's state starts anew), with the run's
        // own pieces.
        component::SessionScope::startOver();
        if (const auto hud = ui::control::instance()) hud->Close();
        // No spell effect counts as just made, and none waits in the pool for reuse.
        magicsystem::MagicManager::getme()->magicdic.clear();
        magicsystem::stMagicInfo::clearMagicInfo();
        starling::utils::AssetManager::getme()->purge();
        network::StructBase::forgetPools();
        network::TcpSock::getMe()->startOver();
        anes::deviceInfo::deviceInfo::reset();
        anes::sdk::GameProxy::reset();
        anes::yaya::YaYaVoiceSDK::reset();
        sdk::ljSdk::reset();
        // The script interpreter a case started (with the names it gave scripts) goes too.
        ascript::parser::Script::reset();
        starling::utils::SystemUtil::reset();
        if (channelText_) MsgDefines::stTradeInfoexCmd::_szadchannelsid = *channelText_;
        mydb_gamecfg::resetTables();
        starling::utils::BdfManager::resetGlobalString();
        testsupport::clearShownNotices();
        starling::utils::AssetManager::reset();
    }

private:
    std::optional<std::string> channelText_;  // as the program started
};

[[maybe_unused]] const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new GameStateReset);
    return true;
}();

}  // namespace
