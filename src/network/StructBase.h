// network::StructBase: a fixed-layout little-endian record of named fields, the base of every
// message exchanged with the game server and of every record carried inside one.
//
// A class declares its fields in its constructor with AddProperty; each field takes the next
// free offset, so the declaration order is the wire layout, packed without gaps. Fields are then
// written and read in place, by name (SetValue, GetValue) or by position among the body fields
// (GetNValue). A record declared inside a TYPE_BYTES field of another record (AddProperty's
// fourth argument) writes every change through to the bytes of the records that hold it.
//
//   class stCretLocation : public network::StructBase {
//   public:
//       stCretLocation() {
//           AddProperty("mapid", TYPE_INT);
//           AddProperty("ncurx", TYPE_WORD);
//           ...
//       }
//   };
//
// Values go in and out as rt::Value. Writing converts: integers by the runtime's 32-bit
// conversion (numeric texts parse, anything else is 0), numbers by the number conversion (none
// is 0), Booleans by the truth value; texts are gb2312, zero-filled to the field's width, and
// left empty when they do not fit with a terminating zero. Reading gives TYPE_BYTE and
// TYPE_WORD signed, TYPE_CHAR and TYPE_DWORD unsigned, TYPE_INT64 as a new 8-byte array (or its
// id text with valueType 1 or 2), TYPE_BYTES as the record's one scratch array (valid until the
// next byte-field read of the same record: copy it to keep it).
//
// Names are looked up in a layout shared by every instance of the class (network::StructLayout),
// so a look-up is a hash probe and no instance carries a map of its own. A network::FieldName
// kept at the call site skips even the probe, and the typed reads (GetInt, GetUint, GetNumber,
// GetString) give what GetValue(name).toInt() and so on give, with the same errors, without
// making a value for a number field.
//
// The message pool: getMsg<T>(bytes) gives a T from the pool of class T (first in, first out)
// reloaded from the bytes, or a new one when the pool is empty; putMsg(m) puts it back as it is.
//
// Errors: reading an undeclared name throws rt::Error "GetValue(<name>) 属性不存在"; writing one
// is ignored. A source array with fewer bytes after its position than a copy needs throws
// RangeError 2006 and changes nothing. A value that is no byte array for TYPE_INT64 or
// TYPE_BYTES throws TypeError 1034. After Clear() every field operation throws TypeError 1009.
//
// Main thread only (the layouts themselves may be shared between threads).
#pragma once

#include <atomic>
#include <concepts>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "network/FieldName.h"
#include "network/LittleEndian.h"
#include "network/StructClass.h"
#include "network/StructLayout.h"
#include "network/stStructInfo.h"
#include "rt/ByteArray.h"
#include "rt/Object.h"
#include "rt/Value.h"

namespace network {

class StructBase : public rt::Object {
public:
    // The bytes of a message head before the ones its _size counts (_size, _type, _flag).
    static constexpr int _PACKAGE_HEAD_SIZE = 6;

    static constexpr int TYPE_BYTE = 1;     // 1 byte, read signed
    static constexpr int TYPE_CHAR = 2;     // 1 byte, read unsigned
    static constexpr int TYPE_BOOL = 3;     // 1 byte, 1 or 0
    static constexpr int TYPE_WORD = 4;     // 2 bytes, read signed
    static constexpr int TYPE_INT = 6;      // 4 bytes, signed
    static constexpr int TYPE_INT64 = 7;    // 8 bytes, a 64-bit id
    static constexpr int TYPE_STRING = 8;   // the declared width, gb2312
    static constexpr int TYPE_FLOAT = 9;    // 4 bytes, IEEE single
    static constexpr int TYPE_DOUBLE = 10;  // 8 bytes, IEEE double
    static constexpr int TYPE_BYTES = 11;   // the declared width, raw bytes
    static constexpr int TYPE_DWORD = 12;   // 4 bytes, read unsigned
    // The encoding of every TYPE_STRING field.
    static const std::string charset;

    // The width of a field of type nType declared with nLen (0 for an unknown type).
    static int widthOf(int nType, int nLen);

    StructBase();
    ~StructBase() override;
    StructBase(const StructBase&) = delete;
    StructBase& operator=(const StructBase&) = delete;

    // ---- the operations, in the game's order ----
    // The record's bytes themselves (not a copy), at position 0.
    virtual std::shared_ptr<rt::ByteArray> data();
    // Loads the record from nlen bytes of s from its position (all of s when nlen is 0); at most
    // the record's size is taken. Nested records follow.
    virtual void clone(const std::shared_ptr<rt::ByteArray>& s, int nlen = 0);
    // Releases the record's storage and clears its nested records. Later field operations
    // throw; a second Clear does nothing.
    virtual void Clear();
    virtual int size() const;
    // The same as data().
    virtual std::shared_ptr<rt::ByteArray> GetData();
    // Copies min(length of data, size) bytes from data's position (which does not move) into
    // the record from offset 0; later bytes keep their contents. Nested records reload. Answers
    // the record's size, or 0 for null data (nothing changes).
    virtual int read(const std::shared_ptr<rt::ByteArray>& data);
    // GetValue of body field n (counted from 0, head fields skipped); undefined out of range.
    virtual rt::Value GetNValue(int n);
    // The description of body field n; none out of range.
    virtual std::optional<stStructInfo> GetStructInfo(int n) const;
    // Reads a field. valueType matters for TYPE_INT64 only: 1 gives the eight-byte decimal text,
    // 2 the two-word hexadecimal text, anything else the 8 bytes. A name the record does not
    // declare is looked for in its nested records, and then throws.
    // (Not virtual, and inline: an integer field makes its value in place. A literal name is
    // looked up once per call site and layout: the call site remembers where it led, so reading
    // records of one class there costs a few comparisons and the read.)
    rt::Value GetValue(std::string_view szName, int valueType = 0) {
        return readValue(szName, valueType);
    }
    template <size_t N, auto = [] {}>
    rt::Value GetValue(const char (&szName)[N], int valueType = 0) {
        static constinit Site site;
        return readValue(site, szName, valueType);
    }
    template <size_t N>
    rt::Value GetValue(char (&szName)[N], int valueType = 0) {
        return readValue(std::string_view(szName), valueType);
    }
    rt::Value GetValue(const FieldName& name, int valueType = 0) {
        return readValue(name, valueType);
    }
    // Typed reads, by name or through a FieldName.
    int32_t GetInt(std::string_view szName) { return readInt(szName); }
    template <size_t N, auto = [] {}>
    int32_t GetInt(const char (&szName)[N]) {
        static constinit Site site;
        return readInt(site, szName);
    }
    template <size_t N>
    int32_t GetInt(char (&szName)[N]) {
        return readInt(std::string_view(szName));
    }
    int32_t GetInt(const FieldName& name) { return readInt(name); }
    uint32_t GetUint(std::string_view szName) { return static_cast<uint32_t>(readInt(szName)); }
    template <size_t N, auto = [] {}>
    uint32_t GetUint(const char (&szName)[N]) {
        static constinit Site site;
        return static_cast<uint32_t>(readInt(site, szName));
    }
    template <size_t N>
    uint32_t GetUint(char (&szName)[N]) {
        return static_cast<uint32_t>(readInt(std::string_view(szName)));
    }
    uint32_t GetUint(const FieldName& name) { return static_cast<uint32_t>(readInt(name)); }
    double GetNumber(std::string_view szName) { return readNumber(szName); }
    double GetNumber(const FieldName& name) { return readNumber(name); }
    std::string GetString(std::string_view szName) { return readValue(szName, 0).toString(); }
    std::string GetString(const FieldName& name) { return readValue(name, 0).toString(); }
    // Writes a field and passes the change through to the records that hold this one. A name
    // the record does not declare is ignored.
    void SetValue(std::string_view szName, const rt::Value& value) { writeValue(szName, value); }
    template <size_t N, auto = [] {}>
    void SetValue(const char (&szName)[N], const rt::Value& value) {
        static constinit Site site;
        writeValue(site, szName, value);
    }
    // An int32_t itself, as an int value would be written, with no value made on the way.
    template <size_t N, std::same_as<int32_t> T, auto = [] {}>
    void SetValue(const char (&szName)[N], T value) {
        static constinit Site site;
        if (!writeInPlace(site, szName, value)) writeValueMiss(site, szName, rt::Value(value));
    }
    template <size_t N>
    void SetValue(char (&szName)[N], const rt::Value& value) {
        writeValue(std::string_view(szName), value);
    }
    template <size_t N, std::same_as<int32_t> T>
    void SetValue(char (&szName)[N], T value) {
        writeValue(std::string_view(szName), rt::Value(value));
    }
    void SetValue(const FieldName& name, const rt::Value& value) { writeValue(name, value); }
    virtual bool HasProperty(std::string_view szName) const;
    // Declares the next field. nLen is the width of TYPE_STRING and TYPE_BYTES (required: 0
    // throws). st is a record held in a TYPE_BYTES field of its size; it then writes through to
    // this one and reloads with it. A name declared before changes nothing.
    virtual void AddProperty(std::string_view szName, int nType, int nLen = 0,
                             std::shared_ptr<StructBase> st = nullptr);
    // Declares a TYPE_BYTES field of the size of a T holding a record of class T, as
    // AddProperty with a new T would, but the T is made only when it is first asked for (the
    // field's GetStructInfo, a name only T declares, nestedRecord): it then holds the field's
    // bytes and from there on writes through and reloads as any nested record. Until then
    // nothing is made for it, which is what most records held in a list need. A record takes
    // one such field; a second is bound at once.
    template <class T>
    void AddRecord(std::string_view szName) {
        static const int width = T().size();
        addLazyRecord(szName, width, [] { return std::shared_ptr<StructBase>(std::make_shared<T>()); });
    }
    // The record held in the field of that name (made now when it was declared by AddRecord and
    // not made yet), or null when the field holds none.
    std::shared_ptr<StructBase> nestedRecord(std::string_view szName);

    // ---- declarations made once per class ----
    // A run of field declarations that every record of a class makes the same way (plain
    // fields, no nested records): the first record of the class runs it and keeps where it led
    // in the layout tree; every later record that starts from the same layout takes that step
    // at once, without declaring field by field. The record then is what the declarations would
    // have made, byte for byte and field by field (zero-filled, the head's _size kept).
    class FieldRun {
    public:
        FieldRun() = default;
        FieldRun(const FieldRun&) = delete;
        FieldRun& operator=(const FieldRun&) = delete;

    private:
        friend class StructBase;
        struct Step {
            const StructLayout* from;
            const StructLayout* to;
            bool keepsSize;  // the run adds a body field to a layout that has _size
        };
        std::atomic<const Step*> step_{nullptr};  // made once, never freed
    };
    // The declarations of `declare` (a function without state: it must declare the same fields
    // every time), taken from `run` when it was made from this record's layout. A run that binds
    // a nested record, or that starts from another layout, is declared field by field.
    void declareOnce(FieldRun& run, void (*declare)(StructBase&));

    // ---- the message pool ----
    // An instance of class c: the one put back longest ago, reloaded with read(data) (with null
    // data it keeps its values), or a new one made from data when the pool is empty.
    static std::shared_ptr<StructBase> getMsg(const StructClass& c,
                                              const std::shared_ptr<rt::ByteArray>& data = nullptr);
    template <class T>
    static std::shared_ptr<T> getMsg(const std::shared_ptr<rt::ByteArray>& data = nullptr) {
        return std::static_pointer_cast<T>(getMsg(StructClass::of<T>(), data));
    }
    // Puts an instance back into the pool of its own class, unchanged. Null throws TypeError
    // 1009; a cleared record throws ArgumentError (it can never be used again); an instance
    // already in the pool stays there once.
    static void putMsg(const std::shared_ptr<StructBase>& object);
    // Traces "<class>类， 长度：<n>" when class c has a pool.
    static void traclen(const StructClass& c);
    // The number of instances in the pool of class c.
    static size_t poolLength(const StructClass& c);
    // Empties every pool, as a new process starts with none (test programs, between cases).
    static void forgetPools();

    // ---- for the codec's own classes ----
    // Links this record into a field of `parent` at `position`, `width` bytes wide.
    void linkToParent(StructBase* parent, int position, int width);
    // The parent this record writes through to, or null.
    StructBase* parentStruct() const { return parent_; }
    int offsetInParentStruct() const { return offsetInParent_; }
    bool isCleared() const { return !bytes_; }

protected:
    // The layout this record has reached.
    const StructLayout& layout() const { return *layout_; }
    // The record's bytes; callers have checked that the record is not cleared.
    rt::ByteArray& bytes() {
        settle();
        return *bytes_;
    }
    const rt::ByteArray& bytes() const {
        settle();
        return *bytes_;
    }
    // Throws TypeError 1009 when the record was cleared.
    void checkLive() const {
        if (!ready_) [[unlikely]]
            liveBytesSlow();
    }
    // Copies this record's bytes into every record that holds it, up the chain.
    void writeThrough() {
        if (parent_) writeThroughParents();
    }

private:
    struct Nested {
        int field;  // declaration index in the layout
        std::shared_ptr<StructBase> record;
    };
    using RecordFactory = std::shared_ptr<StructBase> (*)();

    void addLazyRecord(std::string_view szName, int width, RecordFactory make);
    // Makes the record of the AddRecord field, loaded from the field's bytes and bound to it.
    void bindLazyRecord() const;

    rt::Value getField(const StructLayout::FieldRef& f, int valueType);
    // The field of that name and the record's bytes, laid out (TypeError 1009 when the record
    // was cleared). By name the field is looked up in the table of the record's layout, kept in
    // the record, so that a look-up reads no shared state but the table itself.
    const StructLayout::FieldRef* lookUp(std::string_view name, rt::ByteArray*& bytes) const {
        const StructLayout::Index* t = table_;
        if (!t) [[unlikely]]
            t = loadTable();
        bytes = ready_;  // laid out whenever table_ is set
        return StructLayout::find(*t, name);
    }
    const StructLayout::FieldRef* lookUp(const FieldName& name, rt::ByteArray*& bytes) const {
        bytes = liveBytes();
        return name.in(*layout_);
    }
    // Lays the bytes out and keeps the layout's table.
    [[gnu::noinline]] const StructLayout::Index* loadTable() const;
    static std::string_view nameOf(std::string_view name) { return name; }
    static std::string_view nameOf(const FieldName& name) { return name.name(); }
    // Whether the field is declared and all its bytes are there in b (else getField throws).
    static bool fieldIn(const rt::ByteArray& b, const StructLayout::FieldRef* f) {
        return f && static_cast<size_t>(f->end) <= b.size();
    }
    // The record's bytes, laid out; throws TypeError 1009 when the record was cleared.
    rt::ByteArray* liveBytes() const {
        if (rt::ByteArray* b = ready_) [[likely]]
            return b;
        return liveBytesSlow();
    }
    [[gnu::noinline]] rt::ByteArray* liveBytesSlow() const;
    // Where a literal name led at one call site the last time: the literal it was for (its
    // address), and a word of the serial of the table it was found in (top 32 bits; no table
    // has the first value), the field's type (4 bits) and position (28 bits). Only integer
    // fields are kept. The literal is part of the key because a "call site" is only as unique
    // as the compiler makes the lambda of the member template's default argument: one compiler
    // gives every call site with a name of the same length, in every file, the one site; there
    // a site that meets another name is a miss, never that name's field.
    struct Site {
        std::atomic<const char*> name{nullptr};
        std::atomic<uint64_t> word{~uint64_t{0}};
    };
    static constexpr uint32_t kSitePositions = uint32_t{1} << 28;
    // The type and position the site kept, when it kept them for this name and this record's
    // table. The word is read again after the name: a site that another name took meanwhile
    // (its writer clears the word before it changes the name) does not answer.
    bool atSite(const Site& site, const char* name, int& type, uint32_t& position) const {
        const uint64_t w = site.word.load(std::memory_order_acquire);
        if ((w >> 32) != tableSerial_) [[unlikely]]
            return false;
        if (site.name.load(std::memory_order_acquire) != name ||
            site.word.load(std::memory_order_relaxed) != w) [[unlikely]]
            return false;
        type = static_cast<int>(static_cast<uint32_t>(w) >> 28);
        position = static_cast<uint32_t>(w) & (kSitePositions - 1);
        return true;
    }
    // Remembers at the site where f, found for name in this record's table, lies.
    void keepAt(Site& site, const char* name, const StructLayout::FieldRef* f) const {
        if (!f || tableSerial_ == 0 || static_cast<uint32_t>(f->position) >= kSitePositions) return;
        const int t = f->type;
        if (t != TYPE_INT && t != TYPE_DWORD && t != TYPE_WORD && t != TYPE_BYTE &&
            t != TYPE_CHAR && t != TYPE_BOOL) {
            return;
        }
        if (site.name.load(std::memory_order_relaxed) != name) {
            site.word.store(~uint64_t{0}, std::memory_order_relaxed);
            site.name.store(name, std::memory_order_release);
        }
        site.word.store(uint64_t{tableSerial_} << 32 | static_cast<uint32_t>(t) << 28 |
                            static_cast<uint32_t>(f->position),
                        std::memory_order_release);
    }
    // GetValue(name).toInt() of the field of type t at `at` in b, read in place for the integer
    // types when all its bytes are there: false otherwise.
    static bool intInPlace(const rt::ByteArray& b, int t, uint32_t at, int32_t& v) {
        const uint8_t* p = b.data() + at;
        const size_t n = b.size();
        // Tests rather than a switch: a call site meets one type, which the branches predict,
        // where a jump table costs as much as the read itself.
        if (t == TYPE_INT || t == TYPE_DWORD) [[likely]] {
            if (at + 4 > n) [[unlikely]]
                return false;
            v = static_cast<int32_t>(loadLE<uint32_t>(p));
        } else if (t == TYPE_WORD) {
            if (at + 2 > n) return false;
            v = static_cast<int16_t>(loadLE<uint16_t>(p));
        } else if (t == TYPE_BYTE || t == TYPE_CHAR || t == TYPE_BOOL) {
            if (at >= n) return false;
            v = t == TYPE_BYTE ? static_cast<int8_t>(p[0]) : t == TYPE_CHAR ? p[0] : p[0] != 0;
        } else {
            return false;
        }
        return true;
    }
    // GetValue(name) of the field found: the integer fields read in place, the rest through
    // getField.
    rt::Value valueOf(const StructLayout::FieldRef* f, const rt::ByteArray& b,
                      std::string_view name, int valueType) {
        int32_t v;
        if (valueInPlace(f, b, v)) [[likely]]
            return intValue(f->type, v);
        return readValueSlow(f, name, valueType);
    }
    // The integer of an integer field but a Boolean one, read in place (see intInPlace).
    static bool valueInPlace(const StructLayout::FieldRef* f, const rt::ByteArray& b, int32_t& v) {
        return f && f->type != TYPE_BOOL &&
               intInPlace(b, f->type, static_cast<uint32_t>(f->position), v);
    }
    static rt::Value intValue(int t, int32_t v) {
        if (t == TYPE_DWORD) return rt::Value(static_cast<uint32_t>(v));
        return rt::Value(v);
    }
    template <class Name>
    rt::Value readValue(const Name& name, int valueType) {
        rt::ByteArray* b;
        const StructLayout::FieldRef* f = lookUp(name, b);
        return valueOf(f, *b, nameOf(name), valueType);
    }
    // A name given at run time: a field in its first slot of the table kept, read in place, or
    // else the whole look-up in one call. Nothing of the name is live across a call, so that a
    // loop over names keeps what it carries in registers.
    rt::Value readValue(std::string_view name, int valueType) {
        int32_t v;
        const StructLayout::FieldRef* f;
        if (const StructLayout::Index* t = table_;
            t && (f = StructLayout::findInSlot(*t, name)) && valueInPlace(f, *ready_, v))
            [[likely]] {
            return intValue(f->type, v);
        }
        return readValueAnyWay(name, valueType);
    }
    [[gnu::noinline]] rt::Value readValueAnyWay(std::string_view name, int valueType);
    rt::Value readValue(Site& site, std::string_view name, int valueType) {
        int t;
        uint32_t at;
        int32_t v;
        if (atSite(site, name.data(), t, at) && t != TYPE_BOOL &&
            intInPlace(*ready_, t, at, v)) [[likely]] {
            if (t == TYPE_DWORD) return rt::Value(static_cast<uint32_t>(v));
            return rt::Value(v);
        }
        return readValueMiss(site, name, valueType);
    }
    [[gnu::noinline]] rt::Value readValueMiss(Site& site, std::string_view name, int valueType);
    // SetValue(name, value) of the field found: an integer written to a 4-byte integer field in
    // place, the rest through setField.
    void valueTo(const StructLayout::FieldRef* f, rt::ByteArray& b, const rt::Value& value) {
        if (!f) return;
        if ((f->type == TYPE_INT || f->type == TYPE_DWORD) &&
            value.kind() == rt::Value::Kind::Int && static_cast<size_t>(f->end) <= b.size()) {
            storeLE<uint32_t>(b.data() + f->position, static_cast<uint32_t>(value.toInt()));
        } else {
            setField(*f, value);
        }
        writeThrough();
    }
    template <class Name>
    void writeValue(const Name& name, const rt::Value& value) {
        rt::ByteArray* b;
        const StructLayout::FieldRef* f = lookUp(name, b);
        valueTo(f, *b, value);
    }
    void writeValue(Site& site, std::string_view name, const rt::Value& value) {
        if (value.kind() != rt::Value::Kind::Int || !writeInPlace(site, name.data(), value.toInt())) {
            writeValueMiss(site, name, value);
        }
    }
    // Writes v in place when the site kept a 4-byte integer field of this record's table whose
    // bytes are there; false otherwise.
    bool writeInPlace(const Site& site, const char* name, int32_t v) {
        int t;
        uint32_t at;
        if (atSite(site, name, t, at) && (t == TYPE_INT || t == TYPE_DWORD) &&
            at + 4 <= ready_->size()) [[likely]] {
            storeLE<uint32_t>(ready_->data() + at, static_cast<uint32_t>(v));
            writeThrough();
            return true;
        }
        return false;
    }
    [[gnu::noinline]] void writeValueMiss(Site& site, std::string_view name,
                                          const rt::Value& value);
    // GetValue(name).toInt(), the integer fields read directly.
    int32_t intOf(const StructLayout::FieldRef* f, const rt::ByteArray& b, std::string_view name) {
        int32_t v;
        if (f && intInPlace(b, f->type, static_cast<uint32_t>(f->position), v)) [[likely]]
            return v;
        return readIntSlow(f, name);
    }
    template <class Name>
    int32_t readInt(const Name& name) {
        rt::ByteArray* b;
        const StructLayout::FieldRef* f = lookUp(name, b);
        return intOf(f, *b, nameOf(name));
    }
    int32_t readInt(Site& site, std::string_view name) {
        int t;
        uint32_t at;
        int32_t v;
        if (atSite(site, name.data(), t, at) && intInPlace(*ready_, t, at, v)) [[likely]]
            return v;
        return readIntMiss(site, name);
    }
    [[gnu::noinline]] int32_t readIntMiss(Site& site, std::string_view name);
    // GetValue(name).toNumber(), the number fields read directly.
    template <class Name>
    double readNumber(const Name& name) {
        rt::ByteArray* b;
        const StructLayout::FieldRef* f = lookUp(name, b);
        if (fieldIn(*b, f)) {
            const uint8_t* p = b->data() + f->position;
            switch (f->type) {
            case TYPE_BYTE: return static_cast<int8_t>(p[0]);
            case TYPE_CHAR: return p[0];
            case TYPE_BOOL: return p[0] != 0 ? 1.0 : 0.0;
            case TYPE_WORD: return static_cast<int16_t>(loadLE<uint16_t>(p));
            case TYPE_INT: return static_cast<int32_t>(loadLE<uint32_t>(p));
            case TYPE_DWORD: return loadLE<uint32_t>(p);
            case TYPE_FLOAT: return std::bit_cast<float>(loadLE<uint32_t>(p));
            case TYPE_DOUBLE: return std::bit_cast<double>(loadLE<uint64_t>(p));
            default: break;
            }
        }
        return readNumberSlow(f, nameOf(name));
    }
    // GetValue of the other types, undeclared names and cut bytes.
    [[gnu::noinline]] rt::Value readValueSlow(const StructLayout::FieldRef* f, std::string_view name,
                                              int valueType);
    // The typed reads of the other types, undeclared names and cut bytes: through GetValue.
    [[gnu::noinline]] int32_t readIntSlow(const StructLayout::FieldRef* f, std::string_view name);
    [[gnu::noinline]] double readNumberSlow(const StructLayout::FieldRef* f,
                                            std::string_view name);
    // GetValue of a name this record does not declare: a nested record's field, or the error.
    [[gnu::noinline, gnu::cold]] rt::Value getUndeclared(std::string_view szName, int valueType);
    void setField(const StructLayout::FieldRef& f, const rt::Value& value);
    // The scratch array filled with the field's bytes, at position 0.
    const std::shared_ptr<rt::ByteArray>& fieldBytes(const StructLayout::FieldRef& f);
    // The record, this one or one nested in it at any depth, that declares the name.
    StructBase* declaringRecord(std::string_view name);
    const Nested* nestedIn(int field) const;
    void writeThroughParents();
    [[noreturn]] static void throwCleared();
    // Fields declared while no one else holds the bytes wait to be laid out until the bytes are
    // next used: a record then grows once, not field by field. (Nothing can tell the difference.)
    void settle() const {
        if (!ready_ && bytes_) [[unlikely]]
            layOut();
    }
    // The bytes as the declarations made them: grown to the layout's size (zero-filled), with
    // the head's _size kept and the change passed through to the records that hold this one.
    void layOut() const;

    const StructLayout* layout_;
    std::shared_ptr<rt::ByteArray> bytes_;
    // bytes_ once laid out; null while fields wait to be laid out, and after Clear().
    mutable rt::ByteArray* ready_ = nullptr;
    // The table of layout_, once looked up in; null again whenever layout_ moves. Set only while
    // ready_ is.
    mutable const StructLayout::Index* table_ = nullptr;
    // The serial of table_, 0 while there is none.
    mutable uint32_t tableSerial_ = 0;
    std::shared_ptr<rt::ByteArray> returnBytes_;  // made on the first byte-field read
    std::vector<Nested> nested_;
    // The field declared by AddRecord whose record is not made yet (none: -1 and null).
    mutable int lazyField_ = -1;
    mutable RecordFactory lazyMake_ = nullptr;
    StructBase* parent_ = nullptr;  // not owned; the parent clears it when it goes
    int offsetInParent_ = 0;
    int widthInParent_ = 0;
    bool pooled_ = false;
    void* pool_ = nullptr;  // the pool of the record's class, once known
    mutable bool sizePending_ = false;  // and the head's _size is to be kept
};

}  // namespace network
