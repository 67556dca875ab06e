// A window opened from its function icon on the main screen, as a player opens it.
#pragma once

#include <cstdint>
#include <string>

#include "Context.h"
#include "component/K3Button.h"
#include "component/K3Panel.h"
#include "steps/Shared.h"
#include "ui/control.h"

// The main screen's function icon of a window, from the server's icon list (the sample
// server's: devserver/GrowthService.h); 0 for a window without one. The file of a window's step
// gives its window's.
template <class W>
inline constexpr int kIconOf = 0;

// A window opened as a player opens it: its main screen icon tapped once a player could
// tap it, then the window awaited. poll() is true once the window is there (the step polls it
// only when no tap is under way); an icon or a window that does not come within kWindowMs fails
// the step.
template <class W>
class IconOpening {
public:
    bool poll(Context& ctx);

private:
    int64_t since_ = -1;
    bool tapped_ = false;
};

template <class W>
bool IconOpening<W>::poll(Context& ctx) {
    const int64_t now = ctx.stepClock();
    if (since_ < 0) since_ = now;
    const std::string icon = "icon " + std::to_string(kIconOf<W>);
    const auto hud = ui::control::instance();
    const auto btn = hud ? hud->getIcon(kIconOf<W>) : nullptr;
    // The icons' panel, which a boss's drops shown fold away: its switch opens it.
    const auto panel = hud ? hud->getPanel(ui::control::kActivityPanel) : nullptr;
    if (now - since_ > kWindowMs) {
        const std::string seen = !btn ? "none" : !shownToStage(btn.get()) ? "hidden" : "covered or off the stage";
        ctx.fail(std::string(ctx.stepName()) + (tapped_ ? " (no window after the tap on " : " (no ") + icon + " to tap: " +
                 seen + (panel && !panel->visible() ? ", its panel folded" : "") + ")");
        return false;
    }
    if (!tapped_) {
        const auto fold = hud ? hud->getButton(ui::control::kActivityBtn) : nullptr;
        if (panel && !panel->visible() && fold && reachable(*fold)) {
            ctx.tapAt(*fold, "the icons' switch");
            return false;
        }
        if (!btn || !reachable(*btn)) return false;
        if (!ctx.tapAt(*btn, "the main screen's " + icon)) return false;
        tapped_ = true;
        since_ = now;
        return false;
    }
    if (!W::instance()) return false;
    since_ = -1;
    tapped_ = false;
    return true;
}
