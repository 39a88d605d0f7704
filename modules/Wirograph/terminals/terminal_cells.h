// Small operations on one logical terminal cell that the terminal commands share: the
// terminal area settings applied to a cell, the type test, the count of what is
// connected, the wire stubs around a terminal and the lines collected while it moves.
#pragma once

#include <cstdint>

#include "terminals/terminal_links.h"

// The settings of the terminal area dialog that a cell takes: each group applies only
// when its switch is on.
struct TerminalCellSettings {
  bool type = false;      int32_t typeCode = 0;   // 0 junction, 1 screw point, 2-31 type index + 2
  bool priority = false;
  bool planSign = false;  bool planSignOn = false;
  bool strip = false;     int32_t stripIndex = 0;
  bool state = false;     int32_t stateValue = 0;
  bool sign = false;      int32_t signOrientation = 0, signPosition = 0;
  bool level = false;     int32_t levelIndex = 0;
};
TerminalCellSettings& ActiveTerminalCellSettings();

// The type index's first symbol style is a valid style (the type can be drawn as a
// two-cell terminal).
bool TerminalTypeHasStyle(int32_t typeIndex);
// The level count of a catalogue type.
int32_t TerminalTypeLevels(int32_t typeIndex);

void ApplyTerminalSettingsToCell(int32_t column, int32_t row);
int32_t IsTerminalOfType(int32_t column, int32_t row, int32_t typeIndex, int32_t* match);
void CountCellConnections(int32_t column, int32_t row, int32_t* links, int32_t* marked, int32_t* lastDirection,
                          int32_t* leaders);
void DrawTerminalStubs(int32_t column, int32_t row, double x, double y);
// Only while collected lines are shown (DrawCollectedLinesShown).
void DrawCollectedPolylines(int32_t target, int32_t count, const logical::CollectedPolyline* records);
bool& DrawCollectedLinesShown();
