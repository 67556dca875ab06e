#include "ui/login/loadmap.h"

namespace ui::login {

namespace {

std::shared_ptr<loadmap>& slot() {
    static std::shared_ptr<loadmap> s;
    return s;
}

}  // namespace

std::shared_ptr<loadmap> loadmap::getme() {
    if (!slot()) slot() = std::make_shared<loadmap>();
    return slot();
}

std::shared_ptr<loadmap> loadmap::instance() { return slot(); }

void loadmap::onClose() {
    if (slot().get() == this) slot().reset();
}

void loadmap::startloading() {
    m_percent = 0;
    m_loading = true;
    setVisible(true);
}

void loadmap::stoploading() {
    m_percent = 100;
    m_loading = false;
    setVisible(false);
}

}  // namespace ui::login
