// Where the terminal searches open: a dialog's top left corner kept under two keys of
// the "Dialog-Positions" settings, read once a module run within the virtual screen,
// followed while the dialog moves and written back when it closes. The place the
// template gave it is kept for the system menu's restore.
#pragma once

#include <cstdint>

#include "frame/dialog_pos.h"
#include "win32.h"

struct SearchDialogPosition {
  const char* keyX;
  const char* keyY;
  int32_t x = modulekit::DIALOG_POS_UNSET, y = modulekit::DIALOG_POS_UNSET, savedX = modulekit::DIALOG_POS_UNSET, savedY = modulekit::DIALOG_POS_UNSET;
  int32_t defaultX = modulekit::DIALOG_POS_UNSET, defaultY = modulekit::DIALOG_POS_UNSET;
  bool read = false;
};

void SearchPositionRestore(SearchDialogPosition& position, HWND dialog);
void SearchPositionFollow(SearchDialogPosition& position, HWND dialog);
void SearchPositionDefault(SearchDialogPosition& position, HWND dialog);
void SearchPositionSave(const SearchDialogPosition& position);
