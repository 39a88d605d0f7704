// Placement of dialogs on multi-monitor screens, resizable dialogs' placement records,
// and per-user histories of texts typed into combo boxes.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

// Keeps a window of the given size on the monitor nearest its centre.
TARVO_EXPORT void MoveDialogBoxToPoint(int32_t* x, int32_t* y, int32_t width, int32_t height);
// placement: x, y, width, height; 1 when any value changed.
TARVO_EXPORT int32_t MoveDialogBoxToPoint_EX(int32_t* placement);
// The new height when something changed (all four written back), else 0.
TARVO_EXPORT int32_t MoveDialogBoxToPoint_EXtend(int32_t* x, int32_t* y, int32_t* width,
                                                 int32_t* height);
TARVO_EXPORT void CheckDialogBoxInMultiMonitorScreen(HWND window);
TARVO_EXPORT void DlgWindowSizeMove(HWND window, const POINT* offset, const POINT* position,
                                    const RECT* bounds);
TARVO_EXPORT void DlgPlaceBesideWindow(HWND dialog, HWND reference);
TARVO_EXPORT void DlgWindowRectGet(HWND window, RECT* rect);
// 1 when the dialog moved or was sized since the last call.
TARVO_EXPORT int32_t DlgPlacementTrack(HWND dialog, RECT* last, int32_t minWidth,
                                       int32_t minHeight, POINT* position, SIZE* size);
TARVO_EXPORT int32_t SetSizeableDlgMaxSize(HWND dialog, MINMAXINFO* info);
TARVO_EXPORT void DlgCentreInArea(HWND window, HWND reference, int32_t x0, int32_t y0,
                                  int32_t x1, int32_t y1, RECT* out);
// Dialog placement over a window, beside a screen point, with a dialog point on a screen
// point, and beside an area of the drawing (four user points, x and y). A null area is
// the drawing window; every dialog stays right of and below the virtual screen's corner.
TARVO_EXPORT void DialogBoxKozepre(HWND window, HWND dialog);
TARVO_EXPORT void DialogBoxPontMelleIgazit(HWND dialog, const POINT* point, const int32_t* gap,
                                           const RECT* area);
// The area is in main-window client coordinates.
TARVO_EXPORT void DialogBoxPontraIgazit(HWND dialog, const POINT* dialogPoint,
                                        const POINT* screenPoint, const RECT* clientArea);
TARVO_EXPORT void DialogBoxTeruletMelleIgazit(HWND dialog, const double* points, int32_t gap,
                                              const RECT* area);
// Histories in "TarvoWin32\UserSettings\<ini file>", keys "Modul%i" of the section.
TARVO_EXPORT void ComboTextHistoryAdd(HWND dialog, int32_t comboId, const char* section,
                                      const char* iniFile, int32_t maxLength, int32_t* changed);
TARVO_EXPORT void ComboTextHistoryStore(HWND dialog, int32_t comboId, const char* section,
                                        const char* iniFile, int32_t maxLength, int32_t* changed);
TARVO_EXPORT int32_t ComboTextHistoryLoad(HWND dialog, int32_t comboId, const char* section,
                                          const char* iniFile);
