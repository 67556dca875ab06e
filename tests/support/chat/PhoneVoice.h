// A phone profile with the voice service's substitute logged in, which records at once and
// recognises every recording as "集合" (a 2.5 s clip at http://voice.example/r1.amr), for the
// hold-to-talk tests of the chat window and the main screen.
#pragma once

#include <memory>

#include "anes/yaya/YaYaVoiceSDK.h"
#include "anes/yaya/native/YayaExtension.h"
#include "rt/ExtensionHost.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"
#include "sdk/yaya/yayasdk.h"
#include "starling/utils/SystemUtil.h"

namespace chattest {

// Switches to the phone and the substitute and asks for the voice login; the login answer comes
// with the next drained background work (logined then true).
inline void usePhoneVoice() {
    auto json = rt::Settings::loadFromText(
                    R"({"sdk":{"yayaAppId":"1234567"},
                        "yaya":{"record":{"text":"集合","url":"http://voice.example/r1.amr","durationMs":2500}}})")
                    .json();
    json["profile"] = rt::PlatformProfile::kindName(rt::PlatformKind::Android);
    rt::Settings::setCurrent(rt::Settings(json));
    rt::PlatformProfile::setCurrent(rt::PlatformProfile::fromSettings(rt::Settings::current()));
    starling::utils::SystemUtil::reset();
    rt::ExtensionHost::instance().registerSubstitute(std::make_shared<anes::yaya::native::YayaExtension>());
    anes::yaya::YaYaVoiceSDK::reset();
    sdk::yaya::yayasdk::inited = sdk::yaya::yayasdk::logined = false;
    sdk::yaya::yayasdk::init("1a_2", "勇者", "10.0.0.5");
}

// Back to the desktop without a voice service.
inline void leavePhoneVoice() {
    sdk::yaya::yayasdk::inited = sdk::yaya::yayasdk::logined = false;
    anes::yaya::YaYaVoiceSDK::reset();
    rt::PlatformProfile::reset();
    rt::Settings::setCurrent(rt::Settings());
    starling::utils::SystemUtil::reset();
}

}  // namespace chattest
