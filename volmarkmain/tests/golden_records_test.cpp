// The stored records against their golden files (written by make_golden_records.py from
// the layouts alone): the marker state and its template file, the optical code tables
// and a cable's optical record, the plate cut-out record with its defaults, and the
// large bus-wire record with its "V8.00" conversion. Each is filled through the shell's
// own records and writers and compared byte for byte, then read back through the
// shell's reader and written again unchanged.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "records/bus_wire_large.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "marked_plans.h"
#include "optical_data.h"
#include "plate_cutout.h"
#include "qualified_fixture.h"
#include "segbase.h"
#include "volmark_fixture.h"

#define VM(name) Export<decltype(&name)>(#name)

using namespace modulekit;

namespace {

std::string Golden(const std::string& name) {
  std::ifstream in(TARVO_TEST_FIXTURES "/" + name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

template <class T>
std::string Bytes(const T& record) {
  return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// Equal bytes, or the first offset where they part.
testing::AssertionResult SameBytes(const std::string& got, const std::string& golden) {
  if (got == golden) return testing::AssertionSuccess();
  size_t at = 0;
  while (at < got.size() && at < golden.size() && got[at] == golden[at]) ++at;
  return testing::AssertionFailure() << "lengths " << got.size() << " and " << golden.size()
                                     << ", first difference at offset " << at;
}

// A text NUL-filled to its field's size.
std::string Padded(const std::string& text, size_t size) { return (text + std::string(size, '\0')).substr(0, size); }

template <size_t N>
void Set(char (&field)[N], const char* text) {
  std::memset(field, 0, N);
  std::memcpy(field, text, std::min(std::strlen(text), N));
}

// ---- The marker kinds of the golden files; kind 4 is free.

struct GoldenKind {
  int kind;
  const char* name;
  uint8_t position;
  int32_t flags;
  LineAttrib line;
  BrushAttrib brush;
};
const GoldenKind kKinds[] = {
    {0, "Bontás"_cp.c_str(), 1, 1, {0, 18, 5}, {2, 16, 11, 0}},
    {1, "Építés"_cp.c_str(), 2, 1, {0, 24, 5}, {2, 24, 11, 0}},
    {2, "Ideiglenes bővítés"_cp.c_str(), 4, 0, {3, 12, 2}, {1, 9, 7, 1}},
    {3, "Őrház \"B\" & <fűtés>"_cp.c_str(), 3, 1, {1, 5, 3}, {0, 14, 0, 0}},
    {5, "Tűzfal áttörés"_cp.c_str(), 5, 1, {2, 31, 7}, {3, 0, 112, 0}},
};

MarkerState GoldenMarkers() {
  MarkerState s{};
  std::memcpy(s.Version, "V9.11", 6);
  s.SelectedKind = 2;
  for (const GoldenKind& k : kKinds) {
    MarkerDefinition& d = s.Kinds[k.kind];
    Set(d.Name, k.name);
    d.Position = k.position;
    d.Flags = k.flags;
    d.Line = k.line;
    d.Brush = k.brush;
  }
  return s;
}

// ---- The optical tables of the golden block, in block order.

const std::string kLongWave =
    std::string("Szélessávú hullámhossz-osztásos nyaláb, ő és ű betűkkel, 1270-1610 nm"_cp.c_str()).substr(0, 64);
struct GoldenTable {
  const char* identification;
  std::vector<std::pair<int32_t, std::string>> entries;
};
const GoldenTable kTables[OPTICAL_TABLES] = {
    {"Optical-Nature-V9.00",
     {{1, "Egymódusú (SM)"_cp.c_str()}, {2, "Többmódusú (MM)"_cp.c_str()}, {3, "Műanyag szál (POF)"_cp.c_str()}}},
    {"Optical-Size-V9.00",
     {{1, "9/125 µm"_cp.c_str()}, {2, "50/125 µm"_cp.c_str()}, {3, "62,5/125 µm"_cp.c_str()}}},
    {"Optical-Wave-V9.00", {{1, "850 nm"}, {2, "1310 nm"}, {3, "1550 nm"}, {9, kLongWave}}},
    {"Optical-Jack-Type-V9.00", {{1, "LC"}, {2, "SC"}, {4, "ST"}, {7, "E2000 zöld"_cp.c_str()}}},
    {"Optical-Jack-Nature-V9.00", {{1, "Szimplex"}, {2, "Duplex, fűzött"_cp.c_str()}}},
};

class GoldenRecordsTest : public VolmarkTest {
 protected:
  void SetUp() override {
    VolmarkTest::SetUp();
    for (const char* folder : {"TarvoWin32/Template", "TarvoWin32/Projects", "TarvoWin32/Data", "TarvoWin32/Central"})
      std::filesystem::create_directories(drive_.Linux(folder));
  }
  void TearDown() override {
    DataBaseStop();
    VolmarkTest::TearDown();
  }
  MarkerState& Live() { return *reinterpret_cast<MarkerState*>(ell()->MarkerState); }
  // A new field data unit.
  void Field(int unit, const char* path) {
    const int16_t levels[5] = {16, 0, 0, 0, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(unit, path, levels), 0);
  }
  // A stored segment as it lies in the unit; empty when there is none.
  static std::string Segment(int unit, int level, int element, int segment) {
    int count = 0, lengths[16] = {};
    if (DataBaseGetSegmens(unit, level, element, &count, lengths, 16) != 0 || count < segment) return {};
    std::string bytes(static_cast<size_t>(lengths[segment - 1]), '\0');
    int length = 0;
    if (DataBaseSegmensRead(unit, level, element, segment, bytes.data(), static_cast<int>(bytes.size()), &length) != 0)
      return {};
    bytes.resize(static_cast<size_t>(length));
    return bytes;
  }
};

TEST_F(GoldenRecordsTest, TheMarkerStateIsStoredAsTheGoldenRecordAndReadBackWhole) {
  Start();
  ASSERT_EQ(DataBaseStart(window_, "", "C:\\TarvoWin32\\"), 0);
  const std::string golden = Golden("marker_state.bin");
  ASSERT_EQ(golden.size(), 7u + 161u * 6u);  // cut after kind 5, the last named one

  Field(20, "C:\\TarvoWin32\\Projects\\Mezo1.Dat");
  VM(LoadFieldMarkeredPlanState)(20);
  Live() = GoldenMarkers();
  VM(SaveFieldMarkeredPlanState)(20);
  EXPECT_TRUE(SameBytes(Segment(20, 0, 13, 1), golden));

  // Read back from a unit holding the golden record, and stored again into a fresh one.
  Field(21, "C:\\TarvoWin32\\Projects\\Mezo2.Dat");
  ASSERT_EQ(DataBaseSetSegmens(21, 0, 13, 1), 0);
  ASSERT_EQ(DataBaseSegmensWrite(21, 0, 13, 1, golden.data(), static_cast<int>(golden.size())), 0);
  std::memset(&Live(), 0x55, sizeof(MarkerState));
  VM(LoadFieldMarkeredPlanState)(21);
  const MarkerState read = Live();
  EXPECT_TRUE(SameBytes(Bytes(read), Bytes(GoldenMarkers())));
  Field(22, "C:\\TarvoWin32\\Projects\\Mezo3.Dat");
  VM(LoadFieldMarkeredPlanState)(22);
  Live() = read;
  VM(SaveFieldMarkeredPlanState)(22);
  EXPECT_TRUE(SameBytes(Segment(22, 0, 13, 1), golden));
}

TEST_F(GoldenRecordsTest, TheMarkerTemplateIsWrittenAsTheGoldenFileAndReadBackWhole) {
  Start();
  const std::string golden = Golden("marker_template.Markers");
  const char* file = "TarvoWin32/Template/MarkeredPlans.Markers";
  // Written up to the free kind 4: kind 5 stays out of the file.
  const MarkerState set = GoldenMarkers();
  VM(MarkerTemplateWrite)(&set);
  EXPECT_TRUE(SameBytes(ReadFile(file), golden));

  // Read as the defaults: the kinds 0-3 with their names unescaped, nothing selected.
  WriteFile(file, golden);
  MarkerState read;
  std::memset(&read, 0x55, sizeof read);
  VM(MarkerStateDefaults)(&read);
  MarkerState expected = GoldenMarkers();
  expected.SelectedKind = -1;
  std::memset(&expected.Kinds[5], 0, sizeof(MarkerDefinition));
  EXPECT_TRUE(SameBytes(Bytes(read), Bytes(expected)));
  std::filesystem::remove(drive_.Linux(file));
  VM(MarkerTemplateWrite)(&read);
  EXPECT_TRUE(SameBytes(ReadFile(file), golden));
}

TEST_F(GoldenRecordsTest, TheOpticalTablesAreReadAsTheGoldenBlockAndForeignTablesRefused) {
  const std::string golden = Golden("optical_tables.bin");
  ASSERT_EQ(golden.size(), sizeof(OpticalTables));
  auto slice = [&](int index) {
    return golden.substr(static_cast<size_t>(index) * sizeof(OpticalTable), sizeof(OpticalTable));
  };
  // Segments 1-5 the golden tables; 6 the size table, 7 a nature table of 65 entries
  // and 8 one of another edition, each offered as the nature table.
  std::vector<std::string> segments;
  for (int i = 0; i < OPTICAL_TABLES; ++i) segments.push_back(slice(i));
  segments.push_back(slice(1));
  std::string tooMany = slice(0);
  const int32_t count = 65;
  std::memcpy(tooMany.data() + 26, &count, 4);
  segments.push_back(tooMany);
  std::string edition = slice(0);
  std::memcpy(edition.data() + 16, "V9.10", 5);
  segments.push_back(edition);

  ASSERT_EQ(DataBaseStart(window_, "", "C:\\TarvoWin32\\"), 0);
  QualifiedFixture optical;
  optical.kind = 2;
  const char* path = "C:\\TarvoWin32\\Data\\Tarvo-Standard-Optical.Msf";
  ASSERT_EQ(QualifiedFixtureWrite(path, optical), 0);
  int unit = GetFirstFreeUnit();
  ASSERT_EQ(DataBaseUnitOpen(unit, path, 1), 0);
  ASSERT_EQ(DataBaseSetSegmens(unit, 0, 2, static_cast<int>(segments.size())), 0);
  for (size_t i = 0; i < segments.size(); ++i)
    ASSERT_EQ(DataBaseSegmensWrite(unit, 0, 2, static_cast<int>(i + 1), segments[i].data(),
                                   static_cast<int>(segments[i].size())), 0);
  DataBaseUnitClose(unit);
  DataBaseStop();

  Start();
  ASSERT_EQ(DataBaseStart(window_, "", "C:\\TarvoWin32\\"), 0);
  ASSERT_EQ(VM(LoadOpticalDataBase)(window_), 1);
  const auto& tables = *reinterpret_cast<const OpticalTables*>(ell()->OpticalTables);
  EXPECT_TRUE(SameBytes(Bytes(tables), golden));
  const OpticalTable* read[OPTICAL_TABLES] = {&tables.Nature, &tables.Size, &tables.Wave, &tables.JackType,
                                               &tables.JackNature};
  for (int t = 0; t < OPTICAL_TABLES; ++t) {
    SCOPED_TRACE(kTables[t].identification);
    EXPECT_EQ(std::string(read[t]->Identification, 26), Padded(kTables[t].identification, 26));
    ASSERT_EQ(+read[t]->Count, static_cast<int32_t>(kTables[t].entries.size()));
    for (size_t i = 0; i < kTables[t].entries.size(); ++i) {
      EXPECT_EQ(+read[t]->Entries[i].Code, kTables[t].entries[i].first);
      EXPECT_EQ(std::string(read[t]->Entries[i].Text, OPTICAL_TEXT_SIZE),
                Padded(kTables[t].entries[i].second, OPTICAL_TEXT_SIZE));
    }
  }
  // The texts of codes, the entry of 64 characters whole.
  char nature[256], size[256], wave[256];
  EXPECT_EQ(VM(GetOpticalFiberText)(3 | 3 << 16, 9, 0, 0, nature, 256, size, 256, wave, 256), 1);
  EXPECT_STREQ(nature, "Műanyag szál (POF)"_cp.c_str());
  EXPECT_STREQ(size, "62,5/125 µm"_cp.c_str());
  EXPECT_EQ(std::string(wave), kLongWave);
  EXPECT_EQ(VM(GetOpticalJackTypeText)(7 | 2 << 16, 0, 0, nature, 256, size, 256), 1);
  EXPECT_STREQ(nature, "E2000 zöld"_cp.c_str());
  EXPECT_STREQ(size, "Duplex, fűzött"_cp.c_str());

  // Each golden table read on its own is the golden slice; the foreign ones are refused
  // and leave the buffer zero.
  unit = GetFirstFreeUnit();
  ASSERT_EQ(DataBaseUnitOpen(unit, path, 0), 0);
  OpticalTable table;
  for (int segment = 1; segment <= 8; ++segment) {
    SCOPED_TRACE(segment);
    std::memset(&table, 0x55, sizeof table);
    const char* identification = kTables[segment <= OPTICAL_TABLES ? segment - 1 : 0].identification;
    const int32_t result = VM(ReadOpticalData)(unit, segment, &table, identification);
    if (segment <= OPTICAL_TABLES) {
      EXPECT_EQ(result, 0);
      EXPECT_TRUE(SameBytes(Bytes(table), slice(segment - 1)));
    } else {
      EXPECT_NE(result, 0);
      EXPECT_EQ(Bytes(table), std::string(sizeof table, '\0'));
    }
  }
  DataBaseUnitClose(unit);
}

TEST_F(GoldenRecordsTest, TheCableOpticalRecordIsStoredAsTheGoldenRecordAndReadBackWhole) {
  Start();
  const std::string golden = Golden("cable_optical.bin");
  CableOpticalRecord record{};
  record.FiberCode = 2 | 3 << 16;
  record.WaveCode = 3;
  // The modules' part: a text of 28 bytes, two int32, a double and an int16.
  const std::string text = "Gerinc ű-ő kábel"_cp.c_str();
  std::memcpy(record.CableData, text.data(), text.size());
  const int32_t ints[2] = {-7, 0x7F00FF01};
  const double real = 12.75;
  const int16_t small = -2;
  std::memcpy(record.CableData + 28, ints, 8);
  std::memcpy(record.CableData + 36, &real, 8);
  std::memcpy(record.CableData + 44, &small, 2);

  ASSERT_EQ(DataBaseStart(window_, "", "C:\\TarvoWin32\\"), 0);
  const int16_t levels[5] = {2, 8, 0, 0, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(20, "C:\\TarvoWin32\\Data\\Kabel.Msf", levels), 0);
  ASSERT_EQ(VM(SaveCableOpticalData)(20, 3, record), 1);
  EXPECT_TRUE(SameBytes(Segment(20, 1, 3, 2), golden));

  ASSERT_EQ(DataBaseSetSegmens(20, 1, 5, 2), 0);
  ASSERT_EQ(DataBaseSegmensWrite(20, 1, 5, 2, golden.data(), static_cast<int>(golden.size())), 0);
  CableOpticalRecord read{};
  ASSERT_EQ(VM(LoadCableOpticalData)(20, 5, &read), 1);
  EXPECT_TRUE(SameBytes(Bytes(read), Bytes(record)));
  EXPECT_TRUE(VM(IsThisCableOptical)(read.FiberCode, read.WaveCode));
  ASSERT_EQ(VM(SaveCableOpticalData)(20, 6, read), 1);
  EXPECT_TRUE(SameBytes(Segment(20, 1, 6, 2), golden));
}

PlateCutoutAttrib GoldenFilledPlate() {
  PlateCutoutAttrib p{};
  std::memcpy(p.version, "V10.0", 6);
  const int32_t own = 0x00012345;  // the cabinet layout's own int32
  std::memcpy(p.unused6 + 8, &own, 4);
  p.plateLine = LineAttrib{1, 3, 6};
  p.usableLine = LineAttrib{32, 4, 2};
  p.outerCircleLine = LineAttrib{0, 8, 0};
  p.holeCircleLine = LineAttrib{3, 9, 3};
  p.crossLine = LineAttrib{2, 10, 1};
  p.overflowLine = LineAttrib{4, 11, 7};
  p.labelText = TextAttrib{5, 1, 0, 1, 7, 0, 1, 0, 3, 1, 2.25, 6.5, 90.0};
  p.labelFrameLine = LineAttrib{1, 12, 3};
  p.firstRowDistance = 12.5;
  DimensionStyle& d = p.dimension;
  d.dimensionLine = LineAttrib{1, 13, 2};
  d.extensionLine = LineAttrib{2, 14, 1};
  d.text = TextAttrib{6, 0, 1, 0, 1, 1, 0, 0, 2, 0, 1.75, 2.5, 45.0};
  d.arrow = SymbolAttrib{1, 4, 0, 15, 2, 1.25, 3.5};
  d.decimals = 2;
  d.textDistance = 0.75;
  d.rowSpacing = 7.5;
  d.extensionOffset = 2.0;
  d.overrun = 0.5;
  d.flag148 = 1;
  d.paperMillimetres = 0;
  d.keepMeasuredPoints = 1;
  d.flags151 = 0;
  p.fill = 10;
  p.verticalAlign = 2;
  p.placement = 0x0123;
  p.options = 0x0E99;
  p.centreCross = 0;
  p.locks = 3;
  p.width = 800.5;
  p.height = 600.25;
  p.top = 25;
  p.bottom = 35;
  p.right = 45;
  p.left = 55;
  p.gap = 12.5;
  p.carried = 0x1234;
  return p;
}

TEST_F(GoldenRecordsTest, ThePlateCutoutDefaultsAndAFilledRecordAreTheGoldenImages) {
  Start();
  const std::string defaults = Golden("plate_cutout_default.bin");
  const std::string filled = Golden("plate_cutout_filled.bin");
  constexpr size_t kSecondBlock = 497, kStateSize = 955;

  // The database state record's second block and the dialog's Defaults button.
  uint8_t state[kStateSize];
  std::memset(state, 0xEE, sizeof state);
  VM(LoadDataGrafState)(state);
  EXPECT_TRUE(SameBytes(std::string(reinterpret_cast<char*>(state) + kSecondBlock, defaults.size()), defaults));
  host_->DrawingSettingsRecord->DrawingScale = 1.0;
  AutomationAnswerDialog("Lemez_KivagasTerv_Box", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 1120);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  PlateCutoutAttrib plate{};
  ASSERT_EQ(VM(SetPlateCutOutWiew)(window_, &plate, nullptr), 1);
  EXPECT_TRUE(SameBytes(Bytes(plate), defaults));

  // A filled record, stored in "Segbase.Ini" and read back through the state loader.
  EXPECT_TRUE(SameBytes(Bytes(GoldenFilledPlate()), filled));
  std::memcpy(state + kSecondBlock, filled.data(), filled.size());
  state[0] = 0;
  VM(SaveDataState)("C:\\TarvoWin32\\Data\\Segbase.Ini", state, kStateSize);
  EXPECT_TRUE(SameBytes(ReadFile("TarvoWin32/Data/Segbase.Ini").substr(kSecondBlock), filled));
  uint8_t read[kStateSize];
  VM(LoadDataBaseState)("C:\\TarvoWin32\\Data\\", read);
  EXPECT_TRUE(SameBytes(std::string(reinterpret_cast<char*>(read) + kSecondBlock, filled.size()), filled));
  read[0] = 1;
  VM(SaveDataState)("C:\\TarvoWin32\\Data\\Segbase.Ini", read, kStateSize);
  EXPECT_TRUE(SameBytes(ReadFile("TarvoWin32/Data/Segbase.Ini").substr(kSecondBlock), filled));

  // A second block of another edition gives way to the golden defaults.
  std::string older = ReadFile("TarvoWin32/Data/Segbase.Ini");
  std::memcpy(older.data() + kSecondBlock, "V9.00", 6);
  WriteFile("TarvoWin32/Data/Segbase.Ini", older);
  VM(LoadDataBaseState)("C:\\TarvoWin32\\Data\\", read);
  EXPECT_TRUE(SameBytes(std::string(reinterpret_cast<char*>(read) + kSecondBlock, defaults.size()), defaults));
}

TEST(GoldenBusWireTest, ALargeV800RecordConvertsToTheGoldenLargeForm) {
  using volmark::BusWireLargeRecord;
  const std::string old = Golden("bus_wire_v800.bin");
  const std::string converted = Golden("bus_wire_v800_converted.bin");
  ASSERT_EQ(old.size(), volmark::kBusWireLargeV800Size);
  ASSERT_EQ(converted.size(), sizeof(BusWireLargeRecord));

  // As the reader leaves the buffer: reset, then the shorter old record read over it.
  auto record = std::make_unique<BusWireLargeRecord>();
  volmark::BusWireLargeReset(*record);
  std::memcpy(record.get(), old.data(), old.size());
  volmark::BusWireLargeFromV800(*record, true);
  EXPECT_TRUE(SameBytes(Bytes(*record), converted));

  // The converted record read through the large form's fields.
  std::memcpy(record.get(), converted.data(), converted.size());
  const BusWireLargeRecord& r = *record;
  EXPECT_STREQ(r.small.version, "V10.0");
  EXPECT_EQ(r.small.group[9], 1);
  EXPECT_EQ(r.small.group[254], 2);
  EXPECT_STREQ(r.small.groupName[1], "Segéd & vezérlő"_cp.c_str());
  EXPECT_EQ(r.small.groupOrder[1], 2);
  EXPECT_EQ(r.small.order[9], 3);
  EXPECT_EQ(std::string(r.small.name[9], 11), "Fővezeték-1"_cp.c_str());
  EXPECT_EQ(std::string(r.small.text[9], 33), "Tartalék sín, kettős táplálású ág"_cp.c_str());
  EXPECT_EQ(r.utility.utilityCode[9], 32767);
  EXPECT_EQ(+r.utility.typeNumber[9], -32768);
  EXPECT_EQ(+r.utility.nominalNumber[9], 0x1234);
  EXPECT_EQ(std::string(r.utility.typeName[9], 37), Padded("rövid-szöveg-21-kar.."_cp.c_str(), 37));
  EXPECT_EQ(std::string(r.utility.nominalText[9], 63), Padded("hosszú szöveg: 39 karakter, ű és ő ...."_cp.c_str(), 63));
  EXPECT_STREQ(r.small.name[1], "");  // an old record's empty name stays empty
  for (int w = 0; w < kBusWires; ++w) EXPECT_EQ(r.utility.manufacturer[w][0], 0) << w;

  // In the small form the old record is only restamped.
  volmark::BusWireLargeReset(*record);
  std::memcpy(record.get(), old.data(), sizeof(BusWireRecord));
  volmark::BusWireLargeFromV800(*record, false);
  std::string restamped = old.substr(0, sizeof(BusWireRecord));
  std::memcpy(restamped.data(), "V10.0", 6);
  EXPECT_TRUE(SameBytes(Bytes(record->small), restamped));
}

}  // namespace
