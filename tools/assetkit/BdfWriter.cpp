/*
 * Builds a data file as one plain length byte followed by the extension and the payload, each byte
 * mapped through BdfManager::NumArr; encodeScript first converts its source to Cp936 and then
 * takes the same path as ".txt".
 */
#include "assetkit/BdfWriter.h"

#include <string>

#include "rt/Charset.h"
#include "rt/Error.h"
#include "rt/Text.h"
#include "starling/utils/BdfManager.h"

namespace assetkit {

namespace {

using starling::utils::BdfManager;

bool acceptedExtension(std::string_view ext) {
    std::string lower = rt::toLowerCase(ext);
    return lower == ".csv" || lower == ".xml" || lower == ".txt";
}

}  // namespace

std::vector<uint8_t> BdfWriter::encode(std::string_view extension,
                                       std::span<const uint8_t> payload) {
    if (!acceptedExtension(extension)) {
        std::string text = "data file extension must be .csv, .xml or .txt, not \"";
        text += extension;
        text += "\"";
        throw rt::ArgumentError(text);
    }
    std::vector<uint8_t> out;
    out.reserve(1 + extension.size() + payload.size());
    // The length itself is not substituted. The extension check leaves only four-character
    // extensions, so it fits the byte.
    out.push_back(static_cast<uint8_t>(extension.size()));
    // The cast keeps the index in 0 to 255 where char is signed.
    for (char c : extension) out.push_back(BdfManager::NumArr[static_cast<uint8_t>(c)]);
    for (uint8_t b : payload) out.push_back(BdfManager::NumArr[b]);
    return out;
}

std::vector<uint8_t> BdfWriter::encodeScript(std::string_view source) {
    const std::vector<uint8_t> text = rt::encodeText(source, rt::Charset::Cp936);
    return encode(".txt", text);
}

}  // namespace assetkit
