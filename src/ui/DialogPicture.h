// A picture file a dialog shows once its texture is in memory: at once when it is loaded
// already, else queued and loaded, the dialog told when the load has ended. The dialog is bound
// weakly: one closed first is told nothing. A load that cannot start is traced and dropped.
#pragma once

#include <exception>
#include <string>

#include "rt/Function.h"
#include "rt/Log.h"
#include "starling/utils/AssetManager.h"

namespace ui {

// file: the path below the application folder; texture: the name the file loads under.
template <class D>
void showPictureWhenLoaded(D* dialog, const std::string& file, const std::string& texture, void (D::*shown)()) {
    auto assets = starling::utils::AssetManager::getme();
    if (assets->getTexture(texture)) {
        (dialog->*shown)();
        return;
    }
    assets->enqueue(file);
    try {
        assets->loadQueue(rt::fn(dialog, [dialog, shown](double ratio) {
            if (ratio >= 1 && !dialog->isDisposed()) (dialog->*shown)();
        }));
    } catch (const std::exception& e) {
        assets->purgeQueue();
        rt::trace("picture not loaded:", file, e.what());
    }
}

}  // namespace ui
