#include "terminal_rows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "connectionplace/connection_place.h"
#include "cp1250.h"
#include "dbf_lists.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "paths.h"
#include "plans/error_log.h"
#include "pointfiles/field_settings.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "docfiles/unit_helpers.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kTerminalCatalogueUnit = 9;
constexpr int32_t kManufacturerTerminals = 7;
constexpr int kMessagePointsFile = 1751;
constexpr char kNoType[] = "Nincs tipusa";
constexpr char kNoCode[] = "Nincs...";
constexpr int kReserveText = 199;
constexpr int kReserveCountRow = 2;   // the settings' third int16 row: reserve terminals per rail

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// The unit of the terminal catalogue a type's article is read from: the common one, or
// the manufacturer's own database the type names; -1 when that cannot be had.
int TypeCatalogueUnit(const char* manufacturer, size_t size) {
  const std::string name = Bounded(manufacturer, size);
  if (name.empty()) return kTerminalCatalogueUnit;
  const int unit = UnitNumber_From_ManufacturerName(nullptr, name.c_str(), kTerminalCatalogueUnit, kManufacturerTerminals);
  return unit >= 17 && unit <= 127 ? unit : -1;
}

std::string ArticleOfItem(int unit, int item) {
  char number[16] = {};
  int read = 0;
  if (unit < 0 || item < 1 || DataBaseSegmensRead(unit, 3, item, 1, number, 15, &read) < 0 || read <= 0 ||
      number[0] == 0)
    return "?";
  return Bounded(number, 15);
}

struct RailContext {
  std::string field, place, rail, railNumber;
  int firstNumber = 0;
};

// A jumper number of a level: 1..127, 255 (-1) none.
bool Jumper(uint8_t number) { return number >= 1 && number <= 127; }

std::vector<std::string> TerminalValues(const RailContext& at, const ConnectionPointEntry& e, int index,
                                        const ConnectionPointEntry* previous, const ConnectionTextZone* texts) {
  const FieldRecordStore& rec = FieldRecords();
  const ConnectionPointLevel& level = e.sub[0];
  std::string number;
  if (e.nameMode > 0) {
    number = Bounded(reinterpret_cast<const char*>(&level.value44), 5);
  } else {
    number = std::to_string(at.firstNumber + index + 1);
  }
  std::string database, type = kNoType, code = kNoCode, article = "?";
  const int t = ConnectionPointTypeIndex(e);
  if (t >= 0 && t < kTerminalTypes) {
    const TerminalTypesRecord& types = rec.terminalTypes;
    database = Bounded(types.manufacturer[t], sizeof types.manufacturer[t]);
    if (types.catalogueId1[t] > 0) {
      type = Bounded(types.name[t], sizeof types.name[t]);
      if (types.catalogueId2[t] > 0) {
        code = Bounded(types.article[t], sizeof types.article[t]);
        article = ArticleOfItem(TypeCatalogueUnit(types.manufacturer[t], sizeof types.manufacturer[t]),
                                types.catalogueId2[t]);
      }
    }
  }
  std::string busWire;
  if (level.potential >= 0 && level.potential < kBusWires)
    busWire = Bounded(rec.busWires.name[level.potential], sizeof rec.busWires.name[0]);
  // The marks of the terminal's main level: its bridges (jumper numbers) with their run
  // states as bars, its group position as the lamella, taken through the wire flags the
  // rail's wires merged into it.
  const char* bridge1 = "";
  if (Jumper(level.value4)) {
    const bool continues = previous && previous->inUse > 0 && previous->sub[0].value4 == level.value4;
    bridge1 = continues ? "R>" : "R<";
  }
  const char* bridge2 = Jumper(level.value5) ? "R" : "";
  const int16_t flags1 = static_cast<int16_t>(level.continuation[0]);
  const int16_t flags2 = static_cast<int16_t>(level.continuation[1]);
  std::vector<std::string> values = {at.field,
                                     at.place,
                                     at.rail,
                                     number,
                                     Bounded(level.text, sizeof level.text),
                                     database,
                                     type,
                                     code,
                                     article,
                                     at.railNumber,
                                     bridge1,
                                     BarMarkText(level.thirdSource),
                                     LamellaMarkText(level.kind, flags1, flags2),
                                     bridge2,
                                     BarMarkText(level.fourthSource),
                                     busWire,
                                     DbfStateLetter(e.value7),
                                     texts ? ConnectionTextOf(texts[0]) : std::string(),
                                     texts ? ConnectionTextOf(texts[1]) : std::string(),
                                     texts ? ConnectionTextOf(texts[3]) : std::string(),
                                     texts ? ConnectionTextOf(texts[2]) : std::string(),
                                     ""};
  values = DbfConverted(values);
  // Numbers and letter codes are not converted.
  values[9] = at.railNumber;
  if (e.nameMode <= 0) values[3] = number;
  return values;
}

// The records that follow a terminal: the rows after its own row in the rail's strip
// list, up to the next terminal's, for separator plates, part ends, end plates and end
// brackets.
void StripItemRecords(docoutput::DbaseWriter& file, const RailContext& at, const connectionplace::TerminalStripRowList& list, int terminal,
                      int& written) {
  int i = 0;
  while (i < list.count && !(list.rows[i].kind == 'd' && list.rows[i].number == terminal)) ++i;
  for (++i; i < list.count && list.rows[i].kind != 'd'; ++i) {
    const connectionplace::TerminalStripRow& row = list.rows[i];
    const char* mark = row.kind == 'h' ? "#S" : row.kind == 'i' ? "#N" : row.kind == 'k' ? "#E" : row.kind == 'j' ? "#B" : nullptr;
    if (!mark) continue;
    std::vector<std::string> values(TerminalDbfFields().size());
    values[0] = at.field;
    values[1] = at.place;
    values[2] = at.rail;
    values[5] = Bounded(row.maker.Name, 24);
    if (row.kind != 'i') {
      values[6] = Bounded(row.typeText, 21);
      values[7] = Bounded(row.articleText, sizeof row.articleText);
      if (row.item > 0)
        values[8] = ArticleOfItem(TypeCatalogueUnit(row.maker.Name, sizeof row.maker.Name), row.item);
      values[16] = DbfStateLetter(row.status);
    }
    values = DbfConverted(values);
    values[9] = at.railNumber;
    values[12] = mark;
    file.Append(values);
    ++written;
  }
}

// The rail's reserve terminals from the place's settings, after its terminals: each of
// the rail's default type (1-29), named by the reserve text, while the table has room.
void ReserveTerminalsAppend(int rail, const std::string& name) {
  const FieldSettingsRecord& settings = CurrentFieldSettings();
  const int reserve = settings.pageValue16[kReserveCountRow][rail - 1];
  const uint8_t type = settings.pageValue8[rail - 1];
  ConnectionPointTable& points = ConnectionPoints();
  for (int k = 0; k < reserve && points.count < kConnectionPointsStored; ++k) {
    ConnectionPointEntry& e = points.entries[points.count];
    std::memset(&e, 0, sizeof e);
    e.inUse = 2;
    e.typeCode = type >= 1 && type <= 29 ? type : 0;
    e.subPoints = 1;
    for (ConnectionPointLevel& level : e.sub) {
      level.potential = -1;
      level.value4 = level.value5 = 255;
    }
    std::snprintf(e.sub[0].text, sizeof e.sub[0].text, "%s", name.c_str());
    ++points.count;
  }
}

// The rails of one place: every rail whose name is not "." (every rail for a place of
// the second kind) with its terminal table, wires, connection texts and strip list.
int PlaceTerminalRows(docoutput::DbaseWriter& file, int place, ConnectionTextTable& texts, connectionplace::TerminalStripRowList& strips,
                      const std::string& reserveName) {
  const PlaceRecord& p = Places().records[static_cast<size_t>(place - 1)];
  RailContext at;
  FieldSignAppend(at.field, place - 1, 1);
  char designation[64] = "";
  PlaceSignText(1, place, 0, designation);
  at.place = designation;
  ProgressStatusText((ModuleString(506, "Sorkapocs dBASE lista készítése:..."_cp) + " " + at.place).c_str());
  LoadFieldSettingsRecord(place);
  int written = 0;
  for (int r = 0; r < kPlaceRails && WorkerKeepRunning(); ++r) {
    const std::string name = Bounded(p.railName[r], sizeof p.railName[r]);
    if (name == "." && p.kind != 2) continue;
    ReadFieldConnectionPoints(kConnectionPointsUnit, place, r + 1);
    ConnectionPointTable& points = ConnectionPoints();
    // A rail without terminals in this field's files gives no rows, its reserve
    // terminals neither: a place of another field that the field's list holds would
    // otherwise add its strips' reserves once more in every field that holds it.
    if (points.count < 1) continue;
    ReadFieldConnectionWires(kConnectionWiresUnit, place, r + 1, 1);
    MergeWireFlagsIntoPoints();
    TerminalConnectionTextsRead(kConnectionWiresUnit, place, r + 1, texts);
    // A rail never named keeps the placeholder "./" and its letters; the list names it
    // by its terminal strip's sign, as the designer reads it on the page.
    at.rail = name[0] == '.' ? Bounded(p.stripName[r], sizeof p.stripName[r]) : name;
    char railWord[64] = "";
    ElSysString(160, railWord, sizeof railWord);
    ProgressInfoText((std::string(railWord) + " " + name).c_str());
    at.railNumber = std::to_string(r + 1);
    at.firstNumber = p.railValue[r];
    ReserveTerminalsAppend(r + 1, reserveName);
    connectionplace::TerminalStripListRead(place, r + 1, strips);
    const int count = std::min<int>(points.count, kConnectionPointsStored);
    for (int i = 0; i < count; ++i) {
      const ConnectionPointEntry& e = points.entries[i];
      if (e.inUse <= 0) continue;
      file.Append(TerminalValues(at, e, i, i > 0 ? &points.entries[i - 1] : nullptr,
                                 i < texts.count ? texts.entries[i] : nullptr));
      ++written;
      StripItemRecords(file, at, strips, i, written);
    }
  }
  return written;
}

}  // namespace

void TerminalConnectionTextsRead(int unit, int place, int rail, ConnectionTextTable& table) {
  std::memset(&table, 0, sizeof table);
  const int element = PlaceElementOf(place);
  if (element < 1 || rail < 1) return;
  const int read = SegmentRead(unit, 2, element, rail, &table, sizeof table);
  // A table of the older layout, as a project of that version keeps it, is converted as
  // the fitting module converts it, so that its texts reach the list too.
  if (read >= 8 && std::strncmp(table.version, "V8.30", 6) == 0) {
    table.count = static_cast<int16_t>(std::clamp<int>(table.count, 0, (read - 8) / 264));
    PlaceTerminalTextsConvert(table);
    return;
  }
  if (read < 8 || std::strncmp(table.version, "V8.41", 6) != 0) {
    std::memset(&table, 0, sizeof table);
    return;
  }
  const int present = (read - 8) / static_cast<int>(sizeof table.entries[0]);
  table.count = static_cast<int16_t>(std::clamp<int>(table.count, 0, present));
}

std::string ConnectionTextOf(const ConnectionTextZone& zone) {
  const char* bytes = reinterpret_cast<const char*>(&zone);
  std::string text;
  size_t from = 0;
  for (size_t width : {18, 35, 18, 11}) {
    text += Bounded(bytes + from, width);
    from += width;
  }
  return text.substr(0, 76);
}

const char* BarMarkText(int code) {
  switch (code) {
    case 0: return "";
    case 4: return "So ";
    case 2: return "S> ";
    case 30: return "S+*";
    case 20: return "S>*";
    case 10: return "S<*";
    case 3: return "S+ ";
    default: return "S< ";
  }
}

const char* LamellaMarkText(int c, int16_t f1, int16_t f2) {
  if (c == 0) return "";
  // The steps a side's flag word takes the code through; the answer of each is whether
  // it ends the side steps.
  auto lowSide = [&c](int bits) {
    switch (bits) {
      case 3: c = c == 1 ? 0 : c == 2 ? 3 : c; return c == 0;
      case 7: c = 0; return true;
      case 5:
        if (c == 2) c = 1;
        else if (c == 3) return c = 0, true;
        return false;
      default: return false;
    }
  };
  const char* mark = "";
  bool toLast = (f1 & 1) && lowSide(f1 & 7);
  if (!toLast && (f2 & 1)) {
    const int bits = f2 & 7;
    toLast = (bits == 3 || bits == 5 || bits == 7) ? lowSide(bits) : false;
    toLast = toLast || c == 0;
  }
  if (!toLast && (f1 & 8)) {
    switch (f1 & 0x38) {
      case 0x18: c = c == 1 ? 0 : c == 2 ? 3 : c; break;
      case 0x38: c = 0; break;
      case 0x28: c = c == 2 ? 1 : c == 3 ? 0 : c; break;
      default: break;
    }
  }
  if (f2 > 0 && (f2 & 8)) {
    switch (f2 & 0x38) {
      case 0x18: c = c == 1 ? 0 : c == 2 ? 3 : c; break;
      case 0x38: c = 0; break;
      case 0x28:
        if (c == 2) {
          mark = "L<";
          c = 0;
        } else if (c == 3) {
          c = 0;
        }
        break;
      default: break;
    }
  }
  switch (c) {
    case 0: return mark;
    case 1: return "L<";
    case 2: return "L+";
    case 3: return "L>";
    default: return "L?";
  }
}

int GenerateTerminalRows(docoutput::DbaseWriter& file) {
  char reserve[74] = "";
  PlanString(kReserveText, reserve, sizeof reserve);
  if (!reserve[0]) std::snprintf(reserve, sizeof reserve, "%s", cp1250::FromUtf8("Tartalék sorkapocs").c_str());
  auto texts = std::make_unique<ConnectionTextTable>();
  auto strips = std::make_unique<connectionplace::TerminalStripRowList>();
  if (connectionplace::ReadConnectionPlaceFile(0) != -1) return 0;
  const int points = OpenConnectionPointsFile(kConnectionPointsUnit, 0, 1);
  if (points != -1) {
    DataBaseUnitCloseQuiet(connectionplace::kConnectionPlaceUnit);
    VolmarkBoxQuestion(GetFocus(), ModuleResourceInstance(), kMessagePointsFile, nullptr, 48, 0);
    return 0;
  }
  OpenConnectionWireFile(kConnectionWiresUnit);
  char folder[260];
  InsertDriveName("\\TarvoWin32\\Data\\", folder, sizeof folder);
  MsfDataBaseOpen(kTerminalCatalogueUnit, folder, kCatalogueSwitchingPoints, "Sorkapoc",
                  "SwichPointDataBase for TarvoCAD VOLMARK V9.1", 0);
  TerminalTypesRead();
  BusWireDataRead();
  // The places in their order.
  const PlaceStore& places = Places();
  std::vector<int> order;
  for (int p = 1; p <= places.count && static_cast<size_t>(p) <= places.records.size(); ++p)
    if (places.records[static_cast<size_t>(p - 1)].order > 0) order.push_back(p);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return places.records[static_cast<size_t>(a - 1)].order < places.records[static_cast<size_t>(b - 1)].order;
  });
  int written = 0;
  for (int place : order) {
    if (!WorkerKeepRunning()) break;
    written += PlaceTerminalRows(file, place, *texts, *strips, reserve);
  }
  for (int unit : {kTerminalCatalogueUnit, kConnectionWiresUnit, kConnectionPointsUnit, connectionplace::kConnectionPlaceUnit})
    DataBaseUnitCloseQuiet(unit);
  return written;
}
