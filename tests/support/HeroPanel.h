// What the character panel's tests read of a window's parts by id: a part's background image
// and whether it shows; the player's tap on one of its tabs.
#pragma once

#include <memory>
#include <string>

#include "component/K3Component.h"
#include "component/K3Dialog.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "support/starling/Tap.h"

namespace testsupport {

// The background image of the part, "(none)" without such a part.
inline std::string bgOf(const component::K3Dialog& d, int id) {
    const auto c = d.getComponent(id);
    return c ? c->m_BgName : "(none)";
}
// The part exists and is visible.
inline bool shownIn(const component::K3Dialog& d, int id) {
    const auto c = d.getComponent(id);
    return c && c->visible();
}
// The button of the character panel's tab `index` (0 the character, 1 the skills, 2 inner power,
// 3 rebirth, 4 reincarnation, 5 martial soul) in the hero layout's tab strip, part 1; null
// before the panel is laid out.
inline std::shared_ptr<component::K3TabButton> heroTabButton(const component::K3Dialog& d, int index) {
    const auto strip = d.getTab(1);
    const auto* r = strip ? strip->record(index) : nullptr;
    return r ? r->button : nullptr;
}
// The player's tap on the character panel's tab `index` (testsupport::tap's rule: it fails,
// saying why, when the tab is hidden, covered (a locked tab's cover) or off the stage).
inline ::testing::AssertionResult tapHeroTab(HeadlessStage& stage, const component::K3Dialog& d, int index) {
    const auto b = heroTabButton(d, index);
    if (!b) return ::testing::AssertionFailure() << "the panel has no button for tab " << index;
    return tap(stage, *b);
}

}  // namespace testsupport
