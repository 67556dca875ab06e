/*
 * Adshow makes the window visible, starts the picture's load and stores the link; a touch on the
 * panel later reads that link, acts on it and closes the window. The picture object is shared
 * between the loader, which fills it, and the panel, which receives it as a child once the load
 * reports back.
 */
#include "ui/AdvertisementDialog.h"

#include <cctype>

#include "Kelb_Main.h"
#include "component/K3Panel.h"
#include "rt/Log.h"
#include "rt/NavigateToURL.h"
#include "rt/URLRequest.h"
#include "starling/display/Image.h"
#include "starling/events/Event.h"
#include "starling/utils/PictureLoad.h"

namespace ui {

namespace {

constexpr int kPanel = 1;

// Only s is lowered, so the prefix must be given in lower case. The cast matters because tolower
// is undefined for negative char values.
bool startsWithNoCase(const std::string& s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

AdvertisementDialog::AdvertisementDialog() : SingletonDialog("addialog", kFromLayout) {}

void AdvertisementDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    const auto panel = requireControl<component::K3Panel>(kPanel, "panel");
    if (!data) data = std::make_shared<starling::display::Image>();
    panel->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &AdvertisementDialog::onTouched));
}

void AdvertisementDialog::Adshow(const std::string& url) {
    if (!visible()) setVisible(true);
    loadJpgOp();
    setPosition(static_cast<int>(Kelb_Main::StageWidth / 2.0 - width() / 2),
                static_cast<int>(Kelb_Main::StageHeight / 2.0 - height() / 2));
    // Stored even when empty, replacing an earlier link; a touch then only closes the window.
    updataUrl = url;
}

void AdvertisementDialog::loadJpgOp() {
    using starling::utils::PictureLoad;
    if (!data) data = std::make_shared<starling::display::Image>();
    // The panel is looked up when the picture arrives, not when the load starts, and the child is
    // added only if the panel is found.
    PictureLoad::load(*this, m_loadedOps, std::string(kPicture), kPicture, kPictureFolder,
                      {PictureLoad::into(data), PictureLoad::Fit::Picture, [this] {
                           if (const auto panel = getPanel(kPanel)) panel->addChild(data);
                       }});
}

bool AdvertisementDialog::openable(const std::string& url) {
    return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

void AdvertisementDialog::onTouched(rt::Event&) {
    // Only web addresses leave the client: a link of another scheme (a file, a program) is dropped.
    if (openable(updataUrl)) {
        rt::navigateToURL(std::make_shared<rt::URLRequest>(updataUrl), "_blank");
    } else if (!updataUrl.empty()) {
        rt::trace("[AdvertisementDialog] link not opened:", updataUrl);
    }
    Close();
}

void AdvertisementDialog::dispose() {
    // A second call must not run the base's dispose and the release of the pictures again.
    if (isDisposed()) return;
    SingletonDialog::dispose();
    starling::utils::PictureLoad::releaseAll(*this, m_loadedOps);
}

}  // namespace ui
