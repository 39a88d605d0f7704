// The deviation box "SetElteresBox" (button 15008): the recording of plan deviations
// switched on or off with its two options and the side of the drawing they are shown
// on, the folder of the deviation drawings (chosen only with the folder picker) and the
// two marking colours. The switches are the host record's difference settings word; the
// folder and the colours are the electrical record's difference block, the folder also
// under "Diffrent" "Path" of the system ini file.
#pragma once

#include <cstdint>

#include "frame/ell.h"
#include "win32.h"

// Bits of the difference settings word.
constexpr int32_t kDeviationAvailable = 0x1;
constexpr int32_t kDeviationFolderSet = 0x2;
constexpr int32_t kDeviationOn = 0x4;
constexpr int32_t kDeviationFirstOption = 0x8;
constexpr int32_t kDeviationSecondOption = 0x10;
constexpr int32_t kDeviationInFront = 0x20;
// Where the difference block keeps the two colours, as the shell reads and saves them.
constexpr int kDeviationFirstColour = ELL_DIFFERENCE_COLOUR_E;
constexpr int kDeviationSecondColour = ELL_DIFFERENCE_COLOUR_D;

// The box, only while the deviation function is available (else a beep); 1 on OK.
INT_PTR ElteresBoxOpen(HWND owner);
INT_PTR CALLBACK SetElteresDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The common colour dialog over `colour`, the other colour among the custom ones:
// 0 with the chosen colour stored, 1 when cancelled.
int ColorChoose(HWND owner, COLORREF& colour, COLORREF other);
