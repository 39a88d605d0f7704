// The modify dialogs of the GOOSE elements: "IEC_61850_Goose_Message_Modify_Box" of a
// publisher (its control block and data set renamed, its columns listed and their data
// and attributes renamed), "IEC_61850_Goose_Input_Modify_Box" of an input (the check's
// result only) and "IEC_61850_Goose_BusWire_Modify_Box" of a bus wire (its control block,
// data and attribute renamed). Each starts its check worker once it is on the screen and
// closes only after the worker ended.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "goosemodify/modify_checks.h"
#include "list_control.h"
#include "win32.h"

struct ToolTipList;

// The dialog of the element kind (2, 3 or 4), modal over `owner`: IDOK or 0.
INT_PTR GooseModifyDialogRun(HWND owner, int32_t kind);
INT_PTR CALLBACK GooseMessageModifyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK GooseInputModifyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK GooseBusWireModifyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// "GooseModGcbList": one row per live publisher entry (item data = entry index), filled
// only with `selected` at least 0, the selected row's item selected and focused.
ListControlDesc& GooseModGcbListRecord();
void GooseModGcbListFill(HWND list, ListControlDesc* record, int32_t selected);
bool GooseModGcbListDrawRow(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record);
void GooseModGcbListSelect(HWND dialog, intptr_t item);
void GooseModGcbListDoubleClick(HWND dialog);
// "GooseModInputList": the same over the input entries.
ListControlDesc& GooseModInputListRecord();
void GooseModInputListFill(HWND list, ListControlDesc* record, int32_t selected);
bool GooseModInputListDrawRow(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record);
void GooseModInputListSelect(HWND dialog, intptr_t item);

// What the three dialogs do alike (modify_dialog_common.cpp).
namespace modifydialog {
// WM_INITDIALOG's common part: the dialog remembered for its worker, the check marked
// running, the dialog placed beside the element, the marker images loaded.
void Open(HWND dialog, int32_t dy);
// WM_MOVE, WM_SIZE and WM_PAINT noted; the first owner draw after all of
// them posts WM_COMMAND 21001 once. True when the draw started the check.
void Seen(HWND dialog, UINT message);
bool FirstDraw(HWND dialog);
// WM_COMMAND 21001: the check worker started.
void CheckStart(HWND dialog, LPTHREAD_START_ROUTINE check);
// True while the started check worker has not ended.
bool CheckRunning();
// True until the check has ended (started or not): OK then only asks it to stop.
bool CheckPending();
// Cancel (2) and 7: closes unless a check runs, which it asks to stop.
void Cancel(HWND dialog);
// WM_DESTROY's common part: the marker images released, no open dialog.
void Close();
// Help topic of the dialog, owner the desktop window.
void Help(int32_t topic);
// A modify dialog's list emptied, then with `selected` at least 0 one row per entry of
// the block whose flags (by `flagsOf`) do not mark it removed, item data = its index; the
// selected row's item selected and focused.
void EntryListFill(HWND list, ListControlDesc* record, int32_t selected, int32_t entryCount,
                   int32_t (*flagsOf)(int32_t entry));
// A combo's text after notification 1 (the chosen list text) or 5 (the edit text).
std::string ComboText(HWND dialog, int id, int code);
// The combo's text removed from (`add` false) or added to its Goose.Ini section.
void HistoryButton(HWND dialog, int combo, const char* section, bool add, int size);
// The combos' remembered texts and their limits.
void HistoryLoad(HWND dialog, int combo, const char* section, int limit);
// 1556 when `name` is among `siblings`: true when it is taken.
bool NameTaken(HWND dialog, const std::vector<std::string>& siblings, const std::string& name);
// 2020 with the text when `name` is shorter than `minimum`: true when refused.
bool TooShort(const std::string& name, size_t minimum, const char* what);
// What one modify dialog adds to the common handling: its tips, its start, its own
// commands (true when handled), its list (none when `record` is null), its help topic,
// its check worker and the test of OK once the check has ended (none: OK closes).
struct Face {
  ToolTipList* (*tips)();
  void (*init)(HWND dialog);
  bool (*command)(HWND dialog, int id, int code);
  ListControlDesc& (*record)();
  bool (*drawRow)(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record);
  void (*select)(HWND dialog, intptr_t item);
  void (*doubleClick)(HWND dialog);
  int32_t helpTopic;
  LPTHREAD_START_ROUTINE check;
  bool (*accept)(HWND dialog);
};
// The dialog procedure of every modify dialog over its face.
INT_PTR Procedure(const Face& face, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// WM_COMMAND of one of the combos (change of its text: `changed` called with it) or of its
// remove or add button (the remembered texts changed): true when handled.
template <class Field, size_t N, class Changed>
bool ComboCommand(HWND dialog, int id, int code, const Field (&combos)[N], Changed changed) {
  for (const Field& c : combos) {
    if (id == c.id && (code == CBN_SELCHANGE || code == CBN_EDITCHANGE)) {
      changed(dialog, c, code);
      return true;
    }
    if (id == modifyids::kRemoveFirst + (c.id - 32100) || id == modifyids::kAddFirst + (c.id - 32100)) {
      HistoryButton(dialog, c.id, c.section, id >= modifyids::kAddFirst, c.limit + 1);
      return true;
    }
  }
  return false;
}
// A fixed field replaced by a text (emptied first) and compared with the database's text:
// `bits` set in `word` when they differ, cleared when equal.
template <size_t N, class Word>
void FieldEdit(char (&field)[N], const std::string& text, const char* database, size_t databaseSize, Word& word,
               Word bits) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
  if (std::string(field, strnlen(field, N)) != std::string(database, strnlen(database, databaseSize)))
    word |= bits;
  else
    word &= ~bits;
}
}  // namespace modifydialog
