/*
 * Opens an SDL window and runs what belongs to it: input, keyboard focus and the drawing of the
 * overlay. The main loop's input hook leads to pollInput, which passes the events it reads to
 * handle: window state and pointer position first, then overlay objects, then the focused text
 * input, then the registered handlers. The present hook leads to drawOverlay, whose renderer is
 * made on first need and can be handed to another owner for a while. Both hooks go through one
 * shared stage pointer and do nothing while it is null. On destruction the listeners and hooks go
 * first, then the renderer, the window and SDL's video.
 */
#include "starling/native/Stage.h"

#include <SDL.h>

#include <algorithm>

#include "rt/Application.h"
#include "rt/Error.h"
#include "rt/Event.h"
#include "rt/Guard.h"
#include "rt/MainLoop.h"
#include "rt/KeyboardEvent.h"
#include "rt/MouseEvent.h"
#include "starling/native/StageText.h"
#include "starling/rendering/Painter.h"
#include "starling/rendering/ScaledCopies.h"
#include "starling/textures/ConcreteTexture.h"

namespace starling::native {

namespace {

// Set by a constructor that finds it null and cleared by that same stage's destructor. The hooks
// read it at each call instead of capturing a stage, so they cannot hold a dangling pointer.
Stage* gCurrent = nullptr;

}  // namespace

Stage::Stage(int width, int height, std::string_view title) : width_(width), height_(height) {
    // SDL counts the starts of a subsystem: every stage starts video and quits it again, so
    // video ends with the last stage, whichever came first (a first stage that went first
    // would otherwise take the windows of the later ones with it).
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw rt::Error(std::string("SDL video start failed: ") + SDL_GetError());
    std::string t(title);
    window_ = SDL_CreateWindow(t.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               std::max(1, width), std::max(1, height), SDL_WINDOW_RESIZABLE);
    if (!window_) {
        // The message is copied before the quit, which could change SDL's error text. The quit is
        // done by hand because the destructor does not run for a constructor that throws.
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw rt::Error("SDL window failed: " + error);
    }
    if (!gCurrent) gCurrent = this;
    rt::MainLoop::instance().setInputHook([] {
        if (gCurrent) gCurrent->pollInput();
    });
    if (gCurrent == this) installPresentHook();
    // One function serves both events and sends on whichever type arrived. It is kept in a member
    // because the destructor must remove the very function that was added.
    appActivation_ = rt::fn(this, [this](rt::Event& e) { dispatchGuardedWith(e.type()); });
    const auto& app = rt::Application::nativeApplication();
    app->addEventListener(rt::Event::ACTIVATE, appActivation_);
    app->addEventListener(rt::Event::DEACTIVATE, appActivation_);
}

Stage::~Stage() {
    // Inputs can outlive the window (a dialog kept by its registry): they must not keep a
    // pointer to it.
    if (std::dynamic_pointer_cast<StageText>(focus_.lock())) SDL_StopTextInput();
    focus_.reset();
    // The inputs hold a raw pointer to their stage, while the stage holds them weakly. Those still
    // alive are told to drop the pointer; expired entries are skipped.
    for (auto& w : texts_)
        if (auto f = w.lock()) f->stageGone(this);
    texts_.clear();
    const auto& app = rt::Application::nativeApplication();
    app->removeEventListener(rt::Event::ACTIVATE, appActivation_);
    app->removeEventListener(rt::Event::DEACTIVATE, appActivation_);
    if (gCurrent == this) {
        gCurrent = nullptr;
        rt::MainLoop::instance().setInputHook(nullptr);
        rt::MainLoop::instance().setPresentHook(nullptr);
    }
    // The renderer draws on the window, so it has to go before it. After takeRenderer the member
    // is null and nothing is destroyed here: the renderer belongs to the taker.
    destroyRenderer();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Stage* Stage::current() { return gCurrent; }

void Stage::installPresentHook() {
    rt::MainLoop::instance().setPresentHook([] {
        if (gCurrent) gCurrent->present();
    });
}

bool Stage::drawOverlay() {
    // A false answer also keeps present() from showing anything, so an empty overlay never creates
    // a renderer that would occupy the window.
    if (handedOver_ || (numChildren() == 0 && !hasStageTexts())) return false;
    if (!renderer_) {
        // SDL's software renderer draws to the window surface, which SDL may itself put on screen
        // with a 3D renderer; the hint turns that off and must be set before the renderer is made.
        if (softwareRenderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        Uint32 flags = softwareRenderer ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
        renderer_ = SDL_CreateRenderer(window_, -1, flags | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer_ && !softwareRenderer)
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) return false;  // nothing can be drawn; tried again next turn
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    rendering::Painter painter;
    painter.setRenderer(renderer_);
    // begin and finish bracket the whole frame. The text inputs are drawn after the display list,
    // which is what puts them on top.
    painter.begin(0x000000, 1.0, geom::Matrix());
    draw(painter);
    drawStageTexts(painter);
    painter.finish();
    return true;
}

void Stage::present() {
    if (drawOverlay()) SDL_RenderPresent(renderer_);
}

SDL_Renderer* Stage::takeRenderer() {
    // The flag is set even when there is no renderer to give. Otherwise the next present() would
    // make one and take the window's single place from the caller.
    handedOver_ = true;
    SDL_Renderer* r = renderer_;
    renderer_ = nullptr;
    return r;
}

// Makes nothing at once: the next drawOverlay that has something to draw creates a new renderer.
void Stage::rendererReturned() { handedOver_ = false; }

void Stage::destroyRenderer() {
    if (!renderer_) return;
    // The renderer takes its textures with it: let go of them first.
    for (auto* t : textures::ConcreteTexture::liveTextures()) t->releaseDevice();
    rendering::ScaledCopies::forget(renderer_);
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

void Stage::setStageWidth(int w) {
    if (w < 1) return;
    // The size is stored before SDL is asked, so the event coming back is not taken for a user's
    // resize. At 800x600, setStageWidth(1024) leads to a size event of 1024x600, which handle()
    // finds unchanged, and no RESIZE is sent. If the system grants another size, the values differ
    // and RESIZE follows.
    width_ = w;
    SDL_SetWindowSize(window_, width_, height_);
}

void Stage::setStageHeight(int h) {
    if (h < 1) return;
    height_ = h;
    SDL_SetWindowSize(window_, width_, height_);
}

int Stage::fullScreenWidth() const {
    SDL_DisplayMode m;
    // Asks for the desktop size of display 0, whichever display the window is on, and falls back
    // to the stage's own size when SDL has no answer.
    if (SDL_GetDesktopDisplayMode(0, &m) != 0) return width_;
    return m.w;
}

int Stage::fullScreenHeight() const {
    SDL_DisplayMode m;
    if (SDL_GetDesktopDisplayMode(0, &m) != 0) return height_;
    return m.h;
}

double Stage::frameRate() const { return rt::MainLoop::instance().frameRate(); }
void Stage::setFrameRate(double fps) { rt::MainLoop::instance().setFrameRate(fps); }

int Stage::addInputHandler(std::function<void(const SDL_Event&)> handler) {
    // Handles start at 1 and only count up, so the handle of a removed handler is not given out
    // again and a second removal does nothing.
    int h = nextHandle_++;
    handlers_.push_back(Handler{h, std::move(handler)});
    return h;
}

void Stage::removeInputHandler(int handle) {
    std::erase_if(handlers_, [&](const Handler& h) { return h.handle == handle; });
}

void Stage::pollInput() {
    SDL_Event e;
    // A bounded number per turn, so a flood of events cannot starve the frame.
    for (int i = 0; i < 4096 && SDL_PollEvent(&e); ++i) handle(e);
    // Size changes are gathered: thirty size events in one turn give a single RESIZE, sent when
    // the final size is known. The flag is cleared first, so a change handled during the dispatch
    // is kept for the next turn.
    if (resizePending_) {
        resizePending_ = false;
        dispatchGuardedWith(rt::Event::RESIZE);
    }
}

void Stage::injectEvent(const SDL_Event& event) { handle(event); }

// The order matters. Pointer position and size are stored first because the hit tests and
// listeners below read them, and the overlay is served before the handlers so that they can ask
// inputTaken() about this same event.
void Stage::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEMOTION:
        mouseX_ = e.motion.x;
        mouseY_ = e.motion.y;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        mouseX_ = e.button.x;
        mouseY_ = e.button.y;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            if (e.window.data1 != width_ || e.window.data2 != height_) {
                width_ = e.window.data1;
                height_ = e.window.data2;
                resizePending_ = true;
            }
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                   e.window.event == SDL_WINDOWEVENT_RESTORED) {
            rt::Application::nativeApplication()->setActive(true);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                   e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            rt::Application::nativeApplication()->setActive(false);
        }
        break;
    case SDL_QUIT:
        rt::Application::nativeApplication()->exit(0);
        break;
    default:
        break;
    }
    // Reset for each event: otherwise a press taken by the overlay would still count as taken for
    // the key or motion after it.
    taken_ = false;
    if (e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)
        routeMouse(e);
    else if (e.type == SDL_MOUSEWHEEL)
        routeWheel(e);
    routeKeys(e);
    // A copy: a handler may remove itself or another.
    std::vector<Handler> snapshot = handlers_;
    for (const auto& h : snapshot) {
        // Looks in the live list, because an earlier handler may have removed this one during the
        // same event. A handler added meanwhile is not in the copy and starts with the next event.
        bool stillThere = std::any_of(handlers_.begin(), handlers_.end(),
                                      [&](const Handler& x) { return x.handle == h.handle; });
        if (!stillThere) continue;
        rt::guard("input handler", [&] { h.fn(e); });
    }
    if (e.type == SDL_MOUSEMOTION && hasEventListener(rt::MouseEvent::MOUSE_MOVE))
        dispatchGuarded(std::make_shared<rt::MouseEvent>(rt::MouseEvent::MOUSE_MOVE, true, false,
                                                         mouseX_, mouseY_));
}

void Stage::sendMouse(const std::shared_ptr<DisplayObject>& target, std::string_view type,
                      int delta) {
    if (!target) return;
    auto e = std::make_shared<rt::MouseEvent>(type, true, false, 0, 0, false, delta);
    // The hit object gets the pointer in its own coordinates as well as in the stage's, so its
    // listeners need no conversion of their own.
    geom::Point local = target->globalToLocal({mouseX_, mouseY_});
    e->localX = local.x;
    e->localY = local.y;
    e->stageX = mouseX_;
    e->stageY = mouseY_;
    target->dispatch(e, rt::EventDispatcher::Mode::Guarded);
}

void Stage::routeMouse(const SDL_Event& e) {
    // The button field is read only for button events, since a motion event fills another member
    // of SDL's union. Buttons other than the left are ignored here but still reach the handlers.
    if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) return;
    auto hit = hitTestPoint({mouseX_, mouseY_});
    auto previous = over_.lock();
    // Leaving and entering are found by comparing with the last object hit. Moving from A to B
    // sends MOUSE_OUT to A, then MOUSE_OVER to B; moving off everything sends only the first.
    // Since over_ is weak, an object already destroyed gets nothing.
    if (hit != previous) {
        if (previous) sendMouse(previous, rt::MouseEvent::MOUSE_OUT);
        over_ = hit;
        if (hit) sendMouse(hit, rt::MouseEvent::MOUSE_OVER);
    }
    if (!hit) return;
    taken_ = true;
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        down_ = hit;
        sendMouse(hit, rt::MouseEvent::MOUSE_DOWN);
    } else if (e.type == SDL_MOUSEBUTTONUP) {
        sendMouse(hit, rt::MouseEvent::MOUSE_UP);
        // A click needs press and release on the same object. Press on A, drag to B and release: B
        // gets MOUSE_UP but no CLICK.
        if (down_.lock() == hit) sendMouse(hit, rt::MouseEvent::CLICK);
        down_.reset();
    }
}

void Stage::routeWheel(const SDL_Event& e) {
    if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
    // SDL reports a flipped ("natural") wheel with the opposite sign, so it is negated to keep
    // positive meaning away from the user.
    int delta = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
    if (delta == 0) return;  // a sideways turn
    auto hit = hitTestPoint({mouseX_, mouseY_});
    if (hit) {
        taken_ = true;
        sendMouse(hit, rt::MouseEvent::MOUSE_WHEEL, delta);
        return;
    }
    auto ev = std::make_shared<rt::MouseEvent>(rt::MouseEvent::MOUSE_WHEEL, true, false, mouseX_,
                                               mouseY_, false, delta);
    ev->stageX = mouseX_;
    ev->stageY = mouseY_;
    dispatch(ev, rt::EventDispatcher::Mode::Guarded);
}

void Stage::setFocus(const std::shared_ptr<rt::Object>& requested) {
    // Only a live input of this stage can take the focus; anything else clears it.
    std::shared_ptr<rt::Object> object = requested;
    if (auto* t = dynamic_cast<StageText*>(object.get()); t && (t->isDisposed() || t->stage() != this))
        object.reset();
    auto previous = focus_.lock();
    // Focusing the object that already has the focus ends here, so no focusOut or focusIn is
    // repeated.
    if (previous == object) return;
    // The new focus is stored before the old input is told, so a focusOut listener that asks for
    // the focus already sees the new one.
    focus_ = object;
    if (auto* old = dynamic_cast<StageText*>(previous.get())) old->focusLost(object);
    // A focusOut listener may have moved the focus again. That inner call has then sent its own
    // focusIn, and sending this one would name an input that no longer has the focus.
    if (auto* now = dynamic_cast<StageText*>(object.get()))
        if (focus_.lock() == object) now->focusGained(previous);
}

void Stage::addStageText(const std::shared_ptr<StageText>& field) {
    // Removing first prevents a double entry and moves a field added again to the end of the list,
    // which is the top when drawing and when pressed.
    removeStageText(field.get());
    texts_.push_back(field);
}

void Stage::removeStageText(const StageText* field) {
    // Entries whose input is gone are swept out on the same pass, whichever field was asked for.
    std::erase_if(texts_, [&](const std::weak_ptr<StageText>& w) {
        auto f = w.lock();
        return !f || f.get() == field;
    });
    // Clears the focus without any event. An owner that wants focusOut sent calls
    // setFocus(nullptr) before this, as StageText does when it changes stage or is disposed.
    if (auto f = focus_.lock(); f && f.get() == field) focus_.reset();
}

void Stage::drawStageTexts(rendering::Painter& painter) {
    auto snapshot = texts_;
    for (auto& w : snapshot)
        if (auto f = w.lock()) f->draw(painter);
}

// SDL's letter keys carry lower-case ASCII values, so SDLK_c (99) becomes 99 - 97 + 65 = 67, the
// code of the capital. F5 becomes 116. Left and right modifiers share one code, and so do both
// Enter keys.
uint32_t Stage::keyCodeOf(int k) {
    if (k >= SDLK_a && k <= SDLK_z) return uint32_t(k - SDLK_a + 65);
    if (k >= SDLK_0 && k <= SDLK_9) return uint32_t(k - SDLK_0 + 48);
    if (k >= SDLK_F1 && k <= SDLK_F12) return uint32_t(k - SDLK_F1 + 112);
    switch (k) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_ESCAPE: return 27;
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_SPACE: return 32;
    case SDLK_LEFT: return 37;
    case SDLK_UP: return 38;
    case SDLK_RIGHT: return 39;
    case SDLK_DOWN: return 40;
    case SDLK_DELETE: return 46;
    case SDLK_HOME: return 36;
    case SDLK_END: return 35;
    case SDLK_PAGEUP: return 33;
    case SDLK_PAGEDOWN: return 34;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return 16;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return 17;
    case SDLK_LALT:
    case SDLK_RALT: return 18;
    default: return 0;
    }
}

void Stage::routeKeys(const SDL_Event& e) {
    auto focused = std::dynamic_pointer_cast<StageText>(focus_.lock());
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
        // A press inside an editable input's viewport focuses it; anywhere else the focus goes.
        std::shared_ptr<StageText> hit;
        // Goes from the last entry to the first, the reverse of the drawing order, so where
        // viewports overlap the input on top gets the press.
        for (auto it = texts_.rbegin(); it != texts_.rend() && !hit; ++it) {
            auto f = it->lock();
            if (f && f->visible() && f->editable() &&
                f->viewPort().containsPoint({double(e.button.x), double(e.button.y)}))
                hit = f;
        }
        if (hit) {
            if (hit != focused) hit->assignFocus();
        } else if (focused) {
            setFocus(nullptr);
        }
        return;
    }
    if (e.type == SDL_TEXTINPUT || e.type == SDL_TEXTEDITING) {
        if (focused) focused->handleInput(e);
        return;
    }
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return;
    const bool down = e.type == SDL_KEYDOWN;
    uint32_t code = keyCodeOf(e.key.keysym.sym);
    // The character comes from the key, not from the typed text: Shift+A still gives 97. Typed
    // text arrives separately as SDL_TEXTINPUT. Enter lies below 32 and is therefore set by its
    // code.
    uint32_t ch = e.key.keysym.sym >= 32 && e.key.keysym.sym < 127 ? uint32_t(e.key.keysym.sym) : 0;
    if (code == 13) ch = 13;
    const Uint16 mod = e.key.keysym.mod;
    // Builds a new event for each call, so the dispatch to the application does not reuse the
    // object the focused input or stage has just dispatched.
    auto make = [&] {
        return std::make_shared<rt::KeyboardEvent>(
            down ? rt::KeyboardEvent::KEY_DOWN : rt::KeyboardEvent::KEY_UP, true, true, ch, code, 0,
            (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0, (mod & KMOD_SHIFT) != 0);
    };
    if (focused) {
        // Listeners hear KEY_DOWN before the key edits the text, so they still see the old text.
        // If one disposes the input, the local pointer keeps the object alive and handleInput
        // returns at once.
        focused->dispatchGuarded(make());
        if (down) focused->handleInput(e);
    } else {
        dispatchGuarded(make());
    }
    rt::Application::nativeApplication()->dispatchGuarded(make());
}

}  // namespace starling::native
