#include "starling/utils/Base64.h"

#include <vector>

#include "rt/Charset.h"
#include "rt/Error.h"

namespace starling::utils {

Base64::Base64() {
    throw rt::Error("Base64 class is static container only", 0);
}

std::string Base64::encode(std::string_view data) {
    return encodeByteArray(rt::ByteArray(data.data(), data.size()));
}

std::string Base64::encodeByteArray(const std::shared_ptr<rt::ByteArray>& data) {
    return encodeByteArray(rt::deref(data));
}

std::string Base64::encodeByteArray(const rt::ByteArray& data) {
    const uint8_t* p = data.data();
    const size_t n = data.size();
    std::string out;
    out.reserve((n + 2) / 3 * 4);
    for (size_t k = 0; k < n; k += 3) {
        const size_t left = n - k;
        const uint32_t b1 = p[k];
        const uint32_t b2 = left >= 2 ? p[k + 1] : 0;
        const uint32_t b3 = left >= 3 ? p[k + 2] : 0;
        out += BASE64_CHARARR[b1 >> 2];
        out += BASE64_CHARARR[((b1 & 3) << 4) | (b2 >> 4)];
        out += left >= 2 ? BASE64_CHARARR[((b2 & 15) << 2) | (b3 >> 6)] : '=';
        out += left >= 3 ? BASE64_CHARARR[b3 & 63] : '=';
    }
    return out;
}

std::string Base64::decode(std::string_view data) {
    const auto bytes = decodeToByteArray(data);
    return rt::decodeTextAll(bytes->data(), bytes->size(), rt::Charset::Utf8);
}

int32_t Base64::find(int32_t val) {
    if (val >= 'A' && val <= 'Z') return val - 'A';
    if (val >= 'a' && val <= 'z') return val - 'a' + 26;
    if (val >= '0' && val <= '9') return val - '0' + 52;
    if (val == '+') return 62;
    if (val == '/') return 63;
    if (val == '=') return 64;
    return 0;
}

std::shared_ptr<rt::ByteArray> Base64::decodeToByteArray(std::string_view data) {
    std::vector<uint8_t> out;
    out.reserve(data.size() / 4 * 3 + 3);
    auto at = [&](size_t k) {
        return k < data.size() ? find(static_cast<unsigned char>(data[k])) : 64;
    };
    auto write = [&](size_t j, uint32_t v) {
        if (out.size() <= j) out.resize(j + 1, 0);
        out[j] = static_cast<uint8_t>(v);
    };
    for (size_t k = 0, j = 0; k < data.size(); k += 4, j += 3) {
        const uint32_t c1 = at(k), c2 = at(k + 1), c3 = at(k + 2), c4 = at(k + 3);
        if (c2 == 64) continue;
        write(j, (c1 << 2) + ((c2 >> 4) & 3));
        if (c3 == 64) continue;
        write(j + 1, ((c2 << 4) & 0xF0) | ((c3 >> 2) & 15));
        if (c4 == 64) continue;
        write(j + 2, c4 + ((c3 << 6) & 0xC0));
    }
    return std::make_shared<rt::ByteArray>(std::move(out));
}

std::shared_ptr<rt::ByteArray> Base64::decodeStrict(std::string_view data) {
    if (data.empty() || data.size() % 4 != 0) return nullptr;
    size_t pad = 0;
    while (pad < 2 && data[data.size() - 1 - pad] == '=') ++pad;
    for (size_t k = 0; k < data.size() - pad; ++k) {
        const char c = data[k];
        const bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '+' || c == '/';
        if (!alpha) return nullptr;
    }
    return decodeToByteArray(data);
}

}  // namespace starling::utils
