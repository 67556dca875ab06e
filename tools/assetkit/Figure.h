// Figures of the sample world's creatures: people (head, body, arms and legs, what they hold,
// wings), the boar and the scarecrow, posed for a motion's frame and seen from one of the five
// facings a package holds (0 north, the back; 2 east, the side; 4 south, the front; the client
// mirrors the others).
//
// A figure is a small skeleton in figure units (one unit a pixel at scale kSub, y up from the
// feet, x to the figure's right, z forward) that is turned to the facing, projected with a
// slight look from above and drawn part by part, farthest first, with the Canvas. Poses are
// whole-degree functions of the frame, so every frame's pixels are the same on every build.
//
// Looks from a description (JSON), all fields optional:
//   {"kind": "human" | "boar" | "scarecrow", "female": false, "cloth": "#3050a0",
//    "trim": "#d8a838", "skin": "#e8bc94", "hair": "#2a1e18", "legs": "#4a3a2a",
//    "head": "bare" | "helmet" | "hood" | "hat", "robe": false, "cape": false, "apron": false,
//    "armour": false (pads on the shoulders),
//    "held": "none" | "sword" | "staff" | "spear" | "hammer" | "wand", "metal": "#c8ccd2"}
#pragma once

#include <cstdint>
#include <string_view>

#include "assetkit/Canvas.h"
#include "rt/Value.h"

namespace assetkit {

struct FigureStyle {
    enum class Kind { Human, Boar, Scarecrow };
    enum class Head { Bare, Helmet, Hood, Hat };
    enum class Held { None, Sword, Staff, Spear, Hammer, Wand };
    Kind kind = Kind::Human;
    bool female = false;
    uint32_t cloth = 0x3050A0FF, trim = 0xD8A838FF, skin = 0xE8BC94FF, hair = 0x2A1E18FF;
    uint32_t legs = 0x4A3A2AFF, metal = 0xC8CCD2FF;
    Head head = Head::Bare;
    bool robe = false, cape = false, apron = false, armour = false;
    Held held = Held::None;

    // rt::ArgumentError for a bad field.
    static FigureStyle fromValue(const rt::Value& d, FigureStyle base);
};

enum class Motion { Stand, Walk, Run, Attack, Cast, Beaten, Die, Hold };

class Figure {
public:
    // The motion a package's motion name shows: "walk", "run", "attack" and "fight_…",
    // "skill" and "magic", "beaten", "die", "hold"; anything else stands.
    static Motion motionNamed(std::string_view name);

    // What to draw: the body (everything but what is held and the wings), what is held, the
    // wings; players' packages hold them apart, the client stacks them.
    enum Layer : unsigned { kBody = 1, kHeld = 2, kWings = 4, kAll = 7 };
    struct Frame {
        Motion motion = Motion::Stand;
        int frame = 0, frames = 1;
        int facing = 4;
    };
    // Draws with the feet at `feet` (sub-pixels), `scale` sub-pixels a figure unit; wings in
    // the colour `wings`.
    static void draw(Canvas& canvas, const FigureStyle& style, const Frame& frame, Pt feet, int scale,
                     unsigned layers = kAll, uint32_t wings = 0xD0A020C0);

    // The role screens' hero of a job (1 warrior, 2 mage, 3 taoist; others as 1) and sex (2 a
    // woman, else a man).
    static FigureStyle hero(int job, int sex);
    // The figure standing, seen from the front right, as large as fits a picture of width ×
    // height; a bust: the head and shoulders filling it, on a lit round backdrop.
    static Image portrait(const FigureStyle& style, int width, int height, bool bust);
};

}  // namespace assetkit
