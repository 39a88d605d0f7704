// The check log lines of the single-line evaluation that name a device, a polyline of
// the page or a device whose catalogue entry disagrees with its record, and the report
// of the devices placed on single-line pages that the evaluation did not meet.
#pragma once

#include <cstdint>

namespace stationbus {

// The message, then the device's designation, its second text and catalogue type (of
// the device record read last), and where its symbol lies when the page is 0 or more.
// `found` is set to 1.
void SingleLineLogDevice(int* found, int32_t messageId, double x, double y, double angle, int page, int errorFlag);
// The message, the page, the busbar's name (for a busbar index of 0 or more), the layer
// (index 0-254) and every point of the polyline in the element work area. `found` is
// set to 1.
void SingleLineLogPolyline(int* found, int32_t messageId, int busbar, int layerIndex, int errorFlag);
// The device's catalogue element (level 3 of the device catalogue, unit 2, opened by
// the caller) against its name, and its type element (level 4) against its type text:
// 1 when a mismatch or a missing element was logged, else 0. Elements of 0 or less are
// not checked.
int SingleLineCatalogueCheck(int* found, int32_t catalogueElement, const char* deviceName, int32_t typeElement,
                             const char* typeText, double x, double y, double angle, int page, int errorFlag);
// The devices of the field's sign lists that are placed on a page of the current page
// kind but unmarked (one byte per device number - 1, `count` of them), each logged with
// message 2158 where its symbol is placed.
void ReportDevicesNotOnSingleLine(const uint8_t* marks, int32_t count);

}  // namespace stationbus
