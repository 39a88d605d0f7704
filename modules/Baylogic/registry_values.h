// The module's three registry calls: a value read into a buffer, a text written and a
// value deleted, each opening and closing its key within the call. 1 on success, 0 on any
// failure, which the caller judges; nothing is reported.
#pragma once

#include <cstdint>

#include "win32_registry.h"

// Any type of value, read with the buffer's size; a value larger than the buffer fails.
int32_t RegistryValueRead(HKEY root, const char* subkey, const char* name, void* buffer, int32_t size);
// The key path is created where missing; the text is stored with its terminating zero.
int32_t RegistryStringWrite(HKEY root, const char* subkey, const char* name, const char* text);
int32_t RegistryValueDelete(HKEY root, const char* subkey, const char* name);
