// Command 14626: the refresh dialog "IEC_61850_Blokk_Refresh_Box" over every cover page
// of the field and every single-line page held in memory, with the list of the copy areas
// and what changed since their block was placed, the preview of the old, fresh and changed
// graphics, the marks for refresh and deletion and the recolour and cut settings of each
// area; its OK runs the refresh.
#pragma once

#include <cstdint>

#include "copyarea/area_table.h"
#include "win32.h"

void AreaRefreshCommand(HWND main);
INT_PTR CALLBACK AreaRefreshDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AreaRecolourDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The texts of the area list's twelve columns for one record (the marks and the dots
// are drawn, their texts stay empty).
constexpr int32_t kAreaListColumns = 12;
void AreaRowTexts(const CopyAreaRecord& r, char texts[kAreaListColumns][48]);
// The area re-cut after its cut settings changed: its fresh graphics made again.
void AreaRefreshPreviewBuild();
