// The newcomer's check of the client against the test server's sample world (vomira --check
// world): with the taps of --enter it logs in with the demo account and enters the sample map,
// then watches the creatures and walks by a tap. Its steps, in order, each printed as "check: "
// and its name once passed:
//
//   log in              the login screens led to the role screen
//   enter the map       the game runs on the sample map (101) with the stage ready
//   hud                 the main screen is the UI root's child 0 and shown, and its attack
//                       button, character and bag buttons, portrait, experience bar, chat
//                       strip and quest tracker are each shown up to the root, inside the
//                       stage, and found by a stage hit test at their centre
//   creatures move      at least five creatures stood on another cell than where they were seen
//                       first
//   a creature comes back   one creature left sight and came back
//   tap                 a tap on a walkable cell ten cells away (|dx| + |dy|), on no control
//                       of the main screen, went through the
//                       window's mouse events and the map touch, and the map view found a path
//   walk                the character stands on that cell, the server having accepted as many
//                       steps as the path has and refused none
//   away and back       the character walks (as a minimap tap walks) to a cell twenty cells from
//                       where the town's creatures were first seen, where the client has let
//                       them all go, and back to the cell it entered on; every creature in sight
//                       from there when one came back is shown again
//   hit                 the character walks next to the nearest monster and a tap on it (window
//                       mouse events, the map touch) sends the hit; the server's answer shows
//                       its damage number over the monster
//   divine furnace      the furnace window opens as its button opens it (the server's function
//                       list holds its key) and shows tab 0's track from the server's answer; an
//                       upgrade press is answered with one more received step, which only the
//                       server's recorded upgrade gives
//   hero summon         the hero summon window opens as the hero button opens it and presses the
//                       tab of the server's summonable hero with its model; a summon press is
//                       answered with the recall button and the "in use" marker, which only the
//                       server's recorded summon gives
//
// It ends the run with status 0 once all passed ("check: passed"), else with status 4 after the
// time-out, or at once on a refused step, printing "check failed: <step>". When the run writes a
// picture of each screen (--screenshot-dir), "enter the map" also waits for the game's picture,
// so that it shows the map as entered, and each window step ("hud", "divine furnace", "hero summon") writes
// <step>.png with the map view hidden for that one picture.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "rt/EventDispatcher.h"

class WorldCheck : public rt::EventDispatcher {
public:
    static constexpr int kFailed = 4;
    // pictureTaken(state): whether the picture of that progress state is written, or none is
    // asked for.
    // windowPicture(step): writes the picture of a window step, the map view hidden for it;
    // false when it could not be written (true when no pictures are asked for).
    WorldCheck(int64_t timeoutMs, std::function<bool(int state)> pictureTaken,
               std::function<bool(const std::string& step)> windowPicture = {});
    void onFrame(rt::Event&);

private:
    enum Step { LogIn, EnterMap, Hud, CreaturesMove, ComesBack, Tap, Walk, AwayAndBack, Hit, Furnace, HeroSummon, Done };
    static const char* nameOf(int step);
    void pass(int step);
    void fail(const std::string& why);
    void watchCreatures();
    bool tapTarget();
    // Empty when the main screen shows as the step asks, else what is wrong.
    static std::string hudFault();
    // The window point of a stage point.
    std::pair<int, int> windowPoint(double stageX, double stageY) const;
    // Starts a walk to a cell along the map view's path (false when there is none).
    bool walkAlongPath(int x, int y);
    bool standsOn(int x, int y) const;
    void awayAndBack();
    void hit();
    void furnace();
    void heroSummon();

    int64_t timeoutMs_;
    std::function<bool(int)> pictureTaken_;
    std::function<bool(const std::string&)> windowPicture_;
    int64_t start_;
    int next_ = LogIn;
    bool moved_ = false;
    bool cameBack_ = false;
    // First cell of every creature seen, the creatures that changed cell, those present now and
    // those that left sight.
    std::map<std::string, std::pair<int, int>> firstCell_;
    std::set<std::string> changed_;
    std::set<std::string> present_;
    std::set<std::string> left_;
    // The tap: its cell, the frame of the button's release, when it was made, the path's steps,
    // and the step answers before it.
    int tx_ = 0;
    int ty_ = 0;
    int releaseIn_ = -1;
    int64_t tappedAt_ = 0;
    size_t pathSteps_ = 0;
    int acceptedBefore_ = 0;
    int refusedBefore_ = 0;
    int wx_ = 0;
    int wy_ = 0;
    // Away and back: the phase (0 to leave, 1 going, 2 coming back, 3 looking for them), the
    // creatures to find again, the cells, when the phase began.
    int awayPhase_ = 0;
    std::set<std::string> town_;
    std::pair<int, int> home_;
    std::pair<int, int> far_;
    int64_t phaseAt_ = 0;
    // The hit: the monster, the cell beside it, the phase (0 choose, 1 going, 2 tapped), the
    // taps made.
    std::string monster_;
    std::pair<int, int> beside_;
    int hitPhase_ = 0;
    int taps_ = 0;
    // The furnace: the phase (0 open, 1 wait for the track, 2 pressed), the received steps before
    // the press.
    int furnacePhase_ = 0;
    int furnaceReceived_ = 0;
    // The hero summon window: the phase (0 open, 1 wait for the data and the model, 2 summoned).
    int heroPhase_ = 0;
};
