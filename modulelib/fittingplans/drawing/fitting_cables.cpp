// The cable step of a place's fitting plan: the blocks of the cables that end on the
// place, newspaper fashion in page columns, their headers and the page switches.
#include "fitting_cables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "block_cables.h"
#include "change_marks.h"
#include "../model/core_connections.h"
#include "cp1250.h"
#include "fittingplans/fitting_plans.h"
#include "../model/fitting_settings.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "fittingplans/junction_chaining.h"
#include "line_draw.h"
#include "marked_plans.h"
#include "moduleentry/progress_dialogs.h"
#include "optical_data.h"
#include "plans/error_log.h"
#include "plans/page_progress.h"
#include "plans/page_titles.h"
#include "pointfiles/field_settings.h"
#include "pointfiles/point_files.h"
#include "segbase.h"
#include "stores/cable_end_text.h"
#include "stores/cable_file.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/fitting_settings_defaults.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "../model/wire_list.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr int kCableEndText = 226;
constexpr int kBlockFrameLine = 1548;
constexpr int kHeaderLine = 1560;
constexpr int kRowLine = 1572;
constexpr int kLabelText = 1816;
constexpr int kValueText = 1868;
constexpr int kCableListWord = 4529;
constexpr int kCoreMarkingWidth = 4649;
constexpr int kSecondCableListWord = 8988;
constexpr int kSecondMarkingWidth = 9310;
constexpr int kOpticalWord = 9254;
constexpr int32_t kCableProgressText = 151;
constexpr int32_t kPageTitleText = 26;

bool Running() { return WorkerKeepRunning(); }


bool CoreMarkingShown() { return (FittingSettingWord(kCableListWord) & 0x2000) != 0; }
bool SecondMarkingShown() { return (FittingSettingWord(kSecondCableListWord) & 0x2001) == 0x2001; }
bool OpticalShown() { return (FittingSettingWord(kOpticalWord) & 0x2000) != 0; }

std::string Plan(int32_t id) {
  char text[128] = "";
  PlanString(id, text, sizeof text);
  return text;
}


std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

int32_t CurrentPage() { return CurrentFieldState().pageNumber; }

// The title rows are off the rows of page 1.
int32_t AvailableRows(bool evenOnPageZero) {
  const CablePageMetrics& m = CableMetrics();
  const int32_t page = CurrentPage();
  return (evenOnPageZero ? page <= 1 : page == 1) ? m.rows - m.titleRows : m.rows;
}

// The next page loaded, with the generated field and place current for the load.
void NextCablePage() {
  CableLayoutState& s = CableLayout();
  FieldStateRecord& state = CurrentFieldState();
  uint8_t* settings = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
  const uint8_t keptField = settings[kFitFieldByte];
  const bool other = keptField != s.field && s.field > 0;
  if (other) settings[kFitFieldByte] = static_cast<uint8_t>(s.field);
  state.pageNumber = static_cast<int16_t>(state.pageNumber + 1);
  PageLoadWithProgress(state.pageNumber);
  if (other) settings[kFitFieldByte] = keptField;
  AppendAutoTitleName(Plan(kPageTitleText).c_str());
}

void PageClose() {
  Order_Markered_Elems();
  PageSaveWithProgress(CurrentPage(), 1);
}

void Line(int offset, double x1, double y1, double x2, double y2) {
  ListPageLineWrite(FittingSettingLine(offset), x1, y1, x2, y2);
}

void Text(TextAttrib& attrib, double x, double y, const std::string& text) {
  ListPageTextWrite(attrib, x, y, text.c_str());
}

// The marking columns' parameter sets get their defaults when out of range; the record is
// then changed.
void CableListParametersCheck() {
  ProjectSettingsRecord& record = CurrentProjectSettings();
  if (FittingSignBlocksCheck(record)) reinterpret_cast<uint8_t*>(&record)[0] = 1;
}

// Where the cable's first and second ends lie.
struct Ends {
  int place1, rail1, place2, rail2;
};
Ends EndsOf(int32_t cable) {
  const CableIndexEntry& e = Cables().index[cable];
  return {e.place1, e.rail1, e.place2, e.rail2};
}

bool HasRails() {
  const int32_t place = FittingGeneration().currentPlace;
  const PlaceStore& places = Places();
  return place >= 1 && static_cast<size_t>(place) <= places.records.size() &&
         places.records[static_cast<size_t>(place - 1)].kind == 2;
}

// The rail the cable end counts on: none off a place without rails.
bool EndHere(int place, int rail) {
  const int32_t current = FittingGeneration().currentPlace;
  if (place != current) return false;
  return !HasRails() || rail == CurrentFieldState().placeMark;
}

void ProgressLine(int32_t number, const CableRecord& r, const std::string& thisEnd, const std::string& otherEnd) {
  char line[300];
  std::snprintf(line, sizeof line, "%s=%5i. [%s] - %s%s - %s%s;", cp1250::FromUtf8("Kábel..").c_str(), number,
                Field(r.fieldText, sizeof r.fieldText).c_str(), ModuleString(153).c_str(), thisEnd.c_str(),
                ModuleString(154).c_str(), otherEnd.c_str());
  ProgressStatusText(line);
}

}  // namespace

CablePageMetrics& CableMetrics() {
  static CablePageMetrics metrics;
  return metrics;
}

CableLayoutState& CableLayout() {
  static CableLayoutState state;
  return state;
}

int32_t& CableHeaderRows() {
  static int32_t rows = 12;
  return rows;
}

void CablePageMetricsSet() {
  CablePageMetrics& m = CableMetrics();
  m = CablePageMetrics{};
  double limits[4];
  const StampAreaRecord* frame = nullptr;
  if (!FittingPageFrame(limits, &frame)) return;
  const double width = limits[2] - limits[0], height = limits[3] - limits[1];
  m.leftX = limits[0] + 10 + frame->FollowX;
  m.topY = limits[3] - 10;
  m.rows = static_cast<int32_t>(std::trunc((height - 20 - frame->FollowY) / 5));
  m.columns = static_cast<int32_t>(std::trunc((width - 20 - frame->FollowX) / 5)) - 19;
  m.titleRows = static_cast<int32_t>(std::trunc((frame->FirstY - frame->FollowY) / 5));
}

double CableOptionalWidth() {
  double w = 0;
  if (CoreMarkingShown()) w += FittingSettingDouble(kCoreMarkingWidth);
  if (SecondMarkingShown()) w += FittingSettingDouble(kSecondMarkingWidth);
  return w;
}

void CableBlockSize(int32_t& rows, int32_t& columns, int32_t firstPart) {
  const int32_t available = AvailableRows(true);
  const int32_t cores = Cables().record.coreCount;
  const int32_t header = firstPart ? CableHeaderRows() : 3;
  // The drawing covers two to four core columns: a cable that would need more is drawn
  // in four, running below the page.
  for (columns = 2;; ++columns) {
    rows = (cores + columns - 1) / columns + header;
    if (available >= rows || columns == 4) break;
  }
}

void PlaceCableBlock(int32_t& row, int32_t& column, int32_t& columnCount, int32_t cable, int32_t firstPart) {
  CableLayoutState& s = CableLayout();
  const CablePageMetrics& m = CableMetrics();
  const double optional = CableOptionalWidth();
  int32_t rows = 0, columns = 2;
  if (row == -1) {
    NextCablePage();
    CableBlockSize(rows, columns, firstPart);
    row = 0;
    column = 0;
    columnCount = columns;
    s.lastHeight = rows;
  } else {
    row += s.lastHeight;
    if (firstPart) {
      row += 2;
      CableBlockSize(rows, columns, 1);
    } else {
      CableBlockSize(rows, columns, 0);
      rows -= 2;
    }
    if (AvailableRows(false) < rows + row) {
      row = 0;
      const int32_t step = columnCount == 4 ? 39 : columnCount == 3 ? 30 : 20;
      column += step + static_cast<int32_t>(std::trunc((columnCount * optional + 2.5) / 5));
      columnCount = columns;
    } else {
      columnCount = std::max(columnCount, columns);
    }
    const int32_t reserve = (columnCount == 4 ? 19 : columnCount == 3 ? 9 : 0) +
                            static_cast<int32_t>(std::trunc((columnCount * optional + 2.5) / 5));
    if (column > m.columns - reserve) {
      PageClose();
      NextCablePage();
      row = column = 0;
      if (CurrentPage() == 2 && columnCount > 2) {
        CableBlockSize(rows, columns, firstPart);
        columnCount = columns;
      }
    }
    s.lastHeight = firstPart || row == 0 ? rows : rows - 2;
  }
  char number[24];
  std::snprintf(number, sizeof number, " %i.", FittingCableNumberBase(Cables().currentFile) + cable);
  AppendAutoTitleName(number);
  ++s.blocks;
}

namespace {

// The connector type of a cable end from its 12-byte connector code.
std::string ConnectorTypeText(const CableEndBlock& end) {
  int32_t code[3] = {};
  std::memcpy(code, end.value0, sizeof code);
  char type[64] = "", nature[64] = "";
  GetOpticalJackTypeText(code[0], code[1], code[2], type, sizeof type, nature, sizeof nature);
  return type;
}

std::string ConnectorRowText(const std::string& designation, const CableEndBlock& end) {
  const std::string type = ConnectorTypeText(end);
  return "[" + designation + "]" + (type.empty() ? "" : " " + type);
}

}  // namespace

void DrawFittingCables(int32_t& row, int32_t& column, int32_t& columnCount, int32_t cable, int32_t side,
                       int32_t firstPart) {
  const CablePageMetrics& m = CableMetrics();
  PlaceCableBlock(row, column, columnCount, cable, firstPart);
  int32_t rows = 0, K = 2;
  CableBlockSize(rows, K, firstPart);
  const CableRecord r = Cables().record;
  const int32_t cores = std::min<int32_t>(r.coreCount, kCableCoresMaximum);
  const int32_t perColumn = (cores + K - 1) / K;
  const int32_t H = CableHeaderRows();
  const int32_t Hh = firstPart ? H : row == 0 ? 3 : 1;
  const double optional = CableOptionalWidth();
  const double columnWidth = 47.5 + optional;
  const double x0 = m.leftX + 5.0 * column, y0 = m.topY - 5.0 * row;
  const double W = K * columnWidth;
  const double x1 = x0 + columnWidth;
  const double bottom = y0 - 5.0 * (Hh + perColumn);
  const int32_t number = FittingCableNumberBase(Cables().currentFile) + cable;
  const int32_t field = FittingSettingByte(kFitFieldByte);
  SelectCable(field, Cables().currentFile, cable + 1, x0, bottom, W, y0 - bottom);
  const LineAttrib frameLine = FittingSettingLine(kBlockFrameLine);
  WorkPolylineRectangle(&frameLine, x0, bottom, W, y0 - bottom);
  WorkPolylineWrite(0, 0);
  if (ProgressOption(kOptionShowPages)) LineDraw(3);

  const Ends e = EndsOf(cable);
  const bool firstEnd = side == 2;
  const std::string thisEnd = firstEnd ? CableEndSignText(r, field, e.place1, e.rail1, 0)
                                       : CableEndSignTextReversed(r, field, e.place2, e.rail2, 0);
  const std::string otherEnd = firstEnd ? CableEndSignTextReversed(r, field, e.place2, e.rail2, 0)
                                        : CableEndSignText(r, field, e.place1, e.rail1, 0);
  char numberText[24];
  std::snprintf(numberText, sizeof numberText, "%i.", number);
  const std::string name = Field(r.fieldText, sizeof r.fieldText);
  TextAttrib label = FittingSettingText(kLabelText), value = FittingSettingText(kValueText);
  label.alignment = value.alignment = 3;
  int32_t labelRow = 2;
  if (firstPart) {
    Line(kHeaderLine, x0, y0 - 5.0 * H, x0 + W, y0 - 5.0 * H);
    for (int32_t i = 1; i < perColumn; ++i) Line(kRowLine, x0, y0 - 5.0 * (H + i), x0 + W, y0 - 5.0 * (H + i));
    Line(kBlockFrameLine, x0, y0 - 5.0 * (H - 2), x0 + W, y0 - 5.0 * (H - 2));
    for (int32_t k = 1; k < K; ++k)
      Line(kHeaderLine, x0 + k * columnWidth, y0 - 5.0 * (H - 2), x0 + k * columnWidth, bottom);
    char letter[8] = "";
    const int32_t letterNumber = Cables().index[cable].marks.sign;
    if (letterNumber >= 1) NumberToLetterCode(letterNumber - 1, 0, letter, sizeof letter);
    char cores[16];
    std::snprintf(cores, sizeof cores, "%i.", r.coreCount);
    const std::string rowsText[9][2] = {
        {Plan(12), name},
        {Plan(13), numberText},
        {Plan(14), thisEnd},
        {Plan(15), otherEnd},
        {Plan(16), letter},
        {Plan(17), Field(r.typeName, 25)},
        {Plan(18), cores},
        {Plan(19), Field(r.groupName, 25)},
        {Plan(20), CableKindText(static_cast<int8_t>(r.zero78))},
    };
    for (int i = 0; i < 9; ++i) {
      const double y = y0 - 2.5 - 5.0 * i;
      Text(label, x0 + 1.5, y, rowsText[i][0]);
      Text(value, x1 + 1.5, y, rowsText[i][1]);
    }
    Text(value, x0 + 1.5, y0 - 2.5 - 5.0 * 9, Field(r.name, sizeof r.name));
    if (H >= 16) {
      Line(kHeaderLine, x0, y0 - 50, x0 + W, y0 - 50);
      TextAttrib optical = label;
      optical.alignment = 5;
      int32_t fiber = 0, wave = 0;
      std::memcpy(&fiber, r.optical, 4);
      std::memcpy(&wave, r.optical + 4, 4);
      char nature[64] = "", size[64] = "", waveText[64] = "";
      GetOpticalFiberText(fiber, wave, 0, 0, nature, sizeof nature, size, sizeof size, waveText, sizeof waveText);
      const std::string opticalRows[4][2] = {{Plan(275), ""},
                                             {Plan(276), nature},
                                             {Plan(277) + ":", std::string(size) + "[\xB5m]"},
                                             {Plan(278) + ":", std::string(waveText) + "[nm]"}};
      for (int i = 0; i < 4; ++i) {
        const double y = y0 - 2.5 - 5.0 * (10 + i);
        Text(optical, x1, y, opticalRows[i][0]);
        Text(value, x1 + 1.5, y, opticalRows[i][1]);
      }
      if (H >= 19) {
        Line(kHeaderLine, x0, y0 - 70, x0 + W, y0 - 70);
        std::string connectors = Plan(279);
        if (r.flags & 8) connectors += ":" + Plan(280);
        Text(optical, x1, y0 - 72.5, connectors);
        Text(optical, x1, y0 - 77.5, Plan(272) + ":");
        const CableEndBlock& here = r.end[firstEnd ? 0 : 1];
        const CableEndBlock& there = r.end[firstEnd ? 1 : 0];
        Text(value, x1 + 1.5, y0 - 77.5, ConnectorRowText(thisEnd, here));
        Text(value, x1 + 1.5, y0 - 82.5, ConnectorRowText(otherEnd, there));
      }
    }
    ProgressLine(number, r, thisEnd, otherEnd);
    labelRow = H - 1;
  } else {
    Line(kBlockFrameLine, x0, y0 - 5, x0 + W, y0 - 5);
    for (int32_t k = 1; k < K; ++k) Line(kHeaderLine, x0 + k * columnWidth, y0 - 5, x0 + k * columnWidth, bottom);
    if (row == 0) Line(kBlockFrameLine, x0, y0 - 15, x0 + W, y0 - 15);
    Text(label, x0 + 1.5, y0 - 2.5, Plan(225));
    if (row == 0) Text(value, x1 + 1.5, y0 - 2.5, name + " / " + numberText);
  }
  // The column heads: in the row after the header texts.
  if (firstPart || row == 0) {
    const double y = y0 - 2.5 - 5.0 * (labelRow - 1);
    for (int32_t k = 0; k < K; ++k) {
      const double start = x0 + k * columnWidth + 1.5;
      const double endX = start + 7 + optional;
      Text(label, start, y, Plan(18));
      Text(label, endX, y, Plan(24));
      Text(label, endX + 22, y, Plan(46));
      Text(label, endX + 22 + 14, y, Plan(25));
      if (CoreMarkingShown()) Text(label, start + 7, y, Plan(248));
      if (SecondMarkingShown())
        Text(label, start + 7 + (CoreMarkingShown() ? FittingSettingDouble(kCoreMarkingWidth) : 0), y, Plan(281));
    }
  }
  char progress[120];
  std::snprintf(progress, sizeof progress, "%s=%5i. [%s]", cp1250::FromUtf8("Kábel..").c_str(), number,
                name.c_str());
  for (int32_t i = 1; i <= perColumn && Running(); ++i) {
    const double y = y0 - 5.0 * Hh - 2.5 - 5.0 * (i - 1);
    for (int32_t k = 0; k < K; ++k) {
      const int32_t n = i + k * perColumn;
      if (n > cores) break;
      const double start = x0 + k * columnWidth;
      MarkChangedCore(n, start, y - 2.5, columnWidth, 5);
      DrawCoreRow(cable, side, n, y, number, name.c_str(), start + 1.5, start + 1.5 + 7 + optional,
                  start + 1.5 + 7 + optional + 22, progress);
    }
  }
}

void DrawPlaceCables(int32_t& row, int32_t& column, int32_t& columnCount) {
  CableStore& c = Cables();
  const bool rails = HasRails();
  const int32_t currentRail = CurrentFieldState().placeMark;
  for (int32_t cable = 0; cable < kCableIndexRead && Running(); ++cable) {
    if (c.index[cable].offset == 0 || CableRecordRead(cable, 2) != 2) continue;
    int32_t& H = CableHeaderRows();
    H = 12;
    if (OpticalShown() && (c.record.flags & 1)) H = (c.record.flags & 2) ? 19 : 16;
    const Ends e = EndsOf(cable);
    auto drawBoth = [&](int32_t firstSide, int otherPlace, int otherRail) {
      DrawFittingCables(row, column, columnCount, cable, firstSide, 1);
      if (otherPlace == FittingGeneration().currentPlace) {
        if (rails) CurrentFieldState().placeMark = static_cast<uint8_t>(otherRail);
        DrawFittingCables(row, column, columnCount, cable, firstSide == 2 ? 1 : 2, 0);
        CurrentFieldState().placeMark = static_cast<uint8_t>(currentRail);
      }
      c.index[cable].rail1 = c.index[cable].rail2 = -1;
    };
    if (EndHere(e.place1, e.rail1)) drawBoth(2, e.place2, e.rail2);
    else if (EndHere(e.place2, e.rail2)) drawBoth(1, e.place1, e.rail1);
  }
}

void GenerateFittingCables() {
  FittingGenerationState& fg = FittingGeneration();
  if (fg.choice != kFitGenerateCables && !(fg.choice == kFitGenerateAll && FittingSettingWord(kFitCablesOption) != 0))
    return;
  MarkCablePassDone();
  CableListParametersCheck();
  CableLayoutState& s = CableLayout();
  s = CableLayoutState{};
  s.field = FittingSettingByte(kFitFieldByte);
  s.place = fg.currentPlace;
  ProgressInfoText(ModuleString(kCableProgressText).c_str());
  CablePageMetricsSet();
  const CableStoreKept cables;
  PlaceConnectionPass pass;
  if (!Running() || !pass.Open()) return;
  LoadFieldSettingsRecord(fg.currentPlace);
  CoreConnectionsClear();
  const PageWireRecordsHeld pageWires;
  CurrentFieldState().placeMark = 0;
  CableHeaderRows() = 12;
  uint8_t fields[255];
  std::memset(fields, 255, sizeof fields);
  PlaceFieldsMark(fields);
  CableFieldFolderSet(s.field > 0 ? s.field : FieldUnit().currentField);
  const PlaceRecord* place = fg.currentPlace >= 1 && static_cast<size_t>(fg.currentPlace) <= Places().records.size()
                                 ? &Places().records[static_cast<size_t>(fg.currentPlace - 1)]
                                 : nullptr;
  for (int32_t f = 1; f <= 254 && Running(); ++f) {
    if (fields[f] == 255 || CableFileRead(f) != 2) continue;
    ReadPlaceCoreConnections(f);
    if (place && place->kind == 2) {
      for (int32_t rail = 1; rail <= kPlaceRails && Running(); ++rail) {
        if (place->railName[rail - 1][0] == '.') continue;
        CurrentFieldState().placeMark = static_cast<uint8_t>(rail);
        DrawPlaceCables(s.row, s.column, s.columnCount);
      }
      CurrentFieldState().placeMark = 0;
    } else {
      DrawPlaceCables(s.row, s.column, s.columnCount);
    }
  }
  if (!Running()) return;
  CollectForeignCablesForPlan(&s);
  if (s.blocks > 0 && Running()) PageClose();
}

}  // namespace fittingplans
