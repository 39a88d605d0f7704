// The change tables: their file names, header and row lines over the line files of the
// templates, and the lookup and update of a From/To pair.
#include "typechange/type_change_tables.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "frame/module_root.h"
#include "optical_data.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "templates/csv_fields.h"

using namespace modulekit;

namespace circuit {

namespace {

constexpr char kCableTable[] = "CableTypeChange.Csv";
constexpr char kDeviceTable[] = "DeviceTypeChange.Csv";

constexpr const char* kCableHeader[12] = {"FromManufacturer", "FromType",      "FromConstruct", "FromTypeId",
                                          "FromConstructId",  "FromCore",      "ToManufacturer", "ToType",
                                          "ToConstruct",      "ToTypeId",      "ToConstructId",  "ToCore"};
constexpr const char* kDeviceHeader[14] = {
    "FromManufacturer", "FromType",   "FromNominal1", "FromNominal2", "FromNominal3", "FromTypeId", "FromNominalId",
    "ToManufacturer",   "ToType",     "ToNominal1",   "ToNominal2",   "ToNominal3",   "ToTypeId",   "ToNominalId"};

// The columns of one side of a row, as the tables keep them.
struct CableHalf {
  char manufacturer[24];
  char type[25];
  char construct[28];
  int32_t typeId;
  int32_t constructId;
  int32_t core;
};
struct DeviceHalf {
  char manufacturer[24];
  char type[37];
  char nominal[3][21];
  int32_t typeId;
  int32_t nominalId;
};
struct CableRow {
  CableHalf from;
  CableHalf to;
};
struct DeviceRow {
  DeviceHalf from;
  DeviceHalf to;
};

// Set when the last row read ended on an id out of its bound rather than at the end.
bool g_badRow = false;

bool HeaderRead(int32_t fields) {
  char scratch[260];
  for (int32_t i = 0; i < fields; ++i) {
    // The end of the file before the last name is a header cut short.
    if (CsvFieldRead(scratch, sizeof scratch) && i < fields - 1) return true;
  }
  return false;
}

bool HeaderWrite(const char* const* names, int32_t fields) {
  CsvLineClear();
  for (int32_t i = 0; i < fields; ++i)
    if (CsvFieldAppend(names[i])) return true;
  return CsvLineWrite() != 0;
}

// One text column: true at the end of the file.
bool TextRead(char* buffer, int32_t size) { return CsvFieldRead(buffer, size) != 0; }

// One id column read through a buffer of the given size: true at the end of the file or
// when the number is outside low..high (bad is set then).
bool NumberRead(int32_t size, int32_t high, int32_t& value, bool& bad) {
  char buffer[16];
  const bool end = CsvFieldRead(buffer, size) != 0;
  value = ChangeTableNumber(buffer);
  if (value < 1 || value > high) {
    bad = true;
    return true;
  }
  return end;
}

bool CableHalfRead(CableHalf& half) {
  std::memset(&half, 0, sizeof half);
  bool bad = false;
  if (TextRead(half.manufacturer, sizeof half.manufacturer) || TextRead(half.type, sizeof half.type) ||
      TextRead(half.construct, sizeof half.construct) || NumberRead(12, 128, half.typeId, bad) ||
      NumberRead(12, 8192, half.constructId, bad) || NumberRead(12, 126, half.core, bad)) {
    if (bad) std::memset(&half, 0, sizeof half);
    g_badRow = bad;
    return true;
  }
  return false;
}

bool DeviceHalfRead(DeviceHalf& half) {
  std::memset(&half, 0, sizeof half);
  bool bad = false;
  if (TextRead(half.manufacturer, sizeof half.manufacturer) || TextRead(half.type, sizeof half.type) ||
      TextRead(half.nominal[0], 21) || TextRead(half.nominal[1], 21) || TextRead(half.nominal[2], 21) ||
      NumberRead(8, 8192, half.typeId, bad) || NumberRead(8, 16000, half.nominalId, bad)) {
    if (bad) std::memset(&half, 0, sizeof half);
    g_badRow = bad;
    return true;
  }
  return false;
}

bool CableRowRead(CableRow& row) {
  std::memset(&row, 0, sizeof row);
  g_badRow = false;
  return CableHalfRead(row.from) || CableHalfRead(row.to);
}

bool DeviceRowRead(DeviceRow& row) {
  std::memset(&row, 0, sizeof row);
  g_badRow = false;
  return DeviceHalfRead(row.from) || DeviceHalfRead(row.to);
}

bool NumberWrite(int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%i", static_cast<int>(value));
  return CsvFieldAppend(text) != 0;
}

bool CableHalfWrite(const CableHalf& half) {
  return CsvFieldAppend(half.manufacturer) || CsvFieldAppend(half.type) || CsvFieldAppend(half.construct) ||
         NumberWrite(half.typeId) || NumberWrite(half.constructId) || NumberWrite(half.core);
}

bool DeviceHalfWrite(const DeviceHalf& half) {
  return CsvFieldAppend(half.manufacturer) || CsvFieldAppend(half.type) || CsvFieldAppend(half.nominal[0]) ||
         CsvFieldAppend(half.nominal[1]) || CsvFieldAppend(half.nominal[2]) || NumberWrite(half.typeId) ||
         NumberWrite(half.nominalId);
}

bool CableRowWrite(const CableRow& row) {
  CsvLineClear();
  return CableHalfWrite(row.from) || CableHalfWrite(row.to) || CsvLineWrite() != 0;
}

bool DeviceRowWrite(const DeviceRow& row) {
  CsvLineClear();
  return DeviceHalfWrite(row.from) || DeviceHalfWrite(row.to) || CsvLineWrite() != 0;
}

template <size_t N>
void TextCopy(char (&to)[N], const char* from) {
  std::memset(to, 0, N);
  std::memcpy(to, from, strnlen(from, N - 1));
}

// A text of the sides kept within its column's width.
template <size_t N>
void ColumnCopy(char (&to)[N], const char* from, size_t width) {
  std::memset(to, 0, N);
  std::memcpy(to, from, strnlen(from, (width < N ? width : N) - 1));
}

CableHalf CableHalfOf(const CableTypeChangeSide& side) {
  CableHalf half{};
  ColumnCopy(half.manufacturer, side.manufacturer.Name, 24);
  TextCopy(half.type, side.typeText);
  TextCopy(half.construct, side.constructionText);
  half.typeId = side.typeId;
  half.constructId = side.constructionId;
  half.core = side.coreCount;
  return half;
}

void CableSideFill(CableTypeChangeSide& side, const CableHalf& half) {
  TextCopy(side.manufacturer.Name, half.manufacturer);
  TextCopy(side.typeText, half.type);
  TextCopy(side.constructionText, half.construct);
  side.typeId = static_cast<int16_t>(half.typeId);
  side.constructionId = static_cast<int16_t>(half.constructId);
  side.coreCount = half.core;
}

DeviceHalf DeviceHalfOf(const DeviceTypeChangeSide& side) {
  DeviceHalf half{};
  ColumnCopy(half.manufacturer, side.manufacturer.Name, 24);
  TextCopy(half.type, side.typeText);
  for (int i = 0; i < 3; ++i) TextCopy(half.nominal[i], side.nominalValue[i]);
  half.typeId = side.typeId;
  half.nominalId = side.nominalId;
  return half;
}

void DeviceSideFill(DeviceTypeChangeSide& side, const DeviceHalf& half) {
  TextCopy(side.manufacturer.Name, half.manufacturer);
  TextCopy(side.typeText, half.type);
  for (int i = 0; i < 3; ++i) TextCopy(side.nominalValue[i], half.nominal[i]);
  side.typeId = static_cast<int16_t>(half.typeId);
  side.nominalId = static_cast<int16_t>(half.nominalId);
}

bool SameKey(const CableHalf& a, const CableHalf& b) {
  return a.typeId == b.typeId && a.constructId == b.constructId;
}
bool SameKey(const DeviceHalf& a, const DeviceHalf& b) { return a.typeId == b.typeId && a.nominalId == b.nominalId; }

// The rows of a table; false when its header does not read (a missing table is empty).
template <typename Row>
bool RowsRead(bool (*open)(int32_t), bool (*header)(), bool (*read)(Row&), std::vector<Row>& rows,
              bool& opened) {
  rows.clear();
  opened = !open(kChangeTableRead);
  if (!opened) return true;
  if (header()) {
    ChangeTableClose();
    return false;
  }
  for (;;) {
    Row row;
    if (read(row)) break;
    rows.push_back(row);
  }
  ChangeTableClose();
  return true;
}

template <typename Row>
void RowsStore(bool (*open)(int32_t), bool (*header)(), bool (*headerWrite)(), bool (*read)(Row&),
               bool (*write)(const Row&), const Row& pair) {
  std::vector<Row> rows;
  bool opened = false;
  if (!RowsRead(open, header, read, rows, opened)) return;
  // A damaged row ends the reading: rewriting the table from the rows before it would
  // lose every row after it, so such a table is kept as it is.
  if (opened && g_badRow) return;
  bool found = false;
  for (Row& row : rows) {
    if (SameKey(row.from, pair.from)) {
      row.to = pair.to;
      found = true;
      break;
    }
  }
  if (!found) rows.push_back(pair);
  if (open(kChangeTableWrite)) return;
  bool whole = !headerWrite();
  for (size_t i = 0; i < rows.size() && whole; ++i) whole = !write(rows[i]);
  CsvFileFinish(nullptr, whole);
}

}  // namespace

std::string ChangeTablePath(const char* name) {
  const FieldProjectState& p = FieldProject();
  return std::string(p.projectFolder) + p.projectName + ".All\\" + name;
}

bool CableChangeTableOpen(int32_t write) { return CsvFileOpen(ChangeTablePath(kCableTable).c_str(), write) != 0; }
bool DeviceChangeTableOpen(int32_t write) { return CsvFileOpen(ChangeTablePath(kDeviceTable).c_str(), write) != 0; }
void ChangeTableClose() { CsvFileClose(); }

bool CableChangeHeaderRead() { return HeaderRead(12); }
bool DeviceChangeHeaderRead() { return HeaderRead(14); }
bool CableChangeHeaderWrite() { return HeaderWrite(kCableHeader, 12); }
bool DeviceChangeHeaderWrite() { return HeaderWrite(kDeviceHeader, 14); }

bool CableChangeRowRead(CableTypeChangeSide& from, CableTypeChangeSide& to) {
  std::memset(&from, 0, sizeof from);
  std::memset(&to, 0, sizeof to);
  CableRow row;
  const bool end = CableRowRead(row);
  CableSideFill(from, row.from);
  CableSideFill(to, row.to);
  return end;
}

bool DeviceChangeRowRead(DeviceTypeChangeSide& from, DeviceTypeChangeSide& to) {
  std::memset(&from, 0, sizeof from);
  std::memset(&to, 0, sizeof to);
  DeviceRow row;
  const bool end = DeviceRowRead(row);
  DeviceSideFill(from, row.from);
  DeviceSideFill(to, row.to);
  return end;
}

bool CableChangeRowWrite(const CableTypeChangeSide& from, const CableTypeChangeSide& to) {
  return CableRowWrite({CableHalfOf(from), CableHalfOf(to)});
}

bool DeviceChangeRowWrite(const DeviceTypeChangeSide& from, const DeviceTypeChangeSide& to) {
  return DeviceRowWrite({DeviceHalfOf(from), DeviceHalfOf(to)});
}

int32_t ChangeTableNumber(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  int64_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value > 1000000) return 1000000;  // far above every bound
  }
  return static_cast<int32_t>(value);
}

bool CableChangeTableFind(const CableTypeChangeSide& from, CableTypeChangeSide& to) {
  std::vector<CableRow> rows;
  bool opened = false;
  RowsRead(CableChangeTableOpen, CableChangeHeaderRead, CableRowRead, rows, opened);
  const CableHalf key = CableHalfOf(from);
  for (const CableRow& row : rows) {
    if (!SameKey(row.from, key)) continue;
    std::memset(&to, 0, sizeof to);
    CableSideFill(to, row.to);
    return true;
  }
  return false;
}

bool DeviceChangeTableFind(const DeviceTypeChangeSide& from, DeviceTypeChangeSide& to) {
  std::vector<DeviceRow> rows;
  bool opened = false;
  RowsRead(DeviceChangeTableOpen, DeviceChangeHeaderRead, DeviceRowRead, rows, opened);
  const DeviceHalf key = DeviceHalfOf(from);
  for (const DeviceRow& row : rows) {
    if (!SameKey(row.from, key)) continue;
    std::memset(&to, 0, sizeof to);
    DeviceSideFill(to, row.to);
    return true;
  }
  return false;
}

void LookupDeviceTypeChange() {
  std::memset(&DeviceChangeTo(), 0, sizeof(DeviceTypeChangeSide));
  DeviceChangeTableFind(DeviceChangeFrom(), DeviceChangeTo());
}

namespace {

constexpr int32_t kCableCatalogueUnit = 8;
constexpr int32_t kQualifiedCables = 6;

// The table keeps only the target's names, ids and core count: its optical data and core
// names come from the catalogue it was chosen from, so that a change does not leave the
// cables with empty core names. Without the catalogue the table's values stay.
void CableTargetFromCatalogue(HWND owner, CableTypeChangeSide& to) {
  int32_t unit = kCableCatalogueUnit;
  const bool qualified = to.manufacturer.Name[0] != 0;
  if (qualified) {
    char name[sizeof to.manufacturer.Name + 1] = {};
    std::memcpy(name, to.manufacturer.Name, sizeof to.manufacturer.Name);
    unit = OpenQualifiedDataBase_Manufacturer(owner, kQualifiedCables, name, 0);
    if (unit < 17 || unit > 127) return;
  } else {
    const std::string folder = std::string(ModuleInstallRoot()) + "TarvoWin32\\Data\\";
    DataBaseSetNoError(10);
    const int opened = MsfDataBaseOpen(kCableCatalogueUnit, folder.c_str(), kCatalogueCables, "Kabelek",
                                       "KabelDataBase for TarvoCAD VOLMARK V9.3", 0);
    DataBaseSetNoError(0);
    if (opened < 0) return;
  }
  LoadCableOpticalData(unit, to.typeId, &to.optical);
  to.opticalFlags = IsThisCableOptical(to.optical.FiberCode, to.optical.WaveCode) ? 1 : 0;
  if (CableTypeRecordRead(unit, to.constructionId) >= 0) {
    const CableTypeRecord& record = CatalogueRecords().cableType;
    const int32_t cores = record.coreCount < 0 ? 0 : record.coreCount > kTypeChangeCores ? kTypeChangeCores
                                                                                           : record.coreCount;
    to.coreCount = cores;
    std::memset(to.coreNames, 0, sizeof to.coreNames);
    for (int32_t i = 0; i < cores; ++i) std::memcpy(to.coreNames[i], record.core[i][0], sizeof record.core[i][0]);
  }
  if (!qualified) DataBaseUnitCloseQuiet(kCableCatalogueUnit);
}

}  // namespace

void LookupCableTypeChange(HWND owner) {
  std::memset(&CableChangeTo(), 0, sizeof(CableTypeChangeSide));
  if (CableChangeTableFind(CableChangeFrom(), CableChangeTo()) && CableChangeTo().typeId > 0)
    CableTargetFromCatalogue(owner, CableChangeTo());
}

void LoadTargetCableType(HWND owner) {
  LookupCableTypeChange(owner);
  CableTypeChangeSide& to = CableChangeTo();
  if (to.typeId > 0) return;
  std::snprintf(to.typeText, sizeof to.typeText, "%s", "Nincs tipusa");
  std::snprintf(to.constructionText, sizeof to.constructionText, "%s", "Nincs...  ");
}

void StoreCableTypeChange() {
  RowsStore<CableRow>(CableChangeTableOpen, CableChangeHeaderRead, CableChangeHeaderWrite, CableRowRead, CableRowWrite,
                      {CableHalfOf(CableChangeFrom()), CableHalfOf(CableChangeTo())});
}

void StoreDeviceTypeChange() {
  RowsStore<DeviceRow>(DeviceChangeTableOpen, DeviceChangeHeaderRead, DeviceChangeHeaderWrite, DeviceRowRead,
                       DeviceRowWrite, {DeviceHalfOf(DeviceChangeFrom()), DeviceHalfOf(DeviceChangeTo())});
}

}  // namespace circuit
