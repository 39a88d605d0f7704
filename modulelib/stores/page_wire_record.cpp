// The page connection work file's record and the upgrade of its older sizes.
#include "stores/page_wire_record.h"

#include <cstring>

namespace modulekit {

const char kPageWireSignature[kPageWireSignatureSize] = "TarvoCAD_VOLMARK Windows'NT/XP V8.41 Lap conectings:";

namespace {

struct SignatureSize {
  const char* text;
  int size;
};
const SignatureSize kSignatures[] = {
    {kPageWireSignature, 240},
    {"TarvoCAD_VOLMARK Windows'NT/XP V8.00 Lap conectings:", 240},
    {"TarvoCAD_VOLMARK Windows'9x/NT V7.10 Lap conectings:", 168},
    {"TarvoCAD_VOLMARK Windows'95/NT V6.30 Lap conectings:", 111},
    {"TarvoCAD_VOLMARK Windows'95/NT V7.00 Lap conectings:", 135},
};

struct Move {
  int to, width, from;
};
constexpr int kOldestSize = 111, kMiddleSize = 135, kOldSizeMost = 168;

}  // namespace

int PageWireRecordSizeOf(const char* signature, size_t length) {
  const size_t end = strnlen(signature, length);
  if (end >= length) return 0;
  for (const SignatureSize& known : kSignatures)
    if (std::strcmp(signature, known.text) == 0) return known.size;
  return 0;
}

void PageWireRecordCopy(uint8_t* record, int size) {
  PageWireRecord copy;
  std::memset(&copy, 0, sizeof copy);
  if (size > 0) std::memcpy(&copy, record, size < kPageWireRecordSize ? size : kPageWireRecordSize);
  std::memcpy(record, &copy, kPageWireRecordSize);
}

void PageWireRecordUpgrade(uint8_t* record, int size) {
  if (size == kPageWireRecordSize) {
    PageWireRecordCopy(record, size);
    return;
  }
  if (size > kOldSizeMost || size < 0) {
    std::memset(record, 0, kOldSizeMost);
    return;
  }
  uint8_t old[kOldSizeMost] = {};
  std::memcpy(old, record, size);
  std::memset(record, 0, 3);
  std::memset(record + 7, 0, 2);
  std::memset(record + kOldestSize, 0, kPageWireRecordSize - kOldestSize);
  // The older layouts kept the numbers of their first 14 bytes on even offsets; from
  // byte 14 to 110 they already had the current order.
  static constexpr Move kFirst[] = {{3, 2, 0},  {5, 1, 2},   {6, 1, 4},   {9, 1, 6},  {10, 2, 8},
                                    {12, 1, 10}, {13, 1, 12}, {14, 22, 14}, {36, 75, 36}};
  for (const Move& m : kFirst) std::memcpy(record + m.to, old + m.from, m.width);
  if (size < kOldestSize) return;
  static constexpr Move kSecond[] = {{115, 16, 111}, {131, 4, 127}, {135, 2, 131}, {137, 1, 133}, {142, 1, 134}};
  for (const Move& m : kSecond) std::memcpy(record + m.to, old + m.from, m.width);
  if (size < kMiddleSize) return;
  std::memcpy(record + 143, old + 135, 32);
  record[175] = old[167];
}

}  // namespace modulekit
