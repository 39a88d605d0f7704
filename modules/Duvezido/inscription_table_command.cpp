// The device inscription table command (14651): the field's devices with a plate, the
// settings dialog "KeszulekFeliratiTabla" with the preview and the state of the table
// already placed, then the table updated where it lies or placed part after part.
#include "inscription_table_command.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "base_state.h"
#include "block_commands.h"
#include "block_dialogs.h"
#include "command_sequencer.h"
#include "db_elem_group.h"
#include "designation.h"
#include "duvezido_frame.h"
#include "frame/module_shell.h"
#include "frame/previews.h"
#include "inscription_table.h"
#include "layout_removal.h"
#include "message_box.h"
#include "cableentry/paste_factors.h"
#include "plans/page_memory.h"
#include "plans/plan_pages.h"
#include "point_input.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "record_api.h"
#include "rubber_bands.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "table_kit.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "work_area.h"

namespace {

constexpr int32_t kCommand = 14651, kHelpTopic = 117;
enum : int {
  kPlace = 6, kDefaults = 4001, kPlaceAnew = 4002, kUpdate = 4003, kPlateColour = 8001, kPlateText = 8002,
  kFrameColour = 8003, kFrameText = 8004, kDataColour = 8005, kDataText = 8006, kPartCombo = 12006,
  kAutoBlocks = 12009, kFixedBlocks = 12010, kAutoWidths = 12014, kFixedWidths = 12015, kHeavyLine = 12019,
  kLightLine = 12020, kTitleText = 12021, kCellText = 12022, kPreview = 1673,
  kHelpButton = 2082, kDivided = 32123,
};
constexpr int32_t kNoTable = 1538;
constexpr int32_t kPrompt = 750, kPromptAgain = 751, kPartMessage = 752;

using S = InscriptionBoardSettings;
InscriptionTableState& T() { return InscriptionTable(); }
S& Working() { return T().working; }

struct DialogState {
  bool started = false, showing = false;
  int32_t status = kNoTable;
};
DialogState& D() {
  static DialogState d;
  return d;
}

// The value fields: the two heights, the block count and the seven widths (column k's
// controls are 32101 + 3k and on).
enum Value : int32_t { kHead, kRow, kBlocks, kWidth0 };
constexpr TableValueControl kValues[] = {
    {kHead, 12024, 12025, 12026},       {kRow, 12027, 12028, 12029},        {kBlocks, 12011, 12012, 12013},
    {kWidth0, 32103, 32203, 32303},     {kWidth0 + 1, 32106, 32206, 32306}, {kWidth0 + 2, 32109, 32209, 32309},
    {kWidth0 + 3, 32112, 32212, 32312}, {kWidth0 + 4, 32115, 32215, 32315}, {kWidth0 + 5, 32118, 32218, 32318},
    {kWidth0 + 6, 32121, 32221, 32321},
};
double* Width(S& s, int32_t k) {
  double* w[] = {&s.designationWidth, &s.plateWidth, &s.frameWidth, &s.textWidth,
                 &s.dataWidth,        &s.fontWidth,  &s.remarkWidth};
  return w[k];
}
int32_t* ShownFlag(S& s, int32_t k) {
  switch (k) {
    case 2: return &s.frameShown;
    case 4: return &s.dataShown;
    case 5: return &s.fontShown;
    case 6: return &s.remarkShown;
    default: return nullptr;
  }
}
double Least(int32_t v) { return v == kBlocks ? 1 : v < kBlocks ? 2 : 10; }
double Most(int32_t v) { return v == kBlocks ? 2 : v < kBlocks ? 30 : 100; }
double ValueGet(const S& s, int32_t v) {
  S& m = const_cast<S&>(s);
  if (v == kHead) return s.headSize;
  if (v == kRow) return s.rowSize;
  if (v == kBlocks) return s.blockCount;
  return *Width(m, v - kWidth0);
}
void ValuePut(S& s, int32_t v, double number) {
  if (v == kHead) s.headSize = number;
  else if (v == kRow) s.rowSize = number;
  else if (v == kBlocks) s.blockCount = static_cast<int32_t>(number);
  else *Width(s, v - kWidth0) = number;
}
// While typing only what the field can never hold is corrected at once.
void ValueSet(S& s, int32_t v, double number) {
  ValuePut(s, v, v == kBlocks ? std::clamp(number, 1.0, 2.0) : std::max(number, 1.0));
}
bool ValueCorrect(S& s, int32_t v) {
  const double was = ValueGet(s, v), within = std::clamp(was, Least(v), Most(v));
  if (within == was) return false;
  ValuePut(s, v, within);
  return true;
}
bool ValueStep(S& s, int32_t v, int32_t direction) {
  const double next = ValueGet(s, v) + direction * (v == kBlocks ? 1.0 : 0.5);
  if (next < Least(v) - 1e-9 || next > Most(v) + 1e-9) return false;
  ValuePut(s, v, next);
  return true;
}

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

void ValueShow(HWND dialog, const TableValueControl& v) {
  D().showing = true;
  SetDlgItemTextA(dialog, v.edit, TableValueText(ValueGet(Working(), v.value), v.value == kBlocks).c_str());
  D().showing = false;
}

void ControlsFill(HWND dialog) {
  S& s = Working();
  for (const TableValueControl& v : kValues) ValueShow(dialog, v);
  Check(dialog, kAutoBlocks, s.autoBlocks);
  Check(dialog, kFixedBlocks, !s.autoBlocks);
  for (int id : {12011, 12012, 12013}) Enable(dialog, id, !s.autoBlocks);
  Check(dialog, kAutoWidths, s.autoWidths);
  Check(dialog, kFixedWidths, !s.autoWidths);
  for (int32_t k = 0; k < 7; ++k) {
    const int32_t* flag = ShownFlag(s, k);
    const bool on = !flag || *flag;
    Check(dialog, 32101 + 3 * k, on);
    Enable(dialog, 32101 + 3 * k, flag != nullptr);
    for (int id : {32102 + 3 * k, 32103 + 3 * k, 32203 + 3 * k, 32303 + 3 * k}) Enable(dialog, id, on && !s.autoWidths);
  }
  Check(dialog, kPlateColour, s.plateColour);
  Check(dialog, kPlateText, s.plateText);
  Check(dialog, kFrameColour, s.frameColour);
  Check(dialog, kFrameText, s.frameText);
  Check(dialog, kDataColour, s.dataColour);
  Check(dialog, kDataText, s.dataText);
  for (int id : {kFrameColour, kFrameText}) Enable(dialog, id, s.frameShown);
  for (int id : {kDataColour, kDataText}) Enable(dialog, id, s.dataShown);
  Check(dialog, kDivided, s.divided);
  Enable(dialog, kPartCombo, s.divided);
}

void PlaceButtonShow(HWND dialog) {
  PlacedTablePlaceButtonShow(dialog, T().placeStyle == 0 && T().tablePlaced, T().tablePlaced);
}

void StatusShow(HWND dialog) {
  const InscriptionTableState& t = T();
  D().status = PlacedTableStatus(t.tablePlaced, t.rowsCurrent, std::memcmp(&t.lastRead, &t.working, sizeof t.working) == 0);
  PlacedTableStatusShow(dialog, D().status);
}

// The selected part (or every row) rendered for the preview.
void PreviewRefresh(HWND dialog) {
  InscriptionTableState& t = T();
  const int32_t count = static_cast<int32_t>(t.rows.size());
  if (Working().divided) {
    InscriptionTablePagesBuild();
    const InscriptionTablePart& p = t.parts[static_cast<size_t>(t.currentPart)];
    RenderListTable(p.first, p.last, p.height);
  } else {
    bool onFirst = false;
    for (const PlacedTable& p : t.placed) onFirst = onFirst || p.page == 1;
    double h = t.firstHeight;
    if ((t.tablePlaced || CurrentFieldState().pageNumber != 1) && !onFirst) h += t.nextHeight;
    t.currentPart = 0;
    t.parts.clear();
    RenderListTable(0, count - 1, h);
    t.rowsCurrent = t.rows.size() == t.stored.size() &&
                    (t.rows.empty() || std::memcmp(t.rows.data(), t.stored.data(), t.rows.size() * sizeof t.rows[0]) == 0);
  }
  if (!dialog) return;
  HWND combo = GetDlgItem(dialog, kPartCombo);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  for (size_t n = 0; n < t.parts.size(); ++n) {
    char item[96];
    const InscriptionTablePart& p = t.parts[n];
    if (p.page > 0)
      std::snprintf(item, sizeof item, "%d/%d  %i.Lap", static_cast<int>(n + 1), static_cast<int>(t.parts.size()), p.page);
    else
      std::snprintf(item, sizeof item, "%d/%d  -", static_cast<int>(n + 1), static_cast<int>(t.parts.size()));
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  }
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(t.currentPart), 0);
}

void Changed(HWND dialog) {
  ControlsFill(dialog);
  InvalidateRect(GetDlgItem(dialog, kPreview), nullptr, TRUE);
  if (D().started) StatusShow(dialog);
}

const TableValueActions kValueActions =
    TableValueActionsOf<S, Working, ValueGet, ValueSet, ValueCorrect, ValueStep>(ValueShow, Changed);

// A table found on a page: its settings, part and rows taken.
bool TableFound(int32_t page, int32_t address) {
  InscriptionTableState& t = T();
  S settings{};
  if (JellOlvAdat_Nev(kInscriptionSettingsBlock, reinterpret_cast<uint8_t*>(&settings), sizeof settings) !=
      static_cast<int32_t>(sizeof settings)) {
    t.lastRead = t.working;
    return false;
  }
  t.lastRead = t.own = settings;
  t.tablePlaced = true;
  PlacedTablePart part{};
  const int32_t capacity = t.capacity;
  if (JellOlvAdat_Nev(kInscriptionPartBlock, reinterpret_cast<uint8_t*>(&part), sizeof part) ==
          static_cast<int32_t>(sizeof part) &&
      part.first >= 0 && part.last >= part.first - 1 && part.last + 1 < capacity) {
    const size_t n = static_cast<size_t>(part.last - part.first + 1);
    if (t.stored.size() < static_cast<size_t>(part.last + 1)) t.stored.resize(static_cast<size_t>(part.last + 1));
    if (n) JellOlvAdat_Nev(kInscriptionDataBlock, reinterpret_cast<uint8_t*>(&t.stored[static_cast<size_t>(part.first)]),
                           static_cast<int32_t>(n * sizeof(InscriptionTableRow)));
    if (part.count == part.index + 1) t.stored.resize(static_cast<size_t>(part.last + 1));
    PlacedTable placed;
    placed.page = page;
    placed.part = part.index;
    placed.first = part.first;
    placed.last = part.last;
    PlacedTableWhere(address, placed);
    if (page == CurrentFieldState().pageNumber) t.currentPart = part.index;
    t.placed.push_back(placed);
  }
  return true;
}

void FirstShow(HWND dialog) {
  InscriptionTableState& t = T();
  PageMemoryInit(dialog, 0, nullptr, nullptr);
  PlacedTablesWalk(kInscriptionTableGraphicType, kInscriptionTableName, TableFound);
  PlaceButtonShow(dialog);
  if (t.tablePlaced) {
    if (t.own.ownSettings) {
      t.working = t.own;
      ControlsFill(dialog);
    } else {
      t.own = t.working;
    }
  }
  ShowWindow(GetDlgItem(dialog, kPageMemoryLogItem), SW_HIDE);
}

INT_PTR CALLBACK TableSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  InscriptionTableState& t = T();
  if (TableValueMessage(dialog, message, wParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      InscriptionTableSettingsRead();
      D() = DialogState{};
      t.tablePlaced = t.rowsCurrent = false;
      t.currentPart = 0;
      t.entry = t.own = t.working;
      ControlsFill(dialog);
      PlaceButtonShow(dialog);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (TableValueDrawItem(dialog, item, kValues, std::size(kValues))) return TRUE;
      if (item->CtlID == static_cast<UINT>(kStatusIconItem)) {
        PlacedTableStatusIconDraw(dialog, D().status);
        return TRUE;
      }
      if (item->CtlID != static_cast<UINT>(kPreview)) return FALSE;
      if (!D().started) {
        D().started = true;
        FirstShow(dialog);
        PreviewRefresh(dialog);
        StatusShow(dialog);
      } else {
        PreviewRefresh(dialog);
      }
      BlokkExamplePaint(dialog, kPreview, 1);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      if (TableValueCommand(dialog, id, code, kValues, std::size(kValues), kValueActions, D().showing)) return TRUE;
      // What the placing works on is known only after the pages were read.
      if (id == kPlace && !D().started) {
        D().started = true;
        FirstShow(dialog);
        PreviewRefresh(dialog);
      }
      if (PlacedTableDialogEnds(dialog, id, InscriptionTableSettingsWrite, [] { Working() = T().entry; })) return TRUE;
      S& s = Working();
      switch (id) {
        case kDefaults: s = InscriptionTableDefaults(); break;
        case kPlaceAnew:
        case kUpdate:
          t.placeStyle = id == kPlaceAnew ? 1 : 0;
          PlaceButtonShow(dialog);
          return TRUE;
        case kPartCombo:
          if (code != CBN_SELCHANGE) return TRUE;
          t.currentPart = std::max(0, static_cast<int>(SendDlgItemMessageA(dialog, kPartCombo, CB_GETCURSEL, 0, 0)));
          break;
        case kAutoBlocks:
        case kFixedBlocks: s.autoBlocks = id == kAutoBlocks; break;
        case kAutoWidths:
        case kFixedWidths: s.autoWidths = id == kAutoWidths; break;
        case kPlateColour: s.plateColour = !s.plateColour; break;
        case kPlateText: s.plateText = !s.plateText; break;
        case kFrameColour: s.frameColour = !s.frameColour; break;
        case kFrameText: s.frameText = !s.frameText; break;
        case kDataColour: s.dataColour = !s.dataColour; break;
        case kDataText: s.dataText = !s.dataText; break;
        case kDivided: s.divided = !s.divided; break;
        case 32107: s.frameShown = !s.frameShown; break;
        case 32113: s.dataShown = !s.dataShown; break;
        case 32116: s.fontShown = !s.fontShown; break;
        case 32119: s.remarkShown = !s.remarkShown; break;
        case kHeavyLine:
        case kLightLine:
          if (!TableLineAttribEdit(dialog, id == kHeavyLine ? s.heavy : s.light)) return TRUE;
          break;
        case kTitleText:
        case kCellText:
          if (!TableTextAttribEdit(dialog, id == kTitleText ? s.title : s.cells)) return TRUE;
          break;
        case kHelpButton: HtmlHelpA(dialog, LayoutModule().helpFile, HH_HELP_CONTEXT, kHelpTopic); return TRUE;
        default: return FALSE;
      }
      Changed(dialog);
      return TRUE;
    }
    case WM_HELP: HtmlHelpA(dialog, LayoutModule().helpFile, HH_HELP_CONTEXT, kHelpTopic); return TRUE;
    default: return FALSE;
  }
}

void End() {
  EnabledToolBarAll();
  PageMemoryFree();
  InscriptionTableBuffersRelease();
}

void Write(int32_t layer, double x, double y, double angle, int32_t draw) {
  InscriptionTableState& t = T();
  PlacedTablePart part{std::max<int32_t>(static_cast<int32_t>(t.parts.size()), 1), 0, 0,
                       static_cast<int32_t>(t.rows.size()) - 1};
  if (t.working.divided && t.parts.size() > 1) {
    const InscriptionTablePart& p = t.parts[static_cast<size_t>(t.currentPart)];
    part.index = t.currentPart;
    part.first = p.first;
    part.last = p.last;
  }
  const auto* settings = reinterpret_cast<const uint8_t*>(&t.working);
  const auto* partBytes = reinterpret_cast<const uint8_t*>(&part);
  PlacedTableBlocks blocks = {{kInscriptionSettingsBlock, {settings, settings + sizeof t.working}},
                              {kInscriptionPartBlock, {partBytes, partBytes + sizeof part}}};
  const int32_t n = part.last - part.first + 1;
  // A part larger than the element holds is written without its rows.
  if (n > 0 && n <= kInscriptionRowsInGroup) {
    const auto* rows = reinterpret_cast<const uint8_t*>(&t.rows[static_cast<size_t>(part.first)]);
    blocks.push_back({kInscriptionDataBlock, {rows, rows + static_cast<size_t>(n) * sizeof(InscriptionTableRow)}});
  }
  PlacedTableWrite(kInscriptionTableName, kInscriptionTableGraphicType, blocks, layer, x, y, angle, draw);
}

int32_t Parts() { return T().working.divided ? static_cast<int32_t>(T().parts.size()) : 1; }
int32_t& PartPage(int32_t n) { return T().parts[static_cast<size_t>(n)].page; }
int32_t& CurrentPart() { return T().currentPart; }

// Part `n` rendered, its prompt naming its first and last device.
void PartRender(int32_t n) {
  InscriptionTableState& t = T();
  t.currentPart = n;
  const InscriptionTablePart& p = t.parts[static_cast<size_t>(n)];
  RenderListTable(p.first, p.last, p.height);
  const auto mark = [&](int32_t row) {
    const InscriptionTableRow& r = t.rows[static_cast<size_t>(std::clamp<int32_t>(row, 0, static_cast<int32_t>(t.rows.size()) - 1))];
    return std::string(r.designation, strnlen(r.designation, sizeof r.designation));
  };
  const std::string range = t.rows.empty() ? "" : mark(p.first) + " - " + mark(p.last);
  char text[256];
  std::snprintf(text, sizeof text, ModuleString(kPartMessage).c_str(), static_cast<int>(n + 1), range.c_str());
  SetMessageText(text);
}

void WholeRender(const PlacedTable& at) {
  InscriptionTableState& t = T();
  RenderListTable(0, static_cast<int32_t>(t.rows.size()) - 1, t.firstHeight + (at.page > 1 ? t.nextHeight : 0));
}

bool& RemoveFirst() { return T().removeFirst; }
double RenderedScale() { return T().renderScale; }
void Rerender() {
  const InscriptionTableState& t = T();
  RenderListTable(t.renderFirst, t.renderLast, t.renderHeight);
}

const PlacedTableKind kBoard = {kCommand, kInscriptionTableGraphicType, kPromptAgain, Parts, PartPage, CurrentPart,
                                PartRender, WholeRender, Write, RemoveFirst, RenderedScale, Rerender, End};

}  // namespace

void PlaceDeviceInscriptionTable() {
  InscriptionTableState& t = T();
  PressedToolBar(-kCommand);
  if (OpenPlaceAparatsFile(1) > 0) {
    EnabledToolBarAll();
    return;
  }
  // The layout table the module works on is kept while the field's is read.
  PlaceAparatTable& table = PlaceAparats();
  auto kept = std::make_unique<PlaceAparatTable>(table);
  ReadFieldPlaceAparats(Places().currentPlace, 0, 1);
  DataBaseUnitCloseQuiet(kPlaceAparatsUnit);
  std::vector<int16_t> devices;
  for (int32_t i = 1; i < std::clamp<int32_t>(table.count, 0, kPlaceAparatsMaximum); ++i)
    devices.push_back(table.entries[i].deviceNumber);
  InscriptionTableBuffersRelease();
  t.capacity = std::clamp<int32_t>(table.count, 0, kPlaceAparatsMaximum);
  InscriptionTableRowsBuild(devices);
  table = *kept;
  t.renderScale = -1;
  t.renderFirst = t.renderLast = 0;
  t.renderHeight = 0;
  t.firstHeight = 242;
  t.nextHeight = 24;
  t.removeFirst = true;
  const INT_PTR result = PlacedTableDialogRun("KeszulekFeliratiTabla", TableSettingsDlgProc);
  if (result != 1) {
    End();
    return;
  }
  if (t.placeStyle == 0 && t.tablePlaced) {
    PlacedTablesUpdate(kBoard, t.placed);
    return;
  }
  if (Parts() > 1) {
    for (InscriptionTablePart& p : t.parts) p.page = 0;
    PartRender(0);
    PlacedTablePointInput(kBoard, kPlacedTablePartPrompt);
    return;
  }
  PreviewRefresh(nullptr);
  PlacedTablePointInput(kBoard, kPrompt);
}
