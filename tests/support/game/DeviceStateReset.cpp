// Linked into every test program of the game: after each case the classes that stand for the
// device and its services (device information, the channel and voice services, the login
// kit, the system answers) are forgotten, as a new process would, so a case that switched the
// platform profile or scripted a service leaves nothing to the next one.
#include <gtest/gtest.h>

#include "anes/deviceInfo/deviceInfo.h"
#include "anes/sdk/GameProxy.h"
#include "anes/yaya/YaYaVoiceSDK.h"
#include "sdk/ljSdk.h"
#include "starling/utils/SystemUtil.h"

namespace {

class DeviceStateReset : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo&) override {
        anes::deviceInfo::deviceInfo::reset();
        anes::sdk::GameProxy::reset();
        anes::yaya::YaYaVoiceSDK::reset();
        sdk::ljSdk::reset();
        starling::utils::SystemUtil::reset();
    }
};

[[maybe_unused]] const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new DeviceStateReset);
    return true;
}();

}  // namespace
