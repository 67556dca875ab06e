// The kit's layout files: the XML encoding of members, lists and nesting, and refused sources.
#include <gtest/gtest.h>

#include "assetkit/LayoutWriter.h"
#include "rt/Error.h"
#include "rt/Xml.h"

namespace {

using assetkit::LayoutWriter;

// The list under "controls" gets no wrapper element: each entry becomes its own controls element
// directly under dialog, so child("controls") has length 2 and can be indexed.
TEST(LayoutWriter, XmlEncodingRepeatsListEntriesAndEscapesText) {
    const std::string xml = LayoutWriter::xml(
        R"({"dialog": {"rect": "0,0,1,2", "controls": [{"id": 1, "title": "a<b&c"}, {"id": 2}]}})");
    rt::Xml doc = rt::Xml::parse(xml);
    EXPECT_EQ(doc.name(), "layout");
    auto controls = doc.child("dialog").child("controls");
    ASSERT_EQ(controls.length(), 2);
    EXPECT_EQ(controls[0].child("title").text(), "a<b&c");
    EXPECT_EQ(controls[1].child("id").text(), "2");
    EXPECT_EQ(doc.child("dialog").child("rect").text(), "0,0,1,2");
}

// Two error types are kept apart. A source that breaks off or has no object at its top gives
// SyntaxError, while a well-formed object without a dialog gives ArgumentError.
TEST(LayoutWriter, RefusesSourcesThatAreNoLayout) {
    EXPECT_THROW(LayoutWriter::xml("[1]"), rt::SyntaxError);
    EXPECT_THROW(LayoutWriter::xml(R"({"controls": []})"), rt::ArgumentError);
    EXPECT_THROW(LayoutWriter::write("{", LayoutWriter::Encoding::Json, false), rt::SyntaxError);
}

}  // namespace
