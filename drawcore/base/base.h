// What the bottom layer offers the layers above it inside the base beyond its
// exports. The exported face of each unit is in include/, beside this.
#pragma once

#include <cstdint>
#include <string>

#include "message_box.h"
#include "toolbar_state.h"
#include "user_state.h"

namespace drawbase {
// The strip of the message line in client pixels of the main window, kept by the layout,
// and the right edge up to which a text too long for it may reach.
void MessageLineAreaSet(const RECT& area, int32_t roomRight);
// Set while the start reads the state files, before the main window is moved to where it
// opens: a box of that time stands where the window will be, not on its first place.
void MainWindowAwaitingPlaceSet(bool awaiting);
// The text as it fits a width in the device context's font: whole, or its longest head
// followed by "..." (empty when not even that fits).
std::string TextEndCut(HDC dc, const std::string& text, int width);
// The 4100-byte text buffer shared by the tooltips.
char* ToolTipText();
}  // namespace drawbase

namespace drawbase {
// The point-input cursor chosen by SetRubberCoursor.
HCURSOR PointInputCursor();
// The symbol window of the symbol add-on while it is open.
HWND& SymbolWindow();
// The start-up's and the shutdown's steps of the user state and the root icons.
void UserStateStartRead();
void UserStateFinalWrite();
void RootIconScreenFit();
void RootIconButtonsCreate();
}  // namespace drawbase

namespace drawbase {

// User-state values whose owners are other parts of the base.
struct UserStateValues {
  int32_t MagPerSzelAllando;
  int32_t LayerModFlags[13];
  int32_t RelativPointInput;
  double BlokkRotation;
  double BlokkRotationNegated;
  int32_t BlokkPozSupport;
  int32_t WindowTop, WindowBottom, WindowLeft, WindowRight;
  int32_t OrtoDlgBig, OrtoDlgPozVez;
  int32_t OrtoIniMod;
  double LepTavX, LepTavY;
  double OrtoUPontRelX, OrtoUPontRelY;
  int32_t OrtoDlgUtolsoPozX, OrtoDlgUtolsoPozY, PMegadDlgUtolsoPozX, PMegadDlgUtolsoPozY;
  double VonalMintaArany;
  int32_t PointModeKeys[11];
  double AktPTav;
  int32_t SnapFlags[9];
  int32_t DialogPlacement[3][4];   // TextReplace, TextSearch, TextBlokk: x, y, width, height
};
UserStateValues& UserValues();

// The text of a list view cell (LVM_GETITEMTEXT), cut to the buffer and terminated.
void ListCellText(HWND list, int32_t row, int32_t column, char* buffer, int size);

}  // namespace drawbase
