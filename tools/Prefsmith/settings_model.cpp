#include "settings_model.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

SettingsModel g_Settings;
HINSTANCE g_SettingsInstance;
char g_InstallRoot[MAX_PATH];
char g_MainIni[MAX_PATH];

namespace {

constexpr MemoryLimits kMemory[3] = {
    {"RajzMem", 4096000, 128000, 128000000},
    {"PasteMem", 2048000, 128000, 128000000},
    {"RecBuffMem", 128000, 4000, 128000},
};
constexpr const char* kKinds[3] = {"User", "Help", "Plan"};
constexpr size_t kListValue = 128;  // a key list's values are at most 127 characters

// One failed write is enough to tell: the ini functions keep the old file whole.
bool g_WriteFailed = false;

std::string IniGet(const char* section, const char* key, const char* fallback, size_t capacity) {
  std::vector<char> text(capacity + 1, '\0');
  GetPrivateProfileStringA(section, key, fallback, text.data(), static_cast<DWORD>(capacity + 1), g_MainIni);
  return std::string(text.data());
}

void IniPut(const char* section, const char* key, const char* value) {
  if (!WritePrivateProfileStringA(section, key, value, g_MainIni)) g_WriteFailed = true;
}

bool EndsList(const std::string& value) { return value.empty() || value == "."; }

void CopyCut(char* out, size_t capacity, const std::string& text) {
  std::snprintf(out, capacity, "%s", text.c_str());
}

std::string ListKey(const char* prefix, int n) { return std::string(prefix) + std::to_string(n); }

std::vector<std::string> KeyListRead(const char* section, const char* prefix) {
  std::vector<std::string> values;
  for (int n = 0;; ++n) {
    const std::string value = IniGet(section, ListKey(prefix, n).c_str(), "", kListValue - 1);
    if (EndsList(value)) break;
    values.push_back(value);
  }
  return values;
}

std::string ComboText(HWND combo) {
  char text[kListValue] = "";
  GetWindowTextA(combo, text, sizeof text);
  return text;
}

bool IsSeparator(char c) { return c == ',' || c == ' '; }

void ReadSubsystems(SubsystemList* list) {
  std::memset(list, 0, sizeof *list);
  const std::string defModul = IniGet("subsystem", "DefModul", "0", 39);
  for (int n = 1; list->count < 8; ++n) {
    const std::string value = IniGet("subsystem", ("Modul" + std::to_string(n)).c_str(), "", 255);
    if (value.empty() || value[0] == '0') break;
    const std::string head = value.substr(0, 72);
    size_t i = 0;
    while (i < head.size() && !IsSeparator(head[i])) ++i;
    SubsystemEntry& entry = list->entries[list->count];
    CopyCut(entry.displayName, sizeof entry.displayName, head.substr(0, i));
    while (i < head.size() && IsSeparator(head[i])) ++i;
    size_t end = i;
    while (end < head.size() && !IsSeparator(head[end])) ++end;
    CopyCut(entry.name, sizeof entry.name, head.substr(i, end - i));
    if (defModul == entry.name) list->selected = list->count;
    ++list->count;
  }
  list->read = list->selected;
}

}  // namespace

const MemoryLimits& MemoryLimitsOf(int kind) { return kMemory[kind]; }

int32_t MemoryClamp(int kind, int64_t value, bool* clamped) {
  const MemoryLimits& limits = kMemory[kind];
  int64_t result = value;
  if (result < limits.minimum) result = limits.minimum;
  if (result > limits.maximum) result = limits.maximum;
  if (clamped) *clamped = result != value;
  return static_cast<int32_t>(result);
}

const char* LanguageKind(int index) { return kKinds[index]; }

void SettingsPathsSet(const char* programPath) {
  static const char kFolder[] = "\\TarvoWin32\\";
  std::string path = programPath ? programPath : "";
  size_t at = path.find(kFolder);
  if (at == std::string::npos) {
    std::string upper = path;
    CharUpperBuffA(upper.data(), static_cast<DWORD>(upper.size()));
    std::string folder = kFolder;
    CharUpperBuffA(folder.data(), static_cast<DWORD>(folder.size()));
    at = upper.find(folder);
  }
  const std::string root = at == std::string::npos ? "" : path.substr(0, at + sizeof kFolder - 1);
  CopyCut(g_InstallRoot, sizeof g_InstallRoot, root);
  CopyCut(g_MainIni, sizeof g_MainIni, root + "Q_win.ini");
}

void ReadLanguageList(const char* kind, LanguageList* list) {
  std::memset(list, 0, sizeof *list);
  list->selected = -1;
  list->read = -1;
  const std::string current = IniGet("Language", kind, "", 3);
  if (EndsList(current)) {
    list->count = 1;
    std::strcpy(list->entries[0].code, "Hun");
    std::strcpy(list->entries[0].name, "Hungarian, Magyar");
    return;
  }
  CopyCut(list->code, sizeof list->code, current);
  for (int n = 0; n < 8; ++n) {
    char key[48];
    std::snprintf(key, sizeof key, "%s%i", kind, n);
    const std::string code = IniGet("Language", key, "", 3);
    std::snprintf(key, sizeof key, "%sName%i", kind, n);
    const std::string name = IniGet("Language", key, "", 32);
    if (EndsList(code) || EndsList(name)) break;
    LanguageEntry& entry = list->entries[list->count];
    CopyCut(entry.code, sizeof entry.code, code);
    CopyCut(entry.name, sizeof entry.name, name);
    if (std::strncmp(entry.code, list->code, 3) == 0) list->selected = list->read = list->count;
    ++list->count;
  }
}

void ReadSystemIni() {
  SettingsModel& m = g_Settings;
  std::memset(&m, 0, sizeof m);
  for (int k = 0; k < 3; ++k) ReadLanguageList(kKinds[k], &m.languages[k]);
  ReadSubsystems(&m.subsystems);
  for (int k = 0; k < 3; ++k)
    m.memory[k] = m.memoryRead[k] =
        static_cast<int32_t>(GetPrivateProfileIntA("mem", kMemory[k].key, kMemory[k].defaultValue, g_MainIni));
  CopyCut(m.viewer, sizeof m.viewer, IniGet("Editor", "Editor", "0", 127));
  std::strcpy(m.viewerRead, m.viewer);
  CopyCut(m.designer, sizeof m.designer, IniGet("User", "Name", "*", 127));
  std::strcpy(m.designerRead, m.designer);
  m.designerSet = m.designer[0] && std::strcmp(m.designer, "*") != 0;
  m.askDesigner = m.askDesignerRead = IniGet("User", "Password", "", 15) == "Yes";
}

void WriteSystemIni() {
  SettingsModel& m = g_Settings;
  g_WriteFailed = false;
  for (int k = 0; k < 3; ++k) {
    const LanguageList& list = m.languages[k];
    if (list.selected >= 0 && list.selected < list.count && list.selected != list.read)
      IniPut("Language", kKinds[k], list.entries[list.selected].code);
  }
  for (int k = 0; k < 3; ++k) {
    m.memory[k] = MemoryClamp(k, m.memory[k], nullptr);
    if (m.memory[k] != m.memoryRead[k]) IniPut("mem", kMemory[k].key, std::to_string(m.memory[k]).c_str());
  }
  const SubsystemList& subs = m.subsystems;
  if (subs.selected != subs.read && subs.selected >= 0 && subs.selected < subs.count)
    IniPut("subsystem", "DefModul", subs.entries[subs.selected].name);
  if (std::strcmp(m.viewer, m.viewerRead) != 0) IniPut("Editor", "Editor", m.viewer);
  if (!m.designer[0]) std::strcpy(m.designer, "*");
  if (std::strcmp(m.designer, m.designerRead) != 0) IniPut("User", "Name", m.designer);
  if (m.askDesigner != m.askDesignerRead) IniPut("User", "Password", m.askDesigner ? "Yes" : "No");
  if (m.askDesigner) IniPut("User", "CheckIn", "Yes");
  if (g_WriteFailed) {
    char format[256] = "", title[64] = "", text[MAX_PATH + 256];
    LoadStringA(g_SettingsInstance, kStringWriteFailed, format, sizeof format);
    LoadStringA(g_SettingsInstance, kStringTitle, title, sizeof title);
    std::snprintf(text, sizeof text, format, g_MainIni);
    MessageBoxA(nullptr, text, title, MB_OK | MB_ICONERROR);
  }
}

int32_t IniListComboFill(HWND combo, const char* section, const char* prefix) {
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  const std::vector<std::string> values = KeyListRead(section, prefix);
  for (const std::string& value : values)
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(value.c_str()));
  return static_cast<int32_t>(values.size());
}

void IniListAdd(HWND combo, const char* section, const char* prefix, int32_t limit) {
  std::string text = ComboText(combo).substr(0, static_cast<size_t>(limit));
  if (text.empty()) return;
  if (SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str())) !=
      CB_ERR)
    return;
  const auto count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
  g_WriteFailed = false;
  IniPut(section, ListKey(prefix, count).c_str(), text.c_str());
  if (g_WriteFailed) return;
  SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void IniListRemove(HWND combo, const char* section, const char* prefix, int32_t limit) {
  const std::string text = ComboText(combo).substr(0, static_cast<size_t>(limit));
  if (text.empty()) return;
  if (SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str())) ==
      CB_ERR)
    return;
  std::vector<std::string> entries;
  const auto count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char entry[kListValue] = "";
    if (SendMessageA(combo, CB_GETLBTEXTLEN, i, 0) < static_cast<LRESULT>(sizeof entry))
      SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry));
    entries.push_back(entry);
  }
  const size_t stored = KeyListRead(section, prefix).size();
  for (size_t n = 0; n < stored; ++n) IniPut(section, ListKey(prefix, static_cast<int>(n)).c_str(), nullptr);
  int n = 0;
  for (const std::string& entry : entries)
    if (entry != text) IniPut(section, ListKey(prefix, n++).c_str(), entry.c_str());
  IniListComboFill(combo, section, prefix);
  SetWindowTextA(combo, "");
}
