// Combo box histories in ini files.
#include "frame/combo_history.h"

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <string>
#include <vector>

#include "frame/module_root.h"
#include "win32.h"
#include "win32_ini.h"

namespace modulekit {

namespace {

std::string Key(const char* prefix, int n) { return std::string(prefix) + std::to_string(n); }

std::vector<std::string> Entries(const char* section, const char* prefix, const std::string& path) {
  std::vector<std::string> entries;
  for (int n = 0;; ++n) {
    char text[257] = {};
    GetPrivateProfileStringA(section, Key(prefix, n).c_str(), ".", text, 256, path.c_str());
    if (text[0] == 0 || text[0] == '.') break;
    entries.emplace_back(text);
  }
  return entries;
}

int Fill(HWND dialog, int control, const char* section, const char* prefix, const std::string& path) {
  SendDlgItemMessageA(dialog, control, CB_RESETCONTENT, 0, 0);
  const auto entries = Entries(section, prefix, path);
  for (const auto& e : entries)
    SendDlgItemMessageA(dialog, control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.c_str()));
  return static_cast<int>(entries.size());
}

std::string EditText(HWND dialog, int control, int size) {
  std::string text(static_cast<size_t>(std::clamp(size, 1, 256)) + 1, '\0');
  GetDlgItemTextA(dialog, control, text.data(), std::clamp(size, 1, 256));
  text.resize(std::strlen(text.c_str()));
  return text;
}

bool Listed(HWND dialog, int control, const std::string& text) {
  return SendDlgItemMessageA(dialog, control, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                             reinterpret_cast<LPARAM>(text.c_str())) != CB_ERR;
}

bool Write(HWND dialog, int control, const char* section, const char* prefix,
           const std::string& path, int size) {
  const std::string text = EditText(dialog, control, size);
  if (text.empty() || Listed(dialog, control, text)) return false;
  const int count = static_cast<int>(SendDlgItemMessageA(dialog, control, CB_GETCOUNT, 0, 0));
  WritePrivateProfileStringA(section, Key(prefix, count).c_str(), text.c_str(), path.c_str());
  SendDlgItemMessageA(dialog, control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  return true;
}

ComboHistoryRemovedText& RemovedText() {
  static ComboHistoryRemovedText choice = ComboHistoryRemovedText::kPutBack;
  return choice;
}

bool Remove(HWND dialog, int control, const char* section, const char* prefix,
            const std::string& path, int size) {
  const std::string text = EditText(dialog, control, size);
  if (text.empty() || !Listed(dialog, control, text)) return false;
  if (SendDlgItemMessageA(dialog, control, CB_GETCOUNT, 0, 0) == CB_ERR) return false;
  // The kept entries are those stored, which the list shows: an entry stored behind a
  // gap that a later write closed is kept as well.
  const auto entries = Entries(section, prefix, path);
  for (size_t n = 0; n < entries.size(); ++n)
    WritePrivateProfileStringA(section, Key(prefix, static_cast<int>(n)).c_str(), nullptr, path.c_str());
  int n = 0;
  for (const auto& e : entries)
    if (e != text) WritePrivateProfileStringA(section, Key(prefix, n++).c_str(), e.c_str(), path.c_str());
  Fill(dialog, control, section, prefix, path);
  SetDlgItemTextA(dialog, control, RemovedText() == ComboHistoryRemovedText::kCleared ? "" : text.c_str());
  return true;
}

// The entered text first, the others after it in their order, and the list refilled.
bool AddFront(HWND dialog, int control, const char* section, const char* prefix, const std::string& path, int size) {
  const std::string text = EditText(dialog, control, size);
  if (text.empty()) return false;
  const auto entries = Entries(section, prefix, path);
  if (!entries.empty() && entries.front() == text) return false;
  for (size_t n = 0; n < entries.size(); ++n)
    WritePrivateProfileStringA(section, Key(prefix, static_cast<int>(n)).c_str(), nullptr, path.c_str());
  int n = 0;
  WritePrivateProfileStringA(section, Key(prefix, n++).c_str(), text.c_str(), path.c_str());
  for (const auto& e : entries)
    if (e != text) WritePrivateProfileStringA(section, Key(prefix, n++).c_str(), e.c_str(), path.c_str());
  Fill(dialog, control, section, prefix, path);
  SetDlgItemTextA(dialog, control, text.c_str());
  return true;
}

}  // namespace

void ComboHistoryRemovedTextSet(ComboHistoryRemovedText choice) { RemovedText() = choice; }

void ComboHistoryAddText(HWND dialog, int control, const char* section, const char* fileName, int size,
                         int* changed) {
  if (AddFront(dialog, control, section, "Modul", UserSettingsPath(fileName), size) && changed) *changed = 1;
}

std::string UserSettingsPath(const char* fileName) {
  return std::string(ModuleInstallRoot()) + "TarvoWin32\\UserSettings\\" + (fileName ? fileName : "");
}

int ComboHistoryLoad(HWND dialog, int control, const char* section, const char* fileName) {
  return Fill(dialog, control, section, "Modul", UserSettingsPath(fileName));
}

int ComboFillFromIniKeys(HWND dialog, int control, const char* section, const char* prefix,
                         const char* iniPath) {
  return Fill(dialog, control, section, prefix, iniPath ? iniPath : "");
}

void ComboHistoryWrite(HWND dialog, int control, const char* section, const char* fileName,
                       int size, int* changed) {
  if (Write(dialog, control, section, "Modul", UserSettingsPath(fileName), size) && changed)
    *changed = 1;
}

void ComboHistoryWriteEx(HWND dialog, int control, const char* section, const char* prefix,
                         const char* iniPath, int size) {
  Write(dialog, control, section, prefix, iniPath ? iniPath : "", size);
}

void ComboHistoryRemoveText(HWND dialog, int control, const char* section,
                            const char* fileName, int size, int* changed) {
  if (Remove(dialog, control, section, "Modul", UserSettingsPath(fileName), size) && changed)
    *changed = 1;
}

void ComboHistoryRemoveTextEx(HWND dialog, int control, const char* section,
                              const char* prefix, const char* iniPath, int size) {
  Remove(dialog, control, section, prefix, iniPath ? iniPath : "", size);
}

}  // namespace modulekit
