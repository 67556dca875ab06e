// The advertisement window that may follow the login screen's notice. Only what the login
// screen uses is here: Adshow keeps the picture's link and shows the window; its layout and
// picture join with the system dialogs.
#pragma once

#include <string>

#include "component/SingletonDialog.h"

namespace ui {

class AdvertisementDialog : public component::SingletonDialog<AdvertisementDialog> {
public:
    static inline std::string updataUrl;

    AdvertisementDialog() : SingletonDialog("addialog") {}

    void Adshow(const std::string& url = "") {
        updataUrl = url;
        setVisible(true);
    }
};

}  // namespace ui
