// The dictionary, language and font slot dialogs of the translation set-up.
#include "translation_languages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "dialog_place.h"
#include "dictionary.h"
#include "dictionary_entry.h"
#include "font_slots.h"
#include "list_control.h"
#include "message_box.h"
#include "selection_lists.h"
#include "settings_frame.h"
#include "translation_setup.h"

namespace {

constexpr int kList = 4232;
constexpr int32_t kDirection1 = 4;
constexpr COLORREF kCurrentBack = RGB(0, 0, 127), kDisabledText = RGB(127, 127, 127);
constexpr COLORREF kUnusedBack = RGB(210, 255, 210), kNewRowBack = RGB(192, 192, 192);

DictionaryState g_Languages = {};
bool g_Editable = false;
bool g_Used[DICTIONARY_MAX_FOREIGN] = {};
int32_t g_HighestUsed = 0;
// The dictionary column that each row's texts stand in (-1 none): rows move when a
// language is deleted or moved, and the entries' texts go with them at the save.
int32_t g_Column[DICTIONARY_MAX_FOREIGN] = {0, 1, 2, 3};
int32_t g_Current = 0;
bool g_Done = false;
int32_t g_Direction = kDirection1;
int32_t g_PickedRow = 0;

DictionaryState* HostLanguages() { return TranslationLanguages(); }

// The list descriptors of the language lists and of the font slot list, their column
// widths kept per user; column titles from strings 3080-3082 and 3083-3084.
ListControlDesc ListDescMake(const char* name, int32_t titleId, std::initializer_list<int32_t> widths) {
  ListControlDesc d{};
  std::snprintf(d.name, sizeof d.name, "%s", name);
  d.columnCount = static_cast<int32_t>(widths.size());
  d.currentRow = -1;
  d.titleId = titleId;
  d.controlId = kList;
  int32_t i = 0;
  for (int32_t width : widths) d.storedWidths[i++] = width;
  return d;
}
ListControlDesc g_LanguageDesc = ListDescMake("DictionaryLangSet", 3080, {170, 140, 110});
ListControlDesc g_FontDesc = ListDescMake("TranslationFontsSet", 3083, {190, 130});
// While the lists are filled their selection notices are not the user's.
bool g_Filling = false;
bool g_Dragging = false;

// One language of the record: its name, font, character set and script.
struct LanguageRow {
  char name[32] = "", face[40] = "", script[32] = "";
  uint8_t charSet = 0;
};
LanguageRow RowGet(int k) {
  LanguageRow r;
  std::memcpy(r.name, g_Languages.ForeignName[k], 32);
  std::memcpy(r.face, g_Languages.ForeignFace[k], 40);
  std::memcpy(r.script, g_Languages.ForeignScript[k], 32);
  r.charSet = g_Languages.ForeignCharSet[k];
  return r;
}
void RowPut(int k, const LanguageRow& r) {
  std::memcpy(g_Languages.ForeignName[k], r.name, 32);
  std::memcpy(g_Languages.ForeignFace[k], r.face, 40);
  std::memcpy(g_Languages.ForeignScript[k], r.script, 32);
  g_Languages.ForeignCharSet[k] = r.charSet;
}
int32_t Count() { return std::clamp(g_Languages.ForeignCount, 0, DICTIONARY_MAX_FOREIGN); }
bool HasNewRow() { return g_Editable && Count() < DICTIONARY_MAX_FOREIGN; }

std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// A text cut with ".." to the width.
std::string Fitted(HDC dc, const std::string& text, int width) {
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  if (size.cx <= width) return text;
  std::string cut = text;
  while (!cut.empty()) {
    cut.pop_back();
    const std::string shown = cut + "..";
    GetTextExtentPoint32A(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
    if (size.cx <= width) return shown;
  }
  return "..";
}

void ListFill(HWND dialog, int rows, int current) {
  HWND list = GetDlgItem(dialog, kList);
  g_Filling = true;
  ListViewClearAndFill(list, &g_LanguageDesc, rows, current);
  g_Filling = false;
  InvalidateRect(list, nullptr, TRUE);
}

// The list's columns made, its widths read; the rows are the record's.
void LanguageListOpen(HWND dialog) {
  HWND list = GetDlgItem(dialog, kList);
  SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
  ListColumnsCreate(dialog, SettingsResources(), &g_LanguageDesc, LIST_COLUMNS_INI);
}

// The base language's or language k's name, font and script for a row.
void RowTexts(int row, std::string* name, std::string* font, std::string* script) {
  if (row < Count()) {
    *name = Field(g_Languages.ForeignName[row], 32);
    *font = Field(g_Languages.ForeignFace[row], 40);
    *script = Field(g_Languages.ForeignScript[row], 32);
  } else {
    *name = SettingsText(3064, 40, "<Új nyelv felvétele>"_cp.c_str());
    font->clear(), script->clear();
  }
}

void RowDraw(const DRAWITEMSTRUCT* item, bool editable) {
  if (item->itemID == static_cast<UINT>(-1) || static_cast<int>(item->CtlID) != kList) return;
  const int row = static_cast<int>(item->itemData);
  const bool current = (item->itemState & ODS_SELECTED) != 0;
  const bool newRow = row >= Count();
  COLORREF back = GetSysColor(COLOR_WINDOW), text = GetSysColor(COLOR_WINDOWTEXT);
  if (newRow) back = kNewRowBack;
  else if (!g_Used[row]) back = kUnusedBack;
  if (!editable) text = kDisabledText;
  if (current) back = kCurrentBack, text = RGB(255, 255, 255);
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(item->hDC, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(item->hDC, TRANSPARENT);
  SetTextColor(item->hDC, text);
  std::string columns[3];
  RowTexts(row, &columns[0], &columns[1], &columns[2]);
  ListColumnWidthsGet(item, &g_LanguageDesc);
  int left = item->rcItem.left;
  for (int c = 0; c < 3; ++c) {
    const int right = left + g_LanguageDesc.currentWidths[c];
    RECT cell{left + 2, item->rcItem.top, right - 2, item->rcItem.bottom};
    const std::string shown = Fitted(item->hDC, columns[c], cell.right - cell.left);
    DrawTextA(item->hDC, shown.c_str(), -1, &cell, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    left = right;
  }
}

void BaseShow(HWND dialog) {
  SetDlgItemTextA(dialog, 4220, Field(g_Languages.SourceName, 32).c_str());
  SetDlgItemTextA(dialog, 2001, Field(g_Languages.SourceFace, 40).c_str());
  SetDlgItemTextA(dialog, 2020, Field(g_Languages.SourceScript, 32).c_str());
}

void CurrentShow(HWND dialog) {
  std::string name, font, script;
  RowTexts(g_Current, &name, &font, &script);
  const bool newRow = g_Current >= Count();
  // The field keeps what is being typed into it when it already shows the row's name:
  // setting it again would put the caret back to its start.
  char shown[32] = "";
  GetDlgItemTextA(dialog, 4230, shown, sizeof shown);
  const std::string wanted = newRow ? std::string() : name;
  if (wanted != shown) SetDlgItemTextA(dialog, 4230, wanted.c_str());
  SetDlgItemTextA(dialog, 2002, font.c_str());
  SetDlgItemTextA(dialog, 2021, script.c_str());
  DlgEnable(dialog, 2002, g_Editable && !newRow);
  DlgEnable(dialog, 2021, g_Editable && !newRow);
  DlgEnable(dialog, 4228, g_Editable && g_Current > 0 && !newRow && !g_Used[g_Current]);
}

void LanguagesRefill(HWND dialog) {
  ListFill(dialog, Count() + (HasNewRow() ? 1 : 0), g_Current);
  CurrentShow(dialog);
}

// The name typed for the current row: a new language is made on the new-language row.
void NameCommit(HWND dialog) {
  char typed[32] = "";
  GetDlgItemTextA(dialog, 4230, typed, sizeof typed);
  const char* text = typed;
  while (*text == ' ') ++text;
  if (!*text || !g_Editable) return;
  const int row = g_Current;
  if (row < Count()) {
    if (Field(g_Languages.ForeignName[row], 32) == text) return;
    std::memset(g_Languages.ForeignName[row], 0, 32);
    std::memcpy(g_Languages.ForeignName[row], text, std::min<size_t>(31, std::strlen(text)));
    InvalidateRect(GetDlgItem(dialog, kList), nullptr, TRUE);
    return;
  }
  if (row >= DICTIONARY_MAX_FOREIGN) return;
  std::memset(g_Languages.ForeignName[row], 0, 32);
  std::memcpy(g_Languages.ForeignName[row], text, std::min<size_t>(31, std::strlen(text)));
  std::memset(g_Languages.ForeignFace[row], 0, 40);
  std::strcpy(g_Languages.ForeignFace[row], "Arial");
  g_Languages.ForeignCharSet[row] = 0;
  FontScriptLookup("Arial", 0, g_Languages.ForeignScript[row]);
  g_Languages.ForeignCount = row + 1;
  LanguagesRefill(dialog);
}

// The font chooser on a language's font, the font working table's slot 0 as scratch.
void LanguageFontChoose(HWND dialog, int button, bool base) {
  if (!g_Editable) return;
  if (!base && g_Current >= Count()) return;
  char* face = base ? g_Languages.SourceFace : g_Languages.ForeignFace[g_Current];
  uint8_t* charSet = base ? &g_Languages.SourceCharSet : &g_Languages.ForeignCharSet[g_Current];
  char* script = base ? g_Languages.SourceScript : g_Languages.ForeignScript[g_Current];
  FontSlot& scratch = WorkingFonts()[0];
  std::memset(&scratch, 0, sizeof scratch);
  std::memcpy(scratch.Name, face, strnlen(face, 39));
  uint8_t chosenSet = *charSet;
  ControlAnchorRemember(dialog, button);
  if (!FontChooserRun(dialog, scratch.Name, &chosenSet)) return;
  std::memset(face, 0, 40);
  std::memcpy(face, scratch.Name, strnlen(scratch.Name, 39));
  *charSet = chosenSet;
  FontScriptLookup(face, chosenSet, script);
  if (base) BaseShow(dialog);
  else CurrentShow(dialog);
  InvalidateRect(GetDlgItem(dialog, kList), nullptr, TRUE);
}

void LanguageRowMenu(HWND dialog, int x, int y) {
  HMENU menu = CreatePopupMenu();
  const bool deletable = g_Editable && g_Current > 0 && g_Current < Count() && !g_Used[g_Current];
  const std::string remove = std::string(SettingsText(3062, 32, "  Nyelv törlése................"_cp.c_str())) + "\t./Delete";
  const std::string font =
      std::string(SettingsText(3063, 70, "  Nyelv betűtípus és készlet megadása.............................."_cp.c_str())) +
      "\t./Insert";
  AppendMenuA(menu, MF_STRING | (deletable ? 0 : MF_GRAYED), 4228, remove.c_str());
  AppendMenuA(menu, MF_STRING | (g_Editable && g_Current < Count() ? 0 : MF_GRAYED), 2002, font.c_str());
  const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN, x, y, 0, dialog, nullptr);
  DestroyMenu(menu);
  if (chosen) SendMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(chosen), 0);
}

// A row is dragged only while it is the current one, after the used languages and
// before the new-language row, and editing is allowed.
bool DragAllowed() { return g_Editable && g_Current > g_HighestUsed && g_Current < Count(); }

// The end of a row drag: out of the list the language goes, onto another row it moves
// there.
void DragDrop(HWND dialog) {
  g_Dragging = false;
  const int32_t drop = ListDragEnd(0);
  const int from = g_Current;
  if (drop < 0) {
    if (LanguageDelete(from)) g_Current = std::min(from, Count() - 1);
  } else if (drop != from) {
    LanguageMove(from, drop);
  } else {
    return;
  }
  LanguagesRefill(dialog);
}

// A row chosen: the name typed for the row that was current goes to it first.
void LanguageSelected(HWND dialog, intptr_t row) {
  if (g_Filling) return;
  const int32_t count = Count();
  NameCommit(dialog);
  g_Current = static_cast<int>(row);
  // A new language made by the commit refilled the list on the row it was made in.
  if (Count() != count) {
    g_Filling = true;
    ListRowSelect(GetDlgItem(dialog, kList), &g_LanguageDesc, g_Current);
    g_Filling = false;
  }
  CurrentShow(dialog);
}

void LanguageDeleteCommand(HWND dialog) { SendMessageA(dialog, WM_COMMAND, 4228, 0); }
void LanguageFontCommand(HWND dialog) { SendMessageA(dialog, WM_COMMAND, 2002, 0); }

// A double click: the name column edits the name in place over the cell (mirrored into
// its field, which commits it), the font and script columns choose the font.
void LanguageDoubleClick(HWND dialog) {
  HWND list = GetDlgItem(dialog, kList);
  LVHITTESTINFO hit{};
  GetCursorPos(&hit.pt);
  ScreenToClient(list, &hit.pt);
  SendMessageA(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  if (hit.iSubItem > 0) {
    LanguageFontChoose(dialog, 2002, false);
    return;
  }
  if (!g_Editable) return;
  char name[32] = "";
  GetDlgItemTextA(dialog, 4230, name, sizeof name);
  int32_t key = 0;
  ListCellEditOpen(dialog, list, &g_LanguageDesc, 0, name, 31, 4230, &key, 1, nullptr);
  NameCommit(dialog);
}

void LanguageRightClick(HWND dialog) {
  POINT at{};
  GetCursorPos(&at);
  LanguageRowMenu(dialog, at.x, at.y);
}

INT_PTR CALLBACK LanguageSetDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      PlaceBesideAnchor(dialog, true);
      SendDlgItemMessageA(dialog, 4220, EM_LIMITTEXT, 31, 0);
      SendDlgItemMessageA(dialog, 4230, EM_LIMITTEXT, 31, 0);
      BaseShow(dialog);
      g_Current = 0;
      g_Dragging = false;
      ListDragCursorsLoad();
      LanguageListOpen(dialog);
      LanguagesRefill(dialog);
      for (int id : {IDOK, 4230, 2002, 2021, 4220, 2001, 2020})
        if (!g_Editable) DlgEnable(dialog, id, false);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      if (id == 4230 && code == EN_CHANGE) {
        NameCommit(dialog);
      } else if (id == 4230 && code == EN_KILLFOCUS) {
        NameCommit(dialog);
      } else if (id == 4220 && code == EN_CHANGE && g_Editable) {
        char typed[32] = "";
        GetDlgItemTextA(dialog, 4220, typed, sizeof typed);
        std::memset(g_Languages.SourceName, 0, 32);
        std::memcpy(g_Languages.SourceName, typed, strnlen(typed, 31));
      } else if (id == 2001 || id == 2020) {
        LanguageFontChoose(dialog, id, true);
      } else if (id == 2002 || id == 2021) {
        LanguageFontChoose(dialog, id, false);
      } else if (id == 4228) {
        if (LanguageDelete(g_Current)) {
          g_Current = std::min(g_Current, Count() - 1);
          LanguagesRefill(dialog);
        }
      } else if (id == 2082) {
        SettingsHelp("ReveRozara", 327);
      } else if (id == IDOK || id == IDCANCEL) {
        if (id == IDOK) NameCommit(dialog);
        EndDialog(dialog, id);
      }
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
      if (!notice || static_cast<int>(notice->idFrom) != kList || g_Filling) return FALSE;
      const int32_t drag = DragAllowed() ? 1 : 0;
      const int32_t result = ListControlNotify(dialog, kList, notice, &g_LanguageDesc, LanguageSelected,
                                               LanguageDeleteCommand, LanguageFontCommand, LanguageDoubleClick,
                                               LanguageRightClick, drag);
      if ((notice->code == LVN_BEGINDRAG || notice->code == LVN_BEGINRDRAG) && result) g_Dragging = true;
      return TRUE;
    }
    case WM_MOUSEMOVE:
      if (!g_Dragging) return FALSE;
      ListDragTrack(wParam, lParam, 1);
      // A move with neither button alone down has ended the drag: the button-up that
      // follows is no drop out of the list.
      if (wParam != MK_LBUTTON && wParam != MK_RBUTTON) g_Dragging = false;
      return TRUE;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      if (!g_Dragging) return FALSE;
      DragDrop(dialog);
      return TRUE;
    case WM_CONTEXTMENU:
      // The keyboard's menu key; the mouse's right click comes as the list's notice.
      if (reinterpret_cast<HWND>(wParam) == GetDlgItem(dialog, kList) && lParam == -1) {
        RECT row{};
        row.left = LVIR_BOUNDS;
        SendDlgItemMessageA(dialog, kList, LVM_GETITEMRECT, static_cast<WPARAM>(g_Current),
                            reinterpret_cast<LPARAM>(&row));
        POINT at{row.left + 20, row.bottom};
        ClientToScreen(GetDlgItem(dialog, kList), &at);
        LanguageRowMenu(dialog, at.x, at.y);
      }
      return TRUE;
    case WM_MEASUREITEM:
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 16;
      return TRUE;
    case WM_DRAWITEM:
      RowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), g_Editable);
      return TRUE;
    case WM_HELP:
      SettingsHelp("ReveRozara", 327);
      return TRUE;
    case WM_DESTROY:
      if (g_Dragging) ListDragEnd(0);
      g_Dragging = false;
      ListColumnWidthsSave(GetDlgItem(dialog, kList), &g_LanguageDesc, LIST_COLUMNS_INI);
      return FALSE;
    default:
      return FALSE;
  }
}

void LanguagePicked(HWND, intptr_t row) {
  if (!g_Filling) g_PickedRow = static_cast<int>(row);
}

INT_PTR CALLBACK LanguagePickDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      PlaceBesideAnchor(dialog, true);
      BaseShow(dialog);
      LanguageListOpen(dialog);
      g_PickedRow = std::clamp(g_PickedRow, 0, std::max(0, Count() - 1));
      ListFill(dialog, Count(), g_PickedRow);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDOK) {
        EndDialog(dialog, g_PickedRow >= 0 && g_PickedRow < Count() ? IDOK : IDCANCEL);
      } else if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
      } else if (id == 2082) {
        SettingsHelp("ReveRozara", 328);
      }
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
      if (!notice || static_cast<int>(notice->idFrom) != kList || g_Filling) return FALSE;
      ListControlNotify(dialog, kList, notice, &g_LanguageDesc, LanguagePicked, nullptr, nullptr, ListPostOk, nullptr,
                        0);
      return TRUE;
    }
    case WM_MEASUREITEM:
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 16;
      return TRUE;
    case WM_DRAWITEM:
      RowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), true);
      return TRUE;
    case WM_HELP:
      SettingsHelp("ReveRozara", 328);
      return TRUE;
    case WM_DESTROY:
      ListColumnWidthsSave(GetDlgItem(dialog, kList), &g_LanguageDesc, LIST_COLUMNS_INI);
      return FALSE;
    default:
      return FALSE;
  }
}

// The defined font slots of the drawing, one row each.
int DefinedSlots(int* slots) {
  const DrawingSettings* drawing = SettingsHost()->DrawingSettingsRecord;
  int n = 0;
  for (int k = 0; k < 8; ++k)
    if (drawing && drawing->Fonts[k].Name[0]) slots[n++] = k;
  return n;
}

// The slot list: one row a defined slot, its number and face, and its script.
void FontSlotRowsFill(HWND dialog) {
  int slots[8];
  const int n = DefinedSlots(slots);
  HWND list = GetDlgItem(dialog, kList);
  const DrawingSettings* drawing = SettingsHost()->DrawingSettingsRecord;
  int selected = 0;
  for (int i = 0; i < n; ++i)
    if (slots[i] == g_PickedRow) selected = i;
  g_Filling = true;
  ListViewClearAndFill(list, &g_FontDesc, n, selected);
  for (int i = 0; i < n; ++i) {
    std::string face = std::to_string(slots[i] + 1) + ". " + Field(drawing->Fonts[slots[i]].Name, 40);
    std::string script = Field(SettingsHost()->FontSlotScripts[slots[i]], 32);
    LVITEMA cell{};
    cell.iSubItem = 0;
    cell.pszText = face.data();
    SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&cell));
    cell.iSubItem = 1;
    cell.pszText = script.data();
    SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&cell));
  }
  g_Filling = false;
}

INT_PTR CALLBACK FontSlotPickDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      PlaceBesideAnchor(dialog, true);
      SetWindowTextA(dialog, g_Direction == kDirection1
                                 ? SettingsText(3049, 60, "Az 1. fordítási irány betűtípusa"_cp.c_str())
                                 : SettingsText(3050, 60, "A 2. fordítási irány betűtípusa"_cp.c_str()));
      HWND list = GetDlgItem(dialog, kList);
      SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
      ListColumnsCreate(dialog, SettingsResources(), &g_FontDesc, LIST_COLUMNS_INI);
      FontSlotRowsFill(dialog);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDOK) {
        int slots[8];
        const int n = DefinedSlots(slots);
        const int row = g_FontDesc.currentRow;
        g_PickedRow = row >= 0 && row < n ? slots[row] : 0;
        EndDialog(dialog, IDOK);
      } else if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
      } else if (id == 2082) {
        SettingsHelp("ReveRozara", 329);
      }
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
      if (!notice || static_cast<int>(notice->idFrom) != kList || g_Filling) return FALSE;
      ListControlNotify(dialog, kList, notice, &g_FontDesc, nullptr, nullptr, nullptr, ListPostOk, nullptr, 0);
      return TRUE;
    }
    case WM_HELP:
      SettingsHelp("ReveRozara", 329);
      return TRUE;
    case WM_DESTROY:
      ListColumnWidthsSave(GetDlgItem(dialog, kList), &g_FontDesc, LIST_COLUMNS_INI);
      return FALSE;
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK DictionarySetDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      PlaceBesideAnchor(dialog, false);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case 1001:
          if (DictionaryFileChoose(dialog, 1) == 0) g_Done = true;
          break;
        case 1004:
          if (DictionaryFileChoose(dialog, 2) == 0) g_Done = true;
          break;
        case 4218:
          LanguageSetDlg(dialog, 4218);
          break;
        case 4227: {
          // The dictionary editor works on the host's names: the ones chosen here for the call.
          TranslationSettings* host = SettingsHost()->TranslationSettingsRecord;
          const TranslationSettings& work = TranslationWorking();
          if (!host) break;
          char folder[260], name[260];
          std::memcpy(folder, host->DictionaryFolder, sizeof folder);
          std::memcpy(name, host->DictionaryName, sizeof name);
          std::memcpy(host->DictionaryFolder, work.DictionaryFolder, sizeof folder);
          std::memcpy(host->DictionaryName, work.DictionaryName, sizeof name);
          TranslationTable(dialog, 4227, nullptr);
          std::memcpy(host->DictionaryFolder, folder, sizeof folder);
          std::memcpy(host->DictionaryName, name, sizeof name);
          break;
        }
        case 2082:
          SettingsHelp("ReveRozara", 326);
          break;
        case IDOK:
        case IDCANCEL:
          EndDialog(dialog, g_Done ? 1 : 0);
          break;
        default:
          break;
      }
      return TRUE;
    case WM_HELP:
      SettingsHelp("ReveRozara", 326);
      return TRUE;
    default:
      return FALSE;
  }
}

void HighestUsedRecount() {
  g_HighestUsed = 0;
  for (int k = 0; k < Count(); ++k)
    if (g_Used[k]) g_HighestUsed = k;
}

// The dictionary's entries made anew from `entries` with each row's texts (and its
// missing-translation mark) taken from the column the row stood in.
void DictionaryEntriesByRows(const std::vector<DictionaryElem>& entries) {
  bool moved = false;
  for (int k = 0; k < DICTIONARY_MAX_FOREIGN; ++k) moved = moved || g_Column[k] != k;
  if (!moved) return;
  DictionaryElemListaReset();
  for (const DictionaryElem& entry : entries) {
    DictionaryElem put{};
    put.Flags = static_cast<uint8_t>(entry.Flags & 1);
    std::memcpy(put.Texts[0], entry.Texts[0], sizeof put.Texts[0]);
    for (int k = 0; k < DICTIONARY_MAX_FOREIGN; ++k) {
      const int32_t from = g_Column[k];
      if (from < 0 || from >= DICTIONARY_MAX_FOREIGN) continue;
      std::memcpy(put.Texts[1 + k], entry.Texts[1 + from], sizeof put.Texts[0]);
      if (entry.Flags & (2u << from)) put.Flags = static_cast<uint8_t>(put.Flags | (2u << k));
    }
    DictionaryElemListaAdd(put);
  }
}

INT_PTR Run(HWND owner, const char* name, DLGPROC proc) {
  HINSTANCE resources = SettingsResources();
  return resources ? DialogBoxParamA(resources, name, owner, proc, 0) : 0;
}

}  // namespace

DictionaryState& LanguagesWorking() { return g_Languages; }

std::vector<DictionaryElem> DictionaryEntriesTake() {
  std::vector<DictionaryElem> entries(static_cast<size_t>(std::max(0, GetDictionaryElemNumber())));
  for (size_t i = 0; i < entries.size(); ++i)
    if (!GetDictionaryElem(static_cast<int32_t>(i), &entries[i])) entries[i] = DictionaryElem{};
  return entries;
}

void DictionaryEntriesGiveBack(const std::vector<DictionaryElem>& entries) {
  DictionaryElemListaReset();
  for (const DictionaryElem& entry : entries) DictionaryElemListaAdd(entry);
}

void LanguageUsedMarks(bool* marks, int32_t* highest) {
  std::fill(marks, marks + DICTIONARY_MAX_FOREIGN, false);
  marks[0] = true;
  const int32_t n = GetDictionaryElemNumber();
  for (int32_t i = 0; i < n; ++i) {
    DictionaryElem elem{};
    if (!GetDictionaryElem(i, &elem)) continue;
    for (int k = 0; k < DICTIONARY_MAX_FOREIGN; ++k)
      if (elem.Texts[1 + k][0]) marks[k] = true;
  }
  *highest = 0;
  for (int k = 0; k < DICTIONARY_MAX_FOREIGN; ++k)
    if (marks[k]) *highest = k;
}

bool LanguageDelete(int32_t row) {
  if (row <= 0 || row >= Count() || g_Used[row]) {
    MessageBeep(MB_OK);
    return false;
  }
  // The rows after it move up with their marks of use and their texts' columns.
  for (int k = row; k + 1 < Count(); ++k) {
    RowPut(k, RowGet(k + 1));
    g_Used[k] = g_Used[k + 1];
    g_Column[k] = g_Column[k + 1];
  }
  const int last = Count() - 1;
  RowPut(last, LanguageRow{});
  g_Used[last] = false;
  g_Column[last] = -1;
  g_Languages.ForeignCount = last;
  HighestUsedRecount();
  return true;
}

bool LanguageMove(int32_t row, int32_t target) {
  if (row <= g_HighestUsed || target <= g_HighestUsed || row >= Count() || target >= Count() || row == target) {
    MessageBeep(MB_OK);
    return false;
  }
  const LanguageRow moved = RowGet(row);
  const int32_t column = g_Column[row];
  const int step = target > row ? 1 : -1;
  for (int k = row; k != target; k += step) {
    RowPut(k, RowGet(k + step));
    g_Column[k] = g_Column[k + step];
  }
  RowPut(target, moved);
  g_Column[target] = column;
  g_Current = target;
  return true;
}

void DictionarySetDlg(HWND dialog, int32_t buttonId) {
  if (DictionaryState* host = HostLanguages()) g_Languages = *host;
  ControlAnchorRemember(dialog, buttonId);
  g_Done = false;
  Run(dialog, "DictionarySetBox", DictionarySetDlgProc);
}

void LanguageSetDlg(HWND dialog, int32_t buttonId) {
  const DictionaryState kept = g_Languages;
  ControlAnchorRemember(dialog, buttonId);
  TranslationSettings& work = TranslationWorking();
  char name[260], folder[260];
  std::memcpy(name, work.DictionaryName, sizeof name);
  std::memcpy(folder, work.DictionaryFolder, sizeof folder);
  if (LoadingDictionaryFile(dialog, name, folder, 0) != 0) return;
  LanguageUsedMarks(g_Used, &g_HighestUsed);
  g_Editable = GetDictionaryFileEnabled() != 0;
  if (DictionaryState* host = HostLanguages()) g_Languages = *host;
  for (int k = 0; k < DICTIONARY_MAX_FOREIGN; ++k) g_Column[k] = k;
  const INT_PTR result = Run(dialog, "SetLanguageDlgBox", LanguageSetDlgProc);
  DictionaryState* host = HostLanguages();
  if (result == IDOK && host && std::memcmp(host, &g_Languages, sizeof g_Languages) != 0) {
    // The file is written from the host's record: it holds the new languages only for
    // the save, and gets the old ones back, with the entries as they were, when the
    // save fails (the base has told the designer which file).
    const DictionaryState before = *host;
    const std::vector<DictionaryElem> entries = DictionaryEntriesTake();
    DictionaryEntriesByRows(entries);
    *host = g_Languages;
    if (SaveingDictionaryFile(dialog, work.DictionaryName, work.DictionaryFolder) != 0) {
      *host = before;
      DictionaryEntriesGiveBack(entries);
      g_Languages = kept;
    }
  } else if (result != IDOK) {
    g_Languages = kept;
  }
  CloseDictionaryFile();
}

int32_t LanguagePickDlg(HWND dialog, int32_t buttonId, int32_t direction) {
  if (DictionaryState* host = HostLanguages()) g_Languages = *host;
  LanguageUsedMarks(g_Used, &g_HighestUsed);
  TranslationSettings& work = TranslationWorking();
  g_PickedRow = direction == kDirection1 ? work.LanguageA : work.LanguageB;
  ControlAnchorRemember(dialog, buttonId);
  if (Run(dialog, "GetLanguageDlgBox", LanguagePickDlgProc) != IDOK) return 1;
  const int row = std::clamp(g_PickedRow, 0, std::max(0, Count() - 1));
  const std::string face = Field(g_Languages.ForeignFace[row], 40);
  const uint8_t set = g_Languages.ForeignCharSet[row];
  const DrawingSettings* drawing = SettingsHost()->DrawingSettingsRecord;
  int slot = -1;
  for (int k = 0; k < 8 && drawing; ++k)
    if (cp1250::EqualNoCase(Field(drawing->Fonts[k].Name, 40), face) && drawing->Fonts[k].CharSetWanted == set) {
      slot = k;
      break;
    }
  if (slot < 0) {
    const std::string question = std::string(SettingsText(3061, 120,
                                                           "A nyelv betűtípusát egyik rajzi betűtípus sem tartalmazza! Mégis ezt a nyelvet választja?"_cp.c_str())) +
                                 "\n[ " + face + " - " + Field(g_Languages.ForeignScript[row], 32) + " ]";
    if (BaseMessageBox(dialog, question.c_str(), "TarvoCAD V10.1", MB_YESNO | MB_ICONQUESTION) != IDYES) return 1;
    slot = 255;
  }
  if (direction == kDirection1) {
    work.LanguageA = static_cast<uint8_t>(row);
    work.FontSlotA = static_cast<uint8_t>(slot);
  } else {
    work.LanguageB = static_cast<uint8_t>(row);
    work.FontSlotB = static_cast<uint8_t>(slot);
  }
  return 0;
}

int32_t FontSlotPickDlg(HWND dialog, int32_t direction) {
  TranslationSettings& work = TranslationWorking();
  g_Direction = direction;
  g_PickedRow = direction == kDirection1 ? work.FontSlotA : work.FontSlotB;
  if (Run(dialog, "TranslationSetFontBox", FontSlotPickDlgProc) != IDOK) return 1;
  (direction == kDirection1 ? work.FontSlotA : work.FontSlotB) = static_cast<uint8_t>(g_PickedRow);
  return 0;
}

void TranslationFontsEdit(HWND dialog) {
  ApplDllVezMu* host = SettingsHost();
  DrawingSettings* drawing = host->DrawingSettingsRecord;
  if (!drawing) return;
  std::memcpy(WorkingFonts(), drawing->Fonts, FONT_TABLE_SIZE);
  std::memcpy(WorkingFontScripts(), host->FontSlotScripts, FONT_SCRIPTS_SIZE);
  bool* marks = FontUsageMarks();
  std::fill(marks, marks + 8, false);
  const TranslationSettings& work = TranslationWorking();
  if (work.On) {
    if (work.FontSlotA < 8) marks[work.FontSlotA] = true;
    if (work.FontSlotB < 8) marks[work.FontSlotB] = true;
  }
  // The fonts are edited here even where the project fixes them otherwise.
  const bool fixed = (host->SystemOptionBits & 128) != 0;
  host->SystemOptionBits &= ~128;
  const int32_t ok = FontTypeBoxRun(dialog);
  if (fixed) host->SystemOptionBits |= 128;
  if (ok && std::memcmp(WorkingFonts(), drawing->Fonts, FONT_TABLE_SIZE) != 0) {
    std::memcpy(drawing->Fonts, WorkingFonts(), FONT_TABLE_SIZE);
    std::memcpy(host->FontSlotScripts, WorkingFontScripts(), FONT_SCRIPTS_SIZE);
  }
}
