#pragma once
// Weak references to scene objects and components: a Handle turns empty as soon as its target is
// destroyed (even before the memory goes at the end of the frame), so a reference kept by a window
// or a button can always be checked before use.
#include <memory>
#include <type_traits>

namespace qe {

// Base of everything a Handle can point at.
class Tracked {
  public:
    Tracked() = default;
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() { *alive_ = false; }

    // False from the moment the object is destroyed.
    bool Alive() const { return *alive_; }

  protected:
    void MarkDead() { *alive_ = false; }

  private:
    template <class T> friend class Handle;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <class T> class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : ptr_(target), alive_(target ? static_cast<const Tracked*>(target)->alive_ : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : ptr_(other.ptr_), alive_(other.alive_) {}

    // The target, or nullptr once it is destroyed.
    T* Get() const { return alive_ && *alive_ ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Handle(); }

    // Handles compare by target identity (two empty handles are equal).
    template <class U> bool operator==(const Handle<U>& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

  private:
    template <class U> friend class Handle;
    T* ptr_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace qe
