// The dBASE element lists of a list run.
#include "jobs/dbf_element_lists.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "lists/catalogue_walks.h"
#include "cp1250.h"
#include "docoutput/dbase_text_convert.h"
#include "frame/file_beside.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "frame/segment_readers.h"
#include "frame/worker.h"
#include "pages/list_unit.h"
#include "jobs/list_worker.h"
#include "plans/error_log.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "stores/place_symbol_record.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "lists/text_list_lines.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kWriteFailureText = 203;
constexpr int kAccessoryGroups = 12;

// The cost block and the twelve accessory groups that close every record but the other
// materials'.
void CostBlockFields(std::vector<docoutput::DbaseField>& fields, bool accessories) {
  fields.insert(fields.end(), {{"ANYAGAR", 10}, {"VIZAZAVE", 10}, {"DIMENZIO", 11}, {"GYARTO", 33}, {"FRISSITES", 2}});
  if (!accessories) return;
  // Group 10 and above have no underscore: "DARAB10", "ELEM12".
  static const std::array<std::string, 5 * kAccessoryGroups> names = [] {
    std::array<std::string, 5 * kAccessoryGroups> n;
    const char* stems[5] = {"DARAB", "GYARTO", "CIKKSZAM", "ANYAG", "ELEM"};
    for (int g = 1; g <= kAccessoryGroups; ++g)
      for (int f = 0; f < 5; ++f)
        n[static_cast<size_t>(5 * (g - 1) + f)] = std::string(stems[f]) + (g < 10 ? "_" : "") + std::to_string(g);
    return n;
  }();
  const int lengths[5] = {8, 24, 15, 41, 5};
  for (int i = 0; i < 5 * kAccessoryGroups; ++i) fields.push_back({names[static_cast<size_t>(i)].c_str(), lengths[i % 5]});
}

std::vector<docoutput::DbaseField> Fields(std::initializer_list<docoutput::DbaseField> own, bool accessories) {
  std::vector<docoutput::DbaseField> fields(own);
  CostBlockFields(fields, accessories);
  return fields;
}

// One record being filled: each field's text by name, cut to its length by the writer.
class DbfRecord {
 public:
  explicit DbfRecord(const std::vector<docoutput::DbaseField>& fields) : fields_(fields), values_(fields.size()) {}
  void Put(const char* name, const std::string& text) {
    for (size_t i = 0; i < fields_.size(); ++i)
      if (std::strcmp(fields_[i].name, name) == 0) {
        values_[i] = text.substr(0, std::min(text.find('\0'), text.size()));
        return;
      }
  }
  void PutFixed(const char* name, const char* text, size_t most) { Put(name, std::string(text, strnlen(text, most))); }
  void PutNumber(const char* name, const char* format, double value) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    Put(name, text);
  }
  void PutInt(const char* name, int32_t value) { Put(name, std::to_string(value)); }
  const std::vector<std::string>& Values() const { return values_; }

 private:
  const std::vector<docoutput::DbaseField>& fields_;
  std::vector<std::string> values_;
};

// The file being written: one at a time, on the list worker.
struct DbfRun {
  docoutput::DbaseWriter* writer = nullptr;
  const std::vector<docoutput::DbaseField>* fields = nullptr;
  std::string path;
  bool failed = false;
};
DbfRun g_run;

CatalogueWalkState& W() { return CatalogueWalk(); }
bool Inside(int level) { return W().element[level] != -1; }

std::string Module(int32_t id, const char* fallback) {
  if (id <= 0) return cp1250::FromUtf8(fallback);
  return ModuleString(id, cp1250::FromUtf8(fallback).c_str(), 256);
}

void LogPathLine() {
  char line[400];
  std::snprintf(line, sizeof line, "        --- > %s", g_run.path.c_str());
  HibaNaplo(0, line);
}

void LogWriteFailure() {
  HibaNaplo(0, Module(kWriteFailureText, "A dBASE lista fájljába nem sikerült írni:").c_str());
  LogPathLine();
}

// Ends the file: the header again with the count, the end byte, the file in its place.
// A file whose write failed is dropped and the list made before stays.
void DbfHeaderWrite() {
  docoutput::DbaseWriter& writer = *g_run.writer;
  if (g_run.failed) {
    writer.Abandon();
  } else if (!writer.Finish()) {
    LogWriteFailure();
    FileWriteFailureTell(Worker().progressDialog, g_run.path, writer.Error());
    HibaNaplo(0, FileWriteFailureText(g_run.path, writer.Error()).c_str());
  }
  g_run.failed = true;
}

void DbfRecordWrite(const DbfRecord& record) {
  if (g_run.failed) return;
  g_run.writer->Append(record.Values());
  if (g_run.writer->Error() == 0) return;
  LogWriteFailure();
  FileWriteFailureTell(Worker().progressDialog, g_run.path, g_run.writer->Error());
  g_run.failed = true;
}

// The element number and the two dates of an element; nothing for an element below 1.
void ElementFields(DbfRecord& r, int level, int element, const char* number, const char* created,
                   const char* changed) {
  if (element <= 0) return;
  r.PutInt(number, element);
  char a[40] = "", b[40] = "";
  bool unchanged = false;
  if (!ElementDateStrings(W().unit, level, element, a, b, &unchanged)) {
    r.Put(created, "?");
    r.Put(changed, "?");
    return;
  }
  r.Put(created, a);
  r.Put(changed, unchanged ? "-" : b);
}

const char* UpdateCode(uint8_t code) {
  switch (code) {
    case 0: return "K";
    case 1: return "B";
    case 2: return "E";
    default: return "";
  }
}

int32_t Truncated(double value) {
  if (!(value > std::numeric_limits<int32_t>::min() && value < std::numeric_limits<int32_t>::max())) return 0;
  return static_cast<int32_t>(std::trunc(value));
}

// The cost block from the element's cost record (the reader's defaults when it has
// none) and, when asked, the accessories up to the first without a quantity.
void DbfCostFieldsFill(DbfRecord& r, bool accessories, int level, int element, int segment) {
  CostDataRead(W().unit, level, element, segment);
  const CostDataRecord& cost = CatalogueRecords().cost;
  r.PutInt("ANYAGAR", Truncated(cost.values[0]));
  r.PutNumber("VIZAZAVE", "%10.2f", cost.values[1]);
  r.PutFixed("DIMENZIO", cost.unit, sizeof cost.unit);
  r.PutFixed("GYARTO", cost.text33, sizeof cost.text33);
  r.Put("FRISSITES", UpdateCode(cost.flag));
  if (!accessories) return;
  for (int i = 0; i < kAccessoryGroups && cost.rowValue[i] > 0; ++i) {
    const std::string n = (i + 1 < 10 ? "_" : "") + std::to_string(i + 1);
    r.PutNumber(("DARAB" + n).c_str(), "%7.2f", cost.rowValue[i]);
    r.PutFixed(("GYARTO" + n).c_str(), cost.rowSource[i], 24);
    r.PutFixed(("CIKKSZAM" + n).c_str(), cost.rowCode[i], sizeof cost.rowCode[i]);
    r.PutFixed(("ANYAG" + n).c_str(), cost.rowText[i], sizeof cost.rowText[i]);
    r.PutInt(("ELEM" + n).c_str(), cost.rowNumber[i]);
  }
}

DbfRecord NewRecord() { return DbfRecord(*g_run.fields); }

void DbfOtherMaterialRecord(int) {
  DbfRecord r = NewRecord();
  if (Inside(0)) r.PutFixed("FOCSOPORT", W().name[0], 41);
  if (Inside(1)) {
    r.PutFixed("CSOPORT", W().name[1], 41);
    ElementFields(r, 2, W().element[1], "CSOPELEM", "CSOPUJIDO", "CSOPMODIDO");
  }
  if (Inside(2)) {
    r.PutFixed("ANYAG", W().name[2], 41);
    ElementFields(r, 3, W().element[2], "ANYAGELEM", "ANYAGUJIDO", "ANYAMODIDO");
    r.PutFixed("ANYAGSZAM", W().number, 15);
    DbfCostFieldsFill(r, false, 3, W().element[2], 3);
  }
  DbfRecordWrite(r);
  PageProgressAdvance(1);
}

void DbfCableRecord(int) {
  DbfRecord r = NewRecord();
  if (Inside(0)) {
    r.PutFixed("TIPUS", W().name[0], 25);
    ElementFields(r, 1, W().element[0], "TIPUSELEM", "TIPUJIDO", "TIPMODIDO");
  }
  if (Inside(1)) {
    const CableTypeRecord& cable = CatalogueRecords().cableType;
    r.PutFixed("SZERKEZET", W().name[1], 25);
    int16_t cores;
    std::memcpy(&cores, reinterpret_cast<const uint8_t*>(&cable) + offsetof(CableTypeRecord, coreCount), sizeof cores);
    r.PutInt("ERSZAM", cores);
    ElementFields(r, 2, W().element[1], "SZERKELEM", "SZERUJIDO", "SZERMODIDO");
    r.PutFixed("ANYAGSZAM", cable.text[0], 15);
    r.PutFixed("VEGELZARO", cable.text[1], 15);
    r.PutFixed("KIFEJTES", cable.text[2], 15);
    DbfCostFieldsFill(r, true, 2, W().element[1], 3);
  }
  DbfRecordWrite(r);
  PageProgressAdvance(1);
}

// The type's counts, read once per type for its records.
struct DbfDeviceType {
  int32_t records = 0, symbols = 0, terminals = 0;
  int16_t layoutSymbol = -1;
};
DbfDeviceType g_type;

void DbfDeviceRecord(int32_t nominal) {
  DbfRecord r = NewRecord();
  if (Inside(0)) r.PutFixed("FOCSOPORT", W().name[0], 37);
  if (Inside(1)) r.PutFixed("CSOPORT", W().name[1], 37);
  if (Inside(2)) {
    const auto& attributes = CatalogueRecords().attributes;
    r.PutFixed("KESZULEK", W().name[2], 37);
    r.PutFixed("TERVJEL", terminalcatalogue::CurrentTypeCode(), 4);
    r.PutFixed("JELLEMZO1", attributes[0], 21);
    r.PutFixed("JELLEMZO2", attributes[1], 21);
    r.PutFixed("JELLEMZO3", attributes[2], 21);
    ElementFields(r, 2, W().element[2], "KESZELEM", "KESZUJIDO", "KESZMODIDO");
  }
  if (Inside(3)) {
    r.PutFixed("TIPUS", W().name[3], 37);
    if (g_type.symbols > 0) r.PutInt("REZEVOVO", g_type.symbols);
    if (g_type.terminals > 0) r.PutInt("DOBOZ", g_type.terminals);
    if (g_type.records > 0) r.PutInt("MONOLINEAS", g_type.records);
    if (g_type.layoutSymbol > 0) r.PutInt("DUVEZIDOES", g_type.layoutSymbol);
    ElementFields(r, 3, W().element[3], "TIPUSELEM", "TIPUSUJIDO", "TIPUSMODID");
  }
  if (nominal > 0) {
    char name[64] = "";
    DataBaseNameRead(W().unit, 4, nominal, name, 63);
    name[63] = 0;
    char parts[3][21] = {};
    TabTextSplit3(name, parts[0], parts[1], parts[2]);
    r.PutFixed("ADAT1", parts[0], 20);
    r.PutFixed("ADAT2", parts[1], 20);
    r.PutFixed("ADAT3", parts[2], 20);
    ElementFields(r, 4, nominal, "ADATELEM", "ADATUJIDO", "ADATMODIDO");
    char number[16] = "";
    int length = 0;
    SegmentText15Read(W().unit, 4, nominal, number, &length);
    r.PutFixed("ANYAGSZAM", number, 15);
    DbfCostFieldsFill(r, true, 4, nominal, 3);
  }
  DbfRecordWrite(r);
}

int16_t Int16At(const uint8_t* bytes) {
  int16_t value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

void DbfDeviceTypeRecords(int index) {
  g_type = DbfDeviceType{};
  if (index < 0) {
    DbfDeviceRecord(0);
    PageProgressAdvance(1);
    return;
  }
  const int unit = W().unit, type = W().element[3];
  SegmentRecordReadUpgrade(unit, type);
  g_type.records = CatalogueRecords().typeList.count;
  DeviceTypeList248Read(unit, type);
  g_type.symbols = CatalogueRecords().symbols.count;
  DeviceTypeListRead(unit, type);
  g_type.terminals = Int16At(DeviceTypeTerminalList());
  ElementSymbolNumberRead(unit, type, 0, &g_type.layoutSymbol);
  // The nominal list keeps its 18-byte tag before the 69-byte entries.
  const int count = W().nominalCount;
  for (int i = 0; i < count && WorkerKeepRunning() && !g_run.failed; ++i)
    DbfDeviceRecord(Int16At(W().nominalList + 18 + i * static_cast<int>(sizeof(NominalListEntry))));
  if (count == 0) DbfDeviceRecord(0);
  PageProgressAdvance(1);
}

void DbfTerminalRecord(int) {
  DbfRecord r = NewRecord();
  if (Inside(0)) {
    r.PutFixed("TIPUS", W().name[0], 21);
    ElementFields(r, 1, W().element[0], "TIPUSELEM", "TIPUJIDO", "TIPMODIDO");
  }
  if (Inside(1)) {
    const terminalcatalogue::TypeDataRecord& t = terminalcatalogue::CurrentTypeData();
    r.PutFixed("SORKAPOCS", W().name[1], 21);
    r.PutFixed("ARAM", t.nominalCurrent, sizeof t.nominalCurrent);
    r.PutFixed("FESZULTSEG", t.nominalVoltage, sizeof t.nominalVoltage);
    r.PutFixed("KERMETSZET", t.crossSection, sizeof t.crossSection);
    const char* sizes[3] = {"X_MERET", "Y_MERET", "Z_MERET"};
    for (int i = 0; i < 3; ++i) {
      float size;
      std::memcpy(&size, reinterpret_cast<const uint8_t*>(&t) + offsetof(terminalcatalogue::TypeDataRecord, size) + 4 * i, sizeof size);
      r.PutNumber(sizes[i], "%5.1f", size);
    }
    ElementFields(r, 2, W().element[1], "SORKELEM", "SORKUJIDO", "SORKMODIDO");
  }
  if (Inside(2)) {
    r.PutFixed("KODSZAM", W().codeText, 20);
    ElementFields(r, 3, W().element[2], "KODELEM", "KODUJIDO", "KODMODIDO");
    r.PutFixed("ANYAGSZAM", W().number, 15);
    DbfCostFieldsFill(r, true, 3, W().element[2], 3);
  }
  DbfRecordWrite(r);
  PageProgressAdvance(1);
}

void DbfCabinetRecord(int index) {
  PageProgressAdvance(1);
  if (index < 0 || index >= terminalcatalogue::SymbolIndexCount()) return;
  const SymbolIndexEntry& symbol = terminalcatalogue::SymbolIndexEntries()[index];
  const int element = symbol.number;
  DbfRecord r = NewRecord();
  r.PutFixed("SYMBOL", symbol.name, sizeof symbol.name);
  ElementFields(r, 1, element, "SYMBOL_ID", "UJIDO", "MODIDO");
  PlaceSymbolRecord place{};
  PlaceSymbolRecordRead(W().unit, 1, element, 2, &place);
  r.PutNumber("X_SIZE", "%6.1f", place.sizeX);
  r.PutNumber("Y_SIZE", "%6.1f", place.sizeY);
  r.PutNumber("Z_SIZE", "%6.1f", place.sizeZ);
  r.Put("IP", "XX");
  char number[16] = "";
  int length = 0;
  SegmentText15Read4(W().unit, 1, element, number, &length);
  r.PutFixed("ANYAGSZAM", number, 15);
  DbfCostFieldsFill(r, true, 1, element, 5);
  DbfRecordWrite(r);
}

void CabinetWalk(CatalogueLineWriter writer) {
  SymbolDatabaseWalk(kWalkCabinets, "Szekreny", "FieldSymbolData for TarvoCAD VOLMARK V9.3", 7, 1, writer);
}

struct DbfListKind {
  int32_t kind;
  DbfElementFile file;
  const char* name;
  int32_t progressText;  // module string, 0 for the fixed text
  const char* progressFallback;
  int32_t failureText;
  const char* failureFallback;
  void (*walk)(CatalogueLineWriter);
  CatalogueLineWriter record;
};

const DbfListKind kDbfLists[] = {
    {kListMaterialDbf, DbfElementFile::kOtherMaterials, "EgyebElem", 198, "Egyéb anyagok dBASE lista készítés", 202,
     "Egyéb anyagok dBASE lista fájl megnyitási hiba:", MaterialCatalogueWalk, DbfOtherMaterialRecord},
    {kListCableDbf, DbfElementFile::kCables, "KabelElem", 196, "Kábelek dBASE lista készítés", 200,
     "Kábelek dBASE lista fájl megnyitási hiba:", CableCatalogueWalk, DbfCableRecord},
    {kListDeviceDbf, DbfElementFile::kDevices, "KeszulekElem", 195, "Készülékek dBASE lista készítés", 199,
     "Készülékek dBASE lista fájl megnyitási hiba:", DeviceCatalogueWalk, DbfDeviceTypeRecords},
    {kListTerminalDbf, DbfElementFile::kTerminals, "SorkapocsElem", 197, "Sorkapcsok dBASE lista készítés", 201,
     "Sorkapcsok dBASE lista fájl megnyitási hiba:", TerminalCatalogueWalk, DbfTerminalRecord},
    {kListCabinetDbf, DbfElementFile::kCabinets, "SzekrenyElem", 0, "Szekrények dBASE lista készítés", 0,
     "Szekrények dBASE lista fájl megnyitási hiba:", CabinetWalk, DbfCabinetRecord},
};

void DbfListWrite(const DbfListKind& list) {
  const std::string progress = Module(list.progressText, list.progressFallback);
  ProgressInfoText(progress.c_str());
  HibaNaplo(0, ("       " + progress).c_str());
  docoutput::DbaseWriter writer(DbfElementFields(list.file), docoutput::DbaseDate::kUtc);
  if (ListRun().conversion) writer.RecordConversionSet(docoutput::DbaseConvertText);
  g_run = DbfRun{&writer, &DbfElementFields(list.file), DbfListPath(list.name), false};
  if (!writer.Create(g_run.path.c_str())) {
    HibaNaplo(0, Module(list.failureText, list.failureFallback).c_str());
    LogPathLine();
    g_run = DbfRun{};
    return;
  }
  // A stop ends the walk; the file keeps the records written so far.
  list.walk(list.record);
  DbfHeaderWrite();
  g_run = DbfRun{};
}

}  // namespace

const std::vector<docoutput::DbaseField>& DbfElementFields(DbfElementFile file) {
  static const std::vector<docoutput::DbaseField> kOther = Fields(
      {{"FOCSOPORT", 41}, {"CSOPORT", 41}, {"CSOPELEM", 6}, {"CSOPUJIDO", 17}, {"CSOPMODIDO", 17}, {"ANYAG", 41},
       {"ANYAGELEM", 6}, {"ANYAGUJIDO", 17}, {"ANYAMODIDO", 17}, {"ANYAGSZAM", 15}},
      false);
  static const std::vector<docoutput::DbaseField> kCable = Fields(
      {{"TIPUS", 25}, {"TIPUSELEM", 6}, {"TIPUJIDO", 17}, {"TIPMODIDO", 17}, {"SZERKEZET", 25}, {"ERSZAM", 3},
       {"SZERKELEM", 6}, {"SZERUJIDO", 17}, {"SZERMODIDO", 17}, {"VEGELZARO", 15}, {"KIFEJTES", 15},
       {"ANYAGSZAM", 15}},
      true);
  static const std::vector<docoutput::DbaseField> kDevice = Fields(
      {{"FOCSOPORT", 37},  {"CSOPORT", 37},   {"KESZULEK", 37},   {"TERVJEL", 4},     {"JELLEMZO1", 21},
       {"JELLEMZO2", 21},  {"JELLEMZO3", 21}, {"KESZELEM", 6},    {"KESZUJIDO", 17},  {"KESZMODIDO", 17},
       {"TIPUS", 37},      {"REZEVOVO", 3},   {"DOBOZ", 4},       {"MONOLINEAS", 3},  {"DUVEZIDOES", 6},
       {"TIPUSELEM", 6},   {"TIPUSUJIDO", 17}, {"TIPUSMODID", 17}, {"ADAT1", 21},     {"ADAT2", 21},
       {"ADAT3", 21},      {"ADATELEM", 6},   {"ADATUJIDO", 17},  {"ADATMODIDO", 17}, {"ANYAGSZAM", 15}},
      true);
  static const std::vector<docoutput::DbaseField> kTerminal = Fields(
      {{"TIPUS", 21},     {"TIPUSELEM", 6},  {"TIPUJIDO", 17},   {"TIPMODIDO", 17}, {"SORKAPOCS", 21},
       {"ARAM", 11},      {"FESZULTSEG", 11}, {"KERMETSZET", 11}, {"X_MERET", 6},   {"Y_MERET", 6},
       {"Z_MERET", 6},    {"SORKELEM", 6},   {"SORKUJIDO", 17},  {"SORKMODIDO", 17}, {"KODSZAM", 21},
       {"KODELEM", 6},    {"KODUJIDO", 17},  {"KODMODIDO", 17},  {"ANYAGSZAM", 15}},
      true);
  static const std::vector<docoutput::DbaseField> kCabinet = Fields(
      {{"SYMBOL", 36}, {"SYMBOL_ID", 6}, {"UJIDO", 17}, {"MODIDO", 17}, {"X_SIZE", 8}, {"Y_SIZE", 8}, {"Z_SIZE", 8},
       {"IP", 3}, {"ANYAGSZAM", 15}},
      true);
  switch (file) {
    case DbfElementFile::kOtherMaterials: return kOther;
    case DbfElementFile::kCables: return kCable;
    case DbfElementFile::kDevices: return kDevice;
    case DbfElementFile::kTerminals: return kTerminal;
    default: return kCabinet;
  }
}

std::string DbfListPath(const char* name) { return ListFolder(ListUnit().dataFolder) + "\\" + name + ".Dbf"; }

bool WriteDbfList(int kind) {
  for (const DbfListKind& list : kDbfLists)
    if (list.kind == kind) {
      DbfListWrite(list);
      return true;
    }
  return false;
}

void WriteDbfOtherMaterialList() { WriteDbfList(kListMaterialDbf); }
void WriteDbfCableList() { WriteDbfList(kListCableDbf); }
void WriteDbfDeviceList() { WriteDbfList(kListDeviceDbf); }
void WriteDbfTerminalList() { WriteDbfList(kListTerminalDbf); }
void WriteDbfCabinetList() { WriteDbfList(kListCabinetDbf); }
