// The spell effect table's source checks and the sounds it names.
#include <gtest/gtest.h>

#include <string>

#include "assetkit/MagicTableWriter.h"
#include "rt/Error.h"

namespace {

using assetkit::MagicTableWriter;

// Builds a table with all six sections in which a test can vary two places: fly becomes the
// content of magicFly, and extra lands just before the closing root tag. The fixed rest has to
// stay valid, or every case would report that error in place of its own. It also shows that
// id_default is accepted in magicStart, though magicFly refuses it.
std::string table(const std::string& fly, const std::string& extra = "") {
    return "<magicinfo><magicFly>" + fly + "</magicFly><magicStart><id_default frame=\"6\"/></magicStart>" +
           "<magicBomb><id_4 isClonepcells=\"true\" locals=\"0*1#1*0\" islocalstart=\"x\" nosound=\"1\"/></magicBomb>" +
           "<magicGround/><magicLast/><magicLock/>" + extra + "</magicinfo>";
}

TEST(MagicTable, SourcesAreCheckedBySectionEntryAndColumn) {
    EXPECT_NO_THROW(MagicTableWriter::check(table(R"(<id_1 frame="6" blend="add" dir="1"/><id_2 soundid="-3"/>)")));
    const struct {
        std::string xml;
        const char* says;
    } bad[] = {
        {table(R"(<id_1 frame="6"/><id_1 frame="2"/>)"), "magicFly: the entry id_1 repeats"},
        {table(R"(<id_x/>)"), "magicFly: the entry id_x is not id_<number>"},
        {table(R"(<id_default/>)"), "magicFly: the entry id_default is not id_<number>"},
        {table(R"(<id_1 frame="six"/>)"), "magicFly.id_1: bad frame \"six\""},
        {table(R"(<id_1 dir="true"/>)"), "magicFly.id_1: bad dir \"true\""},
        {table(R"(<id_1 blend="glow"/>)"), "magicFly.id_1: bad blend \"glow\""},
        {table(R"(<id_1 speed="2"/>)"), "magicFly.id_1: unknown column speed"},
        {table("", "<magicLock/>"), "magicinfo: the section magicLock repeats"},
        {table("", "<magicSound/>"), "magicinfo: unknown section magicSound"},
        {"<magicinfo><magicFly/></magicinfo>", "magicinfo: the section magicBomb is missing"},
    };
    for (const auto& b : bad) {
        try {
            MagicTableWriter::check(b.xml);
            ADD_FAILURE() << b.says;
        } catch (const rt::ArgumentError& e) {
            // The whole message is compared, so section, entry, column and wording are all pinned.
            EXPECT_EQ(std::string(e.what()), b.says);
        }
    }
}

TEST(MagicTable, SoundsByKindWithTheirSoundIds) {
    const std::string t = "<magicinfo><magicStart><id_default/><id_3 soundid=\"0\"/></magicStart>"
                          "<magicFly><id_1/><id_2 soundid=\"1\"/><id_5 nosound=\"1\"/></magicFly>"
                          "<magicBomb><id_1 soundid=\"9\"/></magicBomb></magicinfo>";
    // An entry without a soundid, or with 0, uses its own number: id_1 gives 1 and id_3 gives 3.
    // The soundid 1 of id_2 names the same fly sound again, which is listed once, and nosound and
    // id_default add nothing. The result does not follow section order, since magicStart comes
    // first in the source.
    EXPECT_EQ(MagicTableWriter::sounds(t),
              (std::vector<std::string>{"sound_magic_1_fly", "sound_magic_3_start", "sound_magic_9_bomb"}));
}

}  // namespace
