// The comb attribute dialog "KabelCombAttribBox": the comb's shape parts, direction,
// table side, cable data, label, texts, lines and lengths, with a live preview on a
// channel; its standards box "KabelCombStandardBox" and user default box
// "SetRecommendedBox"; and the defaults of new combs (command 13859).
#pragma once

#include <cstdint>

#include "base/state_files.h"
#include "win32.h"

// What the dialog edits and the words it shares with its callers.
struct CombDialogState {
  CombSettings edit{};            // the edited comb record
  CombTemplateTable working{};    // the dialog's copy of the comb standards
  int32_t runningCommand = 0;     // 0 for new combs, else the command that picked a comb
  int32_t continueWord = 0;       // 1 Cancel, 13860 place a comb, 13861 pick, else 0
  double channelAngle = 45.0;     // the direction of the channel under the comb
  double previewOffset[2] = {};   // the comb point relative to its channel point
  int16_t channelPart = 0;        // the channel part under the comb (0 none)
};
CombDialogState& CombDialog();

// Two comb records are one standard when they differ only in what a standard leaves to
// the comb: its link byte, number, label text, 180 degree bit and (unless the angle is
// given) its angle.
bool CombMatchesStandard(const CombSettings& standard, const CombSettings& record);
// The first equal standard of the working list becomes current (-1 none); every
// standard's own link, number and 180 degree bit cleared; the record's link byte
// renumbered. Controls 4005, 4007 and 2100 follow when `dialog` is given.
void CombStandardMatch(HWND dialog);
// The record's angle for its direction: fixed 0 or 90, its own given angle, or along
// the channel (turned by 90, with 180 more for bit 0x04), brought into -360..360.
double CombDirectionAngle(const CombSettings& record, double channelAngle);
// Lengths kept in range: length 1 and 3 within 2..100, length 2 within 0..100 and never
// above length 1 (the other follows when one crosses it). `changed` 1, 2 or 3.
void CombLengthsClamp(CombSettings& record, int32_t changed);

INT_PTR CALLBACK CombAttribDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The "Select" picture the open comb dialog loaded, its background the button face; none
// while no comb dialog is open.
HBITMAP CombSelectPicture();
void CombAttribFill(HWND dialog);
void CombAngleShow(HWND dialog, double angle);
// The comb of the record drawn into a rectangle, with the schematic channel under it.
void CombPreviewDraw(HDC dc, COLORREF background, const CombSettings& record, const RECT& rect, bool withChannel);
// "KabelCombStandardBox": mode 1 chooses a standard for the record, 0 stores the record.
int32_t CombStandardBox(HWND dialog, int32_t mode);
INT_PTR CALLBACK CombStandardBoxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK CombRecommendedDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Command 13859: the defaults of new combs; OK keeps them and the standards and saves
// both state files; the dialog's place button starts placing combs, its pick button the
// pick command.
void CombDefaultsDialog(HWND owner);
