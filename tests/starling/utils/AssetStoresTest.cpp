// The six stores: replacing, reading, listing and removing, the whole-store operations, the file
// version table and storage files.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AssetFixture.h"
#include "assetkit/VersionListWriter.h"
#include "rt/DynamicObject.h"
#include "rt/File.h"
#include "rt/Xml.h"
#include "starling/textures/Texture.h"
#include "starling/textures/TextureAtlas.h"

namespace {

using starling::textures::Texture;
using starling::textures::TextureAtlas;

// Supplies small opaque red textures and atlases with one region for the store tests. Every call
// builds a new object, so a test can tell a replaced entry from its replacement by pointer and by
// isDisposed.
class AssetStores : public testsupport::AssetFixture {
protected:
    // The colour is ARGB: full alpha, full red.
    static std::shared_ptr<Texture> texture(int w = 4) { return Texture::fromColor(w, 4, 0xFFFF0000); }
    static std::shared_ptr<TextureAtlas> atlasOf(const std::shared_ptr<Texture>& t, const char* sub) {
        auto a = std::make_shared<TextureAtlas>(t);
        a->addRegion(sub, {0, 0, 2, 2});
        return a;
    }
    // Enqueues a name so that the register holds its key.
    void registerName(const std::string& path) { assets->enqueueWithName(path); }
};

TEST_F(AssetStores, ReplacingFollowsEachStoresRuleAndTheSameObjectIsLeftAlone) {
    // Textures: the same object again stays usable; another one disposes the first.
    auto t1 = texture(), t2 = texture();
    // Adding the object that is already stored must not count as a replacement, since disposing
    // the old entry would then destroy the new one as well.
    assets->addTexture("t", t1);
    assets->addTexture("t", t1);
    EXPECT_FALSE(t1->isDisposed());
    assets->addTexture("t", t2);
    EXPECT_TRUE(t1->isDisposed());
    EXPECT_EQ(assets->getTexture("t"), t2);

    // Atlases: over the same texture nothing is disposed; "textureAdded" each time.
    std::vector<std::string> added;
    assets->addEventListener("textureAdded", rt::fn([&](rt::Event& e) { added.push_back(e.data.toString()); }));
    auto shared = texture();
    // Both atlases stand on one texture. Disposing the first on replacement would take that
    // texture away from the second, so the store compares the textures and not just the atlases.
    auto a1 = atlasOf(shared, "x"), a2 = atlasOf(shared, "y");
    assets->addTextureAtlas("a", a1);
    assets->addTextureAtlas("a", a2);
    EXPECT_FALSE(a1->isDisposed());
    EXPECT_EQ(assets->getTextureAtlas("a"), a2);
    // This atlas has a texture of its own, so the one it replaces is no longer needed and is
    // disposed.
    auto a3 = atlasOf(texture(), "z");
    assets->addTextureAtlas("a", a3);
    EXPECT_TRUE(a2->isDisposed());
    EXPECT_EQ(added, (std::vector<std::string>{"a", "a", "a"}));

    // Byte arrays: the same array keeps its bytes; another one empties the first.
    auto b1 = std::make_shared<rt::ByteArray>("abc", 3);
    assets->addByteArray("b", b1);
    assets->addByteArray("b", b1);
    EXPECT_EQ(b1->length(), 3u);
    // The replaced array is emptied in place: whoever still holds b1 sees its length drop from 3
    // to 0.
    assets->addByteArray("b", std::make_shared<rt::ByteArray>("z", 1));
    EXPECT_EQ(b1->length(), 0u);
    // Null is not stored. The one-byte array added before stays in place.
    assets->addByteArray("b", nullptr);
    EXPECT_EQ(assets->getByteArray("b")->length(), 1u);

    // XML and objects are replaced.
    assets->addXml("x", rt::Xml::parse("<a/>"));
    // Nothing has to be released for XML and plain objects, so the later value simply takes the
    // name.
    assets->addXml("x", rt::Xml::parse("<b/>"));
    EXPECT_EQ(assets->getXml("x").name(), "b");
    assets->addObject("o", rt::Value(1));
    assets->addObject("o", rt::Value(2));
    EXPECT_EQ(assets->getObject("o").toInt(), 2);
}

TEST_F(AssetStores, TexturesAreLookedUpDirectlyThenInAtlasesInStoreOrder) {
    assets->addTextureAtlas("first", atlasOf(texture(8), "shared"));
    assets->addTextureAtlas("second", atlasOf(texture(8), "shared"));
    // Replacing "first" keeps its place in the order. If it moved to the end, the lookup by region
    // name would find the one in "second" instead.
    assets->addTextureAtlas("first", atlasOf(assets->getTextureAtlas("first")->texture(), "shared"));
    EXPECT_EQ(assets->getTexture("shared"), assets->getTextureInAtlas("first", "shared"));
    // A direct entry ends the search, also when it holds null.
    assets->addTexture("shared", nullptr);
    EXPECT_EQ(assets->getTexture("shared"), nullptr);
    // An unknown atlas gives null, even though the region name exists elsewhere.
    EXPECT_EQ(assets->getTextureInAtlas("none", "shared"), nullptr);

    assets->addXml("ui_base", rt::Xml::parse("<a/>"));
    assets->addXml("main_UI", rt::Xml::parse("<a/>"));
    assets->addXml("other", rt::Xml::parse("<a/>"));
    // The filter matches anywhere in the name and minds the case: "U" finds main_UI, "ui" finds
    // ui_base alone, and "_" finds both. The result is sorted, as main_UI comes first although it
    // was added second.
    EXPECT_EQ(assets->getXmlNames("U"), std::vector<std::string>{"main_UI"});
    EXPECT_EQ(assets->getXmlNames("ui"), (std::vector<std::string>{"ui_base"}));
    EXPECT_EQ(assets->getXmlNames("_"), (std::vector<std::string>{"main_UI", "ui_base"}));
    // Names are not made unique: one comes from the direct entry, though it holds null, and one
    // from each of the two atlases.
    EXPECT_EQ(assets->getTextureNames("sha"), (std::vector<std::string>{"shared", "shared", "shared"}));
    EXPECT_EQ(assets->getTextureAtlasNames(), (std::vector<std::string>{"first", "second"}));
}

TEST_F(AssetStores, RemovalsForgetTheirNames) {
    // The key is the file name without folder and extension, but layout files keep theirs as a
    // suffix: pack.xml is held as "pack_xml" and pack.fnt as "pack_fnt".
    for (const char* p : {"ui/pack.vmpk", "ui/pack.xml", "ui/pack.fnt", "d/doc.xml", "d/raw.bin"})
        registerName(p);
    auto t = texture();
    assets->addTexture("pack", t);
    assets->addTextureAtlas("pack", atlasOf(t, "r"));
    // Removing the atlas also removes the texture stored under the same name and the keys of the
    // image and both layout files. Afterwards the whole set can be enqueued again.
    assets->removeTextureAtlas("pack");
    EXPECT_TRUE(t->isDisposed());
    EXPECT_EQ(assets->getTexture("pack"), nullptr);
    EXPECT_EQ(assets->getTextureAtlas("pack"), nullptr);
    for (const char* key : {"pack", "pack_xml", "pack_fnt"})
        EXPECT_FALSE(assets->itemsMap().contains(key)) << key;

    assets->addXml("doc", rt::Xml::parse("<a/>"));
    // In contrast to an atlas, an XML entry does not give up its "_xml" key when it is removed.
    assets->removeXml("doc");
    EXPECT_TRUE(assets->itemsMap().contains("doc_xml")) << "the key of a layout file is its own";
    auto bytes = std::make_shared<rt::ByteArray>("abc", 3);
    assets->addByteArray("raw", bytes);
    // With false the array leaves the store and its key is dropped, but the bytes stay for whoever
    // still holds it.
    assets->removeByteArray("raw", false);
    EXPECT_EQ(bytes->length(), 3u);
    EXPECT_FALSE(assets->itemsMap().contains("raw"));

    // The placeholder is shared: no removal disposes it.
    auto bad = assets->badtexture();
    EXPECT_EQ(bad->width(), 1);
    // The placeholder goes through three ways of losing an entry: as the texture beside a removed
    // atlas, as that atlas's own texture, and as a texture replaced by another.
    assets->addTexture("gone", bad);
    assets->addTextureAtlas("gone", std::make_shared<TextureAtlas>(bad));
    assets->removeTextureAtlas("gone");
    assets->addTexture("gone2", bad);
    assets->addTexture("gone2", texture());
    EXPECT_FALSE(bad->isDisposed());

    // An atlas that holds whole textures reports their names when disposed.
    registerName("pics/whole.png");
    // This atlas has no texture of its own and holds a complete one as a sub texture. Removing it
    // disposes that texture and also clears the key "whole", which differs from the atlas name
    // "pics".
    auto folder = std::make_shared<TextureAtlas>(nullptr);
    auto whole = texture();
    folder->addSubTexture("whole", whole);
    assets->addTextureAtlas("pics", folder);
    assets->removeTextureAtlas("pics");
    EXPECT_TRUE(whole->isDisposed());
    EXPECT_FALSE(assets->itemsMap().contains("whole"));
}

TEST_F(AssetStores, DisposeReleasesTexturesAndAtlasesWhilePurgeEmptiesEverything) {
    for (const char* p : {"a/t.png", "a/at.png", "a/doc.xml", "a/b.bin"}) registerName(p);
    auto t = texture();
    assets->addTexture("t", t);
    assets->addTextureAtlas("at", atlasOf(texture(), "s"));
    assets->addXml("doc", rt::Xml::parse("<a/>"));
    auto bytes = std::make_shared<rt::ByteArray>("abc", 3);
    assets->addByteArray("b", bytes);
    // Textures and atlases are disposed and leave their stores along with their keys. The other
    // stores keep their entries, so a byte array is still found afterwards but has no content.
    assets->dispose();
    EXPECT_TRUE(t->isDisposed());
    EXPECT_EQ(assets->getTexture("t"), nullptr);
    EXPECT_EQ(assets->getTextureAtlas("at"), nullptr);
    EXPECT_FALSE(assets->getXml("doc").isNull()) << "XML entries stay";
    EXPECT_EQ(assets->getByteArray("b"), bytes);
    EXPECT_EQ(bytes->length(), 0u) << "byte arrays stay, emptied";
    EXPECT_FALSE(assets->itemsMap().contains("t"));

    // Goes further than dispose: the stores and the register of names are empty, so any file may
    // be enqueued as if for the first time.
    assets->purge();
    EXPECT_TRUE(assets->getXml("doc").isNull());
    EXPECT_EQ(assets->getByteArray("b"), nullptr);
    EXPECT_TRUE(assets->itemsMap().empty());
}

TEST_F(AssetStores, FileVersionKeysAndStorageFiles) {
    // A key given twice takes the later version, so ui_ui_base.vmpk has 4 and not 3.
    AssetManager::InitFileVersionInfo(rt::Xml::parse(assetkit::VersionListWriter::versions(
        R"({"ui_ui_base.vmpk":"3","empty.png":"","a_b\\c.png":"7","ui_ui_base.vmpk":"4"})")));
    // A path is turned into a key by dropping the scheme and "assets/", treating "//" as one slash
    // and writing "_" for "/". So "app:/assets/ui//ui_base.vmpk" becomes "ui_ui_base.vmpk". A
    // missing or empty version gives an empty text without the "?".
    struct Case {
        const char* file;
        const char* version;
    } cases[] = {
        {"app:/assets/ui//ui_base.vmpk", "?4"},
        {"assets/ui/ui_base.vmpk", "?4"},
        {"app-storage:/ui/ui_base.vmpk", "?4"},
        {"ui\\ui_base.vmpk", "?4"},
        {"a\\b\\c.png", "?7"},  // only the first "\" becomes "/"
        {"empty.png", ""},
        {"missing.png", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(AssetManager::GetFileVersion(c.file), c.version) << c.file;
    // The table is static and would outlive this test, so it is emptied again.
    AssetManager::InitFileVersionInfo(rt::Xml());

    EXPECT_EQ(AssetManager::getStorageFileByte("none/crc2.data"), nullptr);
    dir.write("storage/pack/crc2.data", "12");
    // The file's bytes go in from byte 0, whatever the position was, and the array is not
    // shortened: "12" over "abcdef" leaves "12cdef". The length of a reused array therefore says
    // nothing about the length of the file.
    auto into = std::make_shared<rt::ByteArray>("abcdef", 6);
    into->setPosition(4);
    EXPECT_EQ(AssetManager::getStorageFileByte("pack/crc2.data", into), into);
    EXPECT_EQ(into->toString(), "12cdef");
    EXPECT_EQ(into->position(), 0u);
    EXPECT_EQ(AssetManager::getStorageFileByte("pack/crc2.data")->toString(), "12");
}

TEST_F(AssetStores, TheFileVersionListComesFromTheFirstFileFound) {
    using assetkit::VersionListWriter;
    // Gives the text under "files", which the lists below use as a marker for the file they came
    // from.
    auto filesOf = [](AssetManager& m) {
        const rt::Value* files = m.fileversion().asObject()->find("files");
        return files ? files->toString() : std::string("<none>");
    };
    EXPECT_EQ(AssetManager().fileversion().asObject()->find("files")->isObject(), true);
    app("filesversion.json", VersionListWriter::fileList(R"({"files":"app"})", false));
    // A new manager is made for each step, because one that has read its list keeps it.
    EXPECT_EQ(filesOf(*std::make_shared<AssetManager>()), "app");
    store("filesversion.json", VersionListWriter::fileList(R"({"files":"stored"})", false));
    EXPECT_EQ(filesOf(*std::make_shared<AssetManager>()), "stored");
    // The order of search is lastversion.json in storage, filesversion.json in storage, then the
    // application folder. The text outside ASCII also shows that the characters survive the
    // packing.
    store("lastversion.json", VersionListWriter::fileList(R"({"files":"最新"})", true));
    EXPECT_EQ(filesOf(*std::make_shared<AssetManager>()), "最新");
    // A broken list raises nothing, but the search does not move on either: the next file would
    // have given the text "stored", while here "files" is the built-in object.
    store("lastversion.json", testsupport::textBytes("{broken"));
    auto fallback = std::make_shared<AssetManager>();
    EXPECT_TRUE(fallback->fileversion().asObject()->find("files")->isObject());
}

}  // namespace
