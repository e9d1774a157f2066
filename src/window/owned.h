// A control a part owns. It is a unique_ptr whose constness reaches the control: through a part
// seen as const (the test view) the control can be read but not changed, while the part itself
// works its controls as usual.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace window {

template <class T>
class Owned {
public:
    Owned() = default;
    template <class U>
    Owned(std::unique_ptr<U> p) : p_(std::move(p)) // NOLINT: taken over as a unique_ptr is
    {}
    template <class U>
    Owned& operator=(std::unique_ptr<U> p)
    {
        p_ = std::move(p);
        return *this;
    }
    // Handed on whole, for a slot emptied before its control goes.
    operator std::unique_ptr<T>() && { return std::move(p_); }

    T* get() { return p_.get(); }
    const T* get() const { return p_.get(); }
    T* operator->() { return p_.get(); }
    const T* operator->() const { return p_.get(); }
    T& operator*() { return *p_; }
    const T& operator*() const { return *p_; }
    explicit operator bool() const { return bool(p_); }
    void reset() { p_.reset(); }

    friend bool operator==(const Owned& o, std::nullptr_t) { return !o.p_; }

private:
    std::unique_ptr<T> p_;
};

} // namespace window
