// Test support for the end-to-end tests that read a data file of the installation
// after a run: the bytes of one segment, empty when it does not read.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform_paths.h"
#include "segbase.h"

inline std::vector<char> SegmentBytes(int unit, int level, int element, int segment) {
  std::vector<char> bytes(1 << 21);
  int read = 0;
  if (DataBaseSegmensRead(unit, level, element, segment, bytes.data(), static_cast<int>(bytes.size()), &read) != 0)
    read = 0;
  bytes.resize(static_cast<size_t>(read));
  return bytes;
}

// At most `size` bytes of one segment as unsigned bytes: empty when it does not read.
inline std::vector<uint8_t> SegmentBytesUpTo(int unit, int level, int element, int segment, int size) {
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  int read = 0;
  if (DataBaseSegmensRead(unit, level, element, segment, bytes.data(), size, &read) != 0 || read < 0) return {};
  bytes.resize(static_cast<size_t>(read));
  return bytes;
}

// The zero-ended text of a record field at `at` of at most `size` bytes; "?" when the
// record is too short for the field.
inline std::string SegmentText(const std::vector<uint8_t>& bytes, size_t at, size_t size) {
  if (bytes.size() < at + size) return "?";
  const char* text = reinterpret_cast<const char*>(bytes.data() + at);
  return std::string(text, strnlen(text, size));
}

// A little-endian int16 at `at`; 0 when the record is too short.
inline int16_t SegmentInt16(const std::vector<uint8_t>& bytes, size_t at) {
  int16_t value = 0;
  if (bytes.size() >= at + 2) std::memcpy(&value, bytes.data() + at, 2);
  return value;
}

// `count` bytes from `at` as lower-case hex pairs, as the dumps of the layouts write them;
// shorter when the record ends first.
inline std::string SegmentHex(const std::vector<uint8_t>& bytes, size_t at, size_t count) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (size_t i = at; i < at + count && i < bytes.size(); ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

// At most `size` bytes of one segment of the unit file `path` of the installation under
// `root`, read with a manager of its own; empty when it does not read.
inline std::vector<uint8_t> InstalledSegment(const std::string& root, const char* path, int level, int element,
                                             int segment, int size) {
  constexpr int kUnit = 40;
  std::vector<uint8_t> bytes;
  if (!PlatformSetDriveRoot(root.c_str()) || DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) return bytes;
  if (DataBaseUnitOpen(kUnit, path, 0) >= 0) {
    bytes = SegmentBytesUpTo(kUnit, level, element, segment, size);
    DataBaseUnitClose(kUnit);
  }
  DataBaseStop();
  return bytes;
}

// The number the circuit and single-line modules give the first device entered into the
// sample project's field 1: the next after its eleven devices (Q1, Q2, F1, T11, Q8 of the
// field and S1, S2, H1, H2, T15, F15 that its circuit pages place).
constexpr int kSampleFirstNewDevice = 12;

// The record and the symbol segment of a device of the sample project's field 1, as the
// installation under `root` holds them after a run; empty when they do not read.
struct SampleDeviceSegments {
  std::vector<uint8_t> record;
  std::vector<uint8_t> symbols;
};
inline SampleDeviceSegments SampleFieldDevice(const std::string& root, int device) {
  constexpr int kUnit = 40;
  SampleDeviceSegments out;
  if (!PlatformSetDriveRoot(root.c_str()) || DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) return out;
  if (DataBaseUnitOpen(kUnit, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 0) >= 0) {
    out.record = SegmentBytesUpTo(kUnit, 3, device, 1, 14609);
    out.symbols = SegmentBytesUpTo(kUnit, 3, device, 2, 6 + 2546 * 248);
    DataBaseUnitClose(kUnit);
  }
  DataBaseStop();
  return out;
}
