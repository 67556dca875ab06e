/*
 * Paints the parts of windows (buttons, panels, frames, bars, portraits, backdrops) from a JSON
 * look, with shapes and gradients computed from the picture's size. WindowArt::draw makes a blank
 * image, wraps it in a Canvas and hands that to the one painter its "kind" selects. A painter lays
 * its shapes from back to front, so the order of its fills decides what stays visible. Two kinds
 * differ: "frame" cuts its result out of a larger picture, and "clouds" needs the rectangles of a
 * Picture. Unknown kinds, states and symbols end in rt::ArgumentError, and the seed goes to grain
 * and noise.
 */
#include "assetkit/WindowArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "assetkit/Canvas.h"
#include "assetkit/Description.h"
#include "assetkit/Figure.h"
#include "assetkit/Icon.h"
#include "assetkit/Palette.h"
#include "rt/Error.h"

namespace assetkit {

namespace {

namespace P = palette;
using D = Description;
using colour::shade;
using colour::withAlpha;

// Colours are packed as red, green, blue, alpha from the high byte down, so opaque black is
// 0x000000FF and not zero.
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0x000000FF;

// A button at rest fades from light at the top to base at the bottom; dark is the top of the
// pressed face.
struct Tone {
    uint32_t light, base, dark;
};

Tone buttonTone(const std::string& name) {
    if (name.empty() || name == "wood") return {P::kButtonLight, P::kButton, P::kButtonPressed};
    if (name == "red") return {shade(P::kRobeRed, 40), P::kRobeRed, shade(P::kRobeRed, -40)};
    if (name == "green") return {shade(P::kRobeGreen, 40), P::kRobeGreen, shade(P::kRobeGreen, -36)};
    if (name == "blue") return {shade(P::kRobeBlue, 44), P::kRobeBlue, shade(P::kRobeBlue, -36)};
    // The pressed colour gets full opacity, whatever alpha kPanel carries, so that the rim painted
    // beneath the face cannot show through it.
    if (name == "dark") return {P::kPanelLight, shade(P::kPanelLight, -18), withAlpha(P::kPanel, 255)};
    throw rt::ArgumentError("unknown look tone " + name);
}

// A rounded box `inset` pixels inside a w × h picture, its corner radius shrinking with it.
Coverage inset(const Canvas& c, int in, int w, int h, int radius) {
    // With in = 3, a 60 × 24 picture and radius 8 this is a 54 × 18 box at (3, 3) with radius 5.
    // Taking the inset off the radius keeps nested corners concentric, and from an inset of 8 on
    // the corners are square.
    return c.roundRect(at(in, in), sub(w - 2 * in), sub(h - 2 * in), sub(std::max(0, radius - in)));
}

// Concentric bands from the edge inwards: each colour one band of its width, the rest the fill.
struct Band {
    uint32_t colour;
    int width;
};
// Each band fills the whole box from its inset on and the next one paints over its middle, so the
// list must run from the outside in. The result is the sum of the widths, which is the inset where
// the caller's own fill begins; an empty list paints nothing and gives 0.
int bands(Canvas& c, int w, int h, int radius, const std::vector<Band>& list) {
    int in = 0;
    for (const Band& b : list) {
        c.fill(inset(c, in, w, h, radius), b.colour);
        in += b.width;
    }
    return in;
}

// The band's colours of a framed box: outline, light edge, body, dark inner edge.
std::vector<Band> frameBands(const std::string& tone, int border) {
    if (border <= 0) return {};
    // The three fixed lines take one pixel each and the body the rest: border 6 gives 1 + 1 + 3 +
    // 1. The body never drops below one pixel, so borders 1 to 3 still come out 4 pixels wide, and
    // callers have to use the width that bands returns instead of the border they asked for.
    const int body = std::max(1, border - 3);
    if (tone == "light")
        return {{P::kOutline, 1}, {P::kCloth, 1}, {shade(P::kCloth, -36), body}, {shade(P::kCloth, -70), 1}};
    return {{P::kOutline, 1}, {P::kFrameLight, 1}, {P::kFrame, body}, {P::kFrameDark, 1}};
}

uint32_t panelFill(const std::string& tone) {
    if (tone.empty() || tone == "dark") return P::kPanel;
    if (tone == "wood") return P::kPanelLight;
    if (tone == "light") return P::kCloth;
    // Black at 0x90 of 255, about 56 percent, so that what lies behind the panel stays visible but
    // dimmed.
    if (tone == "shade") return withAlpha(kBlack, 0x90);
    throw rt::ArgumentError("unknown look tone " + tone);
}

void panel(Canvas& c, int w, int h, const std::string& tone, int border, int radius, uint32_t seed) {
    // The frame goes first because its real width sets the inset of the surface. Border 0 gives no
    // bands, and the surface then covers the whole rounded box.
    const int in = bands(c, w, h, radius, frameBands(tone, border));
    const uint32_t fill = panelFill(tone);
    // A faint light from the top and a grain, so that the box reads as a surface.
    c.fill(inset(c, in, w, h, radius),
           Paint::linear(0, in, shade(fill, 14), 0, h - in, shade(fill, -10)).grained(tone == "shade" ? 0 : 5, 3, seed));
    // The frame's shadow on the surface. It starts and ends half a radius further in, clear of the
    // rounded corners, and is left out when the inside is 4 pixels high or less, where it would
    // take up too much of it.
    if (border > 0 && h - 2 * in > 4)
        c.fill(c.line(at(in + radius / 2, in), at(w - in - radius / 2, in), sub(1)), withAlpha(kBlack, 0x50));
}

void cross(Canvas& c, int w, int h) {
    // The cross spans the middle four tenths of a centred square: in a 30 × 20 button m is 20, so
    // x runs from 5 + 6 = 11 to 19 and y from 6 to 14. Taking x1 and y1 as mirror images of x0 and
    // y0 keeps it centred.
    const int m = std::min(w, h), x0 = (w - m) / 2 + m * 3 / 10, y0 = (h - m) / 2 + m * 3 / 10, x1 = w - x0, y1 = h - y0;
    const int thick = std::max(sub(2), sub(m) / 9);
    // Two passes: a translucent black copy moved one pixel down and right, then the text colour on
    // top. In the other order the shadow would darken the cross.
    for (const uint32_t col : {withAlpha(kBlack, 0x80), P::kText}) {
        const int d = col == P::kText ? 0 : 1;
        c.fill(c.line(at(x0 + d, y0 + d), at(x1 + d, y1 + d), thick), col);
        c.fill(c.line(at(x1 + d, y0 + d), at(x0 + d, y1 + d), thick), col);
    }
}

// The look's icon (Icon.h), when it names one: `iconSize` pixels square (three quarters of the
// smaller side by default) at `iconX`, `iconY` (centred by default), moved down and right by
// `pressed` pixels.
void icon(Canvas& c, int w, int h, const rt::Value& look, int pressed) {
    const std::string name = D::text(look, "icon");
    if (name.empty()) return;
    // A 40 × 40 picture gets a 30 pixel icon at (5, 5). The pressed shift is added to given
    // positions as well as to centred ones, so the icon follows the button either way.
    const int size = D::integer(look, "iconSize", std::min(w, h) * 3 / 4);
    const int x = D::integer(look, "iconX", (w - size) / 2) + pressed, y = D::integer(look, "iconY", (h - size) / 2) + pressed;
    const int alpha = std::clamp(D::integer(look, "iconAlpha", 255), 0, 255);
    if (alpha == 255) return Icon::draw(c, name, x, y, size);
    // A faint icon: drawn apart, laid on with its opacity scaled.
    Image faint = Canvas::blank(w, h);
    // Fading the finished icon as one layer keeps its overlapping shapes from showing through each
    // other, as they would if each were drawn faint. Only the alpha byte, the fourth of each
    // pixel, is scaled: 200 at iconAlpha 128 becomes 100.
    Canvas fc(faint);
    Icon::draw(fc, name, x, y, size);
    for (size_t i = 3; i < faint.rgba.size(); i += 4) faint.rgba[i] = uint8_t(faint.rgba[i] * alpha / 255);
    c.draw(faint, 0, 0);
}

// A skill's picture: a round medallion of the skill's colour in a gold rim, its icon on it.
void skill(Canvas& c, int w, int h, const rt::Value& look) {
    const uint32_t colour = D::color(look, "color", 0x6A3C8AFF);
    // For 48 × 48 the radius is 23, one pixel short of the edge. The rim below takes 4 of it,
    // which leaves a medallion of radius 19 for the colour.
    const int m = std::min(w, h), cx = w / 2, cy = h / 2, r = m / 2 - 1;
    c.fill(c.ellipse(at(cx, cy), sub(r), sub(r)), P::kOutline);
    c.fill(c.ellipse(at(cx, cy), sub(r) - 16, sub(r) - 16), Paint::linear(0, 0, P::kGoldLight, 0, h, shade(P::kGold, -40)));
    const int in = std::max(3, m / 12);
    c.fill(c.ellipse(at(cx, cy), sub(r - in), sub(r - in)), Paint::radial(cx, cy - r / 3, r * 3 / 2, shade(colour, 50), shade(colour, -50)));
    const std::string name = D::text(look, "icon");
    if (!name.empty()) {
        // Four fifths of the medallion's diameter: 38 gives an icon of 30 pixels, which leaves the
        // coloured ground visible around it.
        const int size = (r - in) * 2 * 80 / 100;
        Icon::draw(c, name, cx - size / 2, cy - size / 2, size);
    }
    // The gloss comes after the icon and so lies over it too, as if both were under glass.
    c.fill(c.ellipse(at(cx, cy - r / 2), sub(r * 2 / 3), sub(r / 4)), withAlpha(kWhite, 0x30));
}

void button(Canvas& c, int w, int h, const rt::Value& look, uint32_t seed) {
    const std::string state = D::text(look, "state", "up");
    const Tone t = buttonTone(D::text(look, "tone"));
    // A round button takes half its smaller side, which makes a square one a circle and a long one
    // a pill. Others take a third of the height within 2 to 10 pixels: height 24 gives 8, height
    // 40 is held at 10.
    const int r = D::flag(look, "round") ? std::min(w, h) / 2 : std::max(2, std::min(h / 3, 10));
    // These are the values of the "up" state; the branches below replace them, and an unknown
    // state throws before anything is painted.
    uint32_t rim = P::kFrame, top = t.light, bottom = t.base;
    int rimWidth = 2;
    if (state == "over") {
        rim = P::kFrameLight, top = shade(t.light, 26), bottom = shade(t.base, 22);
    } else if (state == "down") {
        // Pressed in, and as the chosen one of a group: a bright gold rim around a lit face.
        rim = P::kGoldLight, top = t.dark, bottom = shade(t.base, 10), rimWidth = 3;
    } else if (state == "disabled") {
        rim = shade(P::kButtonDisabled, -24), top = shade(P::kButtonDisabled, 14), bottom = P::kButtonDisabled;
    } else if (state != "up") {
        throw rt::ArgumentError("unknown button state " + state);
    }
    // Outline, rim and face are three nested boxes, each covering the middle of the one before.
    // The face begins at inset 3, or at 4 when pressed, because that rim is one pixel wider.
    c.fill(inset(c, 0, w, h, r), P::kOutline);
    c.fill(inset(c, 1, w, h, r), rim);
    const int in = 1 + rimWidth;
    c.fill(inset(c, in, w, h, r), Paint::linear(0, in, top, 0, h - in, bottom).grained(state == "disabled" ? 2 : 6, 3, seed));
    if (state == "down") {
        // The face's light where the press lands, and the shadow of the rim on its top.
        c.fill(inset(c, in, w, h, r), Paint::radial(w / 2, h / 2, std::max(w, h) / 2, withAlpha(P::kButtonSelected, 0x90),
                                                    withAlpha(P::kButtonSelected, 0)));
        // Painted over the glow, as the light would otherwise brighten the shadow that makes the
        // face look sunken.
        c.fill(c.roundRect(at(in, in), sub(w - 2 * in), sub(3), sub(2)), withAlpha(kBlack, 0x60));
    } else if (state != "disabled") {
        // A gloss over the upper half, and a dark lip along the bottom.
        c.fill(c.roundRect(at(in + 1, in + 1), sub(w - 2 * in - 2), sub(std::max(1, (h - 2 * in) / 2 - 1)), sub(std::max(0, r - in - 1))),
               Paint::linear(0, in, withAlpha(kWhite, 0x50), 0, h / 2, withAlpha(kWhite, 0x08)));
        // The lip lies on the face's last row and stops half a radius short of each side, so that
        // it does not run out over the rounded corners.
        c.fill(c.line(at(in + r / 2, h - in - 1), at(w - in - r / 2, h - in - 1), sub(1)), withAlpha(kBlack, 0x50));
    } else {
        // A translucent grey over the finished face flattens what contrast the gradient has left.
        // Mark and icon are painted afterwards and are not greyed by it.
        c.fill(inset(c, in, w, h, r), withAlpha(P::kButtonDisabled, 0x60));
    }
    // The mark and the icon come last, above gloss and shadows. Only the icon moves with a press;
    // the cross stays where it is in every state.
    if (D::text(look, "mark") == "x") cross(c, w, h);
    icon(c, w, h, look, state == "down" ? 1 : 0);
}

// Paints the whole frame at three pieces by three and copies one cell out of it. As each piece
// comes from the same drawing, the nine calls for one tone and size give pieces whose bands meet
// at the joins.
Image framePiece(const rt::Value& look, int pw, int ph, uint32_t seed) {
    const int piece = D::integer(look, "piece", 0, true);
    if (piece < 1 || piece > 9) throw rt::ArgumentError("a frame piece is 1 to 9");
    const std::string tone = D::text(look, "tone", "gold");
    const int w = 3 * pw, h = 3 * ph, m = std::min(pw, ph);
    Image whole = Canvas::blank(w, h);
    Canvas c(whole);
    // Radius and border are shares of the smaller piece side, so that the curve fits into a corner
    // piece: pieces of 16 × 16 get radius 6 and border 10, which leaves the edge pieces the same
    // all along their length.
    const int radius = std::max(1, m * 3 / 8);
    // "gold" is passed on as an empty tone and so gets the same bands as "dark"; what sets it
    // apart are the studs below. Only "light" changes the bands.
    const int in = bands(c, w, h, radius, frameBands(tone == "gold" ? "" : tone, std::max(3, m * 5 / 8)));
    // The centre stays one colour: the client stretches it both ways.
    c.fill(inset(c, in, w, h, radius), tone == "light" ? P::kCloth : P::kPanel);
    if (tone == "gold" && m >= 12) {
        // A stud on each corner (the corners are never stretched).
        for (const int cx : {m / 2, w - m / 2})
            for (const int cy : {m / 2, h - m / 2}) {
                // A light disc with a dark one of half its radius on it, the latter moved slightly
                // down and right, so that the stud looks lit from the top left.
                c.fill(c.ellipse(at(cx, cy), sub(m) / 5, sub(m) / 5), P::kGoldLight);
                c.fill(c.ellipse({sub(cx) + 2, sub(cy) + 2}, sub(m) / 10, sub(m) / 10), P::kFrameDark);
            }
    }
    (void)seed;
    // Pieces clockwise from the top left; 9 is the centre.
    static constexpr int kCol[] = {0, 0, 1, 2, 2, 2, 1, 0, 0, 1};
    // Entry 0 of both tables is a filler, as pieces count from 1. Piece 4 has column 2 and row 1,
    // the middle of the right side; piece 9 has column 1 and row 1.
    static constexpr int kRow[] = {0, 0, 0, 0, 1, 2, 2, 2, 1, 1};
    Image out = Canvas::blank(pw, ph);
    // With pieces of 16 × 12, piece 4 is read from (32, 12) of the 48 × 36 picture, one row of 16
    // pixels (64 bytes) at a time.
    const int ox = kCol[piece] * pw, oy = kRow[piece] * ph;
    for (int y = 0; y < ph; ++y)
        std::copy_n(&whole.rgba[(size_t(oy + y) * size_t(w) + size_t(ox)) * 4], size_t(pw) * 4,
                    &out.rgba[size_t(y) * size_t(pw) * 4]);
    return out;
}

void field(Canvas& c, int w, int h, uint32_t seed) {
    // A quarter of the height, at most 4 pixels: a field 12 high has radius 3, one of 16 or more
    // has 4.
    const int r = std::min(4, h / 4);
    c.fill(inset(c, 0, w, h, r), P::kFrameDark);
    c.fill(inset(c, 1, w, h, r), Paint::linear(0, 1, shade(P::kCloth, -40), 0, h / 2, P::kCloth).grained(3, 4, seed));
    // Together with the darker upper end of the gradient this shadow under the top rim makes the
    // field look set into its window.
    c.fill(c.roundRect(at(1, 1), sub(w - 2), sub(2), sub(1)), withAlpha(kBlack, 0x40));
}

void slot(Canvas& c, int w, int h, bool chosen, uint32_t seed) {
    const int r = std::min(w, h) / 8;
    // A blurred shape without offset works as a glow here. It has to come before the bands, which
    // would otherwise be tinted by it.
    if (chosen) c.shadow(inset(c, 3, w, h, r), 3, 0, 0, withAlpha(P::kGoldLight, 0xC0));
    const std::vector<Band> frame = chosen ? std::vector<Band>{{P::kOutline, 1}, {P::kGoldLight, 2}, {P::kGold, 2}, {P::kFrameDark, 1}}
                                           : std::vector<Band>{{P::kOutline, 1}, {P::kFrame, 3}, {P::kFrameDark, 1}};
    // The plain frame adds up to 5 pixels and the chosen one to 6, so the ground of a chosen slot
    // is one pixel smaller on each side, while the outer size stays the same.
    const int in = bands(c, w, h, r, frame);
    c.fill(inset(c, in, w, h, r), Paint::radial(w / 2, h / 3, std::max(w, h) * 2 / 3, chosen ? shade(P::kPanelLight, 30) : P::kPanelLight,
                                                withAlpha(P::kPanel, 255))
                                       .grained(4, 3, seed));
}

void medal(Canvas& c, int w, int h, const rt::Value& look, bool chosen) {
    // Six pixels are kept free around the disc for what surrounds it: the outline reaches one
    // pixel past rad and the shadow, moved down by 2, four. A 64 × 64 medal has rad 26.
    const int cx = w / 2, cy = h / 2, rad = std::min(w, h) / 2 - 6;
    if (chosen) c.shadow(c.ellipse(at(cx, cy), sub(rad + 2), sub(rad + 2)), 5, 0, 0, withAlpha(P::kGoldLight, 0xD0));
    c.fill(c.ellipse(at(cx, cy + 2), sub(rad + 2), sub(rad + 2)), withAlpha(kBlack, 0x70));
    c.fill(c.ellipse(at(cx, cy), sub(rad + 1), sub(rad + 1)), P::kOutline);
    c.fill(c.ellipse(at(cx, cy), sub(rad), sub(rad)), chosen ? P::kGoldLight : P::kFrame);
    c.fill(c.ellipse(at(cx, cy), sub(rad - 4), sub(rad - 4)),
           Paint::radial(cx, cy - rad / 3, rad * 3 / 2, chosen ? shade(P::kButtonSelected, 30) : P::kPanelLight, chosen ? P::kButton : P::kPanel));
    const std::string symbol = D::text(look, "symbol");
    if (symbol.empty()) return;
    const uint32_t ink = chosen ? P::kText : P::kTextDim;
    // The symbol is built from one unit, a third of the radius: rad 26 gives s = 8 and strokes of
    // 26 / 8 = 3.25 pixels, never less than 2.
    const int s = rad / 3, thick = std::max(sub(2), sub(rad) / 8);
    if (symbol == "male") {
        // The ring moves down and left by a third of the unit to make room for the arrow at the
        // upper right; with s = 8 the ring's centre is 2 pixels off the medal's, and the arrow's
        // tip 14.
        const int ox = cx - s / 3, oy = cy + s / 3;
        c.fill(c.polyline({at(ox + s, oy - s), at(ox + 2 * s, oy - 2 * s)}, thick), ink);
        c.fill(c.polyline({at(ox + 2 * s - s * 2 / 3, oy - 2 * s), at(ox + 2 * s, oy - 2 * s), at(ox + 2 * s, oy - 2 * s + s * 2 / 3)}, thick), ink);
        // The ring is a disc of ink with a smaller disc in the face's colour on top, so its stroke
        // is exactly thick wide. The cover is one flat colour, close to the gradient around it.
        c.fill(c.ellipse(at(ox, oy), sub(s) + thick / 2, sub(s) + thick / 2), ink);
        c.fill(c.ellipse(at(ox, oy), sub(s) - thick / 2, sub(s) - thick / 2), chosen ? shade(P::kButtonSelected, 10) : P::kPanelLight);
    } else if (symbol == "female") {
        // Raised by half a unit to balance the stem: with s = 8 the ring's centre is 4 pixels
        // above the medal's and the stem runs from 4 to 16 pixels below it.
        const int oy = cy - s / 2;
        c.fill(c.ellipse(at(cx, oy), sub(s) + thick / 2, sub(s) + thick / 2), ink);
        c.fill(c.ellipse(at(cx, oy), sub(s) - thick / 2, sub(s) - thick / 2), chosen ? shade(P::kButtonSelected, 10) : P::kPanelLight);
        c.fill(c.line(at(cx, oy + s), at(cx, oy + 2 * s + s / 2), thick), ink);
        c.fill(c.line(at(cx - s * 2 / 3, oy + 2 * s), at(cx + s * 2 / 3, oy + 2 * s), thick), ink);
    } else {
        throw rt::ArgumentError("unknown medal symbol " + symbol);
    }
}

void ribbon(Canvas& c, int w, int h, uint32_t seed) {
    // Both ends are notched by half the height: a 200 × 30 ribbon runs from y 5 to 25, with its
    // notches at x 15 and 185 on y 15. The margin above and below leaves room for the shadow.
    const int tip = h / 2, y0 = h / 6, y1 = h - h / 6;
    const std::vector<Pt> body = {at(0, y0), at(w, y0), at(w - tip, (y0 + y1) / 2), at(w, y1), at(0, y1), at(tip, (y0 + y1) / 2)};
    c.shadow(c.polygon(body), 3, 0, 2, withAlpha(kBlack, 0x80));
    c.fill(c.polygon(body), P::kFrameDark);
    const std::vector<Pt> face = {at(tip / 2 + 2, y0 + 3), at(w - tip / 2 - 2, y0 + 3), at(w - tip / 2 - 2, y1 - 3), at(tip / 2 + 2, y1 - 3)};
    c.fill(c.polygon(face), Paint::linear(0, y0, P::kButtonLight, 0, y1, P::kButtonPressed).grained(5, 3, seed));
    c.fill(c.line(at(tip / 2 + 4, y0 + 5), at(w - tip / 2 - 4, y0 + 5), sub(1)), withAlpha(P::kGoldLight, 0xB0));
    c.fill(c.line(at(tip / 2 + 4, y1 - 5), at(w - tip / 2 - 4, y1 - 5), sub(1)), withAlpha(P::kGoldLight, 0xB0));
}

// A bar's fill by its tone: wood (a rail to write on), red (life), blue (mana), green, or track
// (the dark groove a fill runs in).
void bar(Canvas& c, int w, int h, const std::string& tone, uint32_t seed) {
    // Half the height as radius turns both ends into half circles.
    const int r = h / 2;
    uint32_t light = P::kButtonLight, dark = P::kButtonPressed;
    if (tone == "red") light = 0xF0605AFF, dark = 0x8A1A1EFF;
    else if (tone == "blue") light = 0x70A8F8FF, dark = 0x1E3A9AFF;
    else if (tone == "green") light = 0x8CD870FF, dark = 0x2A6A24FF;
    else if (tone == "track") light = 0x1A1410FF, dark = 0x3A2E22FF;
    else if (!tone.empty() && tone != "wood") throw rt::ArgumentError("unknown bar tone " + tone);
    // A thin bar gets a thinner rim to keep its colour visible: height 12 has 1 pixel of outline
    // and 2 of rim on each side, leaving 6 for the face, while height 8 has 1 and 1, leaving 4.
    const int rim = h >= 10 ? 2 : 1;
    c.fill(inset(c, 0, w, h, r), P::kOutline);
    c.fill(inset(c, 1, w, h, r), tone == "track" ? P::kFrameDark : P::kGold);
    // For a track, light is the darker of the two colours, so its gradient brightens downwards,
    // the reverse of the other tones. With the dark rim and no gloss that makes it look hollow
    // instead of raised.
    c.fill(inset(c, 1 + rim, w, h, r), Paint::linear(0, 1 + rim, light, 0, h - 1 - rim, dark).grained(tone == "track" ? 2 : 5, 3, seed));
    if (tone != "track")
        c.fill(c.roundRect(at(2 + rim, 1 + rim), sub(std::max(1, w - 4 - 2 * rim)), sub(std::max(1, h / 4)), sub(std::max(0, r - 4))),
               withAlpha(kWhite, 0x50));
}

// A sword standing point up: blade, guard and grip.
void sword(Canvas& c, int w, int h, uint32_t seed) {
    // A 36 × 120 sword has a blade 12 pixels wide, with its tip at y 2, its shoulders at 15 and
    // the guard at 90.
    const int cx = w / 2, bw = std::max(3, w / 6), guard = h * 3 / 4;
    const std::vector<Pt> blade = {at(cx, 2), at(cx + bw, h / 8), at(cx + bw, guard), at(cx - bw, guard), at(cx - bw, h / 8)};
    c.shadow(c.polygon(blade), 2, 1, 1, withAlpha(kBlack, 0x70));
    // The gradient runs from one edge of the blade to the other, so one side looks lit and the
    // other turned away.
    c.fill(c.polygon(blade), Paint::linear(cx - bw, 0, P::kSteel, cx + bw, 0, P::kSteelDark).grained(3, 2, seed));
    c.fill(c.line(at(cx, h / 8), at(cx, guard - 2), sub(1)), withAlpha(kWhite, 0x90));
    c.fill(c.roundRect(at(cx - w * 2 / 5, guard), sub(w * 4 / 5), sub(std::max(3, h / 24)), sub(2)), P::kGold);
    // The grip starts 3 pixels below the top of the guard. As the guard is at least 3 high, no gap
    // can open between them, and the pommel below covers the grip's lower end.
    c.fill(c.roundRect(at(cx - bw / 2 - 1, guard + 3), sub(bw + 2), sub(h - guard - 8), sub(1)), P::kLeather);
    c.fill(c.ellipse(at(cx, h - 4), sub(bw / 2 + 2), sub(bw / 2 + 2)), P::kGoldLight);
}

// A prize wheel: a gold-rimmed disc of `sectors` alternating sectors, the first beginning at
// the top and running clockwise, with a hub in the middle.
void wheel(Canvas& c, int w, int h, int sectors) {
    const int cx = w / 2, cy = h / 2, rad = std::min(w, h) / 2 - 3;
    c.fill(c.ellipse(at(cx, cy + 2), sub(rad + 2), sub(rad + 2)), withAlpha(kBlack, 0x70));
    c.fill(c.ellipse(at(cx, cy), sub(rad + 1), sub(rad + 1)), P::kOutline);
    c.fill(c.ellipse(at(cx, cy), sub(rad), sub(rad)), P::kGold);
    // The gold disc shows as a rim of a twentieth of the radius, at least 3 pixels: a 200 × 200
    // wheel has rad 97 and sectors of radius 93.
    const int in = rad - std::max(3, rad / 20);
    // Zero or a negative count would leave no sector and divide by zero, so it becomes one.
    const int n = std::max(1, sectors);
    for (int i = 0; i < n; ++i) {
        std::vector<Pt> piece = {at(cx, cy)};
        // The arc is drawn as 12 chords; with 8 sectors each spans 3.75 degrees, short enough to
        // look round.
        for (int k = 0; k <= 12; ++k) {
            const double a = (i + k / 12.0) * 2 * 3.14159265358979 / n;
            // Sine on x and minus cosine on y put angle 0 straight above the centre and let
            // growing angles run clockwise, since y points down.
            piece.push_back({int(cx * kSub + std::sin(a) * in * kSub), int(cy * kSub - std::cos(a) * in * kSub)});
        }
        // Tones alternate by index, so an odd count puts two equal ones side by side at the top:
        // with 5 sectors both 0 and 4 are light.
        c.fill(c.polygon(piece), i % 2 ? P::kPanel : P::kPanelLight);
    }
    // The dividing lines need a loop of their own, after all sectors: drawn along with them, half
    // of each line would be covered by the next sector.
    for (int i = 0; i < n; ++i) {
        const double a = i * 2 * 3.14159265358979 / n;
        c.fill(c.line(at(cx, cy), {int(cx * kSub + std::sin(a) * in * kSub), int(cy * kSub - std::cos(a) * in * kSub)}, sub(2)),
               P::kGold);
    }
    // The hub hides the point where the sectors and dividing lines meet.
    c.fill(c.ellipse(at(cx, cy), sub(rad / 6), sub(rad / 6)), P::kOutline);
    c.fill(c.ellipse(at(cx, cy), sub(rad / 6 - 2), sub(rad / 6 - 2)), P::kGoldLight);
}

// A wheel's pointer: a red needle pointing up from a gold hub in the picture's lower part (the
// hub's centre half the width from the left and bottom edges).
void pointer(Canvas& c, int w, int h) {
    // In a 24 × 60 picture the hub's centre is at (12, 48) and the needle's base is 12 pixels
    // wide. The hub, 10 pixels in radius, is painted later and covers that base.
    const int cx = w / 2, hub = h - w / 2, bw = std::max(3, w / 4);
    const std::vector<Pt> needle = {at(cx, 1), at(cx + bw, hub), at(cx - bw, hub)};
    c.shadow(c.polygon(needle), 2, 1, 1, withAlpha(kBlack, 0x70));
    c.fill(c.polygon(needle), P::kFlowerRed);
    c.fill(c.line(at(cx, 4), at(cx, hub - 2), sub(1)), withAlpha(kWhite, 0x90));
    c.fill(c.ellipse(at(cx, hub), sub(w / 2 - 2), sub(w / 2 - 2)), P::kOutline);
    c.fill(c.ellipse(at(cx, hub), sub(w / 2 - 4), sub(w / 2 - 4)), P::kGoldLight);
}

// A creature's figure standing on a soft shadow, filling the picture's height: the map
// loading's runner.
void figure(Canvas& c, int w, int h, const rt::Value& look) {
    const FigureStyle style = FigureStyle::fromValue(D::member(look, "figure"), FigureStyle{});
    const Figure::Frame f{Figure::motionNamed(D::text(look, "motion", "stand")), D::integer(look, "frame", 0),
                          std::max(1, D::integer(look, "frames", 1)), std::clamp(D::integer(look, "facing", 4), 0, 4)};
    // A person stands about 68 figure units tall and 40 wide.
    const int feet = h - std::max(2, h / 12);
    // Subpixels per figure unit, taken from whichever side is tighter, with 4 units to spare each
    // way. For 60 × 120 the height allows 108 / 72 = 1.5 pixels per unit but the width only 58 /
    // 44, about 1.3, so the width decides.
    const int scale = std::max(1, std::min((feet - 2) * kSub / 72, (w - 2) * kSub / 44));
    if (D::flag(look, "glow"))
        c.fill(c.ellipse(at(w / 2, feet - h / 3), sub(w / 2), sub(h / 2)),
               Paint::radial(w / 2, feet - h / 3, std::max(w, h) / 2, withAlpha(P::kGoldLight, 0x50), withAlpha(P::kGoldLight, 0)));
    // The glow and this shadow precede the figure, which has to stand on top of them.
    c.fill(c.ellipse(at(w / 2, feet), sub(w / 4), sub(std::max(2, h / 40))), P::kShadow);
    Figure::draw(c, style, f, at(w / 2, feet), scale);
}

// A portrait (Figure::portrait) of a job's hero ("job", "sex") or of a figure ("figure"), as a
// bust on a lit round backdrop unless "bust" is false, within a gold ring when "ring" is set.
void portrait(Canvas& c, int w, int h, const rt::Value& look) {
    const rt::Value& style = D::member(look, "figure");
    // A given "figure" takes precedence, and "job" and "sex" are then not read; without them the
    // hero is job 1, sex 1.
    const FigureStyle f = style.isUndefined() ? Figure::hero(D::integer(look, "job", 1), D::integer(look, "sex", 1))
                                              : FigureStyle::fromValue(style, FigureStyle{});
    const bool ring = D::flag(look, "ring");
    // The ring's width, a fourteenth of the smaller side: 84 × 84 gives 6, so the face is drawn at
    // 72 × 72.
    const int in = ring ? std::max(2, std::min(w, h) / 14) : 0;
    if (ring) {
        c.fill(c.ellipse(at(w / 2, h / 2), sub(w / 2), sub(h / 2)), P::kOutline);
        c.fill(c.ellipse(at(w / 2, h / 2), sub(w / 2) - 16, sub(h / 2) - 16),
               Paint::linear(0, 0, P::kGoldLight, 0, h, shade(P::kGold, -40)));
    }
    // A missing "bust" counts as true; a present one is read as a flag.
    const Image face = Figure::portrait(f, w - 2 * in, h - 2 * in, look.get("bust").isUndefined() || D::flag(look, "bust"));
    if (!ring) {
        c.draw(face, 0, 0);
        return;
    }
    // Kept inside the ring's opening.
    Image round = Canvas::blank(w - 2 * in, h - 2 * in);
    // The portrait is cut to the opening on an image of its own, because laying it straight on the
    // canvas would put its corners over the ring.
    Canvas r(round);
    const int rw = w - 2 * in, rh = h - 2 * in;
    const Coverage hole = r.ellipse(at(rw / 2, rh / 2), sub(rw / 2), sub(rh / 2));
    for (int y = 0; y < rh; ++y)
        for (int x = 0; x < rw; ++x) {
            const size_t i = (size_t(y) * size_t(rw) + size_t(x)) * 4;
            std::copy_n(&face.rgba[i], 3, &round.rgba[i]);
            // Colour is copied as it is and only alpha is scaled by the ellipse's coverage, so
            // pixels on its edge fade instead of forming steps.
            round.rgba[i + 3] = uint8_t(face.rgba[i + 3] * hole.at(x, y) / 255);
        }
    // The panel colour covers the gold inside the ring first; otherwise gold would show through
    // wherever the portrait is translucent.
    c.fill(c.ellipse(at(w / 2, h / 2), sub(rw / 2), sub(rh / 2)), P::kPanel);
    c.draw(round, in, in);
}

// A check box: a sunken square, with a green tick when checked, greyed when disabled.
void checkBox(Canvas& c, int w, int h, const rt::Value& look) {
    const bool checked = D::flag(look, "checked"), disabled = D::flag(look, "disabled");
    // The box is the largest square that fits, centred. At 24 × 24 the nested squares measure 24,
    // 22 and 18 pixels and the outer radius is 4.
    const int m = std::min(w, h), x0 = (w - m) / 2, y0 = (h - m) / 2, r = std::max(2, m / 6);
    c.fill(c.roundRect(at(x0, y0), sub(m), sub(m), sub(r)), P::kOutline);
    c.fill(c.roundRect(at(x0 + 1, y0 + 1), sub(m - 2), sub(m - 2), sub(r)), disabled ? P::kButtonDisabled : P::kFrameLight);
    c.fill(c.roundRect(at(x0 + 3, y0 + 3), sub(m - 6), sub(m - 6), sub(std::max(1, r - 2))),
           Paint::linear(0, y0, shade(P::kPanel, -10), 0, y0 + m, P::kPanelLight));
    if (!checked) return;
    const uint32_t tick = disabled ? P::kTextDim : 0x58D048FF;
    // The tick's three points are percentages of the side: for 24 pixels at (0, 0) they are (5,
    // 12), (10, 17) and (19, 6).
    const std::vector<Pt> mark = {at(x0 + m * 22 / 100, y0 + m * 52 / 100), at(x0 + m * 42 / 100, y0 + m * 72 / 100),
                                  at(x0 + m * 80 / 100, y0 + m * 26 / 100)};
    // The same line two pixels wider and painted first leaves a dark outline of one pixel on each
    // side of the tick.
    c.fill(c.polyline(mark, std::max(sub(2), sub(m) / 7) + sub(2)), P::kOutline);
    c.fill(c.polyline(mark, std::max(sub(2), sub(m) / 7)), tick);
}

// An item cell's frame in its quality's colour: a rounded rim lit at the top around a clear
// middle (the cell's ground and the item show through) with a faint wash of the colour.
void qualityFrame(Canvas& c, int w, int h, const rt::Value& look) {
    const uint32_t colour = D::color(look, "color", 0xE0E0E0FF);
    // A 48 × 48 cell has radius 6 and a coloured rim of 2 pixels, so its clear middle begins at
    // inset 3.
    const int r = std::max(3, std::min(w, h) / 8), rim = std::max(2, std::min(w, h) / 24);
    c.fill(inset(c, 0, w, h, r), P::kOutline);
    c.fill(inset(c, 1, w, h, r), Paint::linear(0, 0, shade(colour, 60), 0, h, shade(colour, -60)));
    // The middle cleared.
    const int in = 1 + rim;
    // Rim and outline are filled as full boxes above, and the middle is then taken away by its
    // coverage. A pixel on the edge that is covered by 51 of 255 keeps 204 of its opacity, which
    // smooths the inner corners.
    const Coverage hole = inset(c, in, w, h, r);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (const int a = hole.at(x, y)) {
                uint8_t* px = &c.image().rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
                px[3] = uint8_t(px[3] * (255 - a) / 255);
            }
    // The wash has to follow the clearing, which would remove it. It is fully clear in the centre
    // and thickens outwards, so the item in the middle keeps its colours.
    c.fill(inset(c, in, w, h, r), Paint::radial(w / 2, h / 2, std::max(w, h) * 3 / 4, withAlpha(colour, 0), withAlpha(colour, 0x38)));
    c.fill(c.line(at(r, in), at(w - r, in), sub(1)), withAlpha(kWhite, 0x60));
}

// A state banner across the picture's middle (what the own character does by itself: auto-fight,
// auto-walk): a dark band in gold rims, with a light that runs along it as phase (0 … 100) grows.
void banner(Canvas& c, int w, int h, const rt::Value& look) {
    // Two fifths of the height, at least 24 pixels but not more than the picture: height 100 gives
    // a band of 40 at y 30, height 40 one of 24 at y 8, and height 20 is filled completely.
    const int bh = std::min(h, std::max(24, h * 2 / 5)), y0 = (h - bh) / 2;
    const int phase = std::clamp(D::integer(look, "phase", 0), 0, 100);
    c.shadow(c.roundRect(at(2, y0), sub(w - 4), sub(bh), sub(bh / 2)), 3, 0, 2, withAlpha(kBlack, 0x80));
    c.fill(c.roundRect(at(2, y0), sub(w - 4), sub(bh), sub(bh / 2)), P::kGold);
    c.fill(c.roundRect(at(4, y0 + 2), sub(w - 8), sub(bh - 4), sub(bh / 2 - 2)), Paint::linear(0, y0, 0x2A3A22E0, 0, y0 + bh, 0x101810E0));
    // The light's centre travels over the dark band: in a width of 208 it is at x 4 for phase 0,
    // 104 for 50 and 204 for 100.
    const int lx = 4 + (w - 8) * phase / 100;
    // The light is filled through the shape of the dark band, so it cannot spill over the gold
    // rim.
    c.fill(c.roundRect(at(4, y0 + 2), sub(w - 8), sub(bh - 4), sub(bh / 2 - 2)),
           Paint::radial(lx, y0 + bh / 2, bh * 2, withAlpha(P::kGoldLight, 0x70), withAlpha(P::kGoldLight, 0)));
}

// An event's poster: a lit ground of its tone with rays from its icon, in a double gold frame
// (the title is the sprite's text, drawn over it).
void poster(Canvas& c, int w, int h, const rt::Value& look, uint32_t seed) {
    const std::string tone = D::text(look, "tone", "red");
    uint32_t light = 0xC8503AFF, dark = 0x3A0E10FF;
    if (tone == "blue") light = 0x4A78C8FF, dark = 0x0E1630FF;
    else if (tone == "purple") light = 0x9A5AC8FF, dark = 0x1E0E30FF;
    else if (tone == "gold") light = 0xD8A848FF, dark = 0x3A2410FF;
    else if (tone == "green") light = 0x5AA860FF, dark = 0x0E2A14FF;
    else if (tone != "red") throw rt::ArgumentError("unknown poster tone " + tone);
    const std::string name = D::text(look, "icon");
    // With an icon the centre of light moves left in wide posters: 400 × 200 puts it at x 120, and
    // 200 × 200 keeps it in the middle at 100. Ground, rays, halo and icon all share this point.
    const int cx = name.empty() ? w / 2 : std::min(w / 2, h * 6 / 10), cy = h / 2;
    c.fillRect(0, 0, w, h, Paint::radial(cx, cy, std::max(w, h) * 3 / 4, light, dark).grained(6, 6, seed));
    // Twelve triangles, each 10 degrees wide with 20 degrees between them. The faint white is laid
    // on the ground before frame and icon, so the rays pass beneath both.
    for (int a = 0; a < 360; a += 30) {
        const int r = std::max(w, h);
        c.fill(c.polygon({at(cx, cy), {sub(cx) + r * kSub * cosDeg(a) / kTrig, sub(cy) + r * kSub * sinDeg(a) / kTrig},
                          {sub(cx) + r * kSub * cosDeg(a + 10) / kTrig, sub(cy) + r * kSub * sinDeg(a + 10) / kTrig}}),
               withAlpha(kWhite, 0x14));
    }
    for (const auto& [in, width] : {std::pair{6, 3}, std::pair{13, 1}}) {
        const std::vector<Pt> edge = {at(in, in), at(w - in, in), at(w - in, h - in), at(in, h - in), at(in, in)};
        c.fill(c.polyline(edge, sub(width)), P::kGoldLight);
    }
    if (!name.empty()) {
        // Height 200 gives an icon of 120 pixels and a halo of radius 80, which is painted first
        // and fades out behind it.
        const int size = h * 6 / 10;
        c.fill(c.ellipse(at(cx, cy), sub(size * 2 / 3), sub(size * 2 / 3)), Paint::radial(cx, cy, size * 2 / 3, withAlpha(P::kGoldLight, 0x80), withAlpha(P::kGoldLight, 0)));
        Icon::draw(c, name, cx - size / 2, cy - size / 2, size);
    }
}

// A creature's ground shadow: a soft dark ellipse filling the picture.
void groundShadow(Canvas& c, int w, int h, const rt::Value& look) {
    // The ellipse is made smaller by the blur so that its soft edge has room inside the picture:
    // 60 × 30 gives blur 5 and radii of 25 and 10.
    const int blur = std::max(1, std::min(w, h) / 6);
    const uint32_t colour = D::color(look, "color", 0x00000070);
    c.shadow(c.ellipse(at(w / 2, h / 2), sub(w / 2 - blur), sub(h / 2 - blur)), blur, 0, 0, colour);
}

// A ring on the ground round a creature's feet, seen from above (an ellipse filling the
// picture): the target's and the boss's marks. `phase` (0 to 100) brightens it and widens its
// glow, so that frames of rising phases pulse.
void groundRing(Canvas& c, int w, int h, const rt::Value& look) {
    const uint32_t colour = D::color(look, "color", 0xFF3020FF);
    const int phase = std::clamp(D::integer(look, "phase", 50), 0, 100);
    const int width = std::max(2, std::min(w, h) / 12);
    // The radii leave room for the line and its glow: 120 × 60 gives a line of 5 pixels and radii
    // of 53 and 23, so the line's outer edge lies 4.5 pixels inside the picture.
    const int rx = w / 2 - width - 2, ry = h / 2 - width - 2;
    std::vector<Pt> ring;
    // Steps of 6 degrees give 61 points, the last equal to the first, which closes the ring.
    // Halving sub(w) instead of w keeps the half pixel of an odd size.
    for (int a = 0; a <= 360; a += 6) ring.push_back({sub(w) / 2 + rx * kSub * cosDeg(a) / kTrig, sub(h) / 2 + ry * kSub * sinDeg(a) / kTrig});
    if (D::flag(look, "glow"))
        c.fill(c.ellipse(at(w / 2, h / 2), sub(rx), sub(ry)),
               Paint::radial(w / 2, h / 2, std::max(rx, ry), withAlpha(shade(colour, 40), 0x40 + phase), withAlpha(colour, 0x10)));
    // From phase 0 to 100 the blur grows from 1 to 4 pixels and the alpha from 96 to 196.
    c.shadow(c.polyline(ring, sub(width)), 1 + phase / 30, 0, 0, withAlpha(colour, 0x60 + phase));
    // Alpha peaks at 176 + 50 = 226, inside its byte. The thinner, lighter line that follows forms
    // a bright core along the middle of the ring.
    c.fill(c.polyline(ring, sub(width)), withAlpha(shade(colour, phase / 3), 0xB0 + phase / 2));
    c.fill(c.polyline(ring, std::max(sub(1), sub(width) / 3)), withAlpha(shade(colour, 60 + phase / 2), 0xC0));
}

// A ridge line of value noise across the picture, filled down to its bottom.
void ridge(Canvas& c, int w, int h, int base, int amplitude, int scale, uint32_t seed, const Paint& paint) {
    // The outline starts and ends in the bottom corners, so the polygon closes along the lower
    // edge and fills everything under the ridge.
    std::vector<Pt> pts = {at(0, h)};
    // The step is cut at the right edge, so that the last point lies exactly on it and the exit
    // test is met: width 20 gives x = 0, 8, 16, 20.
    for (int x = 0;; x = std::min(w, x + 8)) {
        // Noise only lifts the line: 0 leaves it at base and 255 raises it by the full amplitude.
        pts.push_back(at(x, base - fractalNoise(x, 0, scale, seed, 3) * amplitude / 255));
        if (x == w) break;
    }
    pts.push_back(at(w, h));
    c.fill(c.polygon(pts), paint);
}

void scene(Canvas& c, int w, int h, const std::string& variant, uint32_t seed) {
    // One colour for each layer of the landscape; a variant changes these colours only, never the
    // shapes.
    struct Sky {
        uint32_t top, horizon, far, near, ground;
    };
    Sky s;
    if (variant.empty() || variant == "dawn")
        s = {0x1E3A64FF, 0xE8B07AFF, 0x5A6A8AFF, 0x34465CFF, P::kGrassDark};
    else if (variant == "dusk")
        s = {0x2A1C3AFF, 0xC8745AFF, 0x5A4460FF, 0x3A2C40FF, shade(P::kGrassDark, -20)};
    else if (variant == "night")
        s = {0x0A1020FF, 0x2C3C5AFF, 0x1E2A40FF, 0x141C2CFF, shade(P::kGrassDark, -40)};
    else
        throw rt::ArgumentError("unknown scene " + variant);
    // The sky reaches its horizon colour at five eighths of the height, which is also the base
    // line of the farthest ridge.
    c.fillRect(0, 0, w, h, Paint::linear(0, 0, s.top, 0, h * 5 / 8, s.horizon));
    // A low sun (or moon) behind the hills, and its haze.
    c.fill(c.ellipse(at(w * 2 / 3, h * 9 / 16), sub(h / 3), sub(h / 3)),
           Paint::radial(w * 2 / 3, h * 9 / 16, h / 3, withAlpha(shade(s.horizon, 40), 0xC0), withAlpha(s.horizon, 0)));
    c.fill(c.ellipse(at(w * 2 / 3, h * 9 / 16), sub(h / 22), sub(h / 22)), withAlpha(shade(s.horizon, 60), 0xF0));
    // Three ridges from far to near, each starting lower and rising less: at height 800 the bases
    // are 500, 600 and 700 and the greatest rises 200, 133 and 50. A seed of its own gives each a
    // different outline.
    ridge(c, w, h, h * 5 / 8, h / 4, w / 5, seed, Paint::linear(0, h * 3 / 8, s.far, 0, h, shade(s.far, -30)));
    // Haze between the far and the middle ridge. Its place in the order matters: later it would
    // veil the nearer hills, earlier it would be hidden by the far ones.
    c.fillRect(0, h / 2, w, h / 4, Paint::linear(0, h / 2, withAlpha(s.horizon, 0), 0, h * 5 / 8, withAlpha(s.horizon, 0x50)));
    ridge(c, w, h, h * 3 / 4, h / 6, w / 8, seed + 1, Paint::linear(0, h / 2, s.near, 0, h, shade(s.near, -24)));
    ridge(c, w, h, h * 7 / 8, h / 16, w / 14, seed + 2, Paint::linear(0, h * 3 / 4, s.ground, 0, h, shade(s.ground, -40)).grained(10, 3, seed));
    // A vignette that keeps the windows in front readable.
    c.fillRect(0, 0, w, h, Paint::radial(w / 2, h / 2, w * 3 / 4, withAlpha(kBlack, 0), withAlpha(kBlack, 0x90)));
}

}  // namespace

Image WindowArt::draw(const rt::Value& look, const Picture& picture, uint32_t seed) {
    // All other looks use just the picture's size; only clouds need its rectangles.
    if (D::text(look, "kind") != "clouds") return draw(look, picture.width, picture.height, seed);
    Image image = Canvas::blank(picture.width, picture.height);
    Canvas c(image);
    // Each rectangle a row of overlapping puffs, blurred at the edge, lit at the top.
    for (const Picture::Rect& r : picture.rects) {
        if (r.width < 2 || r.height < 2) continue;
        // As many puffs as the rectangle is longer than high, at least one: 200 × 40 gets 5, with
        // centres 20, 60, 100, 140 and 180 pixels from its left.
        const int puffs = std::max(1, r.width / std::max(1, r.height));
        for (int i = 0; i < puffs; ++i) {
            const int cx = r.x + r.width * (2 * i + 1) / (2 * puffs);
            // A hashed lift in steps of a tenth of the height varies the puffs, and the same seed,
            // row and index give the same lift again.
            const int lift = (latticeHash(i, r.y, seed) % 5) * r.height / 10;
            // Half the lift raises the centre and half enlarges the radius, so the puffs share one
            // bottom line and differ only at the top. At 200 × 40 the horizontal radius is 20 + 13
            // = 33, more than half their spacing of 40, so neighbours overlap.
            c.shadow(c.ellipse(at(cx, r.y + r.height / 2 - lift / 2), sub(r.width / (2 * puffs) + r.height / 3),
                               sub(r.height / 2 + lift / 2)),
                     std::max(2, r.height / 5), 0, 0, r.color);
        }
    }
    return image;
}

// The 32-bit FNV-1a hash of the name, so that a name gives the same seed in every run. The cast to
// uint8_t keeps bytes from 0x80 on from being sign-extended where char is signed, and the product
// wraps by design of unsigned arithmetic.
uint32_t WindowArt::seedOf(std::string_view name) {
    uint32_t h = 2166136261u;
    for (const char ch : name) h = (h ^ uint8_t(ch)) * 16777619u;
    return h;
}

Image WindowArt::draw(const rt::Value& look, int width, int height, uint32_t seed) {
    if (!look.isObject()) throw rt::ArgumentError("a look is an object");
    if (width < 1 || height < 1) throw rt::ArgumentError("a look needs a size");
    const std::string kind = D::text(look, "kind", "", true);
    // Leaves before the canvas is made, as a frame piece is painted on one nine times as large.
    if (kind == "frame") return framePiece(look, width, height, seed);
    Image image = Canvas::blank(width, height);
    Canvas c(image);
    if (kind == "button") {
        button(c, width, height, look, seed);
    } else if (kind == "panel") {
        panel(c, width, height, D::text(look, "tone", "dark"), D::integer(look, "border", 6),
              D::integer(look, "radius", 6), seed);
        // The grooves a bar of the panel runs in, drawn into it.
        for (const rt::Value& g : D::list(look, "grooves")) {
            const int gx = D::integer(g, "x", 0), gy = D::integer(g, "y", 0);
            const int gw = D::integer(g, "width", 0, true), gh = D::integer(g, "height", 0, true);
            // A groove must be at least 2 pixels each way and lie wholly inside: at x 150 with
            // width 60 it would end at 210, too far for a panel of 200.
            if (gw < 2 || gh < 2 || gx < 0 || gy < 0 || gx + gw > width || gy + gh > height)
                throw rt::ArgumentError("a groove lies outside its panel");
            // bar paints from the origin over the full size it is given, so each groove gets an
            // image of its own that is then laid in place.
            Image groove = Canvas::blank(gw, gh);
            Canvas gc(groove);
            bar(gc, gw, gh, "track", seed);
            c.draw(groove, gx, gy);
        }
        // After the grooves, so that an icon lies above them.
        icon(c, width, height, look, 0);
    } else if (kind == "field") {
        field(c, width, height, seed);
    } else if (kind == "slot") {
        slot(c, width, height, D::flag(look, "chosen"), seed);
        icon(c, width, height, look, 0);
    } else if (kind == "medal") {
        medal(c, width, height, look, D::flag(look, "chosen"));
    } else if (kind == "ribbon") {
        ribbon(c, width, height, seed);
    } else if (kind == "bar") {
        bar(c, width, height, D::text(look, "tone"), seed);
    } else if (kind == "sword") {
        sword(c, width, height, seed);
    } else if (kind == "figure") {
        figure(c, width, height, look);
    } else if (kind == "scene") {
        scene(c, width, height, D::text(look, "variant"), seed);
    } else if (kind == "wheel") {
        wheel(c, width, height, D::integer(look, "sectors", 8));
    } else if (kind == "pointer") {
        pointer(c, width, height);
    } else if (kind == "skill") {
        skill(c, width, height, look);
    } else if (kind == "check") {
        checkBox(c, width, height, look);
    } else if (kind == "quality") {
        qualityFrame(c, width, height, look);
    } else if (kind == "poster") {
        poster(c, width, height, look, seed);
    } else if (kind == "banner") {
        banner(c, width, height, look);
    } else if (kind == "shadow") {
        groundShadow(c, width, height, look);
    } else if (kind == "ring") {
        groundRing(c, width, height, look);
    } else if (kind == "portrait") {
        portrait(c, width, height, look);
    } else if (kind == "icon") {
        // The icon painter returns quietly when no name is given, which suits looks where an icon
        // is optional; here it would yield an empty picture, so it is refused.
        if (D::text(look, "icon").empty()) throw rt::ArgumentError("an icon look names its icon");
        icon(c, width, height, look, 0);
    } else {
        throw rt::ArgumentError("unknown look " + kind);
    }
    return image;
}

}  // namespace assetkit
