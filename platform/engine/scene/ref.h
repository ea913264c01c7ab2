#pragma once
// Ref<T> is how anything but the scene holds on to an object or a component: it turns false once
// its target is gone, and using it then throws DeadRef instead of touching freed memory.
// Tracked is the base of everything a Ref can point to.

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Engine {

class Tracked;

namespace Detail {
struct Anchor {
    Tracked* target;
};
}  // namespace Detail

class Tracked {
public:
    Tracked() : anchor_(std::make_shared<Detail::Anchor>(Detail::Anchor{this})) {}
    // A copy is a new thing: refs to the original keep pointing at the original.
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
    virtual ~Tracked() { anchor_->target = nullptr; }

    const std::shared_ptr<Detail::Anchor>& Anchor() const { return anchor_; }

protected:
    // Turns every ref to this false ahead of the destructor, so that nobody reaches a half-destroyed thing.
    void Untrack() { anchor_->target = nullptr; }

private:
    std::shared_ptr<Detail::Anchor> anchor_;
};

// Thrown when a ref is used while its target is gone or it was never set.
class DeadRef : public std::logic_error {
public:
    explicit DeadRef(const std::type_info& type);
};

// The untyped part of a ref, for code that walks a component's fields (copying, layout binding).
class RefBase {
public:
    explicit operator bool() const { return Alive(); }
    bool Alive() const { return anchor_ && anchor_->target; }
    // The target, or nullptr when gone.
    Tracked* Target() const { return Alive() ? anchor_->target : nullptr; }
    // Points the ref at `target` when it is of the ref's type (or clears it for nullptr); false otherwise.
    bool Bind(Tracked* target);
    void Reset() {
        anchor_.reset();
        ptr_ = nullptr;
    }
    const std::type_info& TargetType() const { return *type_; }

protected:
    using Cast = void* (*)(Tracked*);
    RefBase(Cast cast, const std::type_info& type) : cast_(cast), type_(&type) {}
    void* Ptr() const { return Alive() ? ptr_ : nullptr; }
    void* Checked() const {
        if (!Alive()) throw DeadRef(*type_);
        return ptr_;
    }

private:
    std::shared_ptr<Detail::Anchor> anchor_;
    void* ptr_ = nullptr;
    Cast cast_;
    const std::type_info* type_;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() : RefBase(&CastTo, typeid(T)) {}
    Ref(std::nullptr_t) : Ref() {}
    Ref(T* target) : Ref() {
        if (target) Bind(TrackedOf(target));
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // Throw DeadRef when the target is gone.
    T* operator->() const { return static_cast<T*>(Checked()); }
    T& operator*() const { return *static_cast<T*>(Checked()); }
    // The target, or nullptr when gone; never throws.
    T* Get() const { return static_cast<T*>(Ptr()); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    static void* CastTo(Tracked* t) {
        if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<T*>(t);
        } else {
            return nullptr;
        }
    }
    static Tracked* TrackedOf(T* target) {
        if constexpr (std::is_base_of_v<Tracked, T>) {
            return target;
        } else {
            return dynamic_cast<Tracked*>(target);
        }
    }
};

}  // namespace Engine
