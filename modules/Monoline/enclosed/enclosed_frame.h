// The frame of an enclosed device: the editing state that the command and its dialogs
// share, the frame settings of "BELIXEnclosedDevice", the devices a rectangle holds, the
// frame group built in the paste buffer and placed on the page, and the membership of a
// moved device or enclosed device.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "win32.h"

struct EnclosedEditState {
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  double dX = 0, dY = 0;
  LineAttrib line{1, 2, 2};
  int32_t planSignShown = 1;
  TextAttrib text{};
  double textX = 0, textY = 2;
  int32_t textPosition = 0;
  char name[32] = "???";
  char letter[4] = "/";
  int32_t number = 1;
  char typeText[37] = "";
  int32_t typeNumber = 0;
  char nominal[63] = "";      // the chosen type's nominal data
  int32_t construct = 0;      // and its second type index
  int32_t typeCode = 0;       // the BELIX code
  int32_t place = 0, rail = 0;  // the mounting place and sub-place, 1-based, 0 none
  int32_t state = 0;          // the equipment state 0-4
  int32_t apparatus = 0;      // 0 for a new enclosed device
  int32_t editKind = 2;
  int32_t layer = 1;
  int32_t group = 0;          // the frame group being modified
  int32_t removeAsked = 0;    // the modify dialog's removal was confirmed
  int32_t plainFrame = 0;     // a removed enclosed device's frame, labelled "??" in colour 7
};
EnclosedEditState& EnclosedEdit();
// Where a frame corner lies: the field, place and sub-place the last lookup found.
struct EnclosedCornerPlace {
  int32_t field = -1, place = 0, rail = 0;
};
EnclosedCornerPlace EnclosedCornerPlaceNow();
// Whether the first three of four corners lie in the field, place and sub-place of the fourth.
bool EnclosedCornersShareOne(const EnclosedCornerPlace* corners);
// The device layer of the field's voltage level (-1 no field), else the default.
int32_t EnclosedDeviceLayer(int32_t field, int32_t defaultLayer);
// The letter's number list loaded: its group, 0 when the letter has none yet (the list
// then empty).
int32_t LetterNumbersLoad(const char* letter, int32_t* codeIndex);
// The number a new designation of the letter takes: the lowest one its place leaves free.
int32_t EnclosedNumberProposed(const char* letter, int32_t place);
// The edited designation checked against the letter's number list: false, with the
// message told over `owner`, when it names another device at the same place.
bool EnclosedDesignationFree(HWND owner);
// What the enclosed device being edited says of itself to its members, as it now stands.
void EnclosedIdentityPrepare();

// The section's frame attributes and plan sign switch: read once per module life; a
// start of the command takes the switch as read again.
struct EnclosedSettings {
  LineAttrib line{1, 2, 2}, lineRead{1, 2, 2};
  int32_t planSignWiew = 1, planSignWiewRead = 1;
  bool read = false;
};
EnclosedSettings& EnclosedSettingsNow();
void EnclosedSettingsRead();
// Only what differs from the values read is written.
void EnclosedSettingsWrite();

// The devices of the page against the rectangle: 1 when an ordinary device overlaps it
// without lying completely inside. Without `draw` the member list is built again from
// the devices completely inside (an entry of the saved list keeping its edits); with
// `draw` the groups are drawn marked and a rectangle equal to the last keeps the list.
// An enclosed device other than `ignore` overlapping sets `*outFlag` (without it, the
// result). `each` is called with every completely inside device's group address.
int32_t DevicesInRectangle(int32_t draw, double x1, double y1, double x2, double y2, int32_t ignore,
                           int32_t* outFlag, void (*each)(int32_t address));

// The frame and its plan sign written into the current buffer at the offset.
void EnclosedFrameToPaste(double x, double y);
// The enclosed device's group built in the paste buffer (frame 0,-dY to dX,0).
void EnclosedDeviceGroupWrite(double dX, double dY, int32_t graphicType);
struct EnclosedGroupPlacing {
  int32_t screen = 1;
  int32_t layer = 1;
  double x = 0, y = 0;
  int32_t graphicType = 640000;
};
// The paste buffer's group placed into the drawing at the point: its address.
int32_t EnclosedGroupPlace(const EnclosedGroupPlacing& at);
// The editing state's frame from the identified group's header and item: 1 read.
int32_t EnclosedFrameFromGroup(int32_t address);
// The drawing's unit text, "mm" when it has none.
const char* EnclosedUnitText();
// The plan sign text of the enclosed device: the device prefix and its name.
void EnclosedPlanSignText(char* out, int32_t size);

// The device of the current group and record: whether it lies in an enclosed device,
// its record changed to say so (1 changed). Logged into the error list with `log`.
int32_t EnclosedMembershipUpdate(int32_t transform, int32_t log);
// The field, main place and sub-place of each frame corner `at` (lower left, upper
// right, upper left, lower right): the first corner outside every field, or -1. With
// `stopOutside` the corners after that one are not located.
int32_t EnclosedCornersLocate(const double (&at)[4][2], bool stopOutside, EnclosedCornerPlace (&corner)[4]);
// The current enclosed device's frame: in one field and place, overlapping nothing (1
// a fault).
int32_t EnclosedFrameCheck(int32_t interactive, int32_t log);

// Messages of the enclosed devices.
constexpr int32_t kCornersInTwoFields = 2189, kOtherEnclosedOverlaps = 2190, kDevicePartlyInside = 2191;
constexpr int32_t kMemberOfAnother = 2192, kMovedBetween = 2194, kJoined = 2195, kLeft = 2196;
constexpr int32_t kCornerOutsideFields = 2140;
