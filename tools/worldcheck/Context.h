// What the world check's steps share: the step under way and its end (pass, fail), the player's
// actions (a tap through the window's mouse events, a walk along the map view's path), the
// pictures of the window steps, and what the check watches of the world on every frame (the
// creatures in sight and where they were first seen, the server's guild table).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "starling/display/DisplayObject.h"

namespace component {
class K3Dialog;
class K3TouchSheet;
}
namespace creatures {
class BaseCreature;
}

class Context {
public:
    static constexpr int kFailed = 4;

    // The step under way: its name, and whether it passed or failed in this frame.
    const char* stepName() const { return step_; }
    void begin(const char* step);
    bool passed() const { return outcome_ == Outcome::Passed; }
    bool failed() const { return outcome_ == Outcome::Failed; }
    // Prints "check: <step>"; the runner goes on to the next step.
    void pass();
    // Prints "check failed: <why>" and ends the run with status 4.
    void fail(const std::string& why);

    // A player's tap on a control: through the window's mouse events, down at its middle now and
    // up two frames later (releasing() is true while it is under way: the step waits). A control
    // the player could not tap (hidden, off the stage, covered, taking no touches) is not
    // pressed: the step fails, naming it by `what` (its description when empty), and this is
    // false.
    bool tapAt(const starling::display::DisplayObject& o, const std::string& what = {});
    // A player's tap on a creature where it stands on the map: on the point it stands on when its
    // figure takes a touch there, else on the middle of its figure, through the same mouse
    // events. A creature not shown, off the stage, taking no touch or with the interface over
    // that point is not tapped: the step fails, naming it by `what`, and this is false.
    bool tapCreature(const creatures::BaseCreature& c, const std::string& what);
    // Whether the creature is shown where a player could tap it (the point tapCreature aims at
    // lies on the stage, and no part of the interface covers the map there).
    bool inView(const creatures::BaseCreature& c) const;
    bool releasing();
    // A player's tap on the window's close button; closing() is then true until the window has
    // gone (the step is not polled meanwhile), and a window still shown when the tap has had its
    // time fails the step. closeThenPass passes the step once it has gone. False when the button
    // could not be tapped (the step has failed). button: the window's own close button of its
    // layout, for a window that hides the common one.
    bool closeWindow(const std::shared_ptr<component::K3Dialog>& d, const std::string& what = {},
                     const starling::display::DisplayObject* button = nullptr);
    bool closeThenPass(const std::shared_ptr<component::K3Dialog>& d, const std::string& what = {},
                       const starling::display::DisplayObject* button = nullptr);
    bool closing();
    // A player's tap on a control of a list or grid (a touch sheet): while the control does not
    // lie whole in the sheet's view, slow drags across the view's middle towards it, each held
    // still before the finger lets go (so the content does not coast) and let settle; then the
    // tap. scrolling() is true while the drags are under way (the step is not polled meanwhile);
    // a control the drags do not bring into view fails the step.
    void scrollThenTap(const std::shared_ptr<starling::display::DisplayObject>& control,
                       const std::shared_ptr<component::K3TouchSheet>& sheet, const std::string& what = {});
    bool scrolling();
    // The steps' clock: real time less the time the drags of scrollThenTap took, during which the
    // step is not polled; a phase's time-out then counts from the step's own tap, however slowly
    // the frames of the drags before it came.
    int64_t stepClock() const;
    // The window point of a stage point.
    std::pair<int, int> windowPoint(double stageX, double stageY) const;
    // Starts a walk to a cell along the map view's path (false when there is none).
    bool walkAlongPath(int x, int y);
    bool standsOn(int x, int y) const;

    // Writes the window step's picture and prints where the window lies, less inset pixels on
    // each side when given: a window whose close button or edges let the stage behind show
    // (where a map may or may not be drawn yet) compares only its inside.
    // maxHeight, when above 0, is the frame's height for a window whose content runs past its
    // frame (a list's cells under its clip).
    // name: the picture's name when it is not the step's. maxWidth, when above 0, is the frame's
    // width for a window whose bounds reach past its frame (its tip beside it).
    bool windowShot(const starling::display::DisplayObject& window, int inset = 0, int maxHeight = 0,
                    const char* name = nullptr, int maxWidth = 0);
    // The same over the frame of a window whose cover, centred on it, reaches over the whole
    // stage (the window's own bounds are the stage's).
    bool coveredShot(const starling::display::DisplayObject& window, const starling::display::DisplayObject& cover,
                     int inset);
    // Prints where an event window's controls lie within its frame and writes the step's picture;
    // false after a failure.
    bool eventPageShot(const component::K3Dialog& d, std::initializer_list<int> ids);

    // Notes the creatures in sight: those that changed cell, those that left and came back.
    void watchCreatures();
    // Notes when the server's guild table first held the sample guild.
    void watchGuildTable();

    // pictureTaken(state): whether the picture of that progress state is written, or none is
    // asked for.
    // windowPicture(step): writes the picture of a window step, the map view hidden for it;
    // false when it could not be written (true when no pictures are asked for).
    // worldPicture(step): writes a step's picture with the map view shown.
    std::function<bool(int)> pictureTaken;
    std::function<bool(const std::string&)> windowPicture;
    std::function<bool(const std::string&)> worldPicture;

    bool moved = false;
    bool cameBack = false;
    // First cell of every creature seen, the creatures that changed cell, those present now and
    // those that left sight.
    std::map<std::string, std::pair<int, int>> firstCell;
    std::set<std::string> changed;
    std::set<std::string> present;
    std::set<std::string> left;
    // The creatures in sight from the start cell and that cell, to be found there again.
    std::set<std::string> town;
    std::pair<int, int> home;
    // When the server's table first held the sample guild.
    int64_t guildTableAt = 0;
    // The tap's cell, the path's steps and the step answers before it, which the walk checks.
    int tx = 0;
    int ty = 0;
    size_t pathSteps = 0;
    int acceptedBefore = 0;
    int refusedBefore = 0;
    // The window point of the last tap and the frames to its release.
    int releaseIn = -1;
    int wx = 0;
    int wy = 0;

private:
    // The mouse button down at a stage point now, up two frames later.
    void press(double stageX, double stageY);

    // The control scrolled to, the drags so far and the drag's frame (0: none under way).
    std::weak_ptr<starling::display::DisplayObject> scrollTo_;
    std::weak_ptr<component::K3TouchSheet> scrollSheet_;
    std::string scrollWhat_;
    int drags_ = 0;
    int64_t scrollStart_ = 0;
    int64_t heldMs_ = 0;
    int dragFrame_ = 0;
    double dragX_ = 0, dragY_ = 0, dragDx_ = 0, dragDy_ = 0;

    // The window being closed, when the close was tapped and whether the step passes after it.
    std::weak_ptr<component::K3Dialog> closing_;
    std::string closingWhat_;
    int64_t closedAt_ = 0;
    bool passAfterClose_ = false;

    enum class Outcome { Waiting, Passed, Failed };
    const char* step_ = "";
    Outcome outcome_ = Outcome::Waiting;
};

// A mouse button event into SDL's queue, as the window sends it.
void pushButton(uint32_t type, int x, int y);
// Whether the object and every parent up to the stage are shown.
bool shownToStage(const starling::display::DisplayObject* o);
// Whether a player could tap the control now (what tapAt asks before it presses): a step waits on
// this where the control comes into reach by itself (a menu sliding open, a list laying out).
bool reachable(const starling::display::DisplayObject& o);
// A key going down and up, as the window sends a key press (SDL's key code).
void pushKey(int32_t keycode);
// The confirm button (button 1) of the question box once the box is shown on the stage, or null.
std::shared_ptr<starling::display::DisplayObject> questionConfirm();

// A menu of the main screen: its panel, the main screen's button that opens it, and its name.
struct HudMenu {
    int panel;
    int opener;
    const char* name;
};
// The forging menu (the sword over the anvil opens it) and the social menu (friends, guild, team).
inline constexpr HudMenu kForgingMenu{186, 15, "the forging menu"};
inline constexpr HudMenu kSocialMenu{190, 16, "the social menu"};

// A window of a main screen menu opened as a player opens it: a tap on the menu's button when
// the menu is not shown, then on the window's button once it shows (the menu's picture first,
// when asked for).
class MenuTap {
public:
    MenuTap(int button, const char* what, HudMenu menu = kForgingMenu) : button_(button), what_(what), menu_(menu) {}
    // True once the window's button was tapped; false while under way, and after a failure.
    bool poll(Context& ctx, const char* menuShot = nullptr);

private:
    int button_;
    const char* what_;
    HudMenu menu_;
    int phase_ = 0;
    int64_t at_ = 0;
};

// A tap on an NPC of the town as a player makes it: the player leaves any fight (as a tap on open
// ground does); when the NPC is not in view with the hero within `reach` cells of it on either
// axis, the hero walks to the nearest cell within that reach (the client holds creatures fewer
// than ten cells away), and the NPC is tapped through the stage as soon as it is drawn in view
// there, on the way or at the walk's end. Still out of view there (off the stage, the interface
// over it, or not sent yet), the hero walks on a cell nearer at a time down to its side, so that
// it stops where the NPC came into view; an NPC not in view at its side within the time of an
// answer fails the step.
class NpcTap {
public:
    NpcTap(int type, int x, int y, int reach, const char* what) : type_(type), x_(x), y_(y), reach_(reach), what_(what) {}
    // True once the NPC was tapped; false while under way, and after a failure.
    bool poll(Context& ctx);

private:
    int type_, x_, y_, reach_;
    const char* what_;
    int phase_ = 0;
    // The nearest the hero walks to an NPC that is not in view.
    static constexpr int kBeside = 2;
    // The cell the hero walks to (none when it stood within reach), the reach that walk is for
    // (0 before any), and when the hero stood at the NPC's side.
    std::pair<int, int> walkTo_{-1, -1};
    int walking_ = 0;
    // Whether the hero has left its cell since that walk began.
    bool moved_ = false;
    int64_t stoodAt_ = 0;
};
