// The session's cache of the treasure lottery and its points exchange: the player's treasure
// points, the won items waiting in the treasure storage, the whole server's lottery and exchange
// records, and the exchange catalogue. The lottery and exchange windows are built anew on each
// opening; they read and extend this cache, so a window opened again shows its data at once and
// asks the server only for what is missing here. Texts are kept exactly as the server sent them.
//
// Storage positions are 1-based wherever the server or a window names them: position p is
// element p - 1 of mytreasure.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "rt/Value.h"

namespace ui::treasure {

class treasureData {
public:
    // The won items in storage order, each "<item id>=<count>".
    std::vector<std::string> mytreasure;
    // Whole-server lottery records, each "<player>+<item id>+1", newest first, at most
    // kMaxRecords (the windows' answers and the main screen's news keep them alike).
    std::vector<std::string> infolst;
    // Whole-server exchange records, the same form and order.
    std::vector<std::string> infolst2;
    static constexpr std::size_t kMaxRecords = 11;
    // Puts a record first in one of the two lists, dropping the oldest past kMaxRecords.
    static void addRecord(std::vector<std::string>& list, std::string record);

    // The treasure points as the server last reported them.
    static inline int myjf = 0;
    // The cache, or none before the lottery was first opened.
    static inline std::shared_ptr<treasureData> _self;
    // The exchange catalogue: "tlst1" to "tlst5", each an array of entries; null until the
    // exchange window builds it.
    static inline rt::Value tmp_objLst;

    // The cache, made with empty lists when there is none.
    static const std::shared_ptr<treasureData>& getme();

    std::vector<std::string>& getLst() { return mytreasure; }
    // Appends every field from index 2 on (0 is the command number, 1 the points, neither is
    // stored; the points are not touched).
    void addLst(const std::vector<std::string>& fields);
    // The points from field 1 and a storage of the fields from index 2 on; no fields (null)
    // changes nothing.
    void setLst(const std::vector<std::string>* fields);
    // Removes the entries the server reports as taken out: fields[0] is the command number and
    // is taken off the caller's array; each other field names a position, and each position is
    // removed once, largest first, so that the smaller ones stay valid. Positions below 1, past
    // the storage's end or not numbers remove nothing. The selection is not consulted.
    void Delitem(const std::vector<int>& selection, std::vector<std::string>& fields);
    void DelAll() {}
    // Forgets the session's records: the cache goes (the next getme makes an empty one), the
    // points read 0 and the exchange catalogue is built again.
    void disposedata();
};

}  // namespace ui::treasure
