/*
 * Packs textures and their layouts into one binary package and wraps that in a zlib stream. A JSON
 * description and the files it names are first read into a Package; the members are then laid out
 * behind a table of names and offsets, and the result is compressed, with a checksum appended on
 * request. Sizes and offsets are held to 32 bits as they are written.
 */
#include "assetkit/VmpkWriter.h"

#include <zlib.h>

#include <filesystem>

#include "assetkit/Description.h"
#include "rt/Charset.h"
#include "assetkit/Deflate.h"
#include "rt/Error.h"
#include "rt/FileUtil.h"
#include "rt/Json.h"

namespace assetkit {

namespace {

constexpr size_t kMaxMember = size_t{256} << 20;

void le32(std::vector<uint8_t>& out, size_t v) {
    if (v > 0xFFFFFFFFu) throw rt::RangeError("a package above 4 GiB");
    for (int s = 0; s < 32; s += 8) out.push_back(static_cast<uint8_t>(v >> s));
}


}  // namespace

std::vector<uint8_t> VmpkWriter::package(const std::vector<Member>& members, uint8_t version) {
    // Bodies are built before the table, because each offset depends on the sizes of the bodies
    // before it.
    std::vector<std::vector<uint8_t>> bodies;
    for (const Member& m : members) {
        std::vector<uint8_t> body;
        if (m.raw) {
            body = m.texture;
        } else {
            body = {0x01, 0x00};
            std::vector<uint8_t> layout;
            if (m.layout) layout = Deflate::pack(rt::encodeText(*m.layout, rt::Charset::Cp936));
            le32(body, layout.size());
            body.insert(body.end(), layout.begin(), layout.end());
            le32(body, m.texture.size());
            body.insert(body.end(), m.texture.begin(), m.texture.end());
        }
        bodies.push_back(std::move(body));
    }
    std::vector<uint8_t> out = {'V', 'N', 'F', version};
    le32(out, members.size());
    // Offsets count from the package's first byte: with two members the table ends at 8 + 72, so
    // the first body lies at 80 and the second at 80 plus the first one's size.
    size_t offset = 8 + 36 * members.size();
    for (size_t i = 0; i < members.size(); ++i) {
        std::vector<uint8_t> name = rt::encodeText(members[i].name, rt::Charset::Cp936);
        // The limit holds for encoded bytes, so 16 two-byte characters fill it; a name of 32 bytes
        // has no closing zero.
        if (name.size() > 32) throw rt::ArgumentError("member name above 32 bytes: " + members[i].name);
        name.resize(32, 0);
        out.insert(out.end(), name.begin(), name.end());
        le32(out, offset);
        offset += bodies[i].size();
    }
    for (const auto& b : bodies) out.insert(out.end(), b.begin(), b.end());
    return out;
}

std::vector<uint8_t> VmpkWriter::file(std::span<const uint8_t> package, bool trailer) {
    std::vector<uint8_t> out = Deflate::pack(package);
    if (trailer) {
        uLong crc = crc32(0, out.data(), static_cast<uInt>(out.size()));
        std::string text = "crc_" + std::to_string(crc);
        // The text has at most 4 + 10 characters, so this only pads, with two zeros or more.
        text.resize(16, '\0');
        out.insert(out.end(), text.begin(), text.end());
    }
    return out;
}

VmpkWriter::Package VmpkWriter::fromSource(std::string_view json, const std::string& baseFolder) {
    using D = Description;
    namespace fs = std::filesystem;
    rt::Value d = rt::JSON::parse(json);
    auto path = [&](const std::string& name) { return (fs::path(baseFolder) / name).string(); };
    Package p;
    p.trailer = D::flag(d, "trailer");
    p.version = static_cast<uint8_t>(D::integer(d, "version", 1));
    for (const rt::Value& m : D::list(d, "members")) {
        Member member;
        member.name = D::text(m, "name", "", true);
        member.raw = D::text(m, "form", "layout") == "raw";
        member.texture = rt::readFileBytes(path(D::text(m, "texture", "", true)), kMaxMember);
        // A layout file wins over inline text; an empty "layoutText" still sets a layout, an empty
        // "layout" does not.
        if (std::string layout = D::text(m, "layout"); !layout.empty())
            member.layout = rt::readFileText(path(layout), kMaxMember);
        else if (!D::member(m, "layoutText").isNullish())
            member.layout = D::text(m, "layoutText");
        p.members.push_back(std::move(member));
    }
    return p;
}

}  // namespace assetkit
