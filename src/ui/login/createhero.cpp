#include "ui/login/createhero.h"

namespace ui::login {

namespace {

std::shared_ptr<createhero>& slot() {
    static std::shared_ptr<createhero> s;
    return s;
}

}  // namespace

std::shared_ptr<createhero> createhero::getme() {
    if (!slot()) slot() = std::make_shared<createhero>();
    return slot();
}

std::shared_ptr<createhero> createhero::instance() { return slot(); }

void createhero::onClose() {
    if (slot().get() == this) slot().reset();
}

}  // namespace ui::login
