#include "ui/StrongEqManager.h"

namespace ui {

const std::shared_ptr<StrongEqManager>& StrongEqManager::Instance() {
    static const std::shared_ptr<StrongEqManager> instance = std::make_shared<StrongEqManager>();
    return instance;
}

}  // namespace ui
