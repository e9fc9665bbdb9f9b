#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
std::uint64_t NextDelegateKey();
}

template <class Sig>
class Delegate;

// A callable with identity. A delegate made from a method of a receiver equals any other delegate made from
// the same method of the same receiver, so a listener made again can remove the one added earlier. A delegate
// made from a plain callable is equal only to its own copies (or to delegates made with the same key).
// When the receiver is an engine object, the delegate stops being callable once the receiver is destroyed.
template <class R, class... A>
class Delegate<R(A...)> {
public:
    Delegate() = default;

    // A method delegate calls through a plain function of its receiver and method bytes: copying it (the bus
    // does, for every handler it calls) allocates nothing.
    template <class C>
    Delegate(C* receiver, R (C::*method)(A...)) {
        BindIdentity(receiver, method);
        invoke_ = &InvokeMethod<C, R (C::*)(A...)>;
    }
    template <class C>
    Delegate(C* receiver, R (C::*method)(A...) const) {
        BindIdentity(receiver, method);
        invoke_ = &InvokeMethod<C, R (C::*)(A...) const>;
    }

    // A delegate from any callable. Pass the same non-zero key to make separately built delegates equal.
    template <class F>
    static Delegate FromCallable(F&& f, std::uint64_t key = 0) {
        Delegate d;
        d.fn_ = std::forward<F>(f);
        d.key_ = key ? key : detail::NextDelegateKey();
        return d;
    }

    R operator()(A... args) const {
        if (invoke_) return invoke_(receiver_, method_.data(), std::forward<A>(args)...);
        return fn_(std::forward<A>(args)...);
    }

    explicit operator bool() const { return invoke_ || static_cast<bool>(fn_); }

    // False once the receiver (an engine object) is destroyed, also while its destruction is pending.
    bool IsCallable() const {
        if (!invoke_ && !fn_) return false;
        if (live_ && (!live_->alive || live_->destroying)) return false;
        return true;
    }

    const void* Receiver() const { return receiver_; }

    // Equal delegates hash alike; a delegate without identity (no receiver method, no key) equals nothing.
    bool HasIdentity() const { return key_ != 0 || methodType_ != nullptr; }
    std::size_t IdentityHash() const {
        if (key_ != 0) return std::hash<std::uint64_t>()(key_);
        std::uint64_t h = reinterpret_cast<std::uintptr_t>(receiver_) * 0x9e3779b97f4a7c15ULL;
        for (unsigned char b : method_) h = (h ^ b) * 0x100000001b3ULL;
        return static_cast<std::size_t>(h);
    }

    bool operator==(const Delegate& other) const {
        if (key_ != 0 || other.key_ != 0) return key_ == other.key_;
        return receiver_ == other.receiver_ && methodType_ == other.methodType_ &&
               methodType_ != nullptr && std::memcmp(method_.data(), other.method_.data(), method_.size()) == 0;
    }

private:
    template <class C, class M>
    static R InvokeMethod(const void* receiver, const unsigned char* bytes, A... args) {
        M method;
        std::memcpy(&method, bytes, sizeof(M));
        C* target = const_cast<C*>(static_cast<const C*>(receiver));
        return (target->*method)(std::forward<A>(args)...);
    }

    template <class C, class M>
    void BindIdentity(C* receiver, M method) {
        static_assert(sizeof(M) <= sizeof(method_), "member function pointer too large");
        receiver_ = receiver;
        methodType_ = &typeid(M);
        std::memcpy(method_.data(), &method, sizeof(M));
        if constexpr (std::is_base_of_v<Object, C>) {
            if (receiver) live_ = receiver->liveness();
        }
    }

    std::function<R(A...)> fn_;
    R (*invoke_)(const void*, const unsigned char*, A...) = nullptr;
    const void* receiver_ = nullptr;
    const std::type_info* methodType_ = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method_{};
    std::uint64_t key_ = 0;
    std::shared_ptr<Liveness> live_;
};

}  // namespace engine
