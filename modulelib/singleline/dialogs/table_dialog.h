// What the table dialogs (the wire table's and the stamps') answer alike: the line and
// text buttons that open the attribute dialogs, and the messages of the preview, the
// spin buttons, the move and the help.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "spin_buttons.h"
#include "singleline/table_drawing.h"

namespace singleline {

// A button that opens the line (line set) or the text attribute dialog of the table.
struct TableAttribButton {
  int id;
  LineAttrib* line;
  TextAttrib* text;
  int32_t position;
};

// Opens the dialog of the button `id`; a change is handed to `changed`. False when `id`
// is none of the buttons.
inline bool TableAttribCommand(HWND dialog, int id, std::initializer_list<TableAttribButton> buttons,
                               void (*changed)(HWND)) {
  for (const TableAttribButton& b : buttons) {
    if (b.id != id) continue;
    if (b.line ? TableLineEdit(dialog, b.line) : TableTextEdit(dialog, b.text, b.position)) changed(dialog);
    return true;
  }
  return false;
}

// The dialog's own answers to the messages the table dialogs share.
struct TableDialogFaces {
  int previewControl;
  void (*preview)(HWND dialog);
  bool (*isUpButton)(UINT id);
  void (*positionRemember)(HWND dialog);
  void (*help)(HWND dialog);
  INT_PTR (*command)(HWND dialog, int id, int code);
  // The dialog's down buttons; without it every other owner-drawn control is one.
  bool (*isDownButton)(UINT id) = nullptr;
};

// Every message of a table dialog but WM_INITDIALOG.
inline INT_PTR TableDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                                  const TableDialogFaces& faces) {
  switch (message) {
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return TRUE;
      if (static_cast<int>(item->CtlID) == faces.previewControl) faces.preview(dialog);
      else if (faces.isUpButton(item->CtlID)) CheckIncrementButton(item, 1, dialog);
      else if (!faces.isDownButton || faces.isDownButton(item->CtlID)) CheckIncrementButton(item, 2, dialog);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_MOVE:
      faces.positionRemember(dialog);
      return FALSE;
    case WM_HELP:
      faces.help(dialog);
      return TRUE;
    case WM_COMMAND:
      return faces.command(dialog, LOWORD(wParam), HIWORD(wParam));
    case WM_DESTROY:
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      return FALSE;
  }
  return FALSE;
}

}  // namespace singleline
