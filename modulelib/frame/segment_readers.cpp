// Small readers of segment texts.
#include "frame/segment_readers.h"

#include <cstring>

#include "segbase.h"

namespace {

int Text15Read(int unit, int level, int element, int segment, char* text, int* length) {
  std::strcpy(text, "?");
  if (length) *length = 0;
  if (element < 1) return -1;
  char buffer[16] = {};
  int read = 0;
  const int result = DataBaseSegmensRead(unit, level, element, segment, buffer, 15, &read);
  if (length) *length = read;
  if (result == 0 && read == 15) {
    std::memcpy(text, buffer, 15);
    text[15] = 0;
  }
  return result;
}

}  // namespace

int SegmentText15Read(int unit, int level, int element, char* text, int* length) {
  return Text15Read(unit, level, element, 1, text, length);
}

int SegmentText15Read4(int unit, int level, int element, char* text, int* length) {
  return Text15Read(unit, level, element, 4, text, length);
}

int SegmentsAtLeast(int unit, int level, int element, int count) {
  int have = 0;
  int lengths[16];
  if (DataBaseGetSegmens(unit, level, element, &have, lengths, 16) != 0) have = 0;
  return have >= count ? 0 : DataBaseSetSegmens(unit, level, element, count);
}
