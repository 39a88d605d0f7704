// Text replace: every occurrence of a "from" text in the texts of the drawing, of a
// window of it or of the selection replaced by a "to" text; the list proposes the new
// texts, the user forbids single ones or types one by hand, confirms a counted summary,
// and the changed texts are written back as new records in one undo step.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "../render/dialog_tooltip_slots.h"
#include "cp1250.h"
#include "confirm_report.h"
#include "block_commands.h"
#include "command_sequencer.h"
#include "coordinates.h"
#include "designation.h"
#include "dialog_place.h"
#include "drawing_name.h"
#include "message_box.h"
#include "output_targets.h"
#include "point_input.h"
#include "record_api.h"
#include "rubber_bands.h"
#include "selection_lists.h"
#include "text.h"
#include "text_draw.h"
#include "text_internal.h"
#include "text_list_draw.h"
#include "text_search.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_state.h"
#include "window_commands.h"
#include "window_redraw.h"
#include "work_area.h"

namespace drawtext {
namespace {

// Runs the replace dialog and its commands: the collected entries get a proposed new text and a
// state, the user adjusts them, and a worker writes the accepted ones. ReplaceStatesCompute
// derives states through ReplaceInText and counts them; it has to run before ReplaceListFill,
// whose filter looks at the states. States are 0 none, 1 too long, 2 computed, 3 typed, 4
// forbidden, and just 2 and 3 are written. The exported commands set the service mode and command
// before opening the dialog. The file's globals describe one open dialog, so two cannot run side
// by side.
constexpr UINT kFirstWork = 3205;
constexpr int32_t kFrom = 16001;
constexpr int32_t kTo = 16004;
constexpr int32_t kTyped = 305;
constexpr int32_t kSelectedText = 16008;
constexpr int32_t kStateButton = 16011;
constexpr int32_t kShowAll = 16022;
constexpr int32_t kSortFirst = 16017;
// One byte more than an entry's text size. ReplaceInText clears this many bytes in its caller's
// buffer, so a buffer passed to it must be at least this long.
constexpr size_t kTextBuffer = TEXTS_ELEM_TEXT_SIZE + 1;

// The groups overlap: plain and blocks together make entries, and replaced includes cut. What
// really changes is therefore typed + replaced - cut.
struct Counters {
  int32_t entries, plain, replaced, blocks, cut, typed, forbidden;
};

Counters g_Count{};
// An entry index, not a row number, so it stays meaningful when the list is filled again with
// other rows hidden.
int32_t g_Selected = kNoTextEntry;
int32_t g_HelpTopic = 283;
// True from WM_INITDIALOG until the list is first made. Both the posted kFirstWork and an early OK
// clear it before calling FirstWork, so the collecting runs once.
bool g_FirstPaint = false;
// Set by the worker at its first write and read after the dialog closes, to decide whether the
// screen needs a redraw.
bool g_Written = false;
// The dialog's own copy of the list descriptor, with the current row and row count; the widths are
// saved from the shared descriptor it was copied from.
ListControlDesc g_List{};
// The strip of state pictures the rows show, one square frame per state 1-4; the state
// button's picture per state; the arrow from the from row to the to row; the keyboard
// picture of the on-screen keyboard buttons.
HBITMAP g_StateStrip = nullptr;
HBITMAP g_StatePictures[5] = {};
HBITMAP g_Arrow = nullptr;
HBITMAP g_Keyboard = nullptr;
// The placement records (x, y, width, height; -16384 not yet known) of the base's dialog
// and of the page-wide one; the open dialog tracks the one of its mode.
constexpr int32_t kUnset = -16384;
constexpr int32_t kMinWidth = 348, kMinHeight = 282;
int32_t g_BasePlacement[4] = {kUnset, kUnset, kUnset, kUnset};
int32_t g_PagePlacement[4] = {kUnset, kUnset, kUnset, kUnset};
RECT g_LastRect{};
bool g_Tracking = false;

// The two dialogs keep separate positions. The choice rests on the service mode, which must be set
// before the dialog opens and stay unchanged until it is closed.
int32_t* Placement() { return TextServiceMode() == 1 ? g_PagePlacement : g_BasePlacement; }

HINSTANCE Resources() { return static_cast<HINSTANCE>(drawbase::Host()->BaseResourceInstance); }

// Entries without a replacement appear only when the show-all option is on; forbidden ones have
// state 4 and stay visible either way.
bool Shown(const TextsElem& e) { return e.ReplaceMark != 0 || drawbase::Host()->TextReplaceWiew != 0; }

// The replacement of an entry computed afresh: its state and text.
void Recompute(int32_t index, const TextsElem& e) {
  // Starts from the original text, not from the earlier proposal, so repeated calls do not pile
  // up: "a" to "aa" gives "aa" however often it is recomputed. The result goes into the entry
  // list; the caller's e keeps the old state.
  std::string text(kTextBuffer, '\0');
  std::memcpy(text.data(), e.Text, strnlen(e.Text, sizeof e.Text));
  uint8_t state = 0;
  if (ReplaceInText(text.data(), e.Kind, &state) == 1)
    TextEntryReplaceSet(index, text.c_str(), state);
  else
    TextEntryReplaceSet(index, "", 0);
}

// Recomputes the states after the from or to text, a typed text or a prohibition has changed, and
// counts them from zero. With a null dialog only the counts are made.
void ReplaceStatesCompute(HWND dialog) {
  g_Count = Counters{};
  const int32_t n = GetTextsElemNumber();
  static TextsElem e;
  for (int32_t i = 0; i < n; ++i) {
    if (!TextEntryRead(i, &e)) break;
    ++g_Count.entries;
    if (e.Kind == 2)
      ++g_Count.blocks;
    else
      ++g_Count.plain;
    // Typed and forbidden entries are the user's own decisions and survive a change of the from
    // and to texts; the others are computed again.
    if (e.ReplaceMark == 3) {
      ++g_Count.typed;
    } else if (e.ReplaceMark == 4) {
      ++g_Count.forbidden;
    } else {
      Recompute(i, e);
      // Recompute changed the stored entry, not this copy, so it is read again before its new
      // state is counted.
      TextEntryRead(i, &e);
      if (e.ReplaceMark == 1 || e.ReplaceMark == 2) ++g_Count.replaced;
      if (e.ReplaceMark == 1) ++g_Count.cut;
    }
  }
  if (!dialog) return;
  std::string status = HostFormat(316, "%i szövegből %i cserélhető"_cp.c_str(), g_Count.entries, g_Count.replaced);
  if (g_Count.cut > 0) status += HostFormat(363, ", %i túl hosszú"_cp.c_str(), g_Count.cut);
  if (g_Count.typed > 0) status += HostFormat(401, ", %i kézzel írt"_cp.c_str(), g_Count.typed);
  if (g_Count.forbidden > 0) status += HostFormat(434, ", %i tiltott", g_Count.forbidden);
  SetDlgItemTextA(dialog, 32017, status.c_str());
  // Until the list is first made OK stays on: pressed then, it makes the list first.
  EnableWindow(GetDlgItem(dialog, IDOK), g_FirstPaint || g_Count.replaced > 0 || g_Count.typed > 0);
}

// Repaints the cells of one entry without refilling the list, which keeps selection and scroll
// position. An entry without a row is passed over.
void RowRefresh(HWND dialog, int32_t index) {
  HWND list = GetDlgItem(dialog, kTextList);
  const int32_t row = TextListEntryRow(list, index);
  static TextsElem e;
  if (row >= 0 && TextEntryRead(index, &e)) TextListRowCells(list, row, e, true);
}

// The state button shows the picture of the selected entry's state.
void ReplaceStateButtonSet(HWND dialog, int32_t state) {
  state = std::clamp(state, 0, 4);
  HWND button = GetDlgItem(dialog, kStateButton);
  // A picture is loaded the first time its state is shown and then kept until WM_DESTROY deletes
  // it.
  if (!g_StatePictures[state]) {
    char name[16];
    std::snprintf(name, sizeof name, "Replace%i", static_cast<int>(state));
    g_StatePictures[state] = LoadBitmapA(Resources(), name);
    if (g_StatePictures[state] && button) SetBmpBackColor(button, g_StatePictures[state]);
  }
  if (g_StatePictures[state]) SendMessageA(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(g_StatePictures[state]));
  SetWindowLongPtrA(button, GWLP_USERDATA, state);
}

// Makes an entry the current one and brings the detail fields and state button in line with it. An
// index that cannot be read is treated like kNoTextEntry: the fields are emptied and disabled.
void ReplaceListSelect(HWND dialog, int32_t index) {
  g_Selected = index;
  static TextsElem e;
  const bool none = index == kNoTextEntry || !TextEntryRead(index, &e);
  if (none) g_Selected = kNoTextEntry;
  g_List.currentRow = none ? -1 : TextListEntryRow(GetDlgItem(dialog, kTextList), index);
  SetDlgItemTextA(dialog, kSelectedText, none ? "" : TextEntryCell(e).c_str());
  // The field for typing starts empty for a computed replacement, with the original text when
  // there is none, and with the stored new text otherwise. A forbidden entry was stored with an
  // empty one, so it starts empty too.
  const char* typed = none || e.ReplaceMark == 2 ? "" : (e.ReplaceMark == 0 ? e.Text : e.NewText);
  SetDlgItemTextA(dialog, kTyped, typed);
  for (int32_t id : {kStateButton, 16009, 16010, kTyped}) EnableWindow(GetDlgItem(dialog, id), !none);
  ReplaceStateButtonSet(dialog, none ? 0 : e.ReplaceMark);
  if (!none) TextDialogEntryFont(dialog, index, {kSelectedText, kFrom, kTo, kTyped});
}

void ReplaceListFill(HWND dialog) {
  const int32_t first = TextListFill(dialog, true, Shown, nullptr, &g_List);
  ReplaceListSelect(dialog, first);
}

// The text typed for the selected entry: a replacement of its own (state 3), or none.
void TypedTake(HWND dialog) {
  static TextsElem e;
  if (!TextEntryRead(g_Selected, &e) || e.Address == 0) {
    MessageBeep(MB_OK);
    return;
  }
  // The count passed to GetDlgItemTextA includes the terminator, so at most one character less
  // than the buffer is taken; the string is then cut to its real length.
  std::string typed(TEXTS_ELEM_TEXT_SIZE, '\0');
  GetDlgItemTextA(dialog, kTyped, typed.data(), TEXTS_ELEM_TEXT_SIZE);
  typed.resize(std::strlen(typed.c_str()));
  // An empty text or one equal to the original is no replacement, so it gives state 0 instead of
  // 3.
  const bool own = !typed.empty() && typed != e.Text;
  const uint8_t state = own ? 3 : 0;
  TextEntryReplaceSet(g_Selected, own ? typed.c_str() : "", state);
  RowRefresh(dialog, g_Selected);
  // The counts depend on states, not on wording, so further typing in an entry already in state 3
  // skips the pass over the whole list.
  if (state != e.ReplaceMark) ReplaceStatesCompute(dialog);
}

// The selected rows forbidden (set) or given their computed replacement again.
void ReplaceProhibitSelected(HWND dialog, int32_t set) {
  // With set 1 the selected rows are forbidden, with 0 allowed, with -1 each is switched to its
  // opposite. Forbidding stores an empty new text, so a typed one is lost.
  HWND list = GetDlgItem(dialog, kTextList);
  static TextsElem e;
  for (int32_t row = static_cast<int32_t>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
       row >= 0; row = static_cast<int32_t>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED))) {
    const int32_t index = TextListRowEntry(list, row);
    if (!TextEntryRead(index, &e)) continue;
    if (set == 1 && e.ReplaceMark != 4) TextEntryReplaceSet(index, "", 4);
    // Allowing leaves typed entries alone; recomputing them would throw the user's text away.
    if (set == 0 && e.ReplaceMark != 3) Recompute(index, e);
    if (set == -1) {
      if (e.ReplaceMark == 4)
        Recompute(index, e);
      else
        TextEntryReplaceSet(index, "", 4);
    }
    RowRefresh(dialog, index);
  }
  ReplaceStatesCompute(dialog);
  // The current entry may be among the changed ones, so its fields and button are set again.
  ReplaceListSelect(dialog, g_Selected);
}

// A double click: on the text or state cell the selected rows are forbidden or allowed
// again; on the replacement cell of the current row its replacement is typed in place.
void ReplaceListClick(HWND dialog) {
  HWND list = GetDlgItem(dialog, kTextList);
  int32_t row = -1;
  const int32_t column = TextListClickColumn(list, &row);
  // Columns 0 and 1 are the text and its state mark, 2 the replacement, as ColumnsOf lays out a
  // replace list.
  if (column == 0 || column == 1) {
    ReplaceProhibitSelected(dialog, -1);
    return;
  }
  if (column != 2) return;
  static TextsElem e;
  if (!TextEntryRead(g_Selected, &e) || e.Address == 0) {
    MessageBeep(MB_OK);
    return;
  }
  // A copy is filled with the live row count and column widths, since the user may have dragged
  // the headers after g_List was made. The in-place editor needs them to match what is on screen.
  ListControlDesc d = g_List;
  d.rowCount = static_cast<int32_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  d.currentRow = row;
  for (int32_t c = 0; c < d.columnCount; ++c)
    d.currentWidths[c] = static_cast<int32_t>(SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0));
  std::string text(TEXTS_ELEM_TEXT_SIZE, '\0');
  GetDlgItemTextA(dialog, kTyped, text.data(), TEXTS_ELEM_TEXT_SIZE);
  int32_t key = 0;
  ListCellEditOpen(dialog, list, &d, 2, text.data(), TEXTS_ELEM_TEXT_SIZE - 1, kTyped, &key, 1, nullptr);
  // The edited text goes back through the typed field, because TypedTake reads it from there.
  // Typing in the cell and in the field thus follow the same rules.
  SetDlgItemTextA(dialog, kTyped, text.c_str());
  TypedTake(dialog);
}

void ReplaceListContextMenu(HWND dialog) {
  HWND list = GetDlgItem(dialog, kTextList);
  static TextsElem e;
  // A mixed selection enables both commands; with no readable row selected both are grey.
  bool forbidden = false, allowed = false;
  for (int32_t row = static_cast<int32_t>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
       row >= 0; row = static_cast<int32_t>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED))) {
    if (!TextEntryRead(TextListRowEntry(list, row), &e)) continue;
    (e.ReplaceMark == 4 ? forbidden : allowed) = true;
  }
  static char set[34] = {};
  static char clear[31] = {};
  static bool loaded = false;
  if (!loaded) {
    drawbase::BaseStringLoad(220, set, sizeof set);
    drawbase::BaseStringLoad(221, clear, sizeof clear);
    loaded = true;
  }
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING | (allowed ? 0 : MF_GRAYED), 32044, (std::string(set) + "\t/Insert").c_str());
  AppendMenuA(menu, MF_STRING | (forbidden ? 0 : MF_GRAYED), 32043, (std::string(clear) + "\t/Delete").c_str());
  POINT at{};
  GetCursorPos(&at);
  // Without TPM_RETURNCMD the choice comes to the dialog as WM_COMMAND 32044 or 32043, handled in
  // TextReplaceDlgProc, so the menu can be destroyed right away.
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, dialog, nullptr);
  DestroyMenu(menu);
}

// --- Writing back ------------------------------------------------------------------

// One plain text written back as a new record with the replacement; the address of the
// new record, 0 when the text became empty (it is only deleted).
int32_t TextWriteBack(const TextsElem& e) {
  // Gives -1 when the address no longer leads to a text record. That differs from 0, a text
  // deleted without a successor, and the caller relies on the difference.
  if (!set_record_adress(e.Address) || get_record_type(e.Address) != REC_TEXT) return -1;
  const uint8_t layer = get_record_layer();
  TextAttrib a{};
  int32_t n = 0;
  double pos[2] = {0, 0};
  char chars[MAX_RECORD_TEXT_CHARS + 1] = {};
  // Read before the delete, so the new record keeps the old one's attributes also with
  // screen drawing off.
  record_data_read(REC_TEXT);
  GetText(&a, &n, pos, chars);
  set_record_sign(0, e.Address);
  set_command_arrow();  // the delete goes into the undo step with the new record
  // The proposal may have more room than a record, so its length is limited to what a text record
  // takes, leaving one byte of chars for the terminator.
  const size_t length = std::min<size_t>(strnlen(e.NewText, sizeof e.NewText), MAX_RECORD_TEXT_CHARS);
  std::memcpy(chars, e.NewText, length);
  chars[length] = '\0';
  if (length == 0) return 0;
  SetText(&a, static_cast<int32_t>(length), pos, chars);
  SetWriteLayer(layer);
  const int32_t address = get_record_adress(1001);
  record_write(REC_TEXT);
  return address;
}

// Serves two purposes. For a window replace it first takes the marks away, which is what
// WindowMarksRemove needs; the writing below depends on the kind and the service argument.
DWORD WINAPI ReplaceApplyWorker(LPVOID) {
  const int32_t kind = TextCommand().kind;
  if (kind == kInWindow) {
    ModificationRedraw(0);
    ModificationListaReset();
  }
  if (kind == kWholeDrawing || kind == kInWindow || kind == kInSelection) {
    // For the whole drawing and the window, entries are written only with service argument 1. The
    // selection kind writes without looking at it.
    if (kind == kInSelection || TextServiceArgument() == 1) {
      const int32_t n = GetTextsElemNumber();
      static TextsElem e;
      for (int32_t i = 0; i < n; ++i) {
        if (TextServiceStopped()) break;
        TextServiceProgress(i, n);
        // State 1 is skipped although it has a new text: that text was cut, and the drawing keeps
        // its original.
        if (!TextEntryRead(i, &e) || (e.ReplaceMark != 2 && e.ReplaceMark != 3)) continue;
        // Called once, ahead of the first write, so a run that finds nothing to write does not
        // call it. ReplaceDialogRun resets the flag before the dialog opens.
        if (!g_Written) CommandTypeChange();
        g_Written = true;
        const int32_t written = e.Kind == 2 ? TextBlokkReplaceWrite(e, kind == kInSelection) : TextWriteBack(e);
        // The selection refers to records by address, so it is pointed from the old record to the
        // new one. A 0 is passed on as well, while a negative result leaves the selection as it
        // was.
        if (kind == kInSelection && written >= 0) ChangeDesignationElemAdress(e.Address, written);
      }
    }
  }
  return TextServiceWorkerEnd();
}

// --- Confirmation -------------------------------------------------------------------

// The report of what the replace will do: the counts by kind, what cannot be replaced
// in red, what will change in blue, and the question (or why there is nothing to do).
Report TextReplaceReport() {
  Report r;
  auto line = [&](std::string label, int32_t count, COLORREF colour = RGB(0, 0, 0)) {
    ReportLine l;
    l.label = std::move(label);
    l.count = count;
    l.colour = colour;
    return l;
  };
  auto separator = [] {
    ReportLine l;
    l.separator = true;
    return l;
  };
  auto centred = [](std::string label, COLORREF colour, int32_t gap = 0) {
    ReportLine l;
    l.label = std::move(label);
    l.colour = colour;
    l.centred = true;
    l.gapBefore = gap;
    return l;
  };
  if (TextCommand().pageCount > 0) r.lines.push_back(line(drawbase::BaseString(417), TextCommand().pageCount));
  r.lines.push_back(separator());
  r.lines.push_back(line(HostFormat(1156, "Szövegek száma:"_cp.c_str(), 0), g_Count.entries));
  ReportLine heading;
  heading.label = HostFormat(1194, "Ebből:"_cp.c_str(), 0);
  heading.dialogFont = heading.heading = true;
  r.lines.push_back(heading);
  const struct {
    int32_t offset;
    const char* fallback;
    int32_t count;
    COLORREF colour;
  } kinds[] = {
      {1211, "egyszerű szöveg:"_cp.c_str(), g_Count.plain, RGB(0, 0, 0)},
      {1233, "szövegblokk:"_cp.c_str(), g_Count.blocks, RGB(0, 0, 0)},
      {1257, "cserélhető:"_cp.c_str(), g_Count.replaced, RGB(0, 0, 255)},
      {1277, "túl hosszú, nem cserélhető:"_cp.c_str(), g_Count.cut, RGB(255, 0, 0)},
      {1312, "kézzel írt csere:"_cp.c_str(), g_Count.typed, RGB(0, 0, 255)},
      {1342, "tiltott csere:"_cp.c_str(), g_Count.forbidden, RGB(255, 0, 0)},
  };
  for (const auto& k : kinds) {
    // Kinds that do not occur get no line.
    if (k.count <= 0) continue;
    ReportLine l = line(HostFormat(k.offset, k.fallback, 0), k.count, k.colour);
    l.underHeading = true;
    r.lines.push_back(l);
  }
  r.lines.push_back(separator());
  if (g_Count.cut > 0)
    r.lines.push_back(centred(HostFormat(1378, "A túl hosszú szövegek változatlanok maradnak!"_cp.c_str(), 0), RGB(0, 0, 0)));
  // Replaced includes the cut ones, which stay unchanged. With 5 replaced, 2 of them cut, and 1
  // typed, 4 texts change. The confirm dialog enables OK by the same sum, so a change here belongs
  // there too.
  const int32_t changes = g_Count.typed + g_Count.replaced - g_Count.cut;
  if (changes <= 0) {
    r.lines.push_back(centred(HostFormat(1503, "Nincs cserélhető szöveg!"_cp.c_str(), 0), RGB(255, 0, 0), 4));
    r.closingIcon = "IconStop";
  } else {
    r.lines.push_back(centred(HostFormat(1418, "%i szöveg változik."_cp.c_str(), changes), RGB(0, 0, 255)));
    r.lines.push_back(centred(HostFormat(1460, "Végrehajtja a cserét?"_cp.c_str(), 0), RGB(0, 0, 0), 4));
    r.closingIcon = "IconQuest";
  }
  return r;
}

INT_PTR CALLBACK TextReplaceConfirmDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      std::string head;
      if (TextServiceMode() == 1) {
        head = drawbase::BaseString(416);
      } else {
        char folder[260] = {}, name[260] = {};
        GetDrawingName(folder, sizeof folder, name, sizeof name);
        head = std::string("Szövegcsere a rajzban: "_cp.c_str()) + folder + name;
      }
      SetDlgItemTextA(dialog, 34101, head.c_str());
      EnableWindow(GetDlgItem(dialog, IDOK), g_Count.typed + g_Count.replaced - g_Count.cut > 0);
      ConfirmReportOpen(dialog, TextReplaceReport);
      return TRUE;
    }
    default:
      break;
  }
  return ConfirmBoxCommon(dialog, message, wParam, lParam);
}

}  // namespace

// Handles what confirm boxes have in common: report messages first, then the closing buttons. OK
// ends the box with 1, IDCANCEL with its own value 2, and button 7 with 7.
INT_PTR ConfirmBoxCommon(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (ConfirmReportMessage(dialog, message, lParam)) return TRUE;
  if (message != WM_COMMAND) return FALSE;
  const int32_t id = LOWORD(wParam);
  if (id != IDOK && id != IDCANCEL && id != 7) return FALSE;
  EndDialog(dialog, id == IDOK ? 1 : id);
  return TRUE;
}

namespace {

// --- The dialog ---------------------------------------------------------------------

void FirstWork(HWND dialog) {
  // In page mode the caller's function is asked first, and a 0 from it skips the collecting. The
  // states are computed before the list is filled, because Shown filters by them.
  if (TextServiceMode() != 1 || PageTextCall(dialog, 1) != 0) {
    TextServiceWorkerSet(TextCollectWorker, 0, 0);
    TextServiceWorkStart(dialog, 0);
  }
  ReplaceStatesCompute(dialog);
  ReplaceListFill(dialog);
}

// The window marks taken away when the window replace ends without writing.
void WindowMarksRemove(HWND dialog) {
  // Other kinds return at once. For the window kind the apply worker is started with 0 in place of
  // the 1 that OK passes, as the marks are to go and no text is to be written.
  if (TextCommand().kind != kInWindow) return;
  TextServiceWorkerSet(ReplaceApplyWorker, 0, 0);
  TextServiceWorkStart(dialog, 0);
}

// Copies the combo's text into a host field, which must have 128 bytes. The field is cleared
// first, so nothing of a longer earlier text remains behind the new one.
void ComboTake(HWND dialog, int32_t id, int32_t code, char* field) {
  if (code == CBN_SELCHANGE) {
    // At CBN_SELCHANGE the edit part still holds the old text, so the picked item is read from the
    // list. One of 128 or more characters would not fit with its terminator and is ignored.
    const LRESULT picked = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
    if (picked >= 0 && SendDlgItemMessageA(dialog, id, CB_GETLBTEXTLEN, static_cast<WPARAM>(picked), 0) < 128) {
      std::memset(field, 0, 128);
      SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(picked), reinterpret_cast<LPARAM>(field));
    }
  } else {
    std::memset(field, 0, 128);
    GetDlgItemTextA(dialog, id, field, 128);
  }
}

// 1 replace, 2 give the whole replace up, 7 back to the replace dialog.
INT_PTR TextReplaceConfirmBox(HWND owner) {
  return DialogBoxParamA(Resources(), "QuestionForTextReaplacingBox", owner, TextReplaceConfirmDlgProc, 0);
}

INT_PTR CALLBACK TextReplaceDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (TextToolTipMessage(dialog, message, wParam, lParam, &g_List, 1)) return TRUE;
  INT_PTR relayed = FALSE;
  if (drawrender::DialogToolTipRelay(dialog, message, wParam, lParam, &relayed)) return relayed;
  ApplDllVezMu* host = drawbase::Host();
  switch (message) {
    case WM_INITDIALOG: {
      const int32_t kind = TextCommand().kind;
      if (kind == kInWindow) SetWindowTextA(dialog, drawbase::BaseString(19046));
      if (kind == kInSelection) SetWindowTextA(dialog, drawbase::BaseString(19047));
      if (TextServiceMode() == 1) SetWindowTextA(dialog, drawbase::BaseString(19181));
      // The layout moves and sizes the dialog. Tracking stays off meanwhile, so the WM_MOVE and
      // WM_SIZE this causes do not reach the placement record; it starts from the finished
      // rectangle.
      g_Tracking = false;
      TextReplaceDlgLayout(dialog, Placement(), true);
      GetWindowRect(dialog, &g_LastRect);
      g_Tracking = true;
      g_Keyboard = TextDialogDecorate(dialog, {34101, 34102, 16103},
                                      {{16002, 19041}, {16005, 19041}, {16009, 19041}, {16003, 19040}, {16006, 19040},
                                       {16010, 19040}, {kStateButton, 19045}, {34101, 188}, {34102, 188}, {16103, 188}});
      g_Arrow = LoadBitmapA(Resources(), "Arrow");
      if (g_Arrow) {
        SetBmpBackColor(GetDlgItem(dialog, 16007), g_Arrow);
        SendDlgItemMessageA(dialog, 16007, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(g_Arrow));
      }
      TextListColumns(dialog, true, &g_List);
      if (!g_StateStrip) g_StateStrip = LoadBitmapA(Resources(), "Replace");
      // 127 characters and a terminator fill the 128 bytes that ComboTake copies.
      SendDlgItemMessageA(dialog, kFrom, CB_LIMITTEXT, 127, 0);
      SendDlgItemMessageA(dialog, kTo, CB_LIMITTEXT, 127, 0);
      SendDlgItemMessageA(dialog, kTyped, CB_LIMITTEXT, TEXTS_ELEM_TEXT_SIZE - 1, 0);
      ComboTextHistoryLoad(dialog, kFrom, "TextReplaceFrom", "User.ini");
      ComboTextHistoryLoad(dialog, kTo, "TextReplaceTo", "User.ini");
      ComboTextHistoryLoad(dialog, kTyped, "TextReplace", "User.ini");
      SetDlgItemTextA(dialog, kFrom, host->TextReplaceFrom);
      SetDlgItemTextA(dialog, kTo, host->TextReplaceTo);
      CheckRadioButton(dialog, kSortFirst, kSortFirst + 4, kSortFirst + std::clamp(host->TextReplaceSort, 0, 4));
      CheckDlgButton(dialog, kShowAll, host->TextReplaceWiew ? BST_CHECKED : BST_UNCHECKED);
      g_Selected = kNoTextEntry;
      g_FirstPaint = true;
      // Posted, not called, so that WM_INITDIALOG can return and the dialog come up before the
      // collecting begins.
      PostMessageA(dialog, WM_COMMAND, kFirstWork, 0);
      return TRUE;
    }
    case WM_HELP:
      drawbase::HelpTopicShow("ReveRozara", g_HelpTopic);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || item->CtlID != static_cast<UINT>(kTextList)) break;
      TextToolTipStop(dialog);
      TextListDrawItem(item, &g_List, g_StateStrip);
      return TRUE;
    }
    case WM_MOVE:
    case WM_SIZE:
    case WM_GETMINMAXINFO:
      // WM_GETMINMAXINFO may come before WM_INITDIALOG has finished and is answered even then;
      // move and size count just while tracking.
      if (message != WM_GETMINMAXINFO && !g_Tracking) break;
      return TextDlgPlacementMessage(dialog, message, lParam, &g_LastRect, Placement(), SIZE{kMinWidth, kMinHeight},
                                     TextReplaceDlgLayout);
    case WM_DESTROY:
      g_Tracking = false;
      TextToolTipStop(dialog);
      drawrender::DialogToolTipMessage(dialog, message, wParam, lParam);
      // The child controls still exist during WM_DESTROY, so the column widths can be read from
      // the list here.
      TextListColumnsSave(dialog, true);
      // The handles are nulled after deletion. The state strip and the state pictures are loaded
      // only when null, so a stale handle would be taken for a loaded picture in the next dialog.
      for (HBITMAP* picture : {&g_StateStrip, &g_Arrow, &g_Keyboard, &g_StatePictures[0], &g_StatePictures[1],
                               &g_StatePictures[2], &g_StatePictures[3], &g_StatePictures[4]}) {
        if (*picture) DeleteObject(*picture);
        *picture = nullptr;
      }
      TextDialogEntryFontFree();
      break;
    case WM_NOTIFY: {
      const auto* h = reinterpret_cast<const NMHDR*>(lParam);
      if (!h || h->idFrom != static_cast<UINT_PTR>(kTextList)) break;
      if (h->code == LVN_ITEMCHANGED) {
        const auto* v = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // Reacts when a row becomes selected, not when it loses the selection or just the focus.
        // The message row of an empty list carries kNoTextEntry and is passed over.
        if ((v->uNewState & LVIS_SELECTED) && !(v->uOldState & LVIS_SELECTED) && v->lParam != kNoTextEntry)
          ReplaceListSelect(dialog, static_cast<int32_t>(v->lParam));
      } else if (h->code == NM_DBLCLK) {
        ReplaceListClick(dialog);
      } else if (h->code == NM_RCLICK) {
        ReplaceListContextMenu(dialog);
      } else if (h->code == LVN_KEYDOWN) {
        const auto* k = reinterpret_cast<const NMLVKEYDOWN*>(lParam);
        // Delete removes the prohibition and Insert sets it, matching the keys named in the
        // context menu.
        if (k->wVKey == VK_DELETE) ReplaceProhibitSelected(dialog, 0);
        if (k->wVKey == VK_INSERT) ReplaceProhibitSelected(dialog, 1);
      }
      return TRUE;
    }
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      const int32_t code = HIWORD(wParam);
      if (id == static_cast<int32_t>(kFirstWork)) {
        // If OK was pressed before this posted command arrived, the list is already made and the
        // flag is off.
        if (g_FirstPaint) {
          g_FirstPaint = false;
          FirstWork(dialog);
        }
        return TRUE;
      }
      if (id >= kSortFirst && id <= kSortFirst + 4) {
        host->TextReplaceSort = id - kSortFirst;
        CheckRadioButton(dialog, kSortFirst, kSortFirst + 4, id);
        if (TextListSortRun(dialog) == 0) ReplaceListFill(dialog);
        return TRUE;
      }
      switch (id) {
        case kFrom:
        case 34111:
        case kTo:
        case 34112:
          if (id == kFrom || id == kTo) {
            if (code != CBN_SELCHANGE && code != CBN_EDITCHANGE) return TRUE;
            ComboTake(dialog, id, code, id == kFrom ? host->TextReplaceFrom : host->TextReplaceTo);
          } else {
            // 34111 and 34112 are the ids given to TextDialogKeyboard for the from and to fields.
            // Code 0 makes ComboTake read the edit part, not a list item.
            ComboTake(dialog, id == 34111 ? kFrom : kTo, 0, id == 34111 ? host->TextReplaceFrom : host->TextReplaceTo);
          }
          ReplaceStatesCompute(dialog);
          ReplaceListFill(dialog);
          return TRUE;
        case kTyped:
          if (code == CBN_EDITCHANGE || code == CBN_SELCHANGE) {
            if (code == CBN_SELCHANGE) {
              const LRESULT picked = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
              char text[TEXTS_ELEM_TEXT_SIZE] = {};
              if (picked >= 0 && SendDlgItemMessageA(dialog, id, CB_GETLBTEXTLEN, static_cast<WPARAM>(picked), 0) <
                                     TEXTS_ELEM_TEXT_SIZE) {
                SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(picked), reinterpret_cast<LPARAM>(text));
                // The picked item is put into the edit part first, since TypedTake reads from
                // there and the combo has not updated it yet.
                SetDlgItemTextA(dialog, kTyped, text);
              }
            }
            TypedTake(dialog);
          }
          return TRUE;
        case 343:
          TypedTake(dialog);
          return TRUE;
        case 34101:
          TextDialogKeyboard(dialog, id, kFrom, 34111, g_Selected);
          return TRUE;
        case 34102:
          TextDialogKeyboard(dialog, id, kTo, 34112, g_Selected);
          return TRUE;
        case 16103:
          TextDialogKeyboard(dialog, id, kTyped, 343, g_Selected);
          return TRUE;
        case kStateButton: {
          static TextsElem e;
          if (!TextEntryRead(g_Selected, &e) || e.Address == 0) {
            MessageBeep(MB_OK);
            return TRUE;
          }
          // Switches the current entry between forbidden and its computed replacement. A typed
          // entry becomes forbidden too and loses its text.
          if (e.ReplaceMark == 4)
            Recompute(g_Selected, e);
          else
            TextEntryReplaceSet(g_Selected, "", 4);
          RowRefresh(dialog, g_Selected);
          ReplaceStatesCompute(dialog);
          ReplaceListSelect(dialog, g_Selected);
          return TRUE;
        }
        case 16002: ComboTextHistoryStore(dialog, kFrom, "TextReplaceFrom", "User.ini", 128, nullptr); return TRUE;
        case 16003: ComboTextHistoryAdd(dialog, kFrom, "TextReplaceFrom", "User.ini", 128, nullptr); return TRUE;
        case 16005: ComboTextHistoryStore(dialog, kTo, "TextReplaceTo", "User.ini", 128, nullptr); return TRUE;
        case 16006: ComboTextHistoryAdd(dialog, kTo, "TextReplaceTo", "User.ini", 128, nullptr); return TRUE;
        case 16009: ComboTextHistoryStore(dialog, kTyped, "TextReplace", "User.ini", 128, nullptr); return TRUE;
        case 16010: ComboTextHistoryAdd(dialog, kTyped, "TextReplace", "User.ini", 128, nullptr); return TRUE;
        case kShowAll:
          // Showing or hiding entries does not alter their states, so the list is filled again
          // without recomputing.
          host->TextReplaceWiew = host->TextReplaceWiew ? 0 : 1;
          CheckDlgButton(dialog, kShowAll, host->TextReplaceWiew ? BST_CHECKED : BST_UNCHECKED);
          ReplaceListFill(dialog);
          return TRUE;
        case 32044:
          ReplaceProhibitSelected(dialog, 1);
          return TRUE;
        case 32043:
          ReplaceProhibitSelected(dialog, 0);
          return TRUE;
        case IDOK: {
          // OK before the list was filled (answered at once): the list is made first.
          if (g_FirstPaint) {
            g_FirstPaint = false;
            FirstWork(dialog);
          }
          const INT_PTR answer = TextReplaceConfirmBox(dialog);
          // Answer 7 keeps the replace dialog open with its states untouched. Anything else but 1
          // gives the replace up, including the -1 that DialogBoxParamA returns when the box
          // cannot be created.
          if (answer == 7) return TRUE;
          if (answer != 1) {
            WindowMarksRemove(dialog);
            EndDialog(dialog, 0);
            return TRUE;
          }
          if (TextServiceMode() == 1) {
            // In page mode the writing is left to the caller's function, called with 2; the worker
            // is used for the open drawing.
            PageTextCall(dialog, 2);
          } else {
            TextServiceWorkerSet(ReplaceApplyWorker, 0, 0);
            TextServiceWorkStart(dialog, 1);
          }
          EndDialog(dialog, 1);
          return TRUE;
        }
        case IDCANCEL:
          WindowMarksRemove(dialog);
          EndDialog(dialog, 0);
          return TRUE;
        case 2082:
          drawbase::HelpTopicShow("ReveRozara", g_HelpTopic);
          return TRUE;
        default:
          break;
      }
      break;
    }
    default:
      break;
  }
  return FALSE;
}

// Called with mode 0 before a dialog and 1 after it. The placement goes by the group given, but
// the from and to texts, the view and the sort order go under "TextReplace" in both cases, so the
// two dialogs share them.
void StateSync(const char* group, int32_t mode) {
  ApplDllVezMu* host = drawbase::Host();
  const int32_t none = kUnset;
  int32_t* placement = std::strcmp(group, "TextReplace-A") == 0 ? g_PagePlacement : g_BasePlacement;
  static const char* const kKeys[4] = {"DlgPozX", "DlgPozY", "DlgSizeX", "DlgSizeY"};
  for (int32_t k = 0; k < 4; ++k)
    UserState_Int(group, kKeys[k], "%i", none, &placement[k], mode, none,
                  GetSystemMetrics(k % 2 ? SM_CYMAXTRACK : SM_CXMAXTRACK));
  UserState_String("TextReplace", "From", host->TextReplaceFrom, sizeof host->TextReplaceFrom, mode);
  UserState_String("TextReplace", "To", host->TextReplaceTo, sizeof host->TextReplaceTo, mode);
  UserState_Int("TextReplace", "Wiew", "%i", 1, &host->TextReplaceWiew, mode, 0, 1);
  UserState_Int("TextReplace", "Sort", "%i", 0, &host->TextReplaceSort, mode, 0, 4);
}

// The replace dialog of the base's commands; the texts written are shown afresh.
void ReplaceDialogRun() {
  ApplDllVezMu* host = drawbase::Host();
  // Cleared per run, since the redraw below and the CommandTypeChange call in the worker both
  // depend on it.
  g_Written = false;
  StateSync("TextReplace", 0);
  TextServiceWorkerSet(TextCollectWorker, 0, 0);
  DialogBoxParamA(Resources(), "TextReplaceBox", host->MainWindowHandle, TextReplaceDlgProc, 0);
  StateSync("TextReplace", 1);
  if (g_Written && host->MainWindowHandle) {
    RefreshScreenGrafiks();
    DesignationWindowRedraw();
  }
}

int32_t TextReplaceWindowStep() {
  double points[8] = {};
  // Last step of the window command, reached with the two corners. If GetPoint does not return 1
  // the dialog is skipped, but the clearing up below still runs.
  if (GetPoint(points) == 1) {
    double* w = TextCommand().window;
    // The corners may be picked in any order: (50, 10) and (20, 40) give the window 20, 10, 50,
    // 40, lower values first.
    w[0] = std::min(points[0], points[2]);
    w[1] = std::min(points[1], points[3]);
    w[2] = std::max(points[0], points[2]);
    w[3] = std::max(points[1], points[3]);
    ReplaceDialogRun();
  }
  TextsElemListaReset();
  ProcessClear();
  MessageLine(114, Resources());
  EnabledToolBarExact(32038);
  return 0;
}

}  // namespace
}  // namespace drawtext

using namespace drawtext;

// Replaces each occurrence of the host's from text in place and returns 1, or returns 0 with the
// text untouched when nothing is found. The comparison is exact, case included. State becomes 2
// for a full result and 1 for one cut to the limit.
TARVO_EXPORT int32_t ReplaceInText(char* text, int32_t kind, uint8_t* state) {
  const ApplDllVezMu* host = drawbase::Host();
  if (state) *state = 0;
  const std::string from(host->TextReplaceFrom, strnlen(host->TextReplaceFrom, sizeof host->TextReplaceFrom));
  const std::string to(host->TextReplaceTo, strnlen(host->TextReplaceTo, sizeof host->TextReplaceTo));
  // An empty to text counts as nothing to do, so an occurrence cannot be replaced by nothing. An
  // empty from text would match at every position and is refused as well.
  if (!text || from.empty() || to.empty() || !text[0]) return 0;
  std::string s(text, strnlen(text, TEXTS_ELEM_TEXT_SIZE));
  size_t at = s.find(from);
  if (at == std::string::npos) return 0;
  while (at != std::string::npos) {
    // The inserted to text stops below 4095 characters, the rest below 4096.
    std::string built = s.substr(0, at);
    // Worked example: 4090 characters before the match and a to text of 10 leave room for 5 of
    // them, which makes 4095. If more text follows, one character of it is added, and the
    // resulting 4096 exceeds the block limit below.
    const size_t room = built.size() < 4095 ? 4095 - built.size() : 0;
    built += to.substr(0, room);
    const size_t next = built.size();
    const std::string rest = s.substr(at + from.size());
    built += rest.substr(0, built.size() < 4096 ? 4096 - built.size() : 0);
    s = built;
    // The search goes on behind the inserted text, so a to text that contains the from text does
    // not loop: "X" to "XY" turns "aXbX" into "aXYbXY".
    at = next < s.size() ? s.find(from, next) : std::string::npos;
  }
  // A block text may be longer than a plain text record, so the same result can be complete for
  // kind 2 and too long for another kind.
  const size_t limit = kind == 2 ? 4095 : MAX_RECORD_TEXT_CHARS;
  uint8_t result = 2;
  if (s.size() > limit) {
    s.resize(limit);
    result = 1;
  }
  std::memset(text, 0, kTextBuffer);
  std::memcpy(text, s.data(), s.size());
  if (state) *state = result;
  return 1;
}

// Starts the replace on the open drawing. The mode and a fresh command are set first, because the
// dialog and the workers read them from there.
TARVO_EXPORT void TextReplaceCommand(int32_t kind) {
  TextServiceMode() = 0;
  TextCommand() = TextServiceCommand{};
  TextCommand().kind = std::clamp(kind, 0, 2);
  ProcessClear();
  if (kind == kInWindow) {
    g_HelpTopic = 282;
    PressedToolBar(32038);
    SetWindowPointMod();
    // The window kind only queues its steps: two corners, each followed by the escape step, then
    // the point mode restored, then the dialog. The function returns after CommandProcessing, and
    // TextReplaceWindowStep does the clearing up done below for the other kinds.
    ProcessItem(Point, nullptr, 37, nullptr, 0);
    ProcessItem(WindowCommandEscape, nullptr, 0, nullptr, 0);
    ProcessItem(Point, rubber_rect, 38, nullptr, 0);
    ProcessItem(WindowCommandEscape, nullptr, 0, nullptr, 0);
    ProcessItem(RestorePointModeStep, nullptr, 0, nullptr, 0);
    ProcessItem(TextReplaceWindowStep, nullptr, 0, nullptr, 0);
    CommandProcessing();
    return;
  }
  g_HelpTopic = kind == kInSelection ? 292 : 283;
  if (kind == kWholeDrawing) PressedToolBar(32039);
  ReplaceDialogRun();
  if (kind == kWholeDrawing) EnabledToolBarExact(32039);
  TextsElemListaReset();
  ProcessClear();
}

// The page-wide entry point. The caller's function is put into the slot before the dialog opens,
// since FirstWork and OK call it, and it is taken out again at the end along with the page mode,
// so a later base command does not find either.
TARVO_EXPORT void TextReplaceingVOLMARK(PageTextFunction pageText, int32_t pageBase, int32_t pageCount) {
  ApplDllVezMu* host = drawbase::Host();
  PageTextSlot() = pageText;
  TextServiceMode() = 1;
  TextCommand() = TextServiceCommand{};
  // With the whole-drawing kind, cancelling has no window marks to remove.
  TextCommand().kind = kWholeDrawing;
  TextCommand().pageBase = pageBase;
  TextCommand().pageCount = pageCount;
  g_HelpTopic = 402;
  StateSync("TextReplace-A", 0);
  TextServiceWorkerSet(TextCollectWorker, 0, 0);
  DialogBoxParamA(Resources(), "TextReplaceBox-A", host->MainWindowHandle, TextReplaceDlgProc, 0);
  TextsElemListaReset();
  StateSync("TextReplace-A", 1);
  PageTextSlot() = nullptr;
  TextServiceMode() = 0;
}
