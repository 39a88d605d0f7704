// The title block data of the drawn lists.
#include "drawn/drawn_list_title.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "lists/catalogue_walks.h"
#include "cp1250.h"
#include "datasources/manufacturer_choice.h"
#include "drawn/drawn_list_pages.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "pages/list_unit.h"
#include "plandata/plan_data.h"
#include "qualified_db.h"
#include "base/rowlister_module_state.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr int32_t kDateOnly = 4;
constexpr int kVersionsShown = 31;

struct TitleOfKind {
  const char* title;
  const char* word;
};
constexpr TitleOfKind kTitles[6] = {{"Keret lista", "Rezevovo"},
                                    {"Áramutas szimbólumok lista", "Rezevovo"},
                                    {"Egyvonalas szimbólumok lista", "Monoline"},
                                    {"Elrendezési szimbólumok lista", "Duvezido"},
                                    {"Szekrény lista", "Szekreny"},
                                    {"Készülékek lista", "Keszulek"}};

uint8_t* Bytes(PlanDataRecord& r) { return reinterpret_cast<uint8_t*>(&r); }

// A text at an offset of the record, cut to its field and zero-terminated inside it.
void Put(PlanDataRecord& r, size_t offset, size_t length, const std::string& text) {
  uint8_t* at = Bytes(r) + offset;
  std::memset(at, 0, length);
  std::memcpy(at, text.data(), std::min(text.size(), length - 1));
}

std::string Fixed(const void* text, size_t length) {
  const char* t = static_cast<const char*>(text);
  return std::string(t, strnlen(t, length));
}

bool Set(const char* text, size_t length) { return text[0] && text[0] != '?' && strnlen(text, length) > 0; }

// The data sheet of a manufacturer's database: its versions, oldest first, and the
// current one as the change list, and its two texts as the database and its source.
void ManufacturerVersions(PlanDataRecord& r, int unit) {
  std::unique_ptr<uint8_t[]> sheet(new uint8_t[QUALIFIED_DATA_SHEET_SIZE]());
  char mark[11] = "";
  if (LoadQualifiedDataBase_ManufacturerData(nullptr, unit, mark, sheet.get()) != 0) return;
  int32_t count = 0;
  std::memcpy(&count, sheet.get() + 850, sizeof count);
  count = std::clamp(count, 0, 100000);
  int entries = 0;
  auto entry = [&](int number, const std::string& date, const std::string& content, const std::string& service) {
    const size_t at = offsetof(PlanDataRecord, revisions) + 310 * static_cast<size_t>(entries);
    char text[16];
    std::snprintf(text, sizeof text, "%03i", number);
    Put(r, at, 4, text);
    Put(r, at + 4, 16, date);
    Put(r, at + 20, 73, content);
    Put(r, at + 93, 31, service);
    std::snprintf(text, sizeof text, "V-%04i", number);
    Put(r, at + 155, 31, text);
    ++entries;
  };
  if (count > 0) {
    std::unique_ptr<QualifiedVersionEntry[]> versions(new (std::nothrow) QualifiedVersionEntry[count + 1]());
    if (versions && LoadQualifiedDataBase_ManufacturerData_Versions(unit, count, versions.get()) == 0)
      for (int i = std::max(0, count - kVersionsShown); i < count; ++i)
        entry(i, Fixed(versions[i].Date, 15), Fixed(versions[i].Context, 72), Fixed(versions[i].Service, 30));
  }
  entry(count, Fixed(sheet.get() + 870, 15), Fixed(sheet.get() + 890, 72), Fixed(sheet.get() + 686, 30));
  r.revisionCount = static_cast<int16_t>(entries);
  Put(r, offsetof(PlanDataRecord, planType), 73, Fixed(sheet.get() + 158, 72));
  Put(r, offsetof(PlanDataRecord, planKind), 73, Fixed(sheet.get() + 30, 72));
}

int QualifiedUnit(int kind) {
  if (kind <= 2) return OpenQualifiedDataBase_Symbol(nullptr, 0);
  if (kind == 3) return OpenQualifiedDataBase_Symbol(nullptr, 1);
  return ManufacturerUnits()[kind - 3];
}

}  // namespace

void FillListTitleData() {
  const int kind = std::clamp<int>(CellFlow().kind, 1, 6);
  LoadPlanDataList();
  PlanDataRecord& r = PlanData().record;
  const std::string number = Fixed(r.drawingNumber, sizeof r.drawingNumber);
  const std::string code = Fixed(r.drawingCode, sizeof r.drawingCode);
  const std::string date = Fixed(r.date, sizeof r.date);
  const bool numberSet = Set(r.drawingNumber, sizeof r.drawingNumber), codeSet = Set(r.drawingCode, sizeof r.drawingCode),
             dateSet = Set(r.date, sizeof r.date);
  std::memset(&r, 0, sizeof r);
  std::memcpy(r.version, "V8.10", 6);
  r.size = kPlanDataSize;
  char text[80];
  std::snprintf(text, sizeof text, "R-00000%i", kind);
  Put(r, offsetof(PlanDataRecord, drawingNumber), 25, numberSet ? number : text);
  std::snprintf(text, sizeof text, "K-00000%i", kind);
  Put(r, offsetof(PlanDataRecord, drawingCode), 25, codeSet ? code : text);
  if (dateSet) {
    Put(r, offsetof(PlanDataRecord, date), 16, date);
  } else {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char today[40] = "";
    DateString(today, now, kDateOnly);
    Put(r, offsetof(PlanDataRecord, date), 16, today);
  }
  if (const Ell* ell = ModuleEll()) {
    Put(r, 10513, 31, Fixed(ell->Identification.UserName, sizeof ell->Identification.UserName));
    Put(r, 10544, 11, Fixed(ell->Identification.UserCode, sizeof ell->Identification.UserCode));
    Put(r, 10555, 31, Fixed(ell->Identification.Controller, sizeof ell->Identification.Controller));
    Put(r, 10586, 31, Fixed(ell->Identification.FirstDesigner, sizeof ell->Identification.FirstDesigner));
    Put(r, 10617, 31, Fixed(ell->Identification.Editor, sizeof ell->Identification.Editor));
    Put(r, 10648, 31, Fixed(ell->Identification.Boss, sizeof ell->Identification.Boss));
  }
  r.own.flags = 7;
  const TitleOfKind& t = kTitles[kind - 1];
  Put(r, offsetof(PlanDataRecord, planName), 73, cp1250::FromUtf8(t.title));
  const int source = ListSourceKind();
  if (source == kListSourceQualified) {
    const std::string maker = kind <= 3 ? QUALIFIED_SYMBOL_NAME : Fixed(datasources::Manufacturer().name, sizeof datasources::Manufacturer().name);
    Put(r, 10710, 72, maker + "-" + t.word + ".Msf");
    Put(r, 10679, 31, cp1250::FromUtf8(kind <= 3 ? "<Minősített szimbólum>" : "<Gyártói adatbázis>"));
    const int unit = QualifiedUnit(kind);
    if (unit > 16) ManufacturerVersions(r, unit);
  } else {
    Put(r, offsetof(PlanDataRecord, planType), 73, std::string(t.word) + ".Msf");
    const char* sources[3] = {"<Munkahelyi adatbázis>", "<Központi adatbázis>", "<Létesítményi adatbázis>"};
    Put(r, offsetof(PlanDataRecord, planKind), 73, cp1250::FromUtf8(sources[std::clamp(source, 0, 2)]));
  }
  SavePlanDataList();
}
