#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace plumo {

// An allocator that leaves elements made without a value as they are. A buffer sized for
// data that is written right after (an unpacked skin, a picture that is drawn over whole)
// would otherwise be cleared first, a pass over memory that buys nothing.
template <typename T>
struct ForOverwriteAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = ForOverwriteAllocator<U>;
  };

  ForOverwriteAllocator() = default;
  template <typename U>
  ForOverwriteAllocator(const ForOverwriteAllocator<U>&) noexcept {}

  template <typename U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

// Bytes whose resize() does not clear what it adds: the caller writes them next.
using ByteBuffer = std::vector<uint8_t, ForOverwriteAllocator<uint8_t>>;

// Bytes that several holders keep alive together, such as an unpacked skin package and the
// pictures that lie in it. Nobody changes them once they are shared.
using SharedBytes = std::shared_ptr<const ByteBuffer>;

}  // namespace plumo
