// The fixing of fitting connections: its box, its worker and its three passes.
#include "fitting_fix.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "base/analysis_log_lines.h"
#include "base/analysis_state.h"
#include "cp1250.h"
#include "equipment/wire_trace.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "highlight.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "moduleentry/progress_dialogs.h"
#include "moduleframe/module_frame.h"
#include "base/analysis_run.h"
#include "plans/error_log.h"
#include "pointfiles/point_files.h"
#include "pointfiles/terminal_strip_services.h"
#include "raster/wires/raster_trace.h"
#include "segbase.h"
#include "stores/cable_file.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/unit_compress.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kPlaceList = 10201;
constexpr int kRestoreColumns = 1006;
constexpr int kHelpTopic = 101;
constexpr int32_t kJobFittingFix = 203;
constexpr int32_t kMessageNoPlaces = 601;
constexpr int kConnectionWires = 10;
constexpr int kCompressUnit = 11;
constexpr int kCompressBytes = 0x200000;
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";

// Terminal cell content bits, cable core word bits.
constexpr uint32_t kProtected = 1u, kFixed = 2u, kTerminalNumber = 0x3FFu << 8;
constexpr uint32_t kAssignmentFixed = 1u, kThirdFixed = 2u, kCoreFixed = 4u;
constexpr uint32_t kThirdData = 0x3Fu << 3, kCoreNumber = 0x3Fu << 9, kCableIndex = 0x3FFu << 15;
constexpr uint32_t kLinkCoreBit = 1u << 16, kLinkCoreData = (0xFFu << 8) | (0xFFFu << 17);

bool Box(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

// The task boxes and what each stands for: a settings word (bit 0 for the whole word),
// or one of the module's own options.
struct TaskBox {
  int id;
  int word;        // 0: the module's own
  int32_t bit;
  int32_t FittingFixState::*own;
};
const TaskBox kTasks[] = {
    {29001, kFixTerminalsWord, 0, nullptr},     {29002, kReleaseTerminalsWord, 0, nullptr},
    {29003, kFixCablesWord, 1, nullptr},        {29011, kFixCablesWord, 2, nullptr},
    {29013, kFixCablesWord, 4, nullptr},        {29004, kReleaseCablesWord, 1, nullptr},
    {29012, kReleaseCablesWord, 2, nullptr},    {29014, kReleaseCablesWord, 4, nullptr},
    {29005, kDeleteAssignmentsWord, 0, nullptr}, {29006, kDeleteNumbersWord, 0, nullptr},
    {29007, 0, 0, &FittingFixState::protect},   {32101, 0, 0, &FittingFixState::resetModified},
    {32102, 0, 0, &FittingFixState::resetFormer}, {32103, 0, 0, &FittingFixState::adjustSwitch},
};

bool TaskOn(const TaskBox& t) {
  if (!t.word) return FittingFix().*t.own != 0;
  const int32_t w = SettingsWord(t.word);
  return t.bit ? (w & t.bit) != 0 : w != 0;
}
void TaskSet(const TaskBox& t, bool on) {
  if (!t.word) {
    FittingFix().*t.own = on ? 1 : 0;
    return;
  }
  const int32_t w = SettingsWord(t.word);
  SettingsWordSet(t.word, t.bit ? (on ? (w | t.bit) : (w & ~t.bit)) : (on ? 1 : 0));
}
const TaskBox* Task(int id) {
  for (const TaskBox& t : kTasks)
    if (t.id == id) return &t;
  return nullptr;
}
void TaskShow(HWND dialog, int id, bool on) {
  if (const TaskBox* t = Task(id)) TaskSet(*t, on);
  if (dialog) Check(dialog, id, on);
}

bool TerminalOrCableTask() {
  for (int word : {kFixTerminalsWord, kReleaseTerminalsWord, kFixCablesWord, kReleaseCablesWord, kDeleteNumbersWord,
                   kDeleteAssignmentsWord})
    if (SettingsWord(word) != 0) return true;
  return FittingFix().protect != 0;
}
bool ResetTask() { return FittingFix().resetModified || FittingFix().resetFormer; }

// The place of row r of the list (by order number r + 1), -1 none.
int32_t RowPlace(int32_t row) {
  const PlaceStore& places = Places();
  if (row < 0 || row >= kPlaceMaximum) return -1;
  const int32_t index = places.order[row];
  return index >= 0 && index < places.count ? index : -1;
}
int32_t PlaceRow(int32_t place) {
  const PlaceStore& places = Places();
  if (place < 1 || place > places.count) return -1;
  const int32_t order = places.records[place - 1].order;
  return order >= 1 && order <= kPlaceMaximum ? order - 1 : -1;
}
bool RowMarked(int32_t row) { return row >= 0 && row < kPlaceMaximum && FittingFix().marks[row] != 0; }
bool PlaceMarked(int32_t place) { return RowMarked(PlaceRow(place)); }
bool Planned(int32_t index) { return index >= 0 && Places().records[index].planned != 0; }
int32_t RowCount() {
  int32_t rows = 0;
  for (int32_t r = 0; r < kPlaceMaximum; ++r) rows += RowPlace(r) >= 0;
  return rows;
}

// The exclusions the box keeps when a task is set. Fixing cables and deleting their
// assignments exclude each other both ways: with both on, the cells would fix an
// assignment that the cable file deletes.
void Exclusions(HWND dialog, int id) {
  auto clear = [dialog](std::initializer_list<int> ids) {
    for (int other : ids) TaskShow(dialog, other, false);
  };
  switch (id) {
    case 29001: clear({29002, 29006}); break;
    case 29006: clear({29007}); break;
    case 29003: case 29011: case 29013: clear({29004, 29012, 29014, 29005}); break;
    case 29004: case 29012: case 29014: clear({29003, 29011, 29013}); break;
    case 29005: clear({29003, 29011, 29013}); break;
    default: break;
  }
}

ListControlDesc& PlaceFixRecord() {
  static const int32_t widths[6] = {48, 68, 208, 66, 50, 30};
  static ListControlDesc record = ListCtrlRecordMake("SetPlaceRogSel", 6, 20101, kPlaceList, widths);
  return record;
}

struct BoxState {
  HWND list = nullptr;
  int32_t defaults[6] = {};
  bool defaultsTaken = false;
  int rowHeight = 18;
};
BoxState& Box() {
  static BoxState box;
  return box;
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

std::string CellText(int32_t index, int column) {
  const PlaceRecord& place = Places().records[static_cast<size_t>(index)];
  switch (column) {
    case 0: {
      char prefix[8] = {};
      AppendFieldPrefix(prefix);
      const int field = place.field ? place.field : 1;
      return prefix + Bounded(ProjectFieldNames().designation[field - 1], 17);
    }
    case 1: {
      char prefix[8] = {};
      AppendPlacePrefix(prefix);
      return prefix + Bounded(place.name, sizeof place.name);
    }
    case 2: return Bounded(place.description, sizeof place.description);
    case 3: return cp1250::FromUtf8(place.planned ? "Tervezett......" : "Megjelenített....");
    case 4: return place.kind == 2 ? cp1250::FromUtf8("Paneles.....") : place.kind == 4 ? cp1250::FromUtf8("Kispaneles.......") : "";
    default: return "";
  }
}

// The check mark of a marked row: a tick of two strokes in the row's text colour at the
// left of its cell, drawn rather than written so that it needs no symbol font.
void CheckMarkDraw(HDC dc, const RECT& cell, COLORREF colour) {
  const int height = cell.bottom - cell.top;
  const int size = std::clamp(height - 6, 6, 12);
  const int x = cell.left + 2, y = cell.top + (height - size) / 2;
  HPEN pen = CreatePen(PS_SOLID, 2, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x, y + size / 2, nullptr);
  LineTo(dc, x + size / 3, y + size);
  LineTo(dc, x + size, y);
  SelectObject(dc, old);
  DeleteObject(pen);
}

void RowDraw(const DRAWITEMSTRUCT* item) {
  if (!item || item->CtlType != ODT_LISTVIEW) return;
  HDC dc = item->hDC;
  const int32_t row = static_cast<int32_t>(item->itemID);
  const int32_t index = RowPlace(row);
  SetBkMode(dc, TRANSPARENT);
  if (RowCount() == 0) {
    HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192));
    FillRect(dc, &item->rcItem, grey);
    DeleteObject(grey);
    SetTextColor(dc, RGB(255, 0, 0));
    RECT text = item->rcItem;
    const std::string none = ModuleString(14903, "Nincs megjeleníthető szerelési hely...");
    DrawTextA(dc, none.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    return;
  }
  const bool marked = RowMarked(row);
  HBRUSH back = marked ? CreateSolidBrush(Planned(index) ? RGB(0, 0, 127) : RGB(0, 0, 255)) : GetSysColorBrush(COLOR_WINDOW);
  FillRect(dc, &item->rcItem, back);
  if (marked) DeleteObject(back);
  if (index < 0) return;
  const COLORREF ink = marked ? RGB(255, 255, 255) : RGB(0, 0, 0);
  SetTextColor(dc, ink);
  int x = item->rcItem.left;
  for (int c = 0; c < 6; ++c) {
    int width = static_cast<int>(SendMessageA(item->hwndItem, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0));
    if (width <= 0) width = PlaceFixRecord().currentWidths[c];
    RECT cell{x + 2, item->rcItem.top, c == 5 ? item->rcItem.right : x + width, item->rcItem.bottom};
    if (c == 5) {
      if (marked) CheckMarkDraw(dc, cell, ink);
    } else {
      const std::string text = CellText(index, c);
      DrawTextA(dc, text.c_str(), -1, &cell, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    x += width;
  }
}

void RowsFill() {
  HWND list = Box().list;
  if (!list) return;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  const int32_t rows = std::max<int32_t>(RowCount(), 1);
  for (int32_t r = 0; r < rows; ++r) {
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = r;
    char empty[1] = "";
    item.pszText = empty;
    item.lParam = r;
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
}

void MarksSet(int how) {
  FittingFixState& s = FittingFix();
  for (uint8_t& m : s.marks) m = how == 1 ? 1 : how == 0 ? 0 : (m ? 0 : 1);
  s.limited = how == 1 ? 0 : 1;
  if (Box().list) InvalidateRect(Box().list, nullptr, FALSE);
}

void DialogInit(HWND dialog) {
  BoxState& box = Box();
  ListControlDesc& record = PlaceFixRecord();
  if (!box.defaultsTaken) {
    std::memcpy(box.defaults, record.storedWidths, sizeof box.defaults);
    box.defaultsTaken = true;
  }
  SetDlgSysMenu(dialog);
  box.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &record, kUserList);
  RowsFill();
  if (FittingFix().protect && SettingsWord(kDeleteNumbersWord)) FittingFix().protect = 0;
  for (const TaskBox& t : kTasks) Check(dialog, t.id, TaskOn(t));
  Check(dialog, 32103, FittingFix().resetFormer && FittingFix().adjustSwitch);
  EnableWindow(GetDlgItem(dialog, 32103), FittingFix().resetFormer ? TRUE : FALSE);
}

bool Question(HWND dialog, const char* utf8) {
  return VolmarkBoxQuestion(dialog, ModuleResourceInstance(), 0, cp1250::FromUtf8(utf8).c_str(), 16, 1) == 1;
}

void Texts(const char* format, const char* label, int32_t a, const char* label2 = nullptr, int32_t b = 0) {
  if (!WorkerShowTexts()) return;
  char text[128];
  if (label2)
    std::snprintf(text, sizeof text, format, cp1250::FromUtf8(label).c_str(), a, cp1250::FromUtf8(label2).c_str(), b);
  else
    std::snprintf(text, sizeof text, format, cp1250::FromUtf8(label).c_str(), a);
  ProgressStatusText(text);
}

void CellChanged(int32_t column, int32_t row) {
  logical::LogicalPage().changed = logical::kLogicalPageChanged;
  if (ProgressOption(kOptionPagesShown)) logical::LogicalCellRedraw(1, column, row);
}

// A cable core cell counts when one end of its wire lies at a marked place.
bool CoreRunMarked(int32_t column, int32_t row) {
  bool linked = false;
  for (int32_t direction : {1, 2, 4, 8, -1, -2, -4, -8}) {
    if (!CellLinksToward(column, row, direction)) continue;
    linked = true;
    int32_t c = column, r = row;
    raster::RasterFollowLine(&c, &r, direction);
    if (PlaceMarked(logical::LogicalCellPlaceNumber(c, r, nullptr, nullptr))) return true;
  }
  return !linked && PlaceMarked(logical::LogicalCellPlaceNumber(column, row, nullptr, nullptr));
}

void TerminalPass(int32_t column, int32_t row) {
  const FittingFixState& s = FittingFix();
  if (s.limited && !PlaceMarked(logical::LogicalCellPlaceNumber(column, row, nullptr, nullptr))) return;
  int32_t* content = logical::LogicalWordRef(3, column, row);
  uint32_t word = static_cast<uint32_t>(*content);
  const uint32_t before = word;
  if (SettingsWord(kReleaseTerminalsWord)) word &= ~kFixed;
  const int32_t number = static_cast<int32_t>((word & kTerminalNumber) >> 8);
  const int32_t symbol = logical::LogicalCellTerminalSymbol(column, row);
  if (number > 0 && symbol != 0 && symbol != 1) {
    Texts("%s=%4i", "Sorkapocs.......", number);
    if (SettingsWord(kFixTerminalsWord)) word |= kFixed;
    const bool remove = SettingsWord(kDeleteNumbersWord) != 0;
    if (s.protect) word |= kProtected;
    else if (remove && !(word & (kProtected | kFixed))) word &= ~kTerminalNumber;
  }
  if (word == before) return;
  *content = static_cast<int32_t>(word);
  CellChanged(column, row);
}

void CablePass(int32_t column, int32_t row) {
  if (FittingFix().limited && !CoreRunMarked(column, row)) return;
  int32_t* core = logical::LogicalWordRef(4, column, row);
  int32_t* links = logical::LogicalWordRef(2, column, row);
  uint32_t word = static_cast<uint32_t>(*core), link = static_cast<uint32_t>(*links);
  const uint32_t before = word, linkBefore = link;
  const int32_t g = logical::LogicalCellCableIndex(core);
  const int32_t release = SettingsWord(kReleaseCablesWord), fix = SettingsWord(kFixCablesWord);
  if (release & 1) word &= ~kAssignmentFixed;
  if ((release & 2) && g > 0) word &= ~kCoreFixed;
  if ((release & 4) && g > 0) word &= ~kThirdFixed;
  if (g > 0) {
    Texts("%s=%i, %s=%i", "Kábel......", g, "Ér.......", static_cast<int32_t>((word & kCoreNumber) >> 9));
    if (fix & 1) word |= kAssignmentFixed;
    if (fix & 2) word |= kCoreFixed;
    if (fix & 4) word |= kThirdFixed;
    if (SettingsWord(kDeleteAssignmentsWord) && !(word & kAssignmentFixed)) {
      word &= ~kCableIndex;
      if (!(word & kThirdFixed)) word &= ~kThirdData;
      if (!(word & kCoreFixed)) {
        word &= ~kCoreNumber;
        link &= ~kLinkCoreBit;
      }
      link &= ~kLinkCoreData;
    }
  }
  if (word == before && link == linkBefore) return;
  *core = static_cast<int32_t>(word);
  *links = static_cast<int32_t>(link);
  CellChanged(column, row);
}

bool AnyCableTask() {
  return SettingsWord(kFixCablesWord) || SettingsWord(kReleaseCablesWord) || SettingsWord(kDeleteAssignmentsWord);
}

// Sets the state of every present core of cable k; false when its record could not be
// written back (the cable store has told the designer which file).
bool CoreStates(int32_t k, uint8_t state) {
  if (CableRecordRead(k, 2) != 2) return true;
  CableRecord& record = Cables().record;
  const int cores = std::clamp<int>(record.coreCount, 0, kCableCoresMaximum);
  for (int d = 0; d < cores && WorkerKeepRunning(); ++d)
    if (record.core[d].inUse > 0) record.core[d].confirmed = state;
  return CableRecordWrite(k, 2) == 2;
}

void Logged(const std::string& text) {
  HibaNaplo(kErrorPlainText, text.c_str());
  if (WorkerShowTexts()) ProgressStatusText(text.c_str());
}

void PlaceLine(int32_t index) {
  const PlaceRecord& place = Places().records[static_cast<size_t>(index)];
  const int field = place.field ? place.field : 1;
  char sign[64] = {};
  PlaceSignText(0, index + 1, 0, sign);
  Logged(cp1250::FromUtf8("    Szereléshely: =") + Bounded(ProjectFieldNames().designation[field - 1], 17) + "+" + sign);
}

bool LevelAttribute(int level, int32_t element, int16_t first, int16_t second) {
  const int16_t values[2] = {first, second};
  return DataBaseJellemzoWrite(kConnectionWires, level, element, values, 2) == 0;
}

bool WireUnitOpen() { return OpenConnectionWireFile(kConnectionWires) == -1; }

void WireUnitCompress() {
  char inf[kFieldPathSize] = {}, tmp[kFieldPathSize] = {};
  FieldFilePathMake("ConectPoint", ".Inf", inf);
  FieldFilePathMake("ConectPoint", ".Tmp", tmp);
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[kCompressBytes]);
  if (!block) {
    DataBaseUnitCloseQuiet(kConnectionWires);
    return;
  }
  HWND dialog = Worker().progressDialog;
  HWND progress = dialog && WorkerShowTexts() ? GetDlgItem(dialog, kProgressStatusItem) : nullptr;
  // The copy takes the unit file's place whole; a failed copy leaves the unit as it was.
  if (UnitCompressBeside(kConnectionWires, kCompressUnit, inf, tmp, block.get(), kCompressBytes, progress) ==
      UnitCompressResult::kNotCompressed)
    DataBaseUnitCloseQuiet(kConnectionWires);
}

// The run's end texts, the information line saying which job ended (its own string: the
// shared table's 419 is another text).
void EndTexts() {
  AnalysisRunEndTextsWith(ModuleString(4419, "A szerelési bekötések rögzítése befejeződött.").c_str());
}

}  // namespace

FittingFixState& FittingFix() {
  static FittingFixState state;
  return state;
}

int32_t FittingFixCanRun(HWND dialog) {
  bool plannedMarked = false, anyMarked = false;
  for (int32_t r = 0; r < kPlaceMaximum; ++r) {
    const int32_t index = RowPlace(r);
    if (index < 0 || !RowMarked(r)) continue;
    anyMarked = true;
    plannedMarked = plannedMarked || Planned(index);
  }
  const char* text = nullptr;
  if (!TerminalOrCableTask()) {
    if (ResetTask()) {
      if (!plannedMarked) text = "Nincs végrehajtásra kijelölve egyetlen tervezett szereléshely sem!";
    } else {
      text = "Nincs végrehajtásra kijelölve egyetlen feladat sem!";
    }
  } else if (!anyMarked) {
    text = "Nincs végrehajtásra kijelölve egyetlen szereléshely sem!";
  }
  if (!text) return 1;
  const std::string question =
      std::string(text) + "\n[Rendben] Visszalépek és módosítom a kijelölést.\n[Mégsem] Kilépek, nem csinálok semmit.";
  return Question(dialog, question.c_str()) ? 0 : -1;
}

void PlaceFixListClick(HWND list, int32_t row) {
  if (row < 0 || row >= RowCount()) {
    MessageBeep(MB_OK);
    return;
  }
  uint8_t& mark = FittingFix().marks[row];
  mark = mark ? 0 : 1;
  FittingFix().limited = 1;
  if (list) InvalidateRect(list, nullptr, FALSE);
}

INT_PTR CALLBACK PlaceFixSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: DialogInit(dialog); return TRUE;
    case WM_MEASUREITEM:
      if (auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)) item->itemHeight = static_cast<UINT>(Box().rowHeight);
      return TRUE;
    case WM_DRAWITEM: RowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || n->idFrom != static_cast<UINT_PTR>(kPlaceList)) return FALSE;
      const auto* a = reinterpret_cast<const NMITEMACTIVATE*>(n);
      if (n->code == NM_CLICK) {
        PlaceFixListClick(Box().list, a->iItem);
        return TRUE;
      }
      if (n->code == NM_DBLCLK) {
        SendMessageA(dialog, WM_COMMAND, IDOK, 0);
        return TRUE;
      }
      return FALSE;
    }
    case WM_HELP: ModuleHelpTopicShow(dialog, kHelpTopic); return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == kRestoreColumns || wParam == static_cast<WPARAM>(kRestoreColumns)) {
        if (Box().list) ListCtrlColumnWidthsSet(Box().list, Box().defaults, 6);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      if (Box().list) ListCtrlColumnWidthsSave(&Box().list, &PlaceFixRecord(), kUserList);
      Box().list = nullptr;
      return FALSE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (const TaskBox* t = Task(id)) {
        const bool on = Box(dialog, id);
        TaskSet(*t, on);
        if (on) Exclusions(dialog, id);
        if (id == 32102) {
          EnableWindow(GetDlgItem(dialog, 32103), on ? TRUE : FALSE);
          // The adjust switch goes off with its box: a hidden switch would steer the run.
          if (!on) TaskShow(dialog, 32103, false);
        }
        return TRUE;
      }
      switch (id) {
        case 2061: MarksSet(1); return TRUE;
        case 2062: MarksSet(2); return TRUE;
        case 2063: MarksSet(0); return TRUE;
        case 2082: ModuleHelpTopicShow(dialog, kHelpTopic); return TRUE;
        case IDOK: {
          const int32_t go = FittingFixCanRun(dialog);
          if (go != 0) EndDialog(dialog, go == 1 ? 1 : 0);
          return TRUE;
        }
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    }
    default: return FALSE;
  }
}

void FittingFixCommand(HWND owner) {
  if (Worker().busy || Diradar().runGoing) {
    MessageBeep(MB_OK);
    return;
  }
  WorkerKeepRunningSet(0);
  CurrentAnalysisRun().phase = kJobFittingFix;
  FittingFixState& s = FittingFix();
  if (!s.limited) std::memset(s.marks, 1, sizeof s.marks);
  PlaceOrderIndexBuild();
  HBITMAP picture = LoadBitmapA(ModuleResourceInstance(), "TervLap");
  BITMAP info{};
  if (picture && GetObjectA(picture, sizeof info, &info)) Box().rowHeight = info.bmHeight + 2;
  const INT_PTR go = DialogBoxParamA(ModuleResourceInstance(), "RogzitesBox", owner, PlaceFixSelectDlgProc, 0);
  if (picture) DeleteObject(picture);
  if (go != 1) return;
  AnalysisProgressRun(owner, "Diradar", FittingFixWorker);
  ApplPageToolSet(-1, 0, 0);
}

void FixPageConnections() {
  const bool terminals = SettingsWord(kFixTerminalsWord) || SettingsWord(kReleaseTerminalsWord) ||
                         SettingsWord(kDeleteNumbersWord) || FittingFix().protect;
  const bool cables = AnyCableTask();
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
      const uint32_t flags = static_cast<uint32_t>(logical::LogicalWord(1, column, row));
      if (terminals && (flags & 0x10000u) && !(flags & 1u)) TerminalPass(column, row);
      if (cables && (flags & 1u) && (flags & 0x20000u) &&
          logical::CellContentPart(static_cast<uint32_t>(logical::LogicalWord(3, column, row))) == 252)
        CablePass(column, row);
    }
  PageProgressAdvance(1);
}

void FixCableFileStates() {
  if (SettingsWord(kDeleteNumbersWord)) {
    char inf[kFieldPathSize] = {};
    FieldFilePathMake("Conection", ".Inf", inf);
    DataBaseUnitCloseQuiet(kConnectionPointsUnit);
    DeleteFileA(inf);
  }
  if (!AnyCableTask()) return;
  // The place fields' marks stand at their field numbers (1..254); their cable files lie
  // in the current field's folder.
  uint8_t fields[255] = {};
  PlaceFieldsMark(fields);
  CableFieldFolderSet(FieldUnit().currentField);
  const int32_t release = SettingsWord(kReleaseCablesWord), fix = SettingsWord(kFixCablesWord);
  const bool remove = SettingsWord(kDeleteAssignmentsWord) != 0;
  const int32_t placeCount = Places().count;
  auto marked = [&](int32_t place) { return place >= 1 && place <= placeCount && PlaceMarked(place); };
  for (int field = 1; field <= 254 && WorkerKeepRunning(); ++field) {
    if (!fields[field]) continue;
    if (CableFileRead(field) < 0) continue;
    CableStore& store = Cables();
    bool written = true;
    for (int32_t k = 0; k < kCableIndexRead && written && WorkerKeepRunning(); ++k) {
      CableIndexEntry& e = store.index[k];
      if (e.offset == 0 || e.place1 <= 0 || e.place2 <= 0) continue;
      if (FittingFix().limited && !marked(e.place1) && !marked(e.place2)) continue;
      // The release comes before the deletion, as on the cells: an assignment released here
      // is free and goes with the free ones.
      if (release & 1) e.marks.listMark = 0;
      if (remove && !e.marks.listMark) {
        e.offset = 0;
        e.place1 = e.place2 = e.rail1 = e.rail2 = 0;
        e.marks.signFixed = e.marks.sign = 0;
        std::memset(e.marks.spare22, 0, sizeof e.marks.spare22);
        continue;
      }
      // A fixed assignment the deletion keeps stays whole, as its cells keep it.
      if (release) {
        if (release & 2) written = CoreStates(k, 0);
        if (release & 4) e.marks.signFixed = 0;
      } else if (fix && !remove) {
        if (fix & 1) e.marks.listMark = 1;
        if (fix & 2) written = CoreStates(k, 2);
        if (fix & 4) e.marks.signFixed = e.marks.sign;
      }
    }
    // The index keeps what was done for the cables before a failed record write; a record
    // or index that could not be written ends the pass, as the file takes no more.
    if (CableFileCreate() < 0 || !written) break;
  }
}

namespace {

// The 255 level-3 elements of the open connection wire unit; a failure is reported and
// closes the unit.
bool FormerPlacesLevelReady() {
  const int32_t result = ConectPointUnitCompact(kConnectionWires);
  if (result <= 0) return true;
  ErrorListAddMessage(result, -1, 0, 0);
  DataBaseUnitCloseQuiet(kConnectionWires);
  return false;
}

}  // namespace

void ResetFittingConnectionStates() {
  const FittingFixState& s = FittingFix();
  Logged(cp1250::FromUtf8(" Szerelésterv bekötések módosított állapot adatainak törlése:"));
  if (s.resetModified) Logged(cp1250::FromUtf8("     Módosított bekötési adat."));
  if (s.resetFormer)
    Logged(cp1250::FromUtf8("     Bekötések korábbi helyei adat: Adathoz igazítás kapcsoló: ") +
           (s.adjustSwitch ? "BE:" : "KI:"));
  bool everyPlanned = true;
  for (int32_t r = 0; r < kPlaceMaximum; ++r) {
    const int32_t index = RowPlace(r);
    if (index >= 0 && Planned(index) && !RowMarked(r)) everyPlanned = false;
  }
  // False at the first place whose states the unit did not take: the database manager
  // has told the designer, and a unit that takes no more writes is neither written on
  // for the places after it nor compressed.
  auto forMarkedPlanned = [&](auto act) {
    for (int32_t r = 0; r < kPlaceMaximum && WorkerKeepRunning(); ++r) {
      const int32_t index = RowPlace(r);
      if (index < 0 || !Planned(index) || !RowMarked(r)) continue;
      if (!act(index)) return false;
      PageProgressAdvance(1);
    }
    return true;
  };
  char inf[kFieldPathSize] = {};
  FieldFilePathMake("ConectPoint", ".Inf", inf);
  if (s.resetModified && s.resetFormer && everyPlanned) {
    DataBaseUnitCloseQuiet(kConnectionWires);
    DeleteFileA(inf);
    if (s.adjustSwitch) {
      forMarkedPlanned([](int32_t) { return true; });
      return;
    }
    // The file made anew has no level-3 elements: they are made first, or the places'
    // marks of the switched-off adjustment would be written nowhere.
    if (!WireUnitOpen() || !FormerPlacesLevelReady()) return;
    forMarkedPlanned([](int32_t index) {
      PlaceLine(index);
      return LevelAttribute(3, Places().records[static_cast<size_t>(index)].valueA, 0, 1);
    });
    DataBaseUnitCloseQuiet(kConnectionWires);
    return;
  }
  if (!WireUnitOpen()) return;
  if (s.resetFormer && !FormerPlacesLevelReady()) return;
  const bool written = forMarkedPlanned([&s](int32_t index) {
    PlaceLine(index);
    const int32_t element = Places().records[static_cast<size_t>(index)].valueA;
    if (s.resetModified && DataBaseDeleteElem(kConnectionWires, 1, element) != 0) return false;
    if (s.resetFormer && !PlaceLevel3ElementDelete(kConnectionWires, index + 1)) return false;
    if (s.resetModified && !LevelAttribute(1, element, 0, 0)) return false;
    return !s.resetFormer || LevelAttribute(3, element, 0, s.adjustSwitch ? 0 : 1);
  });
  if (!written) {
    DataBaseUnitCloseQuiet(kConnectionWires);
    return;
  }
  WireUnitCompress();
}

DWORD WINAPI FittingFixWorker(LPVOID) {
  Worker().total = 0;
  Worker().count = 0;
  HWND dialog = Worker().progressDialog;
  SetWindowTextA(dialog, ModuleString(417, "Szerelési bekötések rögzítése").c_str());
  char logName[21] = "";
  if (const uint8_t* settings = ModuleSettingsRecord()) std::memcpy(logName, settings + 78, 20);
  bool ok = WriteErrorLogHeader(dialog, FieldUnit().currentField, logName,
                                ModuleString(164, "Szerelési bekötések rögzítése").c_str()) == 0;
  if (ok) {
    AnalysisLogWritePhaseList();
    ErrorLogWriteStartTime();
    DataBaseSetErrorMapping(HibaNaplo);
    if (Places().count <= 0) {
      ErrorListAddMessage(kMessageNoPlaces, 0, 0, 0);
    } else {
      if (ResetTask()) {
        int32_t planned = 0;
        for (int32_t r = 0; r < kPlaceMaximum; ++r) planned += RowPlace(r) >= 0 && Planned(RowPlace(r)) && RowMarked(r);
        Worker().total = planned;
      }
      if (TerminalOrCableTask()) {
        const int32_t pages = PageList().currentCount;
        Worker().total += 3 * pages + 2;
        SetDlgItemTextA(dialog, kProgressInfoItem, ModuleString(418, "Lapok bekötéseinek rögzítése...").c_str());
        for (int32_t page = 1; page <= pages && ok; ++page) {
          AnalysisPageLoadProgress(page, 0, 1);
          if (WorkerKeepRunning()) FixPageConnections();
          if (WorkerKeepRunning()) AnalysisPageSaveProgress(page, 0);
          ok = WorkerKeepRunning();
        }
        if (ok) {
          FixCableFileStates();
          PageProgressAdvance(1);
          PageProgressAdvance(1);
        }
      }
      if (ok && ResetTask()) ResetFittingConnectionStates();
    }
  }
  AnalysisWorkerEnd(ok, EndTexts);
  return 0;
}
