#include "cable_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "chart_generation.h"
#include "chart_pages.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "gost_cables.h"
#include "gost_layout.h"
#include "plans/page_progress.h"
#include "plans/page_titles.h"
#include "record_api.h"
#include "settings/change_state_box.h"
#include "settings/chart_table_box.h"
#include "standins.h"
#include "stores/cable_end_text.h"
#include "stores/cable_file.h"
#include "stores/designations.h"
#include "stores/field_page_offsets.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "text_measure.h"
#include "work_area.h"
#include "volmarkmain.h"
#include "wirochart_frame.h"

namespace {

constexpr uint32_t kGostOption = 0x10000;
constexpr int32_t kSideTitleBlock = 0x1;
constexpr int kRowHeight = 12, kCoresPerLine = 48;
constexpr double kTableTop = 239;
// Settings record blocks of the table.
constexpr int kRowLine = 2976, kTickLine = 2988, kFreeTickLine = 3000;
constexpr int kNumberText = 3012, kNameText = 3064, kEndsText = 3116, kLetterText = 3168, kLabelText = 3220,
              kTypeText = 3272, kCoreText = 3324;
constexpr int kBandLine = 4913;
constexpr int kNewCableMarking = 5346;
constexpr size_t kCableLabel1 = 822, kCableLabel2 = 847, kCableLabelSize = 25;

CableTableState g_Table;

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

CableRecord& Cable() { return Cables().record; }

bool Gost() {
  const ApplDllVezMu* host = ModuleHost();
  return host && (host->SystemOptionBits & kGostOption) != 0;
}

// The side title block of the page frame: its width and height, when the frame has one.
bool SideBlock(double& width, double& height, double& pageLeft) {
  const ApplDllVezMu* host = ModuleHost();
  const StampAreaRecord* frame = host ? host->StampArea : nullptr;
  const BaseState* base = host ? host->BaseStateRecord : nullptr;
  if (!frame || !base || !(frame->Flags & kSideTitleBlock)) return false;
  width = frame->FollowX;
  height = frame->FirstY;
  std::memcpy(&pageLeft, &base->DrawingExtent[0], sizeof pageLeft);
  return true;
}

struct RowGeometry {
  bool side = false;
  double x0 = -7.3, width = 409.6, h = 0;
};

RowGeometry Geometry() {
  RowGeometry g;
  double blockWidth = 0, blockHeight = 0, pageLeft = 0;
  if (SideBlock(blockWidth, blockHeight, pageLeft)) {
    g.side = true;
    g.x0 = pageLeft + 5 + blockWidth;
    g.width = 402 - g.x0;
  }
  const ApplDllVezMu* host = ModuleHost();
  const int slot = ChartSetting(kRowLine + 8);
  if (host && host->DrawingSettingsRecord && slot >= 0 && slot < 8)
    g.h = host->DrawingSettingsRecord->LineWidths[slot] / 2;
  return g;
}

void Text(int attribOffset, double x, double y, const std::string& text, int alignment = -1) {
  TextAttrib attrib = ChartSettingBlock<TextAttrib>(attribOffset);
  if (alignment >= 0) attrib.alignment = alignment;
  TextRecordWrite(&attrib, x, y, 0.0, 0, text.c_str());
}

std::string FieldName(int fieldIndex) {
  if (fieldIndex < 0 || fieldIndex >= kFieldSlots) return "";
  return Bounded(ProjectFieldNames().designation[fieldIndex], 17);
}

int PlaceOrderOf(int place) {
  const PlaceStore& s = Places();
  if (place < 1 || place > static_cast<int>(s.records.size())) return 0;
  return s.records[static_cast<size_t>(place - 1)].order;
}

void StartPage() {
  CableTableState& t = g_Table;
  t.pageNumber += 1;
  PageLoadWithProgress(t.pageNumber);
  t.row = 0;
  PageTitleTextsWrite();
  if (t.gost) {
    GostLayoutState().halfIndex = 0;
    GostLayoutState().row = 0;
    DrawCableTableHeader();
  }
}

// The field's cables in the page's automatic title: "Kábel..=<field>:".
void AutoTitleField() {
  char word[16];
  std::snprintf(word, sizeof word, "%s", "Kábel.."_cp.c_str());
  PlanString(164, word, sizeof word);
  char text[96];
  std::snprintf(text, sizeof text, "%s=%s:", word, FieldName(g_Table.fieldIndex).c_str());
  AppendAutoTitleName(text);
}

// The label texts on the lower line of the status column, laid out as the project's
// cable-table settings say.
void LabelTexts(double x, double y) {
  CableTableIniRead(1);
  CableTableSettings& settings = ChartTableIni().current;
  const CableTableLayout& layout = CableTableActive(settings);
  const std::string label1 = Bounded(reinterpret_cast<const char*>(&Cable()) + kCableLabel1, kCableLabelSize);
  const std::string label2 = Bounded(reinterpret_cast<const char*>(&Cable()) + kCableLabel2, kCableLabelSize);
  switch (layout.set) {
    case 2:
      Text(kLabelText, x, y, label1 + Bounded(layout.separator, sizeof layout.separator) + label2, 3);
      return;
    case 1:
      Text(kLabelText, x, y, label1, 3);
      Text(kLabelText, x + 50, y, label2, 5);
      return;
    case 0:
      Text(kLabelText, x, y, label1, 3);
      Text(kLabelText, x + layout.size, y, label2, 3);
      return;
    default: Text(kLabelText, x, y, label1, 3); return;
  }
}

}  // namespace

CableTableState& CableTables() { return g_Table; }

bool CableTableStateListed(int state) {
  if (!ChartSetting(kNewCableMarking)) return true;
  if (state < 1 || state >= kChangeStateMarkCount) return true;
  return (static_cast<uint32_t>(ChartSetting(kCableMarkTable.optionOffset)) & kMarkRowBits[state]) != 0;
}

int CableTableRowsPerPage(bool sideBlock, double blockHeight) {
  if (!sideBlock) return 20;
  return 20 - static_cast<int>(std::ceil((blockHeight - 24) / kRowHeight));
}

int CableTableCoreColumn(int x) {
  const uint8_t* s = ChartSettings();
  return (s && (s[12] & 2)) ? x / 10 + 1 : x / 5 + 1;
}

void NextCableTableRow() {
  CableTableState& t = g_Table;
  bool started = false;
  if (t.row == -1) {
    StartPage();
    started = true;
  } else if (!t.gost) {
    if (t.row + 1 < t.rowsPerPage) {
      t.row += 1;
      return;
    }
    PageSaveWithProgress(t.pageNumber, 1);
    StartPage();
    started = true;
  } else {
    GostLayout& l = GostLayoutState();
    if (GostCoreLineCount() + l.row < t.rowsPerPage) return;
    if (l.halfIndex > 0 || !GostTwoHalves()) {
      PageSaveWithProgress(t.pageNumber, 1);
      StartPage();
    } else {
      l.row = 0;
      l.halfIndex = 1;
      DrawCableTableHeader();
    }
    started = true;
  }
  if (started) AutoTitleField();
}

void BuildCableTableRows(int cable) {
  CableTableState& t = g_Table;
  const CableRecord& r = Cable();
  const int field = t.fieldIndex + 1;
  const int number = cable + 1 + (t.fieldIndex >= 0 && t.fieldIndex < kFieldSlots ? ProjectFieldNames().indent[t.fieldIndex] : 0);
  char text[320];
  std::snprintf(text, sizeof text, "%i.", number);
  AppendAutoTitleName(text);
  int p1 = 0, r1 = 0, p2 = 0, r2 = 0;
  const int swapped = CableEndsGet(cable, &p1, &r1, &p2, &r2, static_cast<int>(Places().records.size()), PlaceOrderOf);
  const int current = FieldUnit().currentField;
  const std::string from = CableEndSignText(r, current, p1, r1, swapped);
  const std::string to = CableEndSignTextReversed(r, current, p2, r2, swapped);
  char letter[8] = "";
  const int code = cable >= 0 && cable < kCableIndexEntries ? Cables().index[cable].marks.sign : 0;
  if (code >= 1) NumberToLetterCode(code - 1, 1, letter, 3);
  const WirochartModuleState& m = WirochartModule();
  const std::string name = Bounded(r.fieldText, sizeof r.fieldText);
  std::snprintf(text, sizeof text, "%s%i. %s:%i. [%s] %s%s - %s%s /%s.", m.fieldText, field, m.cableText, number,
                name.c_str(), ModuleString(153).c_str(), from.c_str(), ModuleString(154).c_str(), to.c_str(), letter);
  ProgressStatusText(text);
  if (t.gost) {
    DrawTableRows(number, from, to);
    return;
  }
  const RowGeometry g = Geometry();
  double y = kTableTop - (t.row * kRowHeight + kRowHeight);
  const int cores = std::clamp<int>(r.coreCount, 0, kCableCoresMaximum);
  const int lines = cores <= kCoresPerLine ? 1 : cores <= 2 * kCoresPerLine ? 2 : 3;
  const int state = r.zero78;
  const bool marking = ChartSetting(kNewCableMarking) != 0;
  const uint32_t flags = static_cast<uint32_t>(ChartSetting(kCableMarkTable.optionOffset));
  if (marking && state < kChangeStateMarkCount && (flags & kMarkFillBits[state]))
    ChartFilledRectangle(kBandLine, ChartSettingBlock<BrushAttrib>(kCableMarkTable.marks[state].fill), g.x0,
                         y + kRowHeight - g.h + 0.05, g.width, lines * kRowHeight - 2 * g.h + 0.12);
  double x = g.x0;
  if (!g.side) {
    std::snprintf(text, sizeof text, "%i", number);
    Text(kNumberText, g.x0 + 1, y + 6, text);
    x += 12;
  }
  Text(kNameText, x, y + 6, name);
  const double endsX = x + (g.side ? 23.5 : 26);
  Text(kEndsText, endsX, y + 9, from);
  Text(kEndsText, endsX, y + 3, to);
  Text(kLetterText, endsX + 25, y + 6, letter, 4);
  const double firstCoreX = g.x0 + (g.side ? 50.5 : 64.8);
  const int16_t pageOffset = field >= 1 && field < kFieldSlots ? FieldPageNumberOffsets[field] : 0;
  for (int c = 0; c < cores; ++c) {
    const int n = c % kCoresPerLine + 1;
    if (c > 0 && n == 1) {
      GostLine(kRowLine, g.x0, y, g.x0 + g.width, y);
      NextCableTableRow();
      y = kTableTop - (t.row * kRowHeight + kRowHeight);
      std::snprintf(text, sizeof text, "(+%i)", c);
      Text(kCoreText, firstCoreX + 6 - 1 - 3, y + 9 - 1.5, text, 5);
      char more[64] = "";
      PlanString(247, more, sizeof more);
      Text(kCoreText, firstCoreX + 6 - 1 - 3, y + 3 + 1.5, more, 5);
    }
    const double cx = firstCoreX + 6 * n;
    const CableCore& core = r.core[c];
    if (core.inUse) {
      GostLine(kTickLine, cx - 3, y + 6, cx + 3, y + 6);
      std::snprintf(text, sizeof text, "%i", core.page + pageOffset);
      Text(kCoreText, cx, y + 9, text, 4);
      std::snprintf(text, sizeof text, "%i", CableTableCoreColumn(core.column));
      Text(kCoreText, cx, y + 3, text, 4);
    } else {
      GostLine(kFreeTickLine, cx - 3, y + 6, cx + 3, y + 6);
    }
  }
  GostLine(kRowLine, g.x0, y, g.x0 + g.width, y);
  const double statusX = g.x0 + (g.side ? 342.5 : 357);
  if (marking && state < kChangeStateMarkCount && (flags & kMarkTextBits[state])) {
    const ChangeStateMarkFields& mark = kCableMarkTable.marks[state];
    const std::string stateText = Bounded(reinterpret_cast<const char*>(ChartSettings()) + mark.characters, 31);
    Text(mark.text, statusX, y + 6, stateText);
  }
  Text(kTypeText, statusX, y + 9, Bounded(r.name, sizeof r.name));
  LabelTexts(statusX, y + 3);
}

void GenerateCableTables() {
  CableTableState& t = g_Table;
  CableTableSettingsReset();
  t.gost = Gost();
  t.rowsPerPage = 20;
  if (t.gost) {
    SetChartPageKind(kCableTablePages);
    PageLoadWithProgress(1);
    GostSizesSet(2);
    GostLayout& l = GostLayoutState();
    l.halfIndex = -1;
    l.row = 0;
    const GostPageGeometry g = GostPage();
    t.rowsPerPage = static_cast<int>(std::trunc((g.height - 5 - 5 - g.blockHeight - 6 - l.headerHeight) * 0.5));
  } else {
    double blockWidth = 0, blockHeight = 0, pageLeft = 0;
    const bool side = SideBlock(blockWidth, blockHeight, pageLeft);
    t.rowsPerPage = CableTableRowsPerPage(side, blockHeight);
  }
  SetChartPageKind(kCableTablePages);
  t.row = -1;
  t.fieldIndex = -1;
  PageCountsLoad();
  FieldPageNumberOffsetsLoad();
  t.pageNumber = 0;
  if (ChartSetting(4897)) FieldConnectionCablesStandIn();
  if (WorkerKeepRunning()) {
    ProgressInfoText(ModuleString(152).c_str());
    uint8_t marked[256];
    std::memset(marked, 0xff, sizeof marked);
    PlaceFieldsMark(marked);
    for (int i = 0; i < 254 && WorkerKeepRunning(); ++i) {
      if (marked[i + 1] != 2 || CableFileRead(i + 1) == -1) continue;
      t.fieldIndex = i;
      CableFileReadsHeld held;
      for (int j = 0; j < kCableIndexRead && WorkerKeepRunning(); ++j) {
        if (CableRecordRead(j, 2) != 2 || !CableTableStateListed(Cable().zero78)) continue;
        if (t.gost) CoreLabelsCollect();
        NextCableTableRow();
        if (!WorkerKeepRunning()) break;
        BuildCableTableRows(j);
      }
      // The next field's cables begin on a page of their own.
      if (!t.gost && t.row >= 0) t.row = t.rowsPerPage;
    }
  }
  if (WorkerKeepRunning() && t.pageNumber > 0) PageSaveWithProgress(t.pageNumber, 1);
}
