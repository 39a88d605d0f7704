// The pick commands of single-line elements (13602 modify, 13603 delete): a point is
// asked for, the element under it classified, and the command's operation runs on it;
// the pick starts again while the operation says to go on.
#pragma once

#include <cstdint>

// The class of the element the last point identified, made current: 1 a bound
// single-line symbol (graphic type 640000), 2 an unbound one (graphic type 200000 of
// symbol kind 5), 0 anything else. `address` gets the group's.
int32_t SingleLineElementClassify(int32_t* address);
// The same of the group at the address, read and made current.
int32_t SingleLineGroupClassify(int32_t address);
// The group the last classification found (0 none), and forgetting it once it is gone.
int32_t SingleLinePickedGroup();
void SingleLinePickedGroupClear();
// Deletes the picked group from the drawing, its members with it, and forgets it.
void SingleLinePickedGroupDelete();
// The device that the placement data of the group read last carries, 0 without one.
int32_t SingleLineGroupDevice();
// The drawing's end: the address the next record or group written gets.
int32_t SingleLineDrawingEnd();
// The picked group drawn highlighted or normally again.
void SingleLinePickedGroupShow(bool highlighted);

// A pick command: its button, its prompt and its operation on an element of class 1 or 2,
// which answers non-zero to pick the next element and 0 to end the command.
struct SingleLinePick {
  int32_t command;
  int32_t prompt;
  int (*operation)(int32_t elementClass);
};
void SingleLinePickStart(const SingleLinePick& pick);
