// The texture package decoder: member forms, layouts, duplicate keys, member selection, the
// package file's check trailer, and packages whose directory, offsets or lengths point outside
// their bytes.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assetkit/ImageWriter.h"
#include "assetkit/VmpkWriter.h"
#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "starling/textures/AtfData.h"
#include "starling/utils/AssetManager.h"
#include "support/LogCapture.h"

namespace {

using assetkit::VmpkWriter;
using starling::textures::AtfData;
using starling::utils::AssetManager;
using starling::utils::VNFFile;
using Member = VmpkWriter::Member;

// Copies the bytes, so decoding cannot change the vector a test compares with later.
std::shared_ptr<rt::ByteArray> array(const std::vector<uint8_t>& b) {
    return std::make_shared<rt::ByteArray>(b);
}

// Null and an empty array both come out as an empty vector; where the difference matters, test the
// pointer itself.
std::vector<uint8_t> bytesOf(const std::shared_ptr<rt::ByteArray>& b) {
    return b ? b->vector() : std::vector<uint8_t>{};
}

// The array handed to the decoder is gone afterwards. Tests that look at its length or byte order
// build it themselves and call SyncProcessVmpk directly.
std::shared_ptr<VNFFile> decode(const std::vector<uint8_t>& package) {
    return AssetManager::getme()->SyncProcessVmpk(array(package));
}

// Overwrites four bytes, lowest first: 1000 (0x3E8) becomes E8 03 00 00. The vector does not grow,
// so at + 4 must not exceed its size.
void putLe32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

TEST(AssetPackage, MembersInLayoutAndRawForm) {
    // One member named a.png at offset 44: 01 00, L = 0, T = 3 and three bytes.
    std::vector<uint8_t> one = VmpkWriter::package({{"a.png", {7, 8, 9}, std::nullopt}});
    // 44 is the 8-byte head (signature, version, count) plus one 36-byte directory entry. An entry
    // has its offset 32 bytes in, so the first offset starts at byte 8 + 32 = 40, and its low byte
    // is 44.
    ASSERT_EQ(one.size(), 44u + 2 + 4 + 4 + 3);
    EXPECT_EQ(one[40], 44);
    auto bytes = array(one);
    auto vnf = AssetManager::getme()->SyncProcessVmpk(bytes);
    ASSERT_NE(vnf, nullptr);
    EXPECT_EQ(vnf->filecount, 1);
    // Members are keyed by their name without the extension.
    EXPECT_EQ(bytesOf(*vnf->filemap.find("a")), (std::vector<uint8_t>{7, 8, 9}));
    EXPECT_TRUE(vnf->xmlmap.empty());
    EXPECT_EQ(vnf->data, nullptr);
    // The decoder switches the caller's array to little endian and leaves it so; later reads from
    // the same array have to expect that.
    EXPECT_EQ(bytes->byteOrder(), rt::ByteOrder::LittleEndian);
    EXPECT_EQ(bytes->length(), one.size()) << "the package bytes stay";

    // A raw member runs to the end of the package, through the member after it.
    std::vector<uint8_t> two = VmpkWriter::package(
        {{"r.atf", {1, 2}, std::nullopt, true}, {"s.png", {3}, "<TextureAtlas imagePath='s.png'/>"}});
    vnf = decode(two);
    ASSERT_NE(vnf, nullptr);
    // Two entries push the first member to 8 + 72 = 80. A raw member has no length field, so "r"
    // takes everything from 80 on, the bytes of "s" included.
    const size_t rAt = 8 + 36 * 2;
    EXPECT_EQ(bytesOf(*vnf->filemap.find("r")),
              std::vector<uint8_t>(two.begin() + long(rAt), two.end()));
    EXPECT_EQ(bytesOf(*vnf->filemap.find("s")), (std::vector<uint8_t>{3}));
    EXPECT_EQ(vnf->xmlmap.find("s")->attribute("imagePath"), "s.png");
    EXPECT_EQ(vnf->xmlmap.find("r"), nullptr);
}

TEST(AssetPackage, ABadLayoutCostsOnlyItsLayoutAndLaterDuplicatesReplaceTextures) {
    testsupport::LogCapture log;
    auto vnf = decode(VmpkWriter::package({{"m1.png", {1}, "<not xml"}, {"m2.png", {2}, "<B 名='值'/>"}}));
    ASSERT_NE(vnf, nullptr);
    EXPECT_EQ(bytesOf(*vnf->filemap.find("m1")), (std::vector<uint8_t>{1}));
    EXPECT_EQ(vnf->xmlmap.find("m1"), nullptr);
    EXPECT_EQ(vnf->xmlmap.find("m2")->attribute("名"), "值") << "layouts are gb2312";
    // One trace for two layouts: m1's failed to parse, m2's did not.
    ASSERT_EQ(log.traces().size(), 1u);
    EXPECT_EQ(log.traces()[0].rfind("Could not parse XML: ", 0), 0u);

    // Two entries with one key: the later texture wins; a layout only by a later one that has one.
    vnf = decode(VmpkWriter::package({{"d.png", {1}, "<A/>"}, {"d.atf", {2}, std::nullopt}}));
    // The key drops the extension, so d.png and d.atf meet under "d". The second brings no layout,
    // and the first one's stays beside the new texture.
    EXPECT_EQ(bytesOf(*vnf->filemap.find("d")), (std::vector<uint8_t>{2}));
    EXPECT_EQ(vnf->xmlmap.find("d")->name(), "A");
    vnf = decode(VmpkWriter::package({{"d.png", {1}, "<A/>"}, {"d.x", {2}, "<B/>"}}));
    EXPECT_EQ(vnf->xmlmap.find("d")->name(), "B");
    EXPECT_EQ(vnf->filemap.size(), 1u);
}

// With one member the wanted name is not looked at. With several, no name means the first member
// and a name must match exactly one of the keys; a miss gives null and appends no layout.
TEST(AssetPackage, MemberSelection) {
    auto single = decode(VmpkWriter::package({{"only.png", {5}, "<A/>"}}));
    auto pair = decode(VmpkWriter::package({{"p.png", {1}, "<P/>"}, {"q.png", {2}, "<Q/>"}}));
    auto empty = decode(VmpkWriter::package({}));
    ASSERT_TRUE(single && pair && empty);
    // The cases hold raw pointers into these three packages, which therefore have to outlive the
    // loop.
    struct Case {
        VNFFile* vnf;
        std::optional<std::string> name;
        std::vector<uint8_t> bytes;  // empty: null
        const char* layout;          // "": nothing appended
    } cases[] = {
        {single.get(), std::nullopt, {5}, "A"},
        {single.get(), "wrong", {5}, "A"},
        {pair.get(), std::nullopt, {1}, "P"},
        {pair.get(), "q", {2}, "Q"},
        {pair.get(), "wrong", {}, ""},
        {empty.get(), std::nullopt, {}, ""},
        {empty.get(), "x", {}, ""},
    };
    for (const Case& c : cases) {
        std::vector<rt::Xml> xmls;
        auto bytes = AssetManager::processVNF(*c.vnf, c.name, &xmls);
        EXPECT_EQ(bytesOf(bytes), c.bytes) << c.name.value_or("<null>");
        EXPECT_EQ(xmls.empty() ? std::string() : xmls[0].name(), c.layout)
            << c.name.value_or("<null>");
    }
    // The package keeps its members: the same array again.
    EXPECT_EQ(AssetManager::processVNF(*pair, "q", nullptr), AssetManager::processVNF(*pair, "q", nullptr));
}

TEST(AssetPackage, SignatureAndVersion) {
    // The signature matches but the bytes end before the version, which is an error; a wrong
    // version, another signature or no bytes at all just give null.
    EXPECT_THROW(decode({'V', 'N', 'F'}), rt::EOFError);
    EXPECT_EQ(decode({'V', 'N', 'F', 2, 0, 0, 0, 0}), nullptr);
    EXPECT_EQ(decode({'A', 'T', 'F', 1}), nullptr);
    EXPECT_EQ(decode({}), nullptr);
    // A count with its top bit set reads as negative: no members.
    auto vnf = decode({'V', 'N', 'F', 1, 0, 0, 0, 0x80});
    ASSERT_NE(vnf, nullptr);
    EXPECT_LT(vnf->filecount, 0);
    EXPECT_TRUE(vnf->filemap.empty());

    rt::ByteArray png(std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A});
    EXPECT_TRUE(AtfData::isPngData(&png));
    auto head = assetkit::ImageWriter::png(assetkit::Image{300, 2, std::vector<uint8_t>(300 * 2 * 4)});
    // Twenty bytes reach just past the width: 8 of signature, 4 of chunk length, 4 of chunk type
    // and 4 of width. The height sits in bytes 20 to 23. A width of 300 needs two bytes, so a
    // wrong byte order would show.
    rt::ByteArray twenty(std::vector<uint8_t>(head.begin(), head.begin() + 20));
    EXPECT_EQ(AtfData::getPngWidth(&twenty), 300);
    EXPECT_EQ(twenty.position(), 20u);
    EXPECT_EQ(AtfData::getPngHeight(&twenty), 0) << "the height needs 24 bytes";
}

TEST(AssetPackage, PackagesPointingOutsideTheirBytesAreRefused) {
    const std::vector<uint8_t> good =
        VmpkWriter::package({{"a.png", {1, 2, 3}, "<A/>"}, {"b.png", {4}, std::nullopt}});
    const size_t a = 8 + 36 * 2;  // the first member's offset
    // Edits a copy, so a case damages one field and leaves the good package intact for the next.
    auto with = [&](auto edit) {
        std::vector<uint8_t> b = good;
        edit(b);
        return b;
    };
    struct Case {
        const char* why;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"count beyond the directory", with([](auto& b) { putLe32(b, 4, 1000); })},
        {"count of 2^31 - 1", with([](auto& b) { putLe32(b, 4, 0x7FFFFFFF); })},
        {"offset beyond the end", with([&](auto& b) { putLe32(b, 8 + 32, uint32_t(b.size())); })},
        {"offset far beyond", with([](auto& b) { putLe32(b, 8 + 32, 0xFFFFFFF0u); })},
        {"layout length beyond", with([&](auto& b) { putLe32(b, a + 2, 0xFFFFFFFFu); })},
        {"texture length beyond", with([&](auto& b) {
             // The texture length follows the layout, at a + 2 (form) + 4 (layout length) + l. Two
             // bytes of l are enough, as this layout is far shorter than 65536 bytes.
             uint32_t l = b[a + 2] | b[a + 3] << 8;
             putLe32(b, a + 6 + l, 0x7FFFFFFF);
         })},
        {"layout form at the last bytes", with([&](auto& b) {
             // The second entry is pointed at the two appended bytes: the form mark 01 00 is
             // there, but the package ends where the layout length should start.
             b.insert(b.end(), {0x01, 0x00});
             putLe32(b, 8 + 36 + 32, uint32_t(b.size() - 2));
         })},
        {"layout that does not inflate", with([&](auto& b) { b[a + 6] ^= 0xFF; b[a + 8] ^= 0xFF; })},
    };
    for (const Case& c : cases) {
        auto bytes = array(c.bytes);
        EXPECT_THROW(AssetManager::getme()->SyncProcessVmpk(bytes), rt::Error) << c.why;
        // A refusal leaves the caller's package at its full length.
        EXPECT_EQ(bytes->length(), c.bytes.size()) << c.why;
    }

    // Raw members that each run to the end are capped together like inflate output.
    std::vector<Member> raws;
    // Each member is 1000 bytes but runs to the package's end, so they come to about 8000, 7000
    // and so on down to 1000, some 36000 together. No single one passes the cap of 20000; their
    // sum does.
    for (int i = 0; i < 8; ++i)
        raws.push_back({"r" + std::to_string(i) + ".atf", std::vector<uint8_t>(1000, 7), std::nullopt, true});
    const size_t cap = rt::ByteArray::maxUncompressedSize();
    rt::ByteArray::setMaxUncompressedSize(20000);
    EXPECT_THROW(decode(VmpkWriter::package(raws)), rt::RangeError);
    // The limit is static and would carry over into later tests. EXPECT is used above rather than
    // ASSERT, so a failure there still reaches this line.
    rt::ByteArray::setMaxUncompressedSize(cap);
    EXPECT_EQ(decode(VmpkWriter::package(raws))->filemap.size(), 8u);
}

TEST(AssetPackage, ThePackageFileIsInflatedAfterItsTrailerIsCut) {
    auto assets = AssetManager::getme();
    const std::vector<uint8_t> package =
        VmpkWriter::package({{"ui.png", {9, 9}, "<TextureAtlas imagePath='ui.png'/>"}});
    for (bool trailer : {true, false}) {
        // Both forms end in the same result: with a trailer processVmpk cuts it and inflates the
        // rest, without one it gets the package already inflated.
        auto file = array(VmpkWriter::file(package, trailer));
        if (!trailer) file->uncompress();  // the loader inflates a zlib file before this step
        std::vector<rt::Xml> xmls;
        auto texture = assets->processVmpk(file, &xmls, "ui");
        EXPECT_EQ(bytesOf(texture), (std::vector<uint8_t>{9, 9})) << trailer;
        ASSERT_EQ(xmls.size(), 1u) << trailer;
        EXPECT_EQ(xmls[0].attribute("imagePath"), "ui.png");
    }
    // Other bytes pass as they are, also when they end like a trailer but do not inflate.
    std::vector<uint8_t> plain = {'a', 'b', 'c', 'r', 'c', '_', '1', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    auto bytes = array(plain);
    // Moved off zero, so the check below shows that processVmpk rewinds even bytes it passes
    // through.
    bytes->setPosition(5);
    // The very same array comes back, and its content shows that a trailer-like ending was not cut
    // off.
    EXPECT_EQ(assets->processVmpk(bytes, nullptr, "x"), bytes);
    EXPECT_EQ(bytes->vector(), plain);
    EXPECT_EQ(bytes->position(), 0u);
}

}  // namespace
