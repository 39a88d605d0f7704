// The data-file formats of the cable list: the dBASE III table of 19 character fields
// with the cable type's catalogue texts, and the CSV file whose columns follow the CSV
// switches of the settings.
#include "cable_list_formats.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cablelists/cable_list.h"
#include "cablelists/cable_list_collect.h"
#include "cablelists/cable_list_output.h"
#include "cablelists/cable_list_settings.h"
#include "cp1250.h"
#include "docoutput/csv_lines.h"
#include "docoutput/dbase_file.h"
#include "docoutput/dbase_text_convert.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "plans/error_log.h"
#include "qualified_db.h"
#include "stores/catalogue_records.h"

using namespace modulekit;
using namespace modulelib;

namespace cablelists {

namespace {

constexpr int32_t kErrorNoCableCatalogue = 562;
constexpr int32_t kTextNoCableCatalogue = 683;
constexpr int32_t kCableKind = 6;

// The fields in their stored order; a record is the deletion byte and these.
const docoutput::DbaseField kFields[kDbfFields] = {
    {"SORSZAM", 5},     {"AZONOSITO", 17},  {"HONNANMEZO", 17}, {"HONNANHELY", 34}, {"HONNANNEV", 33},
    {"HOVAMEZO", 17},   {"HOVAHELY", 34},   {"HOVANEV", 33},    {"KABELJEL", 3},    {"KABELTIPUS", 25},
    {"SZERKEZET", 25},  {"ERSZAM", 3},      {"KABELHOSSZ", 11}, {"UJJEL", 2},       {"MEGJEGYZES", 31},
    {"ANYAGSZAM", 15},  {"VEGELZARO", 15},  {"KIFEJTES", 15},   {"LEZARO", 2}};

struct DbfState {
  int32_t count = 0;
  char record[kDbfRecordLength] = {};
};
DbfState& Dbf() {
  static DbfState state;
  return state;
}

int32_t FieldPosition(int32_t field) {
  int32_t at = 1;
  for (int32_t i = 0; i < field; ++i) at += kFields[i].length;
  return at;
}

std::string Fixed(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// The place text of an end: the end designation alone, or at a device (value 1 of 1 or
// more) the place designation followed by it.
std::string PlaceText(const CableEnd& e) {
  const std::string end = Fixed(e.endText, sizeof e.endText);
  if (e.deviceValue1 < 1) return end;
  return Fixed(e.placeText, sizeof e.placeText) + end;
}

void Put(int32_t field, const std::string& text) { DbfFieldPut(FieldPosition(field), text.c_str(), field); }

void RawWrite(const void* bytes, size_t n) {
  DWORD done = 0;
  WriteFile(CableListOutput().file, bytes, static_cast<DWORD>(n), &done, nullptr);
}

// The catalogue unit of the row's cable type: the job's "Kabelek" for no reference,
// else the qualified cable database of its name; -1 when that cannot be opened.
int32_t CatalogueUnit(const CableListRecord& r) {
  char name[sizeof r.catalogue.Name + 1] = {};
  std::memcpy(name, r.catalogue.Name, sizeof r.catalogue.Name);
  if (!name[0]) return kCableCatalogueUnit;
  const int32_t unit = OpenQualifiedDataBase_Manufacturer(ModuleMainWindow(), kCableKind, name, 0);
  return unit >= 17 && unit <= 127 ? unit : -1;
}

void StatusLine(int32_t row) {
  const CableListRecord& r = CableListRow(row);
  char sign[8] = {};
  CableSignText(r.signCode, sign, sizeof sign);
  char status[400];
  std::snprintf(status, sizeof status, "Kábel: (%i) [%s]: %s%s <-> %s%s  /%s"_cp.c_str(), static_cast<int>(r.serial),
                Fixed(r.designation, sizeof r.designation).c_str(), Fixed(r.endA.fieldText, sizeof r.endA.fieldText).c_str(),
                Fixed(r.endA.endText, sizeof r.endA.endText).c_str(), Fixed(r.endB.fieldText, sizeof r.endB.fieldText).c_str(),
                Fixed(r.endB.endText, sizeof r.endB.endText).c_str(), sign);
  ProgressStatusText(status);
}

bool SwitchOn(int32_t column) { return CableListSet().csvSwitch[column] != 0; }

// A text that a spreadsheet would read as a formula gets a leading blank.
std::string Guarded(const char* text) {
  if (text[0] == '+' || text[0] == '-' || text[0] == '=') return std::string(" ") + text;
  return text;
}

bool CsvLineWrite() { return docoutput::CsvLineEnd(CableListOutput().file, "") != 0; }

}  // namespace

int32_t DbfRecordCount() { return Dbf().count; }
const char* DbfRecordBuffer() { return Dbf().record; }

void DbfHeaderWrite(int32_t mode) {
  const std::vector<docoutput::DbaseField> fields(std::begin(kFields), std::end(kFields));
  if (mode == -1) Dbf().count = 0;
  std::string header = docoutput::DbaseHeader(fields, static_cast<uint32_t>(Dbf().count));
  // The cable lists date their table by the universal time.
  SYSTEMTIME now{};
  GetSystemTime(&now);
  header[1] = static_cast<char>(now.wYear - 1900);
  header[2] = static_cast<char>(now.wMonth);
  header[3] = static_cast<char>(now.wDay);
  HANDLE file = CableListOutput().file;
  if (mode != -1) SetFilePointer(file, 0, nullptr, FILE_BEGIN);
  RawWrite(header.data(), header.size());
  if (mode != -1) SetFilePointer(file, 0, nullptr, FILE_END);
}

void DbfFieldPut(int32_t position, const char* text, int32_t field) {
  if (field < 0 || field >= kDbfFields || position < 1) return;
  char converted[256] = {};
  BoundedStrCopy(converted, text ? text : "", sizeof converted);
  docoutput::DbaseConvertText(converted);
  const size_t length = std::min<size_t>(std::strlen(converted), static_cast<size_t>(kFields[field].length));
  if (position + length > kDbfRecordLength) return;
  std::memcpy(Dbf().record + position, converted, length);
}

void DbfCableRowWrite(int32_t row) {
  const CableListRecord& r = CableListRow(row);
  StatusLine(row);
  char* record = Dbf().record;
  std::memset(record, ' ', kDbfRecordLength);
  char text[64];
  std::snprintf(text, sizeof text, "%i", static_cast<int>(r.serial));
  Put(0, text);
  Put(1, Fixed(r.designation, sizeof r.designation));
  Put(2, Fixed(r.endA.fieldText, sizeof r.endA.fieldText));
  Put(3, PlaceText(r.endA));
  Put(4, Fixed(r.endA.description, sizeof r.endA.description));
  Put(5, Fixed(r.endB.fieldText, sizeof r.endB.fieldText));
  Put(6, PlaceText(r.endB));
  Put(7, Fixed(r.endB.description, sizeof r.endB.description));
  char sign[8] = {};
  CableSignText(r.signCode, sign, sizeof sign);
  Put(8, sign);
  Put(9, Fixed(r.type, sizeof r.type));
  Put(10, Fixed(r.construction, sizeof r.construction));
  std::snprintf(text, sizeof text, "%i", static_cast<int>(r.cores));
  Put(11, text);
  std::snprintf(text, sizeof text, "%10.1f", (r.lengthFlags & 1) ? r.pathLength : r.length);
  Put(12, text);
  static const char kCostLetters[] = "UNFBC";
  const uint8_t cost = r.costCode;
  const char letter[2] = {cost <= 4 ? kCostLetters[cost] : ' ', 0};
  Put(13, letter);
  Put(14, Fixed(r.name, sizeof r.name));
  const int32_t unit = CatalogueUnit(r);
  if (unit < 0) {
    const std::string message = ModuleString(kTextNoCableCatalogue,
                                             "A kábel katalógus adatbázisa nem nyitható meg, a kábel kimaradt a listából."_cp.c_str());
    ErrorListAddMessage(kErrorNoCableCatalogue, 0, 0, 0);
    char line[300];
    std::snprintf(line, sizeof line, "%s (%s)", message.c_str(), Fixed(r.designation, sizeof r.designation).c_str());
    HibaNaplo(kErrorPlainText, line);
    return;
  }
  CableTypeRecordRead(unit, r.catalogueEntry);
  const CableTypeRecord& type = CatalogueRecords().cableType;
  for (int i = 0; i < 3; ++i) Put(15 + i, Fixed(type.text[i], sizeof type.text[i]));
  for (char& c : Dbf().record)
    if (static_cast<uint8_t>(c) < 32) c = ' ';
  RawWrite(record, kDbfRecordLength);
  ++Dbf().count;
}

bool CsvHeaderWrite() {
  const CableListSettings& s = CableListSet();
  docoutput::CsvStart(static_cast<char>(s.csvDelemiter), static_cast<char>(s.csvTextDelemiter));
  docoutput::CsvLineBegin();
  const CableListFormatTexts& t = CableListFormatTextsGet();
  std::vector<std::string> captions;
  if (SwitchOn(kSwitchList)) captions.push_back(" - ");
  if (SwitchOn(kSwitchCableNumber)) captions.push_back(t.serial);
  captions.push_back(t.designation);
  const bool joined = SwitchOn(kSwitchFieldAndPalce), comments = SwitchOn(kSwitchPalceComment);
  auto end = [&](const char* together, const char* field, const char* place, const char* comment) {
    if (joined) {
      captions.push_back(together);
    } else {
      captions.push_back(field);
      captions.push_back(place);
    }
    if (comments) captions.push_back(comment);
  };
  end(t.from, "Honnan Mező"_cp.c_str(), "Honnan Hely"_cp.c_str(), "Honnan leírás"_cp.c_str());
  end(t.to, "Hova Mező"_cp.c_str(), "Hova Hely"_cp.c_str(), "Hova leírás"_cp.c_str());
  for (int i = 0; i < 5; ++i)
    if (SwitchOn(kTrailingColumns[i].column)) captions.push_back(CableListTrailingCaption(i));
  for (const std::string& c : captions)
    if (docoutput::CsvFieldAdd(c.c_str()) != 0) return true;
  return CsvLineWrite();
}

bool CsvCableRowWrite(int32_t row) {
  const CableListRecord& r = CableListRow(row);
  const bool joined = SwitchOn(kSwitchFieldAndPalce), comments = SwitchOn(kSwitchPalceComment);
  char number[128], serial[128], aField[128], a[128], bField[128], b[128], sign[128], length[128];
  CableRowTexts(row, number, serial, aField, a, bField, b, joined ? 1 : 0, sign, length, sizeof aField);
  std::vector<std::string> fields;
  if (SwitchOn(kSwitchList)) fields.push_back(number);
  if (SwitchOn(kSwitchCableNumber)) fields.push_back(serial);
  fields.push_back(Fixed(r.designation, sizeof r.designation));
  auto end = [&](const char* field, const char* place, const CableEnd& e) {
    fields.push_back(Guarded(field));
    if (!joined) fields.push_back(Guarded(place));
    if (comments) fields.push_back(Fixed(e.description, sizeof e.description));
  };
  end(aField, a, r.endA);
  end(bField, b, r.endB);
  if (SwitchOn(kSwitchCableABC)) fields.push_back(sign);
  if (SwitchOn(kSwitchCableType)) fields.push_back(Fixed(r.type, sizeof r.type));
  if (SwitchOn(kSwitchCableConstruct)) fields.push_back(Fixed(r.construction, sizeof r.construction));
  if (SwitchOn(kSwitchCableLonge)) fields.push_back(length);
  if (SwitchOn(kSwitchCableComment)) fields.push_back(Fixed(r.name, sizeof r.name));
  docoutput::CsvLineBegin();
  for (const std::string& f : fields)
    if (docoutput::CsvFieldAdd(f.c_str()) != 0) return true;
  return CsvLineWrite();
}

}  // namespace cablelists
