// The module's registry calls.
#include "registry_values.h"

#include <cstring>

int32_t RegistryValueRead(HKEY root, const char* subkey, const char* name, void* buffer, int32_t size) {
  if (!buffer || size < 0) return 0;
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, subkey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return 0;
  DWORD length = static_cast<DWORD>(size);
  const LSTATUS status = RegQueryValueExA(key, name, nullptr, nullptr, static_cast<BYTE*>(buffer), &length);
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? 1 : 0;
}

int32_t RegistryStringWrite(HKEY root, const char* subkey, const char* name, const char* text) {
  if (!text) return 0;
  HKEY key = nullptr;
  if (RegCreateKeyExA(root, subkey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return 0;
  const LSTATUS status = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                        static_cast<DWORD>(std::strlen(text) + 1));
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? 1 : 0;
}

int32_t RegistryValueDelete(HKEY root, const char* subkey, const char* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, subkey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return 0;
  const LSTATUS status = RegDeleteValueA(key, name);
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? 1 : 0;
}
