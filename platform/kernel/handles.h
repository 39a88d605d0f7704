// The kernel handle table: files, find handles, threads, events and other kernel
// objects live behind small HANDLE values, as on Windows. An object dies when its
// last handle is closed and nobody else still holds it.
//
// A handle value names a slot of the table and the slot's generation: a closed
// handle is refused even after its slot holds another object, and a slot is taken
// again only once many others are free, so a value comes back very rarely. Looking a
// handle up takes no lock: the caller pins the slot for as long as it uses the object,
// and a CloseHandle from another thread meanwhile refuses every later use at once
// while the object lives on until the last pin is let go.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "win32_base.h"

namespace platform {

// The pseudo handles of GetCurrentProcess and GetCurrentThread: valid everywhere a
// handle of the caller is, never in the table, and closing them does nothing.
inline const HANDLE kCurrentProcessPseudoHandle = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));
inline const HANDLE kCurrentThreadPseudoHandle = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-2));

// Kinds told apart without a cast where a call names one kind (the file calls).
enum class KernelKind : uint8_t { kOther, kFile };

class KernelObject {
 public:
  explicit KernelObject(KernelKind kind = KernelKind::kOther) : kind_(kind) {}
  virtual ~KernelObject() = default;
  KernelKind Kind() const { return kind_; }

 private:
  const KernelKind kind_;
};

struct HandleSlot;

// A pinned handle: the object stays alive and its handle's slot is not taken again
// while this exists. Empty when the handle was not open.
class PinnedObject {
 public:
  PinnedObject() = default;
  PinnedObject(HandleSlot* slot, KernelObject* object) : slot_(slot), object_(object) {}
  PinnedObject(PinnedObject&& other) noexcept
      : slot_(std::exchange(other.slot_, nullptr)), object_(std::exchange(other.object_, nullptr)) {}
  PinnedObject& operator=(PinnedObject&& other) noexcept {
    std::swap(slot_, other.slot_);
    std::swap(object_, other.object_);
    return *this;
  }
  PinnedObject(const PinnedObject&) = delete;
  PinnedObject& operator=(const PinnedObject&) = delete;
  ~PinnedObject() {
    if (slot_) Unpin();
  }

  KernelObject* get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  void Unpin();
  HandleSlot* slot_ = nullptr;
  KernelObject* object_ = nullptr;
};

// Stores the object and returns its new handle (never INVALID_HANDLE_VALUE); null, with
// ERROR_TOO_MANY_OPEN_FILES, when 262,144 handles are open at once, or with
// ERROR_NOT_ENOUGH_MEMORY when the table cannot grow; the object then goes.
HANDLE HandleInsert(std::shared_ptr<KernelObject> object);
// Pins the object behind an open handle; empty for a handle that is not open.
PinnedObject HandlePin(HANDLE handle);
// The object behind a handle, or null for a handle that is not open.
std::shared_ptr<KernelObject> HandleLookup(HANDLE handle);
// Closes the handle; false when it was not open.
bool HandleErase(HANDLE handle);

// A pinned object of one kind: T names its kind as T::kKind.
template <class T>
class Pinned {
 public:
  explicit Pinned(HANDLE handle) : pin_(HandlePin(handle)) {
    if (pin_ && pin_.get()->Kind() != T::kKind) pin_ = PinnedObject();
  }
  T* operator->() const { return static_cast<T*>(pin_.get()); }
  T& operator*() const { return *static_cast<T*>(pin_.get()); }
  explicit operator bool() const { return static_cast<bool>(pin_); }

 private:
  PinnedObject pin_;
};

template <class T>
std::shared_ptr<T> HandleLookupAs(HANDLE handle) {
  return std::dynamic_pointer_cast<T>(HandleLookup(handle));
}

}  // namespace platform
