// The new-player guide engine. For the current main quest it takes that quest's rows of the
// guide table (its steps), attaches each step to one component of a named window, draws it (the
// arrow with its text beside the target), waits for the player's press on that component, then
// moves on; after the last step the quest tracker's go-to resumes. It runs on its own 16 ms
// timer, which works only while a step is attached (isGuiding), and hears the main screen's
// main-quest changes, the UI manager's window opens and closes and the guide layer's touches.
//
// The targets (comp, cur_dailog, tmp_touch) are held weakly: a disposed one counts as missing.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/DynamicObject.h"
#include "rt/Event.h"
#include "rt/Object.h"
#include "rt/Timer.h"
#include "starling/display/Image.h"
#include "starling/geom/Point.h"
#include "starling/geom/Rectangle.h"
#include "starling/text/TextField.h"

namespace starling::events {
class Touch;
}

namespace component {
class K3Component;
class K3Dialog;
class K3TouchSheet;
}  // namespace component

namespace ui {

class guildManager : public rt::Object {
public:
    using Row = std::shared_ptr<rt::DynamicObject>;

    // What a drawing drew: the step's row and a rectangle (zeros for a plain step), and the
    // frame of a new-function display.
    struct Record {
        Row guide;
        double x = 0, y = 0, w = 0, h = 0;
        std::optional<int> mvFrame;
    };

    guildManager() = default;

    // The engine, made on first use: the guide table read once and the 16 ms timer started.
    static const std::shared_ptr<guildManager>& Instance();
    // The engine once made, else none.
    static std::shared_ptr<guildManager> self();

    // ---- outside calls ----
    // A main quest reported by the main screen. The first one since the start or since the
    // return to the login gets no guide; the same id again changes nothing; otherwise the
    // quest's steps (rows of guideType 1, in table order) are listed and the first one attached.
    void setCurTask(int questId);
    // A window opened: the current step of that window is attached (again), after its delay.
    void openDialog(const std::string& name);
    // A window closed: when it is the current step's window, the guide ends.
    void closeDialog(const std::string& name);
    // The step's press (a "triggered" on the target, or none from the new-function display).
    void ontouchguild2(rt::Event* event = nullptr);
    // Ends the quest's guide: layer cleared, the main screen's cover removed, the arrow closed,
    // the lists emptied; the tracker is not resumed.
    void closeForceGuide();
    // A "mustdo" action ("showIcons", "showEqpanel", "topIcons"; others do nothing), then the
    // step completes.
    void doMust(const std::string& action);
    // The player's automatic quest and walking switched off.
    void stopautotask();
    // The new-function display's advance (the flight of its image); nothing while no display
    // is built.
    void jjflyGuildnext();
    // The back key (Escape on the desktop): a guide mask over the stage ends the quest's guide,
    // as the guide layer's button does. False when no mask is up.
    bool leaveMask();

    // ---- the engine's own work ----
    void onTimer(rt::Event& e);
    void updata();
    void dialogAddGuild(const std::shared_ptr<component::K3Dialog>& window);
    // Draws the current step (plain steps: the arrow as a child of the target, of the window or
    // of the sheet's content), once until its record changes.
    void renderdiplay();
    // Whether the record equals the last drawing's.
    bool checkrender(const Record& record) const;
    // Closes the windows outside the quest's guide (the main screen and the quest's step windows
    // stay; the chat window is only hidden), from the last window of the window layer down to
    // the second, each close taking the main screen's cover away.
    void closeunusefulUI();
    // Builds the new-function display's nine objects, places them for the stage's size and puts
    // them on the guide layer (the flying image hidden).
    void setviews();
    // The flight has landed: the function's button shown again, the display taken down, the
    // step completed.
    void jjflycomplete();
    // The new-function display's frames from the drawings counted: A 1..7, B 1,1,2..6 repeating.
    static int frameA(int step);
    static int frameB(int step);
    static constexpr const char* kFunTexture = "ui_guider_addTex";

    // ---- state ----
    std::vector<Row> guilddata;
    // The remaining steps of the current quest (none until the first list is built); the first
    // is the current step.
    std::optional<std::vector<Row>> cur_Guild;
    std::vector<std::string> cur_guildTotalNames;
    int _curid = -1;
    // setCurTask calls since the start or since the last return to the login.
    int count = 0;
    int guildDaley = 0;
    int cd = 1000;
    std::weak_ptr<component::K3Component> comp;
    std::weak_ptr<component::K3Dialog> cur_dailog;
    std::weak_ptr<component::K3TouchSheet> tmp_touch;
    bool ispoint = false;
    bool istouchsheet = false;
    bool isOpenFun = false;
    starling::geom::Point po;
    starling::geom::Rectangle rect{-1, -1, 0, 0};
    int isfinishQuest = 0;
    bool noneedUpdata = false;
    std::string hsfinishid;
    std::optional<Record> lastrender;
    // The new-function display (its drawing joins with the display itself).
    int openfun_step = 0;
    int autojjfly_wait = 250;
    bool isflying = false;
    std::optional<starling::geom::Point> openfun_moveData;
    std::shared_ptr<starling::display::Image> icon_p;
    std::shared_ptr<starling::display::Image> icon_pic;
    std::shared_ptr<starling::display::Image> icon_name_di;
    std::shared_ptr<starling::display::Image> icon_mv;
    std::shared_ptr<starling::display::Image> icon_di;
    std::shared_ptr<starling::display::Image> icon_text_di;
    std::shared_ptr<starling::display::Image> icon_di_pic;
    std::shared_ptr<starling::text::TextField> icon_des;
    std::shared_ptr<starling::text::TextField> icon_click;
    // The forced step's hole animation (joins with the screen mask).
    bool isforcemvING = false;
    std::shared_ptr<rt::Timer> _timer;

    // A step is attached and drawn; the timer does nothing while false.
    static inline bool isGuiding = false;
    // The window the current step points into (its DialogName), else empty.
    std::string Cur_GuideDialog;

    // The row's cell read as the runtime's int(): numbers truncated, texts by the lenient parse.
    static int intOf(const Row& row, std::string_view col);
    static std::string textOf(const Row& row, std::string_view col);

private:
    void init();
    const Row* current() const;
    void attachCurrent();
    void onCompTriggered(rt::Event& e);
    void onAlertConfirm();
    void jjfly();
    void drawForced();
    void drawOpenFun(const Row& step);
    bool displayBuilt() const;
    // The new-function display's objects in the order they lie on the guide layer (bottom first).
    std::vector<std::shared_ptr<starling::display::DisplayObject>> displayObjects() const;
    // Takes the new-function display down (its objects off and disposed) and shows the function's
    // button again: a guide ended or replaced during the display leaves no button hidden.
    void dropOpenFun();
    void closeArrow();
    // Takes down what the current step drew (arrow, mask, new-function display) and lets go of
    // its target.
    void dropStep();
    // The package of the new-function display is loading (one load at a time).
    bool funLoading_ = false;
    // The function's button the display hid.
    std::weak_ptr<component::K3Component> hiddenFun_;
    // The touch of the press that completed the last step.
    std::weak_ptr<starling::events::Touch> lastPress_;
    std::shared_ptr<component::K3Component> liveComp() const;
    std::shared_ptr<component::K3Dialog> liveDialog() const;
};

}  // namespace ui
