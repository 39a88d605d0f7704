// The function list's settings and their two ini files. The record is compared whole
// with the copy of the last load or save, so an untouched dialog writes nothing.
#include "function_list_settings.h"
#include "packed_field.h"

#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "frame/module_root.h"
#include "frame/user_settings.h"
#include "plandata/field_groups.h"
#include "base/project_work.h"
#include "stores/field_database.h"
#include "win32_file.h"

using namespace modulekit;

namespace {

constexpr const char* kSection = "FunctionList";

template <size_t N>
void Put(char (&field)[N], const char* text) {
  std::snprintf(field, N, "%s", text);
}

void Column(FunctionListColumn& c, const char* name, int32_t width) {
  Put(c.name, name);
  c.width = width;
}

constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

FunctionListSettings MakeDefaults() {
  FunctionListSettings s;
  std::memset(&s, 0, sizeof s);
  s.ErrorMessage = s.Error = s.ErrorWrite = s.ErrorNew = 1;
  Put(s.ErrorName, "List-Error");
  s.Format = 2;
  s.Device = s.Terminal = s.IsPlaceName = s.IsSubDevice = 1;
  s.Delemiter = ';';
  s.TextDelemiter = '"';
  HtmlTableSettings& h = s.HtmlTable;
  Put(h.HTMFontName, "Times New Roman");
  h.HTMFontSize = 14;
  h.HTMDeviceSum = h.HTMGrid = h.HTMMerge = h.HTMHeadLine = 1;
  h.HTMFieldColor = Rgb(206, 232, 255);
  h.HTMHeaderColor = Rgb(255, 252, 162);
  h.HTMDataColor = Rgb(255, 254, 225);
  const char* const device[6] = {"Szereléshely"_cp, "Helyelnevezés"_cp, "Tervjel", "Kártya"_cp, "Kapocspont",
                                 "Funkcióleírás"_cp};
  const int32_t deviceWidth[6] = {160, 240, 100, 60, 100, 500};
  const char* const terminal[5] = {"Szereléshely"_cp, "Helyelnevezés"_cp, "Léc"_cp, "Sorkapocs", "Funkcióleírás"_cp};
  const int32_t terminalWidth[5] = {180, 260, 100, 100, 460};
  for (int i = 0; i < 6; ++i) Column(h.device[i], device[i], deviceWidth[i]);
  for (int i = 0; i < 5; ++i) Column(h.terminal[i], terminal[i], terminalWidth[i]);
  s.HtmlTableDefaults = h;
  XlsTableSettings& x = s.XlsTable;
  Put(x.XLSFontName, "Arial");
  x.XLSFontSize = 10;
  x.XLSGrid = 1;
  x.XLSHeaderColor = 43;
  x.XLSDeviceColor = 35;
  x.XLSTerminalColor = 19;
  const int32_t xlsWidth[6] = {38, 64, 24, 16, 28, 140};
  for (int i = 0; i < 6; ++i) Column(x.column[i], device[i], xlsWidth[i]);
  s.XlsTableDefaults = x;
  return s;
}

struct Store {
  FunctionListSettings live = MakeDefaults();
  FunctionListSettings saved = MakeDefaults();
  bool loaded = false;
};
Store& S() {
  static Store store;
  return store;
}

// The same walk reads and writes: every key with its place in the live record and in
// the copy of the last load or save.
class Keys {
 public:
  Keys(bool read) : read_(read) {}

  void Int(const char* key, int32_t FunctionListSettings::*field, int32_t lo, int32_t hi) {
    IntAt(key, &(S().live.*field), &(S().saved.*field), lo, hi);
  }
  void IntAt(const char* key, int32_t* live, int32_t* saved, int32_t lo, int32_t hi) {
    if (read_) SettingIntRead(kSection, key, live, saved, lo, hi);
    else SettingIntWrite(kSection, key, PackedLoad(saved), PackedLoad(live));
  }
  void Byte(const char* key, char* live, char* saved, uint8_t lo, uint8_t hi) {
    auto* l = reinterpret_cast<uint8_t*>(live);
    auto* s = reinterpret_cast<uint8_t*>(saved);
    if (read_) SettingUByteRead(kSection, key, l, s, lo, hi);
    else SettingUByteWrite(kSection, key, *s, *l);
  }
  void Text(const char* key, char* live, char* saved, int size) {
    if (read_) SettingTextRead(kSection, key, live, saved, size);
    else SettingTextWrite(kSection, key, saved, live);
  }
  void Color(const char* key, uint32_t* live, uint32_t* saved) {
    if (read_) ColorSettingRead(kSection, key, live, saved);
    else ColorSettingWrite(kSection, key, PackedLoad(saved), PackedLoad(live));
  }

 private:
  bool read_;
};

// Packed fields are reached through copies, so no reference ever binds to them.
template <typename T>
struct Slot {
  T live, saved;
};

void Columns(Keys& k, const char* nameFormat, const char* sizeFormat, FunctionListColumn* live,
             FunctionListColumn* saved, int count, int32_t lo, int32_t hi) {
  char key[40];
  for (int i = 0; i < count; ++i) {
    std::snprintf(key, sizeof key, sizeFormat, i + 1);
    int32_t l = live[i].width, s = saved[i].width;
    k.IntAt(key, &l, &s, lo, hi);
    live[i].width = l;
    saved[i].width = s;
    std::snprintf(key, sizeof key, nameFormat, i + 1);
    k.Text(key, live[i].name, saved[i].name, 33);
  }
}

void FontSize(Keys& k, const char* key, int8_t* live, int8_t* saved) {
  char l = static_cast<char>(*live), s = static_cast<char>(*saved);
  k.Byte(key, &l, &s, 4, 255);
  *live = static_cast<int8_t>(l);
  *saved = static_cast<int8_t>(s);
}

void MainKeys(Keys& k) {
  FunctionListSettings& l = S().live;
  FunctionListSettings& s = S().saved;
  k.Int("PathMode", &FunctionListSettings::PathMode, 0, 2);
  k.Text("PathName", l.PathName, s.PathName, 260);
  k.Text("Name", l.Name, s.Name, 33);
  k.Int("ErrorMessage", &FunctionListSettings::ErrorMessage, 0, 1);
  k.Int("Error", &FunctionListSettings::Error, 0, 1);
  k.Int("ErrorWrite", &FunctionListSettings::ErrorWrite, 0, 1);
  k.Int("ErrorNew", &FunctionListSettings::ErrorNew, 0, 1);
  k.Text("ErrorName", l.ErrorName, s.ErrorName, 33);
  k.Int("Content", &FunctionListSettings::Content, 0, 2);
  k.Int("Format", &FunctionListSettings::Format, 0, 2);
  k.Int("Device", &FunctionListSettings::Device, 0, 1);
  k.Int("Terminal", &FunctionListSettings::Terminal, 0, 1);
  k.Int("IsPlaceName", &FunctionListSettings::IsPlaceName, 0, 1);
  k.Int("IsSubDevice", &FunctionListSettings::IsSubDevice, 0, 1);
  k.Byte("Delemiter", &l.Delemiter, &s.Delemiter, 0, 255);
  k.Byte("TextDelemiter", &l.TextDelemiter, &s.TextDelemiter, 0, 255);

  HtmlTableSettings& hl = l.HtmlTable;
  HtmlTableSettings& hs = s.HtmlTable;
  k.Text("HTMFontName", hl.HTMFontName, hs.HTMFontName, 32);
  FontSize(k, "HTMFontSize", &hl.HTMFontSize, &hs.HTMFontSize);
  struct Flag {
    const char* key;
    int32_t HtmlTableSettings::*field;
  };
  for (const Flag& f : {Flag{"HTMDeviceSum", &HtmlTableSettings::HTMDeviceSum}, Flag{"HTMGrid", &HtmlTableSettings::HTMGrid},
                        Flag{"HTMMerge", &HtmlTableSettings::HTMMerge}, Flag{"HTMHeadLine", &HtmlTableSettings::HTMHeadLine}}) {
    int32_t a = PackedGet(hl, f.field), b = PackedGet(hs, f.field);
    k.IntAt(f.key, &a, &b, 0, 1);
    PackedSet(hl, f.field, a);
    PackedSet(hs, f.field, b);
  }
  struct Colour {
    const char* key;
    uint32_t HtmlTableSettings::*field;
  };
  for (const Colour& c : {Colour{"HTMFieldColor", &HtmlTableSettings::HTMFieldColor},
                          Colour{"HTMHeaderColor", &HtmlTableSettings::HTMHeaderColor},
                          Colour{"HTMDataColor", &HtmlTableSettings::HTMDataColor}}) {
    uint32_t a = PackedGet(hl, c.field), b = PackedGet(hs, c.field);
    k.Color(c.key, &a, &b);
    PackedSet(hl, c.field, a);
    PackedSet(hs, c.field, b);
  }
  k.Text("HTMHeadLineName", hl.HTMHeadLineName, hs.HTMHeadLineName, 128);
  Columns(k, "HTMDeviceName-%i", "HTMDeviceSize-%i", hl.device, hs.device, 6, 20, 600);
  Columns(k, "HTMTerminalName-%i", "HTMTerminalSize-%i", hl.terminal, hs.terminal, 5, 20, 600);

  XlsTableSettings& xl = l.XlsTable;
  XlsTableSettings& xs = s.XlsTable;
  k.Text("XLSFontName", xl.XLSFontName, xs.XLSFontName, 32);
  FontSize(k, "XLSFontSize", &xl.XLSFontSize, &xs.XLSFontSize);
  struct XlsInt {
    const char* key;
    int32_t XlsTableSettings::*field;
    int32_t hi;
  };
  for (const XlsInt& f : {XlsInt{"XLSGrid", &XlsTableSettings::XLSGrid, 1},
                          XlsInt{"XLSHeaderColor", &XlsTableSettings::XLSHeaderColor, 56},
                          XlsInt{"XLSDeviceColor", &XlsTableSettings::XLSDeviceColor, 56},
                          XlsInt{"XLSTerminalColor", &XlsTableSettings::XLSTerminalColor, 56}}) {
    int32_t a = PackedGet(xl, f.field), b = PackedGet(xs, f.field);
    k.IntAt(f.key, &a, &b, 0, f.hi);
    PackedSet(xl, f.field, a);
    PackedSet(xs, f.field, b);
  }
  Columns(k, "XLSDeviceName-%i", "XLSDeviceSize-%i", xl.column, xs.column, 6, 10, 200);
}

// The field selection: read only for the fields in use, written for every field.
void FieldKeys(Keys& k, bool usedOnly) {
  char key[16];
  for (int i = 0; i < 254; ++i) {
    if (usedOnly && FieldState(i) != 2) continue;
    std::snprintf(key, sizeof key, "Field-%i", i + 1);
    char l = static_cast<char>(S().live.FieldSelected[i]), s = static_cast<char>(S().saved.FieldSelected[i]);
    k.Byte(key, &l, &s, 0, 1);
    S().live.FieldSelected[i] = static_cast<uint8_t>(l);
    S().saved.FieldSelected[i] = static_cast<uint8_t>(s);
  }
}

std::string ProjectFolder() {
  const FieldProjectState& p = FieldProject();
  return std::string(p.projectFolder) + p.projectName + ".All\\";
}

}  // namespace

FunctionListSettings FunctionListDefaults() { return MakeDefaults(); }

FunctionListSettings& FunctionListOpt() { return S().live; }

void FunctionListIniPaths(char* userFile, char* projectFile, size_t size) {
  std::snprintf(userFile, size, "%sTarvoWin32\\UserSettings\\User.ini", ModuleInstallRoot());
  std::snprintf(projectFile, size, "%sUserSettings.ini", ProjectFolder().c_str());
}

void FunctionListSettingsLoad() {
  if (S().loaded) return;
  S().loaded = true;
  S().saved = S().live;
  char user[300], project[300];
  FunctionListIniPaths(user, project, sizeof user);
  Keys read(true);
  SettingsFileSet(nullptr);
  MainKeys(read);
  SettingsFileSet(project);
  SettingsForceWriteOff();
  MainKeys(read);
  FieldKeys(read, true);
  SettingsFileSet(nullptr);
}

void FunctionListSettingsReset() {
  S().loaded = false;
  S().live = S().saved = MakeDefaults();
}

void FunctionListSettingsSave() {
  if (std::memcmp(&S().live, &S().saved, sizeof(FunctionListSettings)) == 0) return;
  char user[300], project[300];
  FunctionListIniPaths(user, project, sizeof user);
  Keys write(false);
  SettingsFileSet(nullptr);
  MainKeys(write);
  SettingsFileSet(project);
  MainKeys(write);
  SettingsForceWriteOff();
  FieldKeys(write, false);
  SettingsFileSet(nullptr);
  S().saved = S().live;
}

void FunctionListPathBuild(char* out, size_t size) {
  static const char* const kExtensions[3] = {".Csv", ".Xls", ".Html"};
  const FunctionListSettings& s = S().live;
  const FieldProjectState& project = FieldProject();
  char base[33];
  std::snprintf(base, sizeof base, "%.32s", s.Name[0] ? s.Name : project.projectName);
  const char* extension = kExtensions[s.Format >= 0 && s.Format <= 2 ? s.Format : 2];
  std::string folder;
  if (s.PathMode == 1) {
    char field[kFieldPathSize] = "";
    FieldDirectoryGet(field);
    folder = std::string(field) + "\\";
  } else if (s.PathMode == 2) {
    folder = s.PathName[0] ? std::string(s.PathName) : std::string(ModuleInstallRoot()) + "TarvoWin32\\Tmp\\";
  } else {
    folder = ProjectFolder();
  }
  std::snprintf(out, size, "%s%s%s", folder.c_str(), base, extension);
}

int FunctionListFileExists() {
  char path[260];
  FunctionListPathBuild(path, sizeof path);
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  CloseHandle(file);
  return 1;
}

void FunctionListTitleBuild(char* title, size_t size) {
  if (title[0]) return;
  const FunctionListSettings& s = S().live;
  std::snprintf(title, size, "%s%s", s.Device ? (s.Terminal ? "Készülékek és sorkapcsok"_cp.c_str() : "Készülékek"_cp.c_str())
                                               : "Sorkapcsok",
                " funkcióleírás listája"_cp.c_str());
}
