// The qualified standard databases of the installation: a head element as the issuing
// tool writes it, then the kind's own data.
#include "qualified_databases.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "circuit_symbols.h"
#include "cp1250.h"
#include "optical_data.h"
#include "qualified_db.h"
#include "qualified/qualified_format.h"
#include "segbase.h"

namespace {

constexpr char kOpticalIdentification[] = "OpticalData for TarvoCAD VOLMARK V9.3";
constexpr char kMark[] = "TVM-01";
constexpr int32_t kVersionNumber = 1;
constexpr char kDate[] = "2024.03.01";
constexpr int kTableElement = 2;

struct Table {
  const char* identification;
  std::vector<std::pair<int32_t, const char*>> entries;
};

// The optical code tables, in their segments 1-5.
const std::vector<Table>& OpticalTablesData() {
  static const std::vector<Table> tables = {
      {"Optical-Nature-V9.00",
       {{1, "Egymódusú (SM)"_cp}, {2, "Többmódusú (MM)"_cp}, {3, "Egymódusú, hajlításra érzéketlen"_cp}}},
      {"Optical-Size-V9.00", {{1, "9/125"}, {2, "50/125"}, {3, "62,5/125"}}},
      {"Optical-Wave-V9.00", {{1, "850 nm"}, {2, "1300 nm"}, {3, "1310 nm"}, {4, "1550 nm"}}},
      {"Optical-Jack-Type-V9.00", {{1, "LC"}, {2, "SC"}, {3, "ST"}, {4, "FC"}, {5, "E2000"}, {6, "MTP/MPO"}}},
      {"Optical-Jack-Nature-V9.00", {{1, "PC"}, {2, "UPC"}, {3, "APC"}, {4, "Duplex"}}},
  };
  return tables;
}

}  // namespace

int QualifiedHeadWrite(int unit, const char* name, const char* firstText, const char* secondText) {
  int r = DataBaseSetSegmens(unit, 0, 1, QUALIFIED_HEAD_SEGMENTS);
  char certification[QUALIFIED_CERTIFICATION_SIZE] = {};
  std::strcpy(certification, QUALIFIED_CERTIFICATION);
  r |= DataBaseSegmensWrite(unit, 0, 1, 6, certification, sizeof certification);
  char mark[QUALIFIED_MARK_SIZE] = {};
  std::strcpy(mark, kMark);
  volmark::ConvertStringBytes(mark, QUALIFIED_MARK_SIZE, 1);
  r |= DataBaseSegmensWrite(unit, 0, 1, 7, mark, sizeof mark);
  uint8_t sheet[QUALIFIED_DATA_SHEET_SIZE] = {};
  std::memcpy(sheet + QDS_VERSION, QUALIFIED_DATA_SHEET_VERSION, sizeof QUALIFIED_DATA_SHEET_VERSION);
  auto text = [&](int offset, const char* value, int size) {
    char* field = reinterpret_cast<char*>(sheet + offset);
    std::strncpy(field, value, static_cast<size_t>(size - 1));
    volmark::ConvertStringBytes(field, size, 1);
  };
  text(QDS_IDENTIFICATION, name, QUALIFIED_NAME_SIZE);
  text(QDS_FIRST_TEXT, firstText, 128);
  text(QDS_SECOND_TEXT, secondText, 128);
  std::memcpy(sheet + QDS_VERSION_NUMBER, &kVersionNumber, 4);
  std::memcpy(sheet + QDS_DATE, kDate, sizeof kDate);
  r |= DataBaseSegmensWrite(unit, 0, 1, 8, sheet, sizeof sheet);
  return r;
}

int QualifiedOpticalDatabaseWrite(int unit, const char* folder) {
  const int16_t levels[5] = {2, 0, 0, 0, 0};
  const std::string path = std::string(folder) + QUALIFIED_SYMBOL_NAME + "-Optical.Msf";
  if (DataBaseUnitNewOpen(unit, path.c_str(), levels) != 0) return 1;
  int r = DataBaseNameWrite(unit, 0, 1, kOpticalIdentification);
  r |= QualifiedHeadWrite(unit, QUALIFIED_SYMBOL_NAME, "Optikai kábel adatok"_cp, "Szálak, hullámhosszak, csatlakozók"_cp);
  const std::vector<Table>& tables = OpticalTablesData();
  r |= DataBaseSetSegmens(unit, 0, kTableElement, static_cast<int>(tables.size()));
  for (size_t i = 0; i < tables.size(); ++i) {
    OpticalTable table{};
    std::strncpy(table.Identification, tables[i].identification, sizeof table.Identification - 1);
    table.Count = static_cast<int32_t>(tables[i].entries.size());
    for (size_t e = 0; e < tables[i].entries.size(); ++e) {
      table.Entries[e].Code = tables[i].entries[e].first;
      std::strncpy(table.Entries[e].Text, tables[i].entries[e].second, OPTICAL_TEXT_SIZE - 1);
    }
    r |= DataBaseSegmensWrite(unit, 0, kTableElement, static_cast<int>(i + 1), &table, sizeof table);
  }
  r |= DataBaseUnitClose(unit);
  return r != 0;
}

int QualifiedCircuitSymbolDatabaseWrite(int unit, const char* folder) {
  const std::string base = std::string(QUALIFIED_SYMBOL_NAME) + "-" + kCircuitSymbolBase;
  if (CircuitSymbolDatabaseWrite(unit, folder, base.c_str(), true) != 0) return 1;
  int r = QualifiedHeadWrite(unit, QUALIFIED_SYMBOL_NAME, "Áramutas szimbólumok"_cp, "Minősített szabványos szimbólumkészlet"_cp);
  r |= DataBaseUnitClose(unit);
  return r != 0;
}

int QualifiedSingleLineSymbolDatabaseWrite(int unit, const char* folder) {
  const std::string base = std::string(QUALIFIED_SYMBOL_NAME) + "-" + kSingleLineSymbolBase;
  if (SingleLineSymbolDatabaseWrite(unit, folder, base.c_str(), true) != 0) return 1;
  int r = QualifiedHeadWrite(unit, QUALIFIED_SYMBOL_NAME, "Egyvonalas szimbólumok"_cp, "Minősített szabványos szimbólumkészlet"_cp);
  r |= DataBaseUnitClose(unit);
  return r != 0;
}
