// Where the award list of a server reply begins.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace starling::utils {

// The index of the first field holding both "-" and "=" (an award list of two or more entries
// "id=count=binding-..."); the number of fields when none does.
inline size_t awardBegin(const std::vector<std::string>& fields) {
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].find('-') != std::string::npos && fields[i].find('=') != std::string::npos) return i;
    return fields.size();
}

}  // namespace starling::utils
