// The terminal row placement command over the sequencer's steps: point input with the
// row as a paste rubber band, the group stored and placed, the next part.
#include "strips/terminal_row_placing.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "coordinates.h"
#include "db_elem_group.h"
#include "base/duvezido_module_state.h"
#include "frame/module_shell.h"
#include "layout/layout_removal.h"
#include "message_box.h"
#include "point_input.h"
#include "record_api.h"
#include "rubber_bands.h"
#include "block_commands.h"
#include "plans/plan_pages.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "terminalcatalogue/strip_editor.h"
#include "strips/strip_placement_window.h"
#include "strips/terminal_row_drawing.h"
#include "strips/terminal_row_state.h"
#include "undo.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kPromptText = 514, kDoneMessage = 114, kPointPrompt = 32000;
constexpr int32_t kRubberStartBit = 2;
constexpr int32_t kModeButtonFirst = 32101;

struct Placing {
  bool running = false;
  bool undoStarted = false;  // an undo step begun for the part now placed
  bool oldRemoved = false;   // its old drawing taken off the current page
  bool pageDiffers = false;
  int32_t selectedPart = -1;
  HWND dialog = nullptr;
  char prompt[261] = "";
};
Placing& P() {
  static Placing placing;
  return placing;
}

int32_t SelectedRail() { return terminalcatalogue::StripEditorPlaceData().rail; }
int32_t SelectedPart() { return std::max(P().selectedPart, 0); }

TerminalRowPlacement& Entry(int32_t rail, int32_t part) { return TerminalRows().entries[rail][part]; }
bool Placed(const TerminalRowPlacement& e) { return e.page > 0; }
bool HasRows(const TerminalRowPlacement& e) { return e.rows > 0; }

int16_t CurrentPage() { return CurrentFieldState().pageNumber; }

std::string Designation(const connectionplace::TerminalStripRow& row) {
  return std::string(row.designation, strnlen(row.designation, sizeof row.designation));
}

}  // namespace

std::string TerminalRowPartText() {
  const TerminalRowSource& src = TerminalRowCurrent();
  if (SelectedRail() < 0) return "-???";
  const int32_t part = P().selectedPart;
  if (part < 0 || part >= src.parts.count || !src.list) return "-" + src.stripName;
  const terminalcatalogue::TerminalStripPart& p = src.parts.parts[part];
  char text[128] = "";
  std::snprintf(text, sizeof text, "-%s/%i. %s <-> %s", src.stripName.c_str(), static_cast<int>(part + 1),
                Designation(src.list->rows[p.firstTerminal]).c_str(), Designation(src.list->rows[p.lastTerminal]).c_str());
  return text;
}

namespace {

// The entry drawn anew and put at its stored point and layer on the current page: on
// the page shown drawn on the screen with the old drawing deleted, on another page
// written only, the old drawing switched off for the undo.
void EntryRedrawHere(int32_t rail, int32_t part, bool shown) {
  TerminalRowPlacement& e = Entry(rail, part);
  TerminalRowDrawingRemove(252, shown ? 1 : 0, rail, part);
  if (!HasRows(e)) return;
  const double x = e.x, y = e.y;
  const uint8_t layer = e.layer;
  TerminalRowRailTake(rail);
  TerminalRowStateSwitch(rail, part);
  GenerateTerminalRowDrawing(rail, part);
  const TerminalRowSource& src = TerminalRowCurrent();
  TerminalRowDrawStateWrite(src.frame[0], src.frame[1], src.frame[2], src.frame[3], rail, part);
  TerminalRowDrawingPlace(x, y, shown ? 1 : 0, layer, rail, part);
}

// Back on the page shown after work on others, with its page buttons and view.
void ShownPageBack(int16_t page) {
  LayoutPageSwitch(page);
  SetPageToolbarButtons();
  ViewWindowRestore();
}

// The selected rail and part made current again after work on others.
void SelectionBack() {
  TerminalRowRailTake(SelectedRail());
  TerminalRowStateSwitch(SelectedRail(), SelectedPart());
}

void UndoStepStart() {
  if (P().undoStarted) return;
  CommandTypeChange();
  P().undoStarted = true;
}

// The part's old drawing taken off the current page before it is placed anew, its
// point the last input point; one on another page goes only when the new point is given.
void OldDrawingTakeOff(int32_t rail, int32_t part) {
  Placing& p = P();
  const TerminalRowPlacement& e = Entry(rail, part);
  if (e.page != CurrentPage()) {
    p.pageDiffers = true;
    return;
  }
  const double x = e.x, y = e.y;
  UndoStepStart();
  TerminalRowDrawingRemove(252, 1, rail, part);
  p.oldRemoved = true;
  if (BaseState* s = ModuleBaseState()) {
    s->PointHistory[0] = x;
    s->PointHistory[1] = y;
  }
}

}  // namespace

int32_t& TerminalRowSelectedPart() { return P().selectedPart; }
bool TerminalRowPlacing() { return P().running; }

void TerminalRowPlaceFlagsClear() { P().oldRemoved = P().pageDiffers = false; }

void TerminalRowRailTake(int32_t rail) {
  TerminalRowSource& src = TerminalRowCurrent();
  src.list = nullptr;
  src.stripName.clear();
  src.parts = terminalcatalogue::TerminalStripParts{};
  if (rail < 0 || rail >= kTerminalRowRails) return;
  src.list = terminalcatalogue::StripEditorPlaceData().rails[rail].stored;
  if (const PlaceRecord* place = terminalcatalogue::StripEditorPlaceRecord())
    src.stripName.assign(place->stripName[rail], strnlen(place->stripName[rail], sizeof place->stripName[rail]));
  if (src.list) terminalcatalogue::TerminalStripPartsCompute(*src.list, src.parts);
}

void TerminalRowTableFill(HWND dialog) {
  TerminalRowTable& t = TerminalRows();
  for (int32_t r = 0; r < kTerminalRowRails; ++r) {
    TerminalRowRailTake(r);
    const TerminalRowSource& src = TerminalRowCurrent();
    for (int32_t p = 0; p < terminalcatalogue::kStripPartsMost; ++p)
      t.entries[r][p].rows = p < src.parts.count ? src.parts.parts[p].lastRow - src.parts.parts[p].firstRow + 1 : 0;
  }
  // The drawings of the other pages count as placed too: "place the unplaced parts" would
  // place them again.
  PlacedTerminalRowsScan(dialog);
  SelectionBack();
}

int32_t PlaceModeAvailable(int32_t mode) {
  bool anyPlaced = false, anyToPlace = false;
  for (const auto& rail : TerminalRows().entries)
    for (const TerminalRowPlacement& e : rail) {
      anyPlaced = anyPlaced || Placed(e);
      anyToPlace = anyToPlace || (!Placed(e) && HasRows(e));
    }
  const int32_t rail = SelectedRail();
  const TerminalRowPlacement* selected = rail >= 0 && rail < kTerminalRowRails ? &Entry(rail, SelectedPart()) : nullptr;
  switch (mode) {
    case 0:
    case 1: return anyPlaced || anyToPlace;
    case 2: return anyPlaced;
    case 3: return anyToPlace;
    case 4: return selected && Placed(*selected) && HasRows(*selected);
    case 5: return selected && Placed(*selected);
    case 6: return selected && !Placed(*selected) && HasRows(*selected);
    default: return 0;
  }
}

void PlaceButtonEnable(HWND dialog) {
  if (!dialog) return;
  const bool on = !P().running && PlaceModeAvailable(TerminalRows().placeMode);
  EnableWindow(GetDlgItem(dialog, IDOK), on ? TRUE : FALSE);
}

void TerminalRowRubberStartSet(int32_t undo, HWND dialog) {
  ApplDllVezMu* host = ModuleHost();
  if (!host) return;
  if (undo) {
    host->InteractionBits &= ~kRubberStartBit;
    return;
  }
  host->InteractionBits |= kRubberStartBit;
  HWND ok = dialog ? GetDlgItem(dialog, IDOK) : nullptr;
  if (!ok) return;
  RECT r;
  GetWindowRect(ok, &r);
  POINT below{(r.left + r.right) / 2, r.bottom};
  ScreenToClient(ModuleMainWindow(), &below);
  double point[2] = {};
  PointFromSreenToUser(below.x, below.y, &point[0], &point[1], 0);
  SetRubPoint(point);
}

void TerminalRowOkPressed(HWND dialog) {
  Placing& p = P();
  if (p.running) {
    MessageBeep(0);
    return;
  }
  p.running = true;
  p.dialog = dialog;
  EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
  EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
  ViewWindowSave();
  TerminalRowRedraw();
  TerminalRowPlaceStart();
}

void TerminalRowRedraw() {
  const int32_t mode = TerminalRows().placeMode;
  const int16_t page = CurrentPage();
  if (mode == 0 || mode == 2) {
    HCURSOR kept = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    for (int32_t r = 0; r < kTerminalRowRails; ++r)
      for (int32_t part = 0; part < terminalcatalogue::kStripPartsMost; ++part) {
        const TerminalRowPlacement& e = Entry(r, part);
        if (e.page != page || e.mark <= 0) continue;
        UndoStepStart();
        EntryRedrawHere(r, part, true);
      }
    // The drawings of the other pages, each page visited once.
    const int pages = PageList().currentCount;
    bool visited = false;
    if (!(pages == 1 && page == 1))
      for (int k = 1; k <= pages; ++k) {
        if (k == page) continue;
        for (int32_t r = 0; r < kTerminalRowRails; ++r)
          for (int32_t part = 0; part < terminalcatalogue::kStripPartsMost; ++part) {
            const TerminalRowPlacement& e = Entry(r, part);
            if (e.page != k || e.mark <= 0) continue;
            if (CurrentPage() != k) LayoutPageSwitch(k);
            visited = true;
            UndoStepStart();
            EntryRedrawHere(r, part, false);
          }
      }
    if (visited) ShownPageBack(page);
    SelectionBack();
    SetCursor(kept);
    return;
  }
  if (mode == 5) {
    const int32_t rail = SelectedRail(), part = SelectedPart();
    if (rail < 0 || rail >= kTerminalRowRails) return;
    const TerminalRowPlacement& e = Entry(rail, part);
    if (e.page <= 0 || e.mark <= 0) return;
    UndoStepStart();
    if (e.page == page) {
      EntryRedrawHere(rail, part, true);
    } else {
      LayoutPageSwitch(e.page);
      EntryRedrawHere(rail, part, false);
      ShownPageBack(page);
    }
    SelectionBack();
  }
}

void TerminalRowPlaceStart() {
  Placing& p = P();
  p.undoStarted = p.oldRemoved = p.pageDiffers = false;
  const int32_t mode = TerminalRows().placeMode;
  if (mode == 0 || mode == 1 || mode == 3) {
    for (auto& rail : TerminalRows().entries)
      for (TerminalRowPlacement& e : rail)
        if (Placed(e) && e.mark > 0) e.mark = -1;
    TerminalRowPlaceNext();
    return;
  }
  if (mode == 4 || mode == 6) {
    const int32_t rail = SelectedRail(), part = SelectedPart();
    TerminalRowPlacement& e = Entry(rail, part);
    if (mode == 4 && Placed(e) && e.mark >= 1) OldDrawingTakeOff(rail, part);
    TerminalRowRailTake(rail);
    TerminalRowStateSwitch(rail, part);
    GenerateTerminalRowDrawing(rail, part);
    ProcessClear();
    TerminalRowPointStepAdd();
    ProcessItem(TerminalRowPlaceEnd, nullptr, 0, nullptr, 0);
    TerminalRowRubberStartSet(p.oldRemoved ? 1 : 0, p.dialog);
    CommandProcessing();
    return;
  }
  TerminalRowPlaceEnd();
}

int32_t TerminalRowPlaceNext() {
  Placing& p = P();
  p.undoStarted = p.oldRemoved = p.pageDiffers = false;
  const int32_t mode = TerminalRows().placeMode;
  int32_t chosenRail = -1, chosenPart = -1;
  for (int32_t r = 0; r < kTerminalRowRails && chosenRail < 0; ++r)
    for (int32_t part = 0; part < terminalcatalogue::kStripPartsMost && chosenRail < 0; ++part) {
      TerminalRowPlacement& e = Entry(r, part);
      bool chosen = false;
      if (mode == 0 || mode == 3) {
        chosen = !Placed(e) && HasRows(e);
      } else if (mode == 1) {
        if (!Placed(e)) {
          chosen = HasRows(e);
        } else if (e.mark == -1) {
          OldDrawingTakeOff(r, part);
          chosen = HasRows(e);
        }
      }
      if (chosen) chosenRail = r, chosenPart = part;
    }
  if (chosenRail < 0) {
    p.oldRemoved = false;
    return TerminalRowPlaceEnd();
  }
  terminalcatalogue::StripEditorPlaceData().rail = chosenRail;
  p.selectedPart = chosenPart;
  TerminalRowRailTake(chosenRail);
  TerminalRowStateSwitch(chosenRail, chosenPart);
  if (p.dialog && IsWindow(p.dialog) && !TerminalRows().hide) {
    RailSelect(p.dialog);
    TerminalRowDialogRefresh(p.dialog);
  }
  GenerateTerminalRowDrawing(chosenRail, chosenPart);
  ProcessClear();
  TerminalRowPointStepAdd();
  ProcessItem(TerminalRowPlaceNext, nullptr, 0, nullptr, 0);
  ProcessItem(TerminalRowPlaceEnd, nullptr, 0, nullptr, 0);
  TerminalRowRubberStartSet(p.oldRemoved ? 1 : 0, p.dialog);
  return CommandProcessing();
}

void TerminalRowPointStepAdd() {
  Placing& p = P();
  if (!p.prompt[0]) {
    std::snprintf(p.prompt, sizeof p.prompt, "%s", "%s: a sorkapocssor helye?");
    LoadStringA(ModuleResourceInstance(), kPromptText, p.prompt, sizeof p.prompt);
  }
  if (p.dialog && TerminalRows().hide) {
    ShowWindow(p.dialog, SW_HIDE);
    InvalidateRect(ModuleMainWindow(), nullptr, TRUE);
  }
  char text[400] = "";
  const std::string part = TerminalRowPartText();
  std::snprintf(text, sizeof text, std::strstr(p.prompt, "%s") ? p.prompt : "%s", part.c_str());
  SetMessageText(text);
  const TerminalRowSource& src = TerminalRowCurrent();
  SetBlokkRubberSize(src.frame[0], src.frame[1], src.frame[2], src.frame[3]);
  ProcessItem(Point, rubber_paste, kPointPrompt, nullptr, 0);
  ProcessItem(TerminalRowPointTaken, nullptr, 0, nullptr, 0);
}

int32_t TerminalRowPointTaken() {
  Placing& p = P();
  double point[8] = {};
  const uint8_t status = GetPoint(point);
  if (status != 1) return TerminalRowPlaceEnd();
  const int32_t rail = SelectedRail(), part = SelectedPart();
  if (p.pageDiffers) {
    // The old drawing on its own page goes only now that the new point is given.
    const int16_t old = Entry(rail, part).page;
    const int current = CurrentPage();
    if (old > 0) {
      ViewWindowSave();
      LayoutPageSwitch(old);
      TerminalRowDrawingRemove(252, 0, rail, part);
      ShownPageBack(static_cast<int16_t>(current));
    }
    p.pageDiffers = false;
  }
  UndoStepStart();
  const TerminalRowSource& src = TerminalRowCurrent();
  TerminalRowDrawStateWrite(src.frame[0], src.frame[1], src.frame[2], src.frame[3], rail, part);
  TerminalRowDrawingPlace(point[0], point[1], 1, ActiveLayerGet(), rail, part);
  p.oldRemoved = false;
  TerminalRowRubberStartSet(1, p.dialog);
  return CommandProcessing();
}

int32_t TerminalRowPlaceEnd() {
  Placing& p = P();
  for (auto& rail : TerminalRows().entries)
    for (TerminalRowPlacement& e : rail)
      if (e.mark == -1) e.mark = 1;
  ProcessClear();
  if (ApplDllVezMu* host = ModuleHost()) MessageLine(kDoneMessage, host->BaseResourceInstance);
  // The old drawing of a part whose new point was not given comes back.
  if (p.oldRemoved) CommandUndo(1);
  p.undoStarted = p.oldRemoved = false;
  TerminalRowRubberStartSet(1, p.dialog);
  p.running = false;
  if (p.dialog && IsWindow(p.dialog)) {
    if (TerminalRows().hide) ShowWindow(p.dialog, SW_SHOW);
    SendDlgItemMessageA(p.dialog, 10207, CB_SETCURSEL, static_cast<WPARAM>(SelectedRail()), 0);
    RailSelect(p.dialog);
    PlaceButtonEnable(p.dialog);
    TerminalRowShownPageRefresh();
    EnableWindow(GetDlgItem(p.dialog, IDCANCEL), TRUE);
  }
  return 0;
}
