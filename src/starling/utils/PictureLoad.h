// The arrival of the pictures a window loads late (its loadJpgOp): each picture is booked for the
// window under a key of its own with SharedPictures, which decides when a picture leaves memory.
// When a picture is in memory (at once, or when its load ends) while the window lives and is not
// disposed, its name is recorded once under the key and it is shown in the image the window names
// at that moment. What stays each window's own: the key, the folder, which image (or none) shows
// the picture, whether the image takes the picture's size every time, and what the window does
// once the image shows it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace starling::display {
class DisplayObject;
class Image;
}  // namespace starling::display

namespace starling::utils {

class PictureLoad {
public:
    // The pictures that arrived for a window, by key, in arrival order.
    template <class Key>
    using Shown = std::map<Key, std::vector<std::string>>;

    // How the image is sized when the picture arrives.
    enum class Fit {
        // Only a new texture sizes the image; an image that already shows the picture keeps its size.
        NewTexture,
        // The image takes the picture's size every time.
        Picture,
    };

    struct Show {
        Show(std::function<std::shared_ptr<display::Image>()> image, Fit fit = Fit::NewTexture,
             std::function<void()> shown = {})
            : image(std::move(image)), fit(fit), shown(std::move(shown)) {}

        // The image to show the picture in, asked when it arrives and only while the window lives;
        // none (or a disposed one): the picture is only recorded.
        std::function<std::shared_ptr<display::Image>()> image;
        Fit fit;
        // Run after the image took the picture (only while the window lives).
        std::function<void()> shown;
    };

    PictureLoad() = delete;

    // The image, held weakly: one gone by the time the picture arrives shows nothing.
    static std::function<std::shared_ptr<display::Image>()> into(const std::shared_ptr<display::Image>& image);

    // Books folder + name + ".jpg" for the window under key and shows it as above.
    template <class Key>
    static void load(display::DisplayObject& window, Shown<Key>& shown, const Key& key, const std::string& name,
                     const std::string& folder, Show show) {
        // shown is the window's own: it is written only while the window lives.
        book(window, bookingKey(key), name, folder + name + ".jpg", std::move(show), [&shown, key, name] {
            auto& names = shown[key];
            for (const auto& n : names)
                if (n == name) return;
            names.push_back(name);
        });
    }
    // Forgets the key's pictures (every key: releaseAll); pictures nobody books any more leave memory.
    template <class Key>
    static void release(const display::DisplayObject& window, Shown<Key>& shown, const Key& key) {
        // A copy: the key may be the map's own, erased here.
        const Key copy = key;
        shown.erase(copy);
        unbook(window, bookingKey(copy));
    }
    template <class Key>
    static void releaseAll(const display::DisplayObject& window, Shown<Key>& shown) {
        shown.clear();
        unbookAll(window);
    }

private:
    template <class Key>
    static std::string bookingKey(const Key& key) {
        if constexpr (std::is_convertible_v<const Key&, std::string>)
            return std::string(key);
        else
            return std::to_string(key);
    }
    static void book(display::DisplayObject& window, const std::string& key, const std::string& name,
                     const std::string& path, Show show, std::function<void()> recorded);
    static void unbook(const display::DisplayObject& window, const std::string& key);
    static void unbookAll(const display::DisplayObject& window);
};

}  // namespace starling::utils
