// Qualified.Ini in the data folder: how each kind of qualified database is used (read
// into the kind states once, written back at the shell's close), and the modules'
// readers and writers of further keys of the same sections.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "manufacturer_logos.h"
#include "platform_profiles.h"
#include "qualified_db.h"
#include "qualified_format.h"
#include "qualified.h"
#include "records/records.h"
#include "volmarkmain.h"

namespace volmark {
namespace {

bool KindValid(int32_t kind) { return kind >= 0 && kind <= 8; }
QualifiedDatabaseTable& Table() { return *reinterpret_cast<QualifiedDatabaseTable*>(EllRecord().QualifiedTable); }

std::string IniPath() {
  char folder[kPathsFolderSize + 1] = {};
  std::memcpy(folder, SystemPathsRecord() + kPathsDataFolder, kPathsFolderSize);
  return std::string(folder) + "Qualified.Ini";
}

void Read(int32_t kind, const char* key, const char* fallback, char* out, int32_t size) {
  GetPrivateProfileStringA(kQualifiedKinds[kind].section, key, fallback, out, static_cast<DWORD>(size),
                           IniPath().c_str());
}

void Write(int32_t kind, const char* key, const char* value) {
  WritePrivateProfileStringA(kQualifiedKinds[kind].section, key, value, IniPath().c_str());
}

int32_t Flag(int32_t kind, const char* key, const char* fallback) {
  char value[8] = {};
  Read(kind, key, fallback, value, sizeof value);
  return value[0] == '+' ? 1 : 0;
}

// "-" or a negative number: -1; otherwise the number, at most the cap.
int32_t Number(int32_t kind, const char* key, int32_t cap) {
  char value[4] = {};
  Read(kind, key, "-", value, sizeof value);
  if (std::strcmp(value, "-") == 0) return -1;
  const int32_t n = std::atoi(value);
  return n < 0 ? -1 : n > cap ? cap : n;
}

void FlagWriteIfChanged(int32_t kind, const char* key, const char* fallback, int32_t value) {
  if (Flag(kind, key, fallback) != (value ? 1 : 0)) Write(kind, key, value ? "+" : "-");
}

void NumberWriteIfChanged(int32_t kind, const char* key, int32_t cap, int32_t value) {
  if (Number(kind, key, cap) == value) return;
  char text[16];
  std::snprintf(text, sizeof text, "%i", static_cast<int>(value));
  Write(kind, key, text);
}

}  // namespace

void QualifiedStatesSaveAndFree() {
  if (!EllRecord().QualifiedTable) return;
  QualifiedDatabaseTable& table = Table();
  // Every kind's state goes into the file in one rewrite, not one a key.
  PlatformProfileBatchBegin();
  for (int32_t kind = 0; kind < QUALIFIED_KINDS; ++kind) {
    QualifiedKindState& state = table.Kind[kind];
    if (!state.SectionRead) continue;
    const bool manufacturer = kind >= 3;
    if (manufacturer && (state.SelectedSlot < 0 || state.SelectedSlot >= QUALIFIED_SLOTS ||
                         !table.Manufacturer[kind - 3][state.SelectedSlot].Name[0])) {
      state.Qualified = 0;
      state.SelectedSlot = 0;
    }
    FlagWriteIfChanged(kind, "Qualified", "+", state.Qualified);
    FlagWriteIfChanged(kind, "Select", "-", state.Select);
    FlagWriteIfChanged(kind, "SelectFromAll", "-", state.SelectFromAll);
    FlagWriteIfChanged(kind, "ABCabc", "-", state.ABCabc);
    FlagWriteIfChanged(kind, "LifeWay", "-", state.LifeWay);
    NumberWriteIfChanged(kind, "LiftType", 4, state.LiftType);
    if (!manufacturer) continue;
    char name[QUALIFIED_NAME_SIZE + 1] = {};
    std::memcpy(name, table.Manufacturer[kind - 3][state.SelectedSlot].Name, QUALIFIED_NAME_SIZE);
    Write(kind, "Name", name);
    NumberWriteIfChanged(kind, "LiftData", 47, state.LiftData);
  }
  PlatformProfileBatchEnd();
  ManufacturerLogosFree();
  for (auto& kind : table.Manufacturer)
    for (QualifiedDatabaseEntry& e : kind) {
      e.LogoSlot = 0;
      e.LogoWidth = 0;
      e.LogoHeight = 0;
    }
}

}  // namespace volmark

using namespace volmark;

TARVO_EXPORT int32_t GetQualifiedDataBaseStateType_Manufacturer(HWND, int32_t kind) {
  if (!KindValid(kind) || !EllRecord().QualifiedTable) return 0;
  QualifiedKindState& state = Table().Kind[kind];
  if (state.SectionRead) return 1;
  state.Qualified = Flag(kind, "Qualified", "+");
  state.Select = Flag(kind, "Select", "-");
  state.SelectFromAll = Flag(kind, "SelectFromAll", "-");
  state.ABCabc = Flag(kind, "ABCabc", "-");
  state.LifeWay = Flag(kind, "LifeWay", "-");
  char name[QUALIFIED_NAME_SIZE] = {};
  Read(kind, "Name", "-", name, sizeof name);
  if (std::strcmp(name, "-") != 0) std::memcpy(state.Name, name, sizeof name);
  state.LiftType = Number(kind, "LiftType", 4);
  state.LiftData = kind >= 3 ? Number(kind, "LiftData", 47) : -1;
  state.SectionRead = 1;
  return 1;
}

TARVO_EXPORT int32_t GetQualifiedDataBaseStateType_Symbol(HWND, int32_t kind) {
  if (kind < 0 || kind > 2 || !EllRecord().QualifiedTable) return 0;
  QualifiedKindState& state = Table().Kind[kind];
  if (state.SectionRead) return 1;
  state.Qualified = Flag(kind, "Qualified", "+");
  state.LiftType = Number(kind, "LiftType", 4);
  state.LiftData = -1;
  state.SectionRead = 1;
  return 1;
}

TARVO_EXPORT void LoadQualifiedDataBaseState_Property(HWND, int32_t kind, const char* key, const char* fallback,
                                                      char* out, int32_t size) {
  if (!KindValid(kind) || !key || !out || size <= 0) return;
  Read(kind, key, fallback ? fallback : "", out, size);
}

TARVO_EXPORT void LoadQualifiedDataBaseState_Property_Double(HWND, int32_t kind, const char* key, double* out,
                                                             double* current, double minimum, double maximum) {
  if (!KindValid(kind) || !key || !out || !current) return;
  char value[12] = {};
  Read(kind, key, "*", value, sizeof value);
  if (!value[0] || std::strcmp(value, "*") == 0) {
    *out = *current;
    return;
  }
  double v = std::atof(value);
  if (v < minimum) v = minimum;
  if (v > maximum) v = maximum;
  *out = *current = v;
}

TARVO_EXPORT void LoadQualifiedDataBaseState_Property_Int(HWND, int32_t kind, const char* key, int32_t* out,
                                                          int32_t* current, int32_t minimum, int32_t maximum) {
  if (!KindValid(kind) || !key || !out || !current) return;
  char value[7] = {};
  Read(kind, key, "*", value, sizeof value);
  if (!value[0] || std::strcmp(value, "*") == 0) {
    *out = *current;
    return;
  }
  int32_t v = std::atoi(value);
  if (v < minimum) v = minimum;
  if (v > maximum) v = maximum;
  *out = *current = v;
}

TARVO_EXPORT int32_t LoadQualifiedDataBaseState_Property_State(HWND, int32_t kind, const char* key) {
  if (!KindValid(kind) || !key) return 0;
  return Flag(kind, key, "-");
}

TARVO_EXPORT void SaveQualifiedDataBaseState_Property(HWND, int32_t kind, const char* key, char* current,
                                                      const char* text, int32_t length) {
  if (!KindValid(kind) || !key || !current || !text || length <= 0) return;
  if (std::strncmp(current, text, static_cast<size_t>(length)) == 0) return;
  std::snprintf(current, static_cast<size_t>(length), "%s", text);
  Write(kind, key, current);
}

TARVO_EXPORT void SaveQualifiedDataBaseState_Property_Double(HWND, int32_t kind, const char* key, double* current,
                                                             double value) {
  if (!KindValid(kind) || !key || !current || *current == value) return;
  *current = value;
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", value);
  Write(kind, key, text);
}

TARVO_EXPORT void SaveQualifiedDataBaseState_Property_Int(HWND, int32_t kind, const char* key, int32_t* current,
                                                          int32_t value) {
  if (!KindValid(kind) || !key || !current || *current == value) return;
  *current = value;
  char text[16];
  std::snprintf(text, sizeof text, "%i", static_cast<int>(value));
  Write(kind, key, text);
}

TARVO_EXPORT void SaveQualifiedDataBaseState_Property_State(HWND, int32_t kind, const char* key, int32_t* current,
                                                            int32_t value) {
  if (!KindValid(kind) || !key || !current || *current == value) return;
  *current = value;
  Write(kind, key, value ? "+" : "-");
}
