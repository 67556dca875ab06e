// The new-player guide's arrow: a plate with a text in it and a glow, pointing in one of four
// directions at a point, bobbing along its axis while it is on the stage. There is one arrow at a
// time (Instance); closing it takes it off its parent and discards it, so the next Instance makes
// a fresh one. A "point" step may give it a touch rectangle that limits where a press counts.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "rt/Event.h"
#include "starling/display/Image.h"
#include "starling/display/Sprite.h"
#include "starling/geom/Rectangle.h"

namespace component {
class K3Label;
}

namespace ui {

class guildPluge : public starling::display::Sprite {
public:
    static constexpr std::string_view DEGREE_TOP = "top";
    static constexpr std::string_view DEGREE_BOTTOM = "bottom";
    static constexpr std::string_view DEGREE_LEFT = "left";
    static constexpr std::string_view DEGREE_RIGHT = "right";

    // Plate, text and glow; the textures of "right" (the plate's missing texture says so to the
    // player); pivot and child places stay 0 until a direction is set.
    guildPluge();

    // The arrow, made when there is none.
    static std::shared_ptr<guildPluge> Instance();
    // The arrow once made and not closed, else none.
    static std::shared_ptr<guildPluge> self();
    // The arrow goes, on the stage or not: the next Instance makes a new one.
    static void discard();

    // The direction with its pivot (the tip), child places and textures; another value changes
    // neither the layout nor the textures.
    void setDegree(std::string_view direction);
    const std::string& Degree() const { return _degree; }
    // The plate's plain text (replaced only when it differs).
    void setTxt(std::string_view text);
    // The tip on the edge of (x, y, w, h) that faces the direction; another direction: unchanged.
    void setLocal(int w, int h, int x, int y);
    // The tip at (x, y); the touch rectangle becomes (rx, ry, rw, rh) only when rw and rh are
    // both above 0 (it is never cleared here).
    void setPoint(int x, int y, int rx, int ry, int rw, int rh);
    // Starts the bobbing: one move every third frame while the arrow has a parent.
    void show();
    // Off its parent (not disposed) and discarded, the touch rectangle cleared; an arrow without
    // a parent stays the instance.
    void Close();

    // The touch rectangle of a "point" step, in the step window's coordinates.
    std::optional<starling::geom::Rectangle> visibleRect;

    std::shared_ptr<starling::display::Image> _bg;
    std::shared_ptr<component::K3Label> _txt;
    std::shared_ptr<starling::display::Image> _mv;
    int step = 2;
    bool addtype = true;
    int moveframe = 0;

private:
    void reloadTextures();
    void onEnterframe(rt::Event& e);
    void bob();
    std::string _degree{DEGREE_RIGHT};
};

}  // namespace ui
