// Test support for the circuit module's end-to-end tests of cables: a field's cable file
// and the core mark cells of a page in the lines of the generators' dumps.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "golden_png.h"
#include "installation.h"

// The cable file "Kabelok.<number>" of field 1: every index entry with a record, its
// record's designation and core count, and its cores in use.
inline std::string CableFileDump(const Installation& install, int number = 1) {
  // The index ends at 41 + 25 * 1023 = 25616. A record is 1003 fixed bytes followed by 100 bytes
  // for each core.
  constexpr size_t kHeader = 41, kEntry = 25, kEntries = 1023, kCores = 1003, kCore = 100;
  const std::string file = FileBytes(install.root() / ("TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/Kabelok." +
                                                       std::to_string(number)));
  if (file.size() < kHeader + kEntry * kEntries) return "short cable file\n";
  // Low byte first and signed, so the bytes FF FF read as -1; a read past the end gives 0 instead
  // of leaving the buffer.
  auto i16 = [&](size_t at) {
    return at + 2 <= file.size() ? static_cast<int>(static_cast<int16_t>(static_cast<uint8_t>(file[at]) |
                                                                         (static_cast<uint8_t>(file[at + 1]) << 8)))
                                 : 0;
  };
  auto u8 = [&](size_t at) { return at < file.size() ? static_cast<int>(static_cast<uint8_t>(file[at])) : 0; };
  std::ostringstream out;
  out << "header " << std::string(file.data(), strnlen(file.data(), kHeader)) << "\n";
  for (size_t e = 0; e < kEntries; ++e) {
    const size_t at = kHeader + kEntry * e;
    // The masks drop the sign extension of i16, which would otherwise fill the upper half when the
    // low word is 0x8000 or more. Bytes 10 64 00 00 give 25616, the first offset behind the index.
    const size_t record = static_cast<uint32_t>(i16(at) & 0xFFFF) | (static_cast<uint32_t>(i16(at + 2) & 0xFFFF) << 16);
    if (record == 0) continue;
    out << "cable " << e + 1 << " ends " << i16(at + 4) << " " << i16(at + 6) << " " << i16(at + 8) << " "
        << i16(at + 10) << " sign " << i16(at + 20) << " fixed " << i16(at + 18) << "\n";
    // Covers the fixed part only. Core blocks cut off by the end of the file read as 0 through u8
    // and are skipped below as unused.
    if (record + kCores > file.size()) {
      out << "record beyond the file\n";
      continue;
    }
    const int cores = u8(record + 76);
    // The texts have fixed widths and may fill them without a terminating zero, hence strnlen.
    out << "record " << std::string(file.data() + record, strnlen(file.data() + record, 9)) << " cores " << cores
        << " designation " << std::string(file.data() + record + 131, strnlen(file.data() + record + 131, 5))
        << " number " << std::string(file.data() + record + 136, strnlen(file.data() + record + 136, 3)) << "\n";
    for (int c = 0; c < cores; ++c) {
      const size_t core = record + kCores + kCore * static_cast<size_t>(c);
      if (u8(core) == 0) continue;
      out << "core " << c + 1 << " used " << u8(core) << " confirmed " << u8(core + 1) << " page " << i16(core + 2)
          << " cell " << u8(core + 8) << " " << u8(core + 11) << " wire " << u8(core + 9) << " " << u8(core + 12)
          << " " << u8(core + 10) << " " << u8(core + 13) << "\n";
    }
  }
  return out.str();
}

// The core mark cells of a page's planes 1-5: cable, core and sign of each.
inline std::string CoreMarkCellsDump(const std::vector<int32_t>* planes, int page) {
  constexpr int kColumns = 80, kRows = 50;
  // Planes count from 1, the array from 0. An empty plane reads as zeros, so without plane 1 or 3
  // no mark is listed; any other must hold all 80 * 50 words.
  auto word = [&](int plane, int column, int row) {
    const std::vector<int32_t>& p = planes[plane - 1];
    return p.empty() ? 0u : static_cast<uint32_t>(p[static_cast<size_t>(row * kColumns + column)]);
  };
  std::ostringstream out;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      const uint32_t part = (word(3, column, row) >> 1) & 0xFF;
      if ((word(1, column, row) & 1) == 0 || part != 252) continue;
      // Sign is in bits 3-8, core in 9-14, cable in 15-24: 67080 = (2 << 15) + (3 << 9) + (1 << 3)
      // prints cable 2 core 3 sign 1.
      const uint32_t fourth = word(4, column, row);
      out << "mark " << page << " " << column << " " << row << " cable " << ((fourth >> 15) & 0x3FF) << " core "
          << ((fourth >> 9) & 0x3F) << " sign " << ((fourth >> 3) & 0x3F) << "\n";
    }
  return out.str();
}
