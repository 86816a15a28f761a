#pragma once

#include <windows.h>

#include "ui/handles.h"

namespace plumo::browser {

using ui::ComPtr;

// A pointer with a reference of its own; the caller keeps the one it holds.
template <class T>
ComPtr<T> AddRefed(T* object) {
  ComPtr<T> pointer;
  if (object) {
    object->AddRef();
    *pointer.receive() = object;
  }
  return pointer;
}

// Takes over a reference the caller already holds, such as a new object's first one.
template <class T>
ComPtr<T> Adopt(T* object) {
  ComPtr<T> pointer;
  *pointer.receive() = object;
  return pointer;
}

// Another interface of the same object, or null when it has none.
template <class U, class T>
ComPtr<U> QueryAs(T* object) {
  ComPtr<U> other;
  if (object) object->QueryInterface(__uuidof(U), reinterpret_cast<void**>(other.receive()));
  return other;
}

template <class U, class T>
ComPtr<U> QueryAs(const ComPtr<T>& object) {
  return QueryAs<U>(object.get());
}

template <class T>
void** ReceiveVoid(ComPtr<T>& pointer) {
  return reinterpret_cast<void**>(pointer.receive());
}

}  // namespace plumo::browser
