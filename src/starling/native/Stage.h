// The native stage: the window. Its size is the window's client size; it reads SDL input at the
// start of each turn (the main loop's input hook) and hands each event to the registered input
// handlers (the Starling object, the overlay). Its "enterFrame" listeners join the main loop's
// native frame broadcast.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/EventDispatcher.h"
#include "rt/Function.h"
#include "starling/Forward.h"
#include "starling/native/DisplayObject.h"

namespace starling::native {

class StageText;

class Stage : public DisplayObjectContainer {
public:
    // Opens a window of that client size (SDL's video subsystem is started when needed; set
    // SDL_VIDEODRIVER=offscreen for runs without a display). Throws rt::Error when SDL fails.
    Stage(int width, int height, std::string_view title = "");
    ~Stage() override;

    SDL_Window* window() const { return window_; }
    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    // Resizes the window.
    void setStageWidth(int w);
    void setStageHeight(int h);
    int fullScreenWidth() const;
    int fullScreenHeight() const;

    // 1..120; the main loop paces its turns with it.
    double frameRate() const;
    void setFrameRate(double fps);

    // The pointer in window pixels.
    double mouseX() const { return mouseX_; }
    double mouseY() const { return mouseY_; }

    // Stored only.
    std::string align = "TL";
    std::string scaleMode = "noScale";

    // Handlers see every SDL event of a turn in order; answers a handle for removal.
    int addInputHandler(std::function<void(const SDL_Event&)> handler);
    void removeInputHandler(int handle);
    // Reads and hands out every pending SDL event; installed as the main loop's input hook.
    void pollInput();
    // Hands one event to the handlers as if SDL had delivered it (tests).
    void injectEvent(const SDL_Event& event);

    // A wheel turn is a "mouseWheel" with delta in notches (positive away from the user) at the
    // pointer: sent to the mouse-enabled overlay object there, bubbling up to this stage, or to
    // this stage when none is there.
    // Whether the mouse event being handed out was taken by a mouse-enabled overlay object
    // (then it does not reach the stage's touch processing).
    bool inputTaken() const { return taken_; }
    // The overlay takes the mouse where it has interactive objects.
    bool interactive() const override { return false; }

    // ---- keyboard focus and text inputs ----
    // The object with the keyboard focus (a StageText), or null. Key events go to it, else to
    // this stage, and to the application.
    std::shared_ptr<rt::Object> focus() const { return focus_.lock(); }
    // Moves the focus: the input losing it gets "focusOut" and the one gaining it "focusIn",
    // each naming the other as relatedObject.
    void setFocus(const std::shared_ptr<rt::Object>& object);
    void addStageText(const std::shared_ptr<StageText>& field);
    void removeStageText(const StageText* field);
    bool hasStageTexts() const { return !texts_.empty(); }
    // Draws the visible text inputs, above the native display list.
    void drawStageTexts(rendering::Painter& painter);
    // The runtime's key code of an SDL key (letters 65-90, digits 48-57, Enter 13, ...; 0 for
    // keys without one).
    static uint32_t keyCodeOf(int sdlKey);

    // The stage of the window that was opened first, or null.
    static Stage* current();

    // The stage dispatches the application's "activate" and "deactivate" too, right after the
    // application does.

    // ---- drawing the overlay on its own ----
    // Before a Starling object draws, the stage presents its overlay with its own renderer on
    // the window, made on first need. SDL allows one renderer per window, so the Starling
    // object's render context takes that renderer over (takeRenderer) and gives the window
    // back when it goes (rendererReturned); meanwhile the stage draws nothing itself.
    // Whether the stage's own renderer is the software one (the same pixels everywhere).
    bool softwareRenderer = false;
    // The stage's own renderer, or null (not made yet, or handed over).
    SDL_Renderer* renderer() const { return renderer_; }
    // Clears the window to black and draws the overlay and the text inputs, making the
    // renderer when there is something to draw. Does nothing while the renderer is handed over.
    // Answers whether it drew.
    bool drawOverlay();
    // drawOverlay, then shows the result; the main loop's present hook while no Starling
    // object presents.
    void present();
    // Installs the present hook that presents the current stage's overlay.
    static void installPresentHook();
    // Hands the stage's renderer (or null if it has none) to the caller, who owns it from now
    // on; the stage draws nothing itself until rendererReturned.
    SDL_Renderer* takeRenderer();
    // The taker's renderer is gone: the stage may make its own again.
    void rendererReturned();

private:
    void handle(const SDL_Event& e);
    void routeMouse(const SDL_Event& e);
    void sendMouse(const std::shared_ptr<DisplayObject>& target, std::string_view type,
                   int delta = 0);
    void routeWheel(const SDL_Event& e);

    void destroyRenderer();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool handedOver_ = false;
    int width_;
    int height_;
    double mouseX_ = 0;
    double mouseY_ = 0;
    bool resizePending_ = false;
    bool taken_ = false;
    std::weak_ptr<DisplayObject> over_;
    std::weak_ptr<DisplayObject> down_;
    struct Handler {
        int handle;
        std::function<void(const SDL_Event&)> fn;
    };
    std::vector<Handler> handlers_;
    std::weak_ptr<rt::Object> focus_;
    rt::Function appActivation_;
    std::vector<std::weak_ptr<StageText>> texts_;
    void routeKeys(const SDL_Event& e);
    int nextHandle_ = 1;
};

}  // namespace starling::native
