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

    template <class C>
    Delegate(C* receiver, R (C::*method)(A...)) {
        fn_ = [receiver, method](A... args) -> R { return (receiver->*method)(std::forward<A>(args)...); };
        BindIdentity(receiver, method);
    }
    template <class C>
    Delegate(C* receiver, R (C::*method)(A...) const) {
        fn_ = [receiver, method](A... args) -> R { return (receiver->*method)(std::forward<A>(args)...); };
        BindIdentity(receiver, method);
    }

    // A delegate from any callable. Pass the same non-zero key to make separately built delegates equal.
    template <class F>
    static Delegate FromCallable(F&& f, std::uint64_t key = 0) {
        Delegate d;
        d.fn_ = std::forward<F>(f);
        d.key_ = key ? key : detail::NextDelegateKey();
        return d;
    }

    R operator()(A... args) const { return fn_(std::forward<A>(args)...); }

    explicit operator bool() const { return static_cast<bool>(fn_); }

    // False once the receiver (an engine object) is destroyed, also while its destruction is pending.
    bool IsCallable() const {
        if (!fn_) return false;
        if (live_ && (!live_->alive || live_->destroying)) return false;
        return true;
    }

    const void* Receiver() const { return receiver_; }

    bool operator==(const Delegate& other) const {
        if (key_ != 0 || other.key_ != 0) return key_ == other.key_;
        return receiver_ == other.receiver_ && methodType_ == other.methodType_ &&
               methodType_ != nullptr && std::memcmp(method_.data(), other.method_.data(), method_.size()) == 0;
    }

private:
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
    const void* receiver_ = nullptr;
    const std::type_info* methodType_ = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method_{};
    std::uint64_t key_ = 0;
    std::shared_ptr<Liveness> live_;
};

}  // namespace engine
