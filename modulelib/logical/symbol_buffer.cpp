// The symbol buffer of the logical page drawing.
#include "logical/symbol_buffer.h"

#include <cstring>
#include <vector>

#include "logical/logical_output.h"
#include "record_api.h"
#include "record_buffer_layout.h"
#include "segbase.h"
#include "user_transform.h"

namespace logical {

namespace {

struct SymbolBuffer {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(kSymbolBufferBytes + GRAFIK_RECORD_OVERHEAD);
  RecordPosition position{};
  RecordBufferDesc desc{};
  int32_t end = 0;
};

SymbolBuffer& Buffer() {
  static SymbolBuffer buffer;
  return buffer;
}

int16_t Int16At(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

void TerminatorAt(uint8_t* p) {
  std::memset(p, 0, GRAFIK_RECORD_OVERHEAD);
  const int16_t length = GRAFIK_RECORD_OVERHEAD;
  std::memcpy(p, &length, 2);
  p[2] = 1;
  p[8] = 1;
  std::memcpy(p + sizeof(GrafikRecord), &length, 2);
}

// The end of the record chain, or -1 when a record does not hold: a length below the
// overhead, a record beyond the bytes, a trailing length that differs.
int32_t ChainEnd(const uint8_t* bytes, int32_t length) {
  int32_t a = 0;
  while (a + GRAFIK_RECORD_OVERHEAD <= length) {
    const int16_t recordLength = Int16At(bytes + a);
    if (bytes[a + 3] == REC_TERMINATOR) return a;
    if (recordLength < GRAFIK_RECORD_OVERHEAD || a + recordLength > length) return -1;
    if (Int16At(bytes + a + recordLength - 2) != recordLength) return -1;
    a += recordLength;
  }
  return a == length ? a : -1;
}

void Empty() {
  SymbolBuffer& b = Buffer();
  b.end = 0;
  TerminatorAt(b.bytes.data());
}

}  // namespace

int32_t& SymbolDatabaseUnit() {
  static int32_t unit = -1;
  return unit;
}

bool SymbolBufferLoadBytes(const uint8_t* bytes, int32_t length) {
  SymbolBuffer& b = Buffer();
  Empty();
  if (length < 0 || length > kSymbolBufferBytes) return false;
  const int32_t end = ChainEnd(bytes, length);
  if (end < 0) return false;
  std::memcpy(b.bytes.data(), bytes, static_cast<size_t>(end));
  TerminatorAt(b.bytes.data() + end);
  b.end = end;
  return true;
}

bool SymbolBufferLoad(int unit, int level, int element, int segment) {
  std::vector<uint8_t> bytes(kSymbolBufferBytes + 1);
  int length = 0;
  if (unit < 0 ||
      DataBaseSegmensRead(unit, level, element, segment, bytes.data(), static_cast<int>(bytes.size()), &length) < 0) {
    Empty();
    return false;
  }
  return SymbolBufferLoadBytes(bytes.data(), length);
}

int32_t SymbolBufferRecordBytes() { return Buffer().end; }

int32_t SymbolDrawVariant(int32_t rasterOperation, int32_t rotation) {
  switch (rasterOperation) {
    case R2_COPYPEN: return 1;
    case R2_WHITE: return 0;
    case R2_NOT: return 2;
    default: return rotation;
  }
}

void SymbolBufferDraw(int32_t mode, int32_t variant, double x, double y, double angle) {
  SymbolBuffer& b = Buffer();
  if (b.end <= 0 || !LogicalOutput().paste) return;
  b.position = RecordPosition{0, b.end, 0};
  b.desc = RecordBufferDesc{};
  b.desc.data = b.bytes.data();
  b.desc.position = &b.position;
  b.desc.memoryLimit = static_cast<int32_t>(b.bytes.size());
  b.desc.memoryCapacity = static_cast<int32_t>(b.bytes.size());
  b.desc.spillHandle = INVALID_HANDLE_VALUE;
  b.desc.size = b.end + GRAFIK_RECORD_OVERHEAD;
  RecordBufferDesc* previous = PasteDataAdressExt(&b.desc, 1);
  SetTranszform(0, &x, &y, &angle);
  LogicalOutput().paste(mode, variant);
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
  PasteDataAdressExt(previous, 1);
  DrawingDataAdress(1);
}

}  // namespace logical
