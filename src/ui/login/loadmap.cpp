#include "ui/login/loadmap.h"

namespace ui::login {

void loadmap::startloading() {
    m_loading = true;
    setVisible(true);
    _maxValue = 100;
    setValue(0);
}

void loadmap::stoploading() {
    setValue(_maxValue);
    m_loading = false;
    setVisible(false);
}

void loadmap::setMaxValue(int n) {
    _maxValue = n;
    setValue(_value);
}

void loadmap::setValue(int n, const std::string& str) {
    _value = _maxValue == 0 ? 0 : static_cast<int>(static_cast<double>(n) / _maxValue * 100);
    if (_value > 99) _value = 100;
    m_label = (str.empty() ? _headstr : str) + std::to_string(_value) + "%";
}

void loadmap::setVisible(bool b) {
    SingletonDialog::setVisible(b);
    if (b) return;
    _headstr.clear();
    setValue(0);
}

}  // namespace ui::login
