// The cable laying module's state files: each written and read back byte for byte as the
// golden files of make_cable_states.py give them, the older layouts upgraded, damaged or
// short files refused with the saved copy kept, and the user and project folders at the
// module's start, its end and the first save of a project.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/module_root.h"
#include "base/state_files.h"
#include "platform_file_faults.h"
#include "platform_paths.h"
#include "stores/field_database.h"

using namespace modulekit;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Fixture(const std::string& name) {
  std::ifstream in(std::string(TARVO_TEST_FIXTURES) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  return Bytes(std::istreambuf_iterator<char>(in), {});
}
Bytes State(const char* name) { return Fixture(std::string("states/") + name); }

Bytes Record(StateFileKind kind, uint8_t fill) { return Bytes(StateRecordSize(kind), fill); }

template <typename T>
T As(const Bytes& record, size_t at) {
  T value;
  std::memcpy(&value, record.data() + at, sizeof value);
  return value;
}

TEST(CableStateFiles, EachFileIsReadAndWrittenBackByteForByte) {
  const struct {
    StateFileKind kind;
    const char* fixture;
    std::function<void(const Bytes&)> check;  // a field where the layout puts it
  } cases[] = {
      {kAnalyzeState, "states/ChanelAnyalyze.Sta",
       [](const Bytes& r) {
         EXPECT_EQ(As<int32_t>(r, 15), 5);
         EXPECT_EQ(As<int32_t>(r, 19), 0x8000);
         EXPECT_EQ(As<double>(r, 169 + 22), 0.02);
       }},
      {kRouteTableState, "states/ChanelWayGrafik.Sta",
       [](const Bytes& r) { EXPECT_EQ(std::memcmp(r.data(), &RouteTableDefaults(), r.size()), 0); }},
      {kCombSettingsState, "states/ChanelCombGrafik.Sta", [](const Bytes& r) { EXPECT_EQ(r[1], 10); }},
      {kTableSettingsState, "states/ChanelTableGrafik.Sta", [](const Bytes& r) { EXPECT_EQ(r[236], (5 + 7 * 236) % 256); }},
      {kCombTemplatesState, "states/ChanelCombSablon.Sta",
       [](const Bytes& r) {
         EXPECT_EQ(As<int32_t>(r, 0), 2);
         EXPECT_EQ(As<int32_t>(r, 4), 1);
         EXPECT_EQ(r[8 + 258], 11);
       }},
      {kTableTemplatesState, "states/ChanelTableSablon.Sta", [](const Bytes& r) { EXPECT_EQ(As<int32_t>(r, 0), 1); }},
      {kPlaceSettingsState, "states/ChanelPlaceGrafik.Sta",
       [](const Bytes& r) {
         EXPECT_EQ(As<int32_t>(r, 230 + 72 + 237), 4);  // the used entry's key
         EXPECT_EQ(r[230 + 72 + 310], 0);
       }},
      {kPlaceTemplatesState, "states/ChanelPlaceSablon.Sta",
       [](const Bytes& r) {
         EXPECT_EQ(As<int32_t>(r, 0), 2);
         EXPECT_EQ(As<int32_t>(r, 8 + 230 + 72 + 310 + 237), 5);  // the first place's second entry
       }},
      {kChanelSettingsState, "ChanelGrafik.Sta", [](const Bytes& r) { EXPECT_EQ(As<int32_t>(r, 1063 + 72 + 237), 7); }},
      {kChanelTemplatesState, "ChanelSablon.Sta", [](const Bytes& r) { EXPECT_EQ(As<int32_t>(r, 0), 5); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    const Bytes golden = Fixture(c.fixture);
    Bytes record = Record(c.kind, 0);
    const Bytes saved = Record(c.kind, 0);
    EXPECT_EQ(StateFileRead(c.kind, golden, record.data(), saved.data()), 1);
    c.check(record);
    EXPECT_EQ(StateFileBytes(c.kind, record.data()), golden);
  }

  // The planning file is the record's image.
  const Bytes golden = State("ChanelPlaning.Sta");
  ChanelPlanningSettings planning{}, saved{};
  ChanelAnalyzeSettings analysis{};
  PlanningStateRead(golden, planning, analysis, saved);
  EXPECT_EQ(std::memcmp(&planning, golden.data(), sizeof planning), 0);
  EXPECT_EQ(planning.PhaseFlags, 0x1FE);
  EXPECT_EQ(planning.NewChanelEndElevation, -50.0);
}

TEST(CableStateFiles, OlderLayoutsAreUpgraded) {
  const struct {
    StateFileKind kind;
    const char *old, *upgraded;
    int32_t result;
  } cases[] = {
      {kAnalyzeState, "old_analyze.Sta", "old_analyze_upgraded.Sta", 1},
      {kPlaceSettingsState, "old_place.Sta", "old_place_upgraded.Sta", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.old);
    // What a reset record is: the built-in default (the analysis defaults; the built-in
    // place is its version text and zeros).
    Bytes saved = Record(c.kind, 0);
    if (c.kind == kAnalyzeState) ChannelAnalyzeDefaults(*reinterpret_cast<ChanelAnalyzeSettings*>(saved.data()));
    else std::memcpy(saved.data(), "V10.0", 6);
    Bytes record = Record(c.kind, 0xEE);
    EXPECT_EQ(StateFileRead(c.kind, State(c.old), record.data(), saved.data()), c.result);
    EXPECT_EQ(record, State(c.upgraded));
  }

  // The older planning file held the analysis settings too; its order bit moves there.
  ChanelPlanningSettings planning{}, saved{};
  ChanelAnalyzeSettings analysis;
  ChannelAnalyzeDefaults(analysis);
  PlanningStateRead(State("old_planning.Sta"), planning, analysis, saved);
  const Bytes upgraded = State("old_planning_upgraded.Sta"), analysisAfter = State("old_planning_analysis.Sta");
  EXPECT_EQ(std::memcmp(&planning, upgraded.data(), sizeof planning), 0);
  EXPECT_EQ(std::memcmp(&analysis, analysisAfter.data(), sizeof analysis), 0);
  EXPECT_EQ(planning.PhaseFlags, 0x0007);
  EXPECT_EQ(analysis.CableOrderFlags, kOrderByDesignation);
}

Bytes Cut(const Bytes& bytes, size_t size) { return Bytes(bytes.begin(), bytes.begin() + static_cast<long>(size)); }
Bytes Changed(Bytes bytes, size_t at, uint8_t value) {
  bytes[at] = value;
  return bytes;
}

TEST(CableStateFiles, DamagedOrShortFilesAreRefusedAndTheSavedCopyKept) {
  enum Outcome { kUntouched, kSaved };
  const Bytes analysis = State("ChanelAnyalyze.Sta"), route = State("ChanelWayGrafik.Sta");
  const Bytes combs = State("ChanelCombSablon.Sta"), tables = State("ChanelTableSablon.Sta");
  const Bytes place = State("ChanelPlaceGrafik.Sta"), places = State("ChanelPlaceSablon.Sta");
  const struct {
    const char* what;
    StateFileKind kind;
    Bytes bytes;
    int32_t result;
    Outcome outcome;
  } cases[] = {
      {"analysis empty", kAnalyzeState, {}, 0, kUntouched},
      {"analysis cut short", kAnalyzeState, Cut(analysis, 100), 0, kSaved},
      {"analysis of another version", kAnalyzeState, Changed(analysis, 12, '7'), 1, kSaved},
      {"route table version only", kRouteTableState, Cut(route, 6), 0, kUntouched},
      {"route table cut short", kRouteTableState, Cut(route, 200), 0, kSaved},
      {"route table of another version", kRouteTableState, Changed(route, 1, '8'), 1, kSaved},
      {"comb templates version cut", kCombTemplatesState, Cut(combs, 10), 0, kUntouched},
      {"comb templates without selection", kCombTemplatesState, Cut(combs, 21), 0, kSaved},
      {"comb templates entry cut", kCombTemplatesState, Cut(combs, combs.size() - 1), 0, kSaved},
      {"comb templates of another version", kCombTemplatesState, Changed(combs, 10, '9'), 1, kSaved},
      {"table templates entry cut", kTableTemplatesState, Cut(tables, 100), 0, kSaved},
      {"place block cut", kPlaceSettingsState, Cut(place, 36 + 100), 0, kSaved},
      {"place of another version", kPlaceSettingsState, Changed(place, 3, 'x'), 0, kSaved},
      {"place templates entry cut", kPlaceTemplatesState, Cut(places, places.size() - 10), 0, kSaved},
  };
  for (const auto& c : cases) {
    Bytes record = Record(c.kind, 0xAB);
    const Bytes saved = Record(c.kind, 0xCD);
    EXPECT_EQ(StateFileRead(c.kind, c.bytes, record.data(), saved.data()), c.result) << c.what;
    EXPECT_EQ(record, c.outcome == kUntouched ? Record(c.kind, 0xAB) : saved) << c.what;
  }

  // A consignment tail cut short clears the whole area; the graphics are taken.
  Bytes record = Record(kPlaceSettingsState, 0xAB);
  EXPECT_EQ(StateFileRead(kPlaceSettingsState, Cut(place, place.size() - 5), record.data(),
                          Record(kPlaceSettingsState, 0xCD).data()), 1);
  EXPECT_EQ(Bytes(record.begin() + 230, record.end()), Bytes(3792, 0));
  EXPECT_EQ(record[229], place[36 + 229]);

  // The planning file: refused versions give the saved copy, an empty one leaves it all.
  ChanelPlanningSettings start, saved;
  std::memset(&start, 0xAB, sizeof start);
  std::memset(&saved, 0xCD, sizeof saved);
  const Bytes planning = State("ChanelPlaning.Sta");
  for (const Bytes& bytes : {Cut(planning, 120), Changed(planning, 13, '1'), Cut(planning, 10)}) {
    ChanelPlanningSettings read = start;
    ChanelAnalyzeSettings analysisRecord{};
    PlanningStateRead(bytes, read, analysisRecord, saved);
    EXPECT_EQ(std::memcmp(&read, &saved, sizeof read), 0) << bytes.size();
  }
  ChanelPlanningSettings read = start;
  ChanelAnalyzeSettings analysisRecord{};
  PlanningStateRead({}, read, analysisRecord, saved);
  EXPECT_EQ(std::memcmp(&read, &start, sizeof read), 0);
}

TEST(CableStateFiles, StoredCountsAndSelectionsAreBroughtIntoRange) {
  const struct {
    int32_t count, selected, countAfter, selectedAfter, result;
  } cases[] = {{40, 3, 16, 3, 1}, {5, -5, 5, -1, 1}, {2, 3, 2, 0, 1}, {3, 16, 3, 0, 1}, {0, 0, 0, -2, 0}, {-4, 0, 0, -2, 0}};
  for (const auto& c : cases) {
    Bytes file = Cut(State("ChanelCombSablon.Sta"), 15);
    file.resize(15 + 8 + 16 * 258, 0x21);
    std::memcpy(file.data() + 15, &c.count, 4);
    std::memcpy(file.data() + 19, &c.selected, 4);
    Bytes record = Record(kCombTemplatesState, 0);
    const int32_t kept = -2;
    std::memcpy(record.data() + 4, &kept, 4);
    EXPECT_EQ(StateFileRead(kCombTemplatesState, file, record.data(), Record(kCombTemplatesState, 0).data()), c.result)
        << c.count;
    EXPECT_EQ(As<int32_t>(record, 0), c.countAfter) << c.count;
    EXPECT_EQ(As<int32_t>(record, 4), c.selectedAfter) << c.count;
  }
}

namespace fs = std::filesystem;

void FileWrite(const fs::path& path, const Bytes& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes FileRead(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

template <typename T>
Bytes Image(const T& record) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(&record);
  return Bytes(p, p + sizeof record);
}

// A drive with the user settings folder and the project folder "C:\Data\Minta.All\".
class CableStateFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("cablerun_cable_states_" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "TarvoWin32" / "UserSettings");
    fs::create_directories(root_ / "Data" / "Minta.All");
    ASSERT_EQ(PlatformSetDriveRoot(root_.c_str()), 1);
    ModuleInstallRootSet("C:\\");
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Minta");
  }
  void TearDown() override {
    PlatformSetDriveRoot(nullptr);
    fs::remove_all(root_);
  }
  fs::path User(const char* name) { return root_ / "TarvoWin32" / "UserSettings" / name; }
  fs::path Project(const char* name) { return root_ / "Data" / "Minta.All" / name; }
  fs::path Project(StateFileKind kind) { return Project(StateFileName(kind)); }
  size_t ProjectFiles() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(root_ / "Data" / "Minta.All")) ++n;
    return n;
  }
  fs::path root_;
};

TEST_F(CableStateFolders, TheProjectCopyWinsAndTheUserCopyFillsTheRest) {
  FileWrite(User("ChanelAnyalyze.Sta"), State("ChanelAnyalyze.Sta"));
  RouteTableSettings route = RouteTableDefaults();
  route.RowHeight = 7.0;
  FileWrite(User("ChanelWayGrafik.Sta"), StateFileBytes(kRouteTableState, &route));
  FileWrite(User("ChanelPlaning.Sta"), State("old_planning.Sta"));
  ChanelAnalyzeSettings project;
  ChannelAnalyzeDefaults(project);
  project.MinChannelPages = 6;
  FileWrite(Project(kAnalyzeState), StateFileBytes(kAnalyzeState, &project));
  FileWrite(Project("ChanelPlaning.Sta"), State("ChanelPlaning.Sta"));  // never read from a project
  FileWrite(Project(kCombSettingsState), Cut(State("ChanelCombGrafik.Sta"), 8));

  LoadChannelStates();
  const ChanelAnalyzeSettings& analysis = ChannelAnalyzeSettingsRecord();
  EXPECT_EQ(analysis.MinChannelPages, 6);
  // The old planning file's order bit is overridden by the analysis files read after it.
  EXPECT_EQ(analysis.CableOrderFlags, 0);
  EXPECT_EQ(ChannelPlanningSettingsRecord().PhaseFlags, 0x0007);
  EXPECT_EQ(RouteTableSettingsRecord().RowHeight, 7.0);
  const int32_t* flags = ProjectCopyFlags();
  EXPECT_EQ(flags[kAnalyzeState], 1);
  EXPECT_EQ(flags[kRouteTableState], 0);
  EXPECT_EQ(flags[kCombSettingsState], 0);  // a short file is no copy of the project's
  // What was loaded is the saved copy now.
  EXPECT_EQ(std::memcmp(StateSavedCopy(kAnalyzeState), &analysis, sizeof analysis), 0);
  EXPECT_EQ(std::memcmp(&SavedPlanningSettings(), &ChannelPlanningSettingsRecord(), sizeof(ChanelPlanningSettings)), 0);
}

TEST_F(CableStateFolders, TheFirstSaveOfAProjectWritesItsCopyOnce) {
  ChanelAnalyzeSettings project;
  ChannelAnalyzeDefaults(project);
  project.MinChannelPages = 3;
  const Bytes analysisFile = StateFileBytes(kAnalyzeState, &project);
  FileWrite(Project(kAnalyzeState), analysisFile);
  LoadChannelStates();

  RouteTableSettingsRecord().RowHeight = 7.5;
  SaveWayGrafikStateOnce(nullptr);
  const Bytes written = FileRead(Project(kRouteTableState));
  EXPECT_EQ(written, StateFileBytes(kRouteTableState, &RouteTableSettingsRecord()));
  EXPECT_EQ(ProjectCopyFlags()[kRouteTableState], 1);
  EXPECT_EQ(std::memcmp(StateSavedCopy(kRouteTableState), &RouteTableSettingsRecord(), sizeof(RouteTableSettings)), 0);
  RouteTableSettingsRecord().RowHeight = 9.0;
  SaveWayGrafikStateOnce(nullptr);
  EXPECT_EQ(FileRead(Project(kRouteTableState)), written);

  // The project had its own analysis settings: nothing is written.
  ChannelAnalyzeSettingsRecord().MinChannelPages = 12;
  SaveAnalyzeStateOnce(nullptr);
  EXPECT_EQ(FileRead(Project(kAnalyzeState)), analysisFile);
}

TEST_F(CableStateFolders, AProjectCopyThatCannotBeWrittenIsNotTakenAsSaved) {
  LoadChannelStates();
  const RouteTableSettings before = RouteTableSettingsRecord();
  RouteTableSettingsRecord().RowHeight = 8.5;
  PlatformFileFaultSet(StateFileName(kRouteTableState), ERROR_DISK_FULL, 0);
  SaveWayGrafikStateOnce(nullptr);
  PlatformFileFaultSet(nullptr, 0, 0);
  EXPECT_FALSE(fs::exists(Project(kRouteTableState)));
  EXPECT_EQ(ProjectCopyFlags()[kRouteTableState], 0);
  EXPECT_EQ(std::memcmp(StateSavedCopy(kRouteTableState), &before, sizeof before), 0);
  // The next run writes it.
  SaveWayGrafikStateOnce(nullptr);
  EXPECT_EQ(FileRead(Project(kRouteTableState)), StateFileBytes(kRouteTableState, &RouteTableSettingsRecord()));
  EXPECT_EQ(ProjectCopyFlags()[kRouteTableState], 1);
}

TEST_F(CableStateFolders, TheModuleEndWritesWhatChangedWhereItBelongs) {
  LoadChannelStates();
  SaveChannelStateFiles(nullptr);
  EXPECT_EQ(ProjectFiles(), 0u);
  EXPECT_FALSE(fs::exists(User("ChanelPlaning.Sta")));

  ChannelPlanningSettingsRecord().PhaseFlags = 0x003;
  CombSettingsRecord().rowHeight = 7.5;
  TableTemplates().count = 2;
  SaveChannelStateFiles(nullptr);
  EXPECT_EQ(FileRead(User("ChanelPlaning.Sta")), Image(ChannelPlanningSettingsRecord()));
  EXPECT_FALSE(fs::exists(Project("ChanelPlaning.Sta")));
  EXPECT_EQ(FileRead(Project(kCombSettingsState)), StateFileBytes(kCombSettingsState, &CombSettingsRecord()));
  EXPECT_EQ(FileRead(Project(kTableTemplatesState)).size(), 15u + 8 + 2 * 237);
  EXPECT_EQ(ProjectFiles(), 2u);
}

}  // namespace
