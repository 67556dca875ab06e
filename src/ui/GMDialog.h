// The game-master command dialog. Only what the item use needs is here so far: the singleton
// and its visibility; the command entry joins with the system dialogs.
#pragma once

#include <memory>
#include <string>

#include "component/K3Dialog.h"

namespace ui {

class GMDialog : public component::K3Dialog {
public:
    GMDialog() : K3Dialog("GMDialog") {}
    std::string className() const override { return "ui::GMDialog"; }

    // The singleton, made on first use.
    static std::shared_ptr<GMDialog> getme();
    // The singleton when it exists, else none.
    static std::shared_ptr<GMDialog> instance();

protected:
    void onClose() override;
};

}  // namespace ui
