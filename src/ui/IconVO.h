// The record of one configured function icon of the main screen: its id, its place among the
// icons, its picture and the server command string a tap runs.
#pragma once

#include <string>
#include <string_view>

#include "rt/Object.h"

namespace ui {

class IconVO : public rt::Object {
public:
    int id = 0;
    int index = 0;
    // Empty for none.
    std::string pic;
    std::string lua;
    // The entry last read, whole: the same entry again needs no reading.
    std::string entry;

    // Reads an entry id "=" index "=" picture "=" command; any other number of parts leaves the
    // record as it is. A part that is no number gives 0; every "*" of the command becomes a
    // back-quote (the server writes the command's separators so). Answers whether it read.
    bool setvalues(std::string_view text);
    // Back to 0, 0 and no picture or command.
    void dispose();
};

}  // namespace ui
