// The rail of a terminal-type device: the dialog that chooses the rail of its mounting
// place and the position on it, the dialog of the default rail and position that new
// terminal-type devices take, and the steps of a position that both share.
// The rail dialog opens from button 1503 of the device data dialog.
#pragma once

#include <cstdint>

#include "win32_base.h"

// A position on a rail: 0 its beginning, 1..1022 a numbered place, 9999 its end.
constexpr int32_t kRailBeginning = 0;
constexpr int32_t kRailLastNumber = 1022;
constexpr int32_t kRailEnd = 9999;
constexpr int32_t kRailCount = 62;

// The up and down buttons; *beep is set when the step went nowhere.
int32_t RailPositionUp(int32_t position, bool* beep);
int32_t RailPositionDown(int32_t position, bool* beep);
// The number choice: the position kept inside 1..1022.
int32_t RailPositionNumbered(int32_t position);
// A typed number (less the rail's start number) once the field is left: inside 1..1022
// it is the position; below it the beginning, above it the end, and *refused is set.
int32_t RailPositionTyped(int32_t value, bool* refused);

// Shows a position in the choices 500 (beginning), 501 (end), 502 (number) and the field
// 503 (the number plus the offset, or the word of the beginning or the end).
void ShowRailPosition(HWND dialog, int32_t position, int32_t offset);

// The default rail and position of new terminal-type devices in the project settings:
// the dialog "NewVizazaveSorkapocsKeszBox" beside the anchor control. 1 after OK (the
// settings marked changed only when a value changed), 0 after Cancel.
int32_t DefaultRailDlg(HWND owner, HWND anchor);
int16_t DefaultRailPosition();
uint8_t DefaultRailIndex();

// The rail a mounting place (1-based) fixes for a device placed on a cell whose rail is
// `cellRail`: a panelled place (kinds 2 and 4) holds its devices on the panel of their
// cell; 0 where the rail is free to choose.
int32_t PlaceFixedRail(int32_t place, int32_t cellRail);

// The rail of a terminal-type device on its mounting place (1-based place number):
// the dialog "VizazaveSorkapocsKeszBox" beside the anchor control. fixedRail above 0:
// the place fixes the rail to the one of the picked cell. After OK (1) position and
// rail number hold the choice; after Cancel (0) they are as they were.
int32_t RailPositionDlg(HWND owner, HWND anchor, int32_t place, int32_t fixedRail, int16_t& position,
                        uint8_t& railNumber);
