#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "rt/ExtensionHost.h"
#include "rt/MainLoop.h"
#include "rt/PlatformProfile.h"
#include "rt/RemoteNotifier.h"
#include "rt/Settings.h"
#include "rt/WorkerDomain.h"

namespace {

// What every case shares through the process and may change: after each case the settings it
// replaced come back, the platform profile is built from them again, an exit it asked of the
// main loop is forgotten, and the phone-service substitutes, their scripts and call records and
// the push notifier's subscriptions are forgotten. So a program passes run whole as it does one
// case a process. (The main loop's
// timers stay: the process's own pieces, such as the asset loader, keep theirs across cases;
// a fixture that schedules its own cancels them.)
class ProcessStateReset : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        generation_ = rt::Settings::generation();
        settings_.emplace(rt::Settings::current());
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        rt::MainLoop::instance().clearExit();
        if (settings_ && rt::Settings::generation() != generation_)
            rt::Settings::setCurrent(std::move(*settings_));
        settings_.reset();
        rt::PlatformProfile::reset();
        rt::ExtensionHost::instance().startOver();
        rt::RemoteNotifier::startOver();
    }

private:
    uint64_t generation_ = 0;
    std::optional<rt::Settings> settings_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateReset);
    int result = RUN_ALL_TESTS();
    // As the program does at exit: no background worker outlives the statics it uses.
    rt::WorkerDomain::terminateAll(5000);
    return result;
}
