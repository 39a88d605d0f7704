// The per-phase operating data of a device read from and written to its tagged text.
#include "phase_operating_data.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "segbase.h"

namespace {

constexpr int32_t kReadBufferSize = 17873;
constexpr int32_t kWriteBytesPerItem = 93;
constexpr int32_t kWriteBytesFrame = 17;
constexpr int32_t kValueMost = 63;
constexpr char kPhaseLetters[3] = {'R', 'S', 'T'};
constexpr char kOpening[] = "<Datas>";
constexpr char kClosing[] = "</Datas>";

std::string Tag(bool closing, int phase, int item) {
  char tag[24];
  std::snprintf(tag, sizeof tag, "<%sData%c%i>", closing ? "/" : "", kPhaseLetters[phase], item);
  return tag;
}

}  // namespace

PhaseOperatingDataBlock& PhaseOperatingData() {
  static PhaseOperatingDataBlock data;
  return data;
}

int32_t PhaseOperatingDataRead(int32_t unit, int32_t element) {
  PhaseOperatingDataBlock& data = PhaseOperatingData();
  std::memset(&data, 0, sizeof data);
  if (element < 1) return -1;
  std::vector<char> buffer(kReadBufferSize + 1, 0);
  int length = 0;
  const int result =
      DataBaseSegmensRead(unit, kPhaseDataLevel, element, kPhaseDataSegment, buffer.data(), kReadBufferSize, &length);
  if (result < 0 || length <= 0) return result < 0 ? result : length;
  const std::string text(buffer.data(), strnlen(buffer.data(), static_cast<size_t>(std::min(length, kReadBufferSize))));
  if (text.compare(0, sizeof kOpening - 1, kOpening) != 0) return length;
  size_t at = 0;
  for (int phase = 0; phase < 3; ++phase) {
    for (int item = 0; item < kPhaseDataItems; ++item) {
      if (text.compare(at, sizeof kClosing - 1, kClosing) == 0) return length;
      const std::string opening = Tag(false, phase, item);
      const size_t open = text.find(opening, at);
      if (open == std::string::npos) continue;
      const size_t start = open + opening.size();
      const std::string closing = Tag(true, phase, item);
      const size_t close = text.find(closing, at);
      if (close == std::string::npos) {
        at = start;
        continue;
      }
      // A closing tag before its opening one holds no value.
      if (close > start) {
        const size_t size = std::min<size_t>(close - start, kValueMost);
        std::memcpy(data.slot[phase][item], text.data() + start, size);
      }
      at = close + closing.size();
    }
  }
  return length;
}

int32_t PhaseOperatingDataWrite(int32_t unit, int32_t element) {
  if (element < 1) return -1;
  const PhaseOperatingDataBlock& data = PhaseOperatingData();
  int32_t items = 0;
  for (const auto& phase : data.slot)
    for (const auto& slot : phase) items += slot[0] != 0 ? 1 : 0;
  std::string text;
  text.reserve(static_cast<size_t>(items * kWriteBytesPerItem + kWriteBytesFrame));
  text += kOpening;
  for (int phase = 0; phase < 3; ++phase)
    for (int item = 0; item < kPhaseDataItems; ++item) {
      const char* value = data.slot[phase][item];
      if (!value[0]) continue;
      text += Tag(false, phase, item);
      text.append(value, strnlen(value, kPhaseDataSlot - 1));
      text += Tag(true, phase, item);
    }
  text += kClosing;
  int segments = 0;
  const int counted = DataBaseGetSegmens(unit, kPhaseDataLevel, element, &segments, nullptr, 0);
  if (counted < 0) return counted;
  if (segments < kPhaseDataSegment && DataBaseSetSegmens(unit, kPhaseDataLevel, element, kPhaseDataSegment) != 0)
    return 1;
  return DataBaseSegmensWrite(unit, kPhaseDataLevel, element, kPhaseDataSegment, text.data(),
                              static_cast<int>(text.size()));
}
