#include "dbf_lists.h"

#include <cstdio>
#include <cstring>

#include "docoutput/dbase_text_convert.h"
#include "dbflister_state.h"
#include "frame/worker.h"
#include "dbflister_list_runs.h"
#include "paths.h"
#include "plans/device_appended_types.h"
#include "plans/error_log.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "volmarkmain.h"
#include "terminal_rows.h"
#include "stores/apparatus.h"
#include "stores/cable_end_text.h"
#include "stores/cable_file.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"

using namespace modulekit;
using namespace modulelib;

namespace {

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }
std::string Bounded(const uint8_t* text, size_t size) { return Bounded(reinterpret_cast<const char*>(text), size); }

// The tab-separated characteristic text split in three.
void TabSplit3(const std::string& text, std::string out[3]) {
  size_t from = 0;
  for (int i = 0; i < 3; ++i) {
    const size_t tab = text.find('\t', from);
    out[i] = text.substr(from, tab == std::string::npos ? std::string::npos : tab - from);
    if (tab == std::string::npos) {
      for (int j = i + 1; j < 3; ++j) out[j].clear();
      return;
    }
    from = tab + 1;
  }
}

constexpr char kNoType[] = "Nincs tipusa";
constexpr int kCommonDeviceUnit = 2;

std::string ElementName(int unit, int level, int element, int size) {
  if (element < 1) return std::string();
  char name[80] = "";
  if (DataBaseNameRead(unit, level, element, name, size) < 0) return std::string();
  return Bounded(name, static_cast<size_t>(size));
}

// The unit of a manufacturer's own catalogue of the kind (5 devices, 6 cables), or the
// common one when no manufacturer is named; -1 after error 562 and the electrical text
// with the name when it cannot be had (the record is then left out).
int ManufacturerUnit(const std::string& manufacturer, int kind, int commonUnit, int text) {
  if (manufacturer.empty()) return commonUnit;
  const int unit = OpenQualifiedDataBase_Manufacturer(nullptr, kind, manufacturer.c_str(), 0);
  if (unit >= 17 && unit <= 127) return unit;
  ErrorListAddMessage(562, -1, -1, -1);
  char line[256] = "";
  ElSysString(text, line, sizeof line);
  HibaNaplo(-1024, (std::string(line) + " [" + manufacturer + "]").c_str());
  return -1;
}

int ItemUnit(const DeviceItem& item) {
  return ManufacturerUnit(Bounded(item.manufacturer, 33), 5, kCommonDeviceUnit, 252);
}

// The article number of a catalogue item: the text of its segment 1 (at most 15
// characters, as the catalogue writes it, shorter ones included); "?" without one.
std::string ArticleNumber(int unit, int item) {
  char number[16] = {};
  int read = 0;
  if (item < 1 || DataBaseSegmensRead(unit, 4, item, 1, number, 15, &read) < 0 || read <= 0 || number[0] == 0)
    return "?";
  return Bounded(number, 15);
}

bool DeviceValues(const ApparatusRecord& r, const DeviceItem& item, std::vector<std::string>& out) {
  std::string field, place, values[3], names[3];
  FieldSignAppend(field, r.place - 1, 1);
  PlaceSignAppend(place, r.place - 1, r.rail, 1);
  std::string type = kNoType, group = kNoType, article;
  if (item.type > 0) {
    const int unit = ItemUnit(item);
    if (unit < 0) return false;
    int16_t groupNumber = 0;
    int length = 0;
    DataBaseSegmensRead(unit, 3, item.type, 2, &groupNumber, sizeof groupNumber, &length);
    type = ElementName(unit, 3, item.type, 37);
    group = ElementName(unit, 2, groupNumber, 37);
    AttributeRecordRead(unit, groupNumber);
    for (int i = 0; i < 3; ++i) names[i] = Bounded(CatalogueRecords().attributes[i], 21);
    article = ArticleNumber(unit, item.nominal);
    if (item.nominal > 0) {
      TabSplit3(ElementName(unit, 4, item.nominal, 63), values);
    } else {
      // A characteristic without a catalogue item.
      for (int i = 0; i < 3; ++i)
        if (!names[i].empty()) values[i].assign(1, '?');
    }
  }
  out = {field,
         place,
         Bounded(r.designation, sizeof r.designation) + item.designationSuffix,
         Bounded(item.manufacturer, 24),
         type,
         group,
         Bounded(r.comment, sizeof r.comment),
         names[0], values[0], names[1], values[1], names[2], values[2],
         article,
         DbfStateLetter(r.state),
         ""};
  return true;
}

}  // namespace

const std::vector<docoutput::DbaseField>& DeviceDbfFields() {
  static const std::vector<docoutput::DbaseField> fields = {
      {"MEZOSZAM", 17}, {"VIZAZAVE", 34},  {"TERVJEL", 17},  {"ADATBAZIS", 24}, {"TIPUS", 37},   {"KESZULEK", 37},
      {"MEGJEGYZES", 31}, {"JELLEMZO1", 21}, {"ADAT1", 21},  {"JELLEMZO2", 21}, {"ADAT2", 21},   {"JELLEMZO3", 21},
      {"ADAT3", 21},    {"CIKKSZAM", 15},  {"UJJEL", 2},     {"LEZARO", 2}};
  return fields;
}

const std::vector<docoutput::DbaseField>& CableDbfFields() {
  static const std::vector<docoutput::DbaseField> fields = {
      {"MEZOSZAM", 17},  {"SORSZAM", 5},   {"AZONOSITO", 17}, {"MEZOHONNAN", 17}, {"HONNAN", 34},
      {"MEZOHOVA", 17},  {"HOVA", 34},     {"KABELJEL", 3},   {"ADATBAZIS", 24},  {"KABELTIP", 25},
      {"SZERKEZET", 25}, {"ERSZAM", 3},    {"MEGJEGYZES", 31}, {"ANYAGSZAM", 15}, {"VEGELZARO", 15},
      {"KIFEJTES", 15},  {"KABELHOSSZ", 11}, {"UJJEL", 2},    {"LEZARO", 2}};
  return fields;
}

const std::vector<docoutput::DbaseField>& TerminalDbfFields() {
  static const std::vector<docoutput::DbaseField> fields = {
      {"MEZOSZAM", 17},  {"VIZAZAVE", 34},  {"TERVJEL", 17},  {"SORSZAM", 5},   {"NEV", 73},      {"ADATBAZIS", 24},
      {"TIPUS", 21},     {"KODSZAM", 21},   {"CIKKSZAM", 15}, {"LECSORSZAM", 3}, {"ROVIDZART", 3}, {"SINEZETT", 4},
      {"LAMELLA", 3},    {"ROVIDZAR2", 3},  {"SINEZETT2", 4}, {"KORVEZETEK", 11}, {"UJJEL", 2},   {"FELSO1", 77},
      {"FELSO2", 77},    {"ALSO1", 77},     {"ALSO2", 77},    {"LEZARO", 2}};
  return fields;
}

const std::vector<docoutput::DbaseField>& DbfFieldsOf(int kind) {
  if (kind == kDeviceList) return DeviceDbfFields();
  if (kind == kCableList) return CableDbfFields();
  return TerminalDbfFields();
}

std::vector<DeviceItem> DeviceDbfItems(const ApparatusRecord& r) {
  std::vector<DeviceItem> items = {{"", r.typeNumber, r.secondNumber, r.manufacturer}};
  // Every one of the 48 further slots that names a type is listed, also one after an
  // emptied slot: a list that stopped at the gap would drop catalogue items the device has.
  for (int g = 0; g < kApparatusGroups; ++g)
    if (r.groupType[g] > 0) items.push_back({"*", r.groupType[g], r.groupSecond[g], r.groupManufacturer[g]});
  return items;
}

const char* DbfStateLetter(int state) {
  switch (state) {
    case 1: return "N";
    case 2: return "F";
    case 3: return "B";
    case 4: return "C";
    default: return "U";
  }
}

std::vector<std::string> DbfConverted(std::vector<std::string> values) {
  for (std::string& v : values) {
    std::vector<char> text(v.begin(), v.end());
    text.push_back(0);
    docoutput::DbaseConvertText(text.data());
    v = text.data();
  }
  return values;
}

int GenerateDeviceDbf(docoutput::DbaseWriter& file) {
  // The project's own device catalogue, in its data folder.
  const std::string folder = DbfOutputFolder(0);
  if (MsfDataBaseOpen(2, folder.c_str(), kCatalogueApparatus, "Keszulek", "AparatDataBase for TarvoCAD VOLMARK V9.3", 0) < 0)
    return 0;
  int written = 0;
  const int unit = FieldUnit().unit;
  LetterListStore& lists = LetterLists();
  if (SignCodesRead(unit) == 0) {
    std::vector<int16_t> groups;
    for (int c = 0; c < lists.codeCount && c < kSignEntries; ++c) groups.push_back(lists.codes[c].group);
    for (int16_t group : groups) {
      if (!WorkerKeepRunning()) break;
      if (SignNumbersRead(unit, group) != 0) continue;
      std::vector<int32_t> devices;
      for (int n = 0; n < lists.numberCount && n < kSignEntries; ++n)
        if (lists.numbers[n].apparatus > 0) devices.push_back(lists.numbers[n].apparatus);
      for (int32_t device : devices) {
        if (ApparatusRecordRead(unit, device, 0, 0) < 0) continue;
        const ApparatusRecord r = Apparatus().record;
        for (const DeviceItem& item : DeviceDbfItems(r)) {
          std::vector<std::string> values;
          if (!DeviceValues(r, item, values)) continue;
          file.Append(DbfConverted(values));
          ++written;
        }
      }
    }
  }
  DataBaseUnitCloseQuiet(2);
  return written;
}

int GenerateCableDbf(docoutput::DbaseWriter& file) {
  // The common cable catalogue of the installation.
  char folder[260];
  InsertDriveName("\\TarvoWin32\\Data\\", folder, sizeof folder);
  if (MsfDataBaseOpen(12, folder, kCatalogueCables, "Kabelek", "KabelDataBase for TarvoCAD VOLMARK V9.3", 0) < 0)
    return 0;
  uint8_t marked[255] = {};
  PlaceFieldsMark(marked);
  const FieldNameTable& names = ProjectFieldNames();
  const PlaceStore& places = Places();
  auto orderOf = [&](int place) {
    return place >= 1 && place <= places.count ? places.records[static_cast<size_t>(place - 1)].order : 0;
  };
  auto fieldOf = [&](int place) {
    return place >= 1 && place <= places.count ? CableFieldName(places.records[static_cast<size_t>(place - 1)].field)
                                               : std::string();
  };
  // The cable files Kabelok.<field> of the marked fields lie in the current field's
  // folder. A field without its file has no cables here: the list makes no file.
  char fieldFolder[260] = "";
  FieldDirectoryGet(fieldFolder);
  Cables().folder = fieldFolder;
  int written = 0;
  for (int field = 1; field <= 254 && WorkerKeepRunning(); ++field) {
    if (marked[field] != 2) continue;
    if (GetFileAttributesA(CableFileNameMake(field).c_str()) == INVALID_FILE_ATTRIBUTES || CableFileRead(field) == -1)
      continue;
    CableStore& cables = Cables();
    for (int slot = 0; slot < kCableIndexEntries - 1 && WorkerKeepRunning(); ++slot) {
      if (CableRecordRead(slot, 2) != 2) continue;
      const CableRecord& c = cables.record;
      const int typeUnit = ManufacturerUnit(Bounded(c.catalogueManufacturer, 16), 6, 12, 683);
      if (typeUnit < 0) continue;
      const CableIndexEntry& at = cables.index[slot];
      int place1 = at.place1, rail1 = at.rail1, place2 = at.place2, rail2 = at.rail2;
      // HONNAN is the end at the place of the smaller order number.
      if (orderOf(place1) > orderOf(place2)) {
        std::swap(place1, place2);
        std::swap(rail1, rail2);
      }
      char from[64] = "", to[64] = "", letters[8] = "", number[16], cores[8], length[24];
      PlaceSignText(1, place1, rail1, from);
      PlaceSignText(1, place2, rail2, to);
      if (at.marks.sign > 0) NumberToLetterCode(at.marks.sign - 1, 1, letters, sizeof letters);
      std::snprintf(number, sizeof number, "%i", slot + names.indent[field - 1]);
      std::snprintf(cores, sizeof cores, "%-2i", c.coreCount);
      std::snprintf(length, sizeof length, "%-10.1f", (c.lengthSource & 1) ? c.measuredLength : c.length);
      std::string typeTexts[3];
      if (c.typeLevel2 > 0 && CableTypeRecordRead(typeUnit, c.typeLevel2) >= 0)
        for (int i = 0; i < 3; ++i) typeTexts[i] = Bounded(CatalogueRecords().cableType.text[i], 15);
      // The designation is the cable's 17-character text at 131, its comment the text at 88,
      // as the cable lists show them.
      std::vector<std::string> values = DbfConverted({CableFieldName(field), "", Bounded(c.fieldText, sizeof c.fieldText),
                                                     fieldOf(place1), from, fieldOf(place2), to, "",
                                                     Bounded(c.catalogueManufacturer, 16), Bounded(c.typeName, 28),
                                                     Bounded(c.groupName, 25), "", Bounded(c.name, sizeof c.name),
                                                     typeTexts[0], typeTexts[1], typeTexts[2], "",
                                                     DbfStateLetter(c.zero78), ""});
      // Numbers and letter codes are not converted.
      values[1] = number;
      values[7] = letters;
      values[11] = cores;
      values[16] = length;
      file.Append(values);
      ++written;
    }
  }
  DataBaseUnitCloseQuiet(12);
  return written;
}

int GenerateTerminalDbf(docoutput::DbaseWriter& file) { return GenerateTerminalRows(file); }

int GenerateListDbf(int kind, docoutput::DbaseWriter& file) {
  if (kind == kDeviceList) return GenerateDeviceDbf(file);
  if (kind == kCableList) return GenerateCableDbf(file);
  return GenerateTerminalDbf(file);
}
