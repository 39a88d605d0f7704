// The main apparatus table's data: the table state with its user settings, the group
// records, the apparatus list of the field and the tables read back from the pages.
#include "singleline/main_apparatus_table.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "db_elem_group.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "frame/user_settings.h"
#include "packed_field.h"
#include "paths.h"
#include "qualified_db.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "singleline/table_drawing.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace singleline {

namespace {

constexpr int32_t kMainAparatPageWordPlan = 5;

constexpr char kSection[] = "AparatTable";
constexpr char kModSection[] = "AparatTableMod";
constexpr char kHeadLineKey[] = "HeadLine";
constexpr int32_t kPlanHeadLine = 198;
constexpr int32_t kSearchWords = 1203;
constexpr int kCatalogueUnit = 2;
constexpr int kManufacturerKind = 5;
constexpr int kDeviceCatalogueKind = 6;
constexpr char kDeviceCatalogueBase[] = "Keszulek";
constexpr char kDeviceCatalogueIdent[] = "AparatDataBase for TarvoCAD VOLMARK V9.3";

struct IntKey {
  const char* key;
  size_t offset;
  int32_t minimum, maximum;
};
constexpr IntKey kIntKeys[] = {
    {"AutColumnMod", offsetof(MainAparatTableState, autoColumnCount), 0, 1},
    {"ColumnNumber", offsetof(MainAparatTableState, columnCount), 0, 10},
    {"AutColumnWidht", offsetof(MainAparatTableState, autoColumnWidth), 0, 1},
    {"PlaceNameIs", offsetof(MainAparatTableState, placeIs), 0, 1},
    {"PlaceSeparator", offsetof(MainAparatTableState, placeSeparator), 0, 1},
    {"FieldNameIs", offsetof(MainAparatTableState, fieldNameIs), 0, 2},
    {"FieldNameMod", offsetof(MainAparatTableState, fieldNameMod), 0, 1},
    {"SignIs", offsetof(MainAparatTableState, signIs), 0, 1},
    {"SignSeparator", offsetof(MainAparatTableState, signSeparator), 0, 1},
    {"NameIs", offsetof(MainAparatTableState, nameIs), 0, 1},
    {"NameSeparator", offsetof(MainAparatTableState, nameSeparator), 0, 1},
    {"TypeIs", offsetof(MainAparatTableState, typeIs), 0, 1},
    {"TypeSeparator", offsetof(MainAparatTableState, typeSeparator), 0, 1},
    {"TextIs", offsetof(MainAparatTableState, textIs), 0, 1},
    {"TextSeparator", offsetof(MainAparatTableState, textSeparator), 0, 1},
    {"AttrIs", offsetof(MainAparatTableState, attrIs), 0, 1},
    {"AttrSeparator", offsetof(MainAparatTableState, attrSeparator), 0, 1},
    {"DataIs", offsetof(MainAparatTableState, dataIs), 0, 1},
    {"DataSeparator", offsetof(MainAparatTableState, dataSeparator), 0, 1},
    {"DataOneColumn", offsetof(MainAparatTableState, dataOneColumn), 0, 1},
};

struct RealKey {
  const char* key;
  size_t offset;
};
// The attribute-name column has no key of the older files; "AttrWidht" holds it.
constexpr RealKey kRealKeys[] = {
    {"HeaderHeight", offsetof(MainAparatTableState, headerHeight)},
    {"DataHeight", offsetof(MainAparatTableState, dataHeight)},
    {"PlaceWidht", offsetof(MainAparatTableState, placeWidth)},
    {"SignWidht", offsetof(MainAparatTableState, signWidth)},
    {"NameWidht", offsetof(MainAparatTableState, nameWidth)},
    {"TypeWidht", offsetof(MainAparatTableState, typeWidth)},
    {"TextWidht", offsetof(MainAparatTableState, textWidth)},
    {"AttrWidht", offsetof(MainAparatTableState, attrWidth)},
    {"DataWidht", offsetof(MainAparatTableState, dataWidth)},
};
constexpr double kRealMinimum = 1.0, kRealMaximum = 200.0;

struct TextSection {
  const char* section;
  size_t offset;
};
constexpr TextSection kTextSections[] = {
    {"AparatTableHeaderText", offsetof(MainAparatTableState, headerText)},
    {"AparatTableDataText", offsetof(MainAparatTableState, dataText)},
    {"AparatTableNevleges", offsetof(MainAparatTableState, attrText)},
};
constexpr TextSection kLineSections[] = {
    {"AparatTableFrameLine", offsetof(MainAparatTableState, frameLine)},
    {"AparatTableSeparatorLine", offsetof(MainAparatTableState, separatorLine)},
};

uint8_t* At(MainAparatTableState& s, size_t offset) { return reinterpret_cast<uint8_t*>(&s) + offset; }

template <typename T>
T Load(MainAparatTableState& s, size_t offset) {
  return PackedLoad<T>(At(s, offset));
}
template <typename T>
void Store(MainAparatTableState& s, size_t offset, T value) {
  PackedStore<T>(At(s, offset), value);
}

// A text of a fixed field copied bounded and zero-filled.
template <size_t N>
void TextCopy(char (&out)[N], const char* text, size_t most = N - 1) {
  std::memset(out, 0, N);
  if (!text) return;
  std::memcpy(out, text, strnlen(text, std::min(most, N - 1)));
}

// The text of a field of a record, bounded by the field.
template <size_t N>
std::string Bounded(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

int32_t ScreenLimit(int32_t origin, int32_t track) { return std::max(origin, GetSystemMetrics(track) - 50); }

void ModSettingsRead(MainAparatData& d) {
  SettingDoubleRead(kModSection, "ValueDelta", &d.valueDelta, &d.valueDeltaRead, 0.05, 100.0);
  const int32_t left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  SettingIntRead(kModSection, "Point.X", &d.pointX, &d.pointXRead, left, ScreenLimit(left, SM_CXMAXTRACK));
  SettingIntRead(kModSection, "Point.Y", &d.pointY, &d.pointYRead, top, ScreenLimit(top, SM_CYMAXTRACK));
  SettingIntRead(kModSection, "PlaceMod", &d.placeMod, &d.placeModRead, 0, 6);
  SettingIntRead(kModSection, "IsListNoText", &d.isListNoText, &d.isListNoTextRead, 0, 1);
  SettingIntRead(kModSection, "IsListColor", &d.isListColor, &d.isListColorRead, 0, 1);
  SettingIntRead(kModSection, "NoTextColor", &d.noTextColor, &d.noTextColorRead, 0, 16777215);
}

void TableSettingsRead(MainAparatTableState& current, MainAparatTableState& read) {
  for (const IntKey& k : kIntKeys) {
    int32_t value = Load<int32_t>(current, k.offset), kept = Load<int32_t>(read, k.offset);
    SettingIntRead(kSection, k.key, &value, &kept, k.minimum, k.maximum);
    Store(current, k.offset, value);
    Store(read, k.offset, kept);
  }
  for (const RealKey& k : kRealKeys) {
    double value = Load<double>(current, k.offset), kept = Load<double>(read, k.offset);
    SettingDoubleRead(kSection, k.key, &value, &kept, kRealMinimum, kRealMaximum);
    Store(current, k.offset, value);
    Store(read, k.offset, kept);
  }
  for (const TextSection& t : kTextSections) {
    TextAttrib value = Load<TextAttrib>(current, t.offset), kept = Load<TextAttrib>(read, t.offset);
    TextAttribSettingsRead(t.section, &value, &kept);
    Store(current, t.offset, value);
    Store(read, t.offset, kept);
  }
  for (const TextSection& l : kLineSections) {
    LineAttrib value = Load<LineAttrib>(current, l.offset), kept = Load<LineAttrib>(read, l.offset);
    LineAttribSettingsRead(l.section, &value, &kept);
    Store(current, l.offset, value);
    Store(read, l.offset, kept);
  }
  SettingTextRead(kSection, kHeadLineKey, current.headLine, read.headLine, kMainAparatHeadLineBytes + 1);
}

void TableSettingsWrite(MainAparatTableState& current, MainAparatTableState& read) {
  for (const IntKey& k : kIntKeys)
    SettingIntWrite(kSection, k.key, Load<int32_t>(read, k.offset), Load<int32_t>(current, k.offset));
  for (const RealKey& k : kRealKeys)
    SettingDoubleWrite(kSection, k.key, Load<double>(read, k.offset), Load<double>(current, k.offset));
  for (const TextSection& t : kTextSections) {
    const TextAttrib value = Load<TextAttrib>(current, t.offset), kept = Load<TextAttrib>(read, t.offset);
    TextAttribSettingsWrite(t.section, &kept, &value);
  }
  for (const TextSection& l : kLineSections) {
    const LineAttrib value = Load<LineAttrib>(current, l.offset), kept = Load<LineAttrib>(read, l.offset);
    LineAttribSettingsWrite(l.section, &kept, &value);
  }
  char kept[sizeof read.headLine];
  std::memcpy(kept, read.headLine, sizeof kept);
  SettingTextWrite(kSection, kHeadLineKey, kept, current.headLine);
  std::memcpy(&read, &current, sizeof read);
}

void EntryUnreadable(MainAparatEntry& e) {
  e.group = e.groupRead = kMainAparatUnreadable;
  TextCopy(e.fieldText, "=?");
  TextCopy(e.placeText, "+?");
  TextCopy(e.deviceText, "-?");
  for (char* text : {e.catalogueName, e.typeText}) std::strcpy(text, "?");
  TextCopy(e.text, "?");
  TextCopy(e.textRead, "?");
}

// The designations of an apparatus whose record is in the store.
void EntryDesignations(MainAparatEntry& e, const ApparatusRecord& r) {
  char prefix[4] = {};
  AppendDevicePrefix(prefix);
  TextCopy(e.deviceText, (std::string(prefix) + Bounded(r.designation)).c_str());
  const PlaceStore& places = Places();
  const int index = r.place - 1;
  int field = 1;
  if (index >= 0 && index < places.count && index < static_cast<int>(places.records.size()))
    field = std::max<int>(1, places.records[index].field);
  e.field = static_cast<uint8_t>(field);
  char fieldPrefix[4] = {};
  AppendFieldPrefix(fieldPrefix);
  std::string fieldText = fieldPrefix;
  if (field >= 1 && field <= kFieldSlots) fieldText += Bounded(ProjectFieldNames().designation[field - 1]);
  TextCopy(e.fieldText, fieldText.c_str());
  std::string place;
  PlaceSignAppend(place, index, r.rail, 1);
  TextCopy(e.placeText, place.c_str());
}

// Whether this build opened the device catalogue, and whether it tried: a catalogue that
// is missing is reported once, not for every device.
struct CatalogueOpen {
  bool tried = false, opened = false;
};

// The catalogue unit of the record's manufacturer, or the device catalogue opened once
// for the build; below 2 none.
int CatalogueUnitOf(const ApparatusRecord& r, CatalogueOpen& open) {
  char manufacturer[sizeof r.manufacturer + 1] = {};
  std::memcpy(manufacturer, r.manufacturer, sizeof r.manufacturer);
  if (manufacturer[0] != 0) {
    const int unit = UnitNumber_From_ManufacturerName(nullptr, manufacturer, kCatalogueUnit, kManufacturerKind);
    return unit >= 17 && unit <= 127 ? unit : 0;
  }
  if (!open.tried) {
    open.tried = true;
    char folder[260] = {};
    InsertDriveName("TarvoWin32\\Data\\", folder, sizeof folder);
    open.opened = MsfDataBaseOpen(kCatalogueUnit, folder, kDeviceCatalogueKind, kDeviceCatalogueBase,
                                  kDeviceCatalogueIdent, 0) >= 0;
  }
  return open.opened ? kCatalogueUnit : 0;
}

void EntryCatalogue(MainAparatEntry& e, const ApparatusRecord& r, CatalogueOpen& open) {
  const int unit = e.catalogueItem < 1 ? 0 : CatalogueUnitOf(r, open);
  if (unit < kCatalogueUnit) {
    TextCopy(e.catalogueName, "-");
    return;
  }
  int16_t type = 0;
  int length = 0;
  if (DataBaseSegmensRead(unit, 3, e.catalogueItem, 2, &type, sizeof type, &length) < 0 ||
      length != static_cast<int>(sizeof type))
    type = 0;
  if (type < 1) {
    AttributeRecordClear();
  } else {
    char name[38] = {};
    if (DataBaseNameRead(unit, 2, type, name, 37) < 0) name[0] = 0;
    TextCopy(e.catalogueName, name);
    if (AttributeRecordRead(unit, type) < 0) AttributeRecordClear();
  }
  const auto& names = CatalogueRecords().attributes;
  for (int k = 0; k < 3; ++k) {
    const std::string label = Bounded(names[k]);
    if (!label.empty() && label != "?") TextCopy(e.attrName[k], label.c_str());
    else std::memset(e.attrValue[k], 0, sizeof e.attrValue[k]);
  }
}

void StatusShow(HWND status, const char* text) {
  if (status) SetDlgItemTextA(status, kMainAparatStatusControl, text);
}

}  // namespace

MainAparatData& MainAparat() {
  static MainAparatData data;
  return data;
}

void MainAparatBuiltInState(MainAparatTableState& s) {
  std::memset(&s, 0, sizeof s);
  std::memcpy(s.version, kMainAparatStateVersion, sizeof kMainAparatStateVersion);
  s.ownSettings = 1;
  s.autoColumnCount = 1;
  s.columnCount = 1;
  s.autoColumnWidth = 1;
  s.headerHeight = 5.0;
  s.dataHeight = 3.5;
  s.placeWidth = 30.0;
  s.signWidth = 20.0;
  s.nameWidth = 50.0;
  s.typeWidth = 50.0;
  s.textWidth = 60.0;
  s.attrWidth = 20.0;
  s.dataWidth = 30.0;
  s.placeIs = s.placeSeparator = s.fieldNameIs = s.fieldNameMod = 1;
  s.signIs = s.signSeparator = s.nameIs = s.nameSeparator = 1;
  s.typeIs = s.typeSeparator = s.textIs = s.textSeparator = 1;
  s.attrIs = s.attrSeparator = s.dataIs = 1;
  s.dataSeparator = 0;
  s.dataOneColumn = 1;
  s.headerText = TableTextAttrib(2, 1, 4, 2.25, 6.0);
  s.dataText = TableTextAttrib(0, 0, 3, 1.5, 5.0);
  s.attrText = TableTextAttrib(7, 0, 3, 1.0, 4.0);
  s.frameLine = LineAttrib{0, 0, 4};
  s.separatorLine = LineAttrib{0, 7, 1};
  std::strcpy(s.headLine, "...");
}

bool MainAparatStateValid(const uint8_t* data, int32_t length) {
  return data && length == static_cast<int32_t>(sizeof(MainAparatTableState)) &&
         std::memcmp(data, kMainAparatStateVersion, sizeof kMainAparatStateVersion) == 0;
}

void MainAparatSettingsRead() {
  MainAparatData& d = MainAparat();
  d.currentGroup = d.rememberedGroup;
  if (!d.settingsRead) {
    d.settingsRead = true;
    ModSettingsRead(d);
    MainAparatBuiltInState(d.work);
    char head[kMainAparatHeadLineBytes] = {};
    PlanString(kPlanHeadLine, head, kMainAparatHeadLineBytes);
    if (head[0]) TextCopy(d.work.headLine, head, kMainAparatHeadLineBytes - 1);
    d.templ = d.work;
    d.templRead = d.templ;
    TableSettingsRead(d.templ, d.templRead);
    std::memset(d.headLines[0], 0, kMainAparatHeadLineBytes);
    std::memcpy(d.headLines[0], d.templ.headLine, strnlen(d.templ.headLine, kMainAparatHeadLineBytes));
  }
  d.work = d.templ;
}

void MainAparatSettingsWrite() {
  MainAparatData& d = MainAparat();
  d.rememberedGroup = d.currentGroup;
  if (d.workOwner == -1) d.templ = d.work;
  TableSettingsWrite(d.templ, d.templRead);
}

void MainAparatModSettingsWrite() {
  MainAparatData& d = MainAparat();
  SettingDoubleWrite(kModSection, "ValueDelta", d.valueDeltaRead, d.valueDelta);
  SettingIntWrite(kModSection, "Point.X", d.pointXRead, d.pointX);
  SettingIntWrite(kModSection, "Point.Y", d.pointYRead, d.pointY);
  SettingIntWrite(kModSection, "PlaceMod", d.placeModRead, d.placeMod);
  SettingIntWrite(kModSection, "IsListNoText", d.isListNoTextRead, d.isListNoText);
  SettingIntWrite(kModSection, "IsListColor", d.isListColorRead, d.isListColor);
  SettingIntWrite(kModSection, "NoTextColor", d.noTextColorRead, d.noTextColor);
  d.valueDeltaRead = d.valueDelta;
  d.pointXRead = d.pointX;
  d.pointYRead = d.pointY;
  d.placeModRead = d.placeMod;
  d.isListNoTextRead = d.isListNoText;
  d.isListColorRead = d.isListColor;
  d.noTextColorRead = d.noTextColor;
}

void MainAparatStateSelect(int32_t group) {
  MainAparatData& d = MainAparat();
  if (group < 0 || group >= kMainAparatGroups || !d.groups) return;
  if (d.workOwner >= 0 && d.workOwner < kMainAparatGroups) d.groups[d.workOwner].state = d.work;
  else d.templ = d.work;
  MainAparatGroup& g = d.groups[group];
  if (g.ownSettings) {
    if (!g.stateInitialised) {
      g.state = d.work;
      g.stateInitialised = 1;
    }
    d.work = g.state;
    d.workOwner = group;
  } else {
    d.work = d.templ;
    d.workOwner = -1;
  }
  std::memset(d.work.headLine, 0, sizeof d.work.headLine);
  std::memcpy(d.work.headLine, d.headLines[group], strnlen(d.headLines[group], kMainAparatHeadLineBytes));
}

int MainAparatGroupsAlloc() {
  MainAparatData& d = MainAparat();
  d.list = nullptr;
  d.listHandle = nullptr;
  d.count = 0;
  d.groups = static_cast<MainAparatGroup*>(TarvoMemLock(&d.groupsHandle, sizeof(MainAparatGroup) * kMainAparatGroups));
  return d.groups ? 0 : 1;
}

void MainAparatGroupsFree() {
  MainAparatData& d = MainAparat();
  if (d.groupsHandle) TarvoMemFree(&d.groupsHandle);
  d.groups = nullptr;
}

void MainAparatListFree() {
  MainAparatData& d = MainAparat();
  if (d.listHandle) TarvoMemFree(&d.listHandle);
  d.list = nullptr;
  d.count = 0;
}

void MainAparatGroupCount() {
  MainAparatData& d = MainAparat();
  if (!d.groups) return;
  for (int g = 0; g < kMainAparatGroups; ++g) d.groups[g].apparatusCount = 0;
  for (int i = 0; d.list && i < d.count; ++i) {
    const int letter = d.list[i].group;
    if (letter >= 1 && letter <= kMainAparatGroups) ++d.groups[letter - 1].apparatusCount;
  }
}

int MainAparatListBuild(HWND status) {
  MainAparatData& d = MainAparat();
  WaitCursorBegin();
  MainAparatListFree();
  const int unit = FieldUnit().unit;
  struct Found {
    int16_t apparatus, code;
  };
  std::vector<Found> found;
  LetterListStore& letters = LetterLists();
  if (SignCodesRead(unit) >= 0) {
    const int codes = std::clamp<int>(letters.codeCount, 0, kSignEntries);
    // The number lists overwrite the store's list, so the codes are taken first.
    std::vector<int16_t> groups;
    for (int c = 0; c < codes; ++c) groups.push_back(letters.codes[c].group);
    for (const int16_t group : groups) {
      if (static_cast<int>(found.size()) >= kMainAparatEntriesMost) break;
      if (SignNumbersRead(unit, group) < 0) continue;
      const int numbers = std::clamp<int>(letters.numberCount, 0, kSignEntries);
      for (int n = 0; n < numbers && static_cast<int>(found.size()) < kMainAparatEntriesMost; ++n)
        if (letters.numbers[n].apparatus > 0 && letters.numbers[n].apparatus <= INT16_MAX)
          found.push_back({static_cast<int16_t>(letters.numbers[n].apparatus), group});
    }
  }
  d.list = static_cast<MainAparatEntry*>(
      TarvoMemLock(&d.listHandle, sizeof(MainAparatEntry) * std::max<size_t>(found.size(), 1)));
  if (!d.list) {
    WaitCursorEnd();
    return 1;
  }
  CatalogueOpen catalogue;
  for (const Found& f : found) {
    MainAparatEntry& e = d.list[d.count++];
    e.apparatus = f.apparatus;
    e.signCode = f.code;
    if (ApparatusRecordReadHeld(unit, f.apparatus, 0, 0) != 0) {
      EntryUnreadable(e);
      continue;
    }
    const ApparatusRecord& r = Apparatus().record;
    char sign[sizeof r.designation + 2] = "-";
    std::memcpy(sign + 1, r.designation, strnlen(r.designation, sizeof r.designation));
    StatusShow(status, sign);
    e.place = static_cast<uint8_t>(std::clamp<int>(r.place, 0, 255));
    e.rail = static_cast<uint8_t>(std::clamp<int>(r.rail, 0, 255));
    e.group = e.groupRead = r.mainTableFlag;
    e.catalogueItem = r.typeNumber;
    EntryDesignations(e, r);
    TextCopy(e.typeText, Bounded(r.typeText).c_str());
    TextCopy(e.text, Bounded(r.comment).c_str());
    TextCopy(e.textRead, e.text);
    const std::string values = Bounded(r.nominal);
    TabTextSplit3(values.c_str(), e.attrValue[0], e.attrValue[1], e.attrValue[2]);
    EntryCatalogue(e, r, catalogue);
  }
  StatusShow(status, "");
  if (catalogue.opened) DataBaseUnitCloseQuiet(kCatalogueUnit);
  WaitCursorEnd();
  return 0;
}

void MainAparatPageTablesRead(HWND status) {
  MainAparatData& d = MainAparat();
  if (!d.groups) return;
  static const std::string words = ModuleString(kSearchWords, "lapon keres.....", 17);
  const int page = CurrentFieldState().pageNumber;
  char shown[48];
  std::snprintf(shown, sizeof shown, "%3i. %s", page + PageList().firstPage, words.c_str());
  StatusShow(status, shown);
  DrawingDataAdress(1);
  ApplDllVezMu* host = ModuleHost();
  const int32_t skip = host ? host->GroupSkipMode : 0;
  if (host) host->GroupSkipMode = 0;
  std::vector<int32_t> starts;
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1))
    if (t == REC_GROUP_START) starts.push_back(get_record_adress(1002));
  if (host) host->GroupSkipMode = skip;
  for (int32_t address : starts) {
    if (!DbElemReadAt(address)) continue;
    char name[51] = {}, code[51] = {};
    DbElemNamesGet(name, code, nullptr);
    if (std::strcmp(name, kMainAparatTableName) != 0) continue;
    char* end = nullptr;
    const long group = std::strtol(code, &end, 10);
    if (end == code || *end != 0 || group < 0 || group >= kMainAparatGroups) continue;
    // A byte more than the state, so that a longer item shows its length.
    uint8_t item[sizeof(MainAparatTableState) + 1] = {};
    const int32_t length = JellOlvAdat_Nev(kMainAparatTableStateName, item, sizeof item);
    if (!MainAparatStateValid(item, length)) continue;
    MainAparatTableState state{};
    std::memcpy(&state, item, sizeof state);
    // The frame stays as wrapped; the corners follow the placement.
    double frame[4] = {}, reference[3] = {}, corners[8] = {};
    DbElemFrameGet(frame, reference);
    DbElemCornersGet(corners);
    set_record_adress(address);
    MainAparatGroup& g = d.groups[group];
    g.state = state;
    g.page = static_cast<int16_t>(page);
    g.recordPosition = address;
    g.reference[0] = reference[0];
    g.reference[1] = reference[1];
    g.opposite[0] = corners[4];
    g.opposite[1] = corners[5];
    g.ownSettings = state.ownSettings;
    g.stateInitialised = 1;
    g.layer = get_record_layer();
    std::memset(d.headLines[group], 0, kMainAparatHeadLineBytes);
    std::memcpy(d.headLines[group], state.headLine, strnlen(state.headLine, kMainAparatHeadLineBytes));
  }
}

std::string MainAparatPageWord() {
  char word[16] = {};
  PlanString(kMainAparatPageWordPlan, word, sizeof word);
  return std::string(word[0] ? word : "lap") + "..";
}

std::string MainAparatGroupRow(int group) {
  const MainAparatData& d = MainAparat();
  const MainAparatGroup& gr = d.groups[group];
  char count[16], page[32];
  if (gr.apparatusCount > 0) std::snprintf(count, sizeof count, "[%i]", gr.apparatusCount);
  else std::snprintf(count, sizeof count, "-");
  if (gr.page > 0) std::snprintf(page, sizeof page, "%i.%s", gr.page, MainAparatPageWord().c_str());
  else std::snprintf(page, sizeof page, gr.apparatusCount > 0 ? "?" : "");
  const std::string head = std::string(d.headLines[group], strnlen(d.headLines[group], kMainAparatHeadLineBytes));
  const char* own = gr.ownSettings ? "*" : " ";
  char row[160];
  std::snprintf(row, sizeof row, "%c  %-6s %s %-10s %s", 'A' + group, count, own, page, head.empty() ? "-" : head.c_str());
  return row;
}

}  // namespace singleline
