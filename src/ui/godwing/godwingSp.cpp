/*
 * Runs a progress bar by frames and then swaps this window for the next one. LoadokInit registers
 * the frame listener, onEnterFrames passes frames on to showtime, and showtime either advances bar
 * or calls handOver. listening_ mirrors the registration, so the hand-over, the error path and
 * dispose can all call listen(false) without removing the listener twice.
 */
#include "ui/godwing/godwingSp.h"

#include <exception>

#include "Kelb_Main.h"
#include "component/K3ProgressBar.h"
#include "rt/Event.h"
#include "starling/core/Starling.h"
#include "starling/utils/BdfManager.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/godwing/shenyiDialog.h"
#include "ui/lua/LuaScript.h"

namespace ui::godwing {

void godwingSp::LoadokInit() {
    K3Dialog::LoadokInit();
    listen(true);
    if (auto b = getProgressbar(kBar)) b->setShowtext(false);
}

// Acts only on a change of state. Without a native stage it returns with listening_ unchanged, so
// a later call can still register.
void godwingSp::listen(bool on) {
    if (on == listening_) return;
    auto* s = starling::core::Starling::current();
    const auto& native = s ? s->nativeStage() : nullptr;
    if (!native) return;
    if (on) {
        native->addEventListener(rt::Event::ENTER_FRAME, rt::fn(this, &godwingSp::onEnterFrames));
    } else {
        native->removeEventListener(rt::Event::ENTER_FRAME, rt::fn(this, &godwingSp::onEnterFrames));
    }
    listening_ = on;
}

void godwingSp::onEnterFrames() {
    if (isDisposed()) return listen(false);
    showtime();
}

void godwingSp::showtime() {
    try {
        if (bar <= 99) {
            bar += kStep;
            if (auto b = getProgressbar(kBar)) b->setValue(bar);
            return;
        }
        handOver();
    } catch (const std::exception&) {
        listen(false);
        alertdialogmanager::setAlertDialog(nullptr, starling::utils::BdfManager::globalText("system", 213), "", {}, "", {},
                                           1, 0, "", true);
        control::getme()->setBGpanelVisible(false, 1);
        Close();
    }
}

void godwingSp::handOver() {
    // Comes before the calls that may throw, so a failed hand-over is not started again on the
    // next frame.
    listen(false);
    control::getme()->setBGpanelVisible(true, 1);
    lua::LuaScript::sendLuaPack("shuxingxitong_minabandakai", "shenyiDialog`1,9", 1, false, false);
    const auto d = shenyiDialog::getme();
    d->setPosition(static_cast<int>(Kelb_Main::StageWidth * 0.5 - d->width() * 0.5),
                   static_cast<int>(Kelb_Main::StageHeight * 0.5 - d->height() * 0.5));
    d->setVisible(true);
    Close();
}

void godwingSp::dispose() {
    if (isDisposed()) return;
    listen(false);
    K3Dialog::dispose();
}

}  // namespace ui::godwing
