#include "terminal_rows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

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
#include "standins.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "unit_helpers.h"
#include "volmarkmain.h"

namespace {

constexpr int kTerminalCatalogueUnit = 9;
constexpr int32_t kManufacturerTerminals = 7;
constexpr int kMessagePointsFile = 1751;
constexpr char kNoType[] = "Nincs tipusa";
constexpr char kNoCode[] = "Nincs...";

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

std::vector<std::string> TerminalValues(const RailContext& at, const ConnectionPointEntry& e, int index,
                                        const ConnectionTextZone* texts) {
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
  // The bridge, bar and lamella codes of a terminal and its sides' connection flag
  // words are kept by the strip editor in parts of the entry it does not name yet.
  const TerminalMarkCodes marks = TerminalMarkCodesStandIn(e);
  const char* bridge1 = marks.bridgeGroup > 0 ? (marks.bridgeContinues ? "R>" : "R<") : "";
  const char* bridge2 = marks.bridge2 > 0 ? "R" : "";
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
                                     BarMarkText(marks.bar1),
                                     LamellaMarkText(marks.lamella, marks.flags1, marks.flags2),
                                     bridge2,
                                     BarMarkText(marks.bar2),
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

// The rails of one place: every rail whose name is not "." (every rail for a place of
// the second kind) with its terminal table, wires and connection texts.
int PlaceTerminalRows(DbaseWriter& file, int place, ConnectionTextTable& texts) {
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
    if (points.count < 1) continue;
    ReadFieldConnectionWires(kConnectionWiresUnit, place, r + 1, 1);
    MergeWireFlagsIntoPoints();
    TerminalConnectionTextsRead(kConnectionWiresUnit, place, r + 1, texts);
    at.rail = name;
    char railWord[64] = "";
    ElSysString(160, railWord, sizeof railWord);
    ProgressInfoText((std::string(railWord) + " " + name).c_str());
    at.railNumber = std::to_string(r + 1);
    at.firstNumber = p.railValue[r];
    const int count = std::min<int>(points.count, kConnectionPointsStored);
    for (int i = 0; i < count; ++i) {
      const ConnectionPointEntry& e = points.entries[i];
      if (e.inUse <= 0) continue;
      file.Append(TerminalValues(at, e, i, i < texts.count ? texts.entries[i] : nullptr));
      ++written;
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
  // Tables of the older layout carry no texts that this list could place.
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

int GenerateTerminalRows(DbaseWriter& file) {
  auto texts = std::make_unique<ConnectionTextTable>();
  if (ConnectionPlaceFileStandIn(8) < 0) return 0;
  const int points = OpenConnectionPointsFile(kConnectionPointsUnit, 0, 1);
  if (points != -1) {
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
    written += PlaceTerminalRows(file, place, *texts);
  }
  for (int unit : {kTerminalCatalogueUnit, kConnectionWiresUnit, kConnectionPointsUnit}) DataBaseUnitCloseQuiet(unit);
  return written;
}
