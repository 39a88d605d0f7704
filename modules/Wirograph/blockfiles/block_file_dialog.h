// The block file dialog: the file dialog of the blocks folder with the module's own
// part below it ("BlokkSetOpen" to open a block for pasting, "BlokkOpen" to save the
// selected one) and its hook, which shows the chosen block's preview, size and
// contents, takes the paste options and the turn, and saves the block on OK.
#pragma once

#include <cstdint>

#include "win32.h"

namespace circuit {

// Controls of the dialog's own part.
constexpr int32_t kBlockPositionCheck = 21001;
constexpr int32_t kBlockNameEdit = 21002;
constexpr int32_t kBlockWidthText = 21003;
constexpr int32_t kBlockHeightText = 21004;
constexpr int32_t kBlockPreview = 21005;
constexpr int32_t kBlockDevicesCheck = 21008;
constexpr int32_t kBlockFunctionCheck = 32101;
constexpr int32_t kBlockPartNameCheck = 32102;
constexpr int32_t kBlockTurnFirst = 20010;  // 20010-20013: turn states 0-3
// The dialog's titles (the common part of the module's resources has 21101).
constexpr int32_t kBlockSaveTitle = 37400;
constexpr int32_t kBlockOpenTitle = 37401;

// 0 while a block is opened for pasting, 1 while the selected one is saved.
int32_t& BlockFileDialogDirection();

UINT_PTR CALLBACK BlockFileDialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The size texts ("%i [mm]"), with `nameFlag` the block's name, and the buttons of
// what the block holds.
void ShowBlockInfo(HWND dialog, int32_t nameFlag);
// The block of the block work, its drawing and its cells, painted into a control.
void BlockPreviewPaint(HWND dialog, int32_t controlId);
// The buffer's base name (folder and extension removed) followed by the pattern from
// its second character on ("*.Lbk" gives ".Lbk"); 1 with the buffer unchanged when the
// name has no base name.
int32_t SetFileNameExtension(char* name, const char* pattern);

// The preview's callbacks of the base's preview painting: before the block's drawing
// its outline around the cells, after it the block's mounting-place names and frames,
// its cells and their texts; nothing for a block without a column or a row.
void PreviewFrameDraw();
void PreviewFieldNamesDraw();

// The redirection box of a button of the dialog (devices 1106, symbols 10323, places
// 10014, bus wires 10034, terminal types 10041, wire types 10550), the size and
// contents fields shown again after it.
void BlockRedirectBoxOpen(HWND dialog, int32_t command);

}  // namespace circuit
