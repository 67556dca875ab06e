// Checks of message classes against the golden frames (support/GoldenFrames.h): a case read by
// its class gives every field at its offset with its value and ends where the case says; a case
// built by name gives the case's bytes. For tests that link the game.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "network/MessageTables.h"
#include "network/Struct.h"
#include "network/StructBase.h"
#include "support/GoldenFrames.h"

namespace testsupport {

inline std::optional<network::stStructInfo> infoOf(network::StructBase& r, const std::string& name) {
    for (int i = 0;; ++i) {
        auto info = r.GetStructInfo(i);
        if (!info || info->szName == name) return info;
    }
}

// The record that holds the field (the message, or the bound record at the dotted path `in`),
// and that record's offset in the message; none when the path leads nowhere.
inline std::pair<network::StructBase*, int> holder(network::StructBase& m, const rt::Value& field) {
    network::StructBase* r = &m;
    int base = 0;
    if (field["in"].isNull()) return {r, base};
    std::string path = field["in"].toString();
    for (size_t from = 0; from <= path.size();) {
        const size_t dot = std::min(path.find('.', from), path.size());
        auto info = infoOf(*r, path.substr(from, dot - from));
        if (!info || !info->obj) return {nullptr, 0};
        base += info->nPosition;
        r = info->obj.get();
        from = dot + 1;
    }
    return {r, base};
}

// Whether the read value is the expected one of the field's type.
inline void expectValue(const rt::Value& got, const rt::Value& want) {
    if (want.isObject()) {
        ASSERT_TRUE(got.isBytes());
        EXPECT_EQ(toHex(*got.asBytes()), want["hex"].toString());
    } else if (want.isBoolean()) {
        EXPECT_EQ(got, want);
    } else if (want.isString()) {
        EXPECT_EQ(got.toString(), want.toString());
    } else {
        EXPECT_TRUE(got.isNumeric());
        EXPECT_EQ(got.toNumber(), want.toNumber());
    }
}

// The value as the field's writer sets it: bytes as an array, the rest as they are.
inline rt::Value writable(const rt::Value& want) {
    if (!want.isObject()) return want;
    auto b = std::make_shared<rt::ByteArray>(fromHex(want["hex"].toString()));
    b->setPosition(0);
    return rt::Value(b);
}

// The row of the case's id in the family tables, checked to name the case's class.
inline const network::MessageTable::Row* goldenRow(const rt::Value& c) {
    for (const network::MessageTable* t : network::MessageTables::all()) {
        if (const auto* row = t->find(c["id"].toInt())) {
            EXPECT_EQ(row->name, c["class"].toString());
            return row->message ? row : nullptr;
        }
    }
    return nullptr;
}

using TailCheck = std::function<void(network::StructBase& m, const rt::Value& c)>;

// Reads the frame with the row's class and checks size, end position, id and every field, then
// the tails.
inline void checkRead(const network::MessageTable::Row& row, const rt::Value& c,
                      const TailCheck& tails) {
    auto frame = goldenFrame(c);
    std::shared_ptr<network::StructBase> m = row.message->create(frame);
    EXPECT_EQ(m->size(), c["size"].toInt());
    EXPECT_EQ(static_cast<int>(frame->position()), c["end"].toInt());
    EXPECT_EQ(network::Struct::ReadPackCmd(m->data()), row.id);
    const rt::Value fields = c["fields"];
    for (int i = 0; i < fields["length"].toInt(); ++i) {
        const rt::Value f = fields[i];
        const std::string name = f["name"].toString();
        SCOPED_TRACE(name);
        auto [record, base] = holder(*m, f);
        ASSERT_TRUE(record) << "no bound record " << f["in"].toString();
        auto info = infoOf(*record, name);
        ASSERT_TRUE(info);
        EXPECT_EQ(base + info->nPosition, f["offset"].toInt());
        expectValue(record->GetValue(name), f["value"]);
    }
    if (tails) tails(*m, c);
    m->Clear();
}

// Builds the message by name from the case's fields (then `extra`) and checks its bytes.
inline void checkBuilt(const network::MessageTable::Row& row, const rt::Value& c,
                       const TailCheck& extra) {
    std::shared_ptr<network::StructBase> m = row.message->create(nullptr);
    const rt::Value fields = c["fields"];
    for (int i = 0; i < fields["length"].toInt(); ++i) {
        const rt::Value f = fields[i];
        auto [record, base] = holder(*m, f);
        ASSERT_TRUE(record);
        record->SetValue(f["name"].toString(), writable(f["value"]));
    }
    if (extra) extra(*m, c);
    EXPECT_EQ(toHex(*m->data()), c["frame"].toString());
    // Whatever one message grew by, the class stays as declared.
    EXPECT_EQ(row.message->create(nullptr)->size(), c["size"].toInt());
}

// Every case of the family: read when the client reads it, built when the client sends it.
inline void checkGoldenFamily(const std::string& family, const TailCheck& tails = {},
                              const TailCheck& beforeBuilt = {}) {
    const std::vector<rt::Value> cases = goldenCases(family);
    ASSERT_FALSE(cases.empty()) << family;
    for (const rt::Value& c : cases) {
        SCOPED_TRACE(c["class"].toString() + ": " + c["case"].toString());
        const network::MessageTable::Row* row = goldenRow(c);
        ASSERT_TRUE(row);
        if (c["decode"].toBoolean()) checkRead(*row, c, tails);
        if (c["encode"].toBoolean()) checkBuilt(*row, c, beforeBuilt);
    }
}

template <class T>
std::shared_ptr<network::StructBase> makeRecord() {
    return std::make_shared<T>();
}
using RecordMaker = std::shared_ptr<network::StructBase> (*)();

// The records' layouts: size and every field in order at its offset, for each record named.
inline void checkRecordLayouts(const std::map<std::string, RecordMaker>& records) {
    size_t seen = 0;
    for (const rt::Value& c : goldenCases("records")) {
        const std::string name = c["class"].toString();
        const auto it = records.find(name);
        if (it == records.end()) continue;
        ++seen;
        SCOPED_TRACE(name);
        std::shared_ptr<network::StructBase> r = it->second();
        EXPECT_EQ(r->size(), c["size"].toInt());
        const rt::Value fields = c["fields"];
        for (int i = 0; i < fields["length"].toInt(); ++i) {
            auto info = r->GetStructInfo(i);
            ASSERT_TRUE(info) << i;
            EXPECT_EQ(info->szName, fields[i]["name"].toString());
            EXPECT_EQ(info->nPosition, fields[i]["offset"].toInt()) << info->szName;
        }
        EXPECT_FALSE(r->GetStructInfo(fields["length"].toInt()));
    }
    EXPECT_EQ(seen, records.size());
}

}  // namespace testsupport
