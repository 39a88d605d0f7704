#include "materialsedit/device_data_list.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "segbase.h"
#include "cableentry/type_attribute_list.h"

namespace materialsedit {

namespace {

constexpr char kListTag[] = "Datas";
constexpr char kItemTag[] = "Data";
constexpr int32_t kDeviceLevel = 4;
constexpr int32_t kDataSegment = 4;
constexpr char kTypeDataVersion[] = "V10.0";

std::string ItemTag(bool closing, int32_t index) {
  char tag[16];
  std::snprintf(tag, sizeof tag, closing ? "</%s%i>" : "<%s%i>", kItemTag, static_cast<int>(index));
  return tag;
}

}  // namespace

DeviceDataTable& DeviceDataList() {
  static DeviceDataTable table;
  return table;
}

int32_t DeviceDataListRead(int32_t unit, int32_t element, DeviceDataTable& table) {
  std::memset(table, 0, sizeof(DeviceDataTable));
  if (element < 1) return -1;
  std::vector<char> buffer(kDeviceDataSegmentMost + 1, 0);
  int read = 0;
  const int32_t result =
      DataBaseSegmensRead(unit, kDeviceLevel, element, kDataSegment, buffer.data(), kDeviceDataSegmentMost, &read);
  if (result < 0 || read <= 0) return result;
  cableentry::TaggedListParse(buffer.data(), static_cast<size_t>(read), kListTag, kItemTag, &table[0][0], kDeviceDataSlotSize,
                  kDeviceDataSlots, kDeviceDataTextMost);
  return result;
}

int32_t DeviceDataListRead(int32_t unit, int32_t element) { return DeviceDataListRead(unit, element, DeviceDataList()); }

int32_t DeviceDataListText(const DeviceDataTable& table, char* text, int32_t size) {
  std::string out = std::string("<") + kListTag + ">";
  for (int32_t i = 0; i < kDeviceDataSlots; ++i) {
    if (table[i][0] == 0) continue;
    out += ItemTag(false, i);
    out.append(table[i], strnlen(table[i], kDeviceDataTextMost));
    out += ItemTag(true, i);
  }
  out += std::string("</") + kListTag + ">";
  if (size <= 0) return static_cast<int32_t>(out.size());
  const size_t kept = std::min(out.size(), static_cast<size_t>(size - 1));
  std::memcpy(text, out.data(), kept);
  text[kept] = 0;
  return static_cast<int32_t>(kept);
}

int32_t DeviceDataListWrite(int32_t unit, int32_t element, const DeviceDataTable& table) {
  if (element < 1) return -1;
  int32_t used = 0;
  for (int32_t i = 0; i < kDeviceDataSlots; ++i) used += table[i][0] != 0;
  std::vector<char> text(static_cast<size_t>(91 * used + 17), 0);
  const int32_t length = DeviceDataListText(table, text.data(), static_cast<int32_t>(text.size()));
  int count = 0, lengths[8] = {};
  const int32_t segments = DataBaseGetSegmens(unit, kDeviceLevel, element, &count, lengths, 8);
  if (segments < 0) return segments;
  if (count < kDataSegment && DataBaseSetSegmens(unit, kDeviceLevel, element, kDataSegment) != 0) return 1;
  return DataBaseSegmensWrite(unit, kDeviceLevel, element, kDataSegment, text.data(), length);
}

int32_t DeviceDataListWrite(int32_t unit, int32_t element) { return DeviceDataListWrite(unit, element, DeviceDataList()); }

int32_t TypeDataRecordRead(int32_t unit, int32_t level, int32_t element, int32_t segment, uint8_t* record) {
  std::memset(record, 0, kTypeDataRecordSize);
  if (element < 1) return 0;
  int read = 0;
  const int32_t result = DataBaseSegmensRead(unit, level, element, segment, record, kTypeDataRecordSize, &read);
  if (std::memcmp(record, kTypeDataVersion, sizeof kTypeDataVersion) != 0) std::memset(record, 0, kTypeDataRecordSize);
  return result;
}

}  // namespace materialsedit
