// network::MessageTable: the messages of one family, listed once. A row gives a message id, the
// class that reads it, the reaction of the family's handler and the message's name:
//
//   { 0x0A04, &StructClass::of<stRelationAddRet>(), &MsgProc_Relation::onAddRet, "stRelationAddRet" }
//
// which MessageTable::row<stRelationAddRet>(&MsgProc_Relation::onAddRet) writes out (the id from
// the class's static `value`, the name from the class).
//
// The family's handler looks the id up here and runs the row's reaction; the fuzz targets, the
// tests and the test server walk the same rows. A row without a reaction is a message the family
// receives and drops (or one only the client sends); a row without a class is an id the client
// never decodes. The tables of the families are in network/MessageTables.h.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "network/StructClass.h"
#include "rt/ByteArray.h"

namespace network {

class MessageTable {
public:
    // A reaction: the whole received message at position 0; it keeps no reference to it.
    using Handler = void (*)(const std::shared_ptr<rt::ByteArray>& pbuf);

    struct Row {
        int id = 0;
        const StructClass* message = nullptr;  // null: never decoded
        Handler handler = nullptr;             // null: dropped
        std::string_view name;
    };

    // The row of class T: its id (T::value unless given), T, the reaction, the class's name.
    template <class T>
    static Row row(Handler handler = nullptr) {
        return row<T>(T::value, handler);
    }
    template <class T>
    static Row row(int id, Handler handler) {
        const StructClass& c = StructClass::of<T>();
        return {id, &c, handler, shortName(c.name())};
    }

    // `family` names the family's handler ("MsgProc_Relation"). Ids are unique within a table.
    MessageTable(std::string_view family, std::initializer_list<Row> rows);

    const std::string& family() const { return family_; }
    std::span<const Row> rows() const { return rows_; }
    // The row of the id, or null.
    const Row* find(int id) const;
    // Runs the reaction of the id's row; answers whether one ran. An id without a row or without
    // a reaction is dropped. What the reaction throws reaches the caller.
    bool dispatch(int id, const std::shared_ptr<rt::ByteArray>& pbuf) const;

    // Tools and tests see every dispatch that found a row, before its reaction runs; an empty
    // function ends it. Main thread only.
    using Observer = std::function<void(const MessageTable& table, const Row& row)>;
    static void setObserver(Observer observer);

private:
    // The part of a qualified class name after its last "::".
    static std::string_view shortName(std::string_view qualified);

    std::string family_;
    std::vector<Row> rows_;
};

}  // namespace network
