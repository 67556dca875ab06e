// The dialog registry and the UI roots. Only what the Starling root hands over is here so far:
// the layers dialogs are placed in and the design size, and the registry's lists. Building
// dialogs from layout files and registering them join with the UI dialogs.
#pragma once

#include <memory>
#include <vector>

#include "rt/Function.h"
#include "starling/display/Sprite.h"
#include "starling/utils/HashMap.h"

namespace component {

class K3UIManager {
public:
    K3UIManager() = delete;

    // Stores the UI root, the design size, the top layer and the layer above the dialogs.
    static void InitUI(const std::shared_ptr<starling::display::Sprite>& _UIRoot, int stagewidth,
                       int stageheight, const std::shared_ptr<starling::display::Sprite>& topui,
                       const std::shared_ptr<starling::display::Sprite>& overui);

    // The layers and the size given to InitUI (the layers are the root's: weak here).
    static std::shared_ptr<starling::display::Sprite> ins() { return ins_.lock(); }
    static std::shared_ptr<starling::display::Sprite> topins() { return topins_.lock(); }
    static std::shared_ptr<starling::display::Sprite> overUI() { return overUI_.lock(); }
    static inline int UIStageWidth = 0;
    static inline int UIStageHeight = 0;

    // Dialog name -> dialog.
    static const std::shared_ptr<starling::utils::HashMap>& m_cStaticDialogHashMap();
    // Called with a dialog's name when it opens and when it closes.
    static std::vector<rt::Function>& handleLst();
    static std::vector<rt::Function>& closehandleLst();

private:
    static inline std::weak_ptr<starling::display::Sprite> ins_;
    static inline std::weak_ptr<starling::display::Sprite> topins_;
    static inline std::weak_ptr<starling::display::Sprite> overUI_;
};

}  // namespace component
