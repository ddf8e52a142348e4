#pragma once

namespace vx {

// Base of every manager: one process-wide instance, created on first use and never destroyed
// (the process ends without tearing managers down, so no exit-order problems arise).
// T needs a default constructor reachable from Singleton<T> (public, or befriend Singleton<T>).
template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;

    static T* instance()
    {
        if (!object_)
            object_ = new T();
        return object_;
    }

protected:
    Singleton() = default;

private:
    static inline T* object_ = nullptr;
};

} // namespace vx
