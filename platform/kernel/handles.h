// The kernel handle table: files, find handles, threads, events and other kernel
// objects live behind small HANDLE values, as on Windows. An object dies when its
// last handle is closed and nobody else still holds it.
#pragma once

#include <memory>

#include "win32_base.h"

namespace platform {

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
