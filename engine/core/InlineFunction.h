#pragma once
// A callable held in fixed inline storage: never allocates, so callbacks can live in pools
// that are reused frame after frame.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

template <class Signature, std::size_t Capacity = 48>
class InlineFunction;

namespace Detail {
template <class T>
struct IsInlineFunction : std::false_type {};
template <class S, std::size_t C>
struct IsInlineFunction<InlineFunction<S, C>> : std::true_type {};

[[noreturn]] inline void InlineFunctionFailure(const char* what) {
    std::fprintf(stderr, "InlineFunction: %s\n", what);
    std::abort();
}
}  // namespace Detail

// Holds any callable whose captures fit in Capacity bytes (checked at compile time).
// Copyable when the stored callable is: copying one that holds a move-only callable is a
// programming error and aborts with a message (IsCopyable() tells beforehand).
// Calling an empty function aborts too; test it with operator bool first.
template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    static constexpr std::size_t kCapacity = Capacity;

    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}

    template <class F, class D = std::decay_t<F>>
    requires(!std::is_same_v<D, InlineFunction> && !std::is_same_v<D, std::nullptr_t> &&
             std::is_invocable_r_v<R, D&, Args...>)
        InlineFunction(F&& f) {  // NOLINT(google-explicit-constructor): used like std::function
        static_assert(sizeof(D) <= Capacity, "captures too large for this InlineFunction's inline storage");
        static_assert(alignof(D) <= alignof(std::max_align_t), "callable over-aligned for InlineFunction");
        static_assert(std::is_nothrow_move_constructible_v<D>, "callable must be nothrow move constructible");
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>) {
            if (f == nullptr) return;
        } else if constexpr (Detail::IsInlineFunction<D>::value) {
            if (!f) return;
        }
        ::new (static_cast<void*>(storage)) D(std::forward<F>(f));
        ops = &OpsFor<D>::table;
    }

    InlineFunction(const InlineFunction& other) { CopyFrom(other); }
    InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }

    InlineFunction& operator=(const InlineFunction& other) {
        if (this != &other) {
            reset();
            CopyFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            reset();
            MoveFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }
    template <class F, class D = std::decay_t<F>>
    requires(!std::is_same_v<D, InlineFunction> && !std::is_same_v<D, std::nullptr_t> &&
             std::is_invocable_r_v<R, D&, Args...>) InlineFunction&
    operator=(F&& f) {
        InlineFunction tmp(std::forward<F>(f));
        reset();
        MoveFrom(tmp);
        return *this;
    }

    ~InlineFunction() { reset(); }

    R operator()(Args... args) const {
        if (!ops) Detail::InlineFunctionFailure("called while empty");
        return ops->invoke(storage, std::forward<Args>(args)...);
    }

    explicit operator bool() const noexcept { return ops != nullptr; }
    bool IsCopyable() const noexcept { return !ops || ops->copy != nullptr; }

    void reset() noexcept {
        if (ops) {
            ops->destroy(storage);
            ops = nullptr;
        }
    }

    friend bool operator==(const InlineFunction& f, std::nullptr_t) noexcept { return !f; }

private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*move)(void* dst, void* src) noexcept;  // leaves src destroyed
        void (*copy)(void* dst, const void* src);     // null for move-only callables
        void (*destroy)(void*) noexcept;
    };

    template <class D>
    struct OpsFor {
        static R Invoke(void* p, Args&&... args) {
            return std::invoke(*static_cast<D*>(p), std::forward<Args>(args)...);
        }
        static void Move(void* dst, void* src) noexcept {
            ::new (dst) D(std::move(*static_cast<D*>(src)));
            static_cast<D*>(src)->~D();
        }
        static void Copy(void* dst, const void* src) { ::new (dst) D(*static_cast<const D*>(src)); }
        static void Destroy(void* p) noexcept { static_cast<D*>(p)->~D(); }
        static constexpr auto CopyOrNull() {
            using CopyFn = void (*)(void*, const void*);
            if constexpr (std::is_copy_constructible_v<D>) {
                return CopyFn{&Copy};
            } else {
                return CopyFn{nullptr};
            }
        }
        static constexpr Ops table{&Invoke, &Move, CopyOrNull(), &Destroy};
    };

    void CopyFrom(const InlineFunction& other) {
        if (!other.ops) return;
        if (!other.ops->copy) Detail::InlineFunctionFailure("copy of a move-only callable");
        other.ops->copy(storage, other.storage);
        ops = other.ops;
    }
    void MoveFrom(InlineFunction& other) noexcept {
        if (!other.ops) return;
        other.ops->move(storage, other.storage);
        ops = other.ops;
        other.ops = nullptr;
    }

    // Mutable: a const function may still call a callable with mutable state, like std::function.
    alignas(std::max_align_t) mutable unsigned char storage[Capacity];
    const Ops* ops = nullptr;
};

}  // namespace Engine
