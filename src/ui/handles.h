#pragma once

// One small owner per kind of platform handle, so the rest of the layer never frees a handle
// by hand and an exception cannot leak one.

#include <windows.h>
// After windows.h, which it needs.
#include <ole2.h>

#include <utility>

namespace plumo::ui {

// How many GDI objects the owners below hold right now. The platform's own count is not
// kept by every implementation of it, so tests that look for leaks count here.
inline long& LiveGdiObjects() {
  static long count = 0;
  return count;
}

// A pen, brush, font, bitmap or region, deleted with its owner.
template <typename T>
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(T handle) : handle_(handle) {
    if (handle_) ++LiveGdiObjects();
  }
  GdiObject(GdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  GdiObject& operator=(GdiObject other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~GdiObject() {
    if (handle_) {
      DeleteObject(handle_);
      --LiveGdiObjects();
    }
  }
  T get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  // Hands the object to someone who frees it (a window takes over its region).
  T release() {
    if (handle_) --LiveGdiObjects();
    return std::exchange(handle_, nullptr);
  }

 private:
  T handle_ = nullptr;
};

// Selects an object into a device context and puts the previous one back.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~SelectedObject() { SelectObject(dc_, previous_); }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// A window's (or the screen's, for a null window) device context, released on scope exit.
// The whole-window one reaches the frame as well as the client area.
class WindowDC {
 public:
  enum class Area { Client, WholeWindow };
  explicit WindowDC(HWND window, Area area = Area::Client)
      : window_(window), dc_(area == Area::Client ? GetDC(window) : GetWindowDC(window)) {}
  ~WindowDC() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// The device context of one WM_PAINT, ended on scope exit.
class PaintDC {
 public:
  explicit PaintDC(HWND window) : window_(window) { dc_ = BeginPaint(window, &paint_); }
  ~PaintDC() { EndPaint(window_, &paint_); }
  PaintDC(const PaintDC&) = delete;
  PaintDC& operator=(const PaintDC&) = delete;
  HDC get() const { return dc_; }
  const RECT& dirty() const { return paint_.rcPaint; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

// A memory device context compatible with another one, deleted on scope exit.
class MemoryDC {
 public:
  explicit MemoryDC(HDC compatible_with) : dc_(CreateCompatibleDC(compatible_with)) {}
  ~MemoryDC() {
    if (dc_) DeleteDC(dc_);
  }
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

// An open registry key.
class RegKey {
 public:
  RegKey() = default;
  RegKey(RegKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
  RegKey& operator=(RegKey other) noexcept {
    std::swap(key_, other.key_);
    return *this;
  }
  ~RegKey() {
    if (key_) RegCloseKey(key_);
  }
  HKEY get() const { return key_; }
  HKEY* receive() { return &key_; }
  explicit operator bool() const { return key_ != nullptr; }

 private:
  HKEY key_ = nullptr;
};

// A kernel object handle (file, process, event); INVALID_HANDLE_VALUE counts as none.
class KernelHandle {
 public:
  KernelHandle() = default;
  explicit KernelHandle(HANDLE handle) : handle_(handle) {}
  KernelHandle(KernelHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  KernelHandle& operator=(KernelHandle other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~KernelHandle() {
    if (valid()) CloseHandle(handle_);
  }
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_ = nullptr;
};

// A COM interface pointer that releases what it holds.
template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(const ComPtr& other) : pointer_(other.pointer_) {
    if (pointer_) pointer_->AddRef();
  }
  ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(pointer_, other.pointer_);
    return *this;
  }
  ~ComPtr() {
    if (pointer_) pointer_->Release();
  }
  T* get() const { return pointer_; }
  T* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }
  // For out-parameters: drops what is held and lends the slot.
  T** receive() {
    *this = ComPtr();
    return &pointer_;
  }

 private:
  T* pointer_ = nullptr;
};

// OLE on the calling thread for the owner's lifetime; uninitialised only when this owner's
// call succeeded, so an earlier initialiser keeps its own.
class OleInitializer {
 public:
  OleInitializer() : initialized_(OleInitialize(nullptr) == S_OK) {}
  ~OleInitializer() {
    if (initialized_) OleUninitialize();
  }
  OleInitializer(const OleInitializer&) = delete;
  OleInitializer& operator=(const OleInitializer&) = delete;
  bool initialized() const { return initialized_; }

 private:
  bool initialized_;
};

// A window this code created, destroyed with its owner unless the platform already did.
class WindowHandle {
 public:
  WindowHandle() = default;
  explicit WindowHandle(HWND window) : window_(window) {}
  WindowHandle(WindowHandle&& other) noexcept : window_(std::exchange(other.window_, nullptr)) {}
  WindowHandle& operator=(WindowHandle other) noexcept {
    std::swap(window_, other.window_);
    return *this;
  }
  ~WindowHandle() {
    if (window_ && IsWindow(window_)) DestroyWindow(window_);
  }
  HWND get() const { return window_; }

 private:
  HWND window_ = nullptr;
};

}  // namespace plumo::ui
