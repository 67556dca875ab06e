// The display texts of one refined property type of an item, read back in order with a cursor.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rt/Object.h"

namespace StructDefines {

class stItem_XL_Props_data : public rt::Object {
public:
    explicit stItem_XL_Props_data(int type) : dtype(type) {}

    // The text at the cursor (the empty string once every text was given); the cursor moves on
    // in both cases.
    std::string getp();
    void addp(const std::string& p) { _pdata.push_back(p); }
    uint32_t plength() const { return static_cast<uint32_t>(_pdata.size()); }
    // Drops the texts.
    void dispose() { _pdata.clear(); }

    int dtype = -1;
    int pos = 0;
    std::vector<std::string> _pdata;
};

}  // namespace StructDefines
