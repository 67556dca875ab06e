// The map-loading screen: a heading, a percentage and its visibility. The login answer handler
// starts it, the map change and the map packages write the heading and the progress, the shell
// shows it while a map loads and stops it in the game. The screen's pictures (the bar, the
// running character, the tip) join with the login screens.
#pragma once

#include <memory>
#include <string>

#include "component/SingletonDialog.h"

namespace ui::login {

class loadmap : public component::SingletonDialog<loadmap> {
public:
    loadmap() : SingletonDialog("loadmap") {}

    // Shows the screen at 0 % and starts the animation.
    void startloading();
    // Shows 100 %, hides the screen and stops the animation.
    void stoploading();
    // The heading written in front of the percentage.
    void setText(const std::string& str) { _headstr = str; }
    // The value that counts as 100 %; the shown percentage is recomputed.
    void setMaxValue(int n);
    // Shows the progress of n against the maximum: truncated to a percentage, above 99 shown as
    // 100, 0 for a maximum of 0. The text is str (or, when str is empty, the heading) followed
    // by the percentage and "%".
    void setValue(int n, const std::string& str = "");
    // Hiding also clears the heading and the value.
    void setVisible(bool b) override;

    bool loading() const { return m_loading; }
    int percent() const { return _value; }
    const std::string& heading() const { return _headstr; }
    // The percentage text as shown.
    const std::string& label() const { return m_label; }

private:
    bool m_loading = false;
    int _maxValue = 100;
    int _value = 0;
    std::string _headstr;
    std::string m_label;
};

}  // namespace ui::login
