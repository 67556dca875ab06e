#include "ui/login/loadmap.h"

namespace ui::login {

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
