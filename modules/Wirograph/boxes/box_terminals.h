// The terminal points of a box: the placement loop after a box was placed or given its
// device, the connection point command 13021, the terminal move 13043, and the exchange
// and removal of a terminal point picked on the raster.
// The floating-menu commands 31737-31740 choose what the placement loop places next.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"
#include "ui/wirograph_command_ids.h"

constexpr int32_t kBoxConnectionPointCommand = IDM_WIROGRAPH_BOX_CONNECTION_POINTS;
constexpr int32_t kBoxTerminalMoveCommand = IDM_WIROGRAPH_BOX_TERMINAL_MOVE;

void BoxTerminalPlacement(int32_t mode);
extern "C" TARVO_EXPORT int32_t DobozKeszulekKapocs(void);
void BoxTerminalPlacementRubber(int32_t flags);
void BoxTerminalPreviewDraw();
// The point input's menu during a placement: kind 0 back, 1 skip, 2 end, -1 nothing.
void BoxTerminalPlacementMenu(int32_t kind);

void BoxConnectionPointCommand();
void BoxConnectionPointRubber(int32_t flags);
int32_t BoxConnectionPointPick();
// The terminals of the working device for the box: OK 1 (state 3), Cancel 0.
int32_t BoxTerminalSelectDialog();
INT_PTR CALLBACK BoxTerminalSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

void BoxTerminalMoveCommand();
void BoxTerminalMoveRubber(int32_t flags);
int32_t BoxTerminalMovePick();
void BoxTerminalMoveTargetStart();
void BoxTerminalTargetRubber(int32_t flags);
int32_t BoxTerminalMoveTarget();

int32_t BoxTerminalExchange(int32_t column, int32_t row, int32_t originColumn, int32_t originRow, int32_t apparatus,
                            int32_t box);
INT_PTR CALLBACK BoxTerminalExchangeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void BoxTerminalExchangeSelect(HWND dialog, int32_t row);
int32_t BoxTerminalRemoveAt(int32_t column, int32_t row, int32_t originColumn, int32_t originRow, int32_t apparatus,
                            int32_t box);

// The terminals a placement finishes with written back: the box into the raster and,
// for a device, its records and graphics. False when the box's sides conflict.
bool BoxPlacementStore();
