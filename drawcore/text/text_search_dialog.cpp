// The search dialog of the base's own command and of the electrical modules' page-wide
// search: the list of every text, filtered by the search text as it is typed.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "../render/dialog_tooltip_slots.h"
#include "cp1250.h"
#include "dialog_place.h"
#include "text_list_draw.h"
#include "text_internal.h"
#include "text_search.h"
#include "toolbar_state.h"
#include "translation.h"
#include "user_state.h"

namespace drawtext {
namespace {

// Runs one modal dialog for two searches, told apart by TextServiceMode(): 0 for the base's own
// command, 1 for the page-wide one. An exported entry sets the mode and command, loads the kept
// state, opens the dialog, then shows the chosen text and clears the collected list. Inside,
// WM_INITDIALOG posts kFirstWork, which has the texts collected; after that typing, picking from
// the history or changing the order refills the list. The choice lives in g_Selected, which
// outlives the dialog.
constexpr UINT kFirstWork = 3205;
constexpr int32_t kSearchCombo = 16001;
constexpr int32_t kHistory = 16002;
constexpr int32_t kHistoryAdd = 16003;
constexpr int32_t kSortFirst = 16017;

int32_t g_Selected = kNoTextEntry;
// True from WM_INITDIALOG until the first collecting begins. kFirstWork and OK both test and clear
// it, so whichever comes first does the work.
bool g_FirstPaint = false;
ListControlDesc g_List{};
// The placement records (x, y, width, height; -16384 not yet known) of the base's dialog
// and of the page-wide one; the open dialog tracks the one of its mode.
constexpr int32_t kUnset = -16384;
int32_t g_BasePlacement[4] = {kUnset, kUnset, kUnset, kUnset};
int32_t g_PagePlacement[4] = {kUnset, kUnset, kUnset, kUnset};
RECT g_LastRect{};
bool g_Tracking = false;
HBITMAP g_Keyboard = nullptr;

int32_t* Placement() { return TextServiceMode() == 1 ? g_PagePlacement : g_BasePlacement; }

HINSTANCE Resources() { return static_cast<HINSTANCE>(drawbase::Host()->BaseResourceInstance); }

// The filter handed to TextListFill. The search must occur in the text byte for byte, so case
// counts: "abc" does not find "ABC".
bool Shown(const TextsElem& e) {
  const char* search = drawbase::Host()->TextSearchText;
  return !search[0] || std::strstr(e.Text, search) != nullptr;
}

void SearchListFill(HWND dialog) {
  int32_t rows = 0;
  g_Selected = TextListFill(dialog, false, Shown, &rows, &g_List);
  const int32_t entries = GetTextsElemNumber();
  std::string header;
  // With 120 texts collected and 7 passing the filter, the header gives both numbers; with none
  // passing it takes the sentence of id 583.
  if (drawbase::Host()->TextSearchText[0])
    header = rows == 0 ? HostFormat(583, "%i szöveg közül egy sem felel meg"_cp.c_str(), entries)
                       : HostFormat(527, "%i szöveg közül %i felel meg"_cp.c_str(), entries, rows);
  else if (TextServiceMode() == 1)
    header = HostFormat(-1, drawbase::BaseString(19183), entries);
  else
    header = HostFormat(465, "A rajzon %i szöveg van"_cp.c_str(), entries);
  SetDlgItemTextA(dialog, 32017, header.c_str());
  // Until the list is first made OK stays on: pressed then, it makes the list first.
  EnableWindow(GetDlgItem(dialog, IDOK), g_FirstPaint || rows > 0);
}

void SearchTextTake(HWND dialog) {
  char* search = drawbase::Host()->TextSearchText;
  // Cleared whole first, so no tail of a longer earlier search stays in the buffer. The count of
  // 128 includes the closing zero, matching the 127 characters the combo accepts.
  std::memset(search, 0, sizeof drawbase::Host()->TextSearchText);
  GetDlgItemTextA(dialog, kSearchCombo, search, 128);
  SearchListFill(dialog);
}

void FirstWork(HWND dialog) {
  // Mode 0 goes straight to the worker; in page-wide mode PageTextCall is asked first, and a
  // result of 0 skips the worker.
  if (TextServiceMode() != 1 || PageTextCall(dialog, 0) != 0) {
    TextServiceWorkerSet(TextCollectWorker, 0, 0);
    // Runs the modal progress dialog and waits for its worker thread to end, so the fill below
    // does not read a list still being added to.
    TextServiceWorkStart(dialog, 0);
  }
  SearchListFill(dialog);
}

// The selected row's entry becomes the current one; the search field takes its font.
void SearchListSelect(HWND dialog, int32_t entry, int32_t row) {
  g_Selected = entry;
  g_List.currentRow = row;
  TextDialogEntryFont(dialog, g_Selected, {kSearchCombo});
}

INT_PTR CALLBACK TextSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  ApplDllVezMu* host = drawbase::Host();
  if (TextToolTipMessage(dialog, message, wParam, lParam, &g_List, 0)) return TRUE;
  INT_PTR relayed = FALSE;
  if (drawrender::DialogToolTipRelay(dialog, message, wParam, lParam, &relayed)) return relayed;
  switch (message) {
    case WM_INITDIALOG: {
      if (TextServiceMode() == 1) SetWindowTextA(dialog, drawbase::BaseString(19180));
      // The layout moves the window, which sends WM_MOVE and WM_SIZE before MoveWindow returns.
      // With tracking on, those would be compared with the rectangle of an earlier opening.
      g_Tracking = false;
      TextSearchDlgLayout(dialog, Placement(), true);
      GetWindowRect(dialog, &g_LastRect);
      g_Tracking = true;
      g_Keyboard = TextDialogDecorate(dialog, {16103}, {{kHistory, 19041}, {kHistoryAdd, 19040}, {16103, 188}});
      TextListColumns(dialog, false, &g_List);
      SendDlgItemMessageA(dialog, kSearchCombo, CB_LIMITTEXT, 127, 0);
      ComboTextHistoryLoad(dialog, kSearchCombo, "TextSearch", "User.ini");
      SetDlgItemTextA(dialog, kSearchCombo, host->TextSearchText);
      // A kept value outside 0 to 4 would name a button outside the group; clamped, 2 checks 16019
      // and 9 checks 16021.
      CheckRadioButton(dialog, kSortFirst, kSortFirst + 4, kSortFirst + std::clamp(host->TextReplaceSort, 0, 4));
      g_Selected = kNoTextEntry;
      g_FirstPaint = true;
      // Posted, not called, so that the dialog finishes its setup before it becomes the owner of
      // the progress dialog.
      PostMessageA(dialog, WM_COMMAND, kFirstWork, 0);
      return TRUE;
    }
    case WM_HELP:
      drawbase::HelpTopicShow("ReveRozara", TextServiceMode() == 1 ? 401 : 285);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || item->CtlID != static_cast<UINT>(kTextList)) break;
      TextToolTipStop(dialog);
      TextListDrawItem(item, &g_List, nullptr);
      return TRUE;
    }
    case WM_MOVE:
    case WM_SIZE:
    case WM_GETMINMAXINFO:
      if (message != WM_GETMINMAXINFO && !g_Tracking) break;
      return TextDlgPlacementMessage(dialog, message, lParam, &g_LastRect, Placement(), SIZE{288, 260},
                                     TextSearchDlgLayout);
    case WM_DESTROY:
      g_Tracking = false;
      TextToolTipStop(dialog);
      drawrender::DialogToolTipMessage(dialog, message, wParam, lParam);
      // Child windows still exist while their parent handles WM_DESTROY, so the list can still be
      // asked for its columns here.
      TextListColumnsSave(dialog, false);
      if (g_Keyboard) DeleteObject(g_Keyboard);
      g_Keyboard = nullptr;
      TextDialogEntryFontFree();
      break;
    case WM_NOTIFY: {
      const auto* h = reinterpret_cast<const NMHDR*>(lParam);
      if (!h || h->idFrom != static_cast<UINT_PTR>(kTextList)) break;
      if (h->code == LVN_ITEMCHANGED) {
        const auto* v = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // Only a row going from unselected to selected counts; the list also sends this for focus
        // changes and for the row losing the selection. The item's lParam carries the entry, iItem
        // the row.
        if ((v->uNewState & LVIS_SELECTED) && !(v->uOldState & LVIS_SELECTED) && v->lParam != kNoTextEntry)
          SearchListSelect(dialog, static_cast<int32_t>(v->lParam), v->iItem);
      } else if (h->code == NM_DBLCLK) {
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      }
      return TRUE;
    }
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      const int32_t code = HIWORD(wParam);
      if (id == static_cast<int32_t>(kFirstWork)) {
        if (g_FirstPaint) {
          // Cleared before the call, because FirstWork runs a modal message loop that can deliver
          // further commands to this procedure meanwhile.
          g_FirstPaint = false;
          FirstWork(dialog);
        }
        return TRUE;
      }
      switch (id) {
        case kSearchCombo:
          if (code == CBN_SELCHANGE) {
            // At CBN_SELCHANGE the edit field still holds the old text, so the new one is read
            // from the list by its index.
            const LRESULT picked = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
            std::memset(host->TextSearchText, 0, sizeof host->TextSearchText);
            // The reported length leaves out the closing zero, so 127 is the longest that fits in
            // 128. A longer entry is not copied: the search stays empty and every text passes.
            if (picked >= 0 && SendDlgItemMessageA(dialog, id, CB_GETLBTEXTLEN, static_cast<WPARAM>(picked), 0) < 128)
              SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(picked),
                                  reinterpret_cast<LPARAM>(host->TextSearchText));
            SearchListFill(dialog);
          } else if (code == CBN_EDITCHANGE) {
            SearchTextTake(dialog);
          }
          return TRUE;
        case 343:
          SearchTextTake(dialog);
          return TRUE;
        case 16103:
          TextDialogKeyboard(dialog, id, kSearchCombo, 343, g_Selected);
          return TRUE;
        case kHistory:
          ComboTextHistoryStore(dialog, kSearchCombo, "TextSearch", "User.ini", 128, nullptr);
          return TRUE;
        case kHistoryAdd:
          ComboTextHistoryAdd(dialog, kSearchCombo, "TextSearch", "User.ini", 128, nullptr);
          return TRUE;
        case IDOK:
          // OK can arrive before the posted kFirstWork; the list must then be made first, since
          // filling it is what sets g_Selected.
          if (g_FirstPaint) {
            g_FirstPaint = false;
            FirstWork(dialog);
          }
          EndDialog(dialog, g_Selected != kNoTextEntry ? 1 : 0);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        case 2082:
          drawbase::HelpTopicShow("ReveRozara", TextServiceMode() == 1 ? 401 : 285);
          return TRUE;
        default:
          break;
      }
      if (id >= kSortFirst && id <= kSortFirst + 4) {
        host->TextReplaceSort = id - kSortFirst;
        CheckRadioButton(dialog, kSortFirst, kSortFirst + 4, id);
        if (TextListSortRun(dialog) == 0) SearchListFill(dialog);
        return TRUE;
      }
      break;
    }
    default:
      break;
  }
  return FALSE;
}

// The search text, sort order and placement kept for the user between runs.
void StateSync(const char* group, int32_t mode) {
  ApplDllVezMu* host = drawbase::Host();
  const int32_t none = kUnset;
  int32_t* placement = std::strcmp(group, "TextSearch-A") == 0 ? g_PagePlacement : g_BasePlacement;
  static const char* const kKeys[4] = {"DlgPozX", "DlgPozY", "DlgSizeX", "DlgSizeY"};
  // Even k is horizontal, odd k vertical, each with the matching tracking size as upper limit.
  // kUnset is both default and lower limit, so an unknown value stays within range, and so does a
  // negative position on a screen left of the main one.
  for (int32_t k = 0; k < 4; ++k)
    UserState_Int(group, kKeys[k], "%i", none, &placement[k], mode, none, GetSystemMetrics(k % 2 ? SM_CYMAXTRACK : SM_CXMAXTRACK));
  // The page-wide search starts from the text kept by the base's search but does not store its own
  // back.
  if (mode == 0 || std::strcmp(group, "TextSearch") == 0)
    UserState_String("TextSearch", "Text", host->TextSearchText, sizeof host->TextSearchText, mode);
  UserState_Int("TextReplace", "Sort", "%i", 0, &host->TextReplaceSort, mode, 0, 4);
}

}  // namespace
}  // namespace drawtext

using namespace drawtext;

TARVO_EXPORT void ShowSelectedSearchText(void) {
  TextsElem* e = new TextsElem;
  // Needs the collected list, so it has to run before TextsElemListaReset; an entry that cannot be
  // read shows nothing.
  if (TextEntryRead(g_Selected, e)) ShowSearcedText(e->Address, e->Kind);
  delete e;
}

TARVO_EXPORT void TextSearchCommand(void) {
  ApplDllVezMu* host = drawbase::Host();
  TextServiceMode() = 0;
  TextCommand() = TextServiceCommand{};
  TextCommand().kind = kSearch;
  TextServiceWorkerSet(TextCollectWorker, 0, 0);
  StateSync("TextSearch", 0);
  PressedToolBar(622);
  const INT_PTR result = DialogBoxParamA(Resources(), "TextSearchBox", host->MainWindowHandle, TextSearchDlgProc, 0);
  EnabledToolBarExact(622);
  StateSync("TextSearch", 1);
  if (result) ShowSelectedSearchText();
  TextsElemListaReset();
}

TARVO_EXPORT void TextSearchVOLMARK(PageTextFunction pageText, ShowTextFunction show, int32_t pageBase) {
  ApplDllVezMu* host = drawbase::Host();
  // Set before the dialog, whose first work in mode 1 calls PageTextCall, and emptied at the end
  // so that the caller's functions are not kept beyond this call.
  PageTextSlot() = pageText;
  ShowTextSlot() = show;
  TextServiceMode() = 1;
  TextCommand() = TextServiceCommand{};
  TextCommand().kind = kSearch;
  TextCommand().pageBase = pageBase;
  StateSync("TextSearch-A", 0);
  TextServiceWorkerSet(TextCollectWorker, 0, 0);
  const INT_PTR result = DialogBoxParamA(Resources(), "TextSearchBox-A", host->MainWindowHandle, TextSearchDlgProc, 0);
  // The caller's function gets the entry, not an address, so it is called while the collected list
  // still stands.
  if (result && ShowTextSlot()) ShowTextSlot()(g_Selected, 1);
  TextsElemListaReset();
  StateSync("TextSearch-A", 1);
  PageTextSlot() = nullptr;
  ShowTextSlot() = nullptr;
  TextServiceMode() = 0;
}
