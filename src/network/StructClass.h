// A record or message class as a value: the key of the message pool, with the factory that makes
// a new instance of the class. `StructClass::of<T>()` gives the one descriptor of class T; it can
// be kept in tables (an id-to-class map of a message family, say) and handed to
// StructBase::getMsg.
//
// T is any class derived from network::StructBase that can be made without arguments or from the
// received bytes alone:
//   - `T(const std::shared_ptr<rt::ByteArray>& data)` when it exists (decoders declare their
//     fields and then read `data`), called with the bytes when there are some;
//   - `T()` otherwise, followed by `read(data)` when there are bytes.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "rt/ByteArray.h"
#include "rt/Object.h"

namespace network {

class StructBase;

class StructClass {
public:
    using Factory = std::shared_ptr<StructBase> (*)(const std::shared_ptr<rt::ByteArray>& data);

    template <class T>
    static const StructClass& of();

    std::type_index type() const { return type_; }
    // The qualified name, "MsgDefines::HeartbeatCheckDecoder".
    const std::string& name() const { return name_; }
    // A new instance, loaded from `data` when it is not null.
    std::shared_ptr<StructBase> create(const std::shared_ptr<rt::ByteArray>& data) const {
        return factory_(data);
    }

    friend bool operator==(const StructClass& a, const StructClass& b) {
        return a.type_ == b.type_;
    }

private:
    friend class StructBase;

    StructClass(const std::type_info& type, Factory factory)
        : type_(type), name_(rt::qualifiedTypeName(type)), factory_(factory) {}

    template <class T>
    static std::shared_ptr<StructBase> make(const std::shared_ptr<rt::ByteArray>& data);

    std::type_index type_;
    std::string name_;
    Factory factory_;
    mutable void* pool_ = nullptr;  // the message pool of the class, once it has one
};

template <class T>
std::shared_ptr<StructBase> StructClass::make(const std::shared_ptr<rt::ByteArray>& data) {
    if constexpr (std::is_constructible_v<T, const std::shared_ptr<rt::ByteArray>&>) {
        if (data) return std::make_shared<T>(data);
        if constexpr (std::is_default_constructible_v<T>) {
            return std::make_shared<T>();
        } else {
            return std::make_shared<T>(data);
        }
    } else {
        static_assert(std::is_default_constructible_v<T>,
                      "a pooled class is made from its bytes or without arguments");
        auto m = std::make_shared<T>();
        if (data) m->read(data);
        return m;
    }
}

template <class T>
const StructClass& StructClass::of() {
    static_assert(std::is_base_of_v<StructBase, T>, "a record or message class");
    static const StructClass c(typeid(T), &StructClass::make<T>);
    return c;
}

}  // namespace network
