// The terminal editor's separator plates: beside the picked terminal, on its left or its
// right, a separator is a row of kind 'h' in the strip's content list and a line of
// graphic type 82000 on the page. A small dialog shows for the chosen side whether one
// stands there and whether one may, with a live preview on the drawing; OK inserts or
// removes it. After a jumper was taken away the same command runs on its own and only
// acts where a separator line stands on the right.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "block_dialogs.h"
#include "materialsedit/catalogue_folder.h"
#include "connectionplace/connection_place.h"
#include "coordinates.h"
#include "db_elem_group.h"
#include "dialog_place.h"
#include "fittingplans/fitting_plans.h"
#include "frame/module_shell.h"
#include "line_draw.h"
#include "moduleentry/preview_view.h"
#include "output_targets.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "point_mouse.h"
#include "record_api.h"
#include "record_render.h"
#include "segbase.h"
#include "shape_draw.h"
#include "stores/designations.h"
#include "settings/settings_box.h"
#include "settings/terminal_draw_box.h"
#include "stores/catalogues.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "terminalcatalogue/strip_list_build.h"
#include "terminalcatalogue/strip_list_model.h"
#include "terminal_editor.h"
#include "terminalcatalogue/terminal_strip_rows.h"
#include "toolbar_state.h"
#include "undo.h"
#include "vizazave_frame.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kLeave = 7, kSideBox = 1701, kStatusIcon = 1653, kStatusText = 1654, kStyleButton = 32101,
              kStyleSample = 32201;
// 709-714 of the module's texts are the page preview's tool tips: the separator's texts
// stand 7000 higher.
constexpr int kStatusAdd = 7709, kStatusRemove = 7710, kStatusRefused = 7711, kStatusStrayLine = 7712,
              kRightSide = 7713, kLeftSide = 7714;
constexpr int32_t kMismatch = 498;
constexpr int32_t kStyleTitle = 1901;
constexpr int32_t kSeparatorHelp = 106;
// Byte offsets into the current project settings. SettingsDouble and SettingsStyle copy from these
// places and StyleChoose writes back to the last one, so they must move together with the layout
// of that structure.
constexpr size_t kSeparatorWidthAt = 3540, kListSpacingAt = 3548, kSeparatorStyleAt = 5728;
constexpr int32_t kSeparatorType = 82000;
constexpr int32_t kTerminalCatalogueUnit = 9, kSymbolCatalogueUnit = 6;
constexpr int kTerminalCatalogueKind = 8, kSymbolCatalogueKind = 4;
constexpr char kTerminalIdentification[] = "SwichPointDataBase for TarvoCAD VOLMARK V9.1";
constexpr char kSymbolIdentification[] = "PlaceSymbolData for TarvoCAD VOLMARK V8.4";
constexpr double kSampleView[4] = {-20.0, -42.5, 20.0, 42.5};

// The row bits come from the content list and the line bits from the page, and the two can
// disagree. A separator standing properly on the right of a terminal with both sides free gives
// 0x02 + 0x04 + 0x08 + 0x80 = 0x8E.
enum SeparatorFlag : uint8_t {
  kRowBefore = 0x01,
  kLeftAllowed = 0x02,
  kRowAfter = 0x04,
  kRightAllowed = 0x08,
  kLineLeft = 0x10,
  kLineRight = 0x80,
};

// State shared by the command, its dialog procedure and the preview drawing. The dialog gets no
// parameter, so flags, automatic and at must be filled before it opens. One instance lives as long
// as the module, which is how the side and the loaded icons survive between runs.
struct SeparatorRun {
  int32_t side = 0;  // 0 left, 1 right: kept from one pick to the next
  uint8_t flags = 0;
  bool automatic = false;
  POINT at{};
  POINT mouse{};
  bool styleOpen = false;
  HICON icons[4] = {};
};
SeparatorRun& Run() {
  static SeparatorRun run;
  return run;
}

// Returns a copy, so a caller can keep the old style while the settings are overwritten, as
// StyleChoose does to erase its preview.
settings::TerminalDrawRecord SettingsStyle() {
  settings::TerminalDrawRecord style{};
  std::memcpy(&style, reinterpret_cast<const uint8_t*>(&CurrentProjectSettings()) + kSeparatorStyleAt, sizeof style);
  return style;
}

double SettingsDouble(size_t offset) {
  double value = 0;
  std::memcpy(&value, reinterpret_cast<const uint8_t*>(&CurrentProjectSettings()) + offset, sizeof value);
  return value;
}

void HelpTopic(HWND owner, int32_t topic) {
  HtmlHelpA(owner, FittingModule().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

// Either bit counts as present, so a line without a row and a row without a line both offer
// removal. Side 1 gives 0x84, side 0 gives 0x11.
uint8_t PresentMask(int32_t side) { return side ? (kLineRight | kRowAfter) : (kLineLeft | kRowBefore); }
uint8_t AllowedMask(int32_t side) { return side ? kRightAllowed : kLeftAllowed; }

// The column's frame, 5 wider to the right when the command runs on its own.
void ColumnFrame() {
  // Inverting, so the command draws it once before the dialog and once after it with the same
  // automatic value; a changed value in between would leave the extra 5 units on the screen. With
  // a = 16 and B = 5 the frame runs from y 10 to y 245.
  const TerminalEditorState& s = TerminalEditor();
  const double x = s.terminalX;
  EditorFrameInverted(x - 2.5, s.B + 5, x + 2.5 + (Run().automatic ? 5 : 0), (2 * s.a + 15) * 5.0 + s.B + 5);
}

// Two diagonals of a 6 by 6 square centred on (m, y). The draw mask is left as the caller set it,
// so under the inverting preview a second call erases the cross.
void Cross(double m, double y) {
  const LineAttrib line{0, 0, 1};
  const double a[4] = {m - 3, y - 3, m + 3, y + 3}, b[4] = {m - 3, y + 3, m + 3, y - 3};
  SetLine(&line, 2, a);
  LineDraw(1);
  SetLine(&line, 2, b);
  LineDraw(1);
}

// The content list of the current strip in the connection place unit, read, checked
// against the strip's terminals and rebuilt when the designer agrees (or when it was
// empty); false when the command is to end.
bool ContentListReady(connectionplace::TerminalStripRowList& list, int32_t place, int32_t strip) {
  if (MsfDataBaseOpen(kTerminalCatalogueUnit, materialsedit::ListCatalogueFolder().c_str(), kTerminalCatalogueKind, "Sorkapoc",
                      kTerminalIdentification, 0) < 0)
    return false;
  // Declared only after the open succeeded, so a failed open closes nothing, while each later
  // return closes the catalogue unit.
  struct CatalogueClose {
    ~CatalogueClose() { DataBaseUnitCloseQuiet(kTerminalCatalogueUnit); }
  } close;
  connectionplace::TerminalStripListRead(place, strip, list);
  const ConnectionPointTable& terminals = ConnectionPoints();
  // An empty list has nothing to compare and nothing to lose, so it goes to the rebuild without a
  // question.
  if (list.count > 0) {
    uint8_t changed = 0, typesChanged = 0;
    // A result of 0 means the list fits the strip's terminals and can be used as it was read; any
    // other result asks for a rebuild.
    if (terminalcatalogue::RefreshTerminalStripList(&list, terminals, strip - 1, &changed, &typesChanged, 0) == 0) return true;
    std::string name = "-";
    const PlaceStore& places = Places();
    // Place and strip count from 1, the arrays from 0. When either is out of range the question
    // shows "-" as the name.
    if (place >= 1 && place <= static_cast<int32_t>(places.records.size()) && strip >= 1 && strip <= kPlaceRails) {
      char prefixed[40] = {};
      AppendDevicePrefix(prefixed);
      const char* stripName = places.records[static_cast<size_t>(place - 1)].stripName[strip - 1];
      name = std::string(prefixed) + std::string(stripName, strnlen(stripName, 17));
    }
    // Anything but Yes ends the command with the stored list untouched, because the rebuild would
    // replace its rows.
    if (VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), kMismatch, name.c_str(), 16, 4) != IDYES)
      return false;
  }
  if (OpenPlaceAparatsFile(0) != -1) return false;
  // The place's data must be read before the build below and the unit kept open until it has been
  // written back, hence the close only after this block.
  ReadFieldPlaceAparats(place, 0, 1);
  if (MsfDataBaseOpen(kSymbolCatalogueUnit, materialsedit::ListCatalogueFolder().c_str(), kSymbolCatalogueKind, "Duvezido",
                      kSymbolIdentification, 0) >= 0) {
    terminalcatalogue::BuildTerminalStripList(nullptr, strip - 1, &list, terminals, 1);
    DataBaseUnitCloseQuiet(kSymbolCatalogueUnit);
    terminalcatalogue::StripAutoDivide(list, SettingsDouble(kListSpacingAt));
    WriteFieldPlaceAparats(place, 1);
  }
  DataBaseUnitClose(kPlaceAparatsUnit);
  connectionplace::TerminalStripListWrite(place, strip, list);
  return true;
}

// Gives the last row of kind terminal whose number is the entry, or -1 when the list has none. The
// clamp keeps a damaged count from running past the array.
int32_t TerminalRow(const connectionplace::TerminalStripRowList& list, int32_t entry) {
  int32_t row = -1;
  for (int32_t k = 0; k < std::clamp(list.count, 0, connectionplace::kStripRowListMost); ++k)
    if (list.rows[k].kind == connectionplace::kRowTerminal && list.rows[k].number == entry) row = k;
  return row;
}

// The list laid out and stored again after a row came or went.
void ListStore(connectionplace::TerminalStripRowList& list, int32_t place, int32_t strip) {
  // The layout comes first so that the stored rows already carry the positions that follow from
  // the changed order.
  terminalcatalogue::TerminalStripRowsLayout(&list);
  connectionplace::TerminalStripListWrite(place, strip, list);
}

// The caller sets the write layer beforehand; this starts the change and writes the line in the
// style the settings hold now.
void SeparatorLineWrite(int32_t side) {
  CommandTypeChange();
  SeparatorShape(side, SettingsStyle(), 1);
}

// A separator row put at position p of the list with its line, unless one stands there.
void SeparatorInsert(connectionplace::TerminalStripRowList& list, int32_t p, int32_t side, int32_t place, int32_t strip) {
  // p is the index the new row will have: the terminal's own row for the left side, the one after
  // it for the right. With the terminal in row 4, left inserts at 4 and pushes the terminal to 5,
  // right inserts at 5.
  const int32_t count = std::clamp(list.count, 0, connectionplace::kStripRowListMost);
  // The new row is first written at rows[count], so there must be room for one more; p equal to
  // count is allowed and appends.
  if (p < 0 || p > count || count >= connectionplace::kStripRowLimit) return;
  if (p < count && list.rows[p].kind == connectionplace::kRowSeparator) return;
  connectionplace::TerminalStripRow& added = list.rows[count];
  // The slot past the end may still hold a row removed earlier, so it is cleared before kind and
  // width are set.
  std::memset(&added, 0, sizeof added);
  added.kind = connectionplace::kRowSeparator;
  added.width = SettingsDouble(kSeparatorWidthAt);
  list.count = count + 1;
  // Brings the row from the end to p and shifts the others up by one. With count 5 and p 2, index
  // 5 goes to 2 and the old 2, 3, 4 become 3, 4, 5.
  std::rotate(list.rows + p, list.rows + count, list.rows + count + 1);
  ListStore(list, place, strip);
  SetWriteLayer(3);
  SeparatorLineWrite(side);
}

// The separator of the side taken away: its line, and its row when the row beside the
// terminal's is one.
void SeparatorRemove(connectionplace::TerminalStripRowList& list, int32_t row, int32_t side, int32_t place, int32_t strip) {
  // Line and row are handled apart: the line goes whenever one was flagged, even if no row matches
  // it, and a row goes even if no line was drawn. The flags must be those computed for this same
  // list and row.
  const uint8_t flags = Run().flags;
  if (flags & (side ? kLineRight : kLineLeft))
    if (const int32_t address = FindSeparatorLine(side)) EditorRecordsRemove({address}, 3);
  const int32_t count = std::clamp(list.count, 0, connectionplace::kStripRowListMost);
  const int32_t at = side ? row + 1 : row - 1;
  // The row must have been flagged and still lie inside the list; the kind is checked once more
  // below, so that a terminal's row is never dropped. Without a separator row the list is not
  // stored again.
  const bool rowThere = side ? (flags & kRowAfter) && at < count : (flags & kRowBefore) && row > 0;
  if (!rowThere || at < 0 || at >= count || list.rows[at].kind != connectionplace::kRowSeparator) return;
  // Moves the separator to the end, where the smaller count leaves it out. With count 6 and at 2,
  // rows 3, 4, 5 become 2, 3, 4 and the separator lands at 5.
  std::rotate(list.rows + at, list.rows + at + 1, list.rows + count);
  list.count = count - 1;
  ListStore(list, place, strip);
}

// The text is set directly, but the icon is owner-drawn, so its control is invalidated to get a
// WM_DRAWITEM that picks the icon from the new side.
void StatusShow(HWND dialog) {
  SeparatorStatus(dialog, kStatusText);
  InvalidateRect(GetDlgItem(dialog, kStatusIcon), nullptr, TRUE);
}

// The check box works as a switch between the sides: checked is right, and its caption is replaced
// to name the side in force.
void SideShow(HWND dialog) {
  const int32_t side = Run().side;
  CheckDlgButton(dialog, kSideBox, side ? BST_CHECKED : BST_UNCHECKED);
  char text[160] = {};
  LoadStringA(ModuleResourceInstance(), side ? kRightSide : kLeftSide, text, sizeof text);
  SetDlgItemTextA(dialog, kSideBox, text);
}

void CursorBack() {
  const POINT& p = Run().mouse;
  SetCursorPos(p.x, p.y);
}

// The dialog is placed first because the OK button's screen rectangle depends on it, and the mouse
// position is saved before the pointer jumps to OK; CursorBack returns it there when the dialog
// closes.
void DialogInit(HWND dialog) {
  EditorDialogPlace(dialog, Run().at);
  SideShow(dialog);
  StatusShow(dialog);
  GetCursorPos(&Run().mouse);
  RECT ok{};
  GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
  SetCursorPos((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
}

void StyleChoose(HWND dialog) {
  SeparatorRun& run = Run();
  SendDlgItemMessageA(dialog, kStyleButton, BM_SETSTATE, 1, 0);
  // The style dialog is modal but the command can arrive again while it is open; the flag lets
  // only one run.
  if (run.styleOpen) {
    SendDlgItemMessageA(dialog, kStyleButton, BM_SETSTATE, 0, 0);
    return;
  }
  run.styleOpen = true;
  const settings::TerminalDrawRecord before = SettingsStyle();
  settings::TerminalDrawRecord work = before;
  if (settings::TerminalDrawSettings(dialog, kStyleButton, kStyleTitle, &work, 1)) {
    // The preview is inverting, so the old shape has to be drawn again with the old style to
    // vanish before the new style is stored and drawn. Drawing it with the new style would leave
    // both on the screen.
    SeparatorShape(run.side, before, 0);
    std::memcpy(reinterpret_cast<uint8_t*>(&CurrentProjectSettings()) + kSeparatorStyleAt, &work, sizeof work);
    CurrentProjectSettings().changed = 1;
    SeparatorShape(run.side, work, 0);
    InvalidateRect(GetDlgItem(dialog, kStyleSample), nullptr, TRUE);
  }
  SendDlgItemMessageA(dialog, kStyleButton, BM_SETSTATE, 0, 0);
  run.styleOpen = false;
}

// The style's sample: the shape standing upright in the middle of the control.
void StyleSamplePaint(HWND dialog) {
  // The sample has the 75 unit height of the real line, centred in a view 85 high, which leaves 5
  // above and below. The view is put into the module's shared PasteFrame, and the shape's record
  // is written between the begin and end of the preview records.
  BaseState* state = ModuleBaseState();
  if (!state) return;
  std::memcpy(state->PasteFrame, kSampleView, sizeof kSampleView);
  settings::PreviewRecordsBegin();
  const settings::TerminalDrawRecord style = SettingsStyle();
  if (style.kind == 2 || style.kind == 3) {
    const double l = style.kind == 2 ? style.frameAbove : style.fillAbove;
    const double r = style.kind == 2 ? style.frameBelow : style.fillBelow;
    // The fifth point repeats the first to close the outline; the filled form passes only four.
    // With l = 2 and r = 1 the box spans x from -2 to 1.
    const double points[10] = {r, -37.5, r, 37.5, -l, 37.5, -l, -37.5, r, -37.5};
    if (style.kind == 3) {
      SetBrush(&style.fill);
      SetLine(&style.outline, 4, points);
      record_write(REC_FILLED_POLYLINE);
    } else {
      SetLine(&style.outline, 5, points);
      record_write(REC_POLYLINE);
    }
  } else {
    const double points[4] = {0, -37.5, 0, 37.5};
    SetLine(&style.line, 2, points);
    record_write(REC_POLYLINE);
  }
  ExamplePaintViewKept(dialog, kStyleSample, 0);
  settings::PreviewRecordsEnd();
}

void StatusIconPaint(const DRAWITEMSTRUCT* item) {
  SeparatorRun& run = Run();
  static const char* const kIcons[4] = {"IconHand", "IconQuest", "IconOk", "IconStop"};
  // Loaded on the first paint and kept for later dialogs. Icons loaded this way are shared
  // resources, so they need no destroying.
  for (int i = 0; i < 4; ++i)
    if (!run.icons[i]) run.icons[i] = LoadIconA(ModuleResourceInstance(), kIcons[i]);
  const uint8_t flags = run.flags;
  const bool present = flags & PresentMask(run.side), allowed = flags & AllowedMask(run.side);
  // The same four cases as in SeparatorStatus, and the two must stay in step: present and allowed
  // asks, present but not allowed shows the hand, free and allowed shows OK, free but not allowed
  // shows stop.
  const int icon = present ? (allowed ? 1 : 0) : (allowed ? 2 : 3);
  const int size = GetSystemMetrics(SM_CXICON) + 1;
  RECT fill{item->rcItem.left, item->rcItem.top, item->rcItem.left + size, item->rcItem.top + size};
  // The background is filled first, since an icon's transparent parts would let the previous one
  // show through.
  FillRect(item->hDC, &fill, GetSysColorBrush(COLOR_BTNFACE));
  if (run.icons[icon]) DrawIcon(item->hDC, item->rcItem.left, item->rcItem.top, run.icons[icon]);
}

}  // namespace

int32_t SeparatorFlags() { return Run().flags; }
// Returned as a reference, so a caller can also set the side that the next run starts with.
int32_t& SeparatorSide() { return Run().side; }

// Without a list or with row -1 the row bits stay clear, and only the terminals and the page
// decide. The result depends on the current entry and terminal of the editor, so these must be set
// before the call.
uint8_t ComputeSeparatorFlags(const connectionplace::TerminalStripRowList* list, int32_t row) {
  const TerminalEditorState& s = TerminalEditor();
  const int32_t e = s.entry, count = PointEntryCount();
  uint8_t flags = 0;
  if (list && row >= 0) {
    const int32_t rows = std::clamp(list->count, 0, connectionplace::kStripRowListMost);
    if (row > 0 && list->rows[row - 1].kind == connectionplace::kRowSeparator) flags |= kRowBefore;
    if (row + 1 < rows && list->rows[row + 1].kind == connectionplace::kRowSeparator) flags |= kRowAfter;
  }
  const ConnectionPointTable& terminals = ConnectionPoints();
  // No separator may stand between joined terminals. The left side asks whether this terminal is
  // joined to the one before it, the right side whether the next one is joined to this; after the
  // last terminal nothing can be joined, so the right is allowed.
  if (terminalcatalogue::TerminalJoinedToPrevious(terminals, e) == 0) flags |= kLeftAllowed;
  if (e + 1 >= count || terminalcatalogue::TerminalJoinedToPrevious(terminals, e + 1) == 0) flags |= kRightAllowed;
  if (FindSeparatorLine(0)) flags |= kLineLeft;
  if (FindSeparatorLine(1)) flags |= kLineRight;
  return flags;
}

// Writing leaves a record on the page and ignores the flags. The preview leaves none and reads
// Run().flags, so flags, side and style must be the same in the drawing call and the erasing call.
void SeparatorShape(int32_t side, const settings::TerminalDrawRecord& style, int32_t write) {
  const TerminalEditorState& s = TerminalEditor();
  // The separator stands on the column's edge, 2.5 left or right of the terminal's x. With a = 16
  // and B = 5 it runs from y 90 to y 165.
  const double m = s.terminalX - 2.5 + (side ? 5 : 0);
  const double o = s.a * 5.0 + s.B + 5, u = o + 75;
  const double l = style.kind == 2 ? style.frameAbove : style.fillAbove;
  const double r = style.kind == 2 ? style.frameBelow : style.fillBelow;
  // The box reaches r to the right of the edge and l to its left. Kinds other than 2 and 3 use the
  // plain line instead.
  const double outline[10] = {m + r, o, m + r, u, m - l, u, m - l, o, m + r, o};
  const double line[4] = {m, o, m, u};
  if (write) {
    set_draw_maszk(1);
    SetWriteGrafikType(kSeparatorType);
    if (style.kind == 3) {
      SetBrush(&style.fill);
      SetLine(&style.outline, 4, outline);
      record_write(REC_FILLED_POLYLINE);
      FillLineDraw(3);
    } else {
      if (style.kind == 2) SetLine(&style.outline, 5, outline);
      else SetLine(&style.line, 2, line);
      record_write(REC_POLYLINE);
      LineDraw(3);
    }
    // The graphic type is a standing setting for written records; left at the separator's type,
    // later records would be taken for separator lines.
    SetWriteGrafikType(0);
    return;
  }
  const uint8_t flags = Run().flags;
  // Only the bits of this side count. Nothing standing and nothing allowed means there is nothing
  // to preview, and the call draws nothing.
  const uint8_t shown = flags & (PresentMask(side) | AllowedMask(side));
  if (!shown) return;
  set_draw_maszk(2);
  if (style.kind == 3) {
    SetBrush(&style.fill);
    SetLine(&style.outline, 4, outline);
    FillLineDraw(1);
  } else {
    if (style.kind == 2) SetLine(&style.outline, 5, outline);
    else SetLine(&style.line, 2, line);
    LineDraw(1);
  }
  // Crosses over a separator that is there: OK takes it away.
  if (shown != AllowedMask(side)) {
    Cross(m, o + 25);
    Cross(m, o + 50);
  }
  // Back to normal drawing, as the inverting mask would otherwise stay on for whatever is drawn
  // next.
  set_draw_maszk(1);
}

void SeparatorStatus(HWND dialog, int control) {
  const SeparatorRun& run = Run();
  const bool present = run.flags & PresentMask(run.side), allowed = run.flags & AllowedMask(run.side);
  const int text = present ? (allowed ? kStatusRemove : kStatusStrayLine) : (allowed ? kStatusAdd : kStatusRefused);
  char status[260] = {};
  LoadStringA(ModuleResourceInstance(), static_cast<UINT>(text), status, sizeof status);
  SetDlgItemTextA(dialog, control, status);
  // OK needs something to insert or remove. Cancel is disabled for a separator that stands where
  // none is allowed, which leaves OK to remove it or the leave button.
  EnableWindow(GetDlgItem(dialog, IDOK), present || allowed);
  EnableWindow(GetDlgItem(dialog, IDCANCEL), !present || allowed);
}

INT_PTR CALLBACK SeparatorDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: DialogInit(dialog); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kSideBox: {
          SeparatorRun& run = Run();
          // The old side's preview must be erased before the side changes, because the second
          // drawing only cancels the first at the same place.
          SeparatorShape(run.side, SettingsStyle(), 0);
          run.side = run.side ? 0 : 1;
          SideShow(dialog);
          SeparatorShape(run.side, SettingsStyle(), 0);
          StatusShow(dialog);
          return TRUE;
        }
        case kStyleButton:
        case kStyleSample: StyleChoose(dialog); return TRUE;
        // The three results steer the command: 1 applies the change, 0 returns to the pick and -1
        // ends the command.
        case IDOK: CursorBack(); EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: CursorBack(); EndDialog(dialog, 0); return TRUE;
        case kLeave: CursorBack(); EndDialog(dialog, -1); return TRUE;
      }
      return FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      if (item->CtlID == kStyleSample) StyleSamplePaint(dialog);
      else if (item->CtlID == kStatusIcon) StatusIconPaint(item);
      else return FALSE;
      return TRUE;
    }
    case WM_HELP: HelpTopic(dialog, kSeparatorHelp); return TRUE;
  }
  return FALSE;
}

// Reads the list, computes the flags, shows the preview and runs the dialog, then inserts or
// removes by the side chosen there. A failure to open or accept the list releases the toolbar and
// ends the command; Cancel and a finished change go back to the pick.
void TerminalSeparatorCommand(int32_t automatic) {
  TerminalEditorState& s = TerminalEditor();
  SeparatorRun& run = Run();
  run.automatic = automatic != 0;
  // A column outside the labels keeps the terminal x already set.
  if (s.column >= 0 && s.column < s.labelCount) s.terminalX = s.labelX[s.column];
  run.at = EditorScreenPoint(s.terminalX + 2.5, s.a * 5.0 + s.B + 5);
  // The run of its own does not come through the pick, which otherwise loads the strip's tables,
  // so it loads them here.
  if (automatic && LoadTerminalEditorTables() != 0) return;
  const std::unique_ptr<connectionplace::TerminalStripRowList> list(new (std::nothrow) connectionplace::TerminalStripRowList);
  if (!list) return;
  std::memset(list.get(), 0, sizeof *list);
  const int32_t place = fittingplans::FittingGeneration().currentPlace, strip = s.strip;
  if (connectionplace::ReadConnectionPlaceFile(0) != -1) {
    EnabledToolBarAll();
    return;
  }
  // Keeps the connection place unit open until the command returns, since the insert and remove
  // steps still write the list after the dialog.
  struct PlaceUnitClose {
    ~PlaceUnitClose() { DataBaseUnitClose(connectionplace::kConnectionPlaceUnit); }
  } close;
  if (!ContentListReady(*list, place, strip)) {
    EnabledToolBarAll();
    return;
  }
  const int32_t row = TerminalRow(*list, s.entry);
  run.flags = ComputeSeparatorFlags(list.get(), row);
  if (automatic) {
    // No separator line on the right means nothing to do after the jumper's removal, so the pick
    // resumes without a dialog.
    if (!(run.flags & kLineRight)) {
      TerminalEditorRestart();
      return;
    }
    // This side is kept like a chosen one, so the next ordinary run also starts on the right.
    run.side = 1;
  }
  ColumnFrame();
  SeparatorShape(run.side, SettingsStyle(), 0);
  PressedToolBar(s.toolbarId);
  ApplDllVezMu* host = ModuleHost();
  // The host's count is raised only while the modal dialog is open, and each rise needs its
  // matching fall below.
  if (host) ++host->OpenMessageBoxCount;
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "SetSorkapocsElvalasztoBox", ModuleMainWindow(), SeparatorDlgProc, 0);
  if (host) --host->OpenMessageBoxCount;
  RajzFrissitVirtKeprol();
  SeparatorShape(run.side, SettingsStyle(), 0);
  ColumnFrame();
  // DialogBoxParam also returns -1 when the dialog cannot be created, and that ends the command
  // like the leave button.
  if (result == -1) {
    EnabledToolBarAll();
    return;
  }
  if (result != 1) {
    EnabledToolBarAll();
    TerminalEditorRestart();
    return;
  }
  const int32_t side = run.side;
  if (row < 0) {
    SetWriteLayer(ActiveLayerGet());
    SeparatorLineWrite(side);
  } else if (run.flags & PresentMask(side)) {
    SeparatorRemove(*list, row, side, place, strip);
  } else if (run.flags & AllowedMask(side)) {
    SeparatorInsert(*list, side ? row + 1 : row, side, place, strip);
  } else {
    MessageBeep(MB_OK);
  }
  TerminalEditorRestart();
}
