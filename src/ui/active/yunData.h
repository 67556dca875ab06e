// The activities' shared store, all static.
//
// The open-server window's page store: the fields of its gift-purchase, boss-kill, siege and
// contest replies, one array per reply kind, written and read from index 1 (index 0 holds the
// placeholder "-1"). An array is overwritten index by index and never shortened, except that a
// contest list reply (5 to 8) replaces its list whole. The arrays
// outlive the window (a new window starts from the last data) but not the role: they start
// over at server or role selection.
//
// The activity record files: one small text per activity id, kept compressed on the device in
// "yunActive/yac_<id>.dat" of the per-version storage folder (an LZMA-Alone file: 5 bytes of
// properties, the content's length as 8 bytes little-endian, the stream; the content UTF-8; an
// empty file is the empty text). Server scripts read and write them by name ("yunData", see
// registerScriptNames). An id is one name: empty, or with "/", "\", ".." or NUL, it is refused
// with an ArgumentError and no file is touched. A damaged file fails the read (IOError 2058);
// a failed write keeps the record there was.
#pragma once

#include <string>
#include <vector>

#include "rt/Value.h"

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

    // Holders the events windows share between their pages.
    static inline rt::Value HdLst = rt::Value::newObject();
    static inline rt::Value BtnLst = rt::Value::newArray();
    static inline std::string Vesion = "0.0.0.0";
    // The file of the last record operation.
    static inline std::string mfile;

    // The record of an activity; "" when there is none.
    static std::string getChatLog(const std::string& onlyId);
    // Replaces the record of an activity.
    static void setChatLog(const std::string& onlyId, const std::string& str);
    // The record split at "$", or the one text "-1,-1,-1,-1" when that gives fewer than two.
    static std::vector<std::string> getActives(const std::string& aid);
    // The native path of an activity's record file.
    static std::string recordFile(const std::string& onlyId);
    // Makes "yunData" reachable by server scripts: getChatLog, setChatLog, getActives, HdLst,
    // BtnLst and Vesion, and nothing else.
    static void registerScriptNames();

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
