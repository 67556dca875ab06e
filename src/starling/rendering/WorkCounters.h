// Program-wide counts of the display's costly work: text compositions and texture roots made,
// and what the painter sent to the renderer. Benchmarks read them to check that a steady frame
// composes and makes nothing it does not need, and how many pixels it draws.
#pragma once

#include <cstdint>

struct SDL_Texture;

namespace starling::rendering {

// How often any text field composed its text since the program started.
uint64_t textCompositionsMade();
// How many texture roots were made since the program started.
uint64_t texturesMade();

void countTextComposition();
void countTextureMade();

// The painter's copies sent to the renderer since the program started, those of them that
// stretch their picture, and the window pixels they and the painter's plain fills covered, each
// cut to what can be seen.
struct DrawWork {
    uint64_t copies = 0;
    uint64_t scaledCopies = 0;
    uint64_t pixels = 0;
};
DrawWork drawWork();
void countDraw(uint64_t pixels, bool scaled);

// One copy or plain fill as the painter asks the renderer for it, in window pixels (cut to what
// can be seen): the texture (null for a fill) and its pixel rectangle, the flip
// (SDL_RendererFlip), the colour and alpha modulation, the blend mode (SDL_BlendMode), the
// filtering and the clip rectangle (w < 0: none).
struct SentCopy {
    SDL_Texture* texture;
    int srcX, srcY, srcW, srcH;
    float dstX, dstY, dstW, dstH;
    int flip;
    uint8_t r, g, b, a;
    int blend;
    bool smoothing;
    int clipX, clipY, clipW, clipH;
};
// While a recorder is set (null: none), the painter hands it every copy and fill it draws, so
// that a benchmark can draw the same pictures with bare renderer calls.
using CopyRecorder = void (*)(const SentCopy&, void* context);
void setCopyRecorder(CopyRecorder recorder, void* context);
void recordCopy(const SentCopy& copy);
bool recordingCopies();

}  // namespace starling::rendering
