// The potential search "PotencialSignSearchDlg" of command 14658: one criteria page per
// kind of potential in its tab control (AC, DC, bus wire, unique), the prefix controls,
// the show-all box and the list of the placed signs found; OK or show takes the user to
// the chosen sign. Its criteria, position and size are kept in "PotencialSearch" of the
// user settings.
// The criteria pages are "PotencialSignSearch_A" to "_D" (potential_search_pages.cpp).
#pragma once

#include <cstdint>

#include "win32.h"

namespace potnumbering {

constexpr int32_t kPositionUnset = -16384;

// The window state kept while the module is loaded.
struct PotentialSearchWindow {
  int32_t x = kPositionUnset, y = kPositionUnset, width = kPositionUnset, height = kPositionUnset;
  RECT created{};
  HWND dialog = nullptr;
  HWND page = nullptr;
  HWND list = nullptr;
  int32_t tab = 0;
  bool defaultsTaken = false;
  int32_t defaults[18] = {};
  bool settingsRead = false;
};
PotentialSearchWindow& PotentialSearchState();

void ShowPotentialSignSearchDlg();
INT_PTR CALLBACK PotentialSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Only the first call of a module run reads the file.
void PotentialSearchSettingsRead();
void PotentialSearchSettingsWrite();
void PotentialSearchLayout(HWND dialog, int32_t x, int32_t y, int32_t width, int32_t height);

// The criteria pages: a modeless child of the tab control for tabs 0-3, or nullptr.
HWND PotentialSearchPageCreate(HWND tab, int32_t index);
// The number combo box 105 of the AC (main group 1) or DC page.
void SearchNumberComboFill(HWND page, int32_t mainGroup);
// After an accepted change of a page: the numbers (with `numbers`), the name, the listing
// and the result list.
void PotentialSearchListingRefresh(HWND page, bool numbers);

}  // namespace potnumbering
