// Typing on the headless stage through SDL's own text and key events, as SDL delivers them from
// the keyboard and the input method: committed text (SDL_TEXTINPUT), composition (SDL_TEXTEDITING)
// and keys. The events go to the focused native input.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string_view>

#include "support/starling/HeadlessStage.h"

namespace testsupport {

class Keyboard {
public:
    explicit Keyboard(HeadlessStage& stage, int64_t frameMs = 16) : stage_(stage), ms_(frameMs) {}

    // One text event per character (UTF-8 code point), each followed by a frame, as typed.
    void type(std::string_view utf8);
    // The whole text at once, as an input method commits it (in events of at most SDL's text
    // size, cut between characters); no frame.
    void commit(std::string_view utf8);
    // The text being composed, shown but not yet part of the input (cut to SDL's text size); no
    // frame.
    void compose(std::string_view utf8);
    // A key going down (or up); no frame.
    void key(SDL_Keycode k, bool down = true);

private:
    HeadlessStage& stage_;
    int64_t ms_;
};

}  // namespace testsupport
