// The terminal strip editor's working state: the strips of all 62 rails of a mounting
// place in working copies, the current rail, and the changed strips handed back to the
// layout module on OK.
#pragma once

#include <cstdint>

#include "strip_check.h"
#include "win32.h"

struct ConnectionPointTable;

// What the layout module keeps of each rail of the place: the changed byte it reads
// after the editor, the rail's connection points and its stored row list.
struct StripPlaceRail {
  uint8_t changed = 0;
  const ConnectionPointTable* points = nullptr;
  int32_t pointCount = 0;
  StripConnectionPoints strip;
  TerminalStripRowList* stored = nullptr;
};
struct StripEditorPlace {
  int32_t field = 1;
  int32_t place = 1;  // 1-based
  int32_t rail = 0;   // 0..61, handed back
  StripPlaceRail rails[kStripsOfPlace];
};
StripEditorPlace& StripEditorPlaceData();

// The editor's state: the working copies and the current rail and row.
struct StripEditorState {
  TerminalStripRowList* rows[kStripsOfPlace] = {};
  StripAccessoryRecord* accessories[kStripsOfPlace] = {};
  int32_t rail = 0;
  int32_t row = -1;
};
StripEditorState& StripEditor();

// The maker most terminal rows of the current strip carry (1 wins a tie with 0, the
// lowest number among 1..7 otherwise; 1 without terminal rows) made current.
void DominantMakerFind();
// The rail text of the current strip in control 1633: "Tartósin: -TS 32", "-TS 35"
// ("-NS 35" for the third maker) or "-???", "*" when the rail data changed.
void RailTypeTextShow(HWND dialog);
// The working copies of every rail from the place's stored lists and the makers'
// accessory records: 0, or 1 when memory ran out (the copies made so far freed).
int32_t StripEditorBuffersPrepare();
// With `accepted` the changed accessory records are written and the changed row lists
// handed back (their changed byte set); the working copies are freed in any case.
void StripEditorFinish(int32_t accepted);
// "Terminal-<field>-<place>", with `withRail` and a rail of 0 or more "-<rail>".
void StripLogBaseName(char* out /* 260 */, int32_t rail, int32_t withRail);
// Makes `rail` the current one: rows, accessory record and connection points.
void StripEditorRailSwitch(int32_t rail);
