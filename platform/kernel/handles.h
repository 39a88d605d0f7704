// The kernel handle table: files, find handles, threads, events and other kernel
// objects live behind small HANDLE values, as on Windows. An object dies when its
// last handle is closed and nobody else still holds it.
#pragma once

#include <memory>

#include "win32_base.h"

namespace platform {

// The pseudo handles of GetCurrentProcess and GetCurrentThread: valid everywhere a
// handle of the caller is, never in the table, and closing them does nothing.
inline const HANDLE kCurrentProcessPseudoHandle = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));
inline const HANDLE kCurrentThreadPseudoHandle = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-2));

class KernelObject {
 public:
  virtual ~KernelObject() = default;
};

// Stores the object and returns its new handle (never null, never INVALID_HANDLE_VALUE).
HANDLE HandleInsert(std::shared_ptr<KernelObject> object);
// The object behind a handle, or null for a handle that is not open.
std::shared_ptr<KernelObject> HandleLookup(HANDLE handle);
// Removes the handle; false when it was not open.
bool HandleErase(HANDLE handle);

template <class T>
std::shared_ptr<T> HandleLookupAs(HANDLE handle) {
  return std::dynamic_pointer_cast<T>(HandleLookup(handle));
}

}  // namespace platform
