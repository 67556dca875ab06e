// One description of a layout document (the dialog, or one control), in either encoding:
//
//   JSON  an object; a member is its value (undefined when absent), a list is an array.
//   XML   an element list; a member is the text of the child elements of that name (the empty
//         text when there are none), a list is the repeated elements of that name; attributes
//         are never read, and every member counts as present.
//
// Reading a member of a null or undefined JSON value throws the null-reference error.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rt/Value.h"
#include "rt/Xml.h"

namespace component {

class LayoutItem {
public:
    static LayoutItem fromJson(rt::Value value);
    static LayoutItem fromXml(rt::XmlList list);

    bool isXml() const { return xml_ != nullptr; }
    // The member as stored: JSON its value, XML its text.
    rt::Value raw(std::string_view key) const;
    bool has(std::string_view key) const;
    // The member as text; none for an absent or null JSON member.
    std::optional<std::string> text(std::string_view key) const;
    // The member description (JSON: the value, XML: the elements of that name).
    LayoutItem member(std::string_view key) const;
    // The entries of a list member (JSON: an array's elements, none for another value).
    std::vector<LayoutItem> list(std::string_view key) const;

    // Conversions of a member by the layout rules.
    int32_t parsedInt(std::string_view key) const;
    bool boolean(std::string_view key) const;
    int32_t numberInt(std::string_view key) const;
    uint32_t colour(std::string_view key) const;
    double number(std::string_view key) const;

private:
    // XML: the members' texts by local name (several elements of a name joined), read on the
    // first lookup and shared by copies; the entries of a list share one table, each item its
    // range of it.
    struct XmlMembers {
        std::vector<rt::XmlList::ChildText> byName;
        // A short signature of each name (length and three letters), compared first.
        std::vector<uint32_t> signatures;
        // Appends the members of one item, several elements of a name joined at the first one's
        // place; answers the item's first index.
        uint32_t append(const rt::XmlList& item);
        uint32_t append(const rt::Xml& item);

    private:
        uint32_t joinRepeated(size_t begin);
    };
    // Whether the key is read from the XML members (a name with a prefix, or "*", is looked up
    // as written).
    bool fromIndex(std::string_view key) const {
        return xml_ && key.find(':') == std::string_view::npos && key != "*";
    }
    // A JSON object: its members are read in place.
    bool isObject() const { return !xml_ && json_.isObject(); }
    // The member of a JSON object in place (undefined when absent).
    const rt::Value* objectMember(std::string_view key) const;
    // The text of an XML member ("" when there is none).
    std::string_view xmlText(std::string_view key) const;
    void checkReadable() const;
    // XML: the elements this item reads (all of the list, or its entry xmlEntry_).
    rt::XmlList xmlItems() const;
    rt::Value json_;
    std::shared_ptr<const rt::XmlList> xml_;
    int32_t xmlEntry_ = -1;
    mutable std::shared_ptr<const XmlMembers> members_;
    mutable uint32_t membersBegin_ = 0;
    mutable uint32_t membersEnd_ = 0;
    // One bit per member name's signature (bit signature % 64): a name whose bit is clear is
    // absent without a look at the table.
    mutable uint64_t membersMask_ = 0;
    void noteMembers(const XmlMembers& m, uint32_t begin) const;
};

}  // namespace component
