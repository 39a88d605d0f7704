// The generator of the qualified database fixtures: Segbase unit files made as the
// issuing tools make them (head element 1 of level 0 named by the kind's
// identification text, the certification in segment 6, the maker mark in segment 7
// and the data sheet in segment 8, their texts stored scrambled), or damaged in one
// chosen way. Segbase must be started.
#pragma once

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "qualified_db.h"
#include "qualified/qualified_format.h"
#include "segbase.h"

struct QualifiedFixture {
  int kind = 5;
  std::string name = "Tarvo-Standard";
  int32_t versionNumber = 3;
  std::string firstText = "Kisfeszültségű készülékek"_cp.c_str();
  std::string secondText = "Katalógus 2024";
  int segments = QUALIFIED_HEAD_SEGMENTS;
  bool certified = true;
  std::string sheetVersion = QUALIFIED_DATA_SHEET_VERSION;
  std::string identification;  // of the data sheet; empty: the name
  // The current version's texts, the earlier versions (date, context, service) and the logo.
  std::string date, context, service;
  std::vector<std::array<std::string, 3>> versions;
  std::string logo;            // the bytes of a BMP file; empty: none
  int32_t logoWidth = 0, logoHeight = 0;
  int32_t logoLengthExtra = 0; // a data sheet announcing more logo bytes than stored
};

// A BMP file of 24-bit pixels in one colour.
inline std::string QualifiedFixtureLogo(int32_t width, int32_t height, uint8_t r, uint8_t g, uint8_t b) {
  const int32_t row = (width * 3 + 3) & ~3;
  const int32_t size = 54 + row * height;
  std::string bmp(static_cast<size_t>(size), '\0');
  auto put = [&](int at, int32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp[static_cast<size_t>(at + i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put(2, size, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, width, 4);
  put(22, height, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  put(34, row * height, 4);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      const size_t at = static_cast<size_t>(54 + y * row + x * 3);
      bmp[at] = static_cast<char>(b);
      bmp[at + 1] = static_cast<char>(g);
      bmp[at + 2] = static_cast<char>(r);
    }
  return bmp;
}

// 0 when the file was made.
inline int QualifiedFixtureWrite(const char* windowsPath, const QualifiedFixture& f) {
  const int16_t levels[5] = {4, 4, 4, 4, 4};
  const int unit = GetFirstFreeUnit();
  if (DataBaseUnitNewOpen(unit, windowsPath, levels) != 0) return 1;
  int failed = DataBaseNameWrite(unit, 0, 1, volmark::kQualifiedKinds[f.kind].identification);
  failed |= DataBaseSetSegmens(unit, 0, 1, f.segments);
  char certification[QUALIFIED_CERTIFICATION_SIZE] = {};
  std::strcpy(certification, f.certified ? QUALIFIED_CERTIFICATION : "Bármilyen más adatbázis");
  if (f.segments > 6) failed |= DataBaseSegmensWrite(unit, 0, 1, 6, certification, sizeof certification);
  char mark[QUALIFIED_MARK_SIZE] = "TVM-01";
  volmark::ConvertStringBytes(mark, QUALIFIED_MARK_SIZE, 1);
  if (f.segments > 7) failed |= DataBaseSegmensWrite(unit, 0, 1, 7, mark, sizeof mark);
  uint8_t sheet[QUALIFIED_DATA_SHEET_SIZE] = {};
  std::memcpy(sheet + QDS_VERSION, f.sheetVersion.c_str(), std::min<size_t>(f.sheetVersion.size(), 5));
  auto text = [&](int offset, const std::string& value, int size) {
    char* field = reinterpret_cast<char*>(sheet + offset);
    std::strncpy(field, value.c_str(), static_cast<size_t>(size - 1));
    volmark::ConvertStringBytes(field, size, 1);
  };
  text(QDS_IDENTIFICATION, f.identification.empty() ? f.name : f.identification, QUALIFIED_NAME_SIZE);
  text(QDS_FIRST_TEXT, f.firstText, 128);
  text(QDS_SECOND_TEXT, f.secondText, 128);
  std::memcpy(sheet + QDS_VERSION_NUMBER, &f.versionNumber, 4);
  auto plain = [&](int offset, const std::string& value, int size) {
    std::strncpy(reinterpret_cast<char*>(sheet + offset), value.c_str(), static_cast<size_t>(size - 1));
  };
  plain(QDS_DATE, f.date, 20);
  plain(QDS_CONTEXT, f.context, 100);
  plain(QDS_SERVICE, f.service, 72);
  const int32_t logoLength = static_cast<int32_t>(f.logo.size()) + (f.logo.empty() ? 0 : f.logoLengthExtra);
  std::memcpy(sheet + QDS_LOGO_LENGTH, &logoLength, 4);
  std::memcpy(sheet + QDS_LOGO_WIDTH, &f.logoWidth, 4);
  std::memcpy(sheet + QDS_LOGO_HEIGHT, &f.logoHeight, 4);
  if (f.segments > 8) failed |= DataBaseSegmensWrite(unit, 0, 1, 8, sheet, sizeof sheet);
  if (f.segments > 9 && !f.logo.empty())
    failed |= DataBaseSegmensWrite(unit, 0, 1, 9, f.logo.data(), static_cast<int>(f.logo.size()));
  if (f.segments > 11 && !f.versions.empty()) {
    std::vector<QualifiedVersionEntry> entries(f.versions.size(), QualifiedVersionEntry{});
    for (size_t i = 0; i < entries.size(); ++i) {
      std::strncpy(entries[i].Date, f.versions[i][0].c_str(), sizeof entries[i].Date - 1);
      std::strncpy(entries[i].Context, f.versions[i][1].c_str(), sizeof entries[i].Context - 1);
      std::strncpy(entries[i].Service, f.versions[i][2].c_str(), sizeof entries[i].Service - 1);
    }
    failed |= DataBaseSegmensWrite(unit, 0, 1, 11, entries.data(),
                                   static_cast<int>(entries.size() * sizeof(QualifiedVersionEntry)));
  }
  failed |= DataBaseUnitClose(unit);
  return failed ? 1 : 0;
}
