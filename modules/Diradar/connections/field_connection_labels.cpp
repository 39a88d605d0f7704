// The labels of the field connections and their foreign core marks (connection analyses
// layer).
#include "field_connection_labels.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/analysis_state.h"
#include "cp1250.h"
#include "frame/worker.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "moduleentry/progress_dialogs.h"
#include "plandata/plan_data.h"
#include "plans/error_log.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/cable_file.h"
#include "undo.h"
#include "work_area.h"
#include "raster/connections/page_connector.h"
#include "raster/connections/page_wire.h"
#include "raster/wires/raster_point_labels.h"
#include "raster/wires/raster_trace.h"
#include "segbase.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "frame/frame_utils.h"
#include "raster/wires/cable_mark_texts.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr uint32_t kOccupied = 1, kOrigin = 0x20000, kForeignMarkFlags = 0x20001;
constexpr uint32_t kLinkRunsOn = 0x10;
constexpr int32_t kCircuitPlanElement = 5;
// The unit another field's data is read in for a moment.
constexpr int32_t kOtherFieldUnit = 12;
constexpr int32_t kSteps = 10;
constexpr int32_t kFromSymbol = 16;

std::string Text(const char* utf8) { return cp1250::FromUtf8(utf8); }

bool Shown() { return ProgressOption(kOptionPagesShown) != 0; }

std::string FieldName(int32_t field) {
  if (field < 1 || field > 254) return "";
  const char* name = ProjectFieldNames().designation[field - 1];
  return std::string(name, strnlen(name, 17));
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void FieldLine(int32_t field) {
  char line[160];
  std::snprintf(line, sizeof line, "%s: %3i:=%s", Text("Csatlakozó mező.......").c_str(), field, FieldName(field).c_str());
  HibaNaplo(kErrorContinuation, line);
}

void LocatedLine(const char* label, int32_t field, int32_t page, int32_t column, int32_t row) {
  char reference[40] = "";
  if (page > 0)
    PageGridRefFormat(page, column, row, reference);
  else
    std::snprintf(reference, sizeof reference, "%s", Text("- (?/?) Lapot/mezőt elhagyó!!!.......").c_str());
  char line[200];
  std::snprintf(line, sizeof line, "%s: %3i:=%s: %s", Text(label).c_str(), field, FieldName(field).c_str(), reference);
  if (page > 0)
    ErrorListAddLocationPoint(line, 1, field, page, column, row);
  else
    HibaNaplo(kErrorContinuation, line);
}

// The first text of field V's circuit plan (24 characters), read from its field data
// opened for the moment in a unit of its own: the current field and its loaded page stay
// as they are.
std::string TargetPlanText(int32_t field) {
  DataBaseSetNoError(10);
  const bool opened = FieldDataUnitOpenAs(field, kOtherFieldUnit, 0) == 0;
  std::string text;
  if (opened) {
    PlanDataRecord record{};
    if (PlanRecordRead(PlanDataAddress{kOtherFieldUnit, kCircuitPlanElement, 0, 1}, record) >= 0)
      text = Bounded(record.drawingNumber, 24);
    DataBaseUnitClose(kOtherFieldUnit);
  }
  DataBaseSetNoError(0);
  return text;
}

// The place of the record as the target field designates it: place prefix, name and,
// with a rail, "/" and the rail's name.
std::string RecordPlace(const PageWireRecord& r) {
  char prefix[8] = "";
  AppendPlacePrefix(prefix);
  std::string place = prefix + Bounded(r.PlaceName, sizeof r.PlaceName);
  if (r.RailNumber > 0) place += "/" + Bounded(r.RailName, sizeof r.RailName);
  return place;
}

// Foreign core mark cells: the mark bits of a cell cleared.
bool IsForeignMark(int32_t column, int32_t row) {
  const uint32_t flags = static_cast<uint32_t>(logical::LogicalWord(1, column, row));
  return (flags & kOccupied) && logical::CellContentPart(static_cast<uint32_t>(logical::LogicalWord(3, column, row))) == logical::kKindCableMark1;
}
void ClearMark(int32_t column, int32_t row) {
  *logical::LogicalWordRef(1, column, row) &= ~static_cast<int32_t>(0xF0001);
  *logical::LogicalWordRef(3, column, row) &= ~static_cast<int32_t>(0x1FFFFE);
  *logical::LogicalWordRef(4, column, row) = 0;
  logical::LogicalPageMarkChanged();
}

// Every text of the page whose graphic type has the bit, removed (erased on the screen
// while the pages are shown).
void DeleteCheckLabels(int32_t bit) {
  DrawingDataAdress(1);
  rewind_record();
  std::vector<int32_t> found;
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1))
    if (type == REC_TEXT && (GetGrafikType() & bit)) found.push_back(get_record_adress(1002));
  if (found.empty()) return;
  CommandTypeChange();
  for (int32_t at : found) {
    if (Shown()) {
      set_draw_maszk(0);
      DrawRecordOnTargets(1, at);
      set_draw_maszk(1);
    }
    set_record_sign(0, at);
  }
  set_command_arrow();
  logical::LogicalPageMarkChanged();
}

constexpr int32_t kForeignCheckLabel = 1 << 25, kCableCheckLabel = 1 << 26;
constexpr int32_t kMarkNoCable = 1, kMarkCoreBeyond = 2, kMarkCoreFree = 4;

}  // namespace

void DeleteCoreCheckLabels() { DeleteCheckLabels(kForeignCheckLabel); }
void DeleteCableCheckLabels() { DeleteCheckLabels(kCableCheckLabel); }

int32_t CoreMarkCableCheck(int32_t column, int32_t row, int32_t field, int32_t cable, int32_t core, int32_t foreign) {
  int32_t flags = 0;
  const CableStore& s = Cables();
  // The mark names its cable by its position in the index plus 1.
  if (CableFileRead(field) != 2 || cable < 1 || CableRecordRead(cable - 1, 2) != 2) {
    flags = kMarkNoCable;
  } else if (core < 1 || core > s.record.coreCount || core > kCableCoresMaximum) {
    flags = kMarkCoreBeyond;
  } else if (s.record.core[core - 1].inUse != 2) {
    flags = kMarkCoreFree;
  }
  if (flags == 0) return 0;
  // The check label: what the mark claims, beside it, with the kind of the mark.
  char label[48];
  std::snprintf(label, sizeof label, "%i/%i ?", cable, core);
  double x = 0, y = 0;
  GridCellToPoint(column, row, &x, &y);
  TextAttrib attrib{};
  attrib.color = 1;
  attrib.width = 1.5;
  attrib.height = 2.5;
  attrib.alignment = 3;
  const double position[2] = {x + 1.0, y + 1.0};
  DrawingDataAdress(1);
  SetWriteLayer(4);
  SetWriteGrafikType(raster::CableMarkTextType(field, cable, core, foreign));
  SetText(&attrib, static_cast<int32_t>(std::strlen(label)), position, label);
  const int32_t written = record_write(REC_TEXT);
  SetWriteGrafikType(0);
  if (written && Shown()) DrawRecordOnTargets(1, get_record_adress(1002));
  logical::LogicalPageMarkChanged();
  return flags;
}

void CheckFieldConnectionCoreMark(int32_t page, int32_t, int32_t column, int32_t row) {
  int32_t* link = logical::LogicalWordRef(2, column, row);
  *link &= ~static_cast<int32_t>(0xFF | 0x1FFE0000u);
  logical::LogicalPageMarkChanged();
  int32_t fourth = logical::LogicalWord(4, column, row);
  const int32_t cable = logical::LogicalCellCableIndex(&fourth);
  const int32_t core = logical::LogicalCellCoreNumber(column, row);
  if (cable == 0 || core == 0) return;
  const uint32_t content = static_cast<uint32_t>(logical::LogicalWord(3, column, row));
  const int32_t target = static_cast<int32_t>((content >> 9) & 0xFFF);
  int32_t cableField = static_cast<int32_t>((static_cast<uint32_t>(fourth) >> 25) & 0x7F);
  if (static_cast<uint32_t>(*link) & raster::kConnectorFieldHighBit) cableField += 128;
  if (Shown()) logical::LogicalCellDrawCableCore(1, column, row);
  int32_t flags = 0;
  char designation[sizeof Cables().record.fieldText + 1] = "";
  int32_t base = 0;
  {
    // The mark's cable is one of the target field's cable files.
    CableStoreKept kept;
    CableFieldFolderSet(target);
    flags = CoreMarkCableCheck(column, row, cableField, cable, core, 1);
    std::memcpy(designation, Cables().record.fieldText, sizeof Cables().record.fieldText);
    if (cableField >= 1 && cableField <= 254) base = ProjectFieldNames().indent[cableField - 1];
  }
  if (flags == 0) return;
  ErrorListAddMessage(776, page, column, row);
  char caption[64] = "";
  ElSysString(3966, caption, sizeof caption);
  if (!caption[0]) std::snprintf(caption, sizeof caption, "%s", Text("Célmező").c_str());
  char line[300];
  std::snprintf(line, sizeof line, "     %s (%i.) =%s", caption, target, FieldName(target).c_str());
  HibaNaplo(kErrorContinuation, line);
  CoreMarkCheckLines(flags, cableField, designation, cable + base, core);
}

void CoreMarkCheckLines(int32_t flags, int32_t field, const char* designation, int32_t number, int32_t core) {
  char line[300];
  std::snprintf(line, sizeof line, "     %s (%i.) =%s, %s: [%s] %i. %s=%i.", Text("Mező:.....").c_str(), field,
                FieldName(field).c_str(), Text("Kábel......").c_str(), designation, number,
                Text("Ér.......").c_str(), core);
  HibaNaplo(kErrorContinuation, line);
  for (int32_t id : {779, 778, 777}) {
    const int32_t bit = id == 779 ? kMarkCoreFree : id == 778 ? kMarkCoreBeyond : kMarkNoCable;
    if (flags & bit) HibaNaplo(kErrorContinuation, AnalysisText(id, "").c_str());
  }
}

int32_t CheckFieldConnectionCoreMarks(int32_t page, int32_t) {
  DrawingDataAdress(1);
  DeleteCoreCheckLabels();
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
      if (!WorkerKeepRunning()) return 0;
      const uint32_t flags = static_cast<uint32_t>(logical::LogicalWord(1, column, row));
      if ((flags & kOccupied) && (flags & kOrigin) &&
          logical::CellContentPart(static_cast<uint32_t>(logical::LogicalWord(3, column, row))) == logical::kKindCableMark1)
        CheckFieldConnectionCoreMark(page, 0, column, row);
    }
  return 0;
}

int32_t PlaceFieldConnectionCoreMark(int32_t clearOnly, int32_t page, int32_t column, int32_t row,
                                     int32_t targetField, int32_t cableField, int32_t cable, int32_t core,
                                     int32_t breakNumber) {
  // Arrival 16: the way the wire leaves the symbol; a stop mark, a junction or no wire
  // there leaves nowhere to put a mark.
  int32_t direction = raster::RasterNextLink(column, row, kFromSymbol);
  if (!raster::IsRasterDirection(direction)) return 1;
  int32_t c = column, r = row;
  int32_t flagged[2] = {-1, -1}, removed[2] = {-1, -1}, tenth[2] = {-1, -1};
  for (int32_t step = 1; step <= 4 * logical::kLogicalColumns; ++step) {
    if (flagged[0] < 0 && (logical::LogicalWord(1, c, r) & 2)) flagged[0] = c, flagged[1] = r;
    raster::RasterStep(&c, &r, direction);
    if (!logical::LogicalCellInside(c, r)) break;
    const bool runsOn = (static_cast<uint32_t>(logical::LogicalWord(2, c, r)) & kLinkRunsOn) != 0;
    if (IsForeignMark(c, r)) {
      ClearMark(c, r);
      if (removed[0] < 0 && !runsOn) removed[0] = c, removed[1] = r;
    }
    if (step == kSteps && !runsOn) tenth[0] = c, tenth[1] = r;
    const int32_t next = raster::RasterLinkGoesOn(c, r, direction);
    if (next == direction) continue;
    const int32_t turn = raster::RasterNextLink(c, r, direction);
    // A free point or a symbol part turns to the cell's other link; a junction, a page
    // connector or no link ends the walk.
    if (!raster::IsRasterDirection(turn)) break;
    direction = turn;
  }
  if (clearOnly) return 1;
  const int32_t* target = flagged[0] >= 0 ? flagged : removed[0] >= 0 ? removed : tenth;
  if (target[0] < 0) {
    ErrorListAddMessage(737, page, column, row);
    return 1;
  }
  const int32_t tc = target[0], tr = target[1];
  const uint32_t flags = static_cast<uint32_t>(logical::LogicalWord(1, tc, tr));
  const uint32_t content = static_cast<uint32_t>(logical::LogicalWord(3, tc, tr));
  if ((flags & kOccupied) && (flags & kOrigin) && logical::CellContentPart(content) == logical::kKindCableMark2) {
    ErrorListAddMessage(738, page, column, row);
    char reference[40] = "";
    PageGridRefFormat(page, tc, tr, reference);
    int32_t fourth = logical::LogicalWord(4, tc, tr);
    char line[160];
    std::snprintf(line, sizeof line, "%s: %i/%i. [%s]", Text("Kábel......").c_str(), logical::LogicalCellCableIndex(&fourth),
                  logical::LogicalCellCoreNumber(tc, tr), reference);
    ErrorListAddLocationPoint(line, 1, FieldUnit().currentField, page, tc, tr);
    return 1;
  }
  ClearMark(tc, tr);
  *logical::LogicalWordRef(1, tc, tr) |= static_cast<int32_t>(kForeignMarkFlags);
  *logical::LogicalWordRef(3, tc, tr) = static_cast<int32_t>((content & ~0x1FFFFEu) | (static_cast<uint32_t>(logical::kKindCableMark1) << 1) |
                                                    ((static_cast<uint32_t>(targetField) & 0xFFF) << 9));
  int32_t fourth = static_cast<int32_t>(((static_cast<uint32_t>(breakNumber) & 0x3F) << 3) |
                                        ((static_cast<uint32_t>(cableField) & 0x7F) << 25));
  logical::SetLogicalCellCableIndex(&fourth, cable);
  *logical::LogicalWordRef(4, tc, tr) = fourth;
  logical::SetLogicalCellCoreNumber(tc, tr, core);
  int32_t* link = logical::LogicalWordRef(2, tc, tr);
  *link = cableField > 127 ? (*link | static_cast<int32_t>(raster::kConnectorFieldHighBit))
                           : (*link & ~static_cast<int32_t>(raster::kConnectorFieldHighBit));
  logical::LogicalPageMarkChanged();
  return 0;
}

void RefreshFieldConnectionLabel(int32_t page, int32_t, int32_t column, int32_t row) {
  const raster::PageConnectTarget t = raster::PageConnectTargetOf(column, row);
  const int32_t current = FieldUnit().currentField;
  if ((t.field == 0 && t.page == 0 && t.column == 0) || t.field == current) return;
  if (static_cast<uint32_t>(logical::LogicalWord(2, column, row)) & raster::kConnectorLeaveBit) return;
  std::string first = Text("Hibás mező!.......");
  std::string second = "?/?";
  auto labels = [&] {
    char one[raster::kPointLabelChars + 1] = "", two[raster::kPointLabelChars + 1] = "";
    std::snprintf(one, sizeof one, "%s", first.c_str());
    std::snprintf(two, sizeof two, "%s", second.c_str());
    raster::RasterPointLabels(column, row, one, two, 1, 0, Shown() ? 1 : 0, 0, 3);
  };
  const int32_t v = t.field;
  if (v == 0) return labels();
  if (v > 254 || ProjectFieldTitles().flag[v - 1] != 2) {
    ErrorListAddMessage(682, page, column, row);
    FieldLine(v);
    return labels();
  }
  first = TargetPlanText(v);
  raster::PageWireFile file;
  if (raster::PageWireFileOpen(v, false, file) != 0) {
    ErrorListAddMessage(653, page, column, row);
    FieldLine(v);
    return labels();
  }
  PageWireRecord r{};
  bool found = false;
  while (raster::PageWireRecordNext(file, r)) {
    if (r.Page > 512 || r.Column > 80 || r.Row > 49) continue;
    if (r.Page == t.page && r.Column == t.column && r.Row == t.row) {
      found = true;
      break;
    }
  }
  const bool current240 = file.recordSize == kPageWireRecordSize;
  raster::PageWireFileClose(file);
  if (!found) {
    ErrorListAddMessage(653, page, column, row);
    LocatedLine("Mezőkapcsolat: Mező.......", v, t.page, t.column, t.row);
    return labels();
  }
  if (r.PartnerField != current || r.PartnerPage != page || r.PartnerColumn != column || r.PartnerRow != row) {
    ErrorListAddMessage(652, page, column, row);
    LocatedLine("Mezőkapcsolat: Mező.......", v, t.page, t.column, t.row);
    const int32_t pointsTo = r.PartnerField ? r.PartnerField : v;
    LocatedLine("Ahová mutat  : Mező........", pointsTo, r.PartnerPage, r.PartnerColumn, r.PartnerRow);
  }
  const int32_t f = r.PlaceField;
  if (f < 1 || f > 255) return labels();
  char text[128] = "";
  raster::ConnectionEndLabelCompose(column, row, text, RecordPlace(r).c_str(), f);
  second = text;
  const bool named = raster::AlwaysFieldDesignation() || !second.empty();
  const std::string separator = named ? " - " : "";
  if (!raster::ShowConnectionDesignations()) {
    PlaceFieldConnectionCoreMark(1, page, column, row, v, 0, 0, 0, 0);
    return labels();
  }
  switch (r.State) {
    case 1: {
      const bool marks = SettingsWord(6490) != 0;
      bool placed = false;
      if (marks)
        placed = PlaceFieldConnectionCoreMark(0, page, column, row, v, r.CableFile, r.CableIndex,
                                              static_cast<uint8_t>(r.Element.NameB[1]),
                                              static_cast<uint8_t>(r.Element.NameB[0])) == 0;
      else
        PlaceFieldConnectionCoreMark(1, page, column, row, v, 0, 0, 0, 0);
      if (!placed) second += separator + Bounded(r.Element.TextB, sizeof r.Element.TextB);
      if (current240 && (raster::ShowSecondText() || marks)) {
        const std::string other = Bounded(r.Wire.OtherEnd, sizeof r.Wire.OtherEnd);
        if (!other.empty()) {
          const bool dash = other[0] == '-';
          if (!placed)
            second += dash ? " " + other : " - " + other;
          else
            second += dash ? other : separator + other;
        }
      }
      break;
    }
    case 2:
    case 3: {
      char device[8] = "", strip[8] = "";
      AppendDevicePrefix(device);
      AppendTerminalStripPrefix(strip);
      second += device + Bounded(r.DeviceText, sizeof r.DeviceText) + strip +
                Bounded(r.Element.TextB, sizeof r.Element.TextB);
      break;
    }
    case 8: second += separator + Bounded(r.DeviceText, sizeof r.DeviceText); break;
    default: second = "?/?";
  }
  labels();
}

int32_t RefreshFieldConnectionLabels(int32_t page, int32_t) {
  ProgressInfoText(Text("Lapkapcsolat felíratok frissítése.........").c_str());
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
      if (!WorkerKeepRunning()) return 0;
      const uint32_t flags = static_cast<uint32_t>(logical::LogicalWord(1, column, row));
      if ((flags & kOccupied) && logical::CellContentPart(static_cast<uint32_t>(logical::LogicalWord(3, column, row))) == logical::kKindPageConnector)
        RefreshFieldConnectionLabel(page, 0, column, row);
    }
  PageProgressAdvance(1);
  return 0;
}
