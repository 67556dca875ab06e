// The main game screen. Only what the session layer uses so far is here: its flags and its
// visibility. The main screen's own work joins with the HUD.
#pragma once

#include <memory>

#include "component/K3Dialog.h"

namespace ui {

class control : public component::K3Dialog {
public:
    control() : K3Dialog("control") {}
    std::string className() const override { return "ui::control"; }

    // The singleton, made on first use.
    static std::shared_ptr<control> getme();
    // The singleton when it exists, else none.
    static std::shared_ptr<control> instance();

    // When set, a lost connection returns to server selection instead of reconnecting.
    bool wh_no_reconnect = false;
    // Cleared when a reconnect begins.
    static inline bool isluaReady = false;

protected:
    void onClose() override;
};

}  // namespace ui
