// The generator of the qualified database fixtures: Segbase unit files made as the
// issuing tools make them (head element 1 of level 0 named by the kind's
// identification text, the certification in segment 6, the maker mark in segment 7
// and the data sheet in segment 8, their texts stored scrambled), or damaged in one
// chosen way. Segbase must be started.
#pragma once

#include <cstring>
#include <string>

#include "cp1250.h"
#include "qualified_db.h"
#include "qualified_format.h"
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
};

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
  if (f.segments > 8) failed |= DataBaseSegmensWrite(unit, 0, 1, 8, sheet, sizeof sheet);
  failed |= DataBaseUnitClose(unit);
  return failed ? 1 : 0;
}
