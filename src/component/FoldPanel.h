// A side panel's body that a fold button slides out of sight and back, with an optional strip
// panel shown while the body is folded (a tap on the strip unfolds). A FoldLook names the
// controls by id and gives the places, times and images; fold() is the whole toggle.
//
// The toggle decides by where the body is, never by a flag: the body is in while it stands at or
// past its in place (0 on the axis) and folded as soon as it has left it. A tap during the fold
// slide therefore brings the body back from where it has got to, and a tap during the way back
// carries on inward. A flag flipped at the end of the slide would make that tap repeat the fold.
//
// The folded look (the button's image and place, the strip) comes at once or, with
// lookWhenArrived, when the body has arrived out; the in look always comes at once.
#pragma once

#include <optional>

#include "rt/Function.h"

namespace component {

class K3Dialog;

enum class FoldAxis { X, Y };

// A place on the fold's axis: `offset`, plus the extent (width on X, height on Y) of panel `past`
// when one is named.
struct FoldPlace {
    constexpr FoldPlace(int at, std::optional<int> pastPanel = {}) : offset(at), past(pastPanel) {}
    int offset;
    std::optional<int> past;
};

struct FoldLook {
    int body = 1;
    int button = 0;
    std::optional<int> strip{};
    FoldAxis axis = FoldAxis::X;
    // The body's place while folded; without it just out of sight: minus its extent, on Y also
    // minus the dialog's own y (above the screen).
    std::optional<int> foldedAt{};
    int ms = 150;
    // The button's place while folded and while in; without them the button stays where it is.
    std::optional<FoldPlace> buttonFolded{};
    std::optional<FoldPlace> buttonIn{};
    // The button's own slide; 0: it jumps to its place.
    int buttonMs = 0;
    const char* imageFolded = "";
    const char* imageIn = "";
    bool lookWhenArrived = false;

    // Body and button slide to fixed places on X, the body in 100 ms, the button in 150; the
    // folded look comes at once.
    static constexpr FoldLook sliding(int body, int button, int strip, int foldedAt, int buttonFoldedAt, int buttonInAt,
                                      const char* imageFolded, const char* imageIn) {
        return {.body = body,
                .button = button,
                .strip = strip,
                .foldedAt = foldedAt,
                .ms = 100,
                .buttonFolded = FoldPlace{buttonFoldedAt},
                .buttonIn = FoldPlace{buttonInAt},
                .buttonMs = 150,
                .imageFolded = imageFolded,
                .imageIn = imageIn};
    }
    // A tab on X: the body goes just out of sight; the button jumps to the body's edge with its
    // folded look once the body is out, and back one past panel `inside` with its in look at once.
    static constexpr FoldLook tab(int body, int button, int strip, int inside, int ms, const char* imageFolded = "main_rTaskBtn",
                                  const char* imageIn = "main_lTaskBtn") {
        return {.body = body,
                .button = button,
                .strip = strip,
                .ms = ms,
                .buttonFolded = FoldPlace{0, body},
                .buttonIn = FoldPlace{1, inside},
                .imageFolded = imageFolded,
                .imageIn = imageIn,
                .lookWhenArrived = true};
    }
};

// True when the body has left its in place. False without a body.
bool folded(const K3Dialog& dialog, const FoldLook& look);

// Slides the body out when it is in, else back in, each coordinate truncated to whole pixels and
// the other coordinate kept. `arrived` runs when the body reaches the end of this slide (not when
// a later tap replaced the slide). Nothing happens without the body or the button.
void fold(K3Dialog& dialog, const FoldLook& look, const rt::Function& arrived = {});

}  // namespace component
