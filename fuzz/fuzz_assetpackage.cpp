// Runs arbitrary bytes through the asset manager's processing of a loaded file: the check
// trailer and the texture package (its first member and layout), the data-file container and the
// content tests with their JSON and XML parsers; and through the package decoder itself with
// every way of choosing a member.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "rt/Json.h"
#include "rt/Xml.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"

using starling::utils::AssetManager;
using starling::utils::BdfManager;

namespace {

// Member copies are capped together; a decoder that copies more has failed.
void checkCopies(const starling::utils::VNFFile& vnf) {
    size_t total = 0;
    for (const auto& [key, bytes] : vnf.filemap) total += bytes ? bytes->size() : 0;
    if (total > rt::ByteArray::maxUncompressedSize()) __builtin_trap();
}

void processLikeAQueueElement(AssetManager& assets, const uint8_t* data, size_t size) {
    auto bytes = std::make_shared<rt::ByteArray>(data, size);
    std::vector<rt::Xml> xmls;
    try {
        // A file read from disk is inflated first when it starts with the zlib marker.
        if (size > 0 && data[0] == 0x78) {
            try {
                bytes->uncompress();
            } catch (const rt::Error&) {
            }
        }
        std::shared_ptr<rt::ByteArray> out = assets.processVmpk(bytes, &xmls, "fuzz");
        if (!out) return;
        bool gb = false;
        if (BdfManager::isBDF(out)) {
            out = BdfManager::decodeBDF(out);
            gb = true;
            if (!out) return;
        }
        if (AssetManager::ByteArrayStartsWith(*out, "{") || AssetManager::ByteArrayStartsWith(*out, "[")) {
            rt::JSON::parse(gb ? out->readMultiByte(out->length(), "gb2312") : out->toString());
        } else if (AssetManager::ByteArrayStartsWith(*out, "<")) {
            rt::Xml::parseBytes(out->bytes());
        }
    } catch (const rt::Error&) {
        // Broken packages and unparsable text are refused with an error.
    }
}

void decodePackage(AssetManager& assets, const uint8_t* data, size_t size) {
    auto bytes = std::make_shared<rt::ByteArray>(data, size);
    try {
        std::shared_ptr<starling::utils::VNFFile> vnf = assets.SyncProcessVmpk(bytes);
        if (!vnf) return;
        checkCopies(*vnf);
        std::vector<rt::Xml> xmls;
        AssetManager::processVNF(*vnf, std::nullopt, &xmls);
        for (const std::string& key : vnf->filemap.names())
            if (!AssetManager::processVNF(*vnf, key, &xmls)) __builtin_trap();
        AssetManager::processVNF(*vnf, std::string("\x01missing"), nullptr);
        vnf->dispose();
        if (!vnf->filemap.empty() || !vnf->xmlmap.empty()) __builtin_trap();
    } catch (const rt::Error&) {
        if (bytes->size() != size) __builtin_trap();  // the caller's bytes stay
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool capped = [] {
        rt::ByteArray::setMaxUncompressedSize(size_t{8} << 20);
        return true;
    }();
    (void)capped;
    auto assets = AssetManager::getme();
    processLikeAQueueElement(*assets, data, size);
    decodePackage(*assets, data, size);
    return 0;
}
