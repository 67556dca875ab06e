// What a Loader reports: "complete" once its content exists, "ioError" for bytes that do not
// decode. The loader link is non-owning (the loader owns its info).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "rt/EventDispatcher.h"
#include "starling/native/DisplayObject.h"

namespace starling::native {

class Loader;

class LoaderInfo : public rt::EventDispatcher {
public:
    // The decoded picture (a Bitmap), or null before "complete" and after an unload.
    const std::shared_ptr<DisplayObject>& content() const { return content_; }
    // The loader this info belongs to; null once it is gone.
    Loader* loader() const { return loader_; }
    // Picture size in pixels (0 before "complete").
    int width() const { return width_; }
    int height() const { return height_; }
    uint32_t bytesLoaded() const { return bytesLoaded_; }
    uint32_t bytesTotal() const { return bytesTotal_; }
    // "image/png", "image/jpeg", "image/gif", "image/bmp", or "" before "complete".
    const std::string& contentType() const { return contentType_; }

private:
    friend class Loader;
    std::shared_ptr<DisplayObject> content_;
    Loader* loader_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    uint32_t bytesLoaded_ = 0;
    uint32_t bytesTotal_ = 0;
    std::string contentType_;
};

}  // namespace starling::native
