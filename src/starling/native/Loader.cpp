/*
 * Decodes a picture during loadBytes but reports the result through a posted call, so listeners
 * added right after loadBytes still hear it. Each load carries a generation number, and finish and
 * fail do nothing when that number is no longer current. A load that gets 2 is dropped once unload
 * has moved the count to 3.
 */
#include "starling/native/Loader.h"

#include <string>
#include <utility>

#include "rt/CurrentLoop.h"
#include "rt/Error.h"
#include "rt/Function.h"
#include "rt/IOErrorEvent.h"
#include "starling/native/Bitmap.h"

namespace starling::native {

namespace {

// Checks the length before comparing, so short input is no match. The result is only reported;
// decoding does not depend on it.
std::string contentTypeOf(std::span<const uint8_t> b) {
    auto starts = [&](std::initializer_list<uint8_t> sig) {
        if (b.size() < sig.size()) return false;
        size_t i = 0;
        for (uint8_t c : sig)
            if (b[i++] != c) return false;
        return true;
    };
    if (starts({0x89, 'P', 'N', 'G'})) return "image/png";
    if (starts({0xFF, 0xD8})) return "image/jpeg";
    if (starts({'G', 'I', 'F'})) return "image/gif";
    if (starts({'B', 'M'})) return "image/bmp";
    return "";
}

}  // namespace

Loader::Loader() : info_(std::make_shared<LoaderInfo>()) { info_->loader_ = this; }

// The info is shared and may outlive the loader, so its raw link is cleared.
Loader::~Loader() { info_->loader_ = nullptr; }

void Loader::loadBytes(std::span<const uint8_t> bytes, const LoaderContext& context) {
    (void)context;
    unload();
    const uint64_t gen = ++generation_;
    info_->bytesTotal_ = static_cast<uint32_t>(bytes.size());
    info_->bytesLoaded_ = 0;
    std::shared_ptr<BitmapData> data;
    std::string type = contentTypeOf(bytes);
    try {
        data = BitmapData::decode(bytes);
    } catch (const rt::Error&) {
        // Null data carries the failure to the posted call, which then chooses fail.
        data = nullptr;
    }
    // The pending decode holds the loader until its event is out (when it is shared-owned; a
    // loader that is not is skipped once it is gone).
    auto self = sharedAs<Loader>();
    rt::Function deliver =
        rt::fn(this, [this, gen, data = std::move(data), type = std::move(type)]() {
            if (data)
                finish(gen, data, type);
            else
                fail(gen);
        });
    rt::CurrentLoop::post([self, deliver]() { deliver(); });
}

void Loader::finish(uint64_t generation, std::shared_ptr<BitmapData> data, std::string type) {
    if (generation != generation_) return;
    auto bitmap = std::make_shared<Bitmap>(data);
    info_->content_ = bitmap;
    info_->width_ = data->width();
    info_->height_ = data->height();
    info_->bytesLoaded_ = info_->bytesTotal_;
    info_->contentType_ = std::move(type);
    // Content, size and child are in place before "complete", so listeners can use them at once.
    addChild(bitmap);
    info_->dispatchGuardedWith(rt::Event::COMPLETE);
}

void Loader::fail(uint64_t generation) {
    if (generation != generation_) return;
    info_->dispatchErrorEvent(std::make_shared<rt::IOErrorEvent>(
        rt::IOErrorEvent::IO_ERROR, false, false, kUnknownType, 2124));
}

void Loader::unload() {
    ++generation_;
    // If the content has since moved to another parent, removeChild finds nothing and leaves it
    // there.
    if (auto content = std::move(info_->content_)) removeChild(content.get());
    info_->content_ = nullptr;
    info_->width_ = info_->height_ = 0;
    info_->contentType_.clear();
}

void Loader::unloadAndStop(bool gc) {
    (void)gc;
    // Fetched first because unload clears content_. Anyone else sharing the bitmap data sees it
    // disposed too.
    auto bitmap = std::dynamic_pointer_cast<Bitmap>(info_->content_);
    unload();
    if (bitmap && bitmap->bitmapData()) bitmap->bitmapData()->dispose();
}

}  // namespace starling::native
