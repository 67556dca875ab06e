// The drawn looks of the windows' pictures: frames, panels, buttons in their states, fields,
// slots, medallions and full-screen scenes, in the world's palette (Palette.h), drawn with the
// Canvas. An atlas sprite names its look in its description (AtlasWriter):
//
//   "look": {"kind": "button", "state": "down", "tone": "wood", "mark": "x"}
//
// kinds and their fields:
//   button   state up | over | down | disabled (down is also how a chosen button shows: a
//            bright gold rim and a lit face); tone wood | red | green | blue | dark; mark x
//            (a cross, for close and delete buttons); round (a disc, not a rounded box); icon (Icon.h) on its face, with iconSize
//            (pixels, three quarters of the smaller side by default), iconX and iconY (its top
//            left, centred by default), iconAlpha (0 … 255: a faint icon)
//   portrait the head and shoulders of a job's hero (job 1 … 3, sex 1 or 2) or of a figure
//            (figure, as for the kind figure) on a lit round backdrop (bust false: the whole
//            figure standing), in a gold ring when ring is set
//   check    a check box: checked (a tick), disabled (greyed)
//   quality  an item cell's frame: a rim of color round a clear middle washed with it
//   poster   an event's poster: a lit ground (tone red | blue | purple | gold | green) with rays
//            from its icon (on the left) in a double gold frame; the title is the sprite's text
//   banner   a state banner across the middle (auto-fight, auto-walk); phase 0 … 100 runs a light
//            along it
//   shadow   a creature's ground shadow: a soft ellipse of color (#00000070) filling the picture
//   ring     a mark on the ground round a creature's feet: an ellipse of color; phase 0 … 100
//            brightens it (frames of rising phases pulse); glow lights its inside (a gate)
//   icon     an icon (Icon.h) alone on a clear ground: icon, iconSize, iconX, iconY as for a
//            button
//   frame    piece 1 … 9 of a nine-piece frame (1 top left, clockwise to 8 left, 9 the
//            centre), each piece the sprite's size: the frame is drawn whole at three times the
//            piece and cut, so the pieces join as one; edges are uniform along the way the
//            client stretches them; tone gold | light
//   panel    a framed box (tone dark | wood | light | shade; border: the frame's width, 0 for
//            a borderless box; radius), with an icon as for a button and grooves (a list of
//            {x, y, width, height}: the dark tracks of bars drawn into it)
//   field    a sunken text field
//   slot     a square frame for a face or an icon; chosen: a lit gold frame; an icon in it as
//            for a button (a faint one: the empty slot's hint)
//   skill    a skill's round medallion of color in a gold rim with its icon
//   medal    a round choice with a symbol (male | female); chosen: lit
//   ribbon   a title banner with pointed ends
//   bar      a rail with a gold rim (a line to write on, a progress bar's fill): tone wood,
//            red (life), blue (mana), green, or track (the dark groove a fill runs in)
//   sword    a sword standing point up
//   figure   a creature's figure (Figure.h) on a soft shadow, filling the height: figure (its
//            look), motion, frame, frames, facing (4 the front), glow (a light behind it)
//   clouds   the picture's rectangles as soft clouds
//   scene    a full-screen backdrop: sky, mountains and mist (variant dawn | dusk | night)
//   wheel    a prize wheel of `sectors` sectors (8), the first from the top, clockwise
//   pointer  a wheel's needle pointing up from its hub (the hub's centre w/2 above the bottom)
// Unknown kinds and fields throw rt::ArgumentError naming them.
#pragma once

#include <string_view>

#include "assetkit/ImageWriter.h"
#include "assetkit/PictureWriter.h"
#include "rt/Value.h"

namespace assetkit {

class WindowArt {
public:
    // The look `look` at width × height pixels; `seed` varies its grain between sprites.
    static Image draw(const rt::Value& look, int width, int height, uint32_t seed);
    // The look of a picture: as draw at the picture's size, where the kind "clouds" draws each
    // of the picture's rectangles as a soft cloud of its colour.
    static Image draw(const rt::Value& look, const Picture& picture, uint32_t seed);
    // A seed from a sprite's name (the same on every build).
    static uint32_t seedOf(std::string_view name);
};

}  // namespace assetkit
