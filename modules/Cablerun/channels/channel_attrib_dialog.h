// The channel attribute dialog "KabelChanelAttribBox" over the module's edit standard
// and working list, and the defaults of new channels (command 13857).
#pragma once

#include <cstdint>

#include "base/channel_standard.h"
#include "win32.h"

// What the dialog is given and gives back beside the standards: which ends may change,
// the pick command that picked the channel (0 for new channels) and the follow-up code
// (0 none, 1 Cancel, 13858 draw a channel, 13861 pick).
struct ChannelDialogRun {
  bool firstOpen = true, secondOpen = true;
  int32_t pickCommand = 0;
  int32_t followUp = 0;
};
ChannelDialogRun& ChannelDialog();

// Modal; 1 after OK, 13858 or 13861.
INT_PTR RunChannelAttribBox(HWND owner);
// Command 13857: OK keeps the edit standard and the working list as the module's and
// writes both state files; a draw or pick button hands over to that command.
void ChannelDefaultsDialog(HWND owner);
// The stored standard equal to the edit standard selected in the dialog's list (none:
// the selection cleared); the store button enabled only while there is none.
void ChannelStandardSyncSelection(HWND dialog);
// Check box 313 ticked while the plan fill is off; button 312 enabled while it is on.
void PlanFillCheckSync(HWND dialog);
// The plan view of a channel of the standard running from left to right, in a world
// window `worldWidth` mm wide; half widths beyond the rectangle's top show as a thick
// cut edge across it; with the arrow the direction of drawing is shown.
void ChannelPlanPreviewDraw(HDC dc, COLORREF background, const RECT& rect, double worldWidth,
                            const ChannelStandard& standard, bool arrow);
