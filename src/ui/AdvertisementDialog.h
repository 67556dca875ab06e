// The advertisement window (layout "addialog") that may follow the login screen's notice, on the
// top layer: panel 1 holds the picture "ad_kelb_1" (loaded from "assets/icon/picture" when it
// is not in memory yet, the window shown and centred at once). A touch on it opens the link
// kept in updataUrl in the browser when it is an http or https address, then closes the window;
// closing removes the picture from memory.
#pragma once

#include <memory>
#include <string>

#include "component/SingletonDialog.h"
#include "rt/Event.h"
#include "starling/utils/PictureLoad.h"

namespace starling::display {
class Image;
}

namespace ui {

class AdvertisementDialog : public component::SingletonDialog<AdvertisementDialog> {
public:
    // The login screen's advertisement, before any role.
    static constexpr component::Lifetime kLifetime = component::Lifetime::Process;
    static constexpr const char* kPicture = "ad_kelb_1";
    static constexpr const char* kPictureFolder = "assets/icon/picture/";
    static constexpr const char* kPictureFile = "assets/icon/picture/ad_kelb_1.jpg";
    // The picture's link, kept across windows.
    static inline std::string updataUrl;

    AdvertisementDialog();

    void LoadokInit() override;
    // Shows the window, loads the picture, centres the window on the stage and keeps the link.
    void Adshow(const std::string& url = "");
    void dispose() override;

    // Panel 1's picture (empty until the texture is in).
    std::shared_ptr<starling::display::Image> data;

    // Whether a link may be opened: an http or https address.
    static bool openable(const std::string& url);

private:
    starling::utils::PictureLoad::Shown<std::string> m_loadedOps;
    // The picture through PictureLoad: one arriving after the window went is released.
    void loadJpgOp();
    void onTouched(rt::Event& e);
};

}  // namespace ui
