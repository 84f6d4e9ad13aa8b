#pragma once
// Intrusive reference counting for engine objects.
//
// An object starts with one reference owned by its creator. `Ref<T>` is the
// RAII handle; raw pointers never own. `autorelease()` hands the creator's
// reference to the frame's pool, which drops it at the end of the frame, so a
// freshly created node survives until then without anybody holding it.

#include <cassert>
#include <cstdint>
#include <utility>

namespace zen {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void retain() { ++refs_; }
    void release() {
        assert(refs_ > 0 && "release of an object with no references");
        if (--refs_ == 0) delete this;
    }
    // Gives one reference to the current autorelease pool. Returns this.
    Object* autorelease();
    std::uint32_t referenceCount() const { return refs_; }

protected:
    virtual ~Object() = default;

private:
    std::uint32_t refs_ = 1;
};

// Owning handle. Adopts the creator's reference with `Ref<T>::adopt(p)`, or
// shares one with `Ref<T>(p)` (retains).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(T* p) : p_(p) { if (p_) p_->retain(); }
    static Ref adopt(T* p) { Ref r; r.p_ = p; return r; }
    Ref(const Ref& o) : p_(o.p_) { if (p_) p_->retain(); }
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    Ref(const Ref<U>& o) : p_(o.get()) { if (p_) p_->retain(); }
    ~Ref() { if (p_) p_->release(); }
    Ref& operator=(Ref o) noexcept { std::swap(p_, o.p_); return *this; }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { Ref().swap(*this); }
    void swap(Ref& o) noexcept { std::swap(p_, o.p_); }
    // Hands the reference over to the caller without releasing it.
    T* leak() { return std::exchange(p_, nullptr); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.p_ == b.p_; }
    friend bool operator==(const Ref& a, const T* b) { return a.p_ == b; }

private:
    T* p_ = nullptr;
};

// Creates an object and returns the owning handle of its first reference.
template <class T, class... Args>
Ref<T> make(Args&&... args) {
    return Ref<T>::adopt(new T(std::forward<Args>(args)...));
}

}  // namespace zen
