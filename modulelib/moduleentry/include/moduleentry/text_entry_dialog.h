// The controls that the text entry dialogs "SetTextStringBox" of the page titles and of
// the single-line texts share: combo 305 in the text's font, the keyboard button 16103,
// the translation switch 16102 with the dictionary button 16104, their tooltips, and the
// dialog's place kept in the system paths block ("System.Sta").
#pragma once

#include <cstdint>

#include "volmarkmain.h"
#include "win32.h"

namespace modulelib {

constexpr int kTextEntryCombo = 305;

// What an open text entry dialog holds.
struct TextEntryControls {
  HFONT font = nullptr;
  HBITMAP keyboard = nullptr;
  ToolTipList tips{};
};

// The combo's font made anew from the current text font: `symbolWidth` wide for
// "Wingdings" and "Webdings", 6 for the others, 16 high, weight 300.
void TextEntryComboFont(HWND dialog, TextEntryControls& c, int32_t symbolWidth);
// The opening's share once the dialog's text attribute is current: the cursor on the
// centre of OK, the keyboard picture, the combo's font (14 for the symbol fonts) and the
// tooltips, that of the keyboard button with `keyboardTip` and that of the dictionary
// button while a dictionary is loaded.
void TextEntryControlsStart(HWND dialog, TextEntryControls& c, bool keyboardTip = true);
// The translation switch, the keyboard and the dictionary (opened beside the control
// `dictionaryBeside`): true when `id` was one.
bool TextEntryCommand(HWND dialog, int id, int dictionaryBeside = kTextEntryCombo);
// The tooltips' share of the messages (`DialogToolTipMessage`): true when handled.
bool TextEntryToolTipMessage(TextEntryControls& c, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The closing: the tooltips destroyed, the picture and the font deleted.
void TextEntryControlsEnd(HWND dialog, TextEntryControls& c);

// The dialog's place relative to the main window's client area: two int32 at `offset`
// of the system paths block, or `own` while there is none.
int32_t* TextEntryPosition(int offset, int32_t* own);
// A move of the dialog kept at `position`, the system state marked changed when it
// differs. The place its frame is given while it is made, before its controls, is not
// one to keep: the stored place would be lost before the dialog is put there.
void TextEntryPositionKeep(HWND dialog, int32_t* position);

}  // namespace modulelib
