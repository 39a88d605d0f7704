// Test support for Segbase: a fresh drive with the message library, a started
// manager, and raw access to the unit files for checking and damaging them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cp1250.h"
#include "segbase.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"

// Little-endian fields of a file image, for checking and damaging unit files.
inline int32_t I32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                              (static_cast<uint32_t>(b[at + 3]) << 24));
}
inline int16_t I16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<int16_t>(b[at] | (b[at + 1] << 8));
}
inline void PutI32(std::vector<uint8_t>& b, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}
inline void PutI16(std::vector<uint8_t>& b, size_t at, int16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
}


class SegbaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    fs::create_directories(drive_.Linux("TarvoWin32"));
    fs::create_directories(drive_.Linux("Data"));
    fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/SegbaseRc.dll",
                  drive_.Linux("TarvoWin32/SegbaseRc.dll"));
    AutomationReset();
    ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  }
  void TearDown() override {
    DataBaseSetErrorMapping(nullptr);
    DataBaseStop();
    AutomationReset();
  }

  // Windows path of a file in the data folder, and its Linux path.
  static std::string Path(const std::string& name) { return "C:\\Data\\" + name; }
  std::string Linux(const std::string& name) const { return drive_.Linux("Data/" + name); }

  std::vector<uint8_t> Bytes(const std::string& name) const {
    std::ifstream in(Linux(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void Store(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(Linux(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Creates a unit file with the given level sizes and leaves it open as `unit`.
  void Create(int unit, const std::string& name, std::vector<int16_t> sizes) {
    sizes.resize(5, 0);
    ASSERT_EQ(DataBaseUnitNewOpen(unit, Path(name).c_str(), sizes.data()), 0);
  }
  static std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
    std::vector<uint8_t> data(size);
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>(seed + i * 7);
    return data;
  }
  // Writes an element with `count` segments, segment s holding Pattern(sizes[s-1], s).
  static void WriteElement(int unit, int level, int element, const std::vector<size_t>& sizes) {
    ASSERT_EQ(DataBaseSetSegmens(unit, level, element, static_cast<int>(sizes.size())), 0);
    for (size_t s = 0; s < sizes.size(); ++s) {
      const auto data = Pattern(sizes[s], static_cast<uint8_t>(s + 1));
      ASSERT_EQ(DataBaseSegmensWrite(unit, level, element, static_cast<int>(s + 1), data.data(),
                                     static_cast<int>(data.size())), 0);
    }
  }
  static std::vector<uint8_t> ReadSegment(int unit, int level, int element, int segment) {
    std::vector<uint8_t> buffer(2097152);
    int length = -1;
    EXPECT_EQ(DataBaseSegmensRead(unit, level, element, segment, buffer.data(),
                                  static_cast<int>(buffer.size()), &length), 0);
    buffer.resize(length < 0 ? 0 : length);
    return buffer;
  }
  // Number of message boxes shown since the last reset.
  static int Boxes() {
    int count = 0;
    for (int at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", 0); at >= 0;
         at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", at + 1))
      ++count;
    return count;
  }
  static std::string LastBoxCaption() {
    AutomationEvent event{};
    for (int i = AutomationLogCount() - 1; i >= 0; --i)
      if (AutomationLogGet(i, &event) && event.kind == AUTOMATION_MESSAGE_BOX) return event.caption;
    return {};
  }

  TempDrive drive_;
};

// Header field offsets, as the file fixes them.
inline constexpr size_t kTableOffsetAt = 59;
inline constexpr size_t kLevelSizeAt = 79;
inline constexpr size_t kLostAt = 89;
inline constexpr size_t kCreatedAt = 93;
inline constexpr size_t kSubSignAt = 141;
inline constexpr size_t kSubTablesAt = 149;
inline constexpr size_t kHeaderBytes = 237;
