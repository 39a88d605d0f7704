// The device inscription table command (14651): the field's devices with a plate, the
// settings dialog "KeszulekFeliratiTabla" with the preview and the state of the table
// already placed, then the table updated where it lies or placed part after part.
#include "tables/inscription_table_command.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/duvezido_command_ids.h"
#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "base_state.h"
#include "block_commands.h"
#include "block_dialogs.h"
#include "command_sequencer.h"
#include "db_elem_group.h"
#include "designation.h"
#include "dialog_place.h"
#include "base/duvezido_module_state.h"
#include "frame/frame_utils.h"
#include "frame/frame_tools.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "frame/previews.h"
#include "highlight.h"
#include "tables/duvezido_inscription_table.h"
#include "tables/inscription_table_list.h"
#include "layout/layout_removal.h"
#include "packed_field.h"
#include "markers.h"
#include "output_targets.h"
#include "record_render.h"
#include "message_box.h"
#include "cableentry/layout_scale.h"
#include "paste_buffer.h"
#include "plans/page_memory.h"
#include "plans/plan_pages.h"
#include "point_input.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "record_api.h"
#include "rubber_bands.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogues.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "logicalnodes/table_kit.h"
#include "toolbar_state.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// Runs a modal settings dialog over one shared table state and then hands the outcome to the
// common steps for placed tables. The entry point at the end collects the field's devices, builds
// the rows and opens the dialog. Most controls change the working settings, after which the
// controls are refilled and the preview is repainted, and that repaint also renews the division
// into parts. Reading the tables already placed waits until the dialog stands on the screen, since
// the status, the page button and the own settings depend on it. Once accepted, the table is
// updated where it lies or a point is asked for, with the callbacks in kBoard linking the common
// steps to this table.
constexpr int32_t kCommand = IDM_DUVEZIDO_INSCRIPTION_TABLE, kHelpTopic = 117;
// kResetCommand is put into the dialog's system menu by DialogOpen, so it arrives with
// WM_SYSCOMMAND and not through Command.
enum : int {
  kPlace = 6, kDefaults = 4001, kPlaceAnew = 4002, kUpdate = 4003, kOwnSettings = 4004, kCommonSettings = 4005,
  kFromCommon = 4006, kToCommon = 4007, kPlateColour = 8001, kPlateText = 8002, kFrameColour = 8003,
  kFrameText = 8004, kDataColour = 8005, kDataText = 8006, kPartCombo = kInscriptionPartCombo,
  kAutoBlocks = 12009, kFixedBlocks = 12010, kAutoWidths = 12014, kFixedWidths = 12015, kHeavyLine = 12019,
  kLightLine = 12020, kTitleText = 12021, kCellText = 12022, kPreview = 1673, kHeaderCombo = 10409,
  kShowPage = 10504, kAppList = 10505, kHelpButton = 2082, kDivided = 32123, kResetCommand = 397,
  kStartTimer = 32000,
};
// Electrical texts of the dialog.
enum : int32_t {
  kResetText = 1536, kSameText = 1537, kPageNotShown = 495, kOnThisPage = 1545, kGoToPage = 1544, kShowPageTip = 1546,
  kToCommonTip = 1552, kFromCommonTip = 1553,
};
// The prompts of the host record's resources (the table's place, and again after a
// placement taken back) and the module's text of a part's place.
constexpr int32_t kPrompt = 27, kPromptAgain = 27, kPartMessage = 752;
// The button the placing step shows pressed once the point is given.
constexpr int32_t kPlacedCommand = IDM_DUVEZIDO_INSCRIPTION_TABLE_PLACED;
// The page layout gives the title block's heights.
// The start bits: the one-time start runs once the dialog was moved, painted and sized.
enum : int32_t { kMoved = 1, kPainted = 2, kSized = 4, kStarted = 8 };

using S = InscriptionBoardSettings;
InscriptionTableState& T() { return InscriptionTable(); }
S& Working() { return T().working; }

// One static object serves each run of the dialog, so what must start fresh is reset by hand:
// startBits just before the dialog runs, the status, highlight and tips in DialogOpen.
struct DialogState {
  int32_t startBits = 0;
  bool showing = false;
  int32_t status = 0;
  ToolTipList tips{};
  HBITMAP select = nullptr;
  // The placed part last chosen for highlighting: its page and group.
  int32_t highlightPage = 0, highlightAddress = 0;
};
DialogState& D() {
  static DialogState d;
  return d;
}

// The value fields: the two heights, the block count and the seven widths (column k's
// controls are 32101 + 3k and on).
enum Value : int32_t { kHead, kRow, kBlocks, kWidth0 };
// Each row gives the value, its edit field, its up button and its down button. The same numbers
// are written out in TableSettingsControlsFill, so a changed control id has to be changed in both
// places.
constexpr logicalnodes::TableValueControl kValues[] = {
    {kHead, 12024, 12025, 12026},       {kRow, 12027, 12028, 12029},        {kBlocks, 12011, 12012, 12013},
    {kWidth0, 32103, 32203, 32303},     {kWidth0 + 1, 32106, 32206, 32306}, {kWidth0 + 2, 32109, 32209, 32309},
    {kWidth0 + 3, 32112, 32212, 32312}, {kWidth0 + 4, 32115, 32215, 32315}, {kWidth0 + 5, 32118, 32218, 32318},
    {kWidth0 + 6, 32121, 32221, 32321},
};
// The fields lie packed: they are reached through their bytes.
void* Width(S& s, int32_t k) {
  // The order is the column order that the control ids count by, so k = 2 is the frame column with
  // the check box 32107. k must be 0 to 6; it is not checked.
  void* w[] = {&s.designationWidth, &s.plateWidth, &s.frameWidth, &s.textWidth,
                 &s.dataWidth,        &s.fontWidth,  &s.remarkWidth};
  return w[k];
}
// Null means that the column has no flag and cannot be hidden, which holds for columns 0, 1 and 3;
// their check boxes stay checked and disabled.
void* ShownFlag(S& s, int32_t k) {
  switch (k) {
    case 2: return &s.frameShown;
    case 4: return &s.dataShown;
    case 5: return &s.fontShown;
    case 6: return &s.remarkShown;
    default: return nullptr;
  }
}
// The comparisons rest on the order of the Value enum: the heights lie before kBlocks and the
// widths after it. This gives 2 to 30 for a height, 1 to 2 for the block count and 10 to 100 for a
// width.
double Least(int32_t v) { return v == kBlocks ? 1 : v < kBlocks ? 2 : 10; }
double Most(int32_t v) { return v == kBlocks ? 2 : v < kBlocks ? 30 : 100; }
double ValueGet(const S& s, int32_t v) {
  // The cast only lets Width, which takes a changeable reference, serve reading as well; nothing
  // is written here.
  S& m = const_cast<S&>(s);
  if (v == kHead) return s.headSize;
  if (v == kRow) return s.rowSize;
  if (v == kBlocks) return s.blockCount;
  return PackedLoad<double>(Width(m, v - kWidth0));
}
void ValuePut(S& s, int32_t v, double number) {
  if (v == kHead) s.headSize = number;
  else if (v == kRow) s.rowSize = number;
  else if (v == kBlocks) s.blockCount = static_cast<int32_t>(number);
  else PackedStore<double>(Width(s, v - kWidth0), number);
}
// While typing only what the field can never hold is corrected at once: true when it was.
bool ValueSet(S& s, int32_t v, double number) {
  // A half-typed number must survive: on the way to 15 a width is 1 for a moment, and raising it
  // to 10 at once would spoil the typing. A typed 0 becomes 1 and returns true. The full limits of
  // heights and widths are left to ValueCorrect.
  const double within = v == kBlocks ? std::clamp(number, 1.0, 2.0) : std::max(number, 1.0);
  ValuePut(s, v, within);
  return within != number;
}
bool ValueCorrect(S& s, int32_t v) {
  // The full limits apply here, so a width of 5 becomes 10 and the result is true; a value already
  // within its limits is not written again.
  const double was = ValueGet(s, v), within = std::clamp(was, Least(v), Most(v));
  if (within == was) return false;
  ValuePut(s, v, within);
  return true;
}
// The heights' up step is refused only once it would pass 30.5, so 29.75 steps to 30.25.
bool ValueStep(S& s, int32_t v, int32_t direction) {
  const double step = v == kBlocks ? 1.0 : 0.5, next = ValueGet(s, v) + direction * step;
  // A height of 30 is refused, as 30.5 reaches the bound. Widths and the block count stop at the
  // limit itself: 99.5 steps to 100, but 99.75 would give 100.25 and stays. The 1e-9 keeps a
  // rounding error from refusing a step that lands exactly on the limit.
  if (direction > 0 && (v < kBlocks ? next >= Most(v) + 0.5 : next > Most(v) + 1e-9)) return false;
  if (direction < 0 && next < Least(v) - 1e-9) return false;
  ValuePut(s, v, next);
  return true;
}

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

void ValueShow(HWND dialog, const logicalnodes::TableValueControl& v) {
  // Setting the text sends the edit field's change notice before the call returns. The flag is up
  // during that time and Command passes it on, so that the program's own writing can be told from
  // typing.
  D().showing = true;
  SetDlgItemTextA(dialog, v.edit, logicalnodes::TableValueText(ValueGet(Working(), v.value), v.value == kBlocks).c_str());
  D().showing = false;
}

void PlaceButtonShow(HWND dialog) {
  // Updating counts as chosen only when a table was found, whatever placeStyle holds, because
  // without one there is nothing to update.
  PlacedTablePlaceButtonShow(dialog, T().placeStyle == 0 && T().tablePlaced, T().tablePlaced);
}

// The placed part with the index (null: none).
const PlacedTable* PlacedPart(int32_t part) {
  // Part indexes count from 0 and the first match wins. The pointer leads into the placed list and
  // holds only until that list changes.
  for (const PlacedTable& p : T().placed)
    if (p.part == part) return &p;
  return nullptr;
}

void ShowPageButtonUpdate(HWND dialog) {
  const InscriptionTableState& t = T();
  // Without a placed table the button is left as it is. With one there are three outcomes: the
  // current part lies on no page, on the open page, or on another page, and only the last leaves
  // the button enabled.
  if (!t.tablePlaced) return;
  const PlacedTable* p = t.placed.empty() ? nullptr : PlacedPart(t.currentPart);
  if (!p) {
    Enable(dialog, kShowPage, false);
    SetDlgItemTextA(dialog, kShowPage, ModuleString(kPageNotShown).c_str());
    return;
  }
  const bool here = p->page == CurrentFieldState().pageNumber;
  Enable(dialog, kShowPage, !here);
  char text[256];
  std::snprintf(text, sizeof text, ElectricalString(here ? kOnThisPage : kGoToPage).c_str(), p->page);
  SetDlgItemTextA(dialog, kShowPage, text);
}

// The placed part's group on the page open in the editor drawn highlighted.
void HighlightShow() {
  // An address of 0 stands for no group. The page is compared as well, because the address was
  // read from that page and must not be used on another one.
  if (!T().tablePlaced || D().highlightAddress == 0 || D().highlightPage != CurrentFieldState().pageNumber) return;
  SetHighLightElemAdress(D().highlightAddress);
  DrawHighLightElem(2, 3);
}

}  // namespace

// Goes one way only, from the working settings to the controls. Handlers therefore change the
// settings first and then call this, and the check boxes follow the settings rather than the
// click.
void TableSettingsControlsFill(HWND dialog) {
  S& s = Working();
  for (const logicalnodes::TableValueControl& v : kValues) ValueShow(dialog, v);
  Check(dialog, kAutoBlocks, s.autoBlocks);
  Check(dialog, kFixedBlocks, !s.autoBlocks);
  Enable(dialog, 12011, !s.autoBlocks);
  // With a fixed count of 1 only the up button works, with 2 only the down button; automatic
  // blocks disable both together with the edit field.
  Enable(dialog, 12012, !s.autoBlocks && s.blockCount < 2);
  Enable(dialog, 12013, !s.autoBlocks && s.blockCount > 1);
  Check(dialog, kAutoWidths, s.autoWidths);
  Check(dialog, kFixedWidths, !s.autoWidths);
  Enable(dialog, 12041, !s.autoWidths);
  for (int32_t k = 0; k < 7; ++k) {
    const void* flag = ShownFlag(s, k);
    // A width can be edited only when its column is shown and the widths are fixed. For k = 4 the
    // check box is 32113, the edit field 32115 and the buttons 32215 and 32315.
    const bool on = !flag || PackedLoad<int32_t>(flag), free = on && !s.autoWidths;
    const double width = PackedLoad<double>(Width(s, k));
    Check(dialog, 32101 + 3 * k, on);
    Enable(dialog, 32101 + 3 * k, flag != nullptr);
    Enable(dialog, 32102 + 3 * k, free);
    Enable(dialog, 32103 + 3 * k, free);
    Enable(dialog, 32203 + 3 * k, free && width < 100);
    Enable(dialog, 32303 + 3 * k, free && width > 10);
  }
  // A height stepped from 29.75 to 30.25 lies above the limit, and this comparison then disables
  // the up button.
  Enable(dialog, 12025, s.headSize < 30);
  Enable(dialog, 12026, s.headSize > 2);
  Enable(dialog, 12028, s.rowSize < 30);
  Enable(dialog, 12029, s.rowSize > 2);
  Check(dialog, kPlateColour, s.plateColour);
  Check(dialog, kPlateText, s.plateText);
  Check(dialog, kFrameColour, s.frameColour);
  Check(dialog, kFrameText, s.frameText);
  Check(dialog, kDataColour, s.dataColour);
  Check(dialog, kDataText, s.dataText);
  for (int id : {kFrameColour, kFrameText}) Enable(dialog, id, s.frameShown);
  for (int id : {kDataColour, kDataText}) Enable(dialog, id, s.dataShown);
  Check(dialog, kOwnSettings, s.ownSettings);
  Check(dialog, kCommonSettings, !s.ownSettings);
  for (int id : {kFromCommon, kToCommon}) Enable(dialog, id, s.ownSettings);
  Check(dialog, kDivided, s.divided);
  // Being divided is not enough: as long as the part list is empty there is nothing to choose
  // from.
  Enable(dialog, kPartCombo, s.divided && !T().parts.empty());
}

void TableSettingsStatusShow(HWND dialog) {
  const InscriptionTableState& t = T();
  // The settings are compared byte for byte with those last read from a placed table, so a
  // difference in one field is enough to count as changed.
  D().status = PlacedTableStatus(t.tablePlaced, t.rowsCurrent, std::memcmp(&t.lastRead, &t.working, sizeof t.working) == 0);
  PlacedTableStatusShow(dialog, D().status);
  for (int id : {static_cast<int>(kPreview), static_cast<int>(kStatusIconItem)}) SetToolTipWindowTextId(&D().tips, GetDlgItem(dialog, id), D().status);
}

// Renders what the preview shows and what an undivided placing uses. The dialog may be null, as it
// is when the command calls this after the dialog has closed.
void TablePreviewRefresh(HWND dialog) {
  InscriptionTableState& t = T();
  const int32_t count = static_cast<int32_t>(t.rows.size());
  if (Working().divided) {
    InscriptionTablePagesBuild(dialog);
    // The division was just renewed and may have fewer parts than before, so the chosen index can
    // lie past the end; then the whole row range is rendered with the first page's height.
    if (t.currentPart < static_cast<int32_t>(t.parts.size())) {
      const TablePartEntry& p = t.parts[static_cast<size_t>(t.currentPart)];
      RenderListTable(p.first, p.last, p.height);
    } else {
      RenderListTable(0, count - 1, t.firstHeight);
    }
  } else {
    bool onFirst = false;
    for (const PlacedTable& p : t.placed) onFirst = onFirst || p.page == 1;
    double h = t.firstHeight;
    // The smaller first-page height is kept if a placed part lies on page 1, or if nothing is
    // placed and the start page is 1. With heights of 200 and 50, a table placed only on page 3
    // gets 250.
    if ((t.tablePlaced || PageMemory().startPage != 1) && !onFirst) h += t.nextHeight;
    t.currentPart = 0;
    // An undivided table has no parts. Entries left from an earlier division would otherwise still
    // be counted when the group is written.
    t.parts.clear();
    RenderListTable(0, count - 1, h);
    t.rowsCurrent = t.rows.SameAs(t.stored);
    if (dialog) {
      SendDlgItemMessageA(dialog, kPartCombo, CB_RESETCONTENT, 0, 0);
      Enable(dialog, kPartCombo, false);
    }
  }
  if (dialog) ShowPageButtonUpdate(dialog);
}

void TablePreviewPaint(HWND dialog, int32_t control) {
  // The table is rendered anew at each paint, which is why a changed setting only needs to
  // invalidate the preview.
  TablePreviewRefresh(dialog);
  BlokkExamplePaint(dialog, control, 1);
}

void TableSettingsFirstShow(HWND dialog) {
  InscriptionTableState& t = T();
  // This calls ReadPlacedInscriptionTables for the pages and so fills the stored rows, the placed
  // list and the own settings. The steps below use these and are skipped when the result is not 0.
  if (PageMemoryInit(dialog, 1, ReadPlacedInscriptionTables, nullptr) != 0) return;
  t.rowsCurrent = t.rows.SameAs(t.stored);
  PlaceButtonShow(dialog);
  if (t.tablePlaced) {
    // A table placed with own settings brings them into the dialog. Otherwise the working settings
    // replace the ones read, so that a later switch to own settings starts from what the dialog
    // shows.
    if (t.own.ownSettings) {
      t.working = t.own;
      TableSettingsControlsFill(dialog);
    } else {
      t.own = t.working;
    }
  }
  ShowWindow(GetDlgItem(dialog, kPageMemoryLogItem), SW_HIDE);
  HighlightShow();
}

void TablePageComboItemDraw(const DRAWITEMSTRUCT* item) {
  const InscriptionTableState& t = T();
  // An item id of -1 is what Windows sends for a selector without an item to draw.
  if (!Working().divided || item->itemID == static_cast<UINT>(-1)) return;
  HDC dc = item->hDC;
  RECT r = item->rcItem;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool grey = (item->itemState & (ODS_DISABLED | ODS_FOCUS)) != 0 && !selected;
  const COLORREF back = selected ? RGB(0, 0, 127) : grey ? RGB(192, 192, 192) : GetSysColor(COLOR_WINDOW);
  SetBkColor(dc, back);
  SetTextColor(dc, selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
  ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
  // The item data is the part's number from 1, not its index. The background is already filled
  // here, so an item with a number out of range stays an empty cell.
  const int32_t n = static_cast<int32_t>(item->itemData);
  if (n < 1 || n > static_cast<int32_t>(t.parts.size())) return;
  const TablePartEntry& part = t.parts[static_cast<size_t>(n - 1)];
  DrawImageStripCell(dc, r.left + 2, r.top, 0, r.bottom, part.state == 1 ? 7 : part.state == 2 ? 9 : 3);
  SetBkMode(dc, TRANSPARENT);
  // A right edge of 0 means up to the end of the item. The string grows by one byte because the
  // drawing call takes a writable buffer and its full size, the closing zero included.
  auto fitted = [&](int32_t left, int32_t right, std::string text) {
    RECT cell{r.left + left, r.top, right > 0 ? r.left + right : r.right, r.bottom};
    text.resize(text.size() + 1);
    TextDrawFitted(dc, text.data(), static_cast<int32_t>(text.size() - 1), static_cast<int32_t>(text.size()), &cell,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  };
  char text[64];
  std::snprintf(text, sizeof text, "%d/%d", n, static_cast<int>(t.parts.size()));
  fitted(22, 50, text);
  if (part.page > 0) std::snprintf(text, sizeof text, "%i.Lap", part.page);
  else std::snprintf(text, sizeof text, "-");
  fitted(50, 90, text);
  auto mark = [&](int32_t row) {
    if (row < 0 || row >= static_cast<int32_t>(t.rows.size())) return std::string();
    const InscriptionTableRow& x = t.rows[static_cast<size_t>(row)];
    // The designation may fill its array without a closing zero, so the length is bounded by the
    // array's size.
    return std::string(x.designation, strnlen(x.designation, sizeof x.designation));
  };
  fitted(90, 0, mark(part.first) + " - " + mark(part.last));
}

namespace {

// The common end of a change of settings. The status is left out until the start has run, because
// before it the placed table is not yet read and there is nothing to compare with.
void Changed(HWND dialog) {
  TableSettingsControlsFill(dialog);
  InvalidateRect(GetDlgItem(dialog, kPreview), nullptr, TRUE);
  if (D().startBits & kStarted) TableSettingsStatusShow(dialog);
}

const logicalnodes::TableValueActions kValueActions =
    logicalnodes::TableValueActionsOf<S, Working, ValueGet, ValueSet, ValueCorrect, ValueStep>(ValueShow, Changed);

// The plan page of the selected part shown with the part highlighted.
void ShowPartPage(HWND dialog) {
  InscriptionTableState& t = T();
  if (!t.tablePlaced) {
    MessageBeep(MB_OK);
    return;
  }
  const PlacedTable* p = PlacedPart(t.currentPart);
  if (!p) {
    MessageBeep(MB_OK);
    return;
  }
  // The beep only tells that the page is already open; the highlight is still set and drawn again
  // below.
  if (p->page == CurrentFieldState().pageNumber) MessageBeep(MB_OK);
  D().highlightPage = p->page;
  D().highlightAddress = p->address;
  // The old address is cleared before the page changes and the new one set after it, as an address
  // has meaning only on its own page.
  SetHighLightElemAdress(0);
  if (p->page != CurrentFieldState().pageNumber) GoToPage(p->page);
  SetHighLightElemAdress(p->address);
  DrawHighLightElem(2, 3);
  Enable(dialog, kShowPage, false);
  char text[256];
  std::snprintf(text, sizeof text, "%s", ElectricalString(kOnThisPage).c_str());
  SetDlgItemTextA(dialog, kShowPage, text);
}

// The settings being left are saved to their own side before the other side is loaded, so
// switching there and back loses no edits. Choosing the side already in use copies nothing.
void FeatureHandlingSet(HWND dialog, int32_t own) {
  InscriptionTableState& t = T();
  if (own && !t.working.ownSettings) {
    t.common = t.working;
    t.working = t.own;
  } else if (!own && t.working.ownSettings) {
    t.own = t.working;
    t.working = t.common;
  }
  // Set after the copying, because the loaded block carries a flag of its own that may be
  // different.
  t.working.ownSettings = own;
  Changed(dialog);
}

void DialogOpen(HWND dialog) {
  InscriptionTableState& t = T();
  InscriptionTableSettingsRead();
  TableDialogPlacementRead();
  DialogState& d = D();
  d.status = 0;
  d.highlightPage = d.highlightAddress = 0;
  std::memset(&d.tips, 0, sizeof d.tips);
  t.tablePlaced = t.rowsCurrent = false;
  t.currentPart = 0;
  // The entry copy is what Command puts back when the dialog's ending undoes the edits.
  t.entry = t.own = t.working;
  // Has to come before the placement is restored, since restoring moves and sizes the window and
  // the first rectangle would be lost.
  GetWindowRect(dialog, &t.settingsPlace.first);
  // Back where it was left and at the size it had, its bottom buttons following the size.
  const DialogPosRecord& at = t.settingsPlace.pos;
  if (at.width != DIALOG_POS_UNSET && at.height != DIALOG_POS_UNSET) DialogRestoreLayout(dialog, at.x, at.y, at.width, at.height);
  else WindowMoveToSaved(dialog, at.x, at.y);
  if (HMENU menu = GetSystemMenu(dialog, FALSE)) {
    // Both items go in at position 0, so the one inserted second ends up on top with the separator
    // below it.
    InsertMenuA(menu, 0, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    InsertMenuA(menu, 0, MF_BYPOSITION | MF_STRING, kResetCommand, ElectricalString(kResetText).c_str());
  }
  logicalnodes::TableGeneralButtonsIcons(dialog, kFromCommon, kToCommon);
  SendDlgItemMessageA(dialog, kHeaderCombo, CB_LIMITTEXT, 127, 0);
  TableSettingsControlsFill(dialog);
  PlaceButtonShow(dialog);
  SetModulRc(ModuleResourceInstance());
  SetToolTipWindow(&d.tips, dialog, kToCommon, kToCommonTip, 1);
  SetToolTipWindow(&d.tips, dialog, kFromCommon, kFromCommonTip, 1);
  SetToolTipWindow(&d.tips, dialog, kPreview, kSameText, 1);
  SetToolTipWindow(&d.tips, dialog, kStatusIconItem, kSameText, 1);
  SetToolTipWindow(&d.tips, dialog, kShowPage, kShowPageTip, 1);
  // The dialog stands where it was left and at its size now: the start waits for the
  // preview's first paint.
  d.startBits |= kMoved | kSized;
}

// Once moved, painted and sized the dialog reads the pages and the placed table.
void StartWhenShown(HWND dialog) {
  DialogState& d = D();
  // The bits must match exactly. Once kStarted is added the comparison fails, which keeps the
  // pages from being read twice in one run.
  if (d.startBits != (kMoved | kPainted | kSized)) return;
  d.startBits |= kStarted;
  TableSettingsFirstShow(dialog);
  TableSettingsStatusShow(dialog);
}

// The value fields are offered the message first, then the dialog's ending, then the switch. In
// the switch a break leads to Changed, while a direct return is for cases that changed no setting
// or have refreshed the controls themselves.
INT_PTR Command(HWND dialog, int id, int code) {
  InscriptionTableState& t = T();
  if (TableValueCommand(dialog, id, code, kValues, std::size(kValues), kValueActions, D().showing)) return TRUE;
  // What the placing works on is known only after the pages were read.
  if (id == kPlace && !(D().startBits & kStarted)) {
    // The button can be pressed before the preview was painted. The bits are set by force so that
    // the start runs now, and the refresh then works out the parts that the placing counts.
    D().startBits = kMoved | kPainted | kSized;
    StartWhenShown(dialog);
    TablePreviewRefresh(dialog);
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
    case kOwnSettings:
    case kCommonSettings: FeatureHandlingSet(dialog, id == kOwnSettings); return TRUE;
    case kFromCommon:
      if (!s.ownSettings) return TRUE;
      // The copy takes the flag for own settings along as 1; FeatureHandlingSet sets the flag anew
      // when the common settings are loaded, so this does no harm there.
      t.common = s;
      break;
    case kToCommon:
      if (!s.ownSettings) return TRUE;
      s = t.common;
      // The common settings may carry a 0 here. Without this line the dialog would fall back to
      // the common side after the copy.
      s.ownSettings = 1;
      break;
    case kPartCombo:
      if (code != CBN_SELCHANGE) return TRUE;
      // The selector answers -1 when nothing is selected, which becomes part 0.
      t.currentPart = std::max(0, static_cast<int>(SendDlgItemMessageA(dialog, kPartCombo, CB_GETCURSEL, 0, 0)));
      break;
    case kShowPage: ShowPartPage(dialog); return TRUE;
    case kAppList:
      if (!DialogBoxParamA(ModuleResourceInstance(), "TablaBeallitBox", dialog, TableAppListDlgProc, 0)) return TRUE;
      // The rows are built from the device list, so they must be renewed after the list dialog was
      // accepted, before the preview is painted.
      InscriptionTableRowsBuild();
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
    // The four ids are the check boxes 32101 + 3k of the columns that can be hidden, k = 2, 4, 5
    // and 6. They must agree with ShownFlag.
    case 32107: s.frameShown = !s.frameShown; break;
    case 32113: s.dataShown = !s.dataShown; break;
    case 32116: s.fontShown = !s.fontShown; break;
    case 32119: s.remarkShown = !s.remarkShown; break;
    case kHeavyLine:
    case kLightLine:
      if (!logicalnodes::TableLineAttribEdit(dialog, id == kHeavyLine ? s.heavy : s.light)) return TRUE;
      break;
    case kTitleText:
    case kCellText:
      if (!logicalnodes::TableTextAttribEdit(dialog, id == kTitleText ? s.title : s.cells)) return TRUE;
      break;
    case kHelpButton: HtmlHelpA(dialog, LayoutModule().helpFile, HH_HELP_CONTEXT, kHelpTopic); return TRUE;
    default: return FALSE;
  }
  Changed(dialog);
  return TRUE;
}

}  // namespace

INT_PTR CALLBACK TableSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  InscriptionTableState& t = T();
  if (message == WM_SETCURSOR) CallToolTipWindow(&D().tips, dialog, wParam, lParam);
  if (message == WM_MOUSEACTIVATE) CloseToolTipWindow(&D().tips, dialog);
  if (message == WM_TIMER && wParam == TOOLTIP_TIMER) {
    CallTimerToolTipWindow(&D().tips, dialog);
    return TRUE;
  }
  if (logicalnodes::TableValueMessage(dialog, message, wParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      DialogOpen(dialog);
      return TRUE;
    case WM_MOVE:
      logicalnodes::TableDialogPlaceTrack(dialog, t.settingsPlace);
      // The move, paint and size messages only collect bits. The start itself is run from the
      // preview's drawing or from the place button.
      D().startBits |= kMoved;
      return FALSE;
    case WM_PAINT:
      D().startBits |= kPainted;
      return FALSE;
    case WM_SIZE:
      TableDialogSized(dialog, t.settingsPlace);
      D().startBits |= kSized;
      return FALSE;
    case WM_GETMINMAXINFO:
      TableDialogMinMax(dialog, t.settingsPlace, reinterpret_cast<MINMAXINFO*>(lParam));
      return TRUE;
    case WM_SYSCOMMAND:
      if (wParam != static_cast<WPARAM>(kResetCommand)) return FALSE;
      logicalnodes::TableDialogOriginalSize(dialog, t.settingsPlace);
      return TRUE;
    case WM_MEASUREITEM: {
      // Windows asks for the height while the controls are being created, before WM_INITDIALOG, so
      // nothing that DialogOpen prepares may be used here.
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (item->CtlID != static_cast<UINT>(kPartCombo)) return FALSE;
      item->itemHeight = 16;
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (logicalnodes::TableValueDrawItem(dialog, item, kValues, std::size(kValues))) return TRUE;
      if (item->CtlID == static_cast<UINT>(kStatusIconItem)) {
        PlacedTableStatusIconDraw(dialog, D().status);
        return TRUE;
      }
      if (item->CtlID == static_cast<UINT>(kPartCombo)) {
        TablePageComboItemDraw(item);
        return TRUE;
      }
      if (item->CtlID != static_cast<UINT>(kPreview)) return FALSE;
      // The start has to run before this first drawing, so that the preview already shows the
      // settings and page heights of a placed table. The paint bit is set here too, so the
      // dialog's own WM_PAINT need not come first.
      if (item->itemAction == ODA_DRAWENTIRE && !(D().startBits & kStarted)) {
        D().startBits |= kPainted;
        StartWhenShown(dialog);
      }
      TablePreviewPaint(dialog, kPreview);
      return TRUE;
    }
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam));
    case WM_HELP: HtmlHelpA(dialog, LayoutModule().helpFile, HH_HELP_CONTEXT, kHelpTopic); return TRUE;
    case WM_DESTROY:
      KillTimer(dialog, kStartTimer);
      DestroyToolTipWindow(&D().tips, dialog);
      // Written on destruction, so the placement is kept whether the dialog was accepted or
      // cancelled.
      TableDialogPlacementWrite();
      return FALSE;
    default: return FALSE;
  }
}

// The placed tables of a page held in memory.

void ReadPlacedInscriptionTables(HWND, void*, int32_t pageIndex) {
  InscriptionTableState& t = T();
  const int32_t page = pageIndex + 1;
  PlacedTableGroupsVisit(kInscriptionTableGraphicType, kInscriptionTableName, [&](int32_t address) {
    S settings{};
    // The block must have exactly the size of the settings. If not, the group does not count as
    // placed, and lastRead takes the working settings so that the comparison of the status shows
    // no difference.
    if (JellOlvAdat_Nev(kInscriptionSettingsBlock, reinterpret_cast<uint8_t*>(&settings), sizeof settings) !=
        static_cast<int32_t>(sizeof settings)) {
      t.lastRead = t.working;
      return;
    }
    t.lastRead = t.own = settings;
    PlacedTablePart part{};
    // The range comes from the drawing and is checked before it is used as an index. An empty part
    // has last = first - 1 and is accepted. The capacity includes the unused entry 0 of the device
    // table: with 6 entries there are at most 5 devices, and last = 4 still passes as 5 < 6.
    if (JellOlvAdat_Nev(kInscriptionPartBlock, reinterpret_cast<uint8_t*>(&part), sizeof part) ==
            static_cast<int32_t>(sizeof part) &&
        part.first >= 0 && part.last >= part.first - 1 && part.last + 1 < t.capacity &&
        part.last < t.stored.capacity()) {
      const int32_t n = part.last - part.first + 1;
      if (n > 0)
        JellOlvAdat_Nev(kInscriptionDataBlock, reinterpret_cast<uint8_t*>(&t.stored[static_cast<size_t>(part.first)]),
                        n * static_cast<int32_t>(sizeof(InscriptionTableRow)));
      // Only the last part knows where the rows end, so with 3 parts it is the one with index 2
      // that sets the count.
      if (part.count == part.index + 1) t.stored.SetCount(part.last + 1);
      PlacedTable placed;
      placed.page = page;
      placed.part = part.index;
      placed.first = part.first;
      placed.last = part.last;
      PlacedTableWhere(address, placed);
      // A part on the open page becomes the current one, so the dialog opens with the part the
      // user is looking at.
      if (page == CurrentFieldState().pageNumber) {
        D().highlightPage = page;
        D().highlightAddress = address;
        SetHighLightElemAdress(address);
        t.currentPart = std::clamp(part.index, 0, 255);
      }
      t.placed.push_back(placed);
    }
    // Reached even when the part block was missing or out of range: the settings alone make the
    // table placed, but with no entry in the placed list the page button stays disabled.
    t.tablePlaced = true;
    if (pageIndex >= 0 && pageIndex < kPageMemoryPages) PageMemory().pages[pageIndex].selection |= 1;
  });
}

// Writes the same blocks that ReadPlacedInscriptionTables looks for, so their layout and names
// must change together. The current part is written when the table is divided, otherwise the
// whole.
void WriteInscriptionTableGroup(uint8_t layer, double x, double y, double angle, int32_t onScreen) {
  InscriptionTableState& t = T();
  // Starts as the whole table: a count of at least 1, index 0 and rows from 0 to the last. Without
  // rows the last is -1, which the reader takes as an empty part.
  PlacedTablePart part{std::max<int32_t>(static_cast<int32_t>(t.parts.size()), 1), 0, 0,
                       static_cast<int32_t>(t.rows.size()) - 1};
  if (t.working.divided && t.parts.size() > 1 && t.currentPart < static_cast<int32_t>(t.parts.size())) {
    const TablePartEntry& p = t.parts[static_cast<size_t>(t.currentPart)];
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
  PlacedTableWrite(kInscriptionTableName, kInscriptionTableGraphicType, blocks, layer, x, y, angle, onScreen);
}

namespace {

void End() {
  InscriptionTableState& t = T();
  EnabledToolBarAll();
  PageMemoryFree();
  // Worked out ahead of the release, so that it does not depend on what the release leaves in the
  // state. The address is cleared last because the drawing before it still needs it.
  const bool highlighted = t.tablePlaced && D().highlightPage == CurrentFieldState().pageNumber;
  InscriptionTableBuffersRelease();
  if (highlighted) DrawHighLightElem(0, 3);
  SetHighLightElemAdress(0);
}

// An undivided table counts as 1 even with an empty part list; a divided one can give 0 before its
// parts are built.
int32_t Parts() { return T().working.divided ? static_cast<int32_t>(T().parts.size()) : 1; }
int32_t& PartPage(int32_t n) { return T().parts[static_cast<size_t>(n)].page; }
int32_t& CurrentPart() { return T().currentPart; }

// Part `n` rendered, its prompt naming its first and last device.
void PartRender(int32_t n) {
  InscriptionTableState& t = T();
  t.currentPart = n;
  const TablePartEntry& p = t.parts[static_cast<size_t>(n)];
  RenderListTable(p.first, p.last, p.height);
  const auto mark = [&](int32_t row) {
    // The row is brought into the range of the rows, which needs at least one row; the test for
    // empty rows below keeps this from being called without any.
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
  // The height follows the page the table already lies on, so an update on page 2 or later has the
  // larger height to fill.
  RenderListTable(0, static_cast<int32_t>(t.rows.size()) - 1, t.firstHeight + (at.page > 1 ? t.nextHeight : 0));
}

void Write(int32_t layer, double x, double y, double angle, int32_t draw) {
  WriteInscriptionTableGroup(static_cast<uint8_t>(layer), x, y, angle, draw);
}

bool& RemoveFirst() { return T().removeFirst; }
double RenderedScale() { return T().renderScale; }
void Rerender() {
  const InscriptionTableState& t = T();
  // Repeats the rendering with the row range and height held in the state, without working out the
  // parts again.
  RenderListTable(t.renderFirst, t.renderLast, t.renderHeight);
}

// The entries are matched by position, so their order must follow PlacedTableKind. The place step
// and the rubber band are listed here and pass this same object back to the common code.
const PlacedTableKind kBoard = {kCommand,      kInscriptionTableGraphicType, kPromptAgain,   Parts, PartPage, CurrentPart,
                                PartRender,    WholeRender,                  Write,     RemoveFirst, RenderedScale,
                                Rerender,      End,                          InscriptionTablePlaceStep,
                                InscriptionTableRubber, true, kPlacedCommand, true};

// What the table may fill on a plan's first page and what every later page gives more:
// the sheet less the title block of the page where the page layout gives its title block.
void InscriptionTableHeightsSet() {
  InscriptionTableState& t = T();
  const cableentry::LayoutPageLimits limits = cableentry::LayoutPageLimitsGet();
  t.firstHeight = limits.firstHeight;
  t.nextHeight = limits.nextHeight;
}

}  // namespace

int32_t InscriptionTablePlaceStep() { return PlacedTablePlaceStep(kBoard); }

void InscriptionTableRubber(int32_t flags) { PlacedTableRubber(kBoard, flags); }

void PlaceDeviceInscriptionTable() {
  InscriptionTableState& t = T();
  PressedToolBar(-kCommand);
  SetHighLightElemAdress(0);
  // A positive result ends the command before anything was allocated, so only the toolbar has to
  // be enabled again.
  if (OpenPlaceAparatsFile(1) > 0) {
    EnabledToolBarAll();
    return;
  }
  // The layout table the module works on is kept while the field's is read, with its
  // changed mark: the read marks a place without devices changed.
  PlaceAparatTable& table = PlaceAparats();
  // The read below goes into the same table that the module works on, so the copy must be made
  // first; if it could not be made, nothing is read over the original.
  PlaceAparatsKeeper kept;
  if (!kept.Kept()) {
    DataBaseUnitCloseQuiet(kPlaceAparatsUnit);
    TarvoMemError(1);
    EnabledToolBarAll();
    return;
  }
  ReadFieldPlaceAparats(Places().currentPlace, 0, 1);
  DataBaseUnitCloseQuiet(kPlaceAparatsUnit);
  InscriptionTableBuffersRelease();
  const int32_t entries = std::clamp<int32_t>(table.count, 0, kPlaceAparatsMaximum);
  t.capacity = entries;
  if (!t.rows.Allocate(entries) || !t.stored.Allocate(entries)) {
    InscriptionTableBuffersRelease();
    // This way out comes after the field's table was read in, so the module's own table must be
    // put back here too.
    kept.Restore();
    EnabledToolBarAll();
    return;
  }
  t.renderScale = -1;
  t.renderFirst = t.renderLast = 0;
  t.renderHeight = 0;
  InscriptionTableHeightsSet();
  t.removeFirst = true;
  t.listFocused = 0;
  // Devices start at entry 1. Entries without a positive device number or without a readable
  // record are passed over, so the device list can be shorter than the table.
  for (int32_t i = 1; i < entries; ++i) {
    const int16_t device = table.entries[i].deviceNumber;
    if (device <= 0 || ApparatusRecordRead(FieldUnit().unit, device, 0, 0) < 0) continue;
    InscriptionDeviceEntry& e = t.devices.emplace_back();
    e.apparatusNumber = device;
    e.record = Apparatus().record;
    // The inscription and the block from extraValue on are kept as read beside the record, so they
    // remain at hand if the record is changed.
    std::memcpy(e.savedInscription, e.record.inscription, sizeof e.savedInscription);
    std::memcpy(e.savedBlock, reinterpret_cast<const uint8_t*>(&e.record) + offsetof(ApparatusRecord, extraValue),
                sizeof e.savedBlock);
  }
  // Only now, because the loop above reads the device numbers from the shared table that this
  // overwrites.
  kept.Restore();
  InscriptionTableRowsBuild();
  // The row marks of the application list and of the part selector: square cells.
  const bool stripOwn = ModuleImageStripLoad(ModuleResourceInstance(), "Select");
  // Without this the kStarted bit of an earlier run would remain, and the placed tables would not
  // be read for the new dialog.
  D().startBits = 0;
  const INT_PTR result = PlacedTableDialogRun("KeszulekFeliratiTabla", TableSettingsDlgProc);
  if (stripOwn) ModuleImageStripRelease();
  // Only a result of 1 goes on to placing; any other closes the command and releases its buffers.
  if (result != 1) {
    End();
    return;
  }
  // From here on End is not called directly, as the common steps receive it through kBoard along
  // with the buffers still in use.
  if (t.placeStyle == 0 && t.tablePlaced) {
    PlacedTablesUpdate(kBoard, t.placed);
    return;
  }
  if (Parts() > 1) {
    // The page numbers still tell where earlier parts lie. They are cleared so that no part counts
    // as placed when the new placing begins with part 0.
    for (TablePartEntry& p : t.parts) p.page = 0;
    PartRender(0);
    PlacedTablePointInput(kBoard, kPlacedTablePartPrompt);
    return;
  }
  // The dialog is gone, hence the null. The refresh renders the table with the final settings
  // before the point is asked for.
  TablePreviewRefresh(nullptr);
  PlacedTablePointInput(kBoard, kPrompt);
}
