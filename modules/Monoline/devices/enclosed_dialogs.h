// The dialogs of the enclosed devices: the enter and the modify dialog of the frame with
// its preview, and the member list whose rows say, per device, whether it takes its type
// from the enclosed device.
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

INT_PTR CALLBACK EnclosedDeviceNewDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK EnclosedDeviceModifyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK EnclosedListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The list of a new (0) or an existing enclosed device shown for its type choices: OK
// keeps the edited choices as applied, Cancel takes them back. Nothing is written.
int32_t EnclosedListShow(HWND parent, int32_t apparatus);
// The list of the current enclosed device from its frame; OK writes the memberships into
// the members' records. The number of records written.
int32_t EnclosedListApply(HWND parent, int32_t apparatus);

void MemberTypeAssignSelected(HWND dialog);
void MemberTypeUnassignSelected(HWND dialog);
void MemberTypeToggleSelected(HWND dialog);
void MemberTypeFlagsSet(HWND dialog, int32_t set, int32_t clear);
void MemberListContextMenu(HWND dialog);
void MemberListRowClick(HWND dialog);
void MemberListButtonsUpdate(HWND dialog);

// The plan sign trackbars beside the preview: created, and set from the text offsets.
void EnclosedPreviewTrackbars(HWND dialog);
void EnclosedPreviewTrackbarsSet(HWND dialog);
// The trackbar positions of the text offsets, clamped to their ranges.
void EnclosedTrackbarPositions(int32_t* horizontal, int32_t* vertical);
void EnclosedPreviewFrame(HWND dialog, int32_t control);
// The guides of the preview into the current buffer.
void EnclosedPreviewGuides();
// The new frame with the devices the rectangle holds, and an existing frame with its
// members, painted into the preview (control 1616 only).
void EnclosedPreviewNew(HWND dialog, int32_t control);
void EnclosedPreviewExisting(HWND dialog, int32_t control);
void EnclosedPreviewMembers();
void EnclosedPreviewDevice(int32_t address);
// The paste buffer painted into the preview with its origin at dx, dy from the corner.
void EnclosedPreviewPasteRedraw(double dx, double dy);
// The entry's device drawn into the rectangle of its row.
void EnclosedListItemPreview(HDC dc, COLORREF background, const RECT& rect, int32_t index);
// The texts of a list row (CP1250): kind, voltage, type and the three data with their
// labels, the enclosed device's where the member takes its type from it.
struct EnclosedMemberEntry;
struct EnclosedRowTexts {
  std::string kind, voltage, type, labels[3], data[3];
};
EnclosedRowTexts EnclosedMemberRowTexts(const EnclosedMemberEntry& e);
// One row of the member list: its texts, its picture and its device's preview.
void EnclosedListDrawItem(const DRAWITEMSTRUCT* item);
// The device list's row chosen: its device's placement loaded, its number, name and
// state into the dialog; the row shown already or a row without a listed device beeps.
void EnclosedDeviceListRowSelected(HWND dialog, int32_t row);
// The frame with its plan sign and the devices in it drawn on the page.
void EnclosedFrameDrawHook(int32_t flag);
void EnclosedDialogPlace(HWND dialog);
// A device as its record places it on the single-line page, for drawing it elsewhere.
struct DevicePlacementState {
  int32_t symbol = 0, page = 0;
  double x = 0, y = 0, angle = 0, textX = 0, textY = 0;
  int32_t place = 0, rail = 0;
  uint8_t text[52] = {};  // the plan sign's text attribute
  int32_t lineSet = 0, mirror = 0;  // mirror: bit 0 one way, bit 1 the other
  int32_t lineColour = 0, lineWidth = 0, lineStyle = 0;
  int32_t belixCode = 0;
  int32_t secondaryPlace = 0, tertiaryPlace = 0, phases = 0;
  int32_t placeField = -1, secondaryField = -1, tertiaryField = -1;  // field indexes, -1 none
};
DevicePlacementState& DevicePlacementNow();
// The current device record into the placement state, its symbol into the paste buffer.
void LoadDevicePlacementState();

// Control ids of the dialogs.
constexpr int32_t kEnclosedPreview = 1616, kEnclosedPreviewFrame = 10304, kEnclosedMemberList = 1651;
constexpr int32_t kEnclosedListButton = 10305, kEnclosedRemoveButton = 10411;
constexpr int32_t kEnclosedNameCombo = 10409, kEnclosedLetterEdit = 10403, kEnclosedNumberEdit = 10404;
constexpr int32_t kEnclosedOffsetX = 12041, kEnclosedOffsetY = 12016;
constexpr int32_t kEnclosedCornerFirst = 32132;  // xmin, ymin, xmax, ymax
constexpr int32_t kEnclosedDeviceList = 10408;    // the letter's devices ("SinglAparatList")
