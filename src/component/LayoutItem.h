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
#include <deque>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rt/Value.h"
#include "rt/Xml.h"

namespace component {

// A member name of a layout description. The names the builder reads are known by their place
// in one table, fixed when the program is compiled, so an XML description reads them by index.
class LayoutKey {
public:
    // The known names.
    static constexpr std::string_view kNames[] = {
        "type",         "tip",           "disabletip",    "id",           "rect",          "title",
        "bgimageurl",   "bgimageidx",    "titlecolor",    "recid",        "tabidx",        "fontsize",
        "visible",      "parentid",      "location",      "hideshowtext", "maxvalue",      "frontimage",
        "frontimageidx", "touchstyle",   "labeltextloc",  "delay",        "joybtnimage",   "joybtnimageidx",
        "scrollbtnurl", "scrollbtnidx",  "sliderstyle",   "barstyle",     "atlas",         "noclosebtn",
        "closebtnimage", "closebtnx",    "closebtny",     "titleimage",   "titleimagey",   "titlenameimage",
        "titlenameimagey", "controls",   "dialog"};
    static constexpr int kKnown = static_cast<int>(std::size(kNames));
    static_assert(kKnown <= 64, "one mask bit per known name");

    // A name written in the code.
    consteval LayoutKey(const char* name) : name_(name) {  // NOLINT: literals convert
        for (int i = 0; i < kKnown; ++i)
            if (kNames[i] == name_) index_ = i;
        plain_ = name_.find(':') == std::string_view::npos && name_ != "*";
    }

    std::string_view name() const { return name_; }
    // The place in kNames, or -1 for another name.
    int index() const { return index_; }
    // Whether an XML description reads the name from its member table (a name with a prefix,
    // or "*", is looked up in the document as written).
    bool plain() const { return plain_; }

    // The place of a name in kNames, or -1 (for names met in a document).
    static int indexOf(std::string_view name);

private:
    std::string_view name_;
    int index_ = -1;
    bool plain_ = true;
};

// The text of a member: a view of the stored text (XML), or a text of its own (made from a JSON
// value), or none (an absent or null JSON member). A view stays valid while the description it
// was read from lives.
class LayoutText {
public:
    LayoutText() = default;
    static LayoutText stored(std::string_view text) {
        LayoutText t;
        t.state_ = State::Stored;
        t.stored_ = text;
        return t;
    }
    static LayoutText made(std::string text) {
        LayoutText t;
        t.state_ = State::Made;
        t.made_ = std::move(text);
        return t;
    }

    bool has_value() const { return state_ != State::None; }
    explicit operator bool() const { return has_value(); }
    // The text ("" for none).
    std::string_view operator*() const { return state_ == State::Made ? std::string_view(made_) : stored_; }
    std::string_view value_or(std::string_view other) const { return has_value() ? **this : other; }

private:
    enum class State : uint8_t { None, Stored, Made };
    State state_ = State::None;
    std::string_view stored_;
    std::string made_;
};

class LayoutItem {
public:
    static LayoutItem fromJson(rt::Value value);
    static LayoutItem fromXml(rt::XmlList list);

    bool isXml() const { return xml_ != nullptr; }
    // The member as stored: JSON its value, XML its text.
    rt::Value raw(LayoutKey key) const;
    bool has(LayoutKey key) const;
    // The member as text; none for an absent or null JSON member.
    LayoutText text(LayoutKey key) const;
    // The member description (JSON: the value, XML: the elements of that name).
    LayoutItem member(LayoutKey key) const;
    // The entries of a list member (JSON: an array's elements, none for another value).
    std::vector<LayoutItem> list(LayoutKey key) const;

    // Conversions of a member by the layout rules.
    int32_t parsedInt(LayoutKey key) const;
    bool boolean(LayoutKey key) const;
    int32_t numberInt(LayoutKey key) const;
    uint32_t colour(LayoutKey key) const;
    double number(LayoutKey key) const;
    // Whether the member equals n by the loose rule (a text compares as its number).
    bool looselyEquals(LayoutKey key, int32_t n) const;

private:
    // XML: the members' texts (several elements of a name joined at the first one's place),
    // read on the first lookup and shared by copies; the entries of a list share one table,
    // each item its range of it.
    struct XmlMembers {
        // Each item's range of the tables. A known name's text is found by counting the item's
        // mask bits below the name's.
        struct Range {
            uint32_t known = 0;  // the first text of a known name
            uint32_t others = 0;
            uint32_t othersEnd = 0;
            uint64_t mask = 0;  // one bit per known name present
        };
        struct Other {
            std::string_view name;  // the local name
            std::string_view text;
        };
        // One text per known name present, in the order of LayoutKey::kNames.
        std::vector<std::string_view> known;
        // The members of other names, in document order.
        std::vector<Other> others;
        // Texts made of several pieces (a deque: the views stay valid).
        std::deque<std::string> joined;
        // Appends the members of one item.
        Range append(const rt::XmlList& item);
        Range append(const rt::Xml& item);

    private:
        class Reader;
    };
    bool fromIndex(LayoutKey key) const { return xml_ && key.plain(); }
    // A JSON object: its members are read in place.
    bool isObject() const { return !xml_ && json_.isObject(); }
    // The member of a JSON object in place (undefined when absent).
    const rt::Value* objectMember(std::string_view key) const;
    // The text of an XML member ("" when there is none).
    std::string_view xmlText(LayoutKey key) const;
    // The table of an item read on its own, on its first lookup.
    void readTable() const;
    // The text of a name not in LayoutKey::kNames.
    std::string_view otherText(std::string_view name) const;
    void checkReadable() const;
    // XML: the elements this item reads (all of the list, or its entry xmlEntry_).
    rt::XmlList xmlItems() const;
    rt::Value json_;
    std::shared_ptr<const rt::XmlList> xml_;
    int32_t xmlEntry_ = -1;
    mutable std::shared_ptr<const XmlMembers> members_;
    // A known name whose mask bit is clear is absent at once.
    mutable XmlMembers::Range range_;
};

}  // namespace component
