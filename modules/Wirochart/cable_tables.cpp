#include "wirochart_cable_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "chart_generation.h"
#include "chart_pages.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "fittingplans/fitting_plans.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "moduleentry/progress_dialogs.h"
#include "gost_cables.h"
#include "gost_layout.h"
#include "cablelists/page_wire_reader.h"
#include "plans/error_log.h"
#include "plans/page_progress.h"
#include "plans/page_titles.h"
#include "record_api.h"
#include "settings/change_state_box.h"
#include "settings/chart_table_box.h"
#include "stores/cable_end_text.h"
#include "stores/cable_file.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "cableentry/cable_entry_list.h"
#include "stores/field_page_offsets.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "text_draw.h"
#include "text_measure.h"
#include "work_area.h"
#include "volmarkmain.h"
#include "wirochart_frame.h"

using namespace modulekit;
using namespace modulelib;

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
  const BaseState* base = ModuleBaseState();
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
  if (ProgressOption(kOptionShowPages)) TextDraw(3);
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
  char planText[sizeof word] = "";
  PlanString(164, planText, sizeof planText);
  if (planText[0]) std::memcpy(word, planText, sizeof word);
  char text[96];
  std::snprintf(text, sizeof text, "%s=%s:", word, FieldName(g_Table.fieldIndex).c_str());
  AppendAutoTitleName(text);
}

// The label texts on the lower line of the status column, laid out as the project's
// cable-table settings say.
void LabelTexts(double x, double y) {
  settings::CableTableIniRead(1);
  settings::CableTableSettings& settings = settings::ChartTableIni().current;
  const settings::CableTableLayout& layout = settings::CableTableActive(settings);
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

// The core-end table, taken level by level on first use.
struct CableLevel {
  std::unique_ptr<CoreEnds> cable[kCableIndexRead];
};
struct FieldLevel {
  std::unique_ptr<CableLevel> field[255];
};
std::unique_ptr<FieldLevel> g_CoreEnds[255];
bool g_CoreEndsTaken = false;

constexpr int kFieldCablesSwitch = 4897, kFieldCablesAtEnd = 4901, kFieldHeadingPage = 4905,
              kFieldHeadingSwitch = 4909;
constexpr int kFieldHeadingFill = 4925, kFieldHeadingText = 4941, kFieldNameText = 4993;
constexpr int32_t kGridLocation = 1;

std::string ModuleText(int32_t id) { return ModuleString(id); }

std::string GridRef(int field, int page, int x, int y) {
  char text[32] = "";
  const int16_t offset = field >= 1 && field < kFieldSlots ? FieldPageNumberOffsets[field] : 0;
  PageGridRefFormat(page + offset, x, y, text);
  return text;
}

// A page connection file opened with its error: 421 missing or empty, 422 another
// signature.
// 0 open, 422 another signature, 421 missing or empty; `missing` tells a file that is not
// there from one that holds no signature.
int PageWireOpen(cablelists::PageWireReader& file, int field, bool* missing = nullptr) {
  const std::string path = cablelists::FieldPageWirePath(field);
  const int opened = file.Open(path.c_str());
  if (missing) *missing = opened == 759 && GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES;
  return opened == 0 ? 0 : opened == 760 ? 422 : 421;
}

// A started page is closed: the next row starts a new page.
void ClosePage() {
  if (!g_Table.gost && g_Table.row >= 0) g_Table.row = g_Table.rowsPerPage;
}

}  // namespace

CableTableState& CableTables() { return g_Table; }

int CoreEndStore(int f, int g, int cable, int core, int page, int x, int y) {
  if (f < 1 || f > 255 || g < 1 || g > 255 || cable < 1 || cable > kCableIndexRead || core < 1 ||
      core > kCableCoresMaximum || page < 1 || page > 512 || x < 0 || x > 80 || y < 0 || y > 49)
    return 1;
  std::unique_ptr<FieldLevel>& byF = g_CoreEnds[f - 1];
  if (!byF) byF.reset(new (std::nothrow) FieldLevel());
  if (!byF) return 1;
  std::unique_ptr<CableLevel>& byG = byF->field[g - 1];
  if (!byG) byG.reset(new (std::nothrow) CableLevel());
  if (!byG) return 1;
  std::unique_ptr<CoreEnds>& ends = byG->cable[cable - 1];
  if (!ends) ends.reset(new (std::nothrow) CoreEnds());
  if (!ends) return 1;
  g_CoreEndsTaken = true;
  ends->page[core - 1] = static_cast<int16_t>(page);
  ends->x[core - 1] = static_cast<uint8_t>(x);
  ends->y[core - 1] = static_cast<uint8_t>(y);
  return 0;
}

const CoreEnds* CoreEndsOf(int f, int g, int cable) {
  if (f < 1 || f > 255 || g < 1 || g > 255 || cable < 1 || cable > kCableIndexRead) return nullptr;
  const FieldLevel* byF = g_CoreEnds[f - 1].get();
  const CableLevel* byG = byF ? byF->field[g - 1].get() : nullptr;
  return byG ? byG->cable[cable - 1].get() : nullptr;
}

bool CoreEndTableExists() { return g_CoreEndsTaken; }

void CoreEndTableFree() {
  for (std::unique_ptr<FieldLevel>& f : g_CoreEnds) f.reset();
  g_CoreEndsTaken = false;
}

int ReadChartPageWireFile() {
  const int current = FieldUnit().currentField;
  cablelists::PageWireReader file;
  if (const int error = PageWireOpen(file, current)) {
    ErrorListAddMessage(error, -1, -1, -1);
    return 1;
  }
  PageWireRecord r{};
  while (WorkerKeepRunning() && file.Next(r)) {
    if (!cablelists::PageWireRecordOnGrid(r) || r.PartnerField == 0 || r.PartnerField == current || r.PartnerPage == 0 ||
        r.State == 1)
      continue;
    ReadChartPageWire(r);
  }
  return 0;
}

void ReadChartPageWire(const PageWireRecord& r) {
  const int current = FieldUnit().currentField;
  const int f = r.PartnerField;
  const std::string farName = FieldName(f - 1);
  if (WorkerShowTexts()) {
    const std::string text = "=" + FieldName(current - 1) + "  : " + GridRef(current, r.Page, r.Column, r.Row) +
                             " -> =" + farName;
    ProgressStatusText(text.c_str());
  }
  cablelists::PageWireReader file;
  bool missing = false;
  if (const int error = PageWireOpen(file, f, &missing)) {
    ErrorListAddMessage(error, -1, -1, -1);
    // An empty file is told by its code alone.
    if (error == 422 || missing) HibaNaplo(-1024, (ModuleText(439) + farName).c_str());
    return;
  }
  PageWireRecord q{};
  bool found = false;
  while (file.Next(q)) {
    if (!cablelists::PageWireRecordOnGrid(q) || q.PartnerField == 0 || q.PartnerField == f) continue;
    const bool back = q.PartnerField == current && q.PartnerPage == r.Page && q.PartnerColumn == r.Column &&
                      q.PartnerRow == r.Row;
    const bool there = q.Page == r.PartnerPage && q.Column == r.PartnerColumn && q.Row == r.PartnerRow;
    if (!back && !there) continue;
    found = true;
    if (!(back && there)) {
      ErrorListAddMessage(425, -1, -1, -1);
      char own[128] = "";
      ElSysString(120, own, sizeof own);
      ErrorListAddLocationPoint((std::string(own) + GridRef(current, r.Page, r.Column, r.Row)).c_str(), kGridLocation,
                                current, r.Page, r.Column, r.Row);
      ErrorListAddLocationPoint((ModuleText(439) + farName + " ->" + GridRef(f, q.Page, q.Column, q.Row)).c_str(),
                                kGridLocation, f, q.Page, q.Column, q.Row);
    }
    break;
  }
  if (!found) {
    ErrorListAddMessage(423, r.Page, r.Column, r.Row);
    ErrorListAddLocationPoint(
        (ModuleText(439) + farName + " ->" + GridRef(f, r.PartnerPage, r.PartnerColumn, r.PartnerRow)).c_str(),
        kGridLocation, f, r.PartnerPage, r.PartnerColumn, r.PartnerRow);
    return;
  }
  // A core mark at the far end: its cable's core ends here.
  if (q.State == 1)
    CoreEndStore(f, q.CableFile, q.CableIndex, static_cast<uint8_t>(q.Element.NameB[1]), r.Page, r.Column, r.Row);
}

void FieldConnectionCablesRead() {
  CableTableState& t = g_Table;
  t.fieldCablesOn = false;
  if (!ChartSetting(kFieldCablesSwitch)) return;
  const std::string text = ModuleText(162);
  ProgressInfoText(text.c_str());
  HibaNaplo(0, text.c_str());
  t.fieldCablesOn = ReadChartPageWireFile() == 0;
}

void FieldConnectionCablesAfterField(int fieldIndex) {
  if (!g_Table.fieldCablesOn || ChartSetting(kFieldCablesAtEnd) != 0 || !CoreEndTableExists()) return;
  ProgressInfoText(ModuleText(163).c_str());
  FieldConnectionCables(fieldIndex);
  ClosePage();
  PlacesRead(CurrentFieldState().placeNumber, CurrentFieldState().placeMark);
}

void FieldConnectionCablesAtEnd() {
  if (!g_Table.fieldCablesOn || ChartSetting(kFieldCablesAtEnd) != 1 || !CoreEndTableExists()) return;
  const std::string text = ModuleText(163);
  ProgressInfoText(text.c_str());
  HibaNaplo(0, text.c_str());
  for (int i = 0; i < 255 && WorkerKeepRunning(); ++i) {
    FieldConnectionCables(i);
    ClosePage();
  }
  PlacesRead(CurrentFieldState().placeNumber, CurrentFieldState().placeMark);
}

void FieldConnectionCables(int fieldIndex) {
  const int current = FieldUnit().currentField;
  for (int k = 0; k < 255; ++k) {
    const FieldLevel* byF = g_CoreEnds[k].get();
    if (!byF || fieldIndex < 0 || fieldIndex >= 255 || !byF->field[fieldIndex]) continue;
    if (!WorkerKeepRunning()) return;
    if (cableentry::FieldDataBaseReopen(Worker().progressDialog, k + 1, 1) != 0 ||
        cableentry::FieldDataBaseReopen(Worker().progressDialog, current, 0) != 0)
      return;
    FieldConnectionHeading(k, fieldIndex);
    FieldConnectionRows(k, fieldIndex);
  }
}

void FieldConnectionHeading(int connectedIndex, int fieldIndex) {
  CableTableState& t = g_Table;
  if (!t.gost && ChartSetting(kFieldHeadingPage)) ClosePage();
  t.fieldIndex = fieldIndex;
  if (!ChartSetting(kFieldHeadingSwitch)) return;
  char heading[43];
  std::snprintf(heading, sizeof heading, "%.42s", "Mező kapcsolattal érkező kábelek:........."_cp.c_str());
  char planText[sizeof heading] = "";
  PlanString(200, planText, sizeof planText);
  if (planText[0]) std::memcpy(heading, planText, sizeof heading);
  if (t.gost) {
    GostLayout& l = GostLayoutState();
    CoreLabelsClear();
    if (l.row > 1) l.row += 4;
    NextCableTableRow();
    if (l.row > 1) l.row -= 4;
    GostFieldCableHeading(heading, connectedIndex);
    return;
  }
  if (t.row > 1) t.row += 1;
  NextCableTableRow();
  if (t.row > 2) t.row -= 1;
  const RowGeometry g = Geometry();
  const double y = kTableTop - (t.row * kRowHeight + kRowHeight);
  ChartFilledRectangle(kBandLine, ChartSettingBlock<BrushAttrib>(kFieldHeadingFill), g.x0, y + kRowHeight, g.width,
                       kRowHeight);
  GostLine(kBandLine, g.x0, y + kRowHeight, g.x0 + g.width, y + kRowHeight);
  GostLine(kBandLine, g.x0, y, g.x0 + g.width, y);
  Text(kFieldHeadingText, g.x0 + 5, y + 6, heading);
  TextAttrib attrib = ChartSettingBlock<TextAttrib>(kFieldHeadingText);
  const double width = TxtBefHosszUserKiszamol(&attrib, heading, static_cast<int32_t>(std::strlen(heading)));
  char name[64] = "";
  AppendFieldPrefix(name);
  std::strncat(name, FieldName(connectedIndex).c_str(), sizeof name - std::strlen(name) - 1);
  Text(kFieldNameText, g.x0 + 5 + width + 5, y + 6, name);
}

void FieldConnectionRows(int connectedIndex, int fieldIndex) {
  uint8_t* settings = const_cast<uint8_t*>(ChartSettings());
  const uint8_t keptField = settings ? settings[13] : 0;
  const int current = FieldUnit().currentField;
  // The cores whose ends were stored lie on the connected field's pages, so their cable
  // file is the one in that field's folder.
  auto connectedField = [&](bool on) {
    if (settings) settings[13] = on ? static_cast<uint8_t>(connectedIndex + 1) : keptField;
    CableFieldFolderSet(on ? connectedIndex + 1 : current);
  };
  connectedField(true);
  const bool opened = CableFileListsCables(fieldIndex + 1) && CableFileRead(fieldIndex + 1) != -1;
  connectedField(false);
  if (!opened) return;
  for (int c = 0; c < kCableIndexRead; ++c) {
    const CoreEnds* ends = CoreEndsOf(connectedIndex + 1, fieldIndex + 1, c + 1);
    if (!ends) continue;
    if (!WorkerKeepRunning()) break;
    connectedField(true);
    if (CableRecordRead(c, 2) != 2 || !CableTableStateListed(Cable().zero78)) {
      connectedField(false);
      continue;
    }
    for (int core = 0; core < kCableCoresMaximum; ++core) {
      CableCore& entry = Cable().core[core];
      std::memset(&entry, 0, sizeof entry);
      if (ends->page[core] <= 0) continue;
      entry.inUse = 2;
      entry.page = ends->page[core];
      entry.column = ends->x[core];
      entry.row = ends->y[core];
    }
    if (g_Table.gost) CoreLabelsCollect();
    connectedField(false);
    NextCableTableRow();
    BuildCableTableRows(c);
  }
  connectedField(false);
}

bool CableTableStateListed(int state) {
  if (!ChartSetting(kNewCableMarking)) return true;
  if (state < 1 || state >= settings::kChangeStateMarkCount) return true;
  return (static_cast<uint32_t>(ChartSetting(settings::kCableMarkTable.optionOffset)) & settings::kMarkRowBits[state]) != 0;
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

int CableTableNumberBase(int fieldIndex) {
  return fieldIndex >= 0 && fieldIndex < kFieldSlots ? ProjectFieldNames().indent[fieldIndex] : 1;
}

void BuildCableTableRows(int cable) {
  CableTableState& t = g_Table;
  const CableRecord& r = Cable();
  const int field = t.fieldIndex + 1;
  const int number = CableTableNumberBase(t.fieldIndex) + cable;
  char text[320];
  std::snprintf(text, sizeof text, "%i.", number);
  AppendAutoTitleName(text);
  int p1 = 0, r1 = 0, p2 = 0, r2 = 0;
  const int swapped = CableEndsGet(cable, &p1, &r1, &p2, &r2, static_cast<int>(Places().records.size()), PlaceOrderOf);
  const int current = FieldUnit().currentField;
  int32_t fromState = 1, toState = 1;
  const std::string from = CableEndSignText(r, current, p1, r1, swapped, &fromState);
  const std::string to = CableEndSignTextReversed(r, current, p2, r2, swapped, &toState);
  char letter[8] = "";
  const int code = cable >= 0 && cable < kCableIndexEntries ? Cables().index[cable].marks.sign : 0;
  if (code >= 1) NumberToLetterCode(code - 1, 1, letter, 3);
  const WirochartModuleState& m = WirochartModule();
  const std::string name = Bounded(r.fieldText, sizeof r.fieldText);
  std::snprintf(text, sizeof text, "%s%i. %s:%i. [%s] %s%s - %s%s /%s.", m.fieldText, field, m.cableText, number,
                name.c_str(), ModuleString(153).c_str(), from.c_str(), ModuleString(154).c_str(), to.c_str(), letter);
  ProgressStatusText(text);
  const bool fromBuilt = fromState == 1, toBuilt = toState == 1;
  if (!fromBuilt || !toBuilt) {
    ErrorListAddMessage(805, -1, -1, -1);
    if (!fromBuilt) HibaNaplo(kErrorContinuation, (ModuleString(806) + from).c_str());
    if (!toBuilt) HibaNaplo(kErrorContinuation, (ModuleString(807) + to).c_str());
    HibaNaplo(kErrorContinuation, text);
  }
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
  const uint32_t flags = static_cast<uint32_t>(ChartSetting(settings::kCableMarkTable.optionOffset));
  if (marking && state < settings::kChangeStateMarkCount && (flags & settings::kMarkFillBits[state]))
    ChartFilledRectangle(kBandLine, ChartSettingBlock<BrushAttrib>(settings::kCableMarkTable.marks[state].fill), g.x0,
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
  // The stored pages are those of the current field (in the field-connection section the
  // connected field's cores are rewritten with this field's pages).
  const int16_t pageOffset = current >= 1 && current < kFieldSlots ? FieldPageNumberOffsets[current] : 0;
  for (int c = 0; c < cores; ++c) {
    const int n = c % kCoresPerLine + 1;
    // A row of more cores goes on over the next lines; only its last line is closed.
    if (c > 0 && n == 1) {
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
  if (marking && state < settings::kChangeStateMarkCount && (flags & settings::kMarkTextBits[state])) {
    const settings::ChangeStateMarkFields& mark = settings::kCableMarkTable.marks[state];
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
  FieldConnectionCablesRead();
  if (WorkerKeepRunning()) {
    ProgressInfoText(ModuleString(152).c_str());
    uint8_t marked[256];
    std::memset(marked, 0xff, sizeof marked);
    PlaceFieldsMark(marked);
    CableFieldFolderSet(FieldUnit().currentField);
    int i = 0;
    for (; i < 254 && WorkerKeepRunning(); ++i) {
      // A field without a cable file is passed over without one being made for it.
      if (marked[i + 1] == 2 && CableFileListsCables(i + 1) && CableFileRead(i + 1) != -1) {
        t.fieldIndex = i;
        CableFileReadsHeld held;
        for (int j = 0; j < kCableIndexRead && WorkerKeepRunning(); ++j) {
          if (CableRecordRead(j, 2) != 2 || !CableTableStateListed(Cable().zero78)) continue;
          if (t.gost) CoreLabelsCollect();
          NextCableTableRow();
          if (!WorkerKeepRunning()) break;
          BuildCableTableRows(j);
        }
      }
      FieldConnectionCablesAfterField(i);
      // The next field's cables begin on a page of their own.
      if (!t.gost && t.row >= 0) t.row = t.rowsPerPage;
    }
    if (i == 254 && WorkerKeepRunning()) FieldConnectionCablesAtEnd();
  }
  CoreEndTableFree();
  if (WorkerKeepRunning() && t.pageNumber > 0) PageSaveWithProgress(t.pageNumber, 1);
}
