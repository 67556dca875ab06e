// Runs arbitrary bytes through the readers of a split package folder: a member file (a whole zlib
// stream inflated first, the texture bytes, the gb2312 layout, the texture length at the end) and
// the "crc2.data" check record.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "rt/ByteArray.h"
#include "rt/Xml.h"
#include "starling/utils/AssetManager.h"

using starling::utils::AssetManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool capped = [] {
        rt::ByteArray::setMaxUncompressedSize(size_t{8} << 20);
        return true;
    }();
    (void)capped;
    auto bytes = std::make_shared<rt::ByteArray>(data, size);
    std::vector<rt::Xml> layouts;
    std::shared_ptr<rt::ByteArray> texture = AssetManager::decodeSplitMember(bytes, &layouts);
    if (texture) {
        // The texture lies within what was read, and starts as a texture member does.
        if (texture->length() > rt::ByteArray::maxUncompressedSize()) __builtin_trap();
        if (texture->position() != 0 || layouts.size() > 1) __builtin_trap();
    }
    AssetManager::readSplitCrc(rt::ByteArray(data, size));
    return 0;
}
