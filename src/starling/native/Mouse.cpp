/*
 * Remembers the cursor name and shows the matching SDL system cursor, creating each kind on first
 * use and keeping it for later calls.
 */
#include "starling/native/Mouse.h"

#include <SDL.h>

namespace starling::native {

namespace {

std::string& current() {
    static std::string name(MouseCursor::AUTO);
    return name;
}

SDL_Cursor* systemCursor(SDL_SystemCursor id) {
    // Made once per kind; SDL answers null where the video driver has no cursors.
    static SDL_Cursor* made[SDL_NUM_SYSTEM_CURSORS] = {};
    // Kept apart from the cursors so that a failed creation, stored as null, is not tried again.
    static bool tried[SDL_NUM_SYSTEM_CURSORS] = {};
    if (!tried[id]) {
        tried[id] = true;
        made[id] = SDL_CreateSystemCursor(id);
    }
    return made[id];
}

}  // namespace

const std::string& Mouse::cursor() { return current(); }

void Mouse::setCursor(std::string_view name) {
    SDL_SystemCursor id;
    if (name == MouseCursor::AUTO || name == MouseCursor::ARROW) id = SDL_SYSTEM_CURSOR_ARROW;
    else if (name == MouseCursor::BUTTON || name == MouseCursor::HAND) id = SDL_SYSTEM_CURSOR_HAND;
    else if (name == MouseCursor::IBEAM) id = SDL_SYSTEM_CURSOR_IBEAM;
    else return;
    if (current() == name) return;
    current() = std::string(name);
    // Without SDL video the name is still remembered, but no cursor is created or set.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (SDL_Cursor* c = systemCursor(id)) SDL_SetCursor(c);
}

}  // namespace starling::native
