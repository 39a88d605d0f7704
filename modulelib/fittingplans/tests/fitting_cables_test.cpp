// The cable step of a place through the per-place generation (choice 103): the blocks of
// the field's cables that end on the place, laid out from the top left of page 1, a
// cable with both ends on the place drawn twice (its continuation), the core rows with
// the targets of their ends, and the foreign cable set's limits.
#include <cmath>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <utility>
#include <vector>

#include "../drawing/block_cables.h"
#include "../drawing/fitting_cables.h"
#include "../model/core_connections.h"
#include "fittingplans/junction_chaining.h"
#include "fittingplans/junction_lists.h"
#include "../drawing/page_wire_reading.h"
#include "../model/plan_nature_fitting.h"
#include "../model/strip_destinations.h"
#include "../../plans/tests/error_log_capture.h"
#include "circuitshell/junction_list.h"
#include "cp1250.h"
#include "fitting_fixture.h"
#include "junction_segments.h"
#include "frame/frame_utils.h"
#include "frame/sql_access.h"
#include "plan_nature.h"
#include "platform_paths.h"
#include "plans/error_log.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "pointfiles/terminal_strip_services.h"
#include "stores/page_wire_record.h"
#include "stores/cable_file.h"
#include "stores/field_unit.h"
#include "segbase.h"
#include "stores/project_state.h"
#include "text_measure.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace fitting_test;

using Seen = PlacedText;

const Seen* Find(const std::vector<Seen>& texts, const std::string& text) {
  for (const Seen& t : texts)
    if (t.text == text) return &t;
  return nullptr;
}

int Count(const std::vector<Seen>& texts, const std::string& text) {
  int n = 0;
  for (const Seen& t : texts) n += t.text == text;
  return n;
}

class FittingCablesTest : public FittingFieldTest {
 protected:
  struct Cable {
    const char* name;
    int cores;
    int16_t place1, place2;
    uint8_t flags = 0;
    int32_t connector1 = 0, connector2 = 0;
  };
  // The field's own cable file, made anew; core 1 of each cable ends on device K1
  // terminal 3 at its first end and core 2 on a bus wire-less error.
  void CableFileWrite(const std::vector<Cable>& cables) {
    std::filesystem::remove(Linux(std::string(page_jobs::kAll) + "/MEZO__1/Kabelok.1"));
    CableFieldFolderSet(1);
    ASSERT_EQ(CableFileRead(1), -1);
    for (size_t i = 0; i < cables.size(); ++i) {
      Cables().index[i] = CableIndexEntry{0, cables[i].place1, 0, cables[i].place2, 0, {}};
      CableRecordDefaults();
      CableRecord& r = Cables().record;
      Put(r.fieldText, sizeof r.fieldText, cables[i].name);
      Put(r.typeName, sizeof r.typeName, "NYY-J");
      r.zero78 = 0;
      r.coreCount = static_cast<uint8_t>(cables[i].cores);
      r.flags = cables[i].flags;
      std::memcpy(r.end[0].value0, &cables[i].connector1, sizeof cables[i].connector1);
      std::memcpy(r.end[1].value0, &cables[i].connector2, sizeof cables[i].connector2);
      for (int k = 0; k < cables[i].cores; ++k) r.core[k].end1Kind = r.core[k].end2Kind = 0;
      r.core[0].end1Kind = r.core[0].end2Kind = -3;
      Put(r.core[0].end1Device, sizeof r.core[0].end1Device, "K1");
      Put(r.core[0].end2Device, sizeof r.core[0].end2Device, "K9");
      std::memcpy(reinterpret_cast<char*>(&r.core[0]) + 82, "3", 2);
      std::memcpy(reinterpret_cast<char*>(&r.core[0]) + 91, "7", 2);
      r.core[1].end1Kind = r.core[1].end2Kind = -64;
      ASSERT_EQ(CableRecordWrite(static_cast<int>(i), 2), 2);
    }
    ASSERT_EQ(CableFileCreate(), 2);
  }
  // Cable file `file` in field 2's folder, made anew with one cable, W9 of type NYM-J
  // with three cores; field 1 is current again afterwards.
  void FieldTwoCableWrite(int file) {
    CableFieldFolderSet(2);
    std::filesystem::remove(Linux(std::string(page_jobs::kAll) + "/MEZO__2/Kabelok." + std::to_string(file)));
    ASSERT_EQ(CableFileRead(file), -1);
    Cables().index[0] = CableIndexEntry{0, 1, 0, 2, 0, {}};
    CableRecordDefaults();
    Put(Cables().record.fieldText, sizeof Cables().record.fieldText, "W9");
    Put(Cables().record.typeName, sizeof Cables().record.typeName, "NYM-J");
    Cables().record.coreCount = 3;
    ASSERT_EQ(CableRecordWrite(0, 2), 2);
    ASSERT_EQ(CableFileCreate(), 2);
    CableFieldFolderSet(1);
    CurrentProjectSettings().currentField = 1;
  }
  // Core 1 of cable W1 (field 1) leaves at its first end through its mark 3/C4, which the
  // field's page connection file continues at 7/D2 of field 2.
  void CoreMarkContinued(int16_t cableFile) {
    CableCore& c = Cables().record.core[0];
    c.end1Kind = -5;
    c.page = 3;
    c.column = 4;
    c.row = 2;
    PageWireRecord mark{};
    mark.Page = 3;
    mark.Column = 4;
    mark.Row = 2;
    mark.State = 1;
    mark.CableIndex = 1;
    mark.CableFile = cableFile;
    mark.PartnerField = 2;
    mark.PartnerPage = 7;
    mark.PartnerColumn = 4;
    mark.PartnerRow = 2;
    std::ofstream out(Linux(std::string(page_jobs::kAll) + "/MEZO__1/PageWire.Inf"), std::ios::binary);
    char head[kPageWireSignatureSize] = "TarvoCAD_VOLMARK Windows'NT/XP V8.41 Lap conectings:";
    out.write(head, sizeof head);
    out.write(reinterpret_cast<const char*>(&mark), sizeof mark);
  }
  void SetUp() override {
    FittingFieldTest::SetUp();
    // The project's data, which hold the field settings record of the place.
    ASSERT_GE(DataBaseUnitOpen(0, "C:\\Data\\Mintaprojekt.All\\Mintaprojekt.Let", 1), 0);
  }
  void TearDown() override {
    DataBaseUnitClose(0);
    FittingFieldTest::TearDown();
  }
  // The project database with a potential named `name` at the definition cell 3/C4
  // (column 4, row 2) of each field given.
  void PotentialDatabaseOpen(const std::vector<std::pair<int, const char*>>& potentials) {
    namespace fs = std::filesystem;
    const fs::path installed = fs::path(TARVO_BUILD_ROOT) / "TarvoWin32/Volmark/config/sql";
    fs::create_directories(drive_.Linux("TarvoWin32/Volmark/config/sql"));
    for (const auto& entry : fs::directory_iterator(installed))
      fs::copy_file(entry.path(), drive_.Linux("TarvoWin32/Volmark/config/sql/") + entry.path().filename().string(),
                    fs::copy_options::overwrite_existing);
    ASSERT_TRUE(SqlOpenDatabase(nullptr, "C:\\P.sqlite", "C:\\", "iec61850", 0, 1));
    for (const char* script : {"Potential", "iec61850-V3", "links-V5"})
      ASSERT_EQ(SqlRunScriptFile(nullptr, "C:\\", 0, script), 1) << script;
    int32_t level = 0;
    ASSERT_EQ(SqlCheckDatabaseVersion(nullptr, "PROJECT", &level, 0, "PROJECT"), 0);
    double x = 0, y = 0;
    GridCellToPoint(4, 2, &x, &y);
    int id = 0;
    for (const auto& [field, name] : potentials) {
      const std::string insert = "INSERT INTO POT_POTENTIAL(ID,NAME,POS_FIELD,POS_PAGE,POS_X,POS_Y) VALUES(" +
                                 std::to_string(++id) + ",'" + name + "'," + std::to_string(field) + ",3," +
                                 std::to_string(x) + "," + std::to_string(y) + ");";
      ASSERT_EQ(sqlite3_exec(SqlSlot(0)->connection, insert.c_str(), nullptr, nullptr, nullptr), 0) << insert;
    }
  }
  // The second marking column on (both bits of the settings word at 8988).
  static void SecondMarkingShow() {
    uint8_t* settings = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
    int32_t word = 0;
    std::memcpy(&word, settings + 8988, sizeof word);
    word |= 0x2001;
    std::memcpy(settings + 8988, &word, sizeof word);
  }
  // Rail 1 of the place is strip X1, its terminals counted from 10, and the strip and
  // terminal prefixes are '-' and ':' until the test ends.
  struct StripX1Prefixed {
    StripX1Prefixed() {
      PlaceRecord& p = Places().records[0];
      std::memset(p.stripName, 0, sizeof p.stripName);
      std::memcpy(p.stripName[0], "X1", 2);
      p.railValue[0] = 10;
      settings[9] = '-';
      settings[10] = ':';
    }
    ~StripX1Prefixed() {
      settings[9] = keptStrip;
      settings[10] = keptTerminal;
    }
    uint8_t* settings = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
    const uint8_t keptStrip = settings[9], keptTerminal = settings[10];
  };
  void Run() {
    PlaceAparatFileWrite({});
    fittingplans::FittingGeneration().choice = fittingplans::kFitGenerateCables;
    fittingplans::GenerateFittingPlace(0);
  }
};

// Without a page frame: left x 0, top y 250, a core column 47.5 wide.
TEST_F(FittingCablesTest, TheFirstBlockStandsAtTheTopLeftOfPageOneWithItsHeaderAndCoreRows) {
  CableFileWrite({{"W1", 10, 1, 2}});
  ErrorLogCapture log(drive_);
  Run();
  EXPECT_EQ(CurrentFieldState().pageNumber, 1);
  const std::vector<Seen> texts = PlacedTexts(1);
  const Seen* name = Find(texts, "W1");
  ASSERT_NE(name, nullptr);
  EXPECT_DOUBLE_EQ(name->x, 47.5 + 1.5) << "the values in the second column";
  EXPECT_DOUBLE_EQ(name->y, 250 - 2.5);
  ASSERT_NE(Find(texts, "1."), nullptr) << "the cable number";
  EXPECT_DOUBLE_EQ(Find(texts, "1.")->y, 250 - 7.5);
  ASSERT_NE(Find(texts, "10."), nullptr) << "the core count";
  // Ten cores in two columns of five rows below the 12 header rows.
  const Seen* first = Find(texts, "  1.");
  const Seen* sixth = Find(texts, "  6.");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(sixth, nullptr);
  EXPECT_DOUBLE_EQ(first->y, 250 - 60 - 2.5);
  EXPECT_DOUBLE_EQ(first->x, 1.5);
  EXPECT_DOUBLE_EQ(sixth->y, first->y);
  EXPECT_DOUBLE_EQ(sixth->x, 47.5 + 1.5);
  // Core 1 ends on K1:3 at the first end, core 2 is a connection error.
  ASSERT_NE(Find(texts, "-K1"), nullptr) << "the device with the strip prefix";
  EXPECT_DOUBLE_EQ(Find(texts, "-K1")->x, 1.5 + 7);
  ASSERT_NE(Find(texts, ":3"), nullptr) << "the terminal with the terminal prefix";
  EXPECT_DOUBLE_EQ(Find(texts, ":3")->x, 1.5 + 7 + 22);
  EXPECT_EQ(Count(texts, "Kapcsolat hiba!..."), 1);
  // Message 448 for the core; the field has no page connection file for its foreign
  // cables: 421, followed by 443.
  const std::string lines = log.Text();
  for (const char* code : {"[448]", "[421]", "[443]"}) EXPECT_NE(lines.find(code), std::string::npos) << lines;
  EXPECT_NE(lines.find("ér....:2/(10)"), std::string::npos) << lines;
  EXPECT_NE(TitleList().find(" 1."), std::string::npos) << TitleList();
}

// The plan texts a cable block draws, as the shell's plan-text library ships them: the
// header rows' labels, the states of a new, an existing and a used cable, the core
// columns' headings, the pages' title, the continuation's label and the optical rows.
TEST(FittingCablePlanTexts, TheBlockLabelsAndStatesAreInThePlanTextLibrary) {
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(TARVO_BUILD_ROOT "/TarvoWin32/Volmark/VolmarkPlanRc.dll", windows, sizeof windows), 0u);
  HMODULE plan = LoadLibraryA(windows);
  ASSERT_NE(plan, nullptr);
  const std::pair<int, const char*> texts[] = {
      {12, "Kábel:"},       {13, "Kábelszám:"},    {14, "Innen:"},         {15, "Ide:"},
      {16, "Betűjel:"},     {17, "Típus:"},        {18, "Érszám"},         {19, "Adatok:"},
      {20, "Állapot:"},     {21, "Új kábel!"},     {22, "Felhasznált, átszerelendő!"},
      {23, "Meglévő, változatlan!"},               {24, "Bekötés"},        {25, "Jel"},
      {26, "Kábelek"},      {46, "Tervjel"},       {219, "Bontandó kábel!"}, {225, "Kábel folytatása:"},
      {248, "szöveg"},      {272, "Csatlakozó"},   {275, "Optikai adatok"}, {276, "Szál:"},
      {277, "Szálméret"},   {278, "Hullámhossz"},  {279, "Csatlakozók"},    {280, "mindkét végen"},
      {281, "2. jelölés"},  {294, "Cserélendő kábel!"},
  };
  for (const auto& [id, want] : texts) {
    char text[256] = "";
    LoadStringA(plan, static_cast<UINT>(id), text, sizeof text);
    EXPECT_EQ(cp1250::ToUtf8(text), want) << id;
  }
  FreeLibrary(plan);
}

// A connection error's row writes the module's default texts as its start loaded them
// from the string tables (plan string 148, electrical string 232), whatever they say.
TEST_F(FittingCablesTest, AConnectionErrorRowWritesTheDefaultTextsAsLoaded) {
  CableFileWrite({{"W1", 2, 1, 2}});
  fittingplans::FittingTexts& t = fittingplans::FittingDefaultTexts();
  const fittingplans::FittingTexts kept = t;
  std::snprintf(t.connectionError, sizeof t.connectionError, "%s", "Link broken");
  std::snprintf(t.core, sizeof t.core, "%s", "wire");
  ErrorLogCapture log(drive_);
  PageLoadWithProgress(1);
  fittingplans::DrawCoreRow(0, 2, 2, 100, 1, "W1", 1.5, 8.5, 30.5, "[W1]");
  t = kept;
  const std::vector<Seen> texts = DrawnTexts();
  EXPECT_EQ(Count(texts, "Link broken"), 1);
  EXPECT_EQ(Count(texts, "Kapcsolat hiba!..."), 0);
  EXPECT_NE(log.Text().find("[W1] wire:2/(2)"), std::string::npos) << log.Text();
}

// A core continuing on a page connection whose own mark has no record in the page
// connection file has no far field to read: error 424 and the placeholders in its row,
// and no connection mark.
TEST_F(FittingCablesTest, ACoreContinuedWithoutItsOwnRecordIsReportedWithThePlaceholders) {
  CableFileWrite({{"W1", 2, 1, 2}});
  CoreMarkContinued(static_cast<int16_t>(Cables().currentFile + 1));  // another file's cable
  ErrorLogCapture log(drive_);
  PageLoadWithProgress(1);
  fittingplans::DrawCoreRow(0, 2, 1, 100, 1, "W1", 1.5, 8.5, 30.5, "[W1]");
  EXPECT_NE(log.Text().find("[424]"), std::string::npos) << log.Text();
  EXPECT_EQ(fittingplans::FittingPageWireLast().placeholder, 1);
  EXPECT_EQ(fittingplans::FittingTerminalFound(), 0);
}

// A core whose first end lies on the place and that is reached there only by a chained
// wire of the junction file (no end of its own): its row names the strip terminal the
// wire goes to. The wire's core end is stored as the plan analysis stores it (the
// field of the cable's file, the cable, the core); the same cable and core of another
// field's file is another core.
TEST_F(FittingCablesTest, ACoreReachedOnlyByAChainedWireShowsTheWiresTerminal) {
  CableFileWrite({{"W1", 3, 2, 3}, {"W2", 3, 1, 2}});
  const StripX1Prefixed rail;
  // The chaining's wires from core 3 of cable 2 of field 1's file to terminal 4 of rail
  // 1, from core 3 of cable 2 of field 2's file to terminal 5, and from core 2 of cable 2
  // of the current field's file, its field stored as 0, to terminal 6.
  const auto chained = [](int field, int core, int terminal) {
    fittingplans::ChainConnectionEntry wire{};
    wire.end[0].kind = fittingplans::kPointCore;
    wire.end[0].number = static_cast<uint8_t>(field);
    wire.end[0].position = 2;
    fittingplans::CoreEnd(wire.end[0]) = static_cast<uint8_t>(core);
    wire.end[1].kind = fittingplans::kPointStrip;
    wire.end[1].number = 1;
    wire.end[1].position = static_cast<int16_t>(terminal);
    StripRail(wire.end[1]) = 1;
    return wire;
  };
  ASSERT_NO_FATAL_FAILURE(ChainedWiresWrite({chained(1, 3, 4), chained(2, 3, 5), chained(0, 2, 6)}));
  Run();
  const std::vector<Seen> texts = PlacedTexts(1);
  EXPECT_EQ(Find(texts, "W1"), nullptr) << "W1 does not end on the place";
  const Seen* third = Find(texts, "  3.");
  ASSERT_NE(third, nullptr);
  const Seen* terminal = Find(texts, ":14");
  ASSERT_NE(terminal, nullptr) << "the chained wire's terminal";
  EXPECT_DOUBLE_EQ(terminal->y, third->y);
  EXPECT_DOUBLE_EQ(terminal->x, third->x + 7 + 22);
  const Seen* strip = Find(texts, "-X1");
  ASSERT_NE(strip, nullptr);
  EXPECT_DOUBLE_EQ(strip->y, third->y);
  EXPECT_EQ(Find(texts, ":15"), nullptr) << "the core of field 2's file";
  const Seen* second = Find(texts, "  2.");
  const Seen* own = Find(texts, ":16");
  ASSERT_NE(second, nullptr);
  ASSERT_NE(own, nullptr) << "field 0 is the current field";
  EXPECT_DOUBLE_EQ(own->y, second->y);
}

// The table of the cores connected on the place lives for the cable step only: core 2 of
// W1, held by terminal 1 of the place's first rail, is connected during the step and no
// longer once it is over.
TEST_F(FittingCablesTest, TheConnectedCoreTableIsLetGoAtTheEndOfTheStep) {
  CableFileWrite({{"W1", 3, 1, 2}});
  std::filesystem::remove(Linux("Mintaprojekt.All/MEZO__1/Conection.Inf"));
  Create(13, "Mintaprojekt.All\\MEZO__1\\Conection.Inf", {2, 64, 0, 8, 0});
  ASSERT_EQ(DataBaseNameWrite(13, 0, 1, "Conection points for TarvoCAD VOLMARK V8.4"), 0);
  ConnectionPointTable& table = ConnectionPoints();
  std::memset(&table, 0, sizeof table);
  std::memcpy(table.version, "V10.0", 6);
  table.count = 1;
  table.entries[0].inUse = 1;
  for (auto& level : table.entries[0].sub)
    for (auto& slot : level.references) slot.head[0] = 255;
  ConnectionReferenceGroup& slot = table.entries[0].sub[0].references[1];
  slot.head[0] = 1;
  slot.head[1] = 1;
  slot.values[1] = 1;
  reinterpret_cast<uint8_t*>(&slot)[28] = 2;
  ASSERT_EQ(WriteFieldConnectionPoints(1, 1, 1), 0);
  DataBaseUnitClose(13);
  Run();
  ASSERT_NE(Find(PlacedTexts(1), "W1"), nullptr);
  EXPECT_EQ(fittingplans::IsCoreConnected(1, 2), 0);
}

// A core chained to a device point shows the device and its point, with the prefixes,
// as a core ending at a device does; one chained to a text target shows its texts
// plainly; neither reads as a terminal of the place (253 or 250).
TEST_F(FittingCablesTest, ACoreChainedToADeviceShowsTheDeviceNotATerminal) {
  CableFileWrite({{"W1", 3, 1, 2}});
  uint8_t* settings = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
  const uint8_t keptStrip = settings[9], keptTerminal = settings[10];
  settings[9] = '-';
  settings[10] = ':';
  const auto chained = [](int core, const fittingplans::JunctionPointDescriptor& other) {
    fittingplans::ChainConnectionEntry wire{};
    wire.end[0].kind = fittingplans::kPointCore;
    wire.end[0].number = 1;
    wire.end[0].position = 1;
    fittingplans::CoreEnd(wire.end[0]) = static_cast<uint8_t>(core);
    wire.end[1] = other;
    return wire;
  };
  fittingplans::JunctionPointDescriptor device{};
  device.kind = fittingplans::kPointDevice;
  Put(device.designation, sizeof device.designation, "K3");
  Put(device.pointName, sizeof device.pointName, "A1");
  fittingplans::JunctionPointDescriptor text{};
  text.kind = 6;
  Put(text.designation, sizeof text.designation, "Q7");
  Put(text.pointName, sizeof text.pointName, "21");
  ASSERT_NO_FATAL_FAILURE(ChainedWiresWrite({chained(2, device), chained(3, text)}));
  Run();
  settings[9] = keptStrip;
  settings[10] = keptTerminal;
  const std::vector<Seen> texts = PlacedTexts(1);
  const Seen* second = Find(texts, "  2.");
  const Seen* third = Find(texts, "  3.");
  ASSERT_NE(second, nullptr);
  ASSERT_NE(third, nullptr);
  struct Expected {
    const Seen* row;
    const char *device, *point;
  } rows[] = {{second, "-K3", ":A1"}, {third, "Q7", "21"}};
  for (const Expected& e : rows) {
    const Seen* device = Find(texts, e.device);
    const Seen* point = Find(texts, e.point);
    ASSERT_NE(device, nullptr) << e.device;
    ASSERT_NE(point, nullptr) << e.point;
    EXPECT_DOUBLE_EQ(device->y, e.row->y) << e.device;
    EXPECT_DOUBLE_EQ(device->x, e.row->x + 7) << e.device;
    EXPECT_DOUBLE_EQ(point->y, e.row->y) << e.point;
    EXPECT_DOUBLE_EQ(point->x, e.row->x + 7 + 22) << e.point;
  }
  for (const Seen& t : texts)
    EXPECT_TRUE(t.text.find("253") == std::string::npos && t.text.find("250") == std::string::npos) << t.text;
}

// A core of the cable file ending at terminal 253 or 250 of a rail is a terminal like any
// other: those values name a chained wire's device or text end only where a chained wire
// wrote the side, as it does for core 3 of the same cable here.
TEST_F(FittingCablesTest, ATerminalAtRow253Or250IsShownAsATerminal) {
  CableFileWrite({{"W1", 3, 1, 2}});
  ASSERT_EQ(CableRecordRead(0, 2), 2);
  for (int core : {0, 1}) {
    CableCore& c = Cables().record.core[core];
    std::memset(c.end1Device, 0, sizeof c.end1Device);
    std::memset(reinterpret_cast<char*>(&c) + 82, 0, 9);
    c.end1Kind = core == 0 ? fittingplans::kChainedDeviceEnd : fittingplans::kChainedTextEnd;
    c.end1Device[2] = 1;   // the rail
  }
  ASSERT_EQ(CableRecordWrite(0, 2), 2);
  ASSERT_EQ(CableFileCreate(), 2);
  const StripX1Prefixed rail;
  fittingplans::ChainConnectionEntry wire{};
  wire.end[0].kind = fittingplans::kPointCore;
  wire.end[0].number = 1;
  wire.end[0].position = 1;
  fittingplans::CoreEnd(wire.end[0]) = 3;
  wire.end[1].kind = fittingplans::kPointDevice;
  Put(wire.end[1].designation, sizeof wire.end[1].designation, "K3");
  Put(wire.end[1].pointName, sizeof wire.end[1].pointName, "A1");
  ASSERT_NO_FATAL_FAILURE(ChainedWiresWrite({wire}));
  Run();
  const std::vector<Seen> texts = PlacedTexts(1);
  struct Expected {
    const char *row, *strip, *terminal;
  } rows[] = {{"  1.", "-X1", ":263"}, {"  2.", "-X1", ":260"}, {"  3.", "-K3", ":A1"}};
  for (const Expected& e : rows) {
    const Seen* row = Find(texts, e.row);
    ASSERT_NE(row, nullptr) << e.row;
    const Seen* terminal = Find(texts, e.terminal);
    ASSERT_NE(terminal, nullptr) << e.terminal;
    EXPECT_DOUBLE_EQ(terminal->y, row->y) << e.terminal;
    EXPECT_DOUBLE_EQ(terminal->x, row->x + 7 + 22) << e.terminal;
    bool strip = false;
    for (const Seen& t : texts) strip = strip || (t.text == e.strip && std::abs(t.y - row->y) < 1e-9 && std::abs(t.x - row->x - 7) < 1e-9);
    EXPECT_TRUE(strip) << e.row << " " << e.strip;
  }
}

// The second marking column shows a core's potential only for a core whose mark is on
// a page: core 2 keeps the same definition cell as core 1 but has no mark, so its
// potential column stays empty.
TEST_F(FittingCablesTest, TheSecondMarkingColumnShowsThePotentialOfAMarkedCoreOnly) {
  ASSERT_NO_FATAL_FAILURE(PotentialDatabaseOpen({{1, "L7"}}));
  CableFileWrite({{"W1", 2, 1, 2}});
  ASSERT_EQ(CableRecordRead(0, 2), 2);
  for (CableCore& c : Cables().record.core) {
    c.page = 3;
    c.column = 4;
    c.row = 2;
  }
  Cables().record.core[0].inUse = 2;
  ASSERT_EQ(CableRecordWrite(0, 2), 2);
  ASSERT_EQ(CableFileCreate(), 2);
  SecondMarkingShow();
  Run();
  SqlClose(0);
  const std::vector<Seen> texts = PlacedTexts(1);
  ASSERT_EQ(Count(texts, "L7"), 1);
  ASSERT_NE(Find(texts, "  1."), nullptr);
  EXPECT_DOUBLE_EQ(Find(texts, "L7")->y, Find(texts, "  1.")->y) << "core 1's row";
}

// Field 2's cable file 1 (its cables numbered in field 1) holds cores whose marks lie on
// field 2's pages: the second marking column takes the potential at the definition cell
// of field 2, not of field 1 that the file's number names.
TEST_F(FittingCablesTest, TheSecondMarkingColumnLooksThePotentialUpInTheFieldWhoseFolderHoldsTheFile) {
  ASSERT_NO_FATAL_FAILURE(PotentialDatabaseOpen({{1, "L1"}, {2, "L2"}}));
  CableFieldFolderSet(2);
  std::filesystem::remove(Linux(std::string(page_jobs::kAll) + "/MEZO__2/Kabelok.1"));
  ASSERT_EQ(CableFileRead(1), -1);
  Cables().index[0] = CableIndexEntry{0, 1, 0, 2, 0, {}};
  CableRecordDefaults();
  CableRecord& r = Cables().record;
  Put(r.fieldText, sizeof r.fieldText, "W1");
  r.coreCount = 2;
  r.core[0].inUse = 2;
  r.core[0].page = 3;
  r.core[0].column = 4;
  r.core[0].row = 2;
  ASSERT_EQ(CableRecordWrite(0, 2), 2);
  ASSERT_EQ(CableFileCreate(), 2);
  SecondMarkingShow();
  ASSERT_EQ(CableFileRead(1), 2);
  ASSERT_EQ(CableRecordRead(0, 2), 2);
  PageLoadWithProgress(1);
  fittingplans::DrawCoreRow(0, 2, 1, 100, 1, "W1", 1.5, 8.5, 30.5, "");
  SqlClose(0);
  CableFieldFolderSet(1);
  const std::vector<Seen> texts = DrawnTexts();
  EXPECT_EQ(Count(texts, "L2"), 1) << "field 2's potential at the core's definition cell";
  EXPECT_EQ(Count(texts, "L1"), 0);
}

// An optical cable's connector rows: each end's designation followed by the connector
// type of that end's code; this end's code is unset ("-"), the other end's names a type
// that no catalogue is open for.
TEST_F(FittingCablesTest, AnOpticalCablesConnectorRowsShowEachEndsConnectorType) {
  CableFileWrite({{"W1", 4, 1, 2, 1 | 2, 0, 1 | 1 << 16}});
  const int32_t shown = 0x2000;
  std::memcpy(reinterpret_cast<uint8_t*>(&CurrentProjectSettings()) + 9254, &shown, sizeof shown);
  Run();
  const std::vector<Seen> texts = PlacedTexts(1);
  std::vector<std::string> ends;
  for (const Seen& t : texts)
    if (!t.text.empty() && t.text[0] == '[' && t.text.find(']') != std::string::npos) ends.push_back(t.text);
  ASSERT_EQ(ends.size(), 2u);
  const auto unset = std::count_if(ends.begin(), ends.end(), [](const std::string& t) {
    return t.size() > 3 && t.compare(t.size() - 3, 3, "] -") == 0;
  });
  EXPECT_EQ(unset, 1) << ends[0] << " | " << ends[1];
}

TEST_F(FittingCablesTest, ACableWithBothEndsOnThePlaceGetsAContinuationAndCablesElsewhereNone) {
  CableFileWrite({{"W1", 4, 1, 1}, {"W2", 4, 2, 3}, {"W3", 4, 2, 1}});
  Run();
  const std::vector<Seen> texts = PlacedTexts(1);
  EXPECT_EQ(Find(texts, "W2"), nullptr) << "neither end on the place";
  ASSERT_NE(Find(texts, "W3"), nullptr) << "its second end is on the place";
  // W1's first end and W3's second end show K1:3 and K9:7: the continuation of W1 shows K9.
  EXPECT_EQ(Count(texts, "-K1"), 1);
  EXPECT_EQ(Count(texts, "-K9"), 2);
  // The blocks follow each other down the page column: the title names each block.
  EXPECT_NE(TitleList().find("1. / 1. / 3."), std::string::npos) << TitleList();
}

TEST_F(FittingCablesTest, TheForeignCableSetKeepsOneEntryEachAndRefusesThe512th) {
  fittingplans::ForeignCables().clear();
  ErrorLog().errorCount = 0;
  EXPECT_EQ(fittingplans::AddForeignCable(2, 2, 7), 1);
  EXPECT_EQ(fittingplans::AddForeignCable(2, 2, 7), 0) << "reached through a second point";
  for (int i = 1; i < 511; ++i) ASSERT_EQ(fittingplans::AddForeignCable(3, 3, static_cast<int32_t>(i)), 1) << i;
  EXPECT_EQ(fittingplans::ForeignCables().size(), 511u);
  EXPECT_EQ(fittingplans::AddForeignCable(4, 5, 6), -1);
  EXPECT_EQ(ErrorLog().errorCount, 1) << "message 443";
  fittingplans::ForeignCables().clear();
}

TEST_F(FittingCablesTest, AMarkingTextThatDoesNotFitEndsInDotsAndANarrowColumnKeepsIt) {
  TextAttrib attrib{};
  attrib.height = 2.5;
  attrib.width = 1.5;
  std::string text = "gruen-gelb-schwarz";
  fittingplans::FitTextToWidth(text, attrib, 5);
  EXPECT_EQ(text, "gruen-gelb-schwarz");
  text = "gruen-gelb-schwarz";
  fittingplans::FitTextToWidth(text, attrib, 10);
  EXPECT_EQ(text.substr(text.size() - 3), "...");
  EXPECT_LT(text.size(), std::string("gruen-gelb-schwarz").size());
  EXPECT_LE(TxtBefHosszUserKiszamol(&attrib, text.c_str(), static_cast<int32_t>(text.size())), 10.0);
}

// The strip and terminal texts of a core end on a terminal of the place's rails.
TEST_F(FittingCablesTest, ACoreOnAnUnnamedRailShowsTheRailsLetterWhileAnotherRailIsCurrent) {
  PlaceRecord& p = Places().records[0];
  std::memset(p.stripName, 0, sizeof p.stripName);
  std::memcpy(p.stripName[0], "X1", 2);
  std::memcpy(p.stripName[2], "?", 1);
  p.railValue[0] = 10;
  uint8_t* settings = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
  const uint8_t keptStrip = settings[9], keptTerminal = settings[10];
  settings[9] = '-';
  settings[10] = 0;
  struct Case {
    int32_t terminal, rail, current;
    const char* strip;
    const char* text;
  };
  for (const Case& c : {Case{3, 3, 1, "C", ":3"}, Case{3, 3, 3, " ", " 3"}, Case{4, 1, 3, "-X1", " 14"},
                        Case{2, 0, 3, "-X1", " 12"}}) {
    CurrentFieldState().placeMark = static_cast<uint8_t>(c.current);
    std::string strip, text;
    fittingplans::CoreTerminalText(c.terminal, c.rail, strip, text);
    EXPECT_EQ(strip, c.strip) << c.rail << " " << c.current;
    EXPECT_EQ(text, c.text) << c.rail << " " << c.current;
  }
  settings[9] = keptStrip;
  settings[10] = keptTerminal;
}

TEST_F(FittingCablesTest, ACableKindOutsideTheTableShowsQuestionMarks) {
  EXPECT_EQ(fittingplans::CableKindText(7), "???");
  EXPECT_EQ(fittingplans::CableKindText(-1), "???");
}

// A core whose mark continues on another page reads its far end through the page
// connection reader; a cable row is no strip terminal, so the destination table the
// strip pass fills keeps its first terminal's texts even when the far end is unknown.
TEST_F(FittingCablesTest, ACoreContinuedOnAnotherPageLeavesTheFirstStripTerminalsDestinationAlone) {
  CableFileWrite({{"W1", 2, 1, 2}});
  // Field 2 has no page connection file.
  CoreMarkContinued(static_cast<int16_t>(Cables().currentFile));
  std::filesystem::remove(Linux(std::string(page_jobs::kAll) + "/MEZO__2/PageWire.Inf"));
  fittingplans::StripDestinationsReset(10);
  fittingplans::ClearDesignationTexts();
  ASSERT_EQ(fittingplans::TerminalDestinationRecord(0, 0, 0, "-K5", ":12", 3), 1);
  PageLoadWithProgress(1);
  ErrorLogCapture log(drive_);
  fittingplans::DrawCoreRow(0, 2, 1, 100, 1, "W1", 1.5, 8.5, 30.5, "");
  EXPECT_EQ(fittingplans::FittingPageWireLast().placeholder, 1) << "the far end was looked up and not found";
  const ConnectionTextZone& first = PlaceTerminalTexts().entries[0][0];
  EXPECT_STREQ(first.text1, "-K5");
  EXPECT_STREQ(first.text2, ":12");
  EXPECT_EQ(first.wireType, 3);
}

// The fitting data of a cable end: a core that continues through the page connection
// file carries the other field's end in its item (its field, designation and point),
// not an empty item; the core byte stays clear while no terminal of the other field
// holds the core.
TEST_F(FittingCablesTest, ACoreContinuedInAnotherFieldCarriesTheFarEndInTheFittingData) {
  CableFileWrite({{"W1", 2, 1, 2}});
  CoreMarkContinued(static_cast<int16_t>(Cables().currentFile));
  {
    // 7/D2 of field 2 is device X5 terminal 12 of place P2 there, pointing back.
    PageWireRecord partner{};
    partner.Page = 7;
    partner.Column = 4;
    partner.Row = 2;
    partner.PartnerField = 1;
    partner.PartnerPage = 3;
    partner.PartnerColumn = 4;
    partner.PartnerRow = 2;
    partner.State = 2;
    partner.PlaceField = 2;
    std::memcpy(partner.PlaceName, "P2", 2);
    std::memcpy(partner.DeviceText, "X5", 2);
    std::memcpy(partner.TerminalText, "12", 2);
    std::ofstream out(Linux(std::string(page_jobs::kAll) + "/MEZO__2/PageWire.Inf"), std::ios::binary);
    char head[kPageWireSignatureSize] = "TarvoCAD_VOLMARK Windows'NT/XP V8.41 Lap conectings:";
    out.write(head, sizeof head);
    out.write(reinterpret_cast<const char*>(&partner), sizeof partner);
  }
  CurrentProjectSettings().terminalSeparator = ':';
  fittingplans::FittingPlaceData record;
  fittingplans::AddFittingCable(record, 1, 0, 2);
  ASSERT_EQ(record.cables.size(), 1u);
  ASSERT_EQ(record.cables[0].cores.size(), 2u);
  const fittingplans::FittingCore& core = record.cables[0].cores[0];
  EXPECT_EQ(core.item.kind, 2) << "the partner is a device terminal";
  EXPECT_STREQ(core.item.placeText, "2");
  EXPECT_STREQ(core.item.designation, "X5");
  EXPECT_STREQ(core.item.pointLabel, "12");
  EXPECT_STREQ(core.item.extraText, "X5:12");
  EXPECT_EQ(core.item.coreKeys[3], 1) << "the core's own keys";
  EXPECT_EQ(core.coreByte, 0);
  EXPECT_EQ(record.cables[0].cores[1].item.kind, 64);
}

// A device point wired to a core of a cable that lies in another field: its item takes
// the cable's designation and type from that field's cable file, not "???"; a cable that
// file does not hold gives "???".
TEST_F(FittingCablesTest, ACoreOfAnotherFieldsCableNamesItsCableInTheFittingData) {
  FieldTwoCableWrite(1);
  fittingplans::ConnectionDescriptor d;
  d.kind = 1;
  d.field = 2;     // the connection lies in field 2
  d.fourth = 1;    // its cable file 1
  d.second = 1;    // cable 1
  d.point[1] = 3;  // core 3
  fittingplans::ConnectionItem item{};
  fittingplans::FillPointConnection(item, d);
  EXPECT_EQ(item.kind, 1);
  EXPECT_STREQ(item.designation, "W9");
  EXPECT_STREQ(item.typeText, "NYM-J");
  EXPECT_EQ(item.coreNumber, 3);
  EXPECT_EQ(FieldUnit().currentField, 1) << "the current field is put back";
  d.second = 5;
  fittingplans::ConnectionItem missing{};
  fittingplans::FillPointConnection(missing, d);
  EXPECT_STREQ(missing.designation, "???");
}

// A strip terminal's core slot as the analysis stores it for a mark that refers to its
// own field (reference field 0) of field 2: the item names the cable of field 2's own
// cable file, not of cable file 1.
TEST_F(FittingCablesTest, ACoreSlotOfItsOwnFieldNamesTheCableOfThatFieldsFile) {
  std::filesystem::remove(Linux(std::string(page_jobs::kAll) + "/MEZO__2/Kabelok.1"));
  FieldTwoCableWrite(2);
  ConnectionReferenceGroup slot{};
  slot.head[0] = 1;
  slot.head[1] = 0;    // the mark's own field
  slot.head[2] = 2;    // which is field 2
  slot.values[0] = 1;  // this end's place
  slot.values[1] = 1;  // cable 1
  reinterpret_cast<uint8_t*>(&slot)[28] = 3;  // core 3
  fittingplans::ConnectionItem item{};
  fittingplans::FillPointConnection(item, fittingplans::SlotDescriptor(slot));
  EXPECT_EQ(item.cableField, 2);
  EXPECT_STREQ(item.designation, "W9");
  EXPECT_STREQ(item.typeText, "NYM-J");
  EXPECT_EQ(FieldUnit().currentField, 1) << "the current field is put back";
}

}  // namespace

namespace {

// A strip terminal wired to core 2 of the field's cable W7, whose first end is on this
// place and whose second end is on device Q5 of place P2: the core's item in the fitting
// data names where the cable goes on, and the plan-nature change report says so; a
// core of a cable the file does not hold keeps "???" there too.
TEST_F(FittingCablesTest, ACoresItemNamesTheCablesOtherEnd) {
  Places().count = 2;
  std::strcpy(Places().records[1].name, "P2");
  Places().records[1].field = 1;
  CableFileWrite({{"W7", 3, 1, 2}});
  Cables().record.end2Defined = 1;
  Cables().record.end2State = 1;
  Put(Cables().record.end2Device, sizeof Cables().record.end2Device, "Q5");
  ASSERT_EQ(CableRecordWrite(0, 2), 2);
  ASSERT_EQ(CableFileCreate(), 2);
  CurrentProjectSettings().currentField = 1;
  fittingplans::ConnectionDescriptor d;
  d.kind = 1;
  d.fourth = 1;    // cable file 1
  d.first = 1;     // this end of the cable lies on place 1
  d.second = 1;    // cable 1
  d.name[0] = 0;   // on no rail of it
  d.point[1] = 2;  // core 2
  fittingplans::ConnectionItem item{};
  fittingplans::FillTerminalConnection(item, d);
  EXPECT_EQ(item.kind, 1);
  EXPECT_STREQ(item.designation, "W7");
  EXPECT_EQ(cp1250::ToUtf8(item.extraText), "+P2-Q5");

  ErrorLogCapture log(drive_);
  fittingplans::ReportLine place, element, sub;
  std::snprintf(place.text, sizeof place.text, "+P1");
  fittingplans::ReportConnectionItem(item, "új", place, element, sub, true);
  ErrorLogClose();
  std::ifstream in(drive_.Linux("io_test.log"), std::ios::binary);
  const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(written.find("1./2. +P2-Q5, "), std::string::npos) << cp1250::ToUtf8(written);

  d.second = 5;
  fittingplans::ConnectionItem missing{};
  fittingplans::FillTerminalConnection(missing, d);
  EXPECT_STREQ(missing.extraText, "???");
}

}  // namespace

namespace {

// Core 1 of W1 ends at a point of device K1 (apparatus 4) at the end on this place. K1
// is new against the reference installation while the cable is not: with "SameDevice"
// on, the core is marked on K1's account and core 2 (a connection error) is not.
TEST_F(FittingCablesTest, ACoreEndingAtANewDeviceIsMarkedWithTheDevice) {
  CableFileWrite({{"W1", 2, 1, 2}});
  Cables().record.core[0].end1Value = 4;
  Cables().record.core[0].end2Value = 9;
  fittingplans::FittingPlaceData current, reference;
  fittingplans::AddFittingCable(current, 1, 0, 2);
  ASSERT_EQ(current.cables.size(), 1u);
  ASSERT_EQ(current.cables[0].cores.size(), 2u);
  const fittingplans::ConnectionItem& item = current.cables[0].cores[0].item;
  EXPECT_EQ(item.kind, 2);
  EXPECT_EQ(item.kindCopy, 2);
  EXPECT_EQ(item.devicePointKeys[0], 4) << "the apparatus of the end on this place";
  EXPECT_STREQ(item.designation, "K1");
  reference.cables = current.cables;
  fittingplans::FittingDevice k1;
  k1.apparatus = 4;
  Put(k1.sign, sizeof k1.sign, "K1");
  k1.parts.emplace_back();
  current.devices.push_back(k1);

  uint8_t nature[sizeof(PlanNatureRecord)] = {};
  nature[0] = 2;
  reinterpret_cast<PlanNatureRecord*>(nature)->Construction.SameDevice = 1;
  ell_->PlanNature = nature;
  fittingplans::ChangeMarkStyleTake();
  fittingplans::CompareFittingDevices(current, reference);
  ell_->PlanNature = nullptr;
  fittingplans::ChangeMarkStyleTake();
  ASSERT_TRUE(current.devices[0].flags & fittingplans::kFitChanged);
  EXPECT_TRUE(current.cables[0].cores[0].flags & fittingplans::kFitChanged);
  EXPECT_TRUE(current.cables[0].cores[0].item.flags & fittingplans::kFitChanged);
  EXPECT_FALSE(current.cables[0].cores[1].flags & fittingplans::kFitChanged);
}

}  // namespace

namespace {

// Core 1 of W1 ends at terminal 3 of the place's strip: its label is the terminal's own
// as the analysis left it at the core end (label mode and level in the designation
// bytes, the label in the point text), with the level suffix of the settings.
TEST_F(FittingCablesTest, ACoreEndingAtATerminalShowsTheTerminalsOwnLabel) {
  struct Case {
    uint8_t mode;
    int8_t level;
    const char* label;
    const char* shown;
  };
  const Case cases[] = {
      {16, 2, "21", "21.b"},  // renumbered by the analysis, second level
      {1, 2, "PE", "PE"},     // its own fixed label takes no suffix
      {0, 0, "", "3"},        // numbered by its position
      {0, 1, "", "3.a"},
  };
  uint8_t* settings = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
  uint8_t kept[3];
  std::memcpy(kept, settings + 9318, 3);
  settings[9318] = 1;
  settings[9319] = '.';
  settings[9320] = 'a';
  for (const Case& c : cases) {
    CableFileWrite({{"W1", 1, 1, 2}});
    CableCore& core = Cables().record.core[0];
    core.end1Kind = 3;
    core.end1Value = 2;
    std::memset(core.end1Device, 0, sizeof core.end1Device);
    core.end1Device[4] = static_cast<char>(c.mode);
    core.end1Device[5] = static_cast<char>(c.level);
    std::memset(reinterpret_cast<char*>(&core) + 82, 0, 9);
    std::memcpy(reinterpret_cast<char*>(&core) + 82, c.label, std::strlen(c.label));
    fittingplans::FittingPlaceData record;
    fittingplans::AddFittingCable(record, 1, 0, 2);
    ASSERT_EQ(record.cables.size(), 1u);
    ASSERT_EQ(record.cables[0].cores.size(), 1u);
    const fittingplans::ConnectionItem& item = record.cables[0].cores[0].item;
    EXPECT_EQ(item.kind, 3);
    EXPECT_EQ(item.terminalNumber, 3);
    EXPECT_EQ(item.endCode, 1);
    EXPECT_STREQ(item.pointLabel, c.shown) << +c.mode << " " << +c.level << " " << c.label;
  }
  std::memcpy(settings + 9318, kept, 3);
}

}  // namespace

namespace {

// A device that is new against the reference installation is reported under the
// module's device word, which has its default when the shell's table lacks it.
TEST_F(FittingCablesTest, ANewDeviceIsReportedUnderTheDeviceWord) {
  fittingplans::FittingPlaceData record;
  fittingplans::FittingDevice q1;
  q1.apparatus = 1;
  q1.flags = fittingplans::kFitChanged;
  Put(q1.sign, sizeof q1.sign, "Q1");
  record.devices.push_back(q1);
  ErrorLogCapture log(drive_);
  fittingplans::ReportLine place;
  std::snprintf(place.text, sizeof place.text, "+P1");
  fittingplans::ReportFittingDevices(record, "új", place);
  ErrorLogClose();
  std::ifstream in(drive_.Linux("io_test.log"), std::ios::binary);
  const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(written.find(cp1250::FromUtf8("   Készülék...: -Q1")), std::string::npos) << cp1250::ToUtf8(written);
}

}  // namespace
