// The spell effect table "magicinfo" from its readable XML source, checked before it ships: the
// root holds the six sections magicFly, magicStart, magicBomb, magicGround, magicLast and
// magicLock, once each; every entry is an element "id_<decimal id>" ("id_default" too in
// magicStart), unique in its section; every attribute is a column its section knows, of its
// kind: a number (a decimal integer), a flag 1 ("0" or "1"), a flag true ("true" or "false"),
// a flag any (any text), a blend mode (a renderer blend name), a text.
//
// The effect sounds the table names: "sound_magic_<id>_start" for every cast effect,
// "_fly" for every flight and "_bomb" for every explosion without nosound="1", the id being the
// entry's soundid when above 0, else its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace assetkit {

class MagicTableWriter {
public:
    // rt::ArgumentError naming the section, the entry and the column.
    static void check(std::string_view xmlText);
    // Sorted, without repeats.
    static std::vector<std::string> sounds(std::string_view xmlText);
};

}  // namespace assetkit
