// rt::Function: a callable with identity. Member functions and lambdas bound to an object hold the
// object only weakly: once the object is gone the call is skipped (it answers undefined), and while
// a call runs the object is kept alive by a strong reference, so it may close and dispose itself
// from inside its own handler.
//
//   rt::fn(this, &Dialog::onTouch)      bound member function; equal to every other such binding
//   rt::fn(this, [this](Event& e){..})  lambda bound weakly to `this`; identity is the registration
//   rt::fn([](){..})                    free callable; identity is the registration (its copies)
//
// Arguments arrive as rt::Values and are converted to the parameter types: numbers and Booleans
// by the runtime's conversions, texts by ToString, objects by a checked cast (a reference
// parameter given null throws TypeError 1009). Missing arguments read as undefined, extra ones
// are ignored.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "rt/Error.h"
#include "rt/Object.h"
#include "rt/Value.h"

namespace rt {

class FunctionImpl {
public:
    virtual ~FunctionImpl() = default;
    virtual Value invoke(std::span<const Value> args) const = 0;
    // Two registrations are one function when they bind the same object and member function.
    virtual bool sameAs(const FunctionImpl& other) const { return this == &other; }
    virtual size_t hashCode() const { return std::hash<const void*>()(this); }

    Object* object = nullptr;           // the bound object, or null for a free callable
    std::weak_ptr<const void> life;     // the bound object's liveness token
};

class Function {
public:
    Function() = default;
    explicit Function(std::shared_ptr<FunctionImpl> impl) : impl_(std::move(impl)) {}

    explicit operator bool() const { return impl_ != nullptr; }
    // False once the bound object is gone (or is being destroyed); a free callable stays alive.
    bool alive() const {
        if (!impl_) return false;
        if (!impl_->object) return true;
        return !impl_->life.expired() && !impl_->object->expiring();
    }
    Object* boundObject() const { return impl_ ? impl_->object : nullptr; }

    // Calls the function; a dead or empty function is skipped and answers undefined.
    Value call(std::span<const Value> args) const {
        if (!alive()) return Value();
        std::shared_ptr<Object> hold = impl_->object ? impl_->object->strongRef() : nullptr;
        std::shared_ptr<FunctionImpl> self = impl_;  // the callee may drop the last copy of us
        return self->invoke(args);
    }
    // The same for a caller that keeps this copy of the function for the length of the call
    // (a dispatcher's snapshot of its listeners): it is not held again.
    Value callKept(std::span<const Value> args) const {
        if (!alive()) return Value();
        std::shared_ptr<Object> hold = impl_->object ? impl_->object->strongRef() : nullptr;
        return impl_->invoke(args);
    }
    template <class... A>
    Value operator()(A&&... a) const {
        if constexpr (sizeof...(A) == 0) {
            return call({});
        } else {
            const Value argv[] = {Value(std::forward<A>(a))...};
            return call(std::span<const Value>(argv, sizeof...(A)));
        }
    }

    friend bool operator==(const Function& a, const Function& b) {
        if (a.impl_ == b.impl_) return true;
        if (!a.impl_ || !b.impl_) return false;
        return a.impl_->sameAs(*b.impl_);
    }
    size_t hash() const { return impl_ ? impl_->hashCode() : 0; }
    const std::shared_ptr<FunctionImpl>& impl() const { return impl_; }

private:
    std::shared_ptr<FunctionImpl> impl_;
};

namespace detail {

template <class T>
struct ArgCast {
    using D = std::remove_cvref_t<T>;
    static decltype(auto) get(const Value& v) {
        if constexpr (std::is_same_v<D, Value>) {
            return (v);
        } else if constexpr (std::is_same_v<D, bool>) {
            return v.toBoolean();
        } else if constexpr (std::is_integral_v<D> && sizeof(D) <= 4 && std::is_signed_v<D>) {
            return static_cast<D>(v.toInt());
        } else if constexpr (std::is_integral_v<D> && sizeof(D) <= 4) {
            return static_cast<D>(v.toUint());
        } else if constexpr (std::is_integral_v<D>) {
            double d = v.toNumber();
            return d != d ? D(0) : static_cast<D>(d);
        } else if constexpr (std::is_floating_point_v<D>) {
            return static_cast<D>(v.toNumber());
        } else if constexpr (std::is_same_v<D, std::string>) {
            return v.toString();
        } else if constexpr (std::is_same_v<D, Function>) {
            return v.isFunction() ? v.asFunction() : Function();
        } else if constexpr (requires { typename D::element_type; }) {
            return v.template instanceAs<typename D::element_type>();
        } else if constexpr (std::is_pointer_v<D>) {
            return v.template instanceAs<std::remove_pointer_t<D>>().get();
        } else if constexpr (std::is_class_v<D> && std::is_reference_v<T>) {
            auto p = v.template instanceAs<D>();
            if (!p) throwNullReference();
            return std::ref(*p);  // the caller's argument keeps the object alive
        } else {
            static_assert(sizeof(D) == 0, "unsupported parameter type for rt::Function");
        }
    }
};

inline const Value& argAt(std::span<const Value> args, size_t i) {
    static const Value undef;
    return i < args.size() ? args[i] : undef;
}

template <class R, class Call>
Value toValue(Call&& c) {
    if constexpr (std::is_void_v<R>) {
        std::forward<Call>(c)();
        return Value();
    } else {
        return Value(std::forward<Call>(c)());
    }
}

template <class... P, class F, size_t... I>
decltype(auto) applyArgs(F& f, [[maybe_unused]] std::span<const Value> args, std::index_sequence<I...>) {
    return f(static_cast<P>(ArgCast<P>::get(argAt(args, I)))...);
}

template <class F>
struct CallableTraits : CallableTraits<decltype(&F::operator())> {};
template <class C, class R, class... P>
struct CallableTraits<R (C::*)(P...) const> {
    using Ret = R;
    using Args = std::tuple<P...>;
};
template <class C, class R, class... P>
struct CallableTraits<R (C::*)(P...)> {
    using Ret = R;
    using Args = std::tuple<P...>;
};
template <class R, class... P>
struct CallableTraits<R (*)(P...)> {
    using Ret = R;
    using Args = std::tuple<P...>;
};

template <class F>
class CallableImpl final : public FunctionImpl {
public:
    explicit CallableImpl(F f) : f_(std::move(f)) {}
    Value invoke(std::span<const Value> args) const override {
        if constexpr (std::is_invocable_v<F&, std::span<const Value>>) {
            using R = std::invoke_result_t<F&, std::span<const Value>>;
            return toValue<R>([&]() -> decltype(auto) { return f_(args); });
        } else {
            using Tr = CallableTraits<F>;
            return invokeWith(args, static_cast<typename Tr::Args*>(nullptr));
        }
    }

private:
    template <class... P>
    Value invokeWith(std::span<const Value> args, std::tuple<P...>*) const {
        using R = typename CallableTraits<F>::Ret;
        return toValue<R>([&]() -> decltype(auto) {
            return applyArgs<P...>(f_, args, std::index_sequence_for<P...>{});
        });
    }
    mutable F f_;
};

template <class T, class M>
class MemberImpl final : public FunctionImpl {
public:
    MemberImpl(T* self, M m) : self_(self), m_(m) {
        object = static_cast<Object*>(self);
        life = object->lifeToken();
    }
    Value invoke(std::span<const Value> args) const override { return call(args, m_); }
    bool sameAs(const FunctionImpl& other) const override {
        auto* o = dynamic_cast<const MemberImpl*>(&other);
        return o && o->self_ == self_ && std::memcmp(&o->m_, &m_, sizeof(M)) == 0;
    }
    size_t hashCode() const override {
        size_t h = std::hash<const void*>()(self_);
        const unsigned char* p = reinterpret_cast<const unsigned char*>(&m_);
        for (size_t i = 0; i < sizeof(M); ++i) h = h * 131 + p[i];
        return h;
    }

private:
    template <class R, class C, class... P>
    Value call(std::span<const Value> args, R (C::*m)(P...)) const {
        auto f = [&](auto&&... a) -> decltype(auto) { return (self_->*m)(std::forward<decltype(a)>(a)...); };
        return toValue<R>([&]() -> decltype(auto) {
            return applyArgs<P...>(f, args, std::index_sequence_for<P...>{});
        });
    }
    template <class R, class C, class... P>
    Value call(std::span<const Value> args, R (C::*m)(P...) const) const {
        auto f = [&](auto&&... a) -> decltype(auto) { return (self_->*m)(std::forward<decltype(a)>(a)...); };
        return toValue<R>([&]() -> decltype(auto) {
            return applyArgs<P...>(f, args, std::index_sequence_for<P...>{});
        });
    }
    T* self_;
    M m_;
};

}  // namespace detail

// A member function bound weakly to its object.
template <class T, class M>
    requires std::is_member_function_pointer_v<M>
Function fn(T* self, M m) {
    static_assert(std::is_base_of_v<Object, T>, "rt::fn binds objects derived from rt::Object");
    if (!self) throwNullReference();
    return Function(std::make_shared<detail::MemberImpl<T, M>>(self, m));
}
template <class T, class M>
    requires std::is_member_function_pointer_v<M>
Function fn(const std::shared_ptr<T>& self, M m) {
    return fn(self.get(), m);
}

// A callable bound weakly to an object: skipped once the object is gone.
template <class T, class F>
    requires(!std::is_member_function_pointer_v<std::decay_t<F>>)
Function fn(T* self, F&& f) {
    static_assert(std::is_base_of_v<Object, T>, "rt::fn binds objects derived from rt::Object");
    if (!self) throwNullReference();
    auto impl = std::make_shared<detail::CallableImpl<std::decay_t<F>>>(std::forward<F>(f));
    impl->object = static_cast<Object*>(self);
    impl->life = impl->object->lifeToken();
    return Function(std::move(impl));
}

// A free callable. It holds whatever it captures; to keep an object alive on purpose, capture
// its shared_ptr.
template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Function>)
Function fn(F&& f) {
    return Function(std::make_shared<detail::CallableImpl<std::decay_t<F>>>(std::forward<F>(f)));
}

}  // namespace rt

template <>
struct std::hash<rt::Function> {
    size_t operator()(const rt::Function& f) const { return f.hash(); }
};
