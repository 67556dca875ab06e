// A player's finger scrolling a sheet (a list, a grid) until a control in it can be tapped: slow
// drags across the middle of the sheet's view, first towards the end, then back towards the
// start, each held still before the finger lets go so that the content does not coast.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "component/K3TouchSheet.h"
#include "starling/display/DisplayObject.h"
#include "starling/display/Stage.h"
#include "starling/geom/Rectangle.h"
#include "support/starling/Finger.h"
#include "support/starling/HeadlessStage.h"
#include "support/starling/Tap.h"

namespace activetest {

inline ::testing::AssertionResult dragIntoView(testsupport::HeadlessStage& stage, const component::K3TouchSheet& sheet,
                                               const starling::display::DisplayObject& control) {
    // A list lays its rows out a little after they come.
    for (int i = 0; i < 30; ++i) {
        if (testsupport::reachable(stage, control)) return ::testing::AssertionSuccess();
        stage.frame();
    }
    if (!testsupport::reachable(stage, sheet)) return testsupport::reachable(stage, sheet);
    const auto& s = stage.stage();
    const auto view = sheet.getBounds(nullptr).intersection(starling::geom::Rectangle(0, 0, s.stageWidth(), s.stageHeight()));
    const bool vertical = sheet.style() != component::K3TouchSheet::TOUCH_STYLE_HORIZONTAL;
    const double length = (vertical ? view.height : view.width) * 0.4;
    const double cx = view.x + view.width / 2, cy = view.y + view.height / 2;
    const auto& contents = *sheet.getContents();
    testsupport::Finger finger(stage);
    // Towards the end while the content still moves, then towards the start.
    for (const double direction : {-1.0, 1.0}) {
        for (int i = 0; i < 40; ++i) {
            const double before = vertical ? contents.y() : contents.x();
            const double dx = vertical ? 0 : direction * length, dy = vertical ? direction * length : 0;
            finger.drag(cx - dx / 2, cy - dy / 2, cx + dx / 2, cy + dy / 2, 10);
            for (int still = 0; still < 6; ++still) finger.move(finger.x(), finger.y());
            finger.release();
            for (int settle = 0; settle < 20; ++settle) stage.frame();
            if (testsupport::reachable(stage, control)) return ::testing::AssertionSuccess();
            if (std::abs((vertical ? contents.y() : contents.x()) - before) < 1) break;
        }
    }
    return testsupport::reachable(stage, control);
}

// A player's tap on a control of a sheet, the sheet scrolled to it first.
inline ::testing::AssertionResult tapInSheet(testsupport::HeadlessStage& stage, const component::K3TouchSheet& sheet,
                                             const starling::display::DisplayObject& control) {
    if (auto shown = dragIntoView(stage, sheet, control); !shown) return shown;
    return testsupport::tap(stage, control);
}

}  // namespace activetest
