#pragma once

// Makes objects in one block of memory, each after the last one made there was freed: the
// successor lands at the address of the object it replaces, on purpose, as the system allocator
// makes an object of the same size land at once (and ASan's quarantine hides it).
//
//   vx::test::SameAddress place;
//   auto first = place.make<platform::HeadlessTexture>(4, 4, 1, 0, format, pool);
//   first.reset();
//   auto successor = place.make<platform::HeadlessTexture>(...);  // where the first was

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace vx::test {

class SameAddress {
public:
    SameAddress() = default;
    SameAddress(const SameAddress&) = delete;
    SameAddress& operator=(const SameAddress&) = delete;

    // Throws bad_alloc while the last object made here lives, or when it does not fit.
    template <class T, class... Args>
    std::shared_ptr<T> make(Args&&... args)
    {
        return std::allocate_shared<T>(Allocator<T>(*this), std::forward<Args>(args)...);
    }

    template <class T>
    class Allocator {
    public:
        using value_type = T;
        explicit Allocator(SameAddress& place) : place_(&place) {}
        template <class U>
        Allocator(const Allocator<U>& other) : place_(other.place())
        {
        }
        T* allocate(size_t count) { return static_cast<T*>(place_->take(count * sizeof(T))); }
        void deallocate(T*, size_t) { place_->inUse_ = false; }
        SameAddress* place() const { return place_; }
        template <class U>
        bool operator==(const Allocator<U>& other) const
        {
            return place_ == other.place();
        }

    private:
        SameAddress* place_;
    };

private:
    void* take(size_t bytes)
    {
        if (inUse_ || bytes > sizeof block_)
            throw std::bad_alloc();
        inUse_ = true;
        return block_;
    }

    alignas(std::max_align_t) std::byte block_[4096];
    bool inUse_ = false;
};

} // namespace vx::test
