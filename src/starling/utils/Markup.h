// Rich text as the game builds it, with the origin of every piece decided where it is written.
//
// Outside text (players' names, chat lines, mail, guild notices, the fields of server replies)
// goes in only through Markup::text, which escapes & < > " and ', so it reads back exactly as it
// was written and never becomes a tag, whatever it holds (tags, entities, quotes that would end
// an attribute). The game's own markup (texts of the global text table, layout strings, tags
// written here, notices the operators send as rich text) goes in through Markup::trusted. The
// pieces join with +; font, link and format build the shapes the windows use.
//
//   label->setHtmlText(Markup::font("#00ccff", Markup::text(name)) + Markup::trusted(said));
#pragma once

#include <concepts>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "rt/Value.h"

namespace starling::utils {

class Markup {
public:
    // One value for format: a Markup as it is, a number as it is, any text escaped.
    class Arg {
    public:
        Arg(const Markup& m) : value_(m.str()) {}
        Arg(std::string_view outside) : value_(Markup::text(outside).str()) {}
        Arg(const std::string& outside) : Arg(std::string_view(outside)) {}
        Arg(const char* outside) : Arg(std::string_view(outside)) {}
        template <class N>
        requires(std::is_arithmetic_v<N> && !std::same_as<N, bool> && !std::same_as<N, char>)
        Arg(N number) : value_(number) {}
        const rt::Value& value() const { return value_; }

    private:
        rt::Value value_;
    };

    Markup() = default;

    // Outside text, escaped: it shows as written.
    static Markup text(std::string_view outside);
    // The game's own markup, used as it is.
    static Markup trusted(std::string markup);
    // "<font color='colour'>inner</font>", with " size='size'" after the colour when size > 0.
    static Markup font(std::string_view colour, const Markup& inner, int size = 0);
    // "<a href='event:event'>inner</a>"; the event text is escaped like outside text.
    static Markup link(std::string_view event, const Markup& inner);
    // The game's printf-style format (starling::utils::sprintf) with each value placed as Arg
    // says. A malformed conversion throws as sprintf does.
    static Markup format(const Markup& format, std::initializer_list<Arg> values);
    // The same with dynamic values: a text value is escaped, any other placed as sprintf puts it.
    static Markup format(const Markup& format, std::span<const rt::Value> values);

    const std::string& str() const { return markup_; }
    bool empty() const { return markup_.empty(); }

    Markup& operator+=(const Markup& more) {
        markup_ += more.markup_;
        return *this;
    }
    friend Markup operator+(Markup a, const Markup& b) { return a += b; }
    bool operator==(const Markup&) const = default;

private:
    explicit Markup(std::string markup) : markup_(std::move(markup)) {}
    std::string markup_;
};

}  // namespace starling::utils
