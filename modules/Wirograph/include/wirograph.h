// The exports of the circuit diagram module Wirograph, one line each.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

// The window procedure the module entry chains in front of the host's.
extern "C" TARVO_EXPORT LRESULT ApplWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The step of the symbol position command, run by the sequencer after the point input.
extern "C" TARVO_EXPORT int32_t SzimbolPozicioRogzit(void);
// The floating dialog "SzimbolPozicioBox" of the symbol position command.
extern "C" TARVO_EXPORT INT_PTR CALLBACK SzimbolPozicioDlg(HWND dialog, UINT message, WPARAM wParam,
                                                          LPARAM lParam);
// The device data dialog "KeszulekMegadBox" of a placed symbol.
extern "C" TARVO_EXPORT INT_PTR CALLBACK KeszulekMegadDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The mounting place area steps run by the sequencer: the identifier position, the
// name window's second corner, the identifier turn, and the name window's rubber band.
extern "C" TARVO_EXPORT int32_t SzerhelyAzonositoHely(void);
extern "C" TARVO_EXPORT int32_t SzerhelyNevAblak(void);
extern "C" TARVO_EXPORT int32_t SzerhelyNevForgat(void);
extern "C" TARVO_EXPORT void SzerHelyRubber(int32_t flags);
// The terminal placing step of command 13024, run by the sequencer after each point.
extern "C" TARVO_EXPORT int32_t SorkapocsEltarol(void);
// The field selection dialog "MezoKijelolBox" with the fields' first cable numbers.
extern "C" TARVO_EXPORT INT_PTR CALLBACK MezoKijelolDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
