// Optical cable data: the code tables of the qualified optical database, read once per
// process into the optical tables block of `Ell`, the texts and checks of the codes, the
// user's last choices in "Optical.ini" and a cable's optical record.
#include "optical_data.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "frame/list_ctrl.h"
#include "frame/user_settings.h"
#include "paths.h"
#include "qualified_db.h"
#include "segbase.h"
#include "optical.h"
#include "records/records.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace volmark {
namespace {

constexpr int32_t kOpticalKind = 2;
constexpr int32_t kTableElement = 2;
constexpr char kIniName[] = "Optical.ini";
constexpr char kSection[] = "Optical";

struct TableSpec {
  int32_t segment;
  const char* identification;
};
constexpr TableSpec kTables[OPTICAL_TABLES] = {
    {1, "Optical-Nature-V9.00"},    {2, "Optical-Size-V9.00"},        {3, "Optical-Wave-V9.00"},
    {4, "Optical-Jack-Type-V9.00"}, {5, "Optical-Jack-Nature-V9.00"},
};

OpticalSettings g_Settings = {0,
                              {{1, 1, 0, 0, "Nature"},
                               {1, 1, 0, 0, "Size"},
                               {1, 1, 0, 0, "Wave"},
                               {1, 1, 0, 0, "Jack-Type"},
                               {1, 1, 0, 0, "Jack-Nature"}}};

OpticalTables& Tables() { return *reinterpret_cast<OpticalTables*>(EllRecord().OpticalTables); }
// Before the optical database was loaded the electrical record has no tables: the texts
// are asked for by dialogs that may open first, and stay empty.
bool TablesThere() { return EllRecord().OpticalTables != nullptr; }

OpticalTable& TableAt(int index) {
  OpticalTable* tables[OPTICAL_TABLES] = {&Tables().Nature, &Tables().Size, &Tables().Wave, &Tables().JackType,
                                          &Tables().JackNature};
  return *tables[index];
}

void TableRead(int32_t unit, int index) {
  if (ReadOpticalData(unit, kTables[index].segment, &TableAt(index), kTables[index].identification) == 0)
    g_Settings.Entries[index].TableLoaded = 1;
}

int16_t Low(int32_t code) { return static_cast<int16_t>(code & 0xFFFF); }
int16_t High(int32_t code) { return static_cast<int16_t>((static_cast<uint32_t>(code) >> 16) & 0xFFFF); }

void Dash(char* buffer, int32_t size) {
  if (buffer && size > 1) std::snprintf(buffer, static_cast<size_t>(size), "-");
}

// The text of a code part into a cleared buffer.
void PartText(const OpticalTable& table, int32_t code, char* buffer, int32_t size) {
  if (!buffer || size <= 0) return;
  std::memset(buffer, 0, static_cast<size_t>(size));
  // The last byte stays zero, whatever the entry holds.
  OpticalTableTextFind(table, code, buffer, size - 1);
}

std::string IniPath() {
  char folder[kPathsFolderSize + 1] = {};
  std::memcpy(folder, SystemPathsRecord() + kPathsCentralFolder, kPathsFolderSize);
  char path[MAX_PATH] = {};
  if (folder[0] == '\\')
    InsertDriveName(folder, path, sizeof path);
  else
    std::snprintf(path, sizeof path, "%s", folder);
  return std::string(path) + kIniName;
}

int32_t ChoiceSet(int index, int32_t choice) {
  g_Settings.Entries[index].Current = choice;
  return choice;
}

}  // namespace

OpticalSettings* OpticalSettingsTable() { return &g_Settings; }

}  // namespace volmark

using namespace volmark;

TARVO_EXPORT int32_t LoadOpticalDataBase(HWND window) {
  bool loaded = g_Settings.DatabaseRead != 0;
  for (const OpticalSettingEntry& entry : g_Settings.Entries) loaded = loaded && entry.TableLoaded;
  if (loaded) return 1;
  if (OpenQualifiedDataBase_Symbol(window, kOpticalKind) <= 0) return 0;
  g_Settings.DatabaseRead = 1;
  const auto* table = reinterpret_cast<const QualifiedDatabaseTable*>(EllRecord().QualifiedTable);
  const int32_t unit = table->Symbol[kOpticalKind].Unit;
  ReadOpticalNaturalData(unit);
  ReadOpticalJackData(unit);
  CloseQualifiedDataBase_Symbol(window, kOpticalKind);
  return 1;
}

TARVO_EXPORT int32_t ReadOpticalNaturalData(int32_t unit) {
  for (int index = 0; index < 3; ++index) TableRead(unit, index);
  return 0;
}

TARVO_EXPORT int32_t ReadOpticalJackData(int32_t unit) {
  for (int index = 3; index < OPTICAL_TABLES; ++index) TableRead(unit, index);
  return 0;
}

TARVO_EXPORT int32_t ReadOpticalData(int32_t unit, int32_t segment, OpticalTable* table, const char* identification) {
  if (!table) return 1;
  std::memset(table, 0, sizeof *table);
  if (!g_Settings.DatabaseRead) return 1;
  int read = 0;
  if (DataBaseSegmensRead(unit, 0, kTableElement, segment, table, sizeof *table, &read) < 0 || read <= 0) {
    std::memset(table, 0, sizeof *table);
    return 1;
  }
  table->Identification[sizeof table->Identification - 1] = 0;
  // A count out of range would walk past the entries.
  if (!identification || std::strcmp(table->Identification, identification) != 0 || table->Count < 0 ||
      table->Count > OPTICAL_TABLE_ENTRIES) {
    std::memset(table, 0, sizeof *table);
    return 1;
  }
  return 0;
}

TARVO_EXPORT int32_t GetOpticalFiberText(int32_t fiber, int32_t wave, int32_t, int32_t, char* nature,
                                         int32_t natureSize, char* size, int32_t sizeSize, char* waveText,
                                         int32_t waveSize) {
  for (auto [buffer, length] : {std::pair{nature, natureSize}, {size, sizeSize}, {waveText, waveSize}})
    if (buffer && length > 0) std::memset(buffer, 0, static_cast<size_t>(length));
  if (Low(fiber) <= 0 || High(fiber) <= 0 || Low(wave) <= 0) {
    Dash(nature, natureSize);
    Dash(size, sizeSize);
    Dash(waveText, waveSize);
    return 0;
  }
  if (!TablesThere()) return 0;
  PartText(Tables().Nature, Low(fiber), nature, natureSize);
  PartText(Tables().Size, High(fiber), size, sizeSize);
  PartText(Tables().Wave, Low(wave), waveText, waveSize);
  return 1;
}

TARVO_EXPORT int32_t GetOpticalJackTypeText(int32_t jack, int32_t, int32_t, char* type, int32_t typeSize,
                                            char* nature, int32_t natureSize) {
  for (auto [buffer, length] : {std::pair{type, typeSize}, {nature, natureSize}})
    if (buffer && length > 0) std::memset(buffer, 0, static_cast<size_t>(length));
  if (Low(jack) <= 0 || High(jack) <= 0) {
    Dash(type, typeSize);
    Dash(nature, natureSize);
    return 0;
  }
  if (!TablesThere()) return 0;
  PartText(Tables().JackType, Low(jack), type, typeSize);
  PartText(Tables().JackNature, High(jack), nature, natureSize);
  return 1;
}

TARVO_EXPORT int32_t IsOpticalFiber(int32_t fiber, int32_t wave) {
  return Low(fiber) > 0 && High(fiber) > 0 && Low(wave) > 0;
}

TARVO_EXPORT int32_t IsOpticalJack(int32_t jack) { return Low(jack) > 0 && High(jack) > 0; }

TARVO_EXPORT int32_t IsThisCableOptical(int32_t fiber, int32_t wave) {
  auto inRange = [](int16_t part) { return part >= 1 && part <= OPTICAL_TABLE_ENTRIES; };
  return inRange(Low(fiber)) && inRange(High(fiber)) && inRange(Low(wave));
}

TARVO_EXPORT int32_t LoadCableOpticalData(int32_t unit, int32_t element, CableOpticalRecord* record) {
  if (!record) return 0;
  std::memset(record, 0, sizeof *record);
  if (element <= 0) return 0;
  int read = 0;
  if (DataBaseSegmensRead(unit, 1, element, 2, record, sizeof *record, &read) < 0) {
    std::memset(record, 0, sizeof *record);
    return 0;
  }
  return 1;
}

TARVO_EXPORT int32_t SaveCableOpticalData(int32_t unit, int32_t element, CableOpticalRecord record) {
  int count = 0;
  int lengths[16] = {};
  if (DataBaseGetSegmens(unit, 1, element, &count, lengths, 16) < 0) return 0;
  if (count < 2 && DataBaseSetSegmens(unit, 1, element, 2) < 0) return 0;
  return DataBaseSegmensWrite(unit, 1, element, 2, &record, sizeof record) < 0 ? 0 : 1;
}

TARVO_EXPORT void ListDrawSetItemsOptical(HWND list, ListControlDesc* descriptor, ListSortState* sort,
                                          OpticalTable table, int32_t selected, const char* secondColumn) {
  if (!list || !descriptor) return;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  const int32_t count = table.Count < 0 ? 0 : table.Count > OPTICAL_TABLE_ENTRIES ? OPTICAL_TABLE_ENTRIES : table.Count;
  int32_t current = 0;
  for (int32_t i = 0; i < count; ++i)
    if (table.Entries[i].Code == selected) {
      current = i;
      break;
    }
  descriptor->rowCount = count;
  descriptor->currentRow = current;
  for (int32_t i = 0; i < count; ++i) {
    char text[OPTICAL_TEXT_SIZE + 1] = {};
    std::memcpy(text, table.Entries[i].Text, OPTICAL_TEXT_SIZE);
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
    item.iItem = i;
    item.pszText = text;
    item.lParam = table.Entries[i].Code;
    if (i == current) {
      item.state = LVIS_SELECTED | LVIS_FOCUSED;
      item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    }
    const LRESULT at = SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    if (descriptor->columnCount == 2 && at >= 0) {
      LVITEMA second{};
      second.iSubItem = 1;
      second.pszText = const_cast<char*>(secondColumn ? secondColumn : "");
      SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&second));
    }
  }
  ListCtrlSelectionShow(list, descriptor);
  SetCompareListItemsHwnd(list);
  SetOnColumnClick(list, 0, sort);
}

TARVO_EXPORT void LoadOpticalSettingInt(const char* path, OpticalSettingEntry* entry) {
  if (!path || !entry || entry->ChoiceRead) return;
  char key[sizeof entry->Key + 1] = {};
  std::memcpy(key, entry->Key, sizeof entry->Key);
  char value[32] = {};
  GetPrivateProfileStringA(kSection, key, "*", value, sizeof value, path);
  if (value[0] && std::strcmp(value, "*") != 0) {
    long number = std::strtol(value, nullptr, 10);
    number = number < 0 ? 0 : number > OPTICAL_TABLE_ENTRIES ? OPTICAL_TABLE_ENTRIES : number;
    entry->Saved = entry->Current = static_cast<int32_t>(number);
  } else {
    entry->Saved = entry->Current;
  }
  entry->ChoiceRead = 1;
}

TARVO_EXPORT void SaveOpticalSettingInt(const char* path, OpticalSettingEntry* entry) {
  if (!path || !entry || entry->Current == entry->Saved) return;
  char key[sizeof entry->Key + 1] = {};
  std::memcpy(key, entry->Key, sizeof entry->Key);
  char value[16];
  std::snprintf(value, sizeof value, "%i", static_cast<int>(entry->Current));
  WritePrivateProfileStringA(kSection, key, value, path);
  entry->Saved = entry->Current;
}

TARVO_EXPORT void ReadOpticalLastElems(void) {
  const std::string path = IniPath();
  SettingsFileSet(path.c_str());
  for (OpticalSettingEntry& entry : g_Settings.Entries) LoadOpticalSettingInt(path.c_str(), &entry);
  SettingsDefaultFile();
}

TARVO_EXPORT void SaveOpticalLastElems(void) {
  const std::string path = IniPath();
  SettingsFileSet(path.c_str());
  for (OpticalSettingEntry& entry : g_Settings.Entries) SaveOpticalSettingInt(path.c_str(), &entry);
  SettingsDefaultFile();
}

TARVO_EXPORT int32_t SetNewOptical_Nature(int32_t, int32_t choice) { return ChoiceSet(0, choice); }
TARVO_EXPORT int32_t SetNewOptical_Size(int32_t, int32_t choice) { return ChoiceSet(1, choice); }
TARVO_EXPORT int32_t SetNewOptical_Wave(int32_t, int32_t choice) { return ChoiceSet(2, choice); }
TARVO_EXPORT int32_t SetNewOptical_JackType(int32_t, int32_t choice) { return ChoiceSet(3, choice); }
TARVO_EXPORT int32_t SetNewOptical_JackNature(int32_t, int32_t choice) { return ChoiceSet(4, choice); }
