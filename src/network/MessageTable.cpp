/*
 * Holds a family's rows in a flat list, refuses a repeated id at construction, and runs the
 * reaction of the row a linear search finds.
 */
#include "network/MessageTable.h"

#include <stdexcept>

namespace network {

namespace {

MessageTable::Observer& observer() {
    static MessageTable::Observer o;
    return o;
}

}  // namespace

MessageTable::MessageTable(std::string_view family, std::initializer_list<Row> rows)
    : family_(family), rows_(rows) {
    for (size_t i = 0; i < rows_.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (rows_[i].id == rows_[j].id) {
                throw std::logic_error(family_ + ": message id listed twice: " +
                                       std::to_string(rows_[i].id));
            }
        }
    }
}

std::string_view MessageTable::shortName(std::string_view qualified) {
    const size_t cut = qualified.rfind("::");
    // "a::b::C" gives "C". The result points into the argument's characters, so those must outlive
    // it.
    return cut == std::string_view::npos ? qualified : qualified.substr(cut + 2);
}

const MessageTable::Row* MessageTable::find(int id) const {
    for (const Row& r : rows_) {
        if (r.id == id) return &r;
    }
    return nullptr;
}

bool MessageTable::dispatch(int id, const std::shared_ptr<rt::ByteArray>& pbuf) const {
    const Row* r = find(id);
    if (!r) return false;
    // Called before the test for a reaction, so the observer also sees rows whose message is
    // dropped.
    if (observer()) observer()(*this, *r);
    if (!r->handler) return false;
    r->handler(pbuf);
    return true;
}

void MessageTable::setObserver(Observer o) { observer() = std::move(o); }

}  // namespace network
