// The device routines of the Boolean editor: the field database of another field put in
// place of the current field's as the device unit, and a device's designation copied
// into a Boolean block (the modify dialogs and the GOOSE pick read devices through them).
#pragma once

#include <cstdint>
#include <string>

#include "boolean/boolean_blocks.h"
#include "win32.h"

// Another field's device database open as unit 12 in place of the current field's.
struct OtherFieldDeviceDatabase {
  bool open = false;
  int32_t field = 0;
  char planNumber[25] = "";
  int32_t unit = 1;                // the device unit: 1 the current field, 12 the other
  bool placesSaved = false;        // the current field's place list is kept aside
};
OtherFieldDeviceDatabase& OtherFieldDevices();
constexpr int32_t kOtherFieldDeviceUnit = 12;

// 0 done (the field's devices are read through OtherFieldDevices().unit), 1 refused: a
// field outside 1-255, or one without a field database (message 54).
int32_t DeviceFieldDatabaseSwitch(HWND owner, int32_t field);
// Back to the current field's device database, when another field's was open.
void DeviceFieldDatabaseRestore();
// True when the project's field title table marks the field as in use, with a field database.
bool HasFieldDatabase(int32_t field);
// True when the field has a field database; otherwise message 54 names it.
bool FieldDeviceDatabaseAccepted(HWND owner, int32_t field);
// The block's designation taken from its device in the device unit: its field by the
// device's mounting place, function, type, plan sign and the place with its rail.
void BooleanDeviceDesignationFill(BooleanBlock& block);
// The plan number text of a field (its first plan's drawing number), 24 characters.
void FieldPlanNumberRead(int32_t unit, char (&out)[25]);
// "=<field name>" of a field 1-255, empty otherwise.
std::string BooleanFieldText(int32_t field);
