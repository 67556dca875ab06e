/*
 * Books a picture with SharedPictures and, in the callback handed over with the booking, puts the
 * loaded texture into an image. The callback goes step by step from window to texture to image and
 * stops at the first that is absent or, for window and image, disposed.
 */
#include "starling/utils/PictureLoad.h"

#include "starling/display/DisplayObject.h"
#include "starling/display/Image.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/SharedPictures.h"

namespace starling::utils {

std::function<std::shared_ptr<display::Image>()> PictureLoad::into(const std::shared_ptr<display::Image>& image) {
    const std::weak_ptr<display::Image> weak = image;
    return [weak] { return weak.lock(); };
}

void PictureLoad::book(display::DisplayObject& window, const std::string& key, const std::string& name,
                       const std::string& path, Show show, std::function<void()> recorded) {
    // Held weakly, so a pending booking's callback does not itself keep the window alive.
    const std::weak_ptr<display::DisplayObject> self = window.sharedAs<display::DisplayObject>();
    SharedPictures::load(window, key, SharedPictures::Kind::Texture, name, path,
                         [self, name, show = std::move(show), recorded = std::move(recorded)] {
                             const auto w = self.lock();
                             if (!w || w->isDisposed()) return;
                             const auto texture = AssetManager::getme()->getTexture(name);
                             if (!texture) return;
                             // Writes through a reference into the window's own map, so it must
                             // come after the liveness check. It precedes the image lookup so that
                             // a picture without an image is still recorded.
                             recorded();
                             const auto image = show.image ? show.image() : nullptr;
                             if (!image || image->isDisposed()) return;
                             image->setTexture(texture);
                             if (show.fit == Fit::Picture) image->readjustSize();
                             if (show.shown) show.shown();
                         });
}

void PictureLoad::unbook(const display::DisplayObject& window, const std::string& key) {
    SharedPictures::release(window, key);
}

void PictureLoad::unbookAll(const display::DisplayObject& window) { SharedPictures::releaseAll(window); }

}  // namespace starling::utils
