// The new-player guide engine. Only what the Starling root's guide layer calls is here so far:
// advancing to the next step and ending a forced guide; the guide's steps join with the guide.
#pragma once

#include <memory>
#include <string>

#include "rt/Object.h"

namespace ui {

class guildManager : public rt::Object {
public:
    guildManager() = default;

    // The engine, made on first use.
    static const std::shared_ptr<guildManager>& Instance();
    // The engine once made, else none.
    static std::shared_ptr<guildManager> self();

    // The main quest the guide follows (kept until the guide's steps join).
    void setCurTask(int id) { curTask = id; }
    int curTask = 0;
    // Steps taken (the function-opening flights).
    int count = 0;
    // A dialog opened or closed (the registry's listeners); the guide's steps that follow a
    // dialog join with the guide, until then the dialogs heard are counted and the last kept.
    void openDialog(const std::string& name) {
        ++dialogsOpened;
        lastOpened = name;
    }
    void closeDialog(const std::string& name) {
        ++dialogsClosed;
        lastClosed = name;
    }
    int dialogsOpened = 0;
    int dialogsClosed = 0;
    std::string lastOpened;
    std::string lastClosed;
    // Advances the guide to its next step.
    void jjflyGuildnext() { ++count; }
    // Ends a forced guide: the guide layer is cleaned, the main screen's cover hidden and the
    // step state cleared.
    void closeForceGuide();

    // Whether a guide step is attached and drawn, and the window it points into; the guide's
    // steps set them (until they land: no step, no window).
    static inline bool isGuiding = false;
    std::string Cur_GuideDialog;
};

}  // namespace ui
