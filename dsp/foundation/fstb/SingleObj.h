// Owns one object placed in memory from an aligning allocator.
#pragma once

#include "fstb/AllocAlign.h"

#include <new>
#include <utility>

namespace fstb
{

// Allocates room for one T from A, builds the object in place with the forwarded arguments, and
// destroys and frees it in the destructor. With copying deleted, each SingleObj remains the only
// owner of its object.
template <typename T, typename A = AllocAlign<T, 16>>
class SingleObj
{
public:
    template <typename... Args>
    explicit SingleObj(Args&&... args)
    {
        T* p = _allocator.allocate(1);
        // If T's constructor throws, the block goes back to the allocator before the exception
        // propagates.
        try
        {
            _obj_ptr = new (p) T(std::forward<Args>(args)...);
        }
        catch (...)
        {
            _allocator.deallocate(p, 1);
            throw;
        }
    }

    virtual ~SingleObj()
    {
        if (_obj_ptr != nullptr)
        {
            _obj_ptr->~T();
            _allocator.deallocate(_obj_ptr, 1);
            _obj_ptr = nullptr;
        }
    }

    SingleObj(const SingleObj&) = delete;
    SingleObj& operator=(const SingleObj&) = delete;

    T* get() const noexcept { return _obj_ptr; }
    T* operator->() const noexcept { return _obj_ptr; }
    T& operator*() const noexcept { return *_obj_ptr; }

private:
    A _allocator;
    T* _obj_ptr = nullptr;
};

} // namespace fstb
