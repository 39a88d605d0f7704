// The free data texts of a device catalogue's nominal element (segment 4 of level 4, a
// tagged text "<Datas><Data0>...</Data0>...</Datas>"), and the type data record of the
// cable type lists. Compiled into every module that lists or shows a device's data.
#pragma once

#include <cstdint>

namespace materialsedit {

constexpr int32_t kDeviceDataSlots = 64;
constexpr int32_t kDeviceDataSlotSize = 72;
constexpr int32_t kDeviceDataTextMost = 63;
// The longest Datas text a reader takes.
constexpr int32_t kDeviceDataSegmentMost = 5841;
constexpr int32_t kTypeDataRecordSize = 58;

using DeviceDataTable = char[kDeviceDataSlots][kDeviceDataSlotSize];

// The module's table of data texts: slot i holds item i, empty when not set.
DeviceDataTable& DeviceDataList();

// Reads the element's Datas segment into the table (cleared first in every case): the
// segment read result (negative: the database's error), -1 for an element below 1.
int32_t DeviceDataListRead(int32_t unit, int32_t element, DeviceDataTable& table);
int32_t DeviceDataListRead(int32_t unit, int32_t element);

// Writes the table's non-empty slots as the element's Datas segment, making the element's
// four segments when it has fewer: -1 for an element below 1, the error of the segment
// count, 1 when the segments cannot be made, else the write's result.
int32_t DeviceDataListWrite(int32_t unit, int32_t element, const DeviceDataTable& table);
int32_t DeviceDataListWrite(int32_t unit, int32_t element);

// The Datas text of a table, as written into the segment.
int32_t DeviceDataListText(const DeviceDataTable& table, char* text, int32_t size);

// Reads a 58-byte "V10.0" type data record from a segment of an element: 0 for an element
// below 1, else the read result; the record is cleared when it is not of that version.
int32_t TypeDataRecordRead(int32_t unit, int32_t level, int32_t element, int32_t segment, uint8_t* record);

}  // namespace materialsedit
