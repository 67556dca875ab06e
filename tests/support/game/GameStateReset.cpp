// Linked into every test program of the game: after each case the run starts over, as a new
// process would: the session ends (every window and piece of the role's data that joined it) and
// so do the run's own windows (the main screen, the chat, the login screens); the asset
// manager, the message pools and the socket hold nothing; the classes that stand for the device
// and its services (device information, the channel and voice services, the login kit, the
// system answers) are forgotten; and the texts the game works out once and keeps come back to
// what the program started with. So a case that switched the platform profile, scripted a
// service or logged in leaves nothing to the next one.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "MsgDefines/stTradeInfoexCmd.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "anes/sdk/GameProxy.h"
#include "component/SessionScope.h"
#include "anes/yaya/YaYaVoiceSDK.h"
#include "sdk/ljSdk.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/SystemUtil.h"
#include "network/StructBase.h"
#include "network/TcpSock.h"
#include "ui/tipmsg/stagenoticelabel.h"

namespace {

class GameStateReset : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        if (!channelText_) channelText_ = MsgDefines::stTradeInfoexCmd::_szadchannelsid;
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        component::SessionScope::startOver();
        starling::utils::AssetManager::getme()->purge();
        network::StructBase::forgetPools();
        network::TcpSock::getMe()->startOver();
        ui::tipmsg::stagenoticelabel::getMe()->clearShown();
        anes::deviceInfo::deviceInfo::reset();
        anes::sdk::GameProxy::reset();
        anes::yaya::YaYaVoiceSDK::reset();
        sdk::ljSdk::reset();
        starling::utils::SystemUtil::reset();
        if (channelText_) MsgDefines::stTradeInfoexCmd::_szadchannelsid = *channelText_;
    }

private:
    std::optional<std::string> channelText_;  // as the program started
};

[[maybe_unused]] const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new GameStateReset);
    return true;
}();

}  // namespace
