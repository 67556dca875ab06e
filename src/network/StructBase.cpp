/*
 * Keeps a record as one little-endian byte array and a pointer to a shared layout that says where
 * each field lies. Declaring a field switches the layout and clears ready_; layOut() later brings
 * the array to the new length and updates _size. A nested record has an array of its own: its
 * changes are copied up through its parents, and loading a parent reloads it. Clear() drops the
 * array, and a record without one counts as cleared. Messages are recycled through one pool per
 * class, taken from the front and put back at the end.
 */
#include "network/StructBase.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <deque>
#include <typeindex>
#include <unordered_map>

#include "rt/Charset.h"
#include "rt/Error.h"
#include "rt/Log.h"
#include "starling/utils/BaseFunctions.h"

namespace network {

const std::string StructBase::charset = "gb2312";

namespace {

// The number conversion of the float fields: none is 0, the rest as the runtime converts.
double numberOf(const rt::Value& v) { return v.isNullish() ? 0.0 : v.toNumber(); }

// The byte array a TYPE_INT64 or TYPE_BYTES field is written from.
rt::ByteArray& bytesOf(const rt::Value& v) {
    if (!v.isBytes() || !v.asBytes()) rt::throwTypeCoercion(rt::typeOf(v), "flash.utils.ByteArray");
    return *v.asBytes();
}

// A class's pool. Its entry in the map is never erased (classes and instances keep its address),
// so a pool forgotten is emptied and marked as not made.
struct Pool {
    std::deque<std::shared_ptr<StructBase>> items;
    bool made = false;
};

std::unordered_map<std::type_index, Pool>& pools() {
    // Never destroyed: pooled messages may be handed out during static destruction.
    static auto* map = new std::unordered_map<std::type_index, Pool>();
    return *map;
}

// The width of a field (StructBase::widthOf), inlined where fields are declared.
inline int fieldWidth(int nType, int nLen) {
    // Only text and byte fields take their width from nLen. An unknown type gets width 0 and takes
    // no room in the record.
    switch (nType) {
    case StructBase::TYPE_BYTE:
    case StructBase::TYPE_CHAR:
    case StructBase::TYPE_BOOL: return 1;
    case StructBase::TYPE_WORD: return 2;
    case StructBase::TYPE_INT:
    case StructBase::TYPE_FLOAT:
    case StructBase::TYPE_DWORD: return 4;
    case StructBase::TYPE_INT64:
    case StructBase::TYPE_DOUBLE: return 8;
    case StructBase::TYPE_STRING:
    case StructBase::TYPE_BYTES: return nLen;
    default: return 0;
    }
}

// A plain flag has no destructor, so it can still be read after the thread's arrays are destroyed;
// reloadArrays() must test it before touching them.
thread_local bool reloadArraysGone = false;

struct ReloadArrays {
    std::vector<std::shared_ptr<rt::ByteArray>> byDepth;
    // The nesting level read() has reached on this thread, which is also the index of the array it
    // uses next.
    size_t depth = 0;
    ~ReloadArrays() { reloadArraysGone = true; }
};

// The thread's arrays; null once the thread is ending (and, on the main thread, during static
// destruction).
ReloadArrays* reloadArrays() {
    if (reloadArraysGone) return nullptr;
    thread_local ReloadArrays arrays;
    return &arrays;
}

}  // namespace

int StructBase::widthOf(int nType, int nLen) { return fieldWidth(nType, nLen); }


// ready_ points at the array while its length fits the layout; a declaration sets it to null until
// layOut() has run.
StructBase::StructBase()
    : layout_(StructLayout::empty()), bytes_(std::make_shared<rt::ByteArray>()),
      ready_(bytes_.get()) {
    bytes_->setByteOrder(rt::ByteOrder::LittleEndian);
}

StructBase::~StructBase() {
    // A nested record may be held elsewhere and outlive this one. Unlinking it keeps its later
    // writes from following a dangling parent_, and the test leaves alone a record that has
    // another parent by now.
    for (Nested& n : nested_) {
        if (n.record->parent_ == this) n.record->parent_ = nullptr;
    }
}

void StructBase::throwCleared() { rt::throwNullReference(); }

const StructLayout::Index* StructBase::loadTable() const {
    liveBytes();
    table_ = &layout_->table();
    tableSerial_ = table_->serial;
    return table_;
}

rt::ByteArray* StructBase::liveBytesSlow() const {
    // Tells the two cases without a ready array apart: a cleared record throws, one with new
    // declarations is laid out first.
    if (!bytes_) throwCleared();
    layOut();
    return bytes_.get();
}

// ---- declaring ----

void StructBase::AddProperty(std::string_view szName, int nType, int nLen,
                             std::shared_ptr<StructBase> st) {
    if (!bytes_) throwCleared();
    const bool sized = nType == TYPE_STRING || nType == TYPE_BYTES;
    if ((sized && nLen <= 0) || (st && nType != TYPE_BYTES)) {
        if (layout_->find(szName)) return;  // a name declared before changes nothing
        if (st && nType != TYPE_BYTES) {
            throw rt::ArgumentError("a nested record needs a TYPE_BYTES field: " +
                                    std::string(szName));
        }
        const char* what = nType == TYPE_STRING ? "结构中 TYPE_STRING 的长度是必须的 属性名:"
                                                : "结构中 TYPE_BYTES 的长度是必须的 属性名:";
        throw rt::Error(what + std::string(szName));
    }
    const int width = fieldWidth(nType, nLen);
    // Added in 64 bits, since a large nLen would overflow an int: 8 + 2147483647 does not fit one.
    const int64_t grown = static_cast<int64_t>(layout_->size()) + width;
    if (grown > static_cast<int64_t>(rt::ByteArray::kMaxLength)) {
        rt::throwIndexOutOfBounds();
    }
    if (st) {
        // Walks up from this record through all its parents. A record nested in itself would make
        // the walk in writeThroughParents() endless.
        for (const StructBase* p = this; p; p = p->parent_) {
            if (p == st.get()) {
                throw rt::ArgumentError("a record cannot hold itself: " + std::string(szName));
            }
        }
    }

    const StructLayout* next = layout_->withField(szName, nType, width);
    // An unchanged layout means the name was declared before. Returning here leaves st unlinked
    // and the array as it is.
    if (next == layout_) return;
    // Taken from the old layout because the new field goes at the end: after the 8-byte message
    // head with its five fields, the next field has index 5 and position 8.
    const int index = layout_->fieldCount();
    const int position = layout_->size();
    layout_ = next;
    // The cached table belongs to the layout just left, so it has to be fetched again.
    table_ = nullptr;
    tableSerial_ = 0;
    if (st) {
        st->linkToParent(this, position, width);
        nested_.push_back(Nested{index, std::move(st)});
    }
    ready_ = nullptr;
    // The size field has to follow the growth. The rewrite is only noted here and done once by
    // layOut(), however many fields are declared before it.
    if (!next->addsSizingField() && next->sizeFieldPosition() >= 0) sizePending_ = true;
    // Bytes someone else holds, or a record held in another, show every field at once.
    if (parent_ || bytes_.use_count() > 1) layOut();
}

void StructBase::addLazyRecord(std::string_view szName, int width, RecordFactory make) {
    if (!bytes_) throwCleared();
    // There is room for one pending record. While one waits, a further one is made and nested at
    // once.
    if (lazyMake_) {
        AddProperty(szName, TYPE_BYTES, width, make());
        return;
    }
    const int index = layout_->fieldCount();
    AddProperty(szName, TYPE_BYTES, width);
    if (layout_->fieldCount() == index) return;  // a name declared before changes nothing
    // Until the record is needed, the field is plain bytes; only its index and the factory are
    // kept.
    lazyField_ = index;
    lazyMake_ = make;
}

void StructBase::bindLazyRecord() const {
    if (!lazyMake_ || !bytes_) return;
    auto* self = const_cast<StructBase*>(this);
    const RecordFactory make = lazyMake_;
    const int index = lazyField_;
    // Emptied before the record is made, so a nested call during the work below finds nothing to
    // bind.
    lazyMake_ = nullptr;
    lazyField_ = -1;
    settle();
    std::shared_ptr<StructBase> record = make();
    // What the record would hold had it reloaded with this one all along: the field's bytes.
    const StructLayout::Field& f = layout_->field(index);
    const size_t at = static_cast<size_t>(f.position);
    // Takes no more than the array still holds: a 16-byte field at position 40 of a 50-byte array
    // gives 10 bytes, and the rest of the copy stays zero.
    const size_t n = at < bytes_->size() ? std::min(bytes_->size() - at, static_cast<size_t>(f.width))
                                         : 0;
    auto from = std::make_shared<rt::ByteArray>();
    from->setLength(static_cast<uint32_t>(f.width));
    if (n) std::memcpy(from->data(), bytes_->data() + at, n);
    record->read(from);
    // Linked only after the read, which would otherwise write the same bytes back into this
    // record.
    record->linkToParent(self, f.position, f.width);
    // Inserted by field index, so that nested_ stands in declaration order as if the record had
    // been there from the start.
    auto place = std::find_if(nested_.begin(), nested_.end(),
                              [&](const Nested& m) { return m.field > index; });
    self->nested_.insert(place, Nested{index, std::move(record)});
}

std::shared_ptr<StructBase> StructBase::nestedRecord(std::string_view szName) {
    checkLive();
    if (!layout_->find(szName)) return nullptr;
    // Nested records are kept by field index, so the name has to be turned into its index first.
    for (int i = 0; i < layout_->fieldCount(); ++i) {
        if (layout_->field(i).name != szName) continue;
        if (i == lazyField_) bindLazyRecord();
        const Nested* n = nestedIn(i);
        return n ? n->record : nullptr;
    }
    return nullptr;
}

void StructBase::declareOnce(FieldRun& run, void (*declare)(StructBase&)) {
    if (!bytes_) throwCleared();
    // The recorded step leads from one layout to another. A record that starts from the same
    // layout takes the end layout over without declaring its fields one by one; a record with
    // another start declares them normally.
    const FieldRun::Step* step = run.step_.load(std::memory_order_acquire);
    if (step && step->from == layout_) [[likely]] {
        if (step->to == layout_) return;
        layout_ = step->to;
        table_ = nullptr;
        tableSerial_ = 0;
        ready_ = nullptr;
        if (step->keepsSize) sizePending_ = true;
        if (parent_ || bytes_.use_count() > 1) layOut();
        return;
    }
    const StructLayout* from = layout_;
    const size_t nested = nested_.size();
    const RecordFactory lazy = lazyMake_;
    declare(*this);
    // A step can only stand for a change of layout. Where the run also made a nested or lazy
    // record, each instance needs its own, so nothing is recorded and declare runs again next
    // time. An already recorded step is not replaced.
    if (step || nested_.size() != nested || lazyMake_ != lazy || !bytes_) return;
    // Where AddProperty would have asked for _size to be kept: a field other than _size, _type
    // and _flag declared once the layout has _size.
    bool keepsSize = false;
    for (int i = from->fieldCount(); i < layout_->fieldCount() && !keepsSize; ++i) {
        const StructLayout::Field& f = layout_->field(i);
        const bool sizing = f.name == "_size" || f.name == "_type" || f.name == "_flag";
        keepsSize = !sizing && layout_->sizeFieldPosition() >= 0 &&
                    layout_->sizeFieldPosition() <= f.position;
    }
    auto* made = new FieldRun::Step{from, layout_, keepsSize};
    const FieldRun::Step* none = nullptr;
    // Another thread may have recorded its step in the meantime; then the exchange fails and this
    // one, which nobody else has seen, is deleted. A recorded step stays, since other threads may
    // be reading it.
    if (!run.step_.compare_exchange_strong(none, made, std::memory_order_acq_rel)) delete made;
}

void StructBase::layOut() const {
    ready_ = bytes_.get();
    bytes_->setLength(static_cast<uint32_t>(layout_->size()));
    if (!sizePending_) return;
    sizePending_ = false;
    const int at = layout_->sizeFieldPosition();
    if (static_cast<size_t>(at) + 4 <= bytes_->size()) {
        // For the bare 8-byte message head this stores 8 - 6 = 2, the bytes of cmd and subcmd.
        storeLE<uint32_t>(bytes_->data() + at,
                          static_cast<uint32_t>(layout_->size() - _PACKAGE_HEAD_SIZE));
    }
    const_cast<StructBase*>(this)->writeThrough();
}

void StructBase::linkToParent(StructBase* parent, int position, int width) {
    parent_ = parent;
    offsetInParent_ = position;
    widthInParent_ = width;
}

bool StructBase::HasProperty(std::string_view szName) const {
    checkLive();
    return layout_->find(szName) != nullptr;
}

// Comes from the layout, so it is right even while the array still waits for layOut().
int StructBase::size() const { return layout_->size(); }

// ---- reading and writing fields ----

rt::Value StructBase::getUndeclared(std::string_view szName, int valueType) {
    // A name missing here may belong to a nested record, which then answers for it. Passing the
    // call on to this record itself would come straight back here, hence the second test.
    StructBase* owner = declaringRecord(szName);
    if (owner && owner != this) return owner->GetValue(szName, valueType);
    throw rt::Error("GetValue(" + std::string(szName) + ") 属性不存在");
}

rt::Value StructBase::readValueSlow(const StructLayout::FieldRef* f, std::string_view name,
                                    int valueType) {
    return f ? getField(*f, valueType) : getUndeclared(name, valueType);
}

rt::Value StructBase::readValueAnyWay(std::string_view name, int valueType) {
    rt::ByteArray* b;
    const StructLayout::FieldRef* f = lookUp(name, b);
    return valueOf(f, *b, name, valueType);
}

rt::Value StructBase::readValueMiss(Site& site, std::string_view name, int valueType) {
    rt::ByteArray* b;
    const StructLayout::FieldRef* f = lookUp(name, b);
    // The result is kept at the call site before the value is read, a null one included, so it
    // stays there even when the read throws.
    keepAt(site, name.data(), f);
    return valueOf(f, *b, name, valueType);
}

int32_t StructBase::readIntMiss(Site& site, std::string_view name) {
    rt::ByteArray* b;
    const StructLayout::FieldRef* f = lookUp(name, b);
    keepAt(site, name.data(), f);
    return intOf(f, *b, name);
}

void StructBase::writeValueMiss(Site& site, std::string_view name, const rt::Value& value) {
    rt::ByteArray* b;
    const StructLayout::FieldRef* f = lookUp(name, b);
    keepAt(site, name.data(), f);
    valueTo(f, *b, value);
}

int32_t StructBase::readIntSlow(const StructLayout::FieldRef* f, std::string_view name) {
    return (f ? getField(*f, 0) : getUndeclared(name, 0)).toInt();
}

double StructBase::readNumberSlow(const StructLayout::FieldRef* f, std::string_view name) {
    return (f ? getField(*f, 0) : getUndeclared(name, 0)).toNumber();
}

rt::Value StructBase::GetNValue(int n) {
    checkLive();
    // n counts the body fields only, and bodyField() turns it into an index over all fields. Out
    // of range gives an empty value, not an error.
    if (n < 0 || n >= layout_->bodyCount()) return rt::Value();
    return getField(layout_->field(layout_->bodyField(n)), 0);
}

std::optional<stStructInfo> StructBase::GetStructInfo(int n) const {
    checkLive();
    // The empty answer past the last body field is what ends a loop that counts n upwards, as in
    // CountedTail::appendText.
    if (n < 0 || n >= layout_->bodyCount()) return std::nullopt;
    const int index = layout_->bodyField(n);
    const StructLayout::Field& f = layout_->field(index);
    // Bound first, so that the answer can carry the nested record.
    if (index == lazyField_) bindLazyRecord();
    const Nested* nested = nestedIn(index);
    return stStructInfo(nullptr, f.name, f.type, f.position, f.width,
                        nested ? nested->record : nullptr);
}

rt::Value StructBase::getField(const StructLayout::FieldRef& f, int valueType) {
    if (static_cast<size_t>(f.position) + static_cast<size_t>(f.width) > bytes_->size()) {
        rt::throwIndexOutOfBounds();  // the array was cut from outside
    }
    const uint8_t* p = bytes_->data() + f.position;
    switch (f.type) {
    // Byte fields are signed and char fields unsigned: the byte 0xFF reads as -1 here and as 255
    // for TYPE_CHAR.
    case TYPE_BYTE: return rt::Value(static_cast<int32_t>(static_cast<int8_t>(p[0])));
    case TYPE_CHAR: return rt::Value(static_cast<int32_t>(p[0]));
    case TYPE_BOOL: return rt::Value(p[0] != 0);
    case TYPE_WORD:
        return rt::Value(static_cast<int32_t>(static_cast<int16_t>(loadLE<uint16_t>(p))));
    case TYPE_INT: return rt::Value(static_cast<int32_t>(loadLE<uint32_t>(p)));
    case TYPE_DWORD: return rt::Value(loadLE<uint32_t>(p));
    case TYPE_FLOAT:
        return rt::Value(static_cast<double>(std::bit_cast<float>(loadLE<uint32_t>(p))));
    case TYPE_DOUBLE: return rt::Value(std::bit_cast<double>(loadLE<uint64_t>(p)));
    case TYPE_INT64: {
        // A copy of the eight bytes, so changing the answer does not change the record. A
        // valueType of 1 or 2 gives text made from it instead of the array.
        auto id = std::make_shared<rt::ByteArray>(p, 8);
        if (valueType == 1) return rt::Value(starling::utils::BaseFunctions::ReadInt64Str(*id));
        if (valueType == 2) return rt::Value(starling::utils::BaseFunctions::ReadInt64Str2(*id));
        return rt::Value(std::move(id));
    }
    case TYPE_STRING:
        return rt::Value(rt::decodeText(p, static_cast<size_t>(f.width), rt::Charset::Cp936));
    case TYPE_BYTES: return rt::Value(fieldBytes(f));
    default: return rt::Value();
    }
}

void StructBase::setField(const StructLayout::FieldRef& f, const rt::Value& value) {
    if (static_cast<size_t>(f.position) + static_cast<size_t>(f.width) > bytes_->size()) {
        rt::throwIndexOutOfBounds();
    }
    uint8_t* p = bytes_->data() + f.position;
    const size_t width = static_cast<size_t>(f.width);
    switch (f.type) {
    case TYPE_BYTE:
    // Keeps the low 8 bits: 300 is stored as 44, and -1 as 255.
    case TYPE_CHAR: p[0] = static_cast<uint8_t>(value.toInt()); break;
    case TYPE_BOOL: p[0] = value.toBoolean() ? 1 : 0; break;
    case TYPE_WORD: storeLE<uint16_t>(p, static_cast<uint16_t>(value.toInt())); break;
    case TYPE_INT:
    // Signed and unsigned share one store, as the bits are the same: -1 becomes four bytes 0xFF,
    // which read back as -1 from TYPE_INT and as 4294967295 from TYPE_DWORD.
    case TYPE_DWORD: storeLE<uint32_t>(p, static_cast<uint32_t>(value.toInt())); break;
    case TYPE_FLOAT:
        storeLE<uint32_t>(p, std::bit_cast<uint32_t>(static_cast<float>(numberOf(value))));
        break;
    case TYPE_DOUBLE: storeLE<uint64_t>(p, std::bit_cast<uint64_t>(numberOf(value))); break;
    case TYPE_INT64: {
        const rt::ByteArray& src = bytesOf(value);
        const size_t pos = src.position();
        // Eight bytes must follow the source's own position. Testing pos against the size first
        // keeps the unsigned subtraction from wrapping.
        if (pos > src.size() || src.size() - pos < 8) rt::throwIndexOutOfBounds();
        // data() hands out the record's own array, so source and target can overlap; memcpy would
        // not allow that.
        std::memmove(p, src.data() + pos, 8);
        break;
    }
    case TYPE_STRING: {
        // Null leaves the old text in place; only an empty text clears the field.
        if (value.isNullish()) break;
        const std::vector<uint8_t> text = rt::encodeText(value.toString(), rt::Charset::Cp936);
        // Clears what a longer earlier text left behind. In a field of 8 bytes a text of 7 is
        // stored with its zero, while one of 8 leaves the field empty.
        std::memset(p, 0, width);
        // Only a text that leaves room for its terminating zero is stored.
        if (!text.empty() && text.size() < width) std::memcpy(p, text.data(), text.size());
        break;
    }
    case TYPE_BYTES: {
        if (value.isNullish()) break;
        rt::ByteArray& src = bytesOf(value);
        // Byte fields are filled from the start of the source, and the caller's array is left at
        // position 0.
        src.setPosition(0);
        // A longer source is cut and a shorter one filled up with zeros: 4 bytes into a field of 6
        // leave two zeros at the end.
        const size_t n = std::min(width, src.size());
        if (n) std::memmove(p, src.data(), n);
        std::memset(p + n, 0, width - n);
        break;
    }
    default: break;
    }
}

const std::shared_ptr<rt::ByteArray>& StructBase::fieldBytes(const StructLayout::FieldRef& f) {
    // One array serves all byte-field reads of this record, so the next such read overwrites what
    // an earlier caller still holds. Copy the bytes to keep them.
    if (!returnBytes_) returnBytes_ = std::make_shared<rt::ByteArray>();
    returnBytes_->setLength(static_cast<uint32_t>(f.width));
    if (f.width > 0) {
        std::memcpy(returnBytes_->data(), bytes_->data() + f.position,
                    static_cast<size_t>(f.width));
    }
    returnBytes_->setPosition(0);
    return returnBytes_;
}

StructBase* StructBase::declaringRecord(std::string_view name) {
    if (!bytes_) return nullptr;
    if (layout_->find(name)) return this;
    // The fields of a pending record can only be found once it exists, so it is made before the
    // depth-first search through the nested records.
    bindLazyRecord();
    for (Nested& n : nested_) {
        if (StructBase* r = n.record->declaringRecord(name)) return r;
    }
    return nullptr;
}

const StructBase::Nested* StructBase::nestedIn(int field) const {
    for (const Nested& n : nested_) {
        if (n.field == field) return &n;
    }
    return nullptr;
}

void StructBase::writeThroughParents() {
    // Each round copies one record into its field in the parent and then moves up, so a change
    // deep down reaches the outermost record. A cleared record on the way ends the walk.
    for (StructBase* cur = this; cur->parent_; cur = cur->parent_) {
        StructBase* parent = cur->parent_;
        if (!parent->bytes_ || !cur->bytes_) return;
        parent->settle();
        const size_t at = static_cast<size_t>(cur->offsetInParent_);
        const size_t room = at < parent->bytes_->size() ? parent->bytes_->size() - at : 0;
        // Limited by the record, its field and what the parent's array still holds: a record of 20
        // bytes in a field of 16 with 12 bytes left copies 12.
        const size_t n = std::min({cur->bytes_->size(), static_cast<size_t>(cur->widthInParent_),
                                   room});
        if (n) std::memmove(parent->bytes_->data() + at, cur->bytes_->data(), n);
    }
}

// ---- loading ----

int StructBase::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    checkLive();
    const size_t size = static_cast<size_t>(layout_->size());
    // Never more than the record takes. An array of 12 bytes read from position 0 into a record of
    // 20 sets the first 12 and leaves the other 8 as they were.
    const size_t count = std::min<size_t>(data->size(), size);
    const size_t pos = data->position();
    // count comes from the array's whole length, so from a later position the read throws unless
    // that many bytes still follow.
    if (pos > data->size() || data->size() - pos < count) rt::throwIndexOutOfBounds();
    // Restores the length if someone who holds the array has changed it.
    if (bytes_->size() != size) bytes_->setLength(static_cast<uint32_t>(size));
    if (count) std::memmove(bytes_->data(), data->data() + pos, count);
    writeThrough();
    // Null without nested records, and also while the thread is ending; the loop then works
    // through fieldBytes() instead of the kept arrays.
    ReloadArrays* kept = nested_.empty() ? nullptr : reloadArrays();
    if (!kept) {
        for (size_t i = 0; i < nested_.size(); ++i) {
            const std::shared_ptr<StructBase> child = nested_[i].record;
            if (!child->isCleared()) child->read(fieldBytes(layout_->field(nested_[i].field)));
        }
    } else {
        // Each nested record reloads from a copy of its field, made in an array kept for this
        // depth of nesting (a record inside it uses the next one).
        ReloadArrays& arrays = *kept;
        const size_t depth = arrays.depth;
        if (arrays.byDepth.size() <= depth) {
            arrays.byDepth.push_back(std::make_shared<rt::ByteArray>());
        }
        // Held by a pointer of its own, because byDepth may grow and move its elements while a
        // nested record reads.
        const std::shared_ptr<rt::ByteArray> from = arrays.byDepth[depth];
        static const rt::ByteOrder order = rt::ByteArray().byteOrder();
        ++arrays.depth;
        // The destructor lowers the depth again even when a nested read throws; otherwise later
        // reads on this thread would start one level too deep.
        struct Leave {
            ReloadArrays& arrays;
            ~Leave() { --arrays.depth; }
        } leave{arrays};
        for (size_t i = 0; i < nested_.size(); ++i) {
            const std::shared_ptr<StructBase> child = nested_[i].record;
            if (child->isCleared()) continue;
            const StructLayout::Field& f = layout_->field(nested_[i].field);
            from->setLength(static_cast<uint32_t>(f.width));
            if (f.width > 0) {
                std::memcpy(from->data(), bytes_->data() + f.position,
                            static_cast<size_t>(f.width));
            }
            from->setPosition(0);
            // The array is reused, so its byte order is put back to that of a new one before each
            // read.
            from->setByteOrder(order);
            child->read(from);
        }
    }
    // The record's full size, even when fewer bytes were copied. CountedTail::readFixedPart moves
    // its position on by this number.
    return static_cast<int>(bytes_->size());
}

void StructBase::clone(const std::shared_ptr<rt::ByteArray>& s, int nlen) {
    checkLive();
    if (!s) rt::throwNullReference();
    if (nlen < 0) rt::throwIndexOutOfBounds();
    // 0 asks for the whole length of s counted from its position, so it passes only when that
    // position is 0.
    const size_t want = nlen == 0 ? s->size() : static_cast<size_t>(nlen);
    const size_t pos = s->position();
    if (pos > s->size() || s->size() - pos < want) rt::throwIndexOutOfBounds();
    const size_t size = static_cast<size_t>(layout_->size());
    if (bytes_->size() != size) bytes_->setLength(static_cast<uint32_t>(size));
    // Never more than the record holds: its length stays its size.
    const size_t n = std::min(want, size);
    if (n) std::memmove(bytes_->data(), s->data() + pos, n);
    writeThrough();
    for (size_t i = 0; i < nested_.size(); ++i) {
        const std::shared_ptr<StructBase> child = nested_[i].record;
        if (child->isCleared()) continue;
        const StructLayout::Field& f = layout_->field(nested_[i].field);
        // The nested record clones from this record's own array, starting at its field. The width
        // is above 0, as AddProperty demands for byte fields, so it is not taken for "whole
        // length".
        bytes_->setPosition(static_cast<uint32_t>(f.position));
        child->clone(bytes_, f.width);
    }
    bytes_->setPosition(0);
}

std::shared_ptr<rt::ByteArray> StructBase::data() {
    checkLive();
    bytes_->setPosition(0);
    // The live array, not a copy: changes to it change the record. While a caller holds it, each
    // new field is laid out at once.
    return bytes_;
}

std::shared_ptr<rt::ByteArray> StructBase::GetData() { return data(); }

void StructBase::Clear() {
    // A second call finds no array and does nothing.
    if (!bytes_) return;
    // Moved out first, so this record no longer lists its nested records while they are being
    // cleared.
    std::vector<Nested> nested = std::move(nested_);
    nested_.clear();
    for (Nested& n : nested) n.record->Clear();
    bytes_.reset();
    returnBytes_.reset();
    lazyField_ = -1;
    lazyMake_ = nullptr;
    ready_ = nullptr;
    sizePending_ = false;
    parent_ = nullptr;
    offsetInParent_ = 0;
    widthInParent_ = 0;
    layout_ = StructLayout::empty();
    table_ = nullptr;
    tableSerial_ = 0;
}

// ---- the pool ----

std::shared_ptr<StructBase> StructBase::getMsg(const StructClass& c,
                                               const std::shared_ptr<rt::ByteArray>& data) {
    // The class keeps the pool's address after the first lookup. That works because an
    // unordered_map does not move its elements when it grows.
    if (!c.pool_) c.pool_ = &pools()[c.type()];
    Pool& pool = *static_cast<Pool*>(c.pool_);
    pool.made = true;
    if (pool.items.empty()) {
        // An empty pool makes a new message; a null result of the factory is passed on to the
        // caller.
        std::shared_ptr<StructBase> m = c.create(data);
        if (m) m->pool_ = &pool;
        return m;
    }
    std::shared_ptr<StructBase> m = std::move(pool.items.front());
    pool.items.pop_front();
    m->pooled_ = false;
    // Loads the new data over the old fields. With null data read() returns at once, so a recycled
    // message keeps the values it was put back with.
    m->read(data);
    return m;
}

void StructBase::putMsg(const std::shared_ptr<StructBase>& object) {
    if (!object) rt::throwNullReference();
    if (object->isCleared()) {
        throw rt::ArgumentError("a cleared message cannot go back to the pool: " +
                                object->className());
    }
    // Putting a message back twice changes nothing; a second entry would let the pool hand one
    // message to two callers.
    if (object->pooled_) return;
    object->pooled_ = true;
    // A message not made by getMsg has no pool yet and gets the one of its actual class.
    if (!object->pool_) object->pool_ = &pools()[std::type_index(typeid(*object))];
    Pool& pool = *static_cast<Pool*>(object->pool_);
    pool.made = true;
    pool.items.push_back(object);
}

void StructBase::traclen(const StructClass& c) {
    auto it = pools().find(c.type());
    // A class whose pool was never used prints nothing, while a used but empty pool prints 0.
    if (it == pools().end() || !it->second.made) return;
    rt::trace(c.name() + "类， 长度：" + std::to_string(it->second.items.size()));
}

size_t StructBase::poolLength(const StructClass& c) {
    // Looked up with find, so that asking does not create an entry.
    auto it = pools().find(c.type());
    return it == pools().end() ? 0 : it->second.items.size();
}

void StructBase::forgetPools() {
    for (auto& [type, pool] : pools()) {
        // Someone may still hold such a message. With the mark left on, putMsg would take it for
        // pooled and ignore it.
        for (const auto& m : pool.items) m->pooled_ = false;
        pool.items.clear();
        pool.made = false;
    }
}

}  // namespace network
