/*
 * Keeps one shared tip in a function-local static until the program ends.
 */
#include "ui/guildPluge.h"

namespace ui {

const std::shared_ptr<guildPluge>& guildPluge::Instance() {
    static const auto instance = std::make_shared<guildPluge>();
    return instance;
}

}  // namespace ui
