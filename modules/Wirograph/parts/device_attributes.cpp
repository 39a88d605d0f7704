// The device attributes file over the module library's combo histories. The file is the
// user's own: a damaged one is never rewritten, so that nothing in it is lost.
#include "parts/device_attributes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "frame/combo_history.h"
#include "frame/module_shell.h"
#include "message_box.h"
#include "win32.h"
#include "win32_file.h"
#include "win32_user.h"

using namespace modulekit;

namespace {

constexpr int32_t kDamagedMessage = 21699;
constexpr uint32_t kStopIcon = 0x10;
// An ini file of histories is small; a larger one is not read byte by byte.
constexpr DWORD kLargestChecked = 4u << 20;

bool& Told() {
  static bool told = false;
  return told;
}

bool Usable(HWND dialog) {
  if (!DeviceAttributesDamaged()) return true;
  if (!Told()) {
    Told() = true;
    ApplBoxQuestion(dialog, ModuleResourceInstance(), kDamagedMessage, UserSettingsPath(kDeviceAttributesFile).c_str(),
                    kStopIcon);
  }
  return false;
}

}  // namespace

int32_t DeviceAttributesDamaged() {
  const std::string path = UserSettingsPath(kDeviceAttributesFile);
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  const DWORD size = GetFileSize(file, nullptr);
  std::vector<unsigned char> bytes(std::min(size, kLargestChecked));
  DWORD got = 0;
  const BOOL read = bytes.empty() || ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
  CloseHandle(file);
  if (!read || got != bytes.size()) return 1;
  for (unsigned char c : bytes)
    if (c < 0x20 && c != '\t' && c != '\r' && c != '\n') return 1;
  return 0;
}

void DeviceAttributesReset() { Told() = false; }

int32_t DeviceAttributesLoad(HWND dialog, int32_t control, const char* section, int32_t limit) {
  SendDlgItemMessageA(dialog, control, CB_RESETCONTENT, 0, 0);
  if (!Usable(dialog)) return 0;
  const int32_t count = ComboHistoryLoad(dialog, control, section, kDeviceAttributesFile);
  // An entry longer than the field it fills is cut, as the field would cut it.
  for (int32_t i = 0; i < count; ++i) {
    const LRESULT length = SendDlgItemMessageA(dialog, control, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
    if (length <= limit) continue;
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendDlgItemMessageA(dialog, control, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(std::max(limit, 0)));
    SendDlgItemMessageA(dialog, control, CB_DELETESTRING, static_cast<WPARAM>(i), 0);
    SendDlgItemMessageA(dialog, control, CB_INSERTSTRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.c_str()));
  }
  return count;
}

void DeviceAttributesAdd(HWND dialog, int32_t control, const char* section, int32_t size) {
  if (!Usable(dialog)) return;
  ComboHistoryWrite(dialog, control, section, kDeviceAttributesFile, size, nullptr);
}

void DeviceAttributesRemove(HWND dialog, int32_t control, const char* section, int32_t size) {
  if (!Usable(dialog)) return;
  ComboHistoryRemoveText(dialog, control, section, kDeviceAttributesFile, size, nullptr);
}
