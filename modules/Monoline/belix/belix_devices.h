// The device section of the BELIX document: one group per exported device kind with an
// item per device placed on the compiled drawing; an enclosed device's frame carries its
// member devices nested inside it. Also the identity of a member's enclosing device,
// which the enclosed device dialogs show as well. The writers return 0 when done (or
// when a device is skipped), 1 when a write failed or the run was stopped.
#pragma once

#include <cstdint>

#include "enclosed/enclosed_members.h"
#include "stores/apparatus.h"

// The enclosed-device roles of a device record, as the BELIX sections name them.
constexpr int32_t kEnclosedFrameFlags = kEnclosedDeviceRole;
constexpr int32_t kEnclosedMemberFlags = kEnclosedMemberRole;

struct EnclosingDeviceIdentity {
  char typeName[37] = "";
  char values[3][21] = {};
  int32_t kind = 0;
  int32_t voltage = 0;
  int32_t decoded = 0;
  char designation[80] = "";
};
EnclosingDeviceIdentity& EnclosingIdentity();

int WriteBelixDevices();
int WriteBelixDeviceXml(int32_t apparatus, double x, double y, double angle);
int WriteBelixEnclosedMembers(int32_t enclosing);
// From the enclosed flags and enclosing number of the current device record; the
// current record is the same afterwards.
void LoadEnclosingDeviceIdentity();
