// The runtime's picture loader: loadBytes decodes PNG, JPEG, the first GIF frame and BMP (through
// SDL_image) and reports on contentLoaderInfo on a later turn: "complete" with content a Bitmap,
// which is also the loader's one child, or "ioError" for bytes that do not decode. Nothing else is
// ever loaded: there is no code to run.
//
// A started decode keeps the loader alive until its event has been sent. unload and
// unloadAndStop cancel a pending decode (no event follows) and drop the content; a new loadBytes
// replaces the one pending.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "rt/ByteArray.h"
#include "starling/native/BitmapData.h"
#include "starling/native/DisplayObject.h"
#include "starling/native/LoaderContext.h"
#include "starling/native/LoaderInfo.h"

namespace starling::native {

class Loader : public DisplayObjectContainer {
public:
    // The text of the "ioError" for bytes that are no picture.
    static constexpr const char* kUnknownType = "Error #2124: Loaded file is an unknown type.";

    Loader();
    ~Loader() override;

    const std::shared_ptr<LoaderInfo>& contentLoaderInfo() const { return info_; }
    const std::shared_ptr<DisplayObject>& content() const { return info_->content(); }

    // The bytes are read during the call; the caller may release them afterwards.
    void loadBytes(std::span<const uint8_t> bytes, const LoaderContext& context = {});
    void loadBytes(const rt::ByteArray& bytes, const LoaderContext& context = {}) {
        loadBytes(bytes.bytes(), context);
    }
    // Cancels what is pending and removes the content; its bitmap data is left as it is.
    void unload();
    // The same, and the content's bitmap data is disposed.
    void unloadAndStop(bool gc = true);

private:
    void finish(uint64_t generation, std::shared_ptr<BitmapData> data, std::string type);
    void fail(uint64_t generation);

    std::shared_ptr<LoaderInfo> info_;
    uint64_t generation_ = 0;
};

}  // namespace starling::native
