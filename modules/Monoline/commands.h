// The single-line module's window procedure: help, close, the menu states and the table
// that maps each command id of the module to its preparation and its feature; every
// other message and command goes on to the procedure before it.
#pragma once

#include <cstdint>

#include "win32.h"

LRESULT SingleLineWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// How a command is prepared before its feature runs.
enum class SingleLinePreparation {
  kNone,
  kCommandStart,   // the selection cleared, the command recorded, the running one ended
  kDialogStart,    // the same with its toolbar button pressed, and the toolbar enabled after
  kPageTool,       // the page tools: point input ended around the feature
};

struct SingleLineCommand {
  int32_t first;
  int32_t last;
  SingleLinePreparation preparation;
  void (*feature)(HWND window, int32_t id, LPARAM lParam);
};
// The table entry of a command id, or null for an id the module passes on.
const SingleLineCommand* SingleLineCommandOf(int32_t id);
