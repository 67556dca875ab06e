// The open-server window's page store: the fields of its gift-purchase, boss-kill, siege and
// contest replies, one array per reply kind, written and read from index 1 (index 0 holds the
// placeholder "-1"). An array is overwritten index by index and never shortened, except that a
// contest list reply (5 to 8) replaces its list whole. The arrays
// outlive the window (a new window starts from the last data) but not the role: they start
// over at server or role selection.
#pragma once

#include <string>
#include <vector>

namespace ui::active {

class yunData {
public:
    using Fields = std::vector<std::string>;

    static inline Fields yunOpenSerActive1{"-1"};
    static inline Fields yunOpenSerActive2{"-1"};
    static inline Fields yunOpenSerActive3{"-1"};
    static inline Fields yunOpenSerActive5{"-1"};
    static inline Fields yunOpenSerActive6{"-1"};
    static inline Fields yunOpenSerActive7{"-1"};
    static inline Fields yunOpenSerActive8{"-1"};

    // Writes fields[k] into index k of the array for every k from `from` on.
    static void store(Fields& into, const std::vector<std::string>& fields, size_t from = 1) {
        if (fields.size() > into.size()) into.resize(fields.size());
        for (size_t k = from; k < fields.size(); ++k) into[k] = fields[k];
    }
    // Every array back to the placeholder alone.
    static void clear() {
        for (Fields* f : {&yunOpenSerActive1, &yunOpenSerActive2, &yunOpenSerActive3, &yunOpenSerActive5,
                          &yunOpenSerActive6, &yunOpenSerActive7, &yunOpenSerActive8})
            *f = Fields{"-1"};
    }
};

}  // namespace ui::active
