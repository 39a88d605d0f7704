// The targets of the detail windows' lists: what a chosen row lets the target button
// show (the other end of a cable core, a symbol or box part of the device, a connection
// of a terminal), the right-click menu that offers it, and the jump itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pointfiles/point_records.h"
#include "win32.h"

void ToolListSelectionChanged(HWND dialog, intptr_t itemData);
void ToolListRightClickMenu(HWND dialog);

struct ToolMenuEntry {
  int32_t id = 0;
  std::string text;     // the caption with its reference
  std::string marker;   // "---> " and the double-click hint, on one entry only
  bool greyed = false;
};
// The entries of the right-click menu for the current target state.
std::vector<ToolMenuEntry> ToolRightClickEntries(const std::string& caption, const std::string& marker);

// The connected sides of a terminal: its levels (1 for 0 and 1) and each level's pages.
int32_t ToolPointLevels(const modulelib::ConnectionPointEntry& entry);
int32_t ToolPointPage(const modulelib::ConnectionPointEntry& entry, int32_t level, int32_t side);

enum class ToolTargetWindow { None, Box, Symbols, Cores, Terminal, Potential };
// The target button (command 1) or a terminal window's menu command 3-19: the selection
// processed, every tool window closed and the chosen element shown on its page.
void ToolTargetCommand(HWND dialog, ToolTargetWindow window, int32_t command);
// For a terminal with several levels: the (command - 4)th connected side counted level
// by level; false when there is no such side.
bool ToolTerminalMenuSide(const modulelib::ConnectionPointEntry& entry, int32_t command, int32_t* level, int32_t* side);

// The texts of a connection point's row in the terminal window.
struct ToolTerminalRowTexts {
  std::string column[9];
};
ToolTerminalRowTexts ToolTerminalRow(const modulelib::ConnectionPointEntry& entry, int32_t slot);
