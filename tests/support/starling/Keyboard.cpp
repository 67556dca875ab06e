#include "support/starling/Keyboard.h"

#include <algorithm>
#include <cstring>

namespace testsupport {

namespace {

// The length of the UTF-8 sequence that starts with byte b (1 for a stray byte).
size_t sequenceLength(unsigned char b) {
    if (b >= 0xF0) return 4;
    if (b >= 0xE0) return 3;
    if (b >= 0xC0) return 2;
    return 1;
}

// The longest head of text of at most `room` bytes that ends between characters, and at least
// its first character.
std::string_view head(std::string_view text, size_t room) {
    size_t n = 0;
    while (n < text.size()) {
        const size_t len = std::min(sequenceLength(static_cast<unsigned char>(text[n])), text.size() - n);
        if (n + len > room) break;
        n += len;
    }
    if (n == 0) n = std::min(sequenceLength(static_cast<unsigned char>(text[0])), text.size());
    return text.substr(0, n);
}

// Cuts text into heads of at most `room` bytes.
template <class F>
void pieces(std::string_view text, size_t room, F&& each) {
    while (!text.empty()) {
        const std::string_view piece = head(text, room);
        each(piece);
        text.remove_prefix(piece.size());
    }
}

SDL_Event textEvent(Uint32 type, std::string_view utf8) {
    SDL_Event e{};
    e.type = type;
    char* into = type == SDL_TEXTINPUT ? e.text.text : e.edit.text;
    std::memcpy(into, utf8.data(), utf8.size());
    if (type == SDL_TEXTEDITING) e.edit.length = static_cast<Sint32>(utf8.size());
    return e;
}

}  // namespace

void Keyboard::type(std::string_view utf8) {
    // A head of one byte's room is one character.
    pieces(utf8, 1, [&](std::string_view ch) {
        stage_.nativeStage().injectEvent(textEvent(SDL_TEXTINPUT, ch));
        stage_.frame(ms_);
    });
}

void Keyboard::commit(std::string_view utf8) {
    pieces(utf8, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1,
           [&](std::string_view piece) { stage_.nativeStage().injectEvent(textEvent(SDL_TEXTINPUT, piece)); });
}

void Keyboard::compose(std::string_view utf8) {
    stage_.nativeStage().injectEvent(textEvent(SDL_TEXTEDITING, head(utf8, SDL_TEXTEDITINGEVENT_TEXT_SIZE - 1)));
}

void Keyboard::key(SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    stage_.nativeStage().injectEvent(e);
}

}  // namespace testsupport
