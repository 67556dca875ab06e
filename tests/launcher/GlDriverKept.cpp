// The launcher's screens draw through SDL's GL renderer, which loads the GL driver with its
// window and unloads it when the window and the video go. The launcher does that once a run; a
// test program makes a window in many cases, and a driver loaded and unloaded again each time
// leaves what it allocated at each load unreachable, reported as leaks at exit. So the program
// keeps the video and the driver loaded from its start to its end, as one launcher run does.
#include <SDL.h>

namespace {

[[maybe_unused]] const bool kDriverKept = [] {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    return SDL_GL_LoadLibrary(nullptr) == 0;
}();

}  // namespace
