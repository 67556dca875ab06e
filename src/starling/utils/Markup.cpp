/*
 * Builds rich-text strings by plain concatenation, escaping each raw string as it enters through
 * text(); pieces that are already Markup go in unchanged, so they are not escaped twice. Both
 * format overloads gather their values into a vector whose texts are already markup and leave the
 * placing to sprintf.
 */
#include "starling/utils/Markup.h"

#include <vector>

#include "starling/text/HtmlText.h"
#include "starling/utils/sprintf.h"

namespace starling::utils {

Markup Markup::text(std::string_view outside) { return Markup(starling::text::HtmlText::escape(outside)); }

Markup Markup::trusted(std::string markup) { return Markup(std::move(markup)); }

Markup Markup::font(std::string_view colour, const Markup& inner, int size) {
    // The colour sits inside single quotes, so it is escaped too: a quote in it would otherwise
    // end the attribute.
    std::string open = "<font color='" + text(colour).str() + "'";
    if (size > 0) open += " size='" + std::to_string(size) + "'";
    return Markup(open + ">" + inner.str() + "</font>");
}

Markup Markup::link(std::string_view event, const Markup& inner) {
    return Markup("<a href='event:" + text(event).str() + "'>" + inner.str() + "</a>");
}

Markup Markup::format(const Markup& format, std::initializer_list<Arg> values) {
    std::vector<rt::Value> placed;
    placed.reserve(values.size());
    for (const Arg& a : values) placed.push_back(a.value());
    return Markup(sprintf(format.str(), std::span<const rt::Value>(placed)));
}

Markup Markup::format(const Markup& format, std::span<const rt::Value> values) {
    std::vector<rt::Value> placed(values.begin(), values.end());
    // Rewrites the copy, since the span is read-only; non-text values keep their type for sprintf.
    for (rt::Value& v : placed)
        if (v.isString()) v = rt::Value(text(v.asString()).str());
    return Markup(sprintf(format.str(), std::span<const rt::Value>(placed)));
}

}  // namespace starling::utils
