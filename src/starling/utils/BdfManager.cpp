#include "starling/utils/BdfManager.h"

#include <cstring>
#include <functional>
#include <unordered_map>

#include "rt/Charset.h"
#include "rt/Convert.h"
#include "rt/Error.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/StringProcess.h"

namespace starling::utils {

std::vector<BdfManager::bdfstruct> BdfManager::bdfarr;
std::optional<std::array<uint8_t, 256>> BdfManager::NumDic;

// The first record of each (section, number), so that a look-up answers what a scan of bdfarr
// in load order would, without the scan.
struct BdfManager::GlobalIndex {
    struct Key {
        std::string type;
        int32_t id;
    };
    struct KeyView {
        std::string_view type;
        int32_t id;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(const KeyView& k) const {
            size_t h = std::hash<std::string_view>()(k.type);
            return h ^ (static_cast<size_t>(static_cast<uint32_t>(k.id)) * 0x9E3779B97F4A7C15ull);
        }
        size_t operator()(const Key& k) const { return (*this)(KeyView{k.type, k.id}); }
    };
    struct Equal {
        using is_transparent = void;
        static KeyView view(const Key& k) { return {k.type, k.id}; }
        static KeyView view(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            KeyView x = view(a), y = view(b);
            return x.id == y.id && x.type == y.type;
        }
    };
    std::unordered_map<Key, uint32_t, Hash, Equal> first;
};

BdfManager::GlobalIndex& BdfManager::globalIndex() {
    static GlobalIndex index;
    return index;
}

namespace {

constexpr std::string_view kExtensions[] = {".csv", ".xml", ".txt"};

// Calls f(piece) for each piece of `text` between the occurrences of `sep` (empty pieces
// included), as splitting the text at `sep` would give them. `sep` is not empty.
template <class F>
void forEachPiece(std::string_view text, std::string_view sep, F&& f) {
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            f(text.substr(start));
            return;
        }
        f(text.substr(start, at - start));
        start = at + sep.size();
    }
}

// The piece after the first occurrence of `sep` up to the next one (or the end); none when `sep`
// does not occur. This is element 1 of the text split at `sep`.
std::optional<std::string_view> secondPiece(std::string_view text, std::string_view sep) {
    size_t at = text.find(sep);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view rest = text.substr(at + sep.size());
    return rest.substr(0, rest.find(sep));
}

[[noreturn]] void throwMissingField(std::string_view field, size_t record) {
    std::string text = "global text record ";
    text += std::to_string(record);
    text += " has no \"";
    text += field;
    text += "\"";
    throw rt::runtimeError<rt::TypeError>(rt::errid::UndefinedTerm, text);
}

// Reads the whole array from its position as text, as the runtime's readMultiByte of the full
// length does.
std::string readWhole(rt::ByteArray& bytes, std::string_view charSet) {
    return bytes.readMultiByte(bytes.length(), charSet);
}

// dst[i] = table[src[i]] for n bytes, through a local copy of the table, which the byte stores
// provably do not touch (a store through uint8_t* may alias anything else).
void substitute(const uint8_t* src, uint8_t* dst, size_t n, const std::array<uint8_t, 256>& table) {
    uint8_t t[256];
    std::memcpy(t, table.data(), sizeof t);
    for (size_t i = 0; i < n; ++i) dst[i] = t[src[i]];
}

}  // namespace

BdfManager::BdfManager() {
    std::array<uint8_t, 256> inverse{};  // a value NumArr does not hold maps to 0
    for (size_t i = 0; i < NumArr.size(); ++i) inverse[NumArr[i]] = static_cast<uint8_t>(i);
    NumDic = inverse;
}

void BdfManager::ensureNumDic() {
    if (!NumDic) BdfManager builder;
}

bool BdfManager::isBDF(const std::shared_ptr<rt::ByteArray>& bytes) {
    if (!bytes) rt::throwNullReference();
    try {
        ensureNumDic();
        const auto& dic = *NumDic;
        int n = bytes->getInt(0);
        if (n >= 1 && n <= 5) {
            uint8_t ext[5];
            for (int i = 1; i <= n; ++i) {
                std::optional<uint8_t> b = bytes->get(i);
                ext[i - 1] = b ? dic[*b] : 0;  // a byte past the end substitutes as 0
            }
            std::string text = rt::toLowerCase(
                rt::decodeText(ext, static_cast<size_t>(n), rt::Charset::Cp936));
            if (rt::utf16Length(text) == static_cast<size_t>(n)) {
                for (std::string_view e : kExtensions)
                    if (text == e) return true;
            }
        }
    } catch (const std::exception&) {
        // A failure inside answers "not a data file".
    }
    bytes->setPosition(0);
    return false;
}

std::shared_ptr<rt::ByteArray> BdfManager::decodeBDF(const std::shared_ptr<rt::ByteArray>& bytes) {
    try {
        if (!isBDF(bytes)) {
            bytes->setPosition(0);
            return bytes;
        }
        const auto& dic = *NumDic;
        const size_t head = static_cast<size_t>(bytes->getInt(0)) + 1;
        if (bytes->size() < head) return nullptr;  // isBDF has seen every extension byte
        const size_t payload = bytes->size() - head;
        std::shared_ptr<rt::ByteArray> out = AssetManager::PopByteArray();
        out->setLength(static_cast<uint32_t>(payload));
        // One pass: each stored byte is substituted as it is copied. The loaded array is emptied
        // right after, so substituting it in place first would change nothing anyone sees.
        substitute(bytes->data() + head, out->data(), payload, dic);
        out->setPosition(0);
        AssetManager::PushByteArray(bytes);
        return out;
    } catch (const std::exception&) {
        return nullptr;
    }
}

namespace {

// Adds the rows of `lines` (text after the header line), one per line that is not empty.
void appendRows(BdfManager::Rows& rows,
                const std::shared_ptr<const rt::DynamicObject::Layout>& layout,
                std::string_view lines) {
    std::vector<std::string_view> cells;
    forEachPiece(lines, "\r\n", [&](std::string_view line) {
        if (line.empty()) return;
        cells.clear();
        forEachPiece(line, ",", [&](std::string_view c) { cells.push_back(c); });
        rows.push_back(std::make_shared<rt::DynamicObject>(layout, cells));
    });
}

// Every row has the header's members in the header's order: they share one layout, which holds
// the column names, and each row holds only its cell texts.
std::shared_ptr<const rt::DynamicObject::Layout> headerLayout(std::string_view line) {
    std::vector<std::string> header;
    forEachPiece(line, ",", [&](std::string_view name) { header.emplace_back(name); });
    return std::make_shared<const rt::DynamicObject::Layout>(header);
}

constexpr size_t kDecodeChunk = 32 * 1024;

}  // namespace

BdfManager::Rows BdfManager::ReadStringToObjectArr(std::string_view s) {
    Rows rows;
    const size_t headerEnd = s.find("\r\n");
    if (headerEnd == std::string_view::npos) return rows;
    appendRows(rows, headerLayout(s.substr(0, headerEnd)), s.substr(headerEnd + 2));
    return rows;
}

BdfManager::Rows BdfManager::ReadByteToObjectArr(const std::shared_ptr<rt::ByteArray>& byte,
                                                 std::string_view charSet) {
    rt::ByteArray& bytes = rt::deref(byte);
    // The read of the whole length from the position, which fails unless the position is 0.
    if (bytes.bytesAvailable() < bytes.length())
        return ReadStringToObjectArr(readWhole(bytes, charSet));
    const rt::Charset cs = rt::charsetFromName(charSet);
    // The text ends at the first zero byte. Lines end with the bytes CR LF, which no character
    // of the table charsets contains, so the text is decoded a run of whole lines at a time and
    // the rows are made as it goes, never holding the whole text.
    Rows rows;
    const uint8_t* p = bytes.data();
    size_t n = bytes.length();
    bytes.setPosition(bytes.length());
    if (n == 0) return rows;
    if (const void* z = std::memchr(p, 0, n))
        n = static_cast<size_t>(static_cast<const uint8_t*>(z) - p);
    const std::string_view raw(reinterpret_cast<const char*>(p), n);
    const size_t headerEnd = raw.find("\r\n");
    if (headerEnd == std::string_view::npos) return rows;
    const auto layout = headerLayout(rt::decodeTextAll(p, headerEnd, cs));
    for (size_t at = headerEnd + 2; at < n;) {
        size_t end = n;
        if (n - at > kDecodeChunk) {
            // The end of the last line that starts in the chunk.
            const size_t cr = raw.find("\r\n", at + kDecodeChunk);
            if (cr != std::string_view::npos) end = cr + 2;
        }
        appendRows(rows, layout, rt::decodeTextAll(p + at, end - at, cs));
        at = end;
    }
    return rows;
}

std::string BdfManager::ReadByteToString(const std::shared_ptr<rt::ByteArray>& byte,
                                         std::string_view charSet) {
    return readWhole(rt::deref(byte), charSet);
}

BdfManager::Rows BdfManager::ReadByteToObjectArrByName(std::string_view name,
                                                       std::string_view charSet) {
    auto assets = AssetManager::getme();
    std::shared_ptr<rt::ByteArray> bytes = assets->getByteArray(name);
    if (!bytes) return {};
    Rows rows = ReadByteToObjectArr(bytes, charSet);
    assets->removeByteArray(name, true);
    return rows;
}

void BdfManager::appendGlobalRecords(std::string_view text) {
    GlobalIndex& index = globalIndex();
    size_t record = 0;
    forEachPiece(text, "@node ", [&](std::string_view piece) {
        if (piece.empty()) return;
        ++record;
        std::optional<std::string_view> afterType = secondPiece(piece, "type=");
        if (!afterType) throwMissingField("type=", record);
        size_t idAt = afterType->find("id=");
        if (idAt == std::string_view::npos) throwMissingField("id=", record);
        std::string type = StringProcess::LRStringClear(afterType->substr(0, idAt));
        std::string_view afterId = *secondPiece(*afterType, "id=");
        size_t strAt = afterId.find("str=");
        if (strAt == std::string_view::npos) throwMissingField("str=", record);
        int32_t id = rt::parseIntLenient(afterId.substr(0, strAt));
        std::string str = StringProcess::RStringClear(*secondPiece(afterId, "str="));

        bdfarr.emplace_back(type, id, std::move(str));
        index.first.try_emplace(GlobalIndex::Key{std::move(type), id},
                                static_cast<uint32_t>(bdfarr.size() - 1));
    });
}

void BdfManager::setGlobalString(std::string_view url) {
    ensureNumDic();
    std::shared_ptr<rt::ByteArray> bytes = decodeBDF(AssetManager::getme()->getByteArray(url));
    if (!bytes) rt::throwNullReference();
    std::string text = readWhole(*bytes, "gb2312");
    bytes->clear();
    appendGlobalRecords(text);
    AssetManager::getme()->removeByteArray(url, true);
    rt::trace("BDFfileloading...");
}

const std::string* BdfManager::findGlobalString(std::string_view type, int32_t id) {
    const GlobalIndex& index = globalIndex();
    auto it = index.first.find(GlobalIndex::KeyView{type, id});
    return it == index.first.end() ? nullptr : &bdfarr[it->second].str;
}

std::optional<std::string> BdfManager::getGlobalString(std::string_view type, int32_t id) {
    const std::string* text = findGlobalString(type, id);
    if (!text) return std::nullopt;
    return *text;
}

std::string BdfManager::globalText(std::string_view type, int32_t id,
                                   std::string_view fallback) {
    const std::string* text = findGlobalString(type, id);
    return text ? *text : std::string(fallback);
}

const std::vector<BdfManager::bdfstruct>& BdfManager::globalRecords() { return bdfarr; }

void BdfManager::resetGlobalString() {
    bdfarr.clear();
    globalIndex().first.clear();
}

}  // namespace starling::utils
