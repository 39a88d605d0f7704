// The terminal catalogue's services over a small maker catalogue written by the test:
// the record readers and rail texts, the row colours and the online button's pixels,
// the item picture written, shown and removed (or the user told why not), and the rows
// of the hover window.
#include <gtest/gtest.h>

#include "stores/field_unit.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

#include "../../../segbase/tests/segbase_fixture.h"
#include "base_state.h"
#include "platform_paths.h"
#include "record_buffer_layout.h"
#include "stores/catalogue_records.h"
#include "stores/places.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "cableentry/type_attribute_list.h"
#include "volmarkmain.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

constexpr int kUnit = 20;
std::vector<std::string> g_boxes;

// The module's message box: what the user would read, with a string id's text where
// the test's resources would give it.
int32_t BoxRecord(HWND, HINSTANCE, int32_t id, const char* text, int32_t, int32_t) {
  std::string shown = text ? text : "";
  if (id == 1408) shown = "Nincs kép a '" + shown + "' sorkapocshoz!";
  g_boxes.push_back(cp1250::ToUtf8(shown));
  return IDOK;
}

class TerminalCatalogueTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("Work"));
    std::snprintf(host_.WorkFolderPrefix, sizeof host_.WorkFolderPrefix, "%s", "C:\\Work\\");
    host_.MouseModeBits = 0x40;
    terminalcatalogue::TerminalCatalogueBind(&host_, nullptr, BoxRecord);
    g_boxes.clear();
    owner_ = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    const int16_t levels[5] = {12, 16, 16, 16, 0};  // level 0: the lists and the function lists
    ASSERT_EQ(DataBaseUnitNewOpen(kUnit, "C:\\Data\\Katalogus.Msf", levels), 0);
  }
  void TearDown() override {
    DataBaseUnitClose(kUnit);
    DestroyWindow(owner_);
    terminalcatalogue::TerminalCatalogueBind(nullptr, nullptr);
    SegbaseTest::TearDown();
  }
  void Segment(int level, int element, int segment, const void* data, int size) {
    int count = 0;
    int lengths[16] = {};
    DataBaseGetSegmens(kUnit, level, element, &count, lengths, 16);
    if (count < segment) {
      ASSERT_EQ(DataBaseSetSegmens(kUnit, level, element, segment), 0);
    }
    ASSERT_EQ(DataBaseSegmensWrite(kUnit, level, element, segment, data, size), 0);
  }
  static bool Shown(const char* textUtf8) {
    for (const std::string& box : g_boxes)
      if (box.find(textUtf8) != std::string::npos) return true;
    return false;
  }
  ApplDllVezMu host_{};
  HWND owner_ = nullptr;
};

TEST_F(TerminalCatalogueTest, RecordsAreReadOrClearedAndRailTextsFollowTheMaker) {
  terminalcatalogue::TypeDataRecord type{};
  std::memcpy(type.nominalCurrent, "24", 2);
  type.rail = 2;
  type.functions = 0x02;
  Segment(2, 3, 3, &type, sizeof type);
  terminalcatalogue::TypeDataRecord back{};
  back.rail = 9;
  EXPECT_EQ(TypeDataRead(kUnit, 3, &back), 0);
  EXPECT_STREQ(back.nominalCurrent, "24");
  EXPECT_EQ(TypeDataRead(kUnit, 0, &back), 1);
  EXPECT_EQ(back.rail, 0);  // cleared
  EXPECT_EQ(TypeDataRead(8, 3, &back), 1);

  struct Case {
    uint8_t rail, functions;
    int32_t maker;
    const char* text;
  };
  const Case cases[] = {{1, 0, 1, "TS 32"}, {2, 0, 2, "TS 35"}, {1, 0x02, 2, "TS 32-"}, {2, 0, 3, "NS 35"},
                        {1, 0, 3, "_"},     {0, 0, 1, "_"},     {2, 0x02, 3, "NS 35-"}};
  for (const Case& c : cases) {
    terminalcatalogue::TypeDataRecord d{};
    d.rail = c.rail;
    d.functions = c.functions;
    EXPECT_EQ(RailText(d, c.maker, "_"), c.text) << int(c.rail) << " " << c.maker;
  }
}

TEST_F(TerminalCatalogueTest, ItemReadersRefuseProjectUnitsAndMissingElementsAndFitStoredLengths) {
  // Units 0 to 8 are the project's and the field's: nothing is read, the record zero.
  terminalcatalogue::NominalDataRecord nominal{};
  nominal.colour[0] = 'x';
  Segment(3, 4, 4, "szürke", 7);
  EXPECT_EQ(terminalcatalogue::NominalDataRead(8, 4, reinterpret_cast<uint8_t*>(&nominal)), 1);
  EXPECT_EQ(nominal.colour[0], 0);
  EXPECT_EQ(terminalcatalogue::NominalDataRead(kUnit, 0, reinterpret_cast<uint8_t*>(&nominal)), 1);
  // A short segment leaves the rest zero; a long one is cut at the record's size.
  nominal.packageQuantity = 7;
  EXPECT_EQ(terminalcatalogue::NominalDataRead(kUnit, 4, reinterpret_cast<uint8_t*>(&nominal)), 0);
  EXPECT_STREQ(nominal.colour, "szürke");
  EXPECT_EQ(nominal.packageQuantity, 0);
  std::vector<uint8_t> longer(500, 0);
  std::memcpy(longer.data(), "kék", 4);
  longer[80] = 50;   // package quantity of a terminal item
  longer[117] = 1;   // no longer recommended
  longer[426] = 'v';
  longer[427] = 'x';  // beyond the record
  Segment(3, 5, 4, longer.data(), static_cast<int>(longer.size()));
  terminalcatalogue::TerminalDataRecord terminal{};
  EXPECT_EQ(terminalcatalogue::TerminalDataRead(kUnit, 5, reinterpret_cast<uint8_t*>(&terminal)), 0);
  EXPECT_STREQ(terminal.colour, "kék");
  EXPECT_EQ(terminal.packageQuantity, 50);
  EXPECT_EQ(terminal.lifeCycle, 1);
  EXPECT_EQ(terminal.description[127], 'v');

  // The terminals an accessory fits: none for no count, the stored ones else.
  std::vector<terminalcatalogue::AssignedTerminalEntry> assigned(512);
  terminalcatalogue::AssignedTerminalEntry stored[2] = {{"WDU 2.5", 0x02}, {"WDU 4", 0x03}};
  Segment(3, 4, 5, stored, sizeof stored);
  assigned[0].rails = 9;
  EXPECT_EQ(terminalcatalogue::AssignedTerminalsRead(kUnit, 4, 0, assigned.data()), 0);
  EXPECT_EQ(assigned[0].rails, 0);
  EXPECT_EQ(terminalcatalogue::AssignedTerminalsRead(8, 4, 2, assigned.data()), 1);
  EXPECT_EQ(terminalcatalogue::AssignedTerminalsRead(kUnit, 0, 2, assigned.data()), 1);
  EXPECT_EQ(terminalcatalogue::AssignedTerminalsRead(kUnit, 4, 2, assigned.data()), 0);
  EXPECT_STREQ(assigned[1].code, "WDU 4");
  EXPECT_EQ(assigned[1].rails, 3);

  // The module's type record: "?" texts when cleared, read without a unit check.
  terminalcatalogue::TypeDataRecord type{};
  std::memcpy(type.nominalVoltage, "800", 4);
  Segment(2, 6, 3, &type, sizeof type);
  EXPECT_EQ(terminalcatalogue::ApparatTypeDataRead(kUnit, 0), -1);
  EXPECT_STREQ(terminalcatalogue::CurrentTypeData().nominalCurrent, "?");
  EXPECT_STREQ(terminalcatalogue::CurrentTypeData().nominalVoltage, "?");
  EXPECT_STREQ(terminalcatalogue::CurrentTypeData().crossSection, "?");
  EXPECT_GE(terminalcatalogue::ApparatTypeDataRead(kUnit, 6), 0);
  EXPECT_STREQ(terminalcatalogue::CurrentTypeData().nominalVoltage, "800");
  EXPECT_STREQ(terminalcatalogue::CurrentTypeData().nominalCurrent, "");

  // A symbol element's header: level 2 of the first kind of symbol database, level 1 of
  // the others.
  const uint8_t first[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, other[10] = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
  Segment(2, 7, 3, first, 10);
  Segment(1, 7, 3, other, 10);
  uint8_t header[10] = {};
  EXPECT_GE(terminalcatalogue::SymbolElementHeaderRead(kUnit, 1, 7, header), 0);
  EXPECT_EQ(header[0], 1);
  EXPECT_GE(terminalcatalogue::SymbolElementHeaderRead(kUnit, 2, 7, header), 0);
  EXPECT_EQ(header[0], 10);
  EXPECT_EQ(terminalcatalogue::SymbolElementHeaderRead(kUnit, 2, 0, header), 0);
  EXPECT_EQ(header[0], 0);

  terminalcatalogue::SymbolSelectionClear();
  EXPECT_EQ(terminalcatalogue::CurrentSymbolSelection().kind, 255);
  EXPECT_EQ(terminalcatalogue::CurrentSymbolSelection().number, -1);
  EXPECT_STREQ(terminalcatalogue::CurrentSymbolSelection().name, "Nincs elnevezve...");
}

TEST_F(TerminalCatalogueTest, TypeCodesAndTheCodeIndexFallBackToNoneOnUnexpectedLengths) {
  struct Code {
    int element;
    const char* stored;
    int size;
    const char* code;
  } codes[] = {{3, "AB", 3, "?"}, {4, "ABCx", 4, "ABC"}};
  for (const Code& c : codes) {
    Segment(2, c.element, 4, c.stored, c.size);
    EXPECT_GE(terminalcatalogue::TypeCodeRead(kUnit, c.element), 0);
    EXPECT_STREQ(terminalcatalogue::CurrentTypeCode(), c.code) << c.element;
  }
  EXPECT_EQ(terminalcatalogue::TypeCodeRead(kUnit, 0), -1);
  EXPECT_STREQ(terminalcatalogue::CurrentTypeCode(), "?");

  terminalcatalogue::TypeCodeEntry entries[10] = {{5, "K01"}, {6, "K02"}};
  struct Index {
    int16_t count;
    int entriesBytes;
    int32_t listed;
  } indexes[] = {{2, 12, 2}, {2049, 12, 0}, {-1, 12, 0}, {10, 54, 0}};
  for (const Index& c : indexes) {
    SCOPED_TRACE(c.count);
    Segment(0, 1, 2, &c.count, sizeof c.count);
    Segment(0, 1, 3, entries, c.entriesBytes);
    EXPECT_GE(terminalcatalogue::TypeCodeIndexRead(kUnit), 0);
    EXPECT_EQ(terminalcatalogue::TypeCodeIndexCount(), c.listed);
    ASSERT_NE(terminalcatalogue::TypeCodeIndexEntries(), nullptr);  // kept even when the length is wrong
  }
  Segment(0, 1, 2, &indexes[0].count, sizeof indexes[0].count);
  Segment(0, 1, 3, entries, 12);
  terminalcatalogue::TypeCodeIndexRead(kUnit);
  EXPECT_EQ(terminalcatalogue::TypeCodeIndexEntries()[1].device, 6);
  EXPECT_STREQ(terminalcatalogue::TypeCodeIndexEntries()[1].sign, "K02");
}

TEST_F(TerminalCatalogueTest, TypeAttributesComeFromEitherHeadFormAndTheListIsReadWhateverTheHead) {
  auto head = [](const char* version, const char* a, const char* b, const char* c) {
    std::vector<uint8_t> bytes(79, 0);
    std::memcpy(bytes.data(), version, std::strlen(version));
    const char* names[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) std::memcpy(bytes.data() + 16 + 21 * i, names[i], std::strlen(names[i]));
    return bytes;
  };
  std::vector<uint8_t> old(33, 0);
  std::memcpy(old.data(), "Aram [A]xyzFesz. [V]ab12345678901", 33);  // three names of 11 characters
  struct Case {
    const char* what;
    std::vector<uint8_t> stored;
    const char* names[3];
  } cases[] = {
      {"current head", head("Attribute_V10.0", "In [A]", "Un [V]", "Keresztmetszet"), {"In [A]", "Un [V]", "Keresztmetszet"}},
      {"other version", head("Attribute_V10.1", "In [A]", "Un [V]", "x"), {"?", "?", "?"}},
      {"older form", old, {"Aram [A]xyz", "Fesz. [V]ab", "12345678901"}},
      {"other length", std::vector<uint8_t>(50, 'a'), {"?", "?", "?"}},
  };
  std::string list = "<Attributs><Attrib0>";
  list.append("Szín"_cp.c_str()).append("</Attrib0><Attrib2>").append(40, 'h');
  list.append("</Attrib2><Attrib3>nyitott</Attributs>");
  Segment(2, 7, 5, list.c_str(), static_cast<int>(list.size()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Segment(2, 7, 3, c.stored.data(), static_cast<int>(c.stored.size()));
    std::memset(cableentry::TypeAttributeList(), 'x', sizeof(cableentry::TypeAttributeTable));
    EXPECT_GE(terminalcatalogue::TypeAttributesRead(kUnit, 7), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cp1250::ToUtf8(CatalogueRecords().attributes[i]), c.names[i]) << i;
    EXPECT_EQ(cp1250::ToUtf8(cableentry::TypeAttributeList()[0]), "Szín");
    EXPECT_EQ(cableentry::TypeAttributeList()[1][0], 0);
    EXPECT_EQ(std::string(cableentry::TypeAttributeList()[2]), std::string(35, 'h'));  // cut to its slot
    EXPECT_EQ(cableentry::TypeAttributeList()[3][0], 0);  // never closed
  }
  // No element: the head is cleared and nothing read; a group without a list has an empty one.
  EXPECT_EQ(terminalcatalogue::TypeAttributesRead(kUnit, 0), -1);
  EXPECT_STREQ(CatalogueRecords().attributes[0], "?");
  Segment(2, 8, 3, cases[0].stored.data(), 79);
  EXPECT_GE(terminalcatalogue::TypeAttributesRead(kUnit, 8), 0);
  EXPECT_STREQ(CatalogueRecords().attributes[0], "In [A]");
  EXPECT_EQ(cableentry::TypeAttributeList()[0][0], 0);
}

TEST_F(TerminalCatalogueTest, SymbolIndexCountsOutsideTheirRangeOrOfAnotherLengthGiveAnEmptyIndex) {
  std::vector<SymbolIndexEntry> stored(38);
  for (int i = 0; i < 38; ++i) {
    stored[i].number = static_cast<int16_t>(i + 1);
    std::snprintf(stored[i].name, sizeof stored[i].name, "Szimbolum %i", i + 1);
  }
  struct Case {
    int kind, element;
    int16_t word;
    int entries;
    int32_t listed;
  } cases[] = {{2, 1, 38, 38, 38}, {1, 2, 3, 3, 3}, {2, 1, 2049, 38, 0}, {2, 1, -1, 38, 0}, {2, 1, 38, 37, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    ASSERT_EQ(DataBaseJellemzoWrite(kUnit, 0, c.element, &c.word, 1), 0);
    Segment(0, c.element, 1, stored.data(), c.entries * static_cast<int>(sizeof(SymbolIndexEntry)));
    EXPECT_GE(terminalcatalogue::SymbolIndexRead(kUnit, c.kind), 0);
    EXPECT_EQ(terminalcatalogue::SymbolIndexCount(), c.listed);
    if (c.listed > 0) {
      EXPECT_STREQ(terminalcatalogue::SymbolIndexEntries()[c.listed - 1].name, stored[c.listed - 1].name);
    }
  }
  // Groups whole, links for the entries read; the block freed twice harmlessly.
  std::vector<uint8_t> groups(terminalcatalogue::kSymbolIndexGroupsSize, 7), links(38 * 8, 9);
  Segment(0, 2, 3, groups.data(), static_cast<int>(groups.size()));
  Segment(0, 2, 4, links.data(), static_cast<int>(links.size()));
  EXPECT_GE(terminalcatalogue::SymbolIndexRead(kUnit, 1), 0);  // 3 entries
  EXPECT_GE(terminalcatalogue::SymbolIndexGroupsRead(kUnit, 1), 0);
  EXPECT_GE(terminalcatalogue::SymbolIndexLinksRead(kUnit, 1), 0);
  EXPECT_EQ(terminalcatalogue::SymbolIndexGroups()[terminalcatalogue::kSymbolIndexGroupsSize - 1], 7);
  EXPECT_EQ(terminalcatalogue::SymbolIndexLinks()[23], 9);
  EXPECT_EQ(terminalcatalogue::SymbolIndexLinks()[24], 0);
  terminalcatalogue::SymbolIndexFree();
  terminalcatalogue::SymbolIndexFree();
  EXPECT_EQ(terminalcatalogue::SymbolIndexEntries(), nullptr);

  // The list buffers: taken zero-filled in their sizes, freed twice harmlessly.
  terminalcatalogue::TerminalListBuffersFree();
  ASSERT_EQ(terminalcatalogue::TerminalListBuffersAlloc(), 0);
  for (int i = 0; i < terminalcatalogue::kTerminalListBuffers; ++i) {
    const uint8_t* buffer = TerminalListBuffer(static_cast<terminalcatalogue::TerminalListBufferKind>(i));
    ASSERT_NE(buffer, nullptr);
    const size_t size = i % 3 == 2 ? 1721 : 5911;
    EXPECT_EQ(std::count(buffer, buffer + size, 0), static_cast<long>(size));
  }
  terminalcatalogue::TerminalListBuffersFree();
  terminalcatalogue::TerminalListBuffersFree();
  EXPECT_EQ(TerminalListBuffer(terminalcatalogue::kAccessoryCodeList), nullptr);
}

TEST_F(TerminalCatalogueTest, SymbolDataIsKeptOnlyUnderItsVersionAndDrawingsKeepTheirHead) {
  std::vector<uint8_t> data(terminalcatalogue::kSymbolDataSize, 7), back(terminalcatalogue::kSymbolDataSize, 1);
  struct Case {
    const char* version;
    bool kept;
  } cases[] = {{"V10.0", true}, {"V10.0x", false}, {"V9.00", false}};
  for (const Case& c : cases) {
    std::memset(data.data(), 0, 8);
    std::memcpy(data.data(), c.version, std::strlen(c.version) + 1);
    Segment(1, 3, 10, data.data(), static_cast<int>(data.size()));
    terminalcatalogue::SymbolDataV10Read(kUnit, 1, 3, back.data());
    EXPECT_EQ(back[100], c.kept ? 7 : 0) << c.version;
  }

  // A drawing of used length 0 is stored as its 13 bytes; read back, 13 bytes leave
  // the used length as it was, more give it the stored length less 13.
  std::vector<uint8_t> memory(256, 0);
  RecordPosition position{};
  RecordBufferDesc buffer{};
  buffer.data = memory.data();
  buffer.position = &position;
  buffer.memoryCapacity = static_cast<int32_t>(memory.size());
  ASSERT_EQ(DataBaseSetSegmens(kUnit, 1, 4, 1), 0);
  terminalcatalogue::DrawingSegmentWrite(kUnit, 1, 4, 1, &buffer);
  int count = 0, lengths[16] = {};
  DataBaseGetSegmens(kUnit, 1, 4, &count, lengths, 16);
  ASSERT_GE(count, 1);
  EXPECT_EQ(lengths[0], 13);
  position.end = 55;
  terminalcatalogue::DrawingSegmentRead(kUnit, 1, 4, 1, &buffer);
  EXPECT_EQ(position.end, 55);
  Segment(1, 5, 1, data.data(), 40);
  terminalcatalogue::DrawingSegmentRead(kUnit, 1, 5, 1, &buffer);
  EXPECT_EQ(position.end, 27);
  terminalcatalogue::DrawingSegmentRead(kUnit, 1, 0, 1, &buffer);
  EXPECT_EQ(position.end, 27);
}

// A layout symbol's drawing record: its name alignment preset from the database state's
// place text attribute (kept by a record stored too short to hold it), and its extent
// and the view window, one taken from the other, only with the host record bound.
TEST_F(TerminalCatalogueTest, ASymbolDrawRecordTakesTheViewWindowOrGivesItItsExtent) {
  std::vector<uint8_t> state(terminalcatalogue::kDatabaseStateSize);
  LoadDataGrafState(state.data());
  const int32_t alignment = 7;
  std::memcpy(&state[terminalcatalogue::kDatabaseStatePlaceText + offsetof(TextAttrib, alignment)], &alignment, 4);
  state[0] = 1;
  SaveDataState("C:\\Data\\Segbase.Ini", state.data(), terminalcatalogue::kDatabaseStateSize);
  terminalcatalogue::CatalogueDatabaseStateLoad("C:\\Data\\");
  BaseState base{};
  host_.BaseStateRecord = &base;
  const double view[4] = {-100, -50, 300, 250};
  auto viewSet = [&] {
    std::memcpy(base.ViewRect, view, sizeof view);
    std::memset(base.PasteFrame, 0, sizeof base.PasteFrame);
  };
  auto window = [](const double* w) { return std::vector<double>(w, w + 4); };

  PlaceSymbolRecord stored{};
  stored.sizeX = 45;
  Segment(1, 6, 2, &stored, 36);  // the sizes, no alignment
  viewSet();
  terminalcatalogue::SymbolDrawDataRead(kUnit, 1, 6, 2);
  const PlaceSymbolRecord& r = terminalcatalogue::CurrentSymbolDrawRecord();
  EXPECT_EQ(r.labelAlignment, 7) << "the preset, which the short record does not reach";
  EXPECT_EQ(r.sizeX, 45);
  EXPECT_EQ(std::vector<float>(r.extent, r.extent + 4), (std::vector<float>{-100, 300, -50, 250}));
  EXPECT_EQ(window(base.PasteFrame), window(view));
  EXPECT_EQ(window(base.ViewRect), window(view));

  stored.extent[0] = 10, stored.extent[1] = 50, stored.extent[2] = 20, stored.extent[3] = 80;
  stored.labelAlignment = 2;
  Segment(1, 7, 2, &stored, sizeof stored);
  viewSet();
  terminalcatalogue::SymbolDrawDataRead(kUnit, 1, 7, 2);
  EXPECT_EQ(r.labelAlignment, 2);
  EXPECT_EQ(window(base.ViewRect), (std::vector<double>{10, 20, 50, 80}));
  EXPECT_EQ(window(base.PasteFrame), (std::vector<double>{10, 20, 50, 80}));

  // No element: nothing read, the view window taken; no host record: no exchange.
  viewSet();
  terminalcatalogue::SymbolDrawDataRead(kUnit, 1, 0, 2);
  EXPECT_EQ(r.sizeX, 0);
  EXPECT_EQ(r.extent[1], 300);
  terminalcatalogue::TerminalCatalogueBind(nullptr, nullptr, BoxRecord);
  viewSet();
  terminalcatalogue::SymbolDrawDataRead(kUnit, 1, 7, 2);
  EXPECT_EQ(r.extent[1], 50);
  EXPECT_EQ(window(base.ViewRect), window(view));
  EXPECT_EQ(base.PasteFrame[2], 0);
  host_.BaseStateRecord = nullptr;
}

TEST_F(TerminalCatalogueTest, CircuitSymbolsUpTo2048ComeFromTheCircuitSymbolDatabase) {
  const int16_t levels[5] = {4, 2100, 2100, 16, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(4, "C:\\Data\\Szimbolum.Msf", levels), 0);
  ASSERT_EQ(DataBaseSetSegmens(4, 1, 2048, 1), 0);
  ASSERT_EQ(DataBaseSegmensWrite(4, 1, 2048, 1, "rajz2048", 9), 0);
  ASSERT_EQ(DataBaseSetSegmens(4, 1, 1, 1), 0);
  ASSERT_EQ(DataBaseSegmensWrite(4, 1, 1, 1, "rajz0001", 9), 0);
  std::vector<uint8_t> buffer(terminalcatalogue::kDrawingSegmentMost, 0);
  terminalcatalogue::CircuitSymbolDrawingRead(2048, buffer.data());
  EXPECT_STREQ(reinterpret_cast<const char*>(buffer.data()), "rajz2048");
  // 2049 is the first symbol of the qualified database, which is not open here: nothing
  // is read in its place.
  std::memset(buffer.data(), 0, 16);
  terminalcatalogue::CircuitSymbolDrawingRead(2049, buffer.data());
  EXPECT_EQ(buffer[0], 0);
  DataBaseUnitClose(4);
}

// A function list as a catalogue stores it: its head (with or without "V9.10") and the
// entries' bytes.
std::vector<uint8_t> FunctionList(int16_t kind, int16_t count, bool current, const std::vector<uint8_t>& entries) {
  std::vector<uint8_t> bytes(current ? 10 : 4, 0);
  std::memcpy(bytes.data(), &kind, 2);
  std::memcpy(bytes.data() + 2, &count, 2);
  if (current) std::memcpy(bytes.data() + 4, "V9.10", 6);
  bytes.insert(bytes.end(), entries.begin(), entries.end());
  return bytes;
}

TEST_F(TerminalCatalogueTest, FunctionListsAreClampedRefusedOrBroughtFromTheOlderLayout) {
  struct Case {
    int element;
    int16_t kind, count;
    size_t entryBytes;
    int32_t result;
    int16_t listed;
  } cases[] = {
      {3, 2, 3831, 10 * 636, 2, 3830},  // more than a list holds
      {4, 1, -5, 0, 1, 0},                // an empty list of its kind
      {5, 7, 1, 636, -1, 0},              // no such kind
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    const std::vector<uint8_t> bytes = FunctionList(c.kind, c.count, true, std::vector<uint8_t>(c.entryBytes, 1));
    Segment(0, c.element, 1, bytes.data(), static_cast<int>(bytes.size()));
    EXPECT_EQ(terminalcatalogue::FunctionListRead(kUnit, c.element), c.result);
    if (c.result > 0) {
      ASSERT_NE(terminalcatalogue::FunctionListLoaded(), nullptr);
      EXPECT_EQ(terminalcatalogue::FunctionListLoaded()->count, c.listed);
    } else {
      EXPECT_EQ(terminalcatalogue::FunctionListLoaded(), nullptr);
    }
  }
  EXPECT_EQ(terminalcatalogue::FunctionListRead(kUnit, 2), -1);
  EXPECT_EQ(terminalcatalogue::FunctionListRead(8, 3), -1);

  // The older layout: two sets of 202 bytes, and an item of 186 bytes.
  std::vector<uint8_t> sets(2 * 202, 0);
  for (int i = 0; i < 2; ++i) {
    uint8_t* set = sets.data() + 202 * i;
    std::memcpy(set + 46, "ABCDEFGHIJ", 11);           // the first group's item name
    set[57] = static_cast<uint8_t>(10 + i);            // its item element
    std::memcpy(set + 59 + 23, "WDU 2.5", 8);          // the second group's type name
    std::memcpy(set + 177, "Híd", 4);
    set[198] = 6;                                      // terminal type
    set[200] = static_cast<uint8_t>(3 + i);            // capacity
  }
  std::vector<uint8_t> old = FunctionList(1, 2, false, sets);
  Segment(0, 6, 1, old.data(), static_cast<int>(old.size()));
  ASSERT_EQ(terminalcatalogue::FunctionListRead(kUnit, 6), 1);
  EXPECT_STREQ(terminalcatalogue::FunctionListLoaded()->version, "V9.10");
  EXPECT_EQ(terminalcatalogue::FunctionListLoaded()->count, 2);
  ASSERT_NE(terminalcatalogue::FunctionSetList(), nullptr);
  EXPECT_EQ(terminalcatalogue::FunctionItemList(), nullptr);
  const terminalcatalogue::FunctionSetEntry& second = terminalcatalogue::FunctionSetList()[1];
  EXPECT_STREQ(second.items[0].itemName, "ABCDEFGHIJ");
  EXPECT_EQ(second.items[0].item, 11);
  EXPECT_STREQ(second.items[1].typeName, "WDU 2.5");
  EXPECT_STREQ(second.name, "Híd");
  EXPECT_EQ(second.terminalType, 6);
  EXPECT_EQ(second.capacity, 4);
  const uint8_t* tail = reinterpret_cast<const uint8_t*>(&second) + 232;
  EXPECT_TRUE(std::all_of(tail, tail + 312, [](uint8_t b) { return b == 0; }));

  std::vector<uint8_t> item(186, 0);
  std::memcpy(item.data() + 82, "szürke", 7);
  const double width = 5.1;
  std::memcpy(item.data() + 154, &width, 8);
  item[178] = 9;
  old = FunctionList(2, 1, false, item);
  Segment(0, 7, 1, old.data(), static_cast<int>(old.size()));
  ASSERT_EQ(terminalcatalogue::FunctionListRead(kUnit, 7), 2);
  ASSERT_NE(terminalcatalogue::FunctionItemList(), nullptr);
  EXPECT_EQ(terminalcatalogue::FunctionSetList(), nullptr);
  EXPECT_STREQ(terminalcatalogue::FunctionItemList()[0].colour, "szürke");
  EXPECT_EQ(terminalcatalogue::FunctionItemList()[0].width, 5.1);
  EXPECT_EQ(terminalcatalogue::FunctionItemList()[0].valueA, 9);
  EXPECT_EQ(terminalcatalogue::FunctionItemList()[0].converted, 1);
}

TEST_F(TerminalCatalogueTest, RowColoursOfTheMakerLists) {
  struct Case {
    UINT state;
    bool flagged, placeholder;
    COLORREF back, fore;
  };
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const Case cases[] = {
      {ODS_SELECTED, false, false, RGB(0, 120, 215), RGB(255, 255, 255)},
      {ODS_SELECTED, true, false, RGB(0, 120, 215), RGB(255, 212, 168)},
      {ODS_SELECTED | ODS_DISABLED, false, false, RGB(128, 128, 128), RGB(0, 0, 127)},
      {ODS_FOCUS, false, false, RGB(127, 127, 127), RGB(0, 0, 0)},
      {0, false, true, RGB(192, 192, 192), RGB(255, 0, 0)},
      {0, true, false, RGB(255, 212, 168), RGB(0, 0, 0)},
      {0, false, false, window, RGB(0, 0, 0)},
      {ODS_DISABLED, false, false, RGB(192, 192, 192), RGB(0, 0, 0)},
  };
  for (const Case& c : cases) {
    COLORREF back = 1, fore = 1;
    terminalcatalogue::CatalogueRowColours(c.state, c.flagged, c.placeholder, &back, &fore);
    EXPECT_EQ(back, c.back) << c.state << c.flagged << c.placeholder;
    EXPECT_EQ(fore, c.fore) << c.state << c.flagged << c.placeholder;
  }
}

TEST_F(TerminalCatalogueTest, TheOnlineButtonIsYellowWithARaisedFrameAndGreyWhenDisabled) {
  HWND button = CreateWindowExA(0, "BUTTON", "x", WS_CHILD | BS_OWNERDRAW, 0, 0, 40, 14, owner_, nullptr, nullptr,
                                nullptr);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 14);
  SelectObject(dc, bitmap);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.hwndItem = button;
  item.hDC = dc;
  item.rcItem = RECT{0, 0, 40, 14};
  terminalcatalogue::LinkButtonDraw(&item);
  EXPECT_EQ(GetPixel(dc, 20, 3), RGB(236, 236, 154));
  EXPECT_EQ(GetPixel(dc, 0, 5), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 39, 5), RGB(105, 105, 105));
  EXPECT_EQ(GetPixel(dc, 38, 5), RGB(160, 160, 160));
  item.itemState = ODS_DISABLED | ODS_SELECTED;
  terminalcatalogue::LinkButtonDraw(&item);
  EXPECT_EQ(GetPixel(dc, 20, 3), RGB(227, 227, 227));
  EXPECT_EQ(GetPixel(dc, 0, 5), RGB(105, 105, 105));
  EXPECT_EQ(GetPixel(dc, 1, 5), RGB(160, 160, 160));
  DeleteDC(dc);
  DeleteObject(bitmap);
  ReleaseDC(nullptr, screen);
  DestroyWindow(button);
}

TEST_F(TerminalCatalogueTest, APictureIsWrittenShownAndRemovedAndAMissingOneIsTold) {
  const char jpeg[] = {'\xFF', '\xD8', '\xFF'};
  for (int s = 1; s <= 5; ++s) Segment(3, 4, s, "?", 1);
  EXPECT_EQ(terminalcatalogue::CatalogPictureMissing(kUnit, 4), 1);  // five segments: no picture
  Segment(3, 4, 6, "", 0);
  EXPECT_EQ(terminalcatalogue::CatalogPictureMissing(kUnit, 4), 1);  // an empty sixth
  Segment(3, 4, 6, jpeg, 1);
  EXPECT_EQ(terminalcatalogue::CatalogPictureMissing(kUnit, 4), 0);  // one byte is a picture
  Segment(3, 4, 6, jpeg, sizeof jpeg);
  EXPECT_EQ(terminalcatalogue::CatalogPictureMissing(kUnit, 0), 1);

  // The written file is shown in the picture viewer, under the item's caption, and is
  // gone once the viewer is closed.
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
  HINSTANCE resources = LoadLibraryA(windows);
  ASSERT_NE(resources, nullptr);
  terminalcatalogue::TerminalCatalogueBind(&host_, resources, BoxRecord);
  struct Viewed {
    std::string caption;
    bool fileThere = false;
    std::string file;
  } viewed;
  viewed.file = drive_.Linux("Work/Terminal-Picture.Jpg");
  AutomationAnswerDialog(
      "PictureJPEGBox",
      [](HWND dialog, const char*, void* context) {
        auto& v = *static_cast<Viewed*>(context);
        char caption[256] = {};
        GetWindowTextA(dialog, caption, sizeof caption);
        v.caption = cp1250::ToUtf8(caption);
        v.fileThere = std::filesystem::exists(v.file);
        return AUTOMATION_DIALOG_DONE;
      },
      &viewed);
  g_boxes.clear();
  terminalcatalogue::TerminalPictureShow(owner_, "WDU 2.5", "1020000000", kUnit, 4);
  EXPECT_EQ(viewed.caption, "A 'WDU 2.5-1020000000' sorkapocs képe:");
  EXPECT_TRUE(viewed.fileThere);
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("Work/Terminal-Picture.Jpg")));
  AutomationReset();
  terminalcatalogue::TerminalCatalogueBind(&host_, nullptr, BoxRecord);
  FreeLibrary(resources);

  g_boxes.clear();
  terminalcatalogue::TerminalPictureShow(owner_, "WDU 4", "1020100000", kUnit, 5);
  EXPECT_TRUE(Shown("WDU 4 - 1020100000"));

  // A work folder that cannot hold the file: the user hears which file failed.
  g_boxes.clear();
  std::snprintf(host_.WorkFolderPrefix, sizeof host_.WorkFolderPrefix, "%s", "C:\\Nincs\\Ilyen\\");
  terminalcatalogue::TerminalPictureShow(owner_, "WDU 2.5", "1020000000", kUnit, 4);
  EXPECT_TRUE(Shown("Sorkapocs kép leíró létrehozás hiba! WDU 2.5 - 1020000000 --->C:\\Nincs\\Ilyen\\"));
}

TEST_F(TerminalCatalogueTest, HoverRowsOfATypeAndOfAnAccessory) {
  terminalcatalogue::TypeDataRecord type{};
  type.wireCount = 4;
  type.levels[0] = 2;
  std::memcpy(type.wireMin, "0.5", 3);
  std::memcpy(type.wireMax, "4", 1);
  type.lifeCycle = 1;
  Segment(2, 3, 3, &type, sizeof type);
  TerminalListEntry types[1] = {};
  types[0].element = 3;
  std::memcpy(types[0].name, "WDU 2.5", 7);
  terminalcatalogue::CatalogSelectionRecord selection{};
  std::memcpy(selection.kindName, "Sorkapcsok", 10);
  terminalcatalogue::HoverInfoSource source;
  source.unit = kUnit;
  source.page = 0;
  source.maker = 1;
  source.makerName = "Weidmüller"_cp.c_str();
  source.selection = &selection;
  source.types = types;
  source.typeCount = 1;
  terminalcatalogue::HoverInfoSourceSet(source);
  auto find = [](const std::vector<terminalcatalogue::HoverInfoRow>& rows, const std::string& label) -> std::string {
    for (const terminalcatalogue::HoverInfoRow& row : rows)
      if (row.label == label) return row.value;
    return "<none>";
  };
  std::vector<terminalcatalogue::HoverInfoRow> rows = terminalcatalogue::HoverInfoRows(true, 0);
  ASSERT_FALSE(rows.empty());
  EXPECT_TRUE(rows[0].warning);
  EXPECT_EQ(rows[0].value, "A 'Weidmüller' a továbbiakban már nem ajánlja használatra!"_cp.c_str());
  EXPECT_EQ(find(rows, "Típus:"_cp.c_str()), "WDU 2.5");
  EXPECT_EQ(find(rows, "Beköthető vezetékek száma:"_cp.c_str()), "4, o o  <---> o o");
  EXPECT_EQ(find(rows, "Emeletes:"), "2 emelet");
  EXPECT_EQ(find(rows, "Minimális beköthető vezeték:"_cp.c_str()), "0.5 [mm2]");
  EXPECT_EQ(find(rows, "Jellege:"), "<none>");
  EXPECT_TRUE(terminalcatalogue::HoverInfoRows(true, 1).empty());  // past the list

  // An accessory that fits 45 terminals lists them two a row.
  uint8_t nominal[terminalcatalogue::kNominalDataSize] = {};
  const int32_t count = 45;
  std::memcpy(nominal + 100, &count, sizeof count);
  const int32_t package = 50;
  std::memcpy(nominal + 96, &package, sizeof package);
  std::vector<uint8_t> fits(count * terminalcatalogue::kAssignedTerminalSize, 0);
  for (int i = 0; i < count; ++i) std::snprintf(reinterpret_cast<char*>(&fits[i * terminalcatalogue::kAssignedTerminalSize]), 21, "T%i", i);
  for (int s = 1; s <= 3; ++s) Segment(3, 6, s, "?", 1);
  Segment(3, 6, 4, nominal, sizeof nominal);
  Segment(3, 6, 5, fits.data(), static_cast<int>(fits.size()));
  TerminalListEntry items[1] = {};
  items[0].element = 6;
  std::memcpy(items[0].name, "1050000000", 10);
  source.page = 1;
  source.items = items;
  source.itemCount = 1;
  terminalcatalogue::HoverInfoSourceSet(source);
  rows = terminalcatalogue::HoverInfoRows(false, 0);
  EXPECT_EQ(find(rows, "Cikkszám:"_cp.c_str()), "1050000000");
  EXPECT_EQ(find(rows, "Csomagolás:"_cp.c_str()), "50 darabos");
  size_t at = 0;
  while (at < rows.size() && rows[at].label != "Hozzárendelt sorkapcsok:"_cp.c_str()) ++at;
  ASSERT_LT(at, rows.size());
  ASSERT_EQ(rows.size() - at, 23u) << "the label's row holds the first two";
  EXPECT_EQ(rows[at].value, "T0, T1");
  EXPECT_EQ(rows[at + 1].value, "T2, T3");
  EXPECT_EQ(rows.back().value, "T44");
}

}  // namespace

namespace {

std::string CodeCell(void*, int32_t row, int32_t column) {
  char text[32];
  std::snprintf(text, sizeof text, "r%dc%d", row, column);
  return text;
}

}  // namespace

// A maker list filled: every column's text, the current element's row selected, the
// marks of its rows, a chosen row read from the list's notice; an empty list gets the
// placeholder row and is disabled.
TEST_F(TerminalCatalogueTest, AListIsFilledWithItsRowsMarksAndTheCurrentRowAndTellsTheChosenOne) {
  HWND list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT | LVS_OWNERDRAWFIXED, 0, 0, 300, 200, owner_,
                              reinterpret_cast<HMENU>(1421), nullptr, nullptr);
  LVCOLUMNA column{};
  column.mask = LVCF_WIDTH;
  column.cx = 60;
  for (int c = 0; c < 4; ++c) ListView_InsertColumn(list, c, &column);
  TerminalListEntry codes[3] = {};
  for (int i = 0; i < 3; ++i) codes[i].element = static_cast<int16_t>(100 + i);
  const bool marks[3] = {false, true, false};
  terminalcatalogue::CatalogueListFill(list, terminalcatalogue::kWeidKodList, codes, 3, 101, CodeCell, nullptr, marks);
  EXPECT_EQ(ListView_GetItemCount(list), 3);
  char text[16] = {};
  ListView_GetItemText(list, 2, 3, text, sizeof text);
  EXPECT_STREQ(text, "r2c3");
  EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), 1);
  EXPECT_TRUE(terminalcatalogue::CatalogueRowFlagged(terminalcatalogue::kWeidKodList, 1));
  EXPECT_FALSE(terminalcatalogue::CatalogueRowFlagged(terminalcatalogue::kWeidKodList, 0));

  NMLISTVIEW change{};
  change.hdr.hwndFrom = list;
  change.hdr.idFrom = 1421;
  change.hdr.code = LVN_ITEMCHANGED;
  change.iItem = 2;
  change.uChanged = LVIF_STATE;
  change.uNewState = LVIS_SELECTED;
  change.lParam = 2;
  bool doubleClick = true;
  EXPECT_EQ(terminalcatalogue::CatalogueListChosen(&change.hdr, &doubleClick), 2);
  EXPECT_FALSE(doubleClick);
  change.uOldState = LVIS_SELECTED;  // already selected: no new choice
  EXPECT_EQ(terminalcatalogue::CatalogueListChosen(&change.hdr, &doubleClick), -1);

  terminalcatalogue::CatalogueListFill(list, terminalcatalogue::kWeidKodList, codes, 0, 101, CodeCell, nullptr, nullptr);
  EXPECT_EQ(ListView_GetItemCount(list), 1);
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  ListView_GetItem(list, &item);
  EXPECT_EQ(item.lParam, LIST_MODULE_PLACEHOLDER_ROW);
  EXPECT_FALSE(IsWindowEnabled(list));
  EXPECT_FALSE(terminalcatalogue::CatalogueRowFlagged(terminalcatalogue::kWeidKodList, 1)) << "a fill clears the marks";
  DestroyWindow(list);
}

namespace {

// The rows of a strip as the stored form sees them.
struct StripRows {
  std::vector<int16_t> keys;
  std::vector<char> terminal;
  terminalcatalogue::StripRowKeys View() const {
    terminalcatalogue::StripRowKeys v;
    v.keys = keys.data();
    v.terminal = reinterpret_cast<const bool*>(terminal.data());
    v.count = static_cast<int32_t>(keys.size());
    return v;
  }
};

terminalcatalogue::AccessoryPart Part(int16_t item) {
  terminalcatalogue::AccessoryPart p{};
  p.bits = 0x01;
  p.refs[0].item = item;
  std::strcpy(p.maker, "WAGO");
  return p;
}

TEST(StripAccessories, TheStoredFormKeepsOnlyTerminalRowsWithSlotsInUseAndFindsThemByKey) {
  auto record = std::make_unique<terminalcatalogue::StripAccessoryRecord>();
  std::memset(record.get(), 0, sizeof *record);
  record->head.rail = 2;
  record->head.length = 12.5;
  record->rows[0][0] = Part(11);
  record->rows[0][3] = Part(12);
  record->rows[1][1] = Part(21);  // a device row: not stored
  record->rows[3][6] = Part(41);
  const StripRows written{{1, 2, 3, 4}, {1, 0, 1, 1}};  // row 2: no slot in use
  const std::vector<uint8_t> stored = terminalcatalogue::StripAccessoryPack(record.get(), written.View());
  EXPECT_EQ(stored.size(), 91u + (4 + 2 * 118) + (4 + 118) + 2);
  EXPECT_EQ(std::memcmp(stored.data(), "Terminals- V3.0", 16), 0);
  EXPECT_EQ(record->head.rowCount, 4);

  // The strip changed since: no row has key 1 any more, and two rows have key 4 (the
  // entry goes to the first of them).
  const StripRows read{{3, 4, 4, 2}, {1, 1, 1, 1}};
  auto back = std::make_unique<terminalcatalogue::StripAccessoryRecord>();
  ASSERT_EQ(terminalcatalogue::StripAccessoryUnpack(stored.data(), static_cast<int32_t>(stored.size()), back.get(), read.View()), 0);
  EXPECT_EQ(back->head.rail, 2);
  EXPECT_EQ(back->head.length, 12.5);
  EXPECT_EQ(back->rows[0][0].bits, 0);        // key 1 matched no row
  EXPECT_EQ(back->rows[0][6].bits, 0);
  EXPECT_EQ(back->rows[1][6].refs[0].item, 41);  // the first row of key 4
  EXPECT_STREQ(back->rows[1][6].maker, "WAGO");
  EXPECT_EQ(back->rows[2][6].bits, 0);

  struct Case {
    size_t length;
    int32_t result;
  } cases[] = {{16, 1}, {91, 0}};  // too short; the head alone
  for (const Case& c : cases) {
    EXPECT_EQ(terminalcatalogue::StripAccessoryUnpack(stored.data(), static_cast<int32_t>(c.length), back.get(), read.View()), c.result);
    EXPECT_EQ(back->head.rail, c.result == 0 ? 2 : 0);
    EXPECT_EQ(back->rows[1][6].bits, 0);
    EXPECT_STREQ(back->head.version, "Terminals- V3.0");
  }
  std::vector<uint8_t> other = stored;
  std::memcpy(other.data(), "Terminals- V9.9", 16);
  EXPECT_EQ(terminalcatalogue::StripAccessoryUnpack(other.data(), static_cast<int32_t>(other.size()), back.get(), read.View()), 2);
}

TEST(StripAccessories, TheOlderFormsAreReadAndWrittenBackInTheCurrentOne) {
  const StripRows rows{{1, 2}, {1, 1}};
  auto record = std::make_unique<terminalcatalogue::StripAccessoryRecord>();
  // "Weidmüller V2.0": key and mask words, 85-byte slots.
  std::vector<uint8_t> second(58, 0);
  std::memcpy(second.data(), cp1250::FromUtf8("Weidmüller V2.0").c_str(), 16);
  second[20] = 1;  // the rail
  const int16_t entry[2] = {2, 1 << 6};  // row key 2, slot 5
  second.insert(second.end(), reinterpret_cast<const uint8_t*>(entry), reinterpret_cast<const uint8_t*>(entry) + 4);
  terminalcatalogue::AccessoryPart part = Part(55);
  second.insert(second.end(), reinterpret_cast<const uint8_t*>(&part), reinterpret_cast<const uint8_t*>(&part) + 85);
  second.insert(second.end(), {0, 0});
  ASSERT_EQ(terminalcatalogue::StripAccessoryUnpack(second.data(), static_cast<int32_t>(second.size()), record.get(), rows.View()), 0);
  EXPECT_EQ(cp1250::ToUtf8(record->head.version), "Weidmüller V2.0");
  EXPECT_EQ(record->head.rail, 1);
  EXPECT_EQ(record->rows[1][5].refs[0].item, 55);
  EXPECT_STREQ(record->rows[1][5].maker, "");  // the older slots have no maker reference
  const std::vector<uint8_t> written = terminalcatalogue::StripAccessoryPack(record.get(), rows.View());
  EXPECT_EQ(std::memcmp(written.data(), "Terminals- V3.0", 16), 0);

  // "Weidmüller V1.0": one word, the key in its low 10 bits, slots 0 to 4 from bit 11.
  std::vector<uint8_t> first(58, 0);
  std::memcpy(first.data(), cp1250::FromUtf8("Weidmüller V1.0").c_str(), 16);
  const uint16_t word = 1 | (1 << 11) | (1 << 14);  // row key 1, slots 0 and 3
  first.insert(first.end(), reinterpret_cast<const uint8_t*>(&word), reinterpret_cast<const uint8_t*>(&word) + 2);
  for (int16_t item : {61, 64}) {
    part = Part(item);
    first.insert(first.end(), reinterpret_cast<const uint8_t*>(&part), reinterpret_cast<const uint8_t*>(&part) + 85);
  }
  first.insert(first.end(), {0, 0});
  ASSERT_EQ(terminalcatalogue::StripAccessoryUnpack(first.data(), static_cast<int32_t>(first.size()), record.get(), rows.View()), 0);
  EXPECT_EQ(record->rows[0][0].refs[0].item, 61);
  EXPECT_EQ(record->rows[0][3].refs[0].item, 64);
  EXPECT_EQ(record->rows[1][5].bits, 0);
}

// The record of a strip stored in the field's connection place unit (the field database,
// unit 1, is not open here: nothing may go there), and an older form's references
// taken to the current catalogues (none is found without the conversion tables: the
// references of the makers named are cleared, the others kept).
TEST_F(TerminalCatalogueTest, AStripsRecordIsStoredInItsPlaceAndAnOlderFormsMakerReferencesAreConverted) {
  const int16_t levels[5] = {4, 4, 4, 4, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(8, "C:\\Data\\ConectPlace.Inf", levels), 0);
  // Each place keeps the number of its data element, which is not its index in the list.
  PlaceStore kept = std::move(Places());
  Places() = PlaceStore{};
  Places().count = 2;
  Places().records.assign(2, PlaceRecord{});
  Places().records[0].valueA = 3;
  Places().records[1].valueA = 1;
  const StripRows rows{{1, 2}, {1, 1}};
  auto record = std::make_unique<terminalcatalogue::StripAccessoryRecord>();
  std::memset(record.get(), 0, sizeof *record);
  record->head.length = 3.5;
  record->rows[1][2] = Part(33);
  ASSERT_EQ(terminalcatalogue::StripAccessoryWrite(2, 3, record.get(), rows.View()), 0);  // the element had no segments
  int segments = 0;
  int lengths[8] = {};
  ASSERT_EQ(DataBaseGetSegmens(8, 2, 1, &segments, lengths, 8), 0);
  EXPECT_EQ(segments, 3) << "place 2's strips are segments of its element 1";
  EXPECT_GT(lengths[2], 0);
  EXPECT_EQ(terminalcatalogue::StripAccessoryRead(1, 3, std::make_unique<terminalcatalogue::StripAccessoryRecord>().get(), rows.View()), 1)
      << "place 1 (element 3) holds no strip";
  auto back = std::make_unique<terminalcatalogue::StripAccessoryRecord>();
  EXPECT_EQ(terminalcatalogue::StripAccessoryRead(2, 3, back.get(), rows.View()), 0);
  EXPECT_EQ(back->head.length, 3.5);
  EXPECT_EQ(back->rows[1][2].refs[0].item, 33);
  // A strip beyond the element's segments, or an empty segment, leaves the record empty.
  for (int strip : {4, 1}) {
    EXPECT_EQ(terminalcatalogue::StripAccessoryRead(2, strip, back.get(), rows.View()), 1) << strip;
    EXPECT_STREQ(back->head.version, "Terminals- V3.0");
    EXPECT_EQ(back->rows[1][2].bits, 0);
  }

  // "Weidmüller V1.0" with a rail and slots 0 and 1 of both rows.
  std::vector<uint8_t> first(58, 0);
  std::memcpy(first.data(), cp1250::FromUtf8("Weidmüller V1.0").c_str(), 16);
  const int16_t rail[3] = {4, 5, 6};  // the rail reference's group, then (after its name) type and item
  std::memcpy(first.data() + offsetof(terminalcatalogue::StripAccessoryHead, railItem), &rail[0], 2);
  std::memcpy(first.data() + offsetof(terminalcatalogue::StripAccessoryHead, railItem) + 23, &rail[1], 4);
  for (uint16_t key : {1, 2}) {
    const uint16_t word = static_cast<uint16_t>(key | (1 << 11) | (1 << 12));
    first.insert(first.end(), reinterpret_cast<const uint8_t*>(&word), reinterpret_cast<const uint8_t*>(&word) + 2);
    for (int16_t item : {static_cast<int16_t>(10 * key), static_cast<int16_t>(10 * key + 1)}) {
      terminalcatalogue::AccessoryPart part = Part(item);
      first.insert(first.end(), reinterpret_cast<const uint8_t*>(&part), reinterpret_cast<const uint8_t*>(&part) + 85);
    }
  }
  first.insert(first.end(), {0, 0});
  ASSERT_EQ(DataBaseSetSegmens(8, 2, 1, 1), 0);
  ASSERT_EQ(DataBaseSegmensWrite(8, 2, 1, 1, first.data(), static_cast<int>(first.size())), 0);
  const uint8_t makers[2] = {2, 2};
  ManufacturerReference catalogues[2] = {};
  std::strcpy(catalogues[0].Name, "WAGO");
  std::strcpy(catalogues[1].Name, "Sajat");
  terminalcatalogue::StripRowKeys view = rows.View();
  view.makers = makers;
  view.catalogues = catalogues;
  ASSERT_EQ(terminalcatalogue::StripAccessoryRead(2, 1, back.get(), view), 0);
  EXPECT_EQ(back->head.railItem.item, 0);  // the majority maker's rail not found: cleared
  EXPECT_EQ(back->head.railItem.group, 0);
  EXPECT_EQ(back->rows[0][0].refs[0].item, 0);  // a WAGO row: cleared
  EXPECT_EQ(back->rows[0][1].refs[0].item, 0);
  EXPECT_EQ(back->rows[0][0].bits, 0x01);       // the slot itself stays
  EXPECT_EQ(back->rows[1][0].refs[0].item, 20);  // a catalogue of no known maker: kept
  EXPECT_EQ(back->rows[1][1].refs[0].item, 21);
  DataBaseUnitClose(8);
  Places() = std::move(kept);
}

}  // namespace

namespace {

// The panels of the terminal type dialog over a window with the template's controls.
class TypeDialogPanelsTest : public TerminalCatalogueTest {
 protected:
  void SetUp() override {
    TerminalCatalogueTest::SetUp();
    dialog_ = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    for (int id : {1401, 1407, 1414, 1415, 1416, 1417, 1418, 1419, 1420, 2102, 2103, 1221})
      Control("STATIC", 0, id);
    for (int id : {1402, 1408, 1421}) Control("LISTBOX", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, id);
    Control("BUTTON", 0, 1220);
    HWND levels = Control("COMBOBOX", CBS_DROPDOWNLIST, 2104);
    for (const char* text : {"1", "2", "3"}) SendMessageA(levels, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    source_.selection = &selection_;
    source_.groups = groups_;
    source_.groupCount = &groupCount_;
    source_.types = types_;
    source_.typeCount = &typeCount_;
    source_.codes = codes_;
    source_.codeCount = &codeCount_;
    source_.unit = kUnit;
    terminalcatalogue::TypeDialogSourceSet(source_);
    terminalcatalogue::TerminalSelectionReset();
  }
  void TearDown() override {
    DestroyWindow(dialog_);
    TerminalCatalogueTest::TearDown();
  }
  HWND Control(const char* kind, DWORD style, int id) {
    return CreateWindowExA(0, kind, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 100, 20, dialog_,
                           reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  }
  std::string Text(int id) {
    char text[64] = {};
    GetDlgItemTextA(dialog_, id, text, sizeof text);
    return text;
  }
  LRESULT Selected(int id) { return SendDlgItemMessageA(dialog_, id, LB_GETCURSEL, 0, 0); }
  bool Enabled(int id) { return IsWindowEnabled(GetDlgItem(dialog_, id)) != 0; }
  // The background of a row painted by `draw` in the given state.
  COLORREF RowBack(void (*draw)(const DRAWITEMSTRUCT*), int id, int row, UINT state) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 60, 12);
    HGDIOBJ old = SelectObject(dc, bitmap);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTBOX;
    item.CtlID = static_cast<UINT>(id);
    item.itemID = static_cast<UINT>(row);
    item.itemState = state;
    item.hwndItem = GetDlgItem(dialog_, id);
    item.hDC = dc;
    item.rcItem = RECT{0, 0, 60, 12};
    HBRUSH black = CreateSolidBrush(RGB(1, 2, 3));
    FillRect(dc, &item.rcItem, black);
    DeleteObject(black);
    draw(&item);
    const COLORREF back = GetPixel(dc, 58, 1);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return back;
  }
  HWND dialog_ = nullptr;
  terminalcatalogue::CatalogSelectionRecord selection_{};
  TerminalListEntry groups_[2] = {{1, "Atmeno"}, {2, "Bonthato"}};
  TerminalListEntry types_[3] = {{3, "WDU 2.5"}, {4, "WDU 4"}, {5, "WDU 6"}};
  TerminalListEntry codes_[2] = {{6, "1020000000"}, {7, "1020100000"}};
  int32_t groupCount_ = 2, typeCount_ = 3, codeCount_ = 2;
  terminalcatalogue::TypeDialogSource source_;
};

TEST_F(TypeDialogPanelsTest, ListsAreFilledWithTheSelectionAndTheirFlagsAndEnableByTheWritableDatabase) {
  // Type 4 is no longer recommended, type 5 has no data; code 7 likewise.
  terminalcatalogue::TypeDataRecord type{};
  type.lifeCycle = 1;
  Segment(2, 4, 3, &type, sizeof type);
  type.lifeCycle = 0;
  Segment(2, 3, 3, &type, sizeof type);
  terminalcatalogue::TerminalDataRecord code{};
  code.lifeCycle = 1;
  Segment(3, 7, 4, &code, sizeof code);

  std::strcpy(selection_.kindName, "Bonthato");
  selection_.type = 4;
  std::strcpy(selection_.typeName, "WDU 4");
  selection_.code = 7;
  std::strcpy(selection_.codeName, "1020100000");
  host_.EditAllowed = 1;
  terminalcatalogue::TypeDialogGroupsFill(dialog_, 0);
  terminalcatalogue::TypeDialogTypesFill(dialog_, 0);
  terminalcatalogue::TypeDialogItemsFill(dialog_, 0);
  EXPECT_EQ(SendDlgItemMessageA(dialog_, 1402, LB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(Selected(1402), 1);
  EXPECT_EQ(Text(1401), "Bonthato");
  EXPECT_EQ(Selected(1408), 1);
  EXPECT_EQ(Text(1407), "WDU 4");
  EXPECT_EQ(Selected(1421), 1);
  EXPECT_EQ(Text(1420), "1020100000");
  const terminalcatalogue::TypeDialogPanelState& st = terminalcatalogue::TypeDialogPanels();
  EXPECT_EQ(st.typeDiscontinued, 1);
  EXPECT_EQ(st.itemDiscontinued, 1);
  EXPECT_EQ(st.typeFlags[0] + st.typeFlags[1] * 2 + st.typeFlags[2] * 4, 2);  // unreadable type 5: not flagged
  for (int id : {1414, 1419, 2104, 1220, 1221}) EXPECT_TRUE(Enabled(id)) << id;

  // A read-only database disables the type data and the material number, not the cost
  // button; a fill-only pass leaves the states as they are.
  host_.EditAllowed = 0;
  terminalcatalogue::TypeDialogTypesFill(dialog_, 1);
  terminalcatalogue::TypeDialogItemsFill(dialog_, 1);
  EXPECT_TRUE(Enabled(1414));
  EXPECT_TRUE(Enabled(1221));
  terminalcatalogue::TypeDialogTypesFill(dialog_, 0);
  terminalcatalogue::TypeDialogItemsFill(dialog_, 0);
  for (int id : {1414, 1415, 1416, 1417, 1418, 1419, 2104, 1221}) EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_TRUE(Enabled(1220));

  // A selection not in the list: no row chosen, nothing discontinued, its names still shown.
  selection_.type = 9;
  selection_.code = 9;
  terminalcatalogue::TypeDialogTypesFill(dialog_, 1);
  terminalcatalogue::TypeDialogItemsFill(dialog_, 1);
  EXPECT_EQ(Selected(1408), LB_ERR);
  EXPECT_EQ(Selected(1421), LB_ERR);
  EXPECT_EQ(st.typeDiscontinued, 0);
  EXPECT_EQ(st.itemDiscontinued, 0);
  EXPECT_EQ(Text(1407), "WDU 4");

  // No codes: the cost button goes off whatever the flag.
  codeCount_ = 0;
  terminalcatalogue::TypeDialogItemsFill(dialog_, 1);
  EXPECT_FALSE(Enabled(1220));
  EXPECT_EQ(SendDlgItemMessageA(dialog_, 1421, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(TypeDialogPanelsTest, RowsAreMarkedOrangeUnlessSelectedAndAnEmptyListIsRed) {
  terminalcatalogue::TypeDataRecord type{};
  type.lifeCycle = 1;
  Segment(2, 4, 3, &type, sizeof type);
  terminalcatalogue::TypeDialogTypesFill(dialog_, 1);
  terminalcatalogue::TypeDialogItemsFill(dialog_, 1);
  const COLORREF window = GetSysColor(COLOR_WINDOW), orange = RGB(255, 212, 168), blue = RGB(0, 120, 215),
                 grey = RGB(192, 192, 192);
  EXPECT_EQ(RowBack(terminalcatalogue::TypeDialogTypeDraw, 1408, 0, 0), window);
  EXPECT_EQ(RowBack(terminalcatalogue::TypeDialogTypeDraw, 1408, 1, 0), orange);
  EXPECT_EQ(RowBack(terminalcatalogue::TypeDialogTypeDraw, 1408, 1, ODS_SELECTED), blue);
  EXPECT_EQ(RowBack(terminalcatalogue::TypeDialogTypeDraw, 1408, 1, ODS_FOCUS), grey);
  // Another control's row is not painted.
  EXPECT_EQ(RowBack(terminalcatalogue::TypeDialogTypeDraw, 1421, 1, 0), RGB(1, 2, 3));
  EXPECT_EQ(RowBack(terminalcatalogue::TypeDialogItemDraw, 1408, 0, 0), RGB(1, 2, 3));

  // Every unselected code of a discontinued type is orange, whatever its own flag.
  EXPECT_EQ(RowBack(terminalcatalogue::TypeDialogItemDraw, 1421, 0, 0), window);
  terminalcatalogue::CurrentTypeData().lifeCycle = 1;
  EXPECT_EQ(RowBack(terminalcatalogue::TypeDialogItemDraw, 1421, 0, 0), orange);
  EXPECT_EQ(RowBack(terminalcatalogue::TypeDialogItemDraw, 1421, 1, ODS_SELECTED), blue);
  // An empty list draws index -1: the red line on grey.
  codeCount_ = 0;
  terminalcatalogue::TypeDialogItemsFill(dialog_, 1);
  EXPECT_EQ(RowBack(terminalcatalogue::TypeDialogItemDraw, 1421, -1, ODS_SELECTED), grey);
}

TEST_F(TypeDialogPanelsTest, TypeDataAreShownAndTheLevelChoiceFollowsTheLevelCount) {
  terminalcatalogue::TypeDataRecord& d = terminalcatalogue::CurrentTypeData();
  std::memcpy(d.nominalCurrent, "24", 3);
  std::memcpy(d.nominalVoltage, "800", 4);
  std::memcpy(d.crossSection, "2.5", 4);
  d.size[0] = 5.1f;
  d.size[1] = 47.0f;
  d.size[2] = 0.0f;
  const int levels[][2] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}};
  for (const auto& c : levels) {
    d.levels[0] = static_cast<uint8_t>(c[0]);
    terminalcatalogue::TypeDialogTypeDataShow(dialog_);
    EXPECT_EQ(SendDlgItemMessageA(dialog_, 2104, CB_GETCURSEL, 0, 0), c[1]) << c[0];
  }
  EXPECT_EQ(Text(1417), "24");
  EXPECT_EQ(Text(1418), "800");
  EXPECT_EQ(Text(1419), "2.5");
  EXPECT_EQ(Text(1414), "5.10");
  EXPECT_EQ(Text(1415), "47.00");
  EXPECT_EQ(Text(1416), "0.00");
}

TEST_F(TypeDialogPanelsTest, TheSelectionIsResetToNone) {
  std::memset(&selection_, 'x', sizeof selection_);
  terminalcatalogue::TerminalSelectionReset();
  EXPECT_EQ(selection_.changed, 255);
  EXPECT_EQ(selection_.kind, -1);
  EXPECT_EQ(selection_.type, -1);
  EXPECT_EQ(selection_.code, -1);
  EXPECT_STREQ(selection_.kindName, "Nincs elnevezve...");
  EXPECT_STREQ(selection_.typeName, "Nincs elnevezve...");
  EXPECT_EQ(std::string(selection_.codeName, 21), std::string("Nincs...  ") + std::string(11, '\0'));
  const char* text = terminalcatalogue::TypeDialogPanels().itemText;
  EXPECT_EQ(std::string(text, 15), std::string("?") + std::string(14, '\0'));
}

}  // namespace
