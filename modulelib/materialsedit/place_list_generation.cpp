// The place lists of a field made from its devices, terminals and strip accessories.
#include "place_list_generation.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <span>
#include <string>

#include "cableentry/field_material_list.h"
#include "connectionplace/connection_place.h"
#include "cp1250.h"
#include "materialsedit/devices_lists.h"
#include "docfiles/list_markers.h"
#include "docfiles/unit_helpers.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "frame/worker.h"
#include "materialsedit/materials_list_unit.h"
#include "materialsedit/materials_work_data.h"
#include "plans/error_log.h"
#include "pointfiles/field_settings.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "terminalcatalogue/terminal_strip_rows.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace materialsedit {

namespace {

constexpr int32_t kCollectText = 713;
constexpr int32_t kListFullMessage = 714;
constexpr int32_t kDeviceUnreadable = 639;
constexpr int32_t kNoTypeElement = 766;
constexpr int32_t kNoNominalElement = 763;
constexpr int32_t kNoTerminalType = 764;
constexpr int32_t kFindingCode = -1024;
constexpr int kRails = 62;
constexpr int kStatusClasses = 5;
constexpr int kDeviceParts = kApparatusGroups;
constexpr int kOtherItems = 12;
constexpr int kDesignationChars = 16;
constexpr int kFreePoint = 255;
constexpr int16_t kGeneratedOrigin = 1, kAccessoryOrigin = 2;
constexpr char kPieceUnit[] = "db......";
constexpr char kPartWithoutName[] = "-*";
// Sub-device separator: the designation settings' character between a device and its
// part (none when 0).
constexpr int kSubDeviceSeparator = 3;

struct DevicePair {
  int16_t place;   // 1-based
  int16_t device;
};

// The texts, each taken once from its string table.
struct GenerationTexts {
  bool loaded = false;
  char collect[23];
  char placeProgress[18];
  char deviceProgress[13];
  char placeTerminals[29];
  char rail[8];
  char placeLine[21];
  char typeLabel[13];
  char terminalLabel[19];
  char noType[13];
  char noArticle[11];
};

// The job's work blocks, in the order they are locked, and the one that keeps a place's
// stored list while mode 1 makes it anew (a whole list buffer).
constexpr size_t kWorkBlocks[] = {1542, 14609, 7453, 90288, 1188734};
constexpr size_t kWorkBlockCount = sizeof kWorkBlocks / sizeof kWorkBlocks[0];
constexpr size_t kKeepBlock = 3;
static_assert(kWorkBlocks[kKeepBlock] == (kListItemMost + 1) * sizeof(DevicesListItem));

// What the generation keeps between its steps lies in fixed tables and the job's blocks:
// nothing is allocated while it runs.
struct Generation {
  GenerationTexts texts{};
  DevicePair devices[kPlaceListDeviceMost];
  int32_t deviceCount = 0;
  HGLOBAL blocks[kWorkBlockCount] = {};
  DevicesListItem* kept = nullptr;
  int32_t keptCount = 0;
  int32_t counts[kTerminalTypes][kStatusClasses] = {};
};

Generation& G() {
  static Generation generation;
  return generation;
}

void Text(char* out, size_t size, const char* fallback) { BoundedStrCopy(out, fallback, size); }

void ShellTextCopy(int32_t id, char* out, size_t size, const char* fallback) {
  char text[256] = "";
  ElSysString(id, text, static_cast<int32_t>(size));
  Text(out, size, text[0] ? text : fallback);
}

void TextsLoad() {
  GenerationTexts& t = G().texts;
  if (t.loaded) return;
  ModuleStringCopy(kCollectText, t.collect, sizeof t.collect, "Készülék kigyüjtés:..."_cp);
  ShellTextCopy(157, t.placeProgress, sizeof t.placeProgress, "Szerelésihely:..."_cp);
  ShellTextCopy(158, t.deviceProgress, sizeof t.deviceProgress, "Készülék:..."_cp);
  ShellTextCopy(159, t.placeTerminals, sizeof t.placeTerminals, "Szerelésihely sorkapocs:...."_cp);
  ShellTextCopy(160, t.rail, sizeof t.rail, "Léc:..."_cp);
  ShellTextCopy(157, t.placeLine, sizeof t.placeLine, "Szerelésihely:......"_cp);
  ShellTextCopy(163, t.typeLabel, sizeof t.typeLabel, "Típus...    "_cp);
  ShellTextCopy(164, t.terminalLabel, sizeof t.terminalLabel, "Sorkapocs..       "_cp);
  ShellTextCopy(109, t.noType, sizeof t.noType, "Nincs tipusa");
  ShellTextCopy(121, t.noArticle, sizeof t.noArticle, "Nincs...  ");
  t.loaded = true;
}

template <size_t N>
std::string Bounded(const char (&text)[N]) {
  return std::string(text, strnlen(text, N));
}

template <size_t N>
void FieldSet(char (&field)[N], const std::string& text, size_t most = N - 1) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min({text.size(), most, N - 1}));
}

const PlaceRecord* PlaceAt(int32_t index) {
  const PlaceStore& places = Places();
  if (index < 0 || index >= places.count || static_cast<size_t>(index) >= places.records.size()) return nullptr;
  return &places.records[static_cast<size_t>(index)];
}

int32_t ListedPlaces() { return std::min<int32_t>(Places().count, kListStatePlaces); }

bool PlaceSelected(int32_t index, bool listFlag) {
  const PlaceRecord* place = PlaceAt(index);
  return place && place->order > 0 && (!listFlag || place->planned != 0) && MaterialsListUnit().state.selected[index];
}

// "Szerelésihely:...... =H01+H01": how the findings name the current place.
std::string PlaceLineText() {
  char prefixed[40] = "";
  AppendFieldPrefix(prefixed);
  std::string text = std::string(G().texts.placeLine) + " " + prefixed + FieldDesignation(FieldUnit().currentField);
  char placePrefix[4] = "";
  AppendPlacePrefix(placePrefix);
  text += placePrefix;
  if (const PlaceRecord* place = PlaceAt(MaterialsListUnit().currentPlaceIndex)) text += Bounded(place->name);
  return text;
}

std::string CurrentPlaceName() {
  const PlaceRecord* place = PlaceAt(MaterialsListUnit().currentPlaceIndex);
  return place ? Bounded(place->name) : std::string();
}

void ListFullLog(const std::string& tail) {
  HibaNaplo(0, (ModuleString(kListFullMessage, "A lista megtelt: legfeljebb 512 tétel vehető fel."_cp.c_str()) +
                tail).c_str());
}

bool ListFull() { return MaterialsWork().itemCount >= kListItemMost; }

// A cleared entry at the next-entry index with the unit text, counted.
DevicesListItem& EntryAppend() {
  MaterialsWorkData& w = MaterialsWork();
  DevicesListBuffer& store = DevicesListStore();
  const int32_t at = std::clamp<int32_t>(store.nextEntry, 0, kListItemMost - 1);
  DevicesListItem& item = w.items[at];
  std::memset(&item, 0, sizeof item);
  std::memcpy(item.unit, kPieceUnit, sizeof kPieceUnit);
  ++w.itemCount;
  store.nextEntry = at + 1;
  w.itemsModified = 1;
  return item;
}

void EntryCopyAppend(const DevicesListItem& from) {
  DevicesListItem& item = EntryAppend();
  item = from;
}

// The three tab-separated texts of a description of `N` bytes.
template <size_t N>
void DescriptionSplit(DevicesListItem& item, const char (&description)[N]) {
  char text[N + 1] = {};
  std::memcpy(text, description, N);
  TabTextSplit3(text, item.data1, item.data2, item.data3);
}

void DeviceEntryCheck(const DevicesListItem& item) {
  const GenerationTexts& t = G().texts;
  int32_t finding = 0;
  if (item.number1 <= 0) finding = kNoTypeElement;
  else if (item.number2 <= 0) finding = kNoNominalElement;
  if (finding == 0) return;
  ErrorListAddMessage(finding, -1, -1, -1);
  char line[400];
  std::snprintf(line, sizeof line, "%s-%s: %s: %s", PlaceLineText().c_str(), Bounded(item.kindMark).c_str(),
                t.typeLabel, Bounded(item.type).c_str());
  HibaNaplo(kFindingCode, line);
}

void TerminalEntryCheck(const DevicesListItem& item) {
  const GenerationTexts& t = G().texts;
  char line[400];
  if (item.number1 < 1) {
    ErrorListAddMessage(kNoTypeElement, -1, -1, -1);
    std::snprintf(line, sizeof line, "%s: %s: %s", PlaceLineText().c_str(), t.terminalLabel, Bounded(item.type).c_str());
  } else if (item.number2 < 1) {
    ErrorListAddMessage(kNoTerminalType, -1, -1, -1);
    std::snprintf(line, sizeof line, "%s: %s", PlaceLineText().c_str(), Bounded(item.type).c_str());
  } else {
    return;
  }
  HibaNaplo(kFindingCode, line);
}

// Makes place `index` current with an empty list buffer; with a mode other than 0 the
// place's stored list of `kind` is loaded first. False when mode 2 keeps the list; mode 1
// keeps a copy of it for the hand-entered entries.
bool PlaceListStart(int32_t index, int kind) {
  MaterialsWorkData& w = MaterialsWork();
  Generation& g = G();
  MaterialsListUnit().currentPlaceIndex = index;
  w.itemsModified = 0;
  w.itemCount = 0;
  DevicesListStore().nextEntry = 0;
  g.keptCount = 0;
  const int32_t mode = PlaceListGenerationMode();
  if (mode != kListsRegenerate) {
    PlaceDevicesListLoad(kind);
    if (w.itemCount > 0 && mode == kListsKeepFilled) return false;
    if (w.itemCount > 0 && mode == kListsKeepHandEntries) {
      g.keptCount = std::clamp<int32_t>(w.itemCount, 0, kListItemMost);
      std::copy(w.items, w.items + g.keptCount, g.kept);
    }
  }
  w.itemCount = 0;
  DevicesListStore().nextEntry = 0;
  return true;
}

// The kept hand-entered entries after the generated ones; `polled` checks the
// keep-running word before each: 1 when it was cleared.
int KeptEntriesAppend(bool polled) {
  const Generation& g = G();
  for (const DevicesListItem& item : std::span(g.kept, static_cast<size_t>(g.keptCount))) {
    if (item.origin != 0) continue;
    if (polled && !WorkerKeepRunning()) return 1;
    if (ListFull()) ListFullLog(std::string());
    else EntryCopyAppend(item);
  }
  return 0;
}

int DeviceTableBuild() {
  Generation& g = G();
  const int unit = FieldUnit().unit;
  LetterListStore& lists = LetterLists();
  const int32_t codes = std::clamp<int32_t>(lists.codeCount, 0, kSignEntries);
  for (int32_t c = 0; c < codes; ++c) {
    if (!WorkerKeepRunning()) return 1;
    SignNumbersRead(unit, lists.codes[c].group);
    const int32_t numbers = std::clamp<int32_t>(lists.numberCount, 0, kSignEntries);
    for (int32_t n = 0; n < numbers; ++n) {
      const SignNumberEntry& entry = lists.numbers[n];
      if (entry.apparatus <= 0) continue;
      ProgressStatusText((std::string(g.texts.collect) + " " + Bounded(entry.designation)).c_str());
      if (g.deviceCount >= kPlaceListDeviceMost) continue;
      g.devices[g.deviceCount++] = {static_cast<int16_t>(entry.place), static_cast<int16_t>(entry.apparatus)};
    }
  }
  return 0;
}

int DevicesListsMake() {
  Generation& g = G();
  MaterialsWorkData& w = MaterialsWork();
  const int unit = FieldUnit().unit;
  for (int32_t p = 0; p < ListedPlaces(); ++p) {
    if (!PlaceSelected(p, true)) continue;
    if (!WorkerKeepRunning()) return 1;
    if (!PlaceListStart(p, 0)) continue;
    for (const DevicePair& pair : std::span(g.devices, static_cast<size_t>(g.deviceCount))) {
      if (pair.place != p + 1) continue;
      if (!WorkerKeepRunning()) return 1;
      if (ApparatusRecordRead(unit, pair.device, 0, 0) < 0 || Apparatus().number != pair.device) {
        ErrorListAddMessage(kDeviceUnreadable, -1, -1, -1);
        continue;
      }
      const std::string progress = std::string(g.texts.placeProgress) + " " + CurrentPlaceName() + " " +
                                   g.texts.deviceProgress + ": " + Bounded(Apparatus().record.designation);
      ProgressStatusText(progress.c_str());
      if (w.itemCount < kListItemMost) DeviceEntriesAdd();
      else ListFullLog(" " + progress);
    }
    if (PlaceListGenerationMode() == kListsKeepHandEntries && KeptEntriesAppend(true)) return 1;
    PlaceDevicesListSave(0);
  }
  return 0;
}

// Both units the terminal lists need, each opened with the keep-running word kept as it
// was (an opener's message box must not end the job).
bool TerminalUnitsOpen() {
  const bool running = WorkerKeepRunning();
  const bool points = OpenConnectionPointsFile(kConnectionPointsUnit, 0, 1) < 1;
  WorkerKeepRunningSet(running ? 1 : 0);
  if (!points) return false;
  const bool place = connectionplace::ReadConnectionPlaceFile(1) < 1;
  WorkerKeepRunningSet(running ? 1 : 0);
  return place;
}

void TerminalListsMake() {
  for (int32_t p = 0; p < ListedPlaces(); ++p) {
    if (!PlaceSelected(p, false)) continue;
    if (!WorkerKeepRunning()) return;
    if (!PlaceListStart(p, 1)) continue;
    if (PlaceTerminalEntriesAdd() != 0 || TerminalAccessoryCollect(p + 1) != 0) return;
    if (G().keptCount > 0) {
      if (!WorkerKeepRunning()) return;
      KeptEntriesAppend(false);
    }
    PlaceDevicesListSave(1);
  }
}

int MaterialCountsTake() {
  MaterialsListUnitState& u = MaterialsListUnit();
  for (int32_t p = 0; p < ListedPlaces(); ++p) {
    if (!PlaceSelected(p, true)) continue;
    if (!WorkerKeepRunning()) return 1;
    cableentry::FieldMaterialListRead(p + 1);
    const cableentry::FieldMaterialList* list = cableentry::FieldMaterials().list;
    const int32_t entries = list ? list->count : 0;
    if (entries == u.state.materialCount[p]) continue;
    u.state.materialCount[p] = entries;
    u.stateChanged = 1;
  }
  return 0;
}

bool AccessoryRow(const connectionplace::TerminalStripRow& row) {
  return row.kind == connectionplace::kRowSeparator || row.kind == connectionplace::kRowEndBracket || row.kind == connectionplace::kRowEndPlate;
}

}  // namespace

int32_t& PlaceListGenerationMode() {
  static int32_t mode = kListsRegenerate;
  return mode;
}

namespace {

int PlaceListsOfFieldGenerate() {
  Generation& g = G();
  MaterialsListUnitState& u = MaterialsListUnit();
  g.deviceCount = 0;
  g.keptCount = 0;
  SignCodesRead(FieldUnit().unit);
  ListStateLoad();
  TextsLoad();
  if (!MaterialsWork().items || !g.kept) return 0;
  if (DeviceTableBuild() != 0 || DevicesListsMake() != 0) return 1;
  if (TerminalUnitsOpen()) TerminalListsMake();
  DataBaseUnitCloseQuiet(kConnectionPointsUnit);
  DataBaseUnitCloseQuiet(connectionplace::kConnectionPlaceUnit);
  if (!WorkerKeepRunning()) return 1;
  if (MaterialCountsTake() != 0) return 1;
  u.currentPlaceIndex = std::max<int32_t>(u.state.currentPlace - 1, 0);
  ListStateSave();
  return 0;
}

}  // namespace

bool PlaceListWorkBlocksLock() {
  Generation& g = G();
  for (size_t i = 0; i < kWorkBlockCount; ++i) {
    void* block = TarvoMemLock(&g.blocks[i], kWorkBlocks[i]);
    if (!block) {
      PlaceListWorkBlocksFree();
      return false;
    }
    if (i == kKeepBlock) g.kept = static_cast<DevicesListItem*>(block);
  }
  return true;
}

void PlaceListWorkBlocksFree() {
  Generation& g = G();
  for (HGLOBAL& block : g.blocks) TarvoMemFree(&block);
  g.kept = nullptr;
  g.keptCount = 0;
}

// The generation runs on the job's worker, and no exception may leave it: memory that
// runs out there (a text of the progress or the log) shows the memory message and stops
// the job, and the units the generation opened are closed.
int FieldPlaceListsGenerate() {
  try {
    return PlaceListsOfFieldGenerate();
  } catch (const std::bad_alloc&) {
    DataBaseUnitCloseQuiet(kConnectionPointsUnit);
    DataBaseUnitCloseQuiet(connectionplace::kConnectionPlaceUnit);
    DataBaseUnitCloseQuiet(kMaterialsListUnit);
    MaterialsListUnit().unitOpened = 0;
    G().deviceCount = 0;
    G().keptCount = 0;
    TarvoMemError(1);
    WorkerKeepRunningSet(0);
    return 1;
  }
}

void DeviceEntriesAdd() {
  const ApparatusRecord& d = Apparatus().record;
  const std::string designation = Bounded(d.designation);
  {
    DevicesListItem& item = EntryAppend();
    item.origin = kGeneratedOrigin;
    FieldSet(item.kindMark, designation, kDesignationChars);
    FieldSet(item.type, Bounded(d.typeText));
    DescriptionSplit(item, d.nominal);
    item.number1 = d.typeNumber;
    item.number2 = d.secondNumber;
    item.quantity = 1.0;
    item.status = d.state;
    if (d.typeNumber > 0) std::memcpy(&item.maker, d.manufacturer, sizeof item.maker);
    DeviceEntryCheck(item);
  }
  const uint8_t flags = d.optionByte;
  const char separator = CurrentProjectSettings().designationChars[kSubDeviceSeparator];
  if ((flags & 1) == 0) {
    for (int j = 0; j < kDeviceParts && d.groupType[j] > 0; ++j) {
      if (ListFull()) {
        ListFullLog("  : -" + designation);
        break;
      }
      const std::string part = Bounded(d.groupName[j]);
      std::string name = designation;
      if (part.empty()) {
        name += kPartWithoutName;
      } else {
        if (separator != 0) name += separator;
        name += part;
      }
      DevicesListItem& item = EntryAppend();
      item.origin = kGeneratedOrigin;
      FieldSet(item.kindMark, name, kDesignationChars);
      FieldSet(item.type, Bounded(d.groupTypeText[j]));
      DescriptionSplit(item, d.groupNominal[j]);
      item.number1 = d.groupType[j];
      item.number2 = d.groupSecond[j];
      item.quantity = 1.0;
      item.status = (flags & 2) ? d.groupFlag[j] : d.state;
      std::memcpy(&item.maker, d.groupManufacturer[j], sizeof item.maker);
      DeviceEntryCheck(item);
    }
  }
  for (int i = 0; i < kOtherItems && d.extraValue[i] > 0; ++i) {
    if (ListFull()) {
      ListFullLog("  : -" + designation);
      break;
    }
    DevicesListItem& item = EntryAppend();
    item.origin = kGeneratedOrigin;
    FieldSet(item.kindMark, kOtherMaterialMark);
    FieldSet(item.type, Bounded(d.extraShort[i]));
    // The item's text runs on from the second text into the third.
    const std::string text = Bounded(d.extraLong[i]).substr(0, 40);
    std::memcpy(reinterpret_cast<char*>(&item) + offsetof(DevicesListItem, data2), text.data(), text.size());
    item.number2 = static_cast<int16_t>(d.extraNumber[i]);
    item.quantity = d.extraValue[i];
    item.status = d.state;
  }
}

int PlaceTerminalEntriesAdd() {
  TextsLoad();
  Generation& g = G();
  std::memset(g.counts, 0, sizeof g.counts);
  const int32_t index = MaterialsListUnit().currentPlaceIndex;
  const PlaceRecord* place = PlaceAt(index);
  if (!place) return 0;
  const ConnectionPointTable& table = ConnectionPoints();
  for (int t = 1; t <= kRails; ++t) {
    if (!WorkerKeepRunning()) return 1;
    ReadFieldConnectionPoints(kConnectionPointsUnit, index + 1, t);
    if (table.count < 1) continue;
    const std::string progress = std::string(g.texts.placeTerminals) + " +" + Bounded(place->name) + " " +
                                 g.texts.rail + " -" + Bounded(place->stripName[t - 1]);
    ProgressStatusText(progress.c_str());
    LoadFieldSettingsRecord(index + 1);
    int lastClass = 0;
    const int count = std::min<int>(table.count, kConnectionPointsStored);
    for (int e = 0; e < count; ++e) {
      const ConnectionPointEntry& entry = table.entries[e];
      const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&entry);
      if (bytes[0] == kFreePoint) continue;
      const uint8_t status = bytes[7];
      const int c = status >= 1 && status <= 4 ? status : 0;
      const uint8_t n = bytes[1];
      if (n >= 2 && n <= 31) ++g.counts[n - 2][c];
      lastClass = c;
      if (!WorkerKeepRunning()) return 1;
    }
    const FieldSettingsRecord& settings = CurrentFieldSettings();
    const uint8_t m = settings.pageValue8[t - 1];
    const int16_t extra = settings.pageValue16[2][t - 1];
    if (m >= 2 && m <= 30 && extra > 0) g.counts[m - 2][lastClass] += extra;
  }
  const TerminalTypesRecord& types = FieldRecords().terminalTypes;
  for (int k = 0; k < kTerminalTypes; ++k)
    for (int c = 0; c < kStatusClasses; ++c) {
      if (g.counts[k][c] <= 0) continue;
      if (ListFull()) {
        ListFullLog(std::string());
        return 0;
      }
      DevicesListItem& item = EntryAppend();
      item.origin = kGeneratedOrigin;
      FieldSet(item.kindMark, kTerminalItemMark);
      FieldSet(item.type, types.catalogueId1[k] >= 0 ? Bounded(types.name[k]) : std::string(g.texts.noType));
      FieldSet(item.data2, types.catalogueId2[k] >= 0 ? Bounded(types.article[k]) : std::string(g.texts.noArticle));
      item.number1 = static_cast<int16_t>(types.catalogueId1[k]);
      item.number2 = static_cast<int16_t>(types.catalogueId2[k]);
      item.quantity = g.counts[k][c];
      std::memcpy(&item.maker, types.manufacturer[k], sizeof item.maker);
      item.status = static_cast<uint8_t>(c);
      TerminalEntryCheck(item);
    }
  return 0;
}

namespace {

// The accessory counts of one collection: per maker of the table and accessory number,
// the quantity of each item status, with the entry's texts.
constexpr int kAccessoryMakers = 3;
constexpr int kAccessoryNumbers = 8192;
constexpr const char* kAccessoryMakerNames[kAccessoryMakers] = {"Weidmuller", "WAGO", "Phoenix_Contact"};
#pragma pack(push, 1)
struct [[gnu::packed]] AccessoryTally {
  double quantity[kStatusClasses];
  uint8_t used;
  int16_t element;
  char name[21];
  char text[21];
};
#pragma pack(pop)
static_assert(sizeof(AccessoryTally) == 85);
constexpr size_t kTallyBytes = size_t{kAccessoryMakers} * kAccessoryNumbers * sizeof(AccessoryTally);
static_assert(kTallyBytes == 2088960);

// The position of a maker of the accessory table (the connection place's maker numbers
// 1-3 name the same three makers); any other name counts under the first.
int AccessoryMakerOf(const char* name) {
  const int32_t number = connectionplace::TerminalMakerIndex(name);
  return number >= 1 && number <= kAccessoryMakers ? number - 1 : 0;
}

// The entry of a maker and accessory number; none beyond the table.
AccessoryTally* TallyOf(AccessoryTally* table, const char* maker, int number) {
  if (number < 1 || number > kAccessoryNumbers) return nullptr;
  return table + AccessoryMakerOf(maker) * kAccessoryNumbers + (number - 1);
}

// An entry first used takes its name, its element and its text: the given one, or the
// accessory's name in its maker's catalogue.
void TallyTake(AccessoryTally& t, const char* name, int16_t element, const char* text, const char* maker, int number) {
  if (t.used) return;
  t.used = 1;
  t.element = element;
  BoundedStrCopy(t.name, name, sizeof t.name);
  if (text) {
    BoundedStrCopy(t.text, text, sizeof t.text);
    return;
  }
  const int32_t unit = UnitNumber_From_ManufacturerName(nullptr, maker, 9, 7);
  char read[22] = "";
  if (unit >= 9 && unit <= 127 && DataBaseNameRead(unit, 3, number, read, 21) == 0) BoundedStrCopy(t.text, read, sizeof t.text);
}

uint8_t StatusOf(uint8_t status) { return status <= 4 ? status : 0; }

// The status most terminal rows of the strip have (the lowest on a tie), or `previous`
// for a strip without terminal rows.
uint8_t StripStatus(const connectionplace::TerminalStripRowList& list, int32_t rows, uint8_t previous) {
  int32_t counts[kStatusClasses] = {};
  for (int32_t r = 0; r < rows; ++r)
    if (list.rows[r].kind == connectionplace::kRowTerminal) ++counts[StatusOf(list.rows[r].status)];
  uint8_t best = previous;
  int32_t most = 0;
  for (uint8_t c = 0; c < kStatusClasses; ++c)
    if (counts[c] > most) {
      most = counts[c];
      best = c;
    }
  return best;
}

// The three blocks of a collection, given back on every way out.
struct AccessoryBlocks {
  HGLOBAL handles[3] = {};
  AccessoryTally* tally = nullptr;
  terminalcatalogue::StripAccessoryRecord* accessories = nullptr;
  connectionplace::TerminalStripRowList* strip = nullptr;
  // The blocks come zeroed; the first that cannot be had has shown the memory message.
  bool Lock() {
    strip = static_cast<connectionplace::TerminalStripRowList*>(TarvoMemLock(&handles[0], sizeof(connectionplace::TerminalStripRowList)));
    if (strip) tally = static_cast<AccessoryTally*>(TarvoMemLock(&handles[1], kTallyBytes));
    if (tally) accessories = static_cast<terminalcatalogue::StripAccessoryRecord*>(TarvoMemLock(&handles[2], sizeof(terminalcatalogue::StripAccessoryRecord)));
    return accessories != nullptr;
  }
  ~AccessoryBlocks() {
    for (HGLOBAL& h : handles) TarvoMemFree(&h);
  }
};

// The strip accessory record's rows: each strip row's key and whether it is a terminal.
struct StripKeys {
  int16_t keys[connectionplace::kStripRowListMost];
  bool terminal[connectionplace::kStripRowListMost];
};

}  // namespace

void TerminalStripRecordRead(int32_t place, int32_t rail, connectionplace::TerminalStripRowList& list) {
  std::memset(static_cast<void*>(&list), 0, sizeof list);
  // Older lists come converted; those without kind bytes are given them.
  if (connectionplace::TerminalStripListRead(place, rail, list) <= 0) {
    std::memset(static_cast<void*>(&list), 0, sizeof list);
    return;
  }
  connectionplace::TerminalStripListUpgradeKinds(list);
}

int TerminalAccessoryCollect(int32_t place) {
  AccessoryBlocks blocks;
  // Memory that cannot be had stops the job as a Cancel does.
  if (!blocks.Lock()) {
    WorkerKeepRunningSet(0);
    return 1;
  }
  connectionplace::TerminalStripRowList& list = *blocks.strip;
  static StripKeys keys;
  // Only the strips' accessory rows make the place one with accessories, which its summary
  // line tells.
  bool accessories = false;
  uint8_t stripStatus = 0;
  for (int rail = 1; rail <= kRails; ++rail) {
    if (!WorkerKeepRunning()) return 1;
    TerminalStripRecordRead(place, rail, list);
    const int32_t rows = std::clamp<int32_t>(list.count, 0, connectionplace::kStripRowListMost);
    for (int32_t r = 0; r < rows; ++r) {
      const connectionplace::TerminalStripRow& row = list.rows[r];
      keys.keys[r] = row.key;
      keys.terminal[r] = row.kind == connectionplace::kRowTerminal;
      if (row.type <= 0 || row.item <= 0 || !AccessoryRow(row)) continue;
      AccessoryTally* t = TallyOf(blocks.tally, row.maker.Name, row.item);
      if (!t) continue;
      TallyTake(*t, Bounded(row.typeText).c_str(), row.type, Bounded(row.articleText).c_str(), row.maker.Name, row.item);
      t->quantity[StatusOf(row.status)] += 1;
      accessories = true;
    }
    terminalcatalogue::StripAccessoryRecord& record = *blocks.accessories;
    std::memset(static_cast<void*>(&record), 0, sizeof record);
    terminalcatalogue::StripAccessoryRead(place, rail, &record, terminalcatalogue::StripRowKeys{keys.keys, keys.terminal, rows});
    for (int32_t k = 0; k < rows && k < terminalcatalogue::kStripRowsMost; ++k)
      for (const terminalcatalogue::AccessoryPart& part : record.rows[k]) {
        if ((part.bits & 3) != 1) continue;
        if (!WorkerKeepRunning()) return 1;
        for (int s = 0; s < 3; ++s) {
          const terminalcatalogue::ItemRef& ref = part.refs[s];
          if (ref.type <= 0 || ref.item <= 0 || (part.runBits & (1 << s)) == 0) continue;
          AccessoryTally* t = TallyOf(blocks.tally, part.maker, ref.item);
          if (!t) continue;
          TallyTake(*t, Bounded(ref.typeName).c_str(), ref.type, nullptr, part.maker, ref.item);
          t->quantity[StatusOf(list.rows[k].status)] += 1;
        }
      }
    stripStatus = StripStatus(list, rows, stripStatus);
    const terminalcatalogue::StripAccessoryHead& head = record.head;
    if ((head.railState & 3) == 1 && head.railItem.type > 0 && head.railItem.item > 0) {
      if (AccessoryTally* t = TallyOf(blocks.tally, head.railMaker, head.railItem.item)) {
        TallyTake(*t, Bounded(head.railItem.typeName).c_str(), head.railItem.type, nullptr, head.railMaker,
                  head.railItem.item);
        t->quantity[stripStatus] += head.length;
      }
    }
  }
  int32_t added = 0;
  for (int m = 0; m < kAccessoryMakers; ++m)
    for (int n = 1; n <= kAccessoryNumbers; ++n) {
      const AccessoryTally& t = blocks.tally[m * kAccessoryNumbers + (n - 1)];
      for (uint8_t c = 0; c < kStatusClasses; ++c) {
        if (t.quantity[c] <= 0) continue;
        if (!WorkerKeepRunning()) return 1;
        if (ListFull()) {
          ListFullLog(std::string());
          return 1;
        }
        DevicesListItem& item = EntryAppend();
        item.origin = kAccessoryOrigin;
        FieldSet(item.kindMark, kTerminalItemMark);
        BoundedStrCopy(item.maker.Name, kAccessoryMakerNames[m], sizeof item.maker.Name);
        FieldSet(item.type, Bounded(t.name));
        FieldSet(item.data2, Bounded(t.text));
        item.number1 = t.element;
        item.number2 = static_cast<int16_t>(n);
        item.status = c;
        item.quantity = t.quantity[c];
        ++added;
      }
    }
  if (accessories) {
    const PlaceRecord* record = PlaceAt(place - 1);
    std::string line = std::string("   -Sorkapocs tartozék:"_cp.c_str()) + " +" + (record ? Bounded(record->name) : std::string());
    if (record && record->description[0]) line += ", (" + Bounded(record->description) + ")";
    char tail[48];
    std::snprintf(tail, sizeof tail, ", +%i. %s", added, kPieceUnit);
    HibaNaplo(0, (line + tail).c_str());
  }
  return 0;
}

}  // namespace materialsedit
