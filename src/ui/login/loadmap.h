// The map-loading screen. Only what the session layer uses so far is here: starting and stopping
// its progress display, and its visibility. The screen's pictures join with the login screens.
#pragma once

#include <memory>

#include "component/SingletonDialog.h"

namespace ui::login {

class loadmap : public component::SingletonDialog<loadmap> {
public:
    loadmap() : SingletonDialog("loadmap") {}

    // Shows the screen at 0 % and starts the animation.
    void startloading();
    // Shows 100 %, hides the screen and stops the animation.
    void stoploading();

    bool loading() const { return m_loading; }
    int percent() const { return m_percent; }

private:
    bool m_loading = false;
    int m_percent = 0;
};

}  // namespace ui::login
