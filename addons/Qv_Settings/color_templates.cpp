// The colour template files: a 47-character signature and a zero byte, then the
// sections "Width" and "Color" written by the private profile functions.
#include "color_templates.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cp1250.h"
#include "message_box.h"
#include "settings_frame.h"
#include "user_state.h"
#include "win32_file.h"
#include "win32_ini.h"
#include "win32_user_commdlg.h"

namespace {

// Counts the signature's characters without its closing zero; the assertion below stops the build
// if the text and this number drift apart, since both the reader and the writer measure by it.
constexpr size_t kSignatureLength = 47;
static_assert(sizeof(COLOR_TEMPLATE_SIGNATURE) - 1 == kSignatureLength);

// The last choice, shared by the file dialog, the messages and the path building;
// ColorTemplateFileAsk replaces folder and name together or leaves both alone.
char g_Folder[260] = "";
char g_Name[260] = "";
bool g_DefaultsRead = false;

// Fills the choice from the user state once per load of the module, so a later call cannot
// overwrite what the user has picked since. An empty folder falls back to the template folder
// under the installation root, and an empty name to the standard template.
void ColorTemplateDefaults() {
  if (g_DefaultsRead) return;
  g_DefaultsRead = true;
  UserState_String("DrawColors", "Path", g_Folder, sizeof g_Folder, 0);
  UserState_String("DrawColors", "Name", g_Name, sizeof g_Name, 0);
  if (!g_Folder[0]) {
    std::string root = SettingsHost() ? SettingsHost()->InstallationRoot : "C:\\";
    if (root.empty() || root.back() != '\\') root += '\\';
    std::snprintf(g_Folder, sizeof g_Folder, "%sTarvoWin32\\Template\\", root.c_str());
  }
  if (!g_Name[0]) std::snprintf(g_Name, sizeof g_Name, "Voltic.Colors");
}

void ColorTemplateRemember() {
  UserState_String("DrawColors", "Path", g_Folder, sizeof g_Folder, 1);
  UserState_String("DrawColors", "Name", g_Name, sizeof g_Name, 1);
}

// Adds the separator when the folder lacks one, because a folder read from the user state need not
// end in a backslash as one split from a dialog path does.
std::string ChosenPath() {
  std::string folder = g_Folder;
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder + g_Name;
}

// The message of string id with the file name, from the module's resource library.
int32_t Tell(HWND dialog, int id, const char* fallback, uint32_t flags) {
  // The text must carry one %s for the name. With at most 199 characters of format and 259 of
  // name, the result fits the 600 bytes.
  char format[200] = "";
  SettingsString(id, format, sizeof format, fallback);
  char text[600] = "";
  std::snprintf(text, sizeof text, format, g_Name);
  return BoxQuestionHwnd(dialog, -1, text, flags);
}

void TellCannotOpen(HWND dialog) {
  Tell(dialog, 3068, "A(z) %s színsablon állomány nem nyitható meg, vagy nem írható!"_cp.c_str(), 16);
}

}  // namespace

// Returns 1 with g_Folder and g_Name replaced, or 0 with both untouched, which covers a cancelled
// dialog as well as an over-long choice. Loading and saving share it and differ in the button
// text.
int32_t ColorTemplateFileAsk(HWND dialog, int okTextId) {
  const char* filter = SettingsText(
      3065, 86, "TarvoCAD szín sablonok (*.Colors)|*.Colors|Minden fájl (*.*)|*.*|"_cp.c_str());
  const char* title =
      SettingsText(3066, 60, "TarvoCAD szín sablon állomány kijelölése:.................."_cp.c_str());
  ColorTemplateDefaults();
  char okText[17] = "";
  SettingsString(okTextId, okText, sizeof okText, "Rendben........."_cp.c_str());
  char pairs[90] = "";
  std::snprintf(pairs, sizeof pairs, "%s", filter);
  // The dialog expects zero-ended strings in pairs, closed by an empty string. Each bar becomes
  // such an end, and the zero after the last one closes the list.
  for (char& c : pairs)
    if (c == '|') c = 0;
  char file[1024] = "";
  // The buffer starts with the last name, which the dialog shows, and is larger than g_Name so
  // that a longer path comes back whole and meets the size test below.
  std::snprintf(file, sizeof file, "%s", g_Name);
  OPENFILENAMEA open{};
  open.lStructSize = sizeof open;
  open.hwndOwner = dialog;
  open.lpstrFilter = pairs;
  open.nFilterIndex = 1;
  open.lpstrFile = file;
  open.nMaxFile = sizeof file;
  open.lpstrInitialDir = g_Folder;
  open.lpstrTitle = title;
  open.lpstrDefExt = "Colors";
  // A missing file is let through here: saving needs new names, and loading finds out when
  // ColorTemplateRead fails to open it.
  open.Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
  open.Flags |= OFN_EXPLORER | OFN_ENABLEHOOK;
  open.lpfnHook = SettingsFileDialogHook;
  // The hook receives the button text through this pointer; okText is local, which suffices
  // because the dialog is modal and ends before the function returns.
  open.lCustData = reinterpret_cast<LPARAM>(okText);
  if (!GetOpenFileNameA(&open)) return 0;
  std::string chosen = file;
  const size_t slash = chosen.find_last_of("\\/");
  // The slash stays with the folder, so "C:\a.Colors" gives "C:\" and not the drive-relative "C:".
  std::string folder = slash == std::string::npos ? g_Folder : chosen.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? chosen : chosen.substr(slash + 1);
  // Forces the extension by the last dot: "plan" and "plan.v2" both become "plan.Colors", while
  // "plan.v2.Colors" is kept.
  const size_t dot = name.find_last_of('.');
  if (dot == std::string::npos || !cp1250::EqualNoCase(name.substr(dot + 1), "Colors"))
    name = (dot == std::string::npos ? name : name.substr(0, dot)) + ".Colors";
  // Both lengths are tested before either buffer is written, so a new folder is not paired with an
  // old name.
  if (name.size() >= sizeof g_Name || folder.size() >= sizeof g_Folder) return 0;
  std::snprintf(g_Folder, sizeof g_Folder, "%s", folder.c_str());
  std::snprintf(g_Name, sizeof g_Name, "%s", name.c_str());
  return 1;
}

// Returns 0 when read, 2 when the file cannot be opened, 3 when the signature does not match. The
// working tables are first touched after the signature has passed, so both refusals leave them
// unchanged.
int32_t ColorTemplateRead(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 2;
  char signature[kSignatureLength + 1] = {};
  DWORD got = 0;
  const BOOL read = ReadFile(file, signature, kSignatureLength, &got, nullptr);
  CloseHandle(file);
  if (!read || got != kSignatureLength || std::memcmp(signature, COLOR_TEMPLATE_SIGNATURE, kSignatureLength) != 0)
    return 3;
  double* widths = WorkingWidths();
  for (int k = 1; k <= 8; ++k) {
    char key[16], value[5] = "";
    std::snprintf(key, sizeof key, "%s%i", "Width", k);
    // A missing width keeps its present value, unlike a missing colour component, which becomes 0.
    // Four characters fit in value, enough for the "0.05" to "2.00" range; "2.50" is limited to
    // 2.00 and unreadable text gives 0.05.
    if (GetPrivateProfileStringA("Width", key, "", value, sizeof value, path.c_str()) == 0) continue;
    widths[k - 1] = std::clamp(std::strtod(value, nullptr), 0.05, 2.00);
    WorkingWidthPixelsCompute(k - 1);
  }
  COLORREF* colors = WorkingColors();
  for (int k = 1; k <= 32; ++k) {
    int component[3] = {};
    const char* names[3] = {"Red", "Green", "Blue"};
    for (int c = 0; c < 3; ++c) {
      char key[16], value[5] = "";
      std::snprintf(key, sizeof key, "%s%i", names[c], k);
      GetPrivateProfileStringA("Color", key, "", value, sizeof value, path.c_str());
      const int v = std::atoi(value);
      // Out-of-range numbers become 0 and are not limited: "300" gives 0, not 255. An absent key
      // also gives 0, which matches the writer leaving zero components out.
      component[c] = v >= 1 && v <= 255 ? v : 0;
    }
    // Red is the lowest byte of a COLORREF: red 255, green 128, blue 0 give 255 + 32768 = 33023.
    colors[k - 1] = static_cast<COLORREF>(component[0] + component[1] * 256 + component[2] * 65536);
  }
  return 0;
}

bool ColorTemplateWrite(const std::string& path) {
  // The template is made whole beside its place and renamed over the old one only then.
  const std::string temporary = path + ".tmp";
  HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // The extra byte is the literal's own closing zero, so 48 bytes must arrive; a short write
  // counts as a failure.
  const bool headed = WriteFile(file, COLOR_TEMPLATE_SIGNATURE, kSignatureLength + 1, &written, nullptr) &&
                      written == kSignatureLength + 1;
  // The handle was opened without sharing, so it must be closed before the profile functions can
  // open the same file by name.
  const bool closed = CloseHandle(file);
  bool ok = headed && closed;
  const double* widths = WorkingWidths();
  for (int k = 1; ok && k <= 8; ++k) {
    char key[16], value[32];
    std::snprintf(key, sizeof key, "%s%i", "Width", k);
    std::snprintf(value, sizeof value, "%.2f", widths[k - 1]);
    ok = WritePrivateProfileStringA("Width", key, value, temporary.c_str());
  }
  const COLORREF* colors = WorkingColors();
  const char* names[3] = {"Red", "Green", "Blue"};
  for (int k = 1; ok && k <= 32; ++k)
    for (int c = 0; ok && c < 3; ++c) {
      // Takes the components apart in the order red, green, blue: 33023 shifted by 8 and masked
      // gives green 128.
      const int v = static_cast<int>((colors[k - 1] >> (8 * c)) & 0xFF);
      // Leaving zeros out works because the temporary file starts empty; in a reused file an old
      // nonzero key would survive and be read back.
      if (v == 0) continue;
      char key[16], value[16];
      std::snprintf(key, sizeof key, "%s%i", names[c], k);
      std::snprintf(value, sizeof value, "%i", v);
      ok = WritePrivateProfileStringA("Color", key, value, temporary.c_str());
    }
  // Until this rename the old template is untouched; after any failed step the temporary file is
  // deleted.
  if (ok) ok = MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
  if (!ok) DeleteFileA(temporary.c_str());
  return ok;
}

// The choice reaches the user state after a successful read, so a refused file is not offered
// again after the module is next loaded.
int32_t ColorTemplateLoad(HWND dialog) {
  if (!ColorTemplateFileAsk(dialog, 3052)) return 1;
  const int32_t read = ColorTemplateRead(ChosenPath());
  if (read == 2) {
    TellCannotOpen(dialog);
    return 1;
  }
  if (read == 3) {
    Tell(dialog, 3069, "A(z) %s állomány nem TarvoCAD színsablon!"_cp.c_str(), 16);
    return 1;
  }
  ColorTemplateRemember();
  return 0;
}

int32_t ColorTemplateSave(HWND dialog) {
  if (!ColorTemplateFileAsk(dialog, 3051)) return 1;
  ColorTemplateRemember();
  const std::string path = ChosenPath();
  // Tests the final path, with the extension already forced, which may differ from what was typed
  // in the dialog. 0x20 | 4 is the question icon with Yes and No.
  if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES &&
      Tell(dialog, 3067, "A(z) %s színsablon állomány már létezik! Felülírja?"_cp.c_str(), 0x20 | 4) != IDYES)
    return 1;
  if (!ColorTemplateWrite(path)) {
    TellCannotOpen(dialog);
    return 1;
  }
  return 0;
}
