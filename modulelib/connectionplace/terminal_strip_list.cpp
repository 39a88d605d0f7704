// The rails' strip lists of the connection place unit read and written, with the two
// layouts older projects stored them in converted and the kind bytes a list without
// them is given.
#include <algorithm>
#include <cstring>
#include <vector>

#include "connectionplace/connection_place.h"
#include "docfiles/unit_helpers.h"
#include "segbase.h"
#include "terminal_v910_exports.h"

using namespace modulekit;

namespace connectionplace {

namespace {

constexpr int32_t kListLevel = 1;
constexpr int32_t kV800Head = 10, kV800Row = 136, kV800Rows = 1278;
constexpr int32_t kOldestHead = 4, kOldestRow = 94, kOldestRows = 641;
constexpr char kV800Version[] = "V8.00";
constexpr int32_t kTerminalTable = 1, kAccessoryTable = 2;
constexpr char kWeidmuller[] = "Weidmuller";
constexpr int32_t kMakerNameCompare = 21;
// The makers a converted row's name is numbered by (entries 5 to 7 are empty).
constexpr const char* kMakerNames[7] = {"Weidmuller", "WAGO", "Phoenix_Contact", "Next", "", "", ""};

template <class T>
T At(const uint8_t* bytes, size_t offset) {
  T value;
  std::memcpy(&value, bytes + offset, sizeof value);
  return value;
}

// At most `length` characters of a stored text, ended within the field.
void Text(char* to, size_t size, const uint8_t* from, size_t length) {
  std::memset(to, 0, size);
  const size_t n = std::min(size - 1, length);
  std::memcpy(to, from, n);
}

void FromV800(const uint8_t* r, TerminalStripRow& row) {
  Text(row.designation, sizeof row.designation, r, 14);
  Text(row.typeText, sizeof row.typeText, r + 14, 21);
  Text(row.articleText, sizeof row.articleText, r + 35, 13);
  std::memcpy(&row.function, r + 48, 8);
  row.wireFlagsA = At<int16_t>(r, 56);
  row.wireFlagsB = At<int16_t>(r, 58);
  std::memcpy(row.iconColumns, r + 60, 5);
  row.busWire = At<int16_t>(r, 65);
  row.width = At<double>(r, 67);
  row.height = At<double>(r, 75);
  row.position = At<double>(r, 83);
  row.number = At<int16_t>(r, 91);
  row.kind = static_cast<char>(r[93]);
  row.flags = r[94];
  row.type = At<int16_t>(r, 95);
  row.item = At<int16_t>(r, 97);
  row.key = At<int16_t>(r, 99);
  row.group = At<int16_t>(r, 101);
  row.kept164 = r[103];
  row.makerNumber = r[104];
}

void FromOldest(const uint8_t* r, TerminalStripRow& row) {
  Text(row.designation, sizeof row.designation, r, 10);
  Text(row.typeText, sizeof row.typeText, r + 10, 20);
  Text(row.articleText, sizeof row.articleText, r + 31, 12);
  std::memcpy(&row.function, r + 44, 4);
  row.busWire = At<int16_t>(r, 48);
  row.width = At<double>(r, 50);
  row.height = At<double>(r, 58);
  row.position = At<double>(r, 66);
  row.number = At<int16_t>(r, 74);
  row.kind = static_cast<char>(r[76]);
  row.flags = r[77];
  row.type = At<int16_t>(r, 78);
  row.item = At<int16_t>(r, 80);
  row.key = At<int16_t>(r, 82);
  row.group = At<int16_t>(r, 84);
  row.kept164 = r[86];
}

// A converted row's catalogue numbers and texts taken over from the V9.10 terminal data
// (terminals from its terminal table, accessories from its accessory table), and the
// row's maker numbered.
void MakerTakeOver(TerminalStripRow& row) {
  int32_t table = 0;
  if (row.kind == kRowTerminal && row.type > 0 && row.item > 0) table = kTerminalTable;
  if (row.kind == kRowSeparator || row.kind == kRowEndBracket || row.kind == kRowEndPlate) table = kAccessoryTable;
  if (table) {
    int32_t type = row.type, code = row.item;
    char typeName[sizeof row.typeText] = {}, codeText[sizeof row.articleText] = {};
    std::memcpy(typeName, row.typeText, sizeof typeName - 1);
    std::memcpy(codeText, row.articleText, sizeof codeText - 1);
    GetTerminalManufacturerFrom_V910(&type, &code, typeName, codeText, &row.maker, table);
    row.type = static_cast<int16_t>(type);
    row.item = static_cast<int16_t>(code);
    std::memcpy(row.typeText, typeName, sizeof row.typeText);
    row.typeText[sizeof row.typeText - 1] = 0;
    std::memcpy(row.articleText, codeText, sizeof row.articleText);
    row.articleText[sizeof row.articleText - 1] = 0;
    if (std::strncmp(row.maker.Name, kWeidmuller, kMakerNameCompare) == 0 && std::strlen(row.articleText) < 10)
      std::strncat(row.articleText, "0000", sizeof row.articleText - 1 - std::strlen(row.articleText));
  }
  row.makerNumber = static_cast<uint8_t>(TerminalMakerIndex(row.maker.Name));
}

// The older block copied aside, the list cleared and each row mapped.
void Convert(TerminalStripRowList& list, int32_t head, int32_t rowSize, int32_t most, int32_t countAt,
             void (*map)(const uint8_t*, TerminalStripRow&)) {
  const size_t stored = static_cast<size_t>(head) + static_cast<size_t>(most) * static_cast<size_t>(rowSize);
  std::vector<uint8_t> old(stored);
  std::memcpy(old.data(), &list, std::min(stored, sizeof list));
  const int32_t rows = std::clamp(At<int32_t>(old.data(), static_cast<size_t>(countAt)), 0, most);
  std::memset(&list, 0, sizeof list);
  list.count = rows;
  for (int32_t i = 0; i < rows; ++i) {
    TerminalStripRow& row = list.rows[i];
    map(old.data() + head + static_cast<size_t>(i) * static_cast<size_t>(rowSize), row);
    MakerTakeOver(row);
  }
}

}  // namespace

int32_t TerminalMakerIndex(const char* name) {
  if (!name || !*name) return 0;
  for (int32_t i = 0; i < 7; ++i)
    if (std::strncmp(name, kMakerNames[i], kMakerNameCompare) == 0) return i + 1;
  return 0;
}

void TerminalStripListConvertV800(TerminalStripRowList& list) {
  Convert(list, kV800Head, kV800Row, kV800Rows, 6, FromV800);
  std::memcpy(list.version, kStripRowListVersion, sizeof kStripRowListVersion);
}

void TerminalStripListConvertOldest(TerminalStripRowList& list) {
  Convert(list, kOldestHead, kOldestRow, kOldestRows, 0, FromOldest);
}

int32_t TerminalStripListRead(int32_t place, int32_t segment, TerminalStripRowList& list) {
  std::memset(&list, 0, sizeof list);
  const int32_t element = PlaceElementOf(place);
  if (element < 1 || segment < 1) return 0;
  int read = 0;
  const bool failed =
      DataBaseSegmensRead(kConnectionPlaceUnit, kListLevel, element, segment, &list, sizeof list, &read) != 0;
  if (failed || read <= 0) {
    std::memset(&list, 0, sizeof list);
    return failed ? -1 : 0;
  }
  read = std::min<int>(read, sizeof list);
  if (std::memcmp(list.version, kStripRowListVersion, sizeof kStripRowListVersion) == 0) {
    // Only the rows the segment holds count.
    list.count = std::clamp(list.count, 0, std::min(kStripRowListMost, (read - kStripRowListHead) / kStripRowSize));
  } else if (std::memcmp(list.version, kV800Version, sizeof kV800Version) == 0) {
    list.count = std::min(list.count, (read - kV800Head) / kV800Row);
    TerminalStripListConvertV800(list);
  } else {
    int32_t count = At<int32_t>(reinterpret_cast<const uint8_t*>(&list), 0);
    count = std::clamp(count, 0, std::max(0, (read - kOldestHead) / kOldestRow));
    std::memcpy(&list, &count, sizeof count);
    TerminalStripListConvertOldest(list);
  }
  return read;
}

bool TerminalStripListWrite(int32_t place, int32_t segment, TerminalStripRowList& list) {
  const int32_t element = PlaceElementOf(place);
  if (element < 1 || segment < 1 || !SegmentsEnsure(kConnectionPlaceUnit, kListLevel, element, segment)) return false;
  std::memcpy(list.version, kStripRowListVersion, sizeof kStripRowListVersion);
  const int32_t count = std::clamp(list.count, 0, kStripRowListMost);
  return DataBaseSegmensWrite(kConnectionPlaceUnit, kListLevel, element, segment, &list,
                              kStripRowListHead + count * kStripRowSize) == 0;
}

void TerminalStripListUpgradeKinds(TerminalStripRowList& list) {
  const int32_t count = std::clamp(list.count, 0, kStripRowListMost);
  if (std::none_of(list.rows, list.rows + count, [](const TerminalStripRow& row) { return row.kind == 0; })) return;
  int16_t separators = 0, partEnds = 0, terminals = 0;
  double sum = 0.0;
  for (int32_t r = 0; r < count; ++r) {
    TerminalStripRow& row = list.rows[r];
    const uint8_t function = row.function;
    if (function == static_cast<uint8_t>(kRowSeparator)) {
      row.number = ++separators;
      if (count > 1) {
        if (r == 0) row.height = list.rows[r + 1].height;
        else if (r + 1 == count) row.height = list.rows[r - 1].height;
        else row.height = std::max(list.rows[r - 1].height, list.rows[r + 1].height);
      }
      row.kind = kRowSeparator;
    }
    if (row.width >= 0.0 && row.width < 999.9) sum += row.width;
    row.position = sum;
    if (function == static_cast<uint8_t>(kRowPartEnd)) {
      sum = 0.0;
      row.number = ++partEnds;
      row.kind = kRowPartEnd;
    } else if (function == static_cast<uint8_t>(kRowDevice)) {
      row.kind = kRowDevice;
      row.busWire = -1;
    } else if (function <= 100) {
      row.number = terminals++;
      row.kind = kRowTerminal;
    }
  }
}

}  // namespace connectionplace
