// The cable ways dialog through the module's command: the plan's cable list and channel
// reports (those the cable lists' report generator writes) are read when the dialog is
// up, a cable is given another of its pair's paths, and OK writes the list into the
// plan's ".Kab" and the cables into the parts report; Cancel leaves both as they were.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "cablelists/cable_list.h"
#include "cablelists/cable_ways.h"
#include "cablerun_frame.h"
#include "cablerun_commands.h"
#include "drawing_fixture.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "base/analysis_settings.h"
#include "network/channel_reports.h"
#include "network/route_generation_dialog.h"
#include "stores/cable_file.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "win32_automation.h"
#include "frame/worker.h"
#include "network_generator.h"
#include "network/route_search.h"
#include "plans/error_log.h"
#include "stores/project_settings.h"

#if __has_include(<boost/graph/dijkstra_shortest_paths.hpp>)
#include "piece_graph.h"
#define HAVE_BOOST_GRAPH 1
#endif

using namespace modulekit;
using namespace modulelib;

namespace {

namespace fs = std::filesystem;
using namespace cablelists::cableways;

const std::string kReports = std::string(TARVO_TEST_FIXTURES) + "/../../../../modulelib/cablelists/tests/fixtures/";

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(char* slot, size_t size, const char* text) { std::snprintf(slot, size, "%s", text); }

class CableWaysCommandTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    AutomationReset();
    host_ = ModuleGlobalsRecord().host;
    keptEdit_ = host_->EditAllowed;
    host_->EditAllowed = 1;
    if (host_->DrawingSettingsRecord) std::memcpy(host_->DrawingSettingsRecord->UnitText, "mm", 2);
    std::memset(&ell_, 0, sizeof ell_);
    ell_.KeepRunning = 1;
    ModuleGlobalsRecord().ell = &ell_;
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Ways");
    std::strcpy(FieldProject().dataDirectory, "C:\\Data\\");
    FieldUnit().currentField = 1;
    CurrentFieldState().subNumber = 2;
    std::ofstream(PlanLinux("ChanelList", "Chn"), std::ios::binary) << FileText(kReports + "channel_parts.Chn");
    std::ofstream(PlanLinux("PlaceList", "Chn"), std::ios::binary) << FileText(kReports + "channel_places.Chn");
    // The plan's list: two cables between +A1 and +B2 (one listed the other way round)
    // on path 1, one to another place.
    cablelists::CableListMemoryFree();
    cablelists::CableListHeaderReset(false);
    Cable("+A1", "+B2", 11);
    Cable("+B2", "+A1", 12);
    Cable("+A1", "+Z9", 13);
    ASSERT_EQ(cablelists::WriteKabFile(PlanFilePath("KabelList", "Kab").c_str()), 1);
    cablelists::CableListMemoryFree();
    kab_ = FileText(PlanLinux("KabelList", "Kab"));
    parts_ = FileText(PlanLinux("ChanelList", "Chn"));
  }
  void TearDown() override {
    AutomationReset();
    host_->EditAllowed = keptEdit_;
    cablelists::CableListMemoryFree();
    CableWaysClear();
    cablelists::CableListState() = cablelists::CableListStateRecord{};
    std::snprintf(cablelists::CableListDataFolder(), 261, "%s", "TarvoWin32\\Data\\");
    ModuleGlobalsRecord().ell = nullptr;
    DrawingTest::TearDown();
  }
  static void Cable(const char* a, const char* b, int16_t serial) {
    ASSERT_EQ(cablelists::CableListEnsureCapacity(), 0);
    cablelists::CableListRecord* r = cablelists::CableListAppend();
    r->origin = 1;
    r->serial = serial;
    Put(r->fieldText, sizeof r->fieldText, "=F1");
    Put(r->designation, sizeof r->designation, ("W" + std::to_string(serial)).c_str());
    Put(r->endA.fieldText, sizeof r->endA.fieldText, "=F1");
    // Place ends: the place designation and the end designation both name the place.
    Put(r->endA.placeText, sizeof r->endA.placeText, a);
    Put(r->endA.endText, sizeof r->endA.endText, a);
    Put(r->endB.fieldText, sizeof r->endB.fieldText, "=F1");
    Put(r->endB.placeText, sizeof r->endB.placeText, b);
    Put(r->endB.endText, sizeof r->endB.endText, b);
    r->endA.deviceValue1 = r->endB.deviceValue1 = -1;
  }
  std::string PlanLinux(const char* name, const char* extension) {
    std::string relative = PlanFilePath(name, extension).substr(3);
    for (char& c : relative)
      if (c == '\\') c = '/';
    const std::string linux = drive_.Linux(relative);
    fs::create_directories(fs::path(linux).parent_path());
    return linux;
  }
  // Opens the dialog through command 13863; `act` works on it once its lists are filled.
  INT_PTR Run(int (*act)(HWND, const char*, void*)) {
    AutomationAnswerDialog("ParalelWaysBox", act, this);
    const ModuleCommand* command = CableCommandOf(13863);
    EXPECT_NE(command, nullptr);
    if (command) command->feature(nullptr, 13863, 0);
    const int found = AutomationLogFind(0, "ParalelWaysBox", 0);
    EXPECT_GE(found, 0);
    return found;
  }

 public:
  // What the dialog showed when it was up.
  std::string pairHeader_, pathHeader_;
  int32_t pairs_ = -1, cables_ = -1, paths_ = -1;
  bool okBefore_ = true, okAfter_ = false;
  ApplDllVezMu* host_ = nullptr;
  int32_t keptEdit_ = 0;
  Ell ell_;
  std::string kab_, parts_;
  std::map<int32_t, UINT> flags_;
  std::vector<int> enabled_;
};

int32_t Rows(HWND dialog, int id) {
  return static_cast<int32_t>(SendMessageA(GetDlgItem(dialog, id), LVM_GETITEMCOUNT, 0, 0));
}

// Draws the lists (the data are read at the first draw of the pairs), takes the second
// cable of the first pair and gives it the pair's first path.
int AssignFirstPath(HWND dialog, CableWaysCommandTest* t, int finish) {
  UpdateWindow(GetDlgItem(dialog, 1652));
  t->pairs_ = Rows(dialog, 1652);
  t->cables_ = Rows(dialog, 1651);
  t->paths_ = Rows(dialog, 1819);
  t->okBefore_ = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
  AutomationSelect(dialog, 1651, 1);
  AutomationSelect(dialog, 1819, 0);
  char text[400] = "";
  AutomationGetText(dialog, 1665, text, sizeof text);
  t->pairHeader_ = text;
  AutomationGetText(dialog, 1666, text, sizeof text);
  t->pathHeader_ = text;
  AutomationClick(dialog, 1614);
  t->okAfter_ = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
  AutomationClick(dialog, finish);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(CableWaysCommandTest, ACableGivenAnotherPathIsSavedInThePlansListAndPartsReport) {
  // As the module starts: without "Cableroll.Sta" the data folder's list is "Kabelok".
  CableListsStart();
  // Both cables of the pair start on path 2.
  cablelists::ReadKabFile(PlanFilePath("KabelList", "Kab").c_str());
  cablelists::CableListRow(0).pathIndex = cablelists::CableListRow(1).pathIndex = 1;
  cablelists::CableList().changed = 1;
  ASSERT_EQ(cablelists::WriteKabFile(PlanFilePath("KabelList", "Kab").c_str()), 1);
  cablelists::CableListMemoryFree();

  Run([](HWND dialog, const char*, void* context) {
    return AssignFirstPath(dialog, static_cast<CableWaysCommandTest*>(context), IDOK);
  });
  EXPECT_EQ(pairs_, 2);
  EXPECT_EQ(cables_, 2);
  EXPECT_EQ(paths_, 2);
  EXPECT_NE(pairHeader_.find("=F1+A1"), std::string::npos) << pairHeader_;
  EXPECT_NE(pathHeader_.find("1.sz"), std::string::npos) << pathHeader_;
  EXPECT_NE(pathHeader_.find("12.50[m]"), std::string::npos) << pathHeader_;
  EXPECT_FALSE(okBefore_);
  EXPECT_TRUE(okAfter_);

  // The list read back: the cable listed +B2 -> +A1 now runs on path 1 with its length.
  ASSERT_EQ(cablelists::ReadKabFile(PlanFilePath("KabelList", "Kab").c_str()), 1);
  ASSERT_EQ(cablelists::CableListCount(), 3);
  EXPECT_EQ(cablelists::CableListRow(0).pathIndex, 1);
  EXPECT_EQ(cablelists::CableListRow(1).pathIndex, 0);
  EXPECT_DOUBLE_EQ(cablelists::CableListRow(1).pathLength, 12.5);
  EXPECT_EQ(cablelists::CableListRow(2).pathIndex, 0);
  // Segment 1 lies on path 1 only, segment 3 on path 2 only; segment 0 on both.
  const std::string parts = FileText(PlanLinux("ChanelList", "Chn"));
  EXPECT_NE(parts.find("Chanel: 0, Lap: 1, ucChanel: 18, iDelem: 0,"), std::string::npos);
  const auto cablesOf = [&](int segment) {
    const size_t at = parts.find("Chanel: " + std::to_string(segment) + ",");
    const size_t from = parts.find("Kabel:", at);
    return parts.substr(from, parts.find("End,", from) - from);
  };
  EXPECT_EQ(cablesOf(0), "Kabel: 1, 0, ");
  EXPECT_EQ(cablesOf(1), "Kabel: 1, ");
  EXPECT_EQ(cablesOf(3), "Kabel: 0, ");
  EXPECT_FALSE(fs::exists(PlanLinux("ChanelList", "Cxx")));
  EXPECT_EQ(FileText(drive_.Linux("Data/Kabelok.Kab")), FileText(PlanLinux("KabelList", "Kab")));
}

TEST_F(CableWaysCommandTest, CancelLeavesTheListAndTheReportAsTheyWere) {
  Run([](HWND dialog, const char*, void* context) {
    auto* t = static_cast<CableWaysCommandTest*>(context);
    UpdateWindow(GetDlgItem(dialog, 1652));
    AutomationSelect(dialog, 1651, 0);
    AutomationSelect(dialog, 1819, 1);
    AutomationClick(dialog, 1614);
    t->okAfter_ = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  });
  EXPECT_TRUE(okAfter_);
  EXPECT_EQ(FileText(PlanLinux("KabelList", "Kab")), kab_);
  EXPECT_EQ(FileText(PlanLinux("ChanelList", "Chn")), parts_);
  EXPECT_EQ(cablelists::CableListCount(), 0);
}

// OK in the ways and the compartments dialogs writes the data folder's list and the
// plan's list; when one cannot be written (a folder stands in its place) the designer
// is told which file and the dialog stays open, so that nothing is lost.
TEST_F(CableWaysCommandTest, AListFileThatCannotBeWrittenIsNamedAndTheDialogStaysOpen) {
  const std::string planList = PlanFilePath("KabelList", "Kab");
  // The box names the file by its place on this computer.
  const std::string planListName = planList.substr(planList.find_last_of('\\') + 1);
  const struct {
    int command;
    const char* dialog;
    int list;
    bool planBlocked;
  } cases[] = {{13863, "ParalelWaysBox", 1652, false},
               {13864, "SetKabelsToPeaceBox", 1651, false},
               {13864, "SetKabelsToPeaceBox", 1651, true}};
  for (const auto& c : cases) {
    AutomationReset();
    CableListsStart();
    const std::string blocked = c.planBlocked ? PlanLinux("KabelList", "Kab") : drive_.Linux("Data/Kabelok.Kab");
    fs::remove_all(blocked);
    fs::create_directories(blocked);
    // Without the plan's list the dialog shows the data folder's.
    if (c.planBlocked) std::ofstream(drive_.Linux("Data/Kabelok.Kab"), std::ios::binary) << kab_;
    struct Seen {
      int list;
      bool openAfterOk = false;
    } seen{c.list};
    AutomationAnswerDialog(c.dialog, [](HWND dialog, const char*, void* context) {
      auto* s = static_cast<Seen*>(context);
      UpdateWindow(GetDlgItem(dialog, s->list));
      if (s->list == 1652) {
        // OK waits for a change. The ways dialog's: a cable given a path.
        AutomationSelect(dialog, 1651, 0);
        AutomationSelect(dialog, 1819, 1);
        AutomationClick(dialog, 1614);
      } else {
        // The compartments dialog's: the first cable put into the first compartment.
        AutomationSelect(dialog, 1651, 0);
        AutomationClick(dialog, 32104);
        AutomationClick(dialog, 32101);
      }
      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
      AutomationClick(dialog, IDOK);
      s->openAfterOk = IsWindow(dialog) != FALSE;
      AutomationClick(dialog, IDCANCEL);
      return AUTOMATION_DIALOG_DONE;
    }, &seen);
    const ModuleCommand* command = CableCommandOf(c.command);
    ASSERT_NE(command, nullptr);
    command->feature(nullptr, c.command, 0);
    ASSERT_GE(AutomationLogFind(AUTOMATION_DIALOG, c.dialog, 0), 0) << c.dialog;
    EXPECT_TRUE(seen.openAfterOk) << c.dialog << " " << c.planBlocked;
    const int box = AutomationLogFind(AUTOMATION_MESSAGE_BOX, c.planBlocked ? planListName.c_str() : "Kabelok.Kab", 0);
    ASSERT_GE(box, 0) << c.dialog << " " << c.planBlocked;
    AutomationEvent event{};
    ASSERT_TRUE(AutomationLogGet(box, &event));
    EXPECT_NE(std::string(event.text).find("nem írható"), std::string::npos) << event.text;
    fs::remove_all(blocked);
  }
}

// The compartments dialog's selector shows its own pictures, also when the ways dialog
// (whose pictures it used to take) has not been opened.
TEST_F(CableWaysCommandTest, TheCompartmentSelectorShowsItsPictures) {
  AutomationReset();
  CableListsStart();
  struct Seen {
    int pictures = 0;
  } seen;
  AutomationAnswerDialog("SetKabelsToPeaceBox", [](HWND dialog, const char*, void* context) {
    auto* s = static_cast<Seen*>(context);
    for (int id = 32204; id <= 32207; ++id)
      if (SendDlgItemMessageA(dialog, id, BM_GETIMAGE, IMAGE_BITMAP, 0) != 0) ++s->pictures;
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  const ModuleCommand* command = CableCommandOf(13864);
  ASSERT_NE(command, nullptr);
  command->feature(nullptr, 13864, 0);
  EXPECT_EQ(seen.pictures, 4);
}

TEST_F(CableWaysCommandTest, AReadOnlyFieldChangesNothingAndKeepsOkDisabled) {
  host_->EditAllowed = 0;
  Run([](HWND dialog, const char*, void* context) {
    auto* t = static_cast<CableWaysCommandTest*>(context);
    UpdateWindow(GetDlgItem(dialog, 1652));
    AutomationSelect(dialog, 1651, 1);
    for (int id : {1614, 2061, 32101, 32102, 32217, 32317, 32219, 32319, 32104, 32305})
      if (IsWindowEnabled(GetDlgItem(dialog, id))) t->enabled_.push_back(id);
    AssignFirstPath(dialog, t, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  });
  EXPECT_EQ(pairs_, 2);
  EXPECT_TRUE(enabled_.empty()) << enabled_.front();
  EXPECT_FALSE(okAfter_);
  EXPECT_EQ(FileText(PlanLinux("KabelList", "Kab")), kab_);
}

// Cable file `file` of field 1 made anew with `count` cables, and its Linux path.
std::string FieldCableFile(const TempDrive& drive, int file, int count) {
  char folder[MAX_PATH] = "";
  DataDirectoryGet(2, 1, folder);
  std::string relative = std::string(folder).substr(3);
  for (char& c : relative)
    if (c == '\\') c = '/';
  fs::create_directories(drive.Linux(relative));
  CableStore& store = Cables();
  store.folder = folder;
  if (store.folder.back() == '\\') store.folder.pop_back();
  store.analysisMode = 1;
  EXPECT_EQ(CableFileRead(file), -1);
  for (int i = 0; i < count; ++i) {
    store.index[i] = CableIndexEntry{0, 1, 0, 2, 0, {}};
    CableRecordDefaults();
    std::snprintf(store.record.fieldText, sizeof store.record.fieldText, "W%i", 11 + i);
    EXPECT_EQ(CableRecordWrite(i, 2), 2);
  }
  EXPECT_EQ(CableFileCreate(), 2);
  return drive.Linux(relative + CableFileNameMake(file).substr(store.folder.size() + 1));
}

// The route and path length that cable `index` of cable file 2 of field 1 holds.
std::pair<int, double> FieldCableRoute(int index) {
  char folder[MAX_PATH] = "";
  DataDirectoryGet(2, 1, folder);
  Cables().folder = folder;
  Cables().folder.pop_back();
  if (CableFileRead(2) < 0 || CableRecordRead(index, 0) < 0) return {-1, 0};
  const uint8_t* record = reinterpret_cast<const uint8_t*>(&Cables().record);
  double length = 0;
  std::memcpy(&length, record + 165, sizeof length);
  return {record[162], length};
}

// The analysis's write-back stops with a cancelled run and leaves the field's cable file
// and the list's ends as they were; the dialog writes the chosen paths all the same, and
// again at its next OK, since the list keeps the ends that name the cable files.
TEST_F(CableWaysCommandTest, TheChosenPathsReachTheFieldsCableFilesAfterACancelledAnalysisAndAgain) {
  const std::string cableFile = FieldCableFile(drive_, 2, 2);
  const std::string untouched = FileText(cableFile);
  ASSERT_EQ(cablelists::ReadKabFile(PlanFilePath("KabelList", "Kab").c_str()), 1);
  for (int k = 0; k < 2; ++k) {
    cablelists::CableListRecord& r = cablelists::CableListRow(k);
    r.endA.cableIndex = static_cast<int16_t>(k + 1);
    r.endA.cableFileField = 1;
    r.endA.partnerField = 2;
    r.lengthFlags = 1;
    r.pathIndex = 1;
  }
  cablelists::CableList().changed = 1;
  ASSERT_EQ(cablelists::WriteKabFile(PlanFilePath("KabelList", "Kab").c_str()), 1);

  ell_.KeepRunning = 0;
  WriteCableRoutesToCableFiles();
  EXPECT_EQ(FileText(cableFile), untouched);
  EXPECT_EQ(cablelists::CableListRow(1).endA.cableFileField, 1);
  EXPECT_EQ(cablelists::CableListRow(1).endA.partnerField, 2);
  cablelists::CableListMemoryFree();

  for (int path : {0, 1}) {
    static int chosen;
    chosen = path;
    Run([](HWND dialog, const char*, void*) {
      UpdateWindow(GetDlgItem(dialog, 1652));
      AutomationSelect(dialog, 1651, 1);
      AutomationSelect(dialog, 1819, chosen);
      AutomationClick(dialog, 1614);
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    });
    const auto [route, length] = FieldCableRoute(1);
    EXPECT_EQ(route, path);
    EXPECT_DOUBLE_EQ(length, path == 0 ? 12.5 : 20.0) << path;
    EXPECT_EQ(FieldCableRoute(0).first, 1) << "the other cable keeps its route";
    ASSERT_EQ(cablelists::ReadKabFile(PlanFilePath("KabelList", "Kab").c_str()), 1);
    EXPECT_EQ(cablelists::CableListRow(1).endA.cableFileField, 1);
    EXPECT_EQ(cablelists::CableListRow(1).endA.partnerField, 2);
    cablelists::CableListMemoryFree();
  }

  // A run that goes on writes every cable once and empties the ends it wrote in memory.
  ASSERT_EQ(cablelists::ReadKabFile(PlanFilePath("KabelList", "Kab").c_str()), 1);
  cablelists::CableListRow(0).pathIndex = 0;
  ell_.KeepRunning = 1;
  WriteCableRoutesToCableFiles();
  EXPECT_EQ(FieldCableRoute(0).first, 0);
  EXPECT_EQ(FieldCableRoute(1).first, 1);
  EXPECT_EQ(cablelists::CableListRow(0).endA.cableFileField, 0);
  EXPECT_EQ(cablelists::CableListRow(1).endA.partnerField, 0);
}

// Rewrites the plan's list with the route marks given, row by row (5: own mark and a
// link to row 0's key).
void PlanMarks(const std::string& path, std::initializer_list<uint8_t> marks) {
  ASSERT_EQ(cablelists::ReadKabFile(path.c_str()), 1);
  int32_t row = 0;
  for (uint8_t m : marks) {
    cablelists::CableListRecord& r = cablelists::CableListRow(row++);
    r.routeMarks = m;
    if (m & 0x04) LinkKeySet(r, CableKey(cablelists::CableListRow(0)));
  }
  cablelists::CableList().changed = 1;
  ASSERT_EQ(cablelists::WriteKabFile(path.c_str()), 1);
  cablelists::CableListMemoryFree();
}

// The preview is a drawing in the paste buffer: every piece of the network with its
// ticks, the pieces of the current path in the highlighted line; the page's drawing
// stays as it was.
TEST_F(CableWaysCommandTest, ThePreviewDrawsTheNetworkWithTheCurrentPathIntoThePasteBuffer) {
  static std::vector<DrawnLine> preview, drawing;
  static size_t pieces, onPath;
  Run([](HWND dialog, const char*, void*) {
    UpdateWindow(GetDlgItem(dialog, 1652));
    AutomationSelect(dialog, 1651, 1);
    AutomationSelect(dialog, 1819, 1);
    pieces = CableWays().segments.size();
    onPath = CurrentPath() ? CurrentPath()->SegmentRows.size() : 0;
    preview = BufferPolylines(0);
    drawing = BufferPolylines(1);
    DrawingDataAdress(0);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  });
  ASSERT_GT(pieces, 0u);
  ASSERT_GT(onPath, 0u);
  size_t highlighted = 0;
  for (const DrawnLine& l : preview)
    if (l.attrib.color == 2 && l.attrib.width == 6) ++highlighted;
  EXPECT_EQ(highlighted, onPath);
  EXPECT_GE(preview.size(), 4 * pieces) << "line, two ticks and the number's leader of each piece";
  EXPECT_TRUE(drawing.empty());
}

// A single click of the left button on row `row` of list 1651 of `dialog`, inside column
// `column` of the cable rows.
void ClickCableColumn(HWND dialog, int row, int column) {
  HWND list = GetDlgItem(dialog, 1651);
  RECT r{};
  r.left = LVIR_BOUNDS;
  SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
  int x = r.left;
  for (int c = 1; c < column; ++c) x += static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, c, 0));
  x += static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0)) / 2;
  SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, (r.top + r.bottom) / 2));
  SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(x, (r.top + r.bottom) / 2));
}

// A click on row `row` of list `id` of `dialog`, at the row's left.
void ClickRow(HWND dialog, int id, int row) {
  HWND list = GetDlgItem(dialog, id);
  RECT r{};
  r.left = LVIR_BOUNDS;
  SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
  const LPARAM at = MAKELPARAM(r.left + 10, (r.top + r.bottom) / 2);
  SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(list, WM_LBUTTONUP, 0, at);
}

// A click on a path row gives every selected cable that path, in a writable field only.
TEST_F(CableWaysCommandTest, APathRowClickAssignsTheSelectedCablesOnlyWhileTheFieldIsWritable) {
  static int32_t run, paths[2];
  for (run = 0; run < 2; ++run) {
    host_->EditAllowed = run;
    Run([](HWND dialog, const char*, void*) {
      UpdateWindow(GetDlgItem(dialog, 1652));
      AutomationSelect(dialog, 1651, 0);
      LVITEMA selected{};
      selected.stateMask = selected.state = LVIS_SELECTED;
      SendMessageA(GetDlgItem(dialog, 1651), LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&selected));
      ClickRow(dialog, 1819, 1);
      paths[run] = cablelists::CableListRow(0).pathIndex * 10 + cablelists::CableListRow(1).pathIndex;
      AutomationClick(dialog, IDCANCEL);
      return AUTOMATION_DIALOG_DONE;
    });
  }
  EXPECT_EQ(paths[0], 0) << "read-only: both cables stay on the first path";
  EXPECT_EQ(paths[1], 11) << "both selected cables on the second path";
}

// One click in the compartment column gives the cable the selector's compartment, one in
// the route-mark column marks it; and one click on a row of the pick dialog picks it.
TEST_F(CableWaysCommandTest, SingleClicksOnTheRowsAssignMarkAndPick) {
  Run([](HWND dialog, const char*, void*) {
    UpdateWindow(GetDlgItem(dialog, 1652));
    AutomationClick(dialog, 32104);
    ClickCableColumn(dialog, 0, 13);
    ClickCableColumn(dialog, 1, 14);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  });
  ASSERT_EQ(cablelists::ReadKabFile(PlanFilePath("KabelList", "Kab").c_str()), 1);
  EXPECT_EQ(cablelists::CableListRow(0).compartment, 1);
  EXPECT_EQ(cablelists::CableListRow(1).compartment, 0);
  EXPECT_EQ(cablelists::CableListRow(1).routeMarks & 1, 1);
  cablelists::CableListMemoryFree();

  // Cable 2 (to another place) is a marked source; cable 1 follows it on one click.
  PlanMarks(PlanFilePath("KabelList", "Kab"), {0, 1, 1});
  AutomationAnswerDialog("CableToOtherPathGenerateBox", [](HWND pick, const char*, void*) {
    HWND list = GetDlgItem(pick, 1651);
    RECT r{};
    r.left = LVIR_BOUNDS;
    SendMessageA(list, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 40, (r.top + r.bottom) / 2));
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  Run([](HWND dialog, const char*, void*) {
    UpdateWindow(GetDlgItem(dialog, 1652));
    AutomationSelect(dialog, 1651, 1);
    AutomationClick(dialog, 32219);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  });
  ASSERT_EQ(cablelists::ReadKabFile(PlanFilePath("KabelList", "Kab").c_str()), 1);
  EXPECT_EQ(LinkKey(cablelists::CableListRow(1)), CableKey(cablelists::CableListRow(2)));
}

// Where the ways dialog [0] and the pick dialog [1] stood when they were up, in main
// window client points, and where the user moves them while `g_move` is set.
POINT g_seen[2];
const POINT kMoved[2] = {{150, 90}, {210, 130}};
bool g_move = false;

void SeenAndMoved(HWND dialog, int k) {
  RECT r{};
  GetWindowRect(dialog, &r);
  POINT p{r.left, r.top};
  ScreenToClient(ModuleMainWindow(), &p);
  g_seen[k] = p;
  p = kMoved[k];
  ClientToScreen(ModuleMainWindow(), &p);
  if (g_move) SetWindowPos(dialog, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// The ways dialog and the pick dialog it opens open where the user last moved them: the
// moves that their own making and placing send are never kept as their place.
TEST_F(CableWaysCommandTest, TheWaysAndPickDialogsReopenWhereTheyWereMoved) {
  PlanMarks(PlanFilePath("KabelList", "Kab"), {0, 1, 1});
  AutomationAnswerDialog("CableToOtherPathGenerateBox", [](HWND pick, const char*, void*) {
    SeenAndMoved(pick, 1);
    AutomationClick(pick, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  const auto ways = [](HWND dialog, const char*, void*) {
    UpdateWindow(GetDlgItem(dialog, 1652));
    AutomationSelect(dialog, 1651, 1);
    AutomationClick(dialog, 32219);
    SeenAndMoved(dialog, 0);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  };
  g_move = true;
  Run(ways);
  g_move = false;
  Run(ways);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(g_seen[k].x, kMoved[k].x) << k;
    EXPECT_EQ(g_seen[k].y, kMoved[k].y) << k;
  }
  AutomationAnswerDialog("CableToOtherPathGenerateBox", nullptr, nullptr);
}

// The compartments dialog opens where the user last moved it, and that place is the
// planning settings' cell of this dialog, saved with them for the next start.
TEST_F(CableWaysCommandTest, TheCompartmentsDialogReopensWhereItWasMovedAndKeepsItInThePlanningSettings) {
  ChanelPlanningSettings& planning = ChannelPlanningSettingsRecord();
  const ChanelPlanningSettings kept = planning;
  BindCableWaysSettings(true);
  const auto compartments = [](HWND dialog, const char*, void*) {
    SeenAndMoved(dialog, 0);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  };
  const ModuleCommand* command = CableCommandOf(13864);
  ASSERT_NE(command, nullptr);
  g_move = true;
  AutomationAnswerDialog("SetKabelsToPeaceBox", compartments, nullptr);
  command->feature(nullptr, 13864, 0);
  g_move = false;
  AutomationAnswerDialog("SetKabelsToPeaceBox", compartments, nullptr);
  command->feature(nullptr, 13864, 0);
  EXPECT_EQ(g_seen[0].x, kMoved[0].x);
  EXPECT_EQ(g_seen[0].y, kMoved[0].y);
  int32_t cell[2];
  std::memcpy(cell, reinterpret_cast<const uint8_t*>(&planning) + 100, sizeof cell);
  EXPECT_EQ(cell[0], kMoved[0].x);
  EXPECT_EQ(cell[1], kMoved[0].y);
  // The ways dialog's cell is another one.
  std::memcpy(cell, reinterpret_cast<const uint8_t*>(&planning) + 92, sizeof cell);
  EXPECT_EQ(cell[0], 76);
  EXPECT_EQ(cell[1], 82);
  BindCableWaysSettings(false);
  planning = kept;
}

// Sets or clears the selection of row `row` of the dialog's cable list, its focus kept.
void RowSelection(HWND dialog, int row, bool selected) {
  LVITEMA item{};
  item.stateMask = LVIS_SELECTED;
  item.state = selected ? LVIS_SELECTED : 0;
  SendDlgItemMessageA(dialog, 1651, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// The compartments dialog's buttons follow the selection as it is after a change: a row
// added to it, or taken out of it, counts at once.
TEST_F(CableWaysCommandTest, TheCompartmentButtonsFollowARowTakenOutOfTheSelection) {
  // Cable 1 lies in the first compartment, the others in none.
  ASSERT_EQ(cablelists::ReadKabFile(PlanFilePath("KabelList", "Kab").c_str()), 1);
  cablelists::CableListRow(1).compartment = 1;
  cablelists::CableList().changed = 1;
  ASSERT_EQ(cablelists::WriteKabFile(PlanFilePath("KabelList", "Kab").c_str()), 1);
  cablelists::CableListMemoryFree();
  AutomationAnswerDialog("SetKabelsToPeaceBox", [](HWND dialog, const char*, void* context) {
    auto* t = static_cast<CableWaysCommandTest*>(context);
    UpdateWindow(GetDlgItem(dialog, 1651));
    AutomationClick(dialog, 32104);
    AutomationSelect(dialog, 1651, 1);
    t->enabled_.push_back(IsWindowEnabled(GetDlgItem(dialog, 32101)) ? 1 : 0);
    RowSelection(dialog, 0, true);
    t->enabled_.push_back(IsWindowEnabled(GetDlgItem(dialog, 32101)) ? 1 : 0);
    RowSelection(dialog, 0, false);
    t->enabled_.push_back(IsWindowEnabled(GetDlgItem(dialog, 32101)) ? 1 : 0);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, this);
  const ModuleCommand* command = CableCommandOf(13864);
  ASSERT_NE(command, nullptr);
  command->feature(nullptr, 13864, 0);
  EXPECT_EQ(enabled_, (std::vector<int>{0, 1, 0}));
}

TEST_F(CableWaysCommandTest, MarksReachTheListedTwinsAndAnUnmarkedSourceReleasesItsFollowers) {
  // Cable 0 is marked and followed by cable 2; cable 1 is its twin (the same pair and
  // path, listed the other way round).
  PlanMarks(PlanFilePath("KabelList", "Kab"), {1, 0, 4});
  Run([](HWND dialog, const char*, void*) {
    UpdateWindow(GetDlgItem(dialog, 1652));
    // Linking the twin of a followed cable is refused before the pick dialog opens.
    AutomationSelect(dialog, 1651, 1);
    AutomationClick(dialog, 32219);
    AutomationSelect(dialog, 1651, 0);
    AutomationClick(dialog, 32317);
    AutomationClick(dialog, 32217);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  });
  EXPECT_LT(AutomationLogFind(0, "CableToOtherPathGenerateBox", 0), 0);
  ASSERT_EQ(cablelists::ReadKabFile(PlanFilePath("KabelList", "Kab").c_str()), 1);
  EXPECT_EQ(cablelists::CableListRow(0).routeMarks, 1);
  EXPECT_EQ(cablelists::CableListRow(1).routeMarks, 2);
  EXPECT_EQ(cablelists::CableListRow(2).routeMarks, 0);
  EXPECT_EQ(LinkKey(cablelists::CableListRow(2)), 0u);
}

TEST_F(CableWaysCommandTest, ACableFollowsAPickedSourceWithItsTwinsButNeverItsOwnTwin) {
  // Cable 0 and its twin 1 are marked; cable 2 (to another place) is a marked source.
  PlanMarks(PlanFilePath("KabelList", "Kab"), {1, 2, 1});
  // The first pick is cable 0, the current cable's twin: refused, nothing linked; the
  // second is cable 2.
  static int picks;
  picks = 0;
  AutomationAnswerDialog("CableToOtherPathGenerateBox", [](HWND pick, const char*, void*) {
    AutomationSelect(pick, 1651, picks++ == 0 ? 0 : 2);
    AutomationClick(pick, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  Run([](HWND dialog, const char*, void* context) {
    auto* t = static_cast<CableWaysCommandTest*>(context);
    UpdateWindow(GetDlgItem(dialog, 1652));
    AutomationSelect(dialog, 1651, 1);
    AutomationClick(dialog, 32219);
    t->okBefore_ = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
    AutomationClick(dialog, 32219);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  });
  EXPECT_EQ(picks, 2);
  EXPECT_FALSE(okBefore_);
  ASSERT_EQ(cablelists::ReadKabFile(PlanFilePath("KabelList", "Kab").c_str()), 1);
  const uint32_t source = CableKey(cablelists::CableListRow(2));
  EXPECT_EQ(cablelists::CableListRow(1).routeMarks, 5);
  EXPECT_EQ(LinkKey(cablelists::CableListRow(1)), source);
  // The listed twin follows too and keeps its own mark.
  EXPECT_EQ(cablelists::CableListRow(0).routeMarks, 5);
  EXPECT_EQ(LinkKey(cablelists::CableListRow(0)), source);
  EXPECT_EQ(cablelists::CableListRow(2).routeMarks, 1);
}

TEST_F(CableWaysCommandTest, ThePopupShowsWhatEachCommandWouldChangeAndRunsTheChosenOne) {
  Run([](HWND dialog, const char*, void* context) {
    auto* t = static_cast<CableWaysCommandTest*>(context);
    UpdateWindow(GetDlgItem(dialog, 1652));
    AutomationSelect(dialog, 1651, 0);
    AutomationAnswerPopupMenu(32211);
    NMITEMACTIVATE click{};
    click.hdr.hwndFrom = GetDlgItem(dialog, 1651);
    click.hdr.idFrom = 1651;
    click.hdr.code = NM_RCLICK;
    SendMessageA(dialog, WM_NOTIFY, 1651, reinterpret_cast<LPARAM>(&click));
    for (MSG m; PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE);) DispatchMessageA(&m);
    for (const PopupItem& item : ChannelWayPopupItems())
      if (item.command > 0) t->flags_[item.command] = item.flags;
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  });
  // With place pairs the path commands lead the menu; one selected cable speaks of the
  // current cable's marks.
  ASSERT_TRUE(flags_.count(1614));
  EXPECT_TRUE(flags_.count(32218) && flags_.count(32320));
  EXPECT_FALSE(flags_.count(32217));
  // The cable now lies in the first compartment: that item is ticked and grey, the
  // by-identifier one enabled.
  EXPECT_EQ(flags_[32211] & (MF_CHECKED | MF_GRAYED), static_cast<UINT>(MF_CHECKED | MF_GRAYED));
  EXPECT_EQ(flags_[32210] & MF_GRAYED, 0u);
  EXPECT_GE(AutomationLogFind(0, "1. rekeszben", 0), 0);
  ASSERT_EQ(cablelists::ReadKabFile(PlanFilePath("KabelList", "Kab").c_str()), 1);
  EXPECT_EQ(cablelists::CableListRow(0).compartment, 1);
  EXPECT_EQ(cablelists::CableListRow(1).compartment, 0);
}


// The route generation dialog opened as the analysis dialog opens it.
class RouteGenerationDialogTest : public CableWaysCommandTest {
 protected:
  void Run(int (*act)(HWND, const char*, void*)) {
    AutomationAnswerDialog("Set_Cables_To_Way_Generate_Box", act, this);
    OpenRouteGenerationDialog(nullptr);
    EXPECT_GE(AutomationLogFind(0, "Set_Cables_To_Way_Generate_Box", 0), 0);
  }

 public:
  // The right-click menu of the list answered with `command`; the chosen item's text.
  static std::string PopupChoose(HWND dialog, UINT command) {
    AutomationLogClear();
    AutomationAnswerPopupMenu(command);
    NMITEMACTIVATE click{};
    click.hdr.hwndFrom = GetDlgItem(dialog, 1651);
    click.hdr.idFrom = 1651;
    click.hdr.code = NM_RCLICK;
    SendMessageA(dialog, WM_NOTIFY, 1651, reinterpret_cast<LPARAM>(&click));
    for (MSG m; PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE);) DispatchMessageA(&m);
    for (int i = 0; i < AutomationLogCount(); ++i) {
      AutomationEvent e{};
      if (AutomationLogGet(i, &e) && e.kind == AUTOMATION_MENU) return e.text;
    }
    return "";
  }
  int32_t rows_ = -1;
  uint8_t mark_ = 0;
  std::vector<std::string> chosen_;
  int end_ = IDOK;
};

int MarkTheFirstCable(HWND dialog, const char*, void* context) {
  auto* t = static_cast<RouteGenerationDialogTest*>(context);
  UpdateWindow(GetDlgItem(dialog, 1651));
  t->rows_ = Rows(dialog, 1651);
  AutomationSelect(dialog, 1651, 0);
  t->chosen_.push_back(RouteGenerationDialogTest::PopupChoose(dialog, 32218));
  // The current cable is marked now: its unmark item is offered, its mark item not.
  t->chosen_.push_back(RouteGenerationDialogTest::PopupChoose(dialog, 32218));
  t->chosen_.push_back(RouteGenerationDialogTest::PopupChoose(dialog, 32220));
  AutomationClick(dialog, t->end_);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(RouteGenerationDialogTest, ThePopupMarksTheCurrentCableAndOkSavesThePlansList) {
  Run(MarkTheFirstCable);
  EXPECT_EQ(rows_, 3);
  ASSERT_EQ(chosen_.size(), 3u);
  // The menu shows the system's texts; the accelerator follows a tab and a blank.
  EXPECT_EQ(chosen_[0], "Kijelölt kábel megjelölése 'kábel nyomvonal' generálására\t  /Insert");
  EXPECT_EQ(chosen_[1], "") << "a marked cable's mark item is ticked and grey";
  EXPECT_EQ(chosen_[2], "           + Hozzárendelés másik kábel útvonalához");
  ASSERT_EQ(cablelists::ReadKabFile(PlanFilePath("KabelList", "Kab").c_str()), 1);
  EXPECT_EQ(cablelists::CableListRow(0).routeMarks & 1, 1);
  EXPECT_EQ(cablelists::CableListRow(2).routeMarks, 0);
}

TEST_F(RouteGenerationDialogTest, CancelWritesNothing) {
  end_ = IDCANCEL;
  Run(MarkTheFirstCable);
  EXPECT_EQ(chosen_.front(), "Kijelölt kábel megjelölése 'kábel nyomvonal' generálására\t  /Insert");
  EXPECT_EQ(FileText(PlanLinux("KabelList", "Kab")), kab_);
}

// A double-click toggles the current cable's own mark while the field may be written;
// otherwise it changes nothing.
TEST_F(RouteGenerationDialogTest, ADoubleClickTogglesTheMarkOnlyOnAWritableField) {
  for (const int32_t writable : {0, 1}) {
    host_->EditAllowed = writable;
    Run([](HWND dialog, const char*, void* context) {
      auto* t = static_cast<RouteGenerationDialogTest*>(context);
      UpdateWindow(GetDlgItem(dialog, 1651));
      AutomationSelect(dialog, 1651, 2);
      NMITEMACTIVATE click{};
      click.hdr.hwndFrom = GetDlgItem(dialog, 1651);
      click.hdr.idFrom = 1651;
      click.hdr.code = NM_DBLCLK;
      click.iItem = 2;
      SendMessageA(dialog, WM_NOTIFY, 1651, reinterpret_cast<LPARAM>(&click));
      t->mark_ = cablelists::CableListRow(2).routeMarks;
      AutomationClick(dialog, IDCANCEL);
      return AUTOMATION_DIALOG_DONE;
    });
    EXPECT_EQ(mark_ & 1, writable) << writable;
  }
}

#ifdef HAVE_BOOST_GRAPH

// The designer's choice after an analysis of a meshed network: on a grid of crossing
// channels every pair has more ways than it keeps. The analysis logs the cap once for
// each pair that reaches it; the ways dialog lists every route the pair kept, the first
// one as long as the shortest path through the same pieces.
TEST_F(CableWaysCommandTest, OnAMeshedGridThePairsPathsAreListedShortestFirstUpToTheCap) {
  fs::create_directories(drive_.Linux("Data/Ways.All"));
  ErrorLog() = ErrorLogState{};
  ErrorLogContextReset();
  auto settings = std::make_unique<ProjectSettingsRecord>();
  std::memset(settings.get(), 0, sizeof *settings);
  settings->moduleSwitches[3] = 1;
  settings->moduleSwitches[5] = 1;
  ErrorLogContextGet().settings = settings.get();
  for (auto& o : ErrorLog().options) o = {1, 1};
  ErrorLog().options[kErrorSumm].value = 0;
  ASSERT_EQ(WriteErrorLogHeader(nullptr, -1, "Elemzes", "Elemzés"_cp), 0);

  netgen::Clear();
  cablelists::CableListHeaderReset(false);
  WorkerKeepRunningSet(1);
  std::mt19937 random(13);
  const netgen::Grid grid = netgen::AddGrid(random, 8, 3);
  ASSERT_EQ(grid.names.size(), 3u);
  for (size_t a = 0; a < grid.names.size(); ++a)
    for (size_t b = a + 1; b < grid.names.size(); ++b)
      netgen::AddCable("=F1", grid.names[a].data(), "=F1", grid.names[b].data());
  netgen::AnalysisRun();
  UpdateCableWayLengths();
  const NetworkTables& n = Network();
  ASSERT_EQ(n.pairs.Count, 3);
  int32_t capped = 0;
  for (int32_t r = 0; r < n.pairs.Count; ++r) capped += n.pairRows[r].Paths.Count >= kMaxRoutesPerPair - 1;
  ASSERT_GT(capped, 0) << "the grid has more ways than a pair keeps";
  const int32_t firstRoutes = n.pairRows[0].Paths.Count;
  // The shortest path between the first pair's connection points, in metres ("mm").
  double shortest = 0;
  {
    netgen::PieceGraph graph;
    auto placePiece = [&](int32_t place) {
      for (int32_t s = 0; s < n.segments.Count; ++s)
        if ((n.segmentRows[s].Kind & kSegmentAtPlace) && n.segmentRows[s].PlaceIndex == place) return s;
      return -1;
    };
    const int32_t a = placePiece(n.pairRows[0].PlaceA), b = placePiece(n.pairRows[0].PlaceB);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    std::vector<double> distance;
    graph.Distances(graph.Node(n.segmentRows[a].Start), distance);
    shortest = distance[static_cast<size_t>(graph.Node(n.segmentRows[b].Start))] / 1000.0;
  }
  WriteChannelReports();
  ErrorLogClose();
  ErrorLogContextReset();
  cablelists::CableListMemoryFree();
  FreeNetworkTables();

  const std::string log = FileText(drive_.Linux("Data/Ways.All/Elemzes.txt"));
  const std::string cap = "--- Túl sok csatorna útvonal!!! A továbbiak figyelnem kívül hagyva!!!"_cp.c_str();
  int32_t logged = 0;
  for (size_t at = log.find(cap); at != std::string::npos; at = log.find(cap, at + 1)) ++logged;
  EXPECT_EQ(logged, capped) << log;

  Run([](HWND dialog, const char*, void* context) {
    auto* t = static_cast<CableWaysCommandTest*>(context);
    UpdateWindow(GetDlgItem(dialog, 1652));
    t->pairs_ = Rows(dialog, 1652);
    t->cables_ = Rows(dialog, 1651);
    t->paths_ = Rows(dialog, 1819);
    AutomationSelect(dialog, 1651, 0);
    AutomationSelect(dialog, 1819, 0);
    char text[400] = "";
    AutomationGetText(dialog, 1666, text, sizeof text);
    t->pathHeader_ = text;
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  });
  EXPECT_EQ(pairs_, 3);
  EXPECT_EQ(cables_, 1);
  EXPECT_EQ(paths_, firstRoutes);
  const size_t unit = pathHeader_.find("[m]");
  ASSERT_NE(unit, std::string::npos) << pathHeader_;
  size_t from = unit;
  while (from > 0 && (std::isdigit(static_cast<unsigned char>(pathHeader_[from - 1])) || pathHeader_[from - 1] == '.')) --from;
  EXPECT_NEAR(std::stod(pathHeader_.substr(from, unit - from)), shortest, 0.006) << pathHeader_;
}

#endif

}  // namespace
