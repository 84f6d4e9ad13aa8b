#pragma once
// Intrusive reference counting for engine objects.
//
// An object starts with one reference owned by its creator. `Ref<T>` is the
// RAII handle; raw pointers never own. Objects are made in one of two ways,
// and only through these two functions:
//
//   zen::make<T>(args...)          the caller owns the first reference (Ref<T>)
//   zen::autoreleased<T>(args...)  the frame's autorelease pool owns it; the
//                                  object lives until the end of the frame
//                                  unless somebody (a parent) retains it
//
// The second is what the `create()` functions return. A constructor never
// autoreleases its own object: `make` would then own a reference the pool
// drops as well. Classes whose constructors are not public befriend
// `zen::Construct`.

#include <cassert>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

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
    explicit Ref(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    static Ref adopt(T* p) {
        Ref r;
        r.p_ = p;
        return r;
    }
    Ref(const Ref& o) : p_(o.p_) {
        if (p_) p_->retain();
    }
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    Ref(const Ref<U>& o) : p_(o.get()) {
        if (p_) p_->retain();
    }
    ~Ref() {
        if (p_) p_->release();
    }
    Ref& operator=(Ref o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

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

// The one place that news an Object. A class that wants to know the exact
// type its object was made as (a node: whether that type shows opacity its
// own way) has a `madeAs<T>()`, called once the object is complete.
struct Construct {
    template <class T, class... Args>
    static T* fresh(Args&&... args) {
        T* object = new T(std::forward<Args>(args)...);
        if constexpr (requires { object->template madeAs<T>(); }) object->template madeAs<T>();
        return object;
    }
};

// Creates an object and returns the owning handle of its first reference.
template <class T, class... Args>
Ref<T> make(Args&&... args) {
    return Ref<T>::adopt(Construct::fresh<T>(std::forward<Args>(args)...));
}

// Creates an object whose first reference belongs to this frame's
// autorelease pool.
template <class T, class... Args>
T* autoreleased(Args&&... args) {
    T* fresh = Construct::fresh<T>(std::forward<Args>(args)...);
    fresh->autorelease();
    return fresh;
}

// A live, read-only view of a list of handles that reads each element as a
// raw (non-owning) pointer, so that owners can keep `std::vector<Ref<T>>`
// while readers walk `T*`s.
template <class T>
class RefListView {
    using Base = typename std::vector<Ref<T>>::const_iterator;

public:
    class iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = T*;

        iterator() = default;
        explicit iterator(Base at) : at_(at) {}
        T* operator*() const { return at_->get(); }
        T* operator[](difference_type n) const { return at_[n].get(); }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        iterator operator++(int) { return iterator(at_++); }
        iterator& operator--() {
            --at_;
            return *this;
        }
        iterator operator--(int) { return iterator(at_--); }
        iterator& operator+=(difference_type n) {
            at_ += n;
            return *this;
        }
        iterator& operator-=(difference_type n) {
            at_ -= n;
            return *this;
        }
        friend iterator operator+(iterator i, difference_type n) { return i += n; }
        friend iterator operator+(difference_type n, iterator i) { return i += n; }
        friend iterator operator-(iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(iterator a, iterator b) { return a.at_ - b.at_; }
        friend bool operator==(iterator a, iterator b) { return a.at_ == b.at_; }
        friend auto operator<=>(iterator a, iterator b) { return a.at_ <=> b.at_; }

    private:
        Base at_{};
    };

    explicit RefListView(const std::vector<Ref<T>>& list) : list_(&list) {}
    iterator begin() const { return iterator(list_->begin()); }
    iterator end() const { return iterator(list_->end()); }
    std::reverse_iterator<iterator> rbegin() const { return std::reverse_iterator<iterator>(end()); }
    std::reverse_iterator<iterator> rend() const { return std::reverse_iterator<iterator>(begin()); }
    std::size_t size() const { return list_->size(); }
    bool empty() const { return list_->empty(); }
    T* operator[](std::size_t i) const { return (*list_)[i].get(); }
    T* front() const { return list_->front().get(); }
    T* back() const { return list_->back().get(); }

private:
    const std::vector<Ref<T>>* list_;
};

}  // namespace zen
