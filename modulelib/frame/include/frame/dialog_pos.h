// Placement of module dialogs: under or beside the control that opened them, beside a
// drawing point, centred over a window, or back where the user left them, with the
// saved position and size kept in the dialog's section of the current settings file;
// and the module's open-file dialog.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulekit {

// Marks an unset screen coordinate or size.
constexpr int32_t DIALOG_POS_UNSET = -16384;
// Where every list dialog keeps its columns, below the installation root.
constexpr const char* kUserListIni = "TarvoWin32\\UserSettings\\UserList.ini";

// The saved placement of one dialog: screen position of the top-left corner and size.
#pragma pack(push, 1)
struct [[gnu::packed]] DialogPosRecord {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
};
#pragma pack(pop)
static_assert(sizeof(DialogPosRecord) == 16);

// Only the first call of the module's run reads the settings file ("Point.X",
// "Point.Y"; "Size.X", "Size.Y"); a position left of or above the virtual screen is
// unset. Later calls leave both records as they are.
void DialogPosRead(const char* section, DialogPosRecord* lastWritten, DialogPosRecord* live);
void DialogSizeRead(const char* section, DialogPosRecord* lastWritten, DialogPosRecord* live);
// Writes each key whose live value differs from the last written one (every key when
// the settings writers are forced).
void DialogPosWrite(const char* section, const DialogPosRecord* lastWritten, const DialogPosRecord* live);
void DialogSizeWrite(const char* section, const DialogPosRecord* lastWritten, const DialogPosRecord* live);

// The control a sub-dialog belongs to, set by its parent dialog before it opens it.
HWND& DialogAnchorControl();

// Every placement does nothing when a window it needs is missing.
void DialogPlaceBelowAnchor(HWND dialog);
void DialogPlaceBelowAnchorEx(HWND dialog);
void DialogPlaceRightOfAnchor(HWND dialog);
void WindowCenterOver(HWND reference, HWND window, BOOL repaint);
// Beside the screen point (px, py) of the main window, (dx, dy) from it, dodging an
// object of the given size in drawing units.
void DialogPlaceNearPoint(HWND dialog, int32_t dx, int32_t dy, int32_t px, int32_t py, double objectWidth,
                          double objectHeight);
void WindowMoveToSaved(HWND dialog, int32_t x, int32_t y);
// Restores a resizable list dialog's saved rectangle and lays out its buttons (6, IDOK,
// IDCANCEL, help 2082), group frame 1670, list 2049 (1673 over it) and the bottom row
// items 10501 and 10502.
void DialogRestoreLayout(HWND dialog, int32_t x, int32_t y, int32_t width, int32_t height);
// The same with the caller's two extra buttons and its frame and list (ids <= 0: none).
void DialogRestoreLayoutEx(HWND dialog, int32_t firstButton, int32_t secondButton, int32_t frameId,
                           int32_t listId, int32_t x, int32_t y, int32_t width, int32_t height);
void WindowTopLeftGet(HWND window, int32_t* out);
void WindowOffsetsGet(HWND window, HWND other, int32_t* out);
void WindowMinSizeCalc(HWND window, int32_t x, int32_t y, int32_t extentX, int32_t extentY, int32_t* out);
void WindowMinSizeCalcRect(HWND window, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t* out);

// The outer size of a dialog from its client size and the frame metrics.
void DialogOuterSize(HWND dialog, int32_t* width, int32_t* height);

// Runs the open-file dialog. `folder` (260 bytes) is the initial folder and receives
// the chosen file's folder with its final backslash; `fileName` (`capacity` bytes)
// receives the chosen file's name, its extension replaced by `defaultExtension` unless
// that is "*.*" (a name without one gets it appended). A negative filter index keeps
// the user to the listed files. `buttonText` (null or "": unchanged) names the OK
// button. 1 when a file was chosen, else 0.
int32_t OpenFileDialogShow(HWND owner, char* fileName, char* folder, int32_t capacity, const char* filter,
                           int32_t filterIndex, const char* defaultExtension, const char* title,
                           const char* buttonText);
UINT_PTR CALLBACK OpenFileDlgHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace modulekit
