// The device list of the refresh of the communication plan page, in collection order,
// with the positions given to the boxes placed so far; and the release of a device
// number from its designation letter's number list.
#pragma once

#include <cstdint>

#include "baydevices/tiny_apparat.h"

namespace baydevices {

void RefreshDeviceAppend(CommunicationDeviceEntry entry);
void RefreshDeviceListClear();
void RefreshDeviceRewind();
// The next entry: 1, or 0 at the end.
int32_t RefreshDeviceNext(CommunicationDeviceEntry* out);
// The positioned flag and position of the entry last returned by `RefreshDeviceNext`:
// 1, or 0 when none has been read.
int32_t RefreshDeviceSetPosition(uint8_t flag, double x, double y);
// 1 when a corner of the box lies inside the box of the same size of a positioned
// entry (borders included).
int32_t RefreshBoxOverlaps(double x, double y, double width, double height);
// How many entries the list holds.
int32_t RefreshDeviceCount();

// The device's entry cleared in its letter's number list, and the letter dropped from
// the field when no other entry is in use: 1, or 0 when the letter or the device is not
// found.
int32_t ReleaseDeviceSignNumber(const char* letter, int32_t device);

}  // namespace baydevices
