// The page append on the sample project: the circuit pages of field 3 (place "+N01",
// circuit wire "L123 0.4kV", devices Q10 and P1) are appended to field 1, whose own
// circuit pages are cleared first. The appended pages carry the target's new place,
// circuit wire and devices; a run that stops at any of its steps keeps the pages it
// stored and what they rely on.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../../../modulelib/plans/tests/field_pages_fixture.h"
#include "append/append_cable_targets.h"
#include "append/append_cables.h"
#include "append/append_command.h"
#include "append/append_devices.h"
#include "append/append_dialog.h"
#include "append/append_places.h"
#include "append/append_redirect.h"
#include "append/append_run.h"
#include "append/append_source_project.h"
#include "append/append_source.h"
#include "append/append_state.h"
#include "raster/wires/circuit_pages.h"
#include "frame/module_shell.h"
#include "raster/wires/page_renumber.h"
#include "logical/logical_page.h"
#include "logical/logical_page_store.h"
#include "platform_paths.h"
#include "plans/bus_wire_editing.h"
#include "plans/device_signs.h"
#include "stores/apparatus.h"
#include "stores/cable_file.h"
#include "stores/field_records.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "moduleentry/progress_dialogs.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "win32_automation.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

namespace fs = std::filesystem;

constexpr int kSourceField = 3;
constexpr int kCells = 80 * 50;
// Cells of the source pages: device symbols (origin with part code and device), a
// circuit-wire cell, a terminal and a cable mark.
constexpr int32_t kOrigin = 1 | (1 << 17) | (1 << 2);  // place 1
int32_t DeviceSymbol(int part, int device) { return part << 1 | device << 9; }

std::string LinuxPath(const std::string& name) { return PlatformMapPathStr(("C:\\Data\\" + name).c_str()); }
void SourceFieldFileDamaged();

class PageAppendTest : public FieldPagesTest {
 protected:
  void SetUp() override {
    FieldPagesSetUp(nullptr);
    PageAppend() = PageAppendState{};
    AppendSourceDataFree();
    AppendCablesFree();
  }
  void BeforeFirstPage() override {
    char windows[4096];
    const std::string library = std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Volmark/WirographRc.dll";
    ASSERT_GT(PlatformWindowsPath(library.c_str(), windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    ASSERT_TRUE(logical::LogicalPageAllocate());
    raster::CircuitPageServicesInstall(true);
    raster::CircuitPageMovesInstall(true);
    SourcePagesMake();
    ASSERT_EQ(PlacesRead(1, 0), 2);
    BusWireDataRead();
    TerminalTypesRead();
    WireTypesRead();
    NumberMapRead();
  }
  void TearDown() override {
    AppendSourceUnitClose();
    raster::CircuitPageMovesInstall(false);
    raster::CircuitPageServicesInstall(false);
    logical::LogicalPageFree();
    ModuleResourceInstance() = nullptr;
    if (resources_) FreeLibrary(resources_);
    FieldPagesTest::TearDown();
  }

  // Field 3's page 1 gets Q10's first part, a circuit wire, a terminal and a mark of its
  // cable 1; page 2 (a copy of page 1's drawing) Q10's second part and P1.
  void SourcePagesMake() {
    const std::string folder = std::string(kAll) + "/MEZO__3/";
    fs::copy_file(Linux(folder + "Aram_1.Grf"), Linux(folder + "Aram_2.Grf"));
    ASSERT_GE(DataBaseUnitOpen(12, "C:\\Data\\Mintaprojekt.All\\MEZO__3\\Mezo.Dat", 1), 0);
    std::vector<int32_t> planes[5];
    for (int p = 0; p < 5; ++p) {
      planes[p].assign(kCells, 0);
      int read = 0;
      DataBaseSegmensRead(12, 4, 1, p + 1, planes[p].data(), kCells * 4, &read);
    }
    auto put = [&](int page, int column, int row, int32_t w1, int32_t w2, int32_t w3, int32_t w4) {
      std::vector<int32_t>* target = page == 1 ? planes : second_;
      const int at = row * 80 + column;
      target[0][at] = w1;
      target[1][at] = w2;
      target[2][at] = w3;
      target[3][at] = w4;
    };
    for (auto& p : second_) p.assign(kCells, 0);
    for (int i = 0; i < kCells; ++i) second_[0][i] = 1 << 2;
    put(1, 10, 10, kOrigin, 0, DeviceSymbol(1, 1), 0);
    put(1, 11, 10, 1 | (1 << 2), 0, DeviceSymbol(1, 1), 0);
    put(1, 20, 20, 1 << 2, 0x12 | (1 << 8), 0, 0);        // circuit wire 1
    put(1, 30, 20, (1 << 16) | (1 << 2) | (1 << 10), 0, 2 << 3, 0);  // terminal of type index 0
    put(1, 40, 30, kOrigin, 0, 252 << 1, (1 << 15) | 4 | (1 << 9));  // cable 1, core 1
    put(2, 10, 12, kOrigin, 0, DeviceSymbol(2, 1), 0);
    put(2, 20, 12, kOrigin, 0, DeviceSymbol(1, 2), 0);
    put(2, 40, 30, kOrigin, 0, 252 << 1, (1 << 15) | 4 | (2 << 9));  // cable 1, core 2
    put(1, 50, 5, kOrigin, 0, DeviceSymbol(1, 4095), 0);              // no device number
    // Page connectors: to page 2 of the source field, and into field 2.
    put(1, 60, 5, kOrigin, 0, 253 << 1, 3 | (2 << 7) | (7 << 16));
    put(1, 62, 5, kOrigin, 0, 253 << 1, 2 | (1 << 7) | (7 << 16));
    for (int page : {1, 2}) {
      std::vector<int32_t>* source = page == 1 ? planes : second_;
      ASSERT_EQ(DataBaseSetSegmens(12, 4, page, 5), 0);
      DataBaseNameWrite(12, 4, page, "LogicalPage:V9.00");
      for (int p = 0; p < 5; ++p) ASSERT_EQ(DataBaseSegmensWrite(12, 4, page, p + 1, source[p].data(), kCells * 4), 0);
    }
    // Q10 stands on both pages, P1 on page 2.
    ASSERT_GE(ApparatusRecordRead(12, 1, 1, 1), 0);
    ApparatusStore& a = Apparatus();
    a.record.symbolCount = 2;
    a.symbols.symbol[0].placed = 1;
    a.symbols.symbol[0].page = 1;
    a.symbols.symbol[1] = a.symbols.symbol[0];
    a.symbols.symbol[1].page = 2;
    ASSERT_EQ(ApparatusRecordWrite(12, 1, 1, 1, 1), 0);
    ASSERT_GE(ApparatusRecordRead(12, 2, 1, 1), 0);
    a.symbols.symbol[0].placed = 1;
    a.symbols.symbol[0].page = 2;
    ASSERT_EQ(ApparatusRecordWrite(12, 2, 1, 1, 1), 0);
    const int16_t counts[5] = {0, 2, 0, 0, 0};
    DataBaseSegmensWrite(12, 0, 5, 2, counts, sizeof counts);
    DataBaseUnitClose(12);
  }

  // Field 3 chosen as the source, both pages selected and scanned.
  void SourceChoose() {
    PageAppendState& s = PageAppend();
    s.pageSelection[0] = s.pageSelection[1] = 1;
    ASSERT_EQ(AppendSourceFieldSet(nullptr, kSourceField), 0);
    ASSERT_EQ(AppendUsageScan(nullptr), 0);
  }

  // A copy of the sample project under the name "Masik", beside it.
  fs::path OtherProjectMake() const {
    const fs::path other = Linux("Masik.All");
    fs::copy(Linux(kAll), other, fs::copy_options::recursive);
    fs::rename(other / "Mintaprojekt.Let", other / "Masik.Let");
    return other;
  }

  int32_t CellWord(int page, int plane, int column, int row) {
    logical::LogicalPageRead(page);
    return *logical::LogicalWordRef(plane, column, row);
  }

  // Field 1 of the sample holds devices 1-11 (its five and the six its circuit pages
  // place): the devices an append copies into it are numbered from 12 on.
  static constexpr int32_t kFirstCopy = 12;

  HINSTANCE resources_ = nullptr;
  std::vector<int32_t> second_[5];
};

TEST_F(PageAppendTest, TheScanFindsWhatTheSelectedPagesUseAndTheMatchingResolvesIt) {
  SourceChoose();
  const PageAppendState& s = PageAppend();
  EXPECT_EQ(+s.places.used[0], 1);
  EXPECT_EQ(+s.busWires.used[0], 1);
  EXPECT_EQ(+s.terminalTypes.used[0], 1);
  EXPECT_EQ(s.devicesUsed[0] + s.devicesUsed[1], 2);
  ASSERT_EQ(AppendCables().pageCables.size(), 1u);
  // "N01" and "L123 0.4kV" are not in field 1: new; the default terminal type is.
  EXPECT_EQ(s.places.Target(0), 0);
  EXPECT_EQ(s.busWires.Target(0), 0);
  EXPECT_EQ(s.terminalTypes.Target(0), 1);
  AppendLimitCheck();
  EXPECT_EQ(+s.statistics.newPlaces, 1);
  EXPECT_EQ(+s.statistics.newBusWires, 1);
  EXPECT_EQ(+s.statistics.limitErrors, 0);
  // A redirection wins over the match and one onto the match itself is none.
  EXPECT_EQ(AppendRedirectSet(AppendKind::Place, 0, 0), 0);
  EXPECT_EQ(s.places.Target(0), 1);
  EXPECT_EQ(AppendRedirectSet(AppendKind::TerminalType, 0, 0), 0);
  EXPECT_EQ(+s.terminalTypes.redirect[0], 0);
  EXPECT_EQ(AppendRedirectSet(AppendKind::Place, 0, 7), 1);
  EXPECT_EQ(AppendRedirectUndo(AppendKind::Place, 0), 0);
  EXPECT_EQ(AppendRedirectUndo(AppendKind::Place, 0), 1);
}

TEST_F(PageAppendTest, AppendsTwoPagesWithTheTargetsObjectsAndValidDesignations) {
  SourceChoose();
  PageAppend().options.keepDesignation = 0;
  ASSERT_EQ(PageAppendExecute(nullptr), 0);
  EXPECT_EQ(+PageList().currentCount, 2);
  EXPECT_TRUE(fs::exists(PageFile(1)));
  EXPECT_TRUE(fs::exists(PageFile(2)));
  // The new place 2 "N01", the new circuit wire at index 1.
  ASSERT_EQ(+Places().count, 2);
  EXPECT_STREQ(Places().records[1].name, "N01");
  EXPECT_STREQ(FieldRecords().busWires.name[1], "L123 0.4kV");
  EXPECT_EQ((CellWord(1, 1, 10, 10) >> 2) & 0xFF, 2);
  EXPECT_EQ((CellWord(1, 2, 20, 20) >> 8) & 0xFF, 2);
  // Q10 becomes the first copy on both pages; the five other devices that the sample's
  // page places (F31, S10, S11, H10, F11) follow, and P1, whose box that page holds, after
  // them: one copy each.
  constexpr int32_t kP1Copy = kFirstCopy + 6;
  EXPECT_EQ((CellWord(1, 3, 10, 10) >> 9) & 0xFFF, kFirstCopy);
  EXPECT_EQ((CellWord(1, 3, 11, 10) >> 9) & 0xFFF, kFirstCopy);
  EXPECT_EQ((CellWord(2, 3, 10, 12) >> 9) & 0xFFF, kFirstCopy);
  EXPECT_EQ((CellWord(2, 3, 20, 12) >> 9) & 0xFFF, kP1Copy);
  ASSERT_GE(ApparatusRecordRead(1, kFirstCopy, 1, 1), 0);
  EXPECT_STREQ(Apparatus().record.designation, "Q1");
  EXPECT_EQ(+Apparatus().record.place, 2);
  EXPECT_EQ(+Apparatus().symbols.symbol[0].page, 1);
  EXPECT_EQ(+Apparatus().symbols.symbol[1].page, 2);
  ASSERT_GE(ApparatusRecordRead(1, kP1Copy, 1, 1), 0);
  EXPECT_STREQ(Apparatus().record.designation, "P1");
  // The designations are listed under their letters, beside field 1's own Q1, Q2 and Q8
  // (devices 1, 2 and 5).
  ASSERT_EQ(SignCodesRead(1), 0);
  int32_t index = -1;
  const int32_t q = FindSignLetterGroup("Q", &index);
  ASSERT_GT(q, 0);
  SignNumbersRead(1, q);
  std::set<int32_t> listed;
  for (int i = 0; i < LetterLists().numberCount; ++i) listed.insert(+LetterLists().numbers[i].apparatus);
  EXPECT_EQ(listed, (std::set<int32_t>{1, 2, 5, kFirstCopy}));
  // Field 3's cable 1 belongs to a field without a target place: it is field 1's new
  // cable 3 (field 1 has two), with the core of the appended page.
  const int32_t mark = CellWord(1, 4, 40, 30);
  EXPECT_EQ((mark >> 15) & 0x3FF, 3);
  EXPECT_EQ((mark >> 25) & 0x7F, 0);
  Cables().folder = "C:\\Data\\Mintaprojekt.All\\MEZO__1";
  ASSERT_NE(CableFileRead(1), -1);
  ASSERT_EQ(CableRecordRead(2, 2), 2);
  // Both cores of the page cable, from the two pages, are in the one record.
  EXPECT_EQ(+Cables().record.core[0].inUse, 2);
  EXPECT_EQ(+Cables().record.core[0].page, 1);
  EXPECT_EQ(+Cables().record.core[1].inUse, 2);
  EXPECT_EQ(+Cables().record.core[1].page, 2);
  // A symbol without a device number stays as it was; the connector to the second
  // source page follows it to page 2 of field 1, the one into field 2 is cut.
  EXPECT_EQ((CellWord(1, 3, 50, 5) >> 9) & 0xFFF, 4095);
  const int32_t toPage = CellWord(1, 4, 60, 5);
  EXPECT_EQ(toPage & 0x7F, 1);
  EXPECT_EQ((toPage >> 7) & 0x1FF, 2);
  const int32_t cut = CellWord(1, 4, 62, 5);
  EXPECT_EQ((cut >> 7) & 0x1FF, 0);
  EXPECT_TRUE((CellWord(1, 2, 62, 5) >> 29) & 1);
}

// Inserted before the current page 2 of a target that holds the two pages appended
// once: the old page 2 becomes page 4 with its devices' parts and the connector of page
// 1 that points to it; the new pages are 2 and 3, the new page 2's connector to the
// second source page pointing to page 3.
TEST_F(PageAppendTest, InsertsBeforeTheCurrentPageAndTheLaterPagesFollow) {
  SourceChoose();
  PageAppend().options.keepDesignation = 0;
  ASSERT_EQ(PageAppendExecute(nullptr), 0);
  ASSERT_EQ(+PageList().currentCount, 2);
  const int32_t oldSecond = (CellWord(2, 3, 20, 12) >> 9) & 0xFFF;
  CurrentPageSet(2);
  ASSERT_EQ(AppendUsageScan(nullptr), 0);
  PageAppend().options.insertMode = 1;
  ASSERT_EQ(PageAppendExecute(nullptr), 0);
  EXPECT_EQ(+PageList().currentCount, 4);
  for (int page = 1; page <= 4; ++page) EXPECT_TRUE(fs::exists(PageFile(page))) << page;
  // Page 1 stays, its connector now pointing to the old page 2 at 4.
  EXPECT_EQ((CellWord(1, 3, 10, 10) >> 9) & 0xFFF, kFirstCopy);
  EXPECT_EQ((CellWord(1, 4, 60, 5) >> 7) & 0x1FF, 4);
  EXPECT_EQ((CellWord(4, 3, 20, 12) >> 9) & 0xFFF, oldSecond);
  ASSERT_GE(ApparatusRecordRead(1, kFirstCopy, 1, 1), 0);
  EXPECT_EQ(+Apparatus().symbols.symbol[0].page, 1);
  EXPECT_EQ(+Apparatus().symbols.symbol[1].page, 4);
  ASSERT_GE(ApparatusRecordRead(1, oldSecond, 1, 1), 0);
  EXPECT_EQ(+Apparatus().symbols.symbol[0].page, 4);
  // The new pages with new copies of the source devices.
  const int32_t copy = (CellWord(2, 3, 10, 10) >> 9) & 0xFFF;
  EXPECT_NE(copy, kFirstCopy);
  EXPECT_EQ((CellWord(3, 3, 10, 12) >> 9) & 0xFFF, copy);
  ASSERT_GE(ApparatusRecordRead(1, copy, 1, 1), 0);
  EXPECT_EQ(+Apparatus().symbols.symbol[0].page, 2);
  EXPECT_EQ(+Apparatus().symbols.symbol[1].page, 3);
  EXPECT_EQ((CellWord(2, 4, 60, 5) >> 7) & 0x1FF, 3);
}

// From the target field itself: its page 2, inserted before page 1, is read from page 3
// where the insert moved it, so the new page 1 is a copy of it and not of old page 1.
TEST_F(PageAppendTest, InsertedFromItsOwnFieldAPageIsReadFromWhereItMoved) {
  SourceChoose();
  PageAppend().options.keepDesignation = 0;
  ASSERT_EQ(PageAppendExecute(nullptr), 0);
  ASSERT_EQ(+PageList().currentCount, 2);
  const int32_t secondPageDevice = (CellWord(2, 3, 20, 12) >> 9) & 0xFFF;
  ASSERT_GT(secondPageDevice, 0);
  PageAppendState& s = PageAppend();
  ASSERT_EQ(AppendSourceFieldSet(nullptr, 1), 0);
  std::fill(std::begin(s.pageSelection), std::end(s.pageSelection), 0);
  s.pageSelection[1] = 1;
  CurrentPageSet(1);
  ASSERT_EQ(AppendUsageScan(nullptr), 0);
  s.options.insertMode = 1;
  ASSERT_EQ(PageAppendExecute(nullptr), 0);
  EXPECT_EQ(+PageList().currentCount, 3);
  EXPECT_NE((CellWord(1, 3, 20, 12) >> 9) & 0xFFF, 0);
  EXPECT_EQ((CellWord(1, 3, 10, 10) >> 9) & 0xFFF, 0);
  EXPECT_EQ((CellWord(2, 3, 10, 10) >> 9) & 0xFFF, kFirstCopy);
  EXPECT_EQ((CellWord(3, 3, 20, 12) >> 9) & 0xFFF, secondPageDevice);
}

// An insert that stops after the target's pages moved (the source field damaged
// meanwhile) keeps them where they moved to: the room made for the new pages stays
// empty; an insert into a field with no page at the current one appends.
TEST_F(PageAppendTest, AnInsertThatStopsKeepsTheMovedPages) {
  SourceChoose();
  PageAppend().options.insertMode = 1;
  PageAppend().options.keepDesignation = 0;
  ASSERT_EQ(PageAppendExecute(nullptr), 0);
  ASSERT_EQ(+PageList().currentCount, 2);
  const int32_t firstPageDevice = (CellWord(1, 3, 10, 10) >> 9) & 0xFFF;
  CurrentPageSet(1);
  ASSERT_EQ(AppendUsageScan(nullptr), 0);
  SourceFieldFileDamaged();
  EXPECT_EQ(PageAppendExecute(nullptr), 1);
  EXPECT_EQ(+PageList().currentCount, 4);
  EXPECT_FALSE(fs::exists(PageFile(1)));
  EXPECT_FALSE(fs::exists(PageFile(2)));
  EXPECT_EQ((CellWord(3, 3, 10, 10) >> 9) & 0xFFF, firstPageDevice);
  ASSERT_GE(ApparatusRecordRead(1, firstPageDevice, 1, 1), 0);
  EXPECT_EQ(+Apparatus().symbols.symbol[0].page, 3);
}

// A new circuit wire from a source with groups: a group above 32 stays as it is and the
// wire is ordered within it, a grouped wire's group is made in the target once, and the
// group's remembered circuit wire becomes the new one when it no longer belongs there.
TEST_F(PageAppendTest, NewCircuitWiresKeepOrMapTheirGroupsAndAreOrderedWithinThem) {
  BusWireRecord& target = FieldRecords().busWires;
  BusWireRecord& source = PageAppend().sourceBusWires;
  source = BusWireRecord{};
  source.groupOrder[0] = 1;
  std::strcpy(source.groupName[0], "Vezérlés"_cp);
  source.order[5] = source.order[6] = source.order[7] = 1;
  source.group[5] = 40;
  source.group[6] = 1;
  source.group[7] = 1;
  for (int w : {5, 6, 7}) std::snprintf(source.name[w], sizeof source.name[w], "K%i", w);
  for (int32_t& g : PageAppend().groupMap) g = -1;
  for (int32_t& g : PageAppend().groupMatch) g = 0;
  for (int32_t& r : BusWireView().remembered) r = 200;  // a slot of no circuit wire
  const int32_t odd = CircuitWireCreateFromSource(nullptr, 5);
  ASSERT_GT(odd, 0);
  EXPECT_EQ(target.group[odd - 1], 40);
  EXPECT_EQ(target.order[odd - 1], 1);
  const int32_t first = CircuitWireCreateFromSource(nullptr, 6);
  const int32_t second = CircuitWireCreateFromSource(nullptr, 7);
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  const int group = target.group[first - 1];
  ASSERT_GE(group, 1);
  EXPECT_EQ(target.group[second - 1], group) << "the group is made once";
  EXPECT_STREQ(target.groupName[group - 1], "Vezérlés"_cp);
  EXPECT_EQ(target.order[second - 1], target.order[first - 1] + 1);
  EXPECT_EQ(BusWireView().remembered[group], first - 1);
}

// A wire of a type the target lacks makes the type in the target and is drawn anew with
// it; a wire of a type the target has by name keeps its record.
TEST_F(PageAppendTest, WiresTakeTheTargetsWireTypes) {
  // Source page 1 gets a wire of type 1 ("Cu 2.5mm2", which field 1 has too) and one of
  // type 2, a type only the source has.
  PageAppend().sourceField = kSourceField;
  ASSERT_EQ(CheckFieldDataVersion(nullptr, kSourceField), 0);
  AppendWithSourceCurrent(
      [](int32_t page) {
        CurrentPageSet(page);
        for (int type : {1, 2}) {
          SetWriteGrafikType(800000 + type);
          DrawLine(10.0 * type);
        }
        SetWriteGrafikType(0);
        DrawingDataAdress(1)->position->changed = 1;
        ASSERT_EQ(SavePageDrawing(page), 1);
      },
      1);
  AppendSourceUnitClose();
  // The target's empty page 1 is the one shown again.
  CurrentPageSet(1);
  TitleBlockHost()->DrawingSettingsRecord->Modified = 0;
  ASSERT_GE(DataBaseUnitOpen(12, "C:\\Data\\Mintaprojekt.All\\MEZO__3\\Mezo.Dat", 1), 0);
  FieldUnit().unit = 12;
  WireTypesRead();
  WireTypeList list = FieldRecords().wireTypes;
  list.count = 3;
  WireTypeDefaultSet(list.entry[2], 2, nullptr);
  std::strcpy(list.entry[2].name, "Cu 4mm2");
  list.entry[2].lineAttribute[0] = 3;
  FieldRecords().wireTypes = list;
  FieldRecords().wireTypesChanged = 1;
  ASSERT_EQ(WireTypesWrite(), 0);
  DataBaseUnitClose(12);
  // Field 1's third type is another one: the new type takes the fourth slot.
  FieldUnit().unit = 1;
  std::strcpy(list.entry[2].name, "Al 16mm2");
  FieldRecords().wireTypes = list;
  FieldRecords().wireTypesChanged = 1;
  ASSERT_EQ(WireTypesWrite(), 0);
  SourceChoose();
  EXPECT_EQ(PageAppend().wireTypes.Target(1), 2);
  EXPECT_EQ(PageAppend().wireTypes.Target(2), 0);
  ASSERT_EQ(PageAppendExecute(nullptr), 0);
  ASSERT_EQ(+FieldRecords().wireTypes.count, 4);
  EXPECT_STREQ(FieldRecords().wireTypes.entry[3].name, "Cu 4mm2");
  EXPECT_EQ(+PageList().currentCount, 2);
  CurrentPageSet(1);
  std::vector<int32_t> types;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1))
    if (type == REC_POLYLINE && GetGrafikType() >= 800000) types.push_back(GetGrafikType());
  std::sort(types.begin(), types.end());
  EXPECT_EQ(types, (std::vector<int32_t>{800001, 800003}));
}

// The copy of a device gets the stored graphics of its parts on the appended pages, as
// its own element's segments: Q10's two parts (device 4) and P1's one (device 5).
// What the run writes into the progress dialog's page line (1823) and status line
// (12005), through a window standing in for the dialog.
struct ProgressSeen {
  std::vector<std::string> page, status;
};
ProgressSeen g_progressSeen;

LRESULT CALLBACK ProgressLineProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTEXT && lParam) {
    auto& lines = GetDlgCtrlID(window) == kProgressPageItem ? g_progressSeen.page : g_progressSeen.status;
    lines.emplace_back(reinterpret_cast<const char*>(lParam));
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

struct ProgressWindow {
  HWND dialog = nullptr;
  ProgressWindow() {
    WNDCLASSA c{};
    c.lpfnWndProc = ProgressLineProc;
    c.lpszClassName = "AppendProgressLines";
    RegisterClassA(&c);
    dialog = CreateWindowExA(0, "AppendProgressLines", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    for (int id : {kProgressPageItem, 12005})
      CreateWindowExA(0, "AppendProgressLines", "", WS_CHILD, 0, 0, 100, 20, dialog,
                      reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    g_progressSeen = ProgressSeen{};
  }
  ~ProgressWindow() { DestroyWindow(dialog); }
};

// Field 3 shows its circuit pages from 4 (three pages of the kind before them): the run
// names the source pages so, and each page is loaded, then stored, with the texts of
// the electrical string table.
TEST_F(PageAppendTest, TheProgressNamesTheSourcePagesAsTheirFieldShowsThemAndSaysWhenEachIsStored) {
  ASSERT_GE(DataBaseUnitOpen(12, "C:\\Data\\Mintaprojekt.All\\MEZO__3\\Mezo.Dat", 1), 0);
  const int16_t counts[5] = {3, 2, 0, 0, 0};
  ASSERT_EQ(DataBaseSegmensWrite(12, 0, 5, 2, counts, sizeof counts), 0);
  DataBaseUnitClose(12);
  PageList().kindIndex = 1;
  SourceChoose();
  ASSERT_EQ(PageAppend().sourcePageOffset, 3);
  ProgressWindow progress;
  ASSERT_EQ(PageAppendExecute(progress.dialog), 0);
  EXPECT_EQ(g_progressSeen.page, (std::vector<std::string>{"  4. lap...", "  5. lap..."}));
  const std::string loading = "Lap betöltés!...."_cp.c_str(), saving = "Lap mentés!...."_cp.c_str();
  EXPECT_EQ(g_progressSeen.status, (std::vector<std::string>{loading, saving, loading, saving}));
}

// The insert moves the target's pages on its own: each moved page, from the last one
// down, has its load line in the progress dialog before the appended pages have theirs,
// and no question of the page list's insert comes up on the way.
TEST_F(PageAppendTest, AnInsertShowsTheMovedPagesInTheProgressDialog) {
  SourceChoose();
  PageAppend().options.keepDesignation = 0;
  ASSERT_EQ(PageAppendExecute(nullptr), 0);
  ASSERT_EQ(+PageList().currentCount, 2);
  CurrentPageSet(1);
  ASSERT_EQ(AppendUsageScan(nullptr), 0);
  PageAppend().options.insertMode = 1;
  ProgressWindow progress;
  const int before = AutomationLogCount();
  ASSERT_EQ(PageAppendExecute(progress.dialog), 0);
  EXPECT_EQ(+PageList().currentCount, 4);
  EXPECT_EQ(g_progressSeen.page, (std::vector<std::string>{"  2. lap...", "  1. lap...", "  1. lap...", "  2. lap..."}));
  const std::string loading = "Lap betöltés!...."_cp.c_str(), saving = "Lap mentés!...."_cp.c_str();
  EXPECT_EQ(g_progressSeen.status, (std::vector<std::string>{loading, loading, loading, saving, loading, saving}));
  // (The fixture's field has no device graphics unit: Segbase says so on every page.)
  for (int i = before; i < AutomationLogCount(); ++i) {
    AutomationEvent e{};
    ASSERT_TRUE(AutomationLogGet(i, &e));
    if (e.kind == AUTOMATION_MESSAGE_BOX) {
      EXPECT_NE(std::string(e.caption).find("Segbase"), std::string::npos) << e.text;
    }
  }
}

// In VolmarkMain's difference display the source pages load with the host's bit 0x80
// set; the target's last new page loads without it, and the bit is taken off again.
std::vector<std::pair<int32_t, bool>> g_loads;
void (*g_loadPageDrawing)(int32_t) = nullptr;
void LoadSeen(int32_t page) {
  g_loads.emplace_back(page, (ModuleHost()->ModuleOptionBits & 0x80) != 0);
  g_loadPageDrawing(page);
}

TEST_F(PageAppendTest, InTheDifferenceDisplayTheSourcePagesLoadWithTheHostsBit) {
  SourceChoose();
  ProjectServiceProcs& services = ProjectServices();
  g_loadPageDrawing = services.loadPageDrawing;
  services.loadPageDrawing = LoadSeen;
  services.isDifferent = [](int32_t query) { return query == 4 ? 1 : 0; };
  g_loads.clear();
  ModuleHost()->ModuleOptionBits &= ~0x80;
  const int32_t result = PageAppendExecute(nullptr);
  services.loadPageDrawing = g_loadPageDrawing;
  ASSERT_EQ(result, 0);
  // Source pages 1 and 2 first; the last load is the target's last new page.
  ASSERT_GE(g_loads.size(), 3u);
  EXPECT_EQ(std::vector(g_loads.begin(), g_loads.begin() + 2), (std::vector<std::pair<int32_t, bool>>{{1, true}, {2, true}}));
  EXPECT_EQ(g_loads.back(), std::make_pair(2, false));
  EXPECT_EQ(ModuleHost()->ModuleOptionBits & 0x80, 0);
}

// "Grafika" is copied into the graphics-active word at each page: on, the pages are
// drawn while they are copied; off, once at the end.
TEST_F(PageAppendTest, TheGraphicsActiveWordFollowsGrafikaAtEachPage) {
  SourceChoose();
  for (int32_t grafika : {1, 0}) {
    ProgressOptionSet(kOptionShowPages, grafika);
    ProgressOptionSet(kOptionPagesShown, 1 - grafika);
    ASSERT_EQ(AppendUsageScan(nullptr), 0);
    ASSERT_EQ(PageAppendExecute(nullptr), 0) << grafika;
    EXPECT_EQ(ProgressOption(kOptionPagesShown), grafika);
  }
  ProgressOptionSet(kOptionShowPages, 0);
  ProgressOptionSet(kOptionPagesShown, 0);
  EXPECT_EQ(+PageList().currentCount, 4);
}

// A run that went through every page leaves its state for the dialog's next start: the
// objects it made are the matches of their source objects there.
TEST_F(PageAppendTest, AWholeRunKeepsItsStateForTheNextDialog) {
  SourceChoose();
  PageAppendKept() = PageAppendState{};
  ASSERT_EQ(PageAppendExecute(nullptr), 0);
  const PageAppendState& kept = PageAppendKept();
  EXPECT_EQ(kept.sourceField, kSourceField);
  EXPECT_EQ(kept.busWires.Target(0), 2);
  EXPECT_EQ(kept.places.Target(0), 2);
  EXPECT_EQ(kept.busy, 0);
  AppendSettingsReset();
}

// With "KabelEr" the mark's core goes, but the mark still names its cable in the target:
// field 1's new cable 3, which the target's cable file now holds.
TEST_F(PageAppendTest, AMarkWhoseCoreIsClearedStillNamesItsCableInTheTarget) {
  SourceChoose();
  PageAppend().options.clearCableCore = 1;
  ASSERT_EQ(PageAppendExecute(nullptr), 0);
  const uint32_t mark = static_cast<uint32_t>(CellWord(1, 4, 40, 30));
  EXPECT_EQ((mark >> 15) & 0x3FF, 3u);
  EXPECT_EQ((mark >> 25) & 0x7F, 0u);
  EXPECT_EQ(mark & 4u, 0u);
  Cables().folder = "C:\\Data\\Mintaprojekt.All\\MEZO__1";
  ASSERT_NE(CableFileRead(1), -1);
  ASSERT_EQ(CableRecordRead(2, 2), 2);
  EXPECT_EQ(+Cables().record.core[0].inUse, 0);
}

// The dialog's cable list, built before any run: the ends of field 3's cable lie on the
// source place "N01", which only the run makes as the target's place 2; the list already
// shows them there, on rail 0, the target place being one without panels.
TEST_F(PageAppendTest, TheCableListPutsTheEndsOnTheNewPlacesBeforeTheRunMakesThem) {
  SourceChoose();
  AppendLimitCheck();
  ASSERT_EQ(CableWorkListRebuild(nullptr), 0);
  ASSERT_EQ(AppendCables().pageCables.size(), 1u);
  const AppendPageCable& c = AppendCables().pageCables[0];
  EXPECT_EQ(PageAppend().places.Target(0), 0);
  ASSERT_EQ(+c.index.place1, 1);
  ASSERT_EQ(+c.index.place2, 1);
  // Built again after a change, the ends are put there from the source's once more.
  for (int build = 0; build < 2; ++build) {
    EXPECT_EQ(+c.targetIndex.place1, 2);
    EXPECT_EQ(+c.targetIndex.place2, 2);
    EXPECT_EQ(+c.targetIndex.rail2, 0);
    ASSERT_EQ(CableWorkListRebuild(nullptr), 0);
  }
}

TEST_F(PageAppendTest, TheCopiedDevicesPartsGetGraphicsOfTheirOwn) {
  SourceChoose();
  PageAppend().options.keepDesignation = 0;
  ASSERT_EQ(PageAppendExecute(nullptr), 0);
  std::vector<uint8_t> graphics(1 << 20);
  for (auto [device, segment] :
       {std::pair{kFirstCopy, 4}, std::pair{kFirstCopy, 5}, std::pair{kFirstCopy + 1, 4}}) {
    int length = 0;
    DataBaseSegmensRead(1, 3, device, segment, graphics.data(), static_cast<int>(graphics.size()),
                        &length);
    EXPECT_GT(length, 13) << "device " << device << ", segment " << segment;
  }
}

// A potential sign of a source page names a row of the source's potentials. With the
// project's potential numbering on, the appended page's sign is registered anew for its
// new page, and one the target cannot register (here: no row behind it) is dropped;
// with the numbering off the cell is copied as it was.
class PageAppendPotentials : public PageAppendTest {
 protected:
  static constexpr int32_t kSignBit = 1 << 5, kSourceRow = 42;
  // The appended page 1's sign cell (links word, sign word) after an append of the two
  // source pages, whose page 1 carries a sign at (25, 40).
  std::pair<int32_t, int32_t> AppendedSign(int32_t numbering) {
    EXPECT_GE(DataBaseUnitOpen(12, "C:\\Data\\Mintaprojekt.All\\MEZO__3\\Mezo.Dat", 1), 0);
    std::vector<int32_t> links(kCells), signs(kCells);
    int read = 0;
    DataBaseSegmensRead(12, 4, 1, 2, links.data(), kCells * 4, &read);
    DataBaseSegmensRead(12, 4, 1, 5, signs.data(), kCells * 4, &read);
    links[40 * 80 + 25] |= kSignBit;
    signs[40 * 80 + 25] = kSourceRow;
    EXPECT_EQ(DataBaseSegmensWrite(12, 4, 1, 2, links.data(), kCells * 4), 0);
    EXPECT_EQ(DataBaseSegmensWrite(12, 4, 1, 5, signs.data(), kCells * 4), 0);
    DataBaseUnitClose(12);
    const int32_t kept = CurrentProjectSettings().optionFlags;
    CurrentProjectSettings().optionFlags = numbering;
    SourceChoose();
    const int32_t appended = PageAppendExecute(nullptr);
    CurrentProjectSettings().optionFlags = kept;
    EXPECT_EQ(appended, 0);
    return {CellWord(1, 2, 25, 40) & kSignBit, CellWord(1, 5, 25, 40)};
  }
};

TEST_F(PageAppendPotentials, WithNumberingOnASignTheTargetCannotRegisterIsDropped) {
  EXPECT_EQ(AppendedSign(1), std::make_pair(0, 0));
}

TEST_F(PageAppendPotentials, WithNumberingOffTheSignIsCopiedAsItWas) {
  EXPECT_EQ(AppendedSign(0), std::make_pair(kSignBit, kSourceRow));
}

TEST_F(PageAppendTest, KeptDesignationsStayUnlessTheyClashAtTheSamePlace) {
  SourceChoose();
  ASSERT_EQ(PageAppendExecute(nullptr), 0);
  ASSERT_GE(ApparatusRecordRead(1, kFirstCopy, 0, 0), 0);
  EXPECT_STREQ(Apparatus().record.designation, "Q10");
}

// An older field file is read through the record upgrades, which need a project of the
// current data version; a file of no field data is refused either way.
TEST_F(PageAppendTest, AnOlderSourceFieldNeedsAProjectOfTheCurrentVersion) {
  const struct {
    const char* identification;
    int project;
    int32_t result;
    bool message;
  } cases[] = {{"FieldData for TarvoCAD VOLMARK V9.0", kCurrentProjectVersion, 0, false},
               {"FieldData for TarvoCAD VOLMARK V9.0", 38, 1, true},
               {"FieldData for TarvoCAD VOLMARK V100", 38, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.identification) + " in version " + std::to_string(c.project));
    ASSERT_GE(DataBaseUnitOpen(12, "C:\\Data\\Mintaprojekt.All\\MEZO__3\\Mezo.Dat", 1), 0);
    ASSERT_EQ(DataBaseNameWrite(12, 0, 1, c.identification), 0);
    DataBaseUnitClose(12);
    ell_->ProjectDataVersion = c.project;
    AutomationLogClear();
    EXPECT_EQ(CheckFieldDataVersion(nullptr, kSourceField), +c.result);
    EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Mintaprojekt - :", 0) >= 0, +c.message);
    AppendSourceUnitClose();
  }
}

// The append dialog as a user meets it: the first opening starts from the current page
// of the current field; an option changed and then "No" in the summary leaves the
// dialog open as it was, Cancel forgets the change, "Keep" keeps it for the next opening;
// none of them appends a page.
struct DialogVisit {
  std::vector<int> actions;  // controls clicked in order
  std::string pages;         // control 1851 when the dialog opens
  bool breakShown = false;   // check box 32106 when the dialog opens
  bool stillOpenAfterNo = false;
  bool breakAfterNo = false;
};

int VisitDialog(HWND dialog, const char*, void* context) {
  auto* visit = static_cast<DialogVisit*>(context);
  char text[256] = "";
  GetDlgItemTextA(dialog, 1851, text, sizeof text);
  visit->pages = text;
  visit->breakShown = IsDlgButtonChecked(dialog, 32106) == BST_CHECKED;
  for (int control : visit->actions) {
    AutomationClick(dialog, control);
    if (control == IDOK) {
      visit->stillOpenAfterNo = IsWindow(dialog) != 0;
      visit->breakAfterNo = IsDlgButtonChecked(dialog, 32106) == BST_CHECKED;
    }
  }
  return AUTOMATION_DIALOG_DONE;
}

int SummaryNo(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 7);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(PageAppendTest, TheDialogKeepsOnlyWhatItsKeepOrOkKept) {
  AppendSettingsReset();
  const int pagesBefore = PageList().currentCount;
  AutomationAnswerDialog("QuestionForKabelErBox", SummaryNo, nullptr);
  DialogVisit first;
  first.actions = {32106, IDOK, IDCANCEL};
  AutomationAnswerDialog("PlanPartsAppendBox", VisitDialog, &first);
  PageAppendCommand(nullptr);
  EXPECT_EQ(first.pages, std::string(" 1. -") + "Aktuális tervlap!!!...."_cp.c_str());
  EXPECT_FALSE(first.breakShown);
  EXPECT_TRUE(first.stillOpenAfterNo);
  EXPECT_TRUE(first.breakAfterNo);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "QuestionForKabelErBox", 0), 0);
  EXPECT_EQ(PageAppendKept().options.clearCableBreak, 0);

  DialogVisit second;
  second.actions = {32106, 7};
  AutomationAnswerDialog("PlanPartsAppendBox", VisitDialog, &second);
  PageAppendCommand(nullptr);
  EXPECT_FALSE(second.breakShown);
  EXPECT_EQ(PageAppendKept().options.clearCableBreak, 1);

  DialogVisit third;
  third.actions = {IDCANCEL};
  AutomationAnswerDialog("PlanPartsAppendBox", VisitDialog, &third);
  PageAppendCommand(nullptr);
  EXPECT_TRUE(third.breakShown);
  EXPECT_EQ(PageList().currentCount, pagesBefore);
  AutomationAnswerDialog("PlanPartsAppendBox", nullptr, nullptr);
  AutomationAnswerDialog("QuestionForKabelErBox", nullptr, nullptr);
  AppendSettingsReset();
}

int CountPageCables(HWND dialog, const char*, void* count) {
  *static_cast<size_t*>(count) = AppendCables().pageCables.size();
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// A dialog kept with "Keep" and opened again: the cables of its pages are found again,
// so that the run still gives the pages' cable marks their cables in the target.
TEST_F(PageAppendTest, AKeptSourceBringsItsPageCablesWhenTheDialogOpensAgain) {
  AppendSettingsReset();
  SourceChoose();
  ASSERT_EQ(AppendCables().pageCables.size(), 1u);
  PageAppendKept() = PageAppend();
  size_t count = 0;
  AutomationAnswerDialog("PlanPartsAppendBox", CountPageCables, &count);
  PageAppendCommand(nullptr);
  AutomationAnswerDialog("PlanPartsAppendBox", nullptr, nullptr);
  EXPECT_EQ(count, 1u);
  AppendSettingsReset();
}

// Another project as the source: its row and its field 3 chosen in the source dialog.
// The page append knows that project, its texts and tables, while the open project's
// name, header and field tables are as they were; the field then loads from that
// project's folder.
int ChooseOtherProject(HWND dialog, const char*, void*) {
  HWND projects = GetDlgItem(dialog, 2006), fields = GetDlgItem(dialog, 2025);
  for (int row = 0; row < ListView_GetItemCount(projects); ++row) {
    char name[64] = "";
    ListView_GetItemText(projects, row, 0, name, sizeof name);
    if (std::string(name) == "Masik") AutomationSelect(dialog, 2006, row);
  }
  for (int row = 0; row < ListView_GetItemCount(fields); ++row) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    SendMessageA(fields, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    if (item.lParam == kSourceField - 1) AutomationSelect(dialog, 2025, row);
  }
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(PageAppendTest, AnotherProjectBecomesTheSourceAndTheOpenProjectStaysAsItWas) {
  const fs::path other = OtherProjectMake();
  ASSERT_GE(DataBaseUnitOpen(12, "C:\\Data\\Masik.All\\Masik.Let", 1), 0);
  ProjectHeaderRead(12);
  ProjectHeaderRecord header = ProjectHeader();
  std::snprintf(header.designation, sizeof header.designation, "%s", "MA-2");
  ASSERT_EQ(DataBaseSegmensWrite(12, 1, 1, 1, &header, sizeof header), 0);
  DataBaseUnitClose(12);
  const ProjectHeaderRecord openHeader = ProjectHeader();
  const FieldNameTable openNames = ProjectFieldNames();

  AutomationAnswerDialog("ProjectSetForPlansAppendBox", ChooseOtherProject, nullptr);
  int32_t field = 0;
  EXPECT_EQ(AppendSourceProjectSelect(nullptr, &field), 1);
  AutomationAnswerDialog("ProjectSetForPlansAppendBox", nullptr, nullptr);
  EXPECT_EQ(field, kSourceField);
  const PageAppendState& s = PageAppend();
  EXPECT_EQ(s.otherProject, 1);
  EXPECT_STREQ(s.sourceProject, "Masik");
  EXPECT_STREQ(s.sourceProjectTexts[0], "MA-2");
  EXPECT_STREQ(FieldProject().projectName, "Mintaprojekt");
  EXPECT_EQ(FieldUnit().currentField, 1);
  EXPECT_EQ(std::memcmp(&ProjectHeader(), &openHeader, sizeof openHeader), 0);
  EXPECT_EQ(std::memcmp(&ProjectFieldNames(), &openNames, sizeof openNames), 0);
  // The field is read from the other project's folder: its file damaged there is refused.
  fs::resize_file(other / "MEZO__3" / "Mezo.Dat", 10);
  EXPECT_EQ(AppendSourceFieldSet(nullptr, field), 1);
  fs::remove_all(other);
}

// What the source dialog shows when it opens.
struct SourceDialogShown {
  std::string name, version, header, fieldNumber, fieldName;
  int fieldRows = 0;
};

int ReadSourceDialog(HWND dialog, const char*, void* context) {
  auto* shown = static_cast<SourceDialogShown*>(context);
  const auto text = [&](int id) {
    char buffer[128] = "";
    GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
    return std::string(buffer);
  };
  shown->name = text(2001);
  shown->version = text(2007);
  shown->header = text(2003);
  shown->fieldNumber = text(2021);
  shown->fieldName = text(2032);
  shown->fieldRows = ListView_GetItemCount(GetDlgItem(dialog, 2025));
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// A projects folder that does not hold the open project: the dialog still shows that
// project's texts and version mark, its current field and the field list.
TEST_F(PageAppendTest, TheSourceDialogShowsTheOpenProjectWhenItsFolderDoesNotListIt) {
  const fs::path other = OtherProjectMake();
  const fs::path folder = Linux("Mashol");
  fs::create_directories(folder);
  fs::rename(other, folder / "Masik.All");
  char kept[sizeof FieldProject().projectFolder];
  std::memcpy(kept, FieldProject().projectFolder, sizeof kept);
  std::snprintf(FieldProject().projectFolder, sizeof FieldProject().projectFolder, "%s", "C:\\Data\\Mashol\\");
  SourceDialogShown shown;
  AutomationAnswerDialog("ProjectSetForPlansAppendBox", ReadSourceDialog, &shown);
  int32_t field = 0;
  EXPECT_EQ(AppendSourceProjectSelect(nullptr, &field), 0);
  AutomationAnswerDialog("ProjectSetForPlansAppendBox", nullptr, nullptr);
  std::memcpy(FieldProject().projectFolder, kept, sizeof kept);
  EXPECT_EQ(shown.name, "Mintaprojekt");
  EXPECT_EQ(shown.version, "V10.1");
  EXPECT_EQ(shown.header, std::string(ProjectHeader().designation));
  EXPECT_EQ(shown.fieldNumber, " 1.");
  EXPECT_EQ(shown.fieldName, "=ME001");
  EXPECT_GT(shown.fieldRows, 0);
  fs::remove_all(folder);
}

// Field 3 with three pages of the kind before the circuit pages: its circuit pages are
// shown from 4, in the page choice, the page list and the scan's progress.
struct PageNumbersSeen {
  std::string choice, progress;
};

int SeePageNumbers(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<PageNumbersSeen*>(context);
  char text[256] = "";
  GetDlgItemTextA(dialog, 1851, text, sizeof text);
  seen->choice = text;
  AppendUsageScan(dialog);
  GetDlgItemTextA(dialog, 1851, text, sizeof text);
  seen->progress = text;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(PageAppendTest, TheSourcePagesAreNumberedWithTheSourceFieldsPageOffset) {
  ASSERT_GE(DataBaseUnitOpen(12, "C:\\Data\\Mintaprojekt.All\\MEZO__3\\Mezo.Dat", 1), 0);
  const int16_t counts[5] = {3, 2, 0, 0, 0};
  ASSERT_EQ(DataBaseSegmensWrite(12, 0, 5, 2, counts, sizeof counts), 0);
  DataBaseUnitClose(12);
  AppendSettingsReset();
  PageList().kindIndex = 1;  // the circuit pages, as the module selects them
  SourceChoose();
  EXPECT_EQ(PageAppend().sourcePageOffset, 3);
  EXPECT_EQ(PageSelectRowNumber(0), "  4. lap...");
  PageAppendKept() = PageAppend();
  PageNumbersSeen seen;
  AutomationAnswerDialog("PlanPartsAppendBox", SeePageNumbers, &seen);
  PageAppendCommand(nullptr);
  AutomationAnswerDialog("PlanPartsAppendBox", nullptr, nullptr);
  EXPECT_EQ(seen.choice.rfind("4-5", 0), 0u) << seen.choice;
  EXPECT_EQ(seen.progress.rfind("5.", 0), 0u) << seen.progress;
  AppendSettingsReset();
}

int ChangeFilterAndCancel(HWND dialog, const char*, void*) {
  CableSetFilter& filter = AppendCableFilter();
  filter.inside = 0;
  filter.fieldMode = 2;
  filter.chosenField = 5;
  filter.place1 = 3;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(PageAppendTest, CancelPutsBackTheCableFilter) {
  AppendSettingsReset();
  AppendCableFilter() = CableSetFilter{};
  AutomationAnswerDialog("PlanPartsAppendBox", ChangeFilterAndCancel, nullptr);
  PageAppendCommand(nullptr);
  AutomationAnswerDialog("PlanPartsAppendBox", nullptr, nullptr);
  const CableSetFilter& f = AppendCableFilter();
  EXPECT_EQ(f.inside, 1);
  EXPECT_EQ(f.fieldMode, 0);
  EXPECT_EQ(f.chosenField, 0);
  EXPECT_EQ(f.place1, 0);
  AppendSettingsReset();
}

int SourceTextColour(HWND dialog, const char*, void* colour) {
  HDC dc = GetDC(dialog);
  SendMessageA(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(GetDlgItem(dialog, 2001)));
  *static_cast<COLORREF*>(colour) = GetTextColor(dc);
  ReleaseDC(dialog, dc);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// Another project's device whose part type comes from that project's own database
// cannot be copied: the scan counts it, the check keeps the count, and the dialog shows
// the source project in red.
TEST_F(PageAppendTest, ADeviceOfAnotherProjectThatCannotBeCopiedTurnsTheSourceRed) {
  const fs::path other = OtherProjectMake();
  ASSERT_GE(DataBaseUnitOpen(12, "C:\\Data\\Masik.All\\MEZO__3\\Mezo.Dat", 1), 0);
  ASSERT_GE(ApparatusRecordRead(12, 1, 1, 1), 0);
  Apparatus().record.groupType[0] = 7;
  std::memset(Apparatus().record.groupManufacturer[0], 0, sizeof Apparatus().record.groupManufacturer[0]);
  ASSERT_EQ(ApparatusRecordWrite(12, 1, 1, 1, 1), 0);
  ASSERT_GE(ApparatusRecordRead(12, 2, 1, 1), 0);
  std::memcpy(Apparatus().record.manufacturer, "KATALOGUS", 10);
  ASSERT_EQ(ApparatusRecordWrite(12, 2, 1, 1, 1), 0);
  DataBaseUnitClose(12);
  AppendSettingsReset();
  AutomationAnswerDialog("ProjectSetForPlansAppendBox", ChooseOtherProject, nullptr);
  int32_t field = 0;
  ASSERT_EQ(AppendSourceProjectSelect(nullptr, &field), 1);
  AutomationAnswerDialog("ProjectSetForPlansAppendBox", nullptr, nullptr);
  PageAppendState& s = PageAppend();
  s.pageSelection[0] = s.pageSelection[1] = 1;
  ASSERT_EQ(AppendSourceFieldSet(nullptr, field), 0);
  ASSERT_EQ(AppendUsageScan(nullptr), 0);
  // The page's seven devices: Q10 of the changed type and the five whose placed parts are
  // the other project's own symbols cannot be copied; P1 of the catalogue can.
  EXPECT_EQ(s.statistics.devicesUsed, 7);
  EXPECT_EQ(s.statistics.devicesNotCopyable, 6);
  AppendLimitCheck();
  EXPECT_EQ(s.statistics.devicesNotCopyable, 6) << "the limit check keeps what the scan found";
  PageAppendKept() = PageAppend();
  COLORREF colour = 0;
  AutomationAnswerDialog("PlanPartsAppendBox", SourceTextColour, &colour);
  PageAppendCommand(nullptr);
  AutomationAnswerDialog("PlanPartsAppendBox", nullptr, nullptr);
  EXPECT_EQ(colour, RGB(255, 0, 0));
  AppendSettingsReset();
  fs::remove_all(other);
}

// A cable brought to a field gets the first break number that the field's cables with
// the same ends (either way round) and the page cables before it leave free.
TEST(CableBreakNumbers, TheFirstNumberTheSameEndsLeaveFree) {
  const struct {
    int taken;        // break numbers 1..taken held by field 5's cables with the ends
    bool reversed;    // those cables' ends the other way round
    int32_t expected;
  } cases[] = {{0, false, 1}, {2, false, 3}, {2, true, 3}, {61, false, 62}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.taken);
    AppendCableState& s = AppendCables();
    s = AppendCableState{};
    const CableIndexEntry ends{1, 2, 1, 3, 0, {}};
    for (int b = 1; b <= c.taken; ++b) {
      CableIndexEntry e = c.reversed ? CableIndexEntry{1, 3, 0, 2, 1, {}} : ends;
      const int16_t number = static_cast<int16_t>(b);
      std::memcpy(reinterpret_cast<uint8_t*>(&e) + 20, &number, 2);
      s.fieldCables[5].push_back({b, e});
    }
    // Field 3's cable 1 with these ends comes to field 5 under a new number.
    AppendPageCable brought;
    brought.field = 3;
    brought.number = 1;
    brought.index = brought.targetIndex = ends;
    brought.targetField = 5;
    brought.targetNumber = 100;
    s.pageCables.push_back(brought);
    EXPECT_EQ(CableBreakNumberFind(0, 0), +c.expected);
  }
  AppendCables() = AppendCableState{};
}

// A copy loses the state of the source device; from another project it also loses what
// that project's own catalogue gave it: the type and the materials of that catalogue.
TEST(DeviceCopyReset, AnotherProjectsOwnCatalogueDoesNotComeAlong) {
  for (bool otherProject : {false, true}) {
    SCOPED_TRACE(otherProject);
    ApparatusRecord& r = Apparatus().record;
    std::memset(&r, 0, sizeof r);
    r.typeNumber = r.secondNumber = 5;
    std::strcpy(r.typeText, "MK 630");
    r.groupType[0] = 7;
    r.singleLineSymbol = 12;  // a state field of the source
    const double amounts[3] = {2.0, 1.0, 4.0};
    for (int i = 0; i < 3; ++i) {
      std::memcpy(reinterpret_cast<uint8_t*>(&r) + offsetof(ApparatusRecord, extraValue) + 8 * i, &amounts[i], 8);
      r.extraNumber[i] = 10 + i;
      std::snprintf(r.extraShort[i], sizeof r.extraShort[i], "A%i", i);
    }
    // The second material comes from a qualified database, the others from the project's.
    r.zero12886[33] = 'Q';
    DeviceRecordCopyReset(otherProject);
    EXPECT_EQ(+r.singleLineSymbol, 0);
    EXPECT_EQ(+r.typeNumber, otherProject ? -1 : 5);
    EXPECT_EQ(+r.groupType[0], otherProject ? -1 : 7);
    EXPECT_EQ(std::string(r.typeText), otherProject ? std::string("Típus nélkül"_cp.c_str()) : "MK 630");
    EXPECT_STREQ(r.extraShort[0], otherProject ? "A1" : "A0");
    EXPECT_EQ(+r.extraNumber[1], otherProject ? 0 : 11);
  }
}

TEST(DesignationLetters, AFullGroupTriesTheNextLetters) {
  const struct {
    const char* from;
    const char* to;
  } cases[] = {{"K", "KA"}, {"KA", "KAA"}, {"KAA", "KAB"}, {"KAZ", "LAZ"}, {"ZZZ", "ZZa"}, {"zzz", "zz0"}};
  for (const auto& c : cases) {
    char letters[4] = {};
    std::strcpy(letters, c.from);
    EXPECT_TRUE(DesignationLettersAdvance(letters)) << c.from;
    EXPECT_STREQ(letters, c.to) << c.from;
  }
  char none[4] = "";
  EXPECT_FALSE(DesignationLettersAdvance(none));
}

// A run that stops, at whichever step, keeps what it wrote: the places written at its
// start, the pages stored before with the numbers and cable cores they name. The page it
// stopped on is not stored, and the target's page is loaded again in its place.
struct StopCase {
  const char* step;
  void (*arrange)();
  const char* message;  // a part of the message shown (UTF-8), or none
  int32_t storedPages;
};

void NoFreeCircuitWire() {
  BusWireRecord& w = FieldRecords().busWires;
  for (int i = 0; i < 254; ++i) w.order[i] = static_cast<uint8_t>(i + 1);
}
void NoFreeTerminalType() {
  TerminalTypesRecord& t = FieldRecords().terminalTypes;
  for (int i = 0; i < kTerminalTypes; ++i) {
    t.typeNumber[i] = static_cast<uint8_t>(i + 1);
    t.catalogueId1[i] = 500 + i;
  }
  AppendTerminalTypesMatch(false, true);
}
void AllLetterGroupsTaken() {
  LetterListStore& l = LetterLists();
  l.codeCount = 256;
  for (int i = 0; i < 256; ++i) {
    l.codes[i].group = static_cast<int16_t>(i + 1);
    std::snprintf(l.codes[i].code, sizeof l.codes[i].code, "Z%02X", i);
  }
  ASSERT_EQ(SignCodesWrite(1), 0);
}
// The scan saw page 1 only; page 2, selected afterwards, names a second place of the
// source that nothing resolves: the run stops after page 1 was stored.
void SecondPagePlaceUnresolved() {
  PageAppendState& s = PageAppend();
  s.pageSelection[1] = 0;
  ASSERT_EQ(AppendUsageScan(nullptr), 0);
  s.pageSelection[1] = 1;
  s.sourcePlaces.resize(2, s.sourcePlaces[0]);
  std::strcpy(s.sourcePlaces[1].name, "+E02");
  s.sourcePlaceCount = 2;
  ASSERT_GE(DataBaseUnitOpen(12, "C:\\Data\\Mintaprojekt.All\\MEZO__3\\Mezo.Dat", 1), 0);
  std::vector<int32_t> flags(kCells, 2 << 2);
  ASSERT_EQ(DataBaseSegmensWrite(12, 4, 2, 1, flags.data(), kCells * 4), 0);
  DataBaseUnitClose(12);
}
void SourceFieldFileDamaged() {
  std::ofstream(LinuxPath("Mintaprojekt.All/MEZO__3/Mezo.Dat"), std::ios::binary | std::ios::trunc)
      << "damaged";
}

class PageAppendStopTest : public PageAppendTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(PageAppendStopTest, KeepsWhatItWroteButNotThePageItStoppedOn) {
  SourceChoose();
  GetParam().arrange();
  const NumberMapRecord mapBefore = FieldRecords().numberMap;
  AutomationLogClear();
  EXPECT_EQ(PageAppendExecute(nullptr), 1);
  if (GetParam().message) {
    EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, GetParam().message, 0), 0);
  }
  const int32_t stored = GetParam().storedPages;
  EXPECT_EQ(+PageList().currentCount, stored);
  for (int page = 1; page <= 2; ++page) EXPECT_EQ(fs::exists(PageFile(page)), page <= stored) << page;
  // The loaded page is the target's: the last page stored, or its empty first page.
  EXPECT_EQ(+CurrentFieldState().pageNumber, stored ? stored : 1);
  EXPECT_EQ(static_cast<uint32_t>(*logical::LogicalWordRef(3, 10, 10)) >> 9 != 0, stored > 0);
  // The places written at the start stay, with the new place "N01".
  DataBaseUnitCloseOpen(1);
  ASSERT_EQ(PlacesRead(1, 0), 2);
  ASSERT_EQ(+Places().count, 2);
  EXPECT_STREQ(Places().records[1].name, "N01");
  if (stored) {
    // The stored page's connector numbers are taken in the field's number map, and its
    // cable core is in the field's cable file.
    // The map keeps number n in bit n - 1: the bits the append set are those of the
    // numbers it gave the connectors of the stored page, and no others.
    const int32_t toPage = (CellWord(1, 3, 60, 5) >> 9) & 0xFFF;
    const int32_t toField = (CellWord(1, 3, 62, 5) >> 9) & 0xFFF;
    ASSERT_GT(toPage, 0);
    ASSERT_GT(toField, 0);
    NumberMapRead();
    for (int bit = 0; bit < 4096; ++bit) {
      const bool given = bit == toPage - 1 || bit == toField - 1;
      EXPECT_EQ(NumberBitTest(FieldRecords().numberMap, bit), NumberBitTest(mapBefore, bit) | (given ? 1 : 0))
          << bit;
      if (given) {
        EXPECT_EQ(NumberBitTest(mapBefore, bit), 0) << bit;
      }
    }
    const int32_t cable = (CellWord(1, 4, 40, 30) >> 15) & 0x3FF;
    ASSERT_GT(cable, 0);
    Cables().folder = "C:\\Data\\Mintaprojekt.All\\MEZO__1";
    ASSERT_NE(CableFileRead(1), -1);
    ASSERT_EQ(CableRecordRead(cable - 1, 2), 2);
    EXPECT_EQ(+Cables().record.core[0].inUse, 2);
    EXPECT_EQ(+Cables().record.core[0].page, 1);
  }
  // The field unit is open and takes the next append.
  int segments = 0;
  int lengths[1];
  EXPECT_EQ(DataBaseGetSegmens(1, 3, 1, &segments, lengths, 1), 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryStep, PageAppendStopTest,
    ::testing::Values(StopCase{"NoFreeCircuitWire", NoFreeCircuitWire, "körvezetéket", 0},
                      StopCase{"NoFreeTerminalType", NoFreeTerminalType, "sorkapocstípust", 0},
                      StopCase{"AllLetterGroupsTaken", AllLetterGroupsTaken, "256 jelkód", 0},
                      StopCase{"SecondPagePlaceUnresolved", SecondPagePlaceUnresolved, nullptr, 1},
                      StopCase{"SourceFieldFileDamaged", SourceFieldFileDamaged, nullptr, 0}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.step); });

}  // namespace
