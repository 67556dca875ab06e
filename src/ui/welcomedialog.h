// The welcome window of a new character (layout "welcomedialog"): the full picture
// "welcom_wc_si.png" of the application folder behind the content when that file is there, else
// the logo chosen by the application id as the window's background; button 2 reports the greeting
// as seen, starts the walk to the guide NPC and closes the window. The server shows it with "1"
// and hides it with "2" (the data is split at ",": only its first piece counts).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Event.h"

namespace starling::display {
class Image;
}

namespace ui {

class welcomedialog : public component::SingletonDialog<welcomedialog> {
public:
    static constexpr const char* kPictureFile = "welcom_wc_si.png";
    static constexpr const char* kPicture = "welcom_wc_si";

    welcomedialog();

    void LoadokInit() override;
    void OnScriptMsg(const std::vector<std::string>& arr) override;

    // The full picture once it is in memory.
    std::shared_ptr<starling::display::Image> bgimg;

private:
    void loadPicture();
    void showPicture();
    void onGreeting(rt::Event& e);
};

}  // namespace ui
