// The symbols that a device type offers in the device dialogs' symbol choice, read from
// the type's single-line symbol list as the device catalogue stores it, the catalogue
// being the one of the data folder in force.
#include "devices/symbol_choose.h"

#include <cstring>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "stores/catalogue_records.h"
#include "utilitymode/utility_mode.h"

using namespace modulekit;

namespace {

class TypedSymbolsTest : public SegbaseTest {};

// A type's stored list ("V9.00"): the count, the version and entries of 346 bytes, each
// with its symbol's name at 0 and its number in the entry value at 214.
std::vector<uint8_t> StoredList(const std::vector<int16_t>& numbers) {
  std::vector<uint8_t> bytes(86510, 0);
  PutI16(bytes, 0, static_cast<int16_t>(numbers.size()));
  std::memcpy(bytes.data() + 4, "V9.00", 6);
  for (size_t i = 0; i < numbers.size(); ++i) {
    const size_t entry = 10 + i * 346;
    bytes[entry] = 'S';
    bytes[entry + 1] = static_cast<uint8_t>('0' + i);
    PutI16(bytes, entry + 214, numbers[i]);
  }
  return bytes;
}

TEST_F(TypedSymbolsTest, TheDatabaseOfMostOfATypesSymbolsGivesTheChoice) {
  const struct {
    std::vector<int16_t> stored;
    int32_t kind;
    std::vector<int32_t> offered;
  } cases[] = {
      {{2051, 12, 2049, 7, 2100}, 16, {3, 1, 52}},   // three of five qualified: those, less 2048
      {{2051, 12, 2049, 7}, 2, {12, 7}},             // half is not more than half
      {{5, 0, -3, 2048}, 2, {5, 2048}},              // no symbol and nonsense are left out
      {{}, 2, {}},
  };
  Create(8, "Keszulek.Msf", {2, 4, 8, 8});
  int element = 1;
  for (const auto& c : cases) {
    const std::vector<uint8_t> bytes = StoredList(c.stored);
    ASSERT_EQ(DataBaseSetSegmens(8, 3, element, 5), 0);
    ASSERT_EQ(DataBaseSegmensWrite(8, 3, element, 5, bytes.data(), static_cast<int>(bytes.size())), 0);
    SegmentRecordReadUpgrade(8, element);
    int32_t numbers[kTypedSymbolsMost + 1];
    int32_t kind = 0;
    const int32_t count = TypedSymbolNumbers(CatalogueRecords().typeList, numbers, &kind);
    EXPECT_EQ(kind, c.kind) << element;
    EXPECT_EQ(std::vector<int32_t>(numbers, numbers + count), c.offered) << element;
    EXPECT_EQ(numbers[count], 0) << "the list ends at a 0 entry";
    ++element;
  }
}

// The typed choice reads the type's symbols from the device catalogue of the data folder
// in force (a utility project's own): it runs for a type listed there, and with no
// picker installed it leaves the symbol unchosen.
TEST_F(TypedSymbolsTest, TheTypesSymbolsComeFromTheDataFoldersCatalogue) {
  Create(8, "Keszulek.Msf", {2, 4, 8, 8});
  const std::vector<uint8_t> bytes = StoredList({12, 7});
  ASSERT_EQ(DataBaseSetSegmens(8, 3, 1, 5), 0);
  ASSERT_EQ(DataBaseSegmensWrite(8, 3, 1, 5, bytes.data(), static_cast<int>(bytes.size())), 0);
  DataBaseUnitClose(8);
  char* folder = utilitymode::CatalogueDataFolder();
  const std::string kept = folder;
  std::strcpy(folder, "C:\\Data\\");
  int32_t result = 0;
  EXPECT_EQ(TypedSymbolChoose(nullptr, 1, &result), 1);
  EXPECT_EQ(result, 1);
  // A type the catalogue does not list runs no choice.
  EXPECT_EQ(TypedSymbolChoose(nullptr, 2, &result), 0);
  std::strcpy(folder, kept.c_str());
}

}  // namespace
