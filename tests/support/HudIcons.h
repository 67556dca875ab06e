// A main-screen icon the server grants, for end-to-end tests that open a window the way a player
// does when the main screen has no button for it: the test server's two commands lay out an icon
// row holding only that icon, whose tap runs "opendialog`<window>", and make it the player's one
// opened function; tapIcon is the player's tap on it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devserver/GrowthService.h"
#include "support/starling/HeadlessStage.h"
#include "support/starling/Tap.h"
#include "ui/control.h"

namespace testsupport {

inline std::vector<std::string> grantedIcon(int icon, const std::string& window) {
    const std::string id = std::to_string(icon);
    return {std::string("opendialog`control`192+") + devserver::GrowthService::kIconRows + "+3+5+" + id + "=1=hud_btn=opendialog*" + window,
            "opendialog`control`19+" + id};
}

inline ::testing::AssertionResult tapIcon(HeadlessStage& stage, int icon) {
    const auto b = ui::control::getme()->getIcon(icon);
    if (!b) return ::testing::AssertionFailure() << "the main screen has no icon " << icon;
    return tap(stage, *b);
}

}  // namespace testsupport
