// The main screen's buttons as a player taps them to open a window: a menu's button, then one of
// the menu's, each through testsupport::tap (it fails on a button the player cannot reach).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "support/starling/HeadlessStage.h"
#include "support/starling/Tap.h"
#include "ui/control.h"

namespace testsupport {

// Taps the buttons in turn; the failure names the first the player could not tap.
inline ::testing::AssertionResult tapMainScreen(HeadlessStage& stage, ui::control& hud, std::initializer_list<int> buttons) {
    for (int b : buttons) {
        const auto button = hud.getButton(b);
        if (!button) return ::testing::AssertionFailure() << "the main screen has no button " << b;
        if (auto r = tap(stage, *button); !r) return r << " (the main screen's button " << b << ")";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
