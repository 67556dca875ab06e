// The treasure window. Only its opening check is here so far; the window joins with the
// commerce dialogs.
#pragma once

#include <memory>
#include <string>

#include "component/K3Dialog.h"

namespace ui::treasure {

class treasuredialog : public component::K3Dialog {
public:
    treasuredialog() : K3Dialog("ui_treasure") {}
    std::string className() const override { return "ui.treasure::treasuredialog"; }

    // The singleton, made on first use.
    static std::shared_ptr<treasuredialog> getme();
    // The singleton when it exists, else none.
    static std::shared_ptr<treasuredialog> instance();

    // Opens the window when the function key "4" is open to the player (the main screen tells
    // the player otherwise, with text 257 of section "system"): runs "opendialog`ui_treasure"
    // through the server script bridge and answers true; else answers false.
    static bool checkOpen();

protected:
    void onClose() override;
};

}  // namespace ui::treasure
