// The collection of the cable list over a copy of the installation's sample project, to
// which the test adds what it needs with the stores' own writers: a place of another
// field, cable files between two fields and the page connection files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "../../plans/tests/error_log_capture.h"
#include "cablelists/cable_list.h"
#include "cablelists/cable_list_collect.h"
#include "cablelists/cable_list_editor.h"
#include "../dialogs/cable_list_jobs.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/module_log.h"
#include "frame/module_root.h"
#include "frame/sql_access.h"
#include "frame/worker.h"
#include "moduleentry/project_open.h"
#include "cablelists/page_wire_reader.h"
#include "plandata/field_groups.h"
#include "platform_paths.h"
#include "segbase.h"
#include "stores/cable_end_text.h"
#include "stores/cable_file.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_services.h"
#include "stores/record_text.h"
#include "stores/project_state.h"
#include "stores/project_records.h"
#include "volmarkmain.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

namespace fs = std::filesystem;

// A cable of the test: its file, index, the places of its ends and its designation.
struct TestCable {
  int field, file, index, place1, place2;
  const char* designation;
  double length;
  int rail1 = 0;
  int device1 = 1;  // the first end's device number; 0 names it by its designation alone
};

class CableListCollectTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ModuleSystemLogSet([](const char*, const char*) {});
    ModuleInstallRootSet("C:\\");
    FieldUnit() = FieldUnitState{};
    FieldProject() = FieldProjectState{};
    ProjectState() = ProjectStateFlags{};
    ProjectServicesReset();
    fs::copy(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/Mintaprojekt.All", Linux("Mintaprojekt.All"),
             fs::copy_options::recursive);
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Mintaprojekt");
    ProjectSettingsRecord settings;
    ProjectSettingsDefaults(settings);
    settings.currentField = 1;
    settings.changed = 1;
    SaveDataState("C:\\Data\\Mintaprojekt.All\\Mintaprojekt.Sta", &settings, sizeof settings);
    std::memset(ell_.get(), 0, sizeof(Ell));
    ell_->KeepRunning = 1;
    ModuleGlobalsRecord().ell = ell_.get();
    ModuleGlobalsRecord().settings = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
    ASSERT_EQ(ProjectOpen(), 0);
    cablelists::CableListMemoryFree();
    cablelists::CableListHeaderReset(false);
    cablelists::CableListState() = cablelists::CableListStateRecord{};
    log_ = std::make_unique<ErrorLogCapture>(drive_);
  }
  void TearDown() override {
    log_.reset();
    cablelists::CableListMemoryFree();
    ProjectClose();
    for (int slot = 0; slot < kSqlSlotCount; ++slot) SqlClose(slot);
    ModuleGlobalsRecord() = ModuleGlobals{};
    ProjectServicesReset();
    ModuleSystemLogSet(nullptr);
    SegbaseTest::TearDown();
  }
  static std::string Folder(int field) {
    char folder[MAX_PATH] = "";
    DataDirectoryGet(2, field, folder);
    std::string path = folder;
    if (!path.empty() && path.back() == '\\') path.pop_back();
    return path;
  }
  // A second place in the field's places that lies in another field.
  static void ForeignPlace(int field, int foreignField, const char* name) {
    if (FieldUnit().fieldOpen) DataBaseUnitClose(FieldUnit().unit);
    FieldUnit().fieldOpen = 0;
    ASSERT_EQ(CurrentFieldOpen(nullptr, field), 0);
    ASSERT_EQ(PlacesRead(0, 0), 2);
    PlaceStore& p = Places();
    PlaceRecord place;
    PlaceRecordDefault(place, foreignField);
    std::snprintf(place.name, sizeof place.name, "%s", name);
    place.order = p.count + 1;
    if (p.records.size() < static_cast<size_t>(p.count + 2)) p.records.resize(static_cast<size_t>(p.count + 2));
    p.records[static_cast<size_t>(p.count)] = place;
    ++p.count;
    ASSERT_EQ(PlacesWrite(0), 0);
    DataBaseUnitClose(FieldUnit().unit);
    FieldUnit().fieldOpen = 0;
  }
  // The cables into cable file `file` of the field's folder, made anew.
  static void CableFile(int field, int file, const std::vector<TestCable>& cables) {
    CableStore& store = Cables();
    store.folder = Folder(field);
    store.analysisMode = 1;
    DeleteFileA(CableFileNameMake(file).c_str());
    ASSERT_EQ(CableFileRead(file), -1);
    for (const TestCable& c : cables) {
      store.index[c.index] = CableIndexEntry{0, static_cast<int16_t>(c.place1), static_cast<int16_t>(c.rail1),
                                             static_cast<int16_t>(c.place2), 0, {}};
      CableRecordDefaults();
      CableRecord& r = store.record;
      std::snprintf(r.fieldText, sizeof r.fieldText, "%s", c.designation);
      RecordTextSet(r.typeName, "NYY-J 3x1,5");
      r.typeLevel2 = 4;
      r.length = c.length;
      r.coreCount = 3;
      // The first end at the field's device 1.
      r.end1Defined = 1;
      r.end1State = 1;
      r.end1Value = static_cast<int16_t>(c.device1);
      RecordTextSet(r.end1Device, "Q1");
      ASSERT_EQ(CableRecordWrite(c.index, 2), 2);
    }
    ASSERT_EQ(CableFileCreate(), 2);
  }
  static void Mark(std::initializer_list<int> fields) {
    for (int f : fields) cablelists::CableList().header.fieldMarks[f - 1] = 1;
  }
  static std::string Prefixed(int field) {
    std::string text(1, '=');
    text += CableFieldName(field);
    return text;
  }
  // The name of the field's first place.
  static std::string PlaceName(int field) {
    if (FieldUnit().fieldOpen) DataBaseUnitClose(FieldUnit().unit);
    FieldUnit().fieldOpen = 0;
    EXPECT_EQ(CurrentFieldOpen(nullptr, field), 0);
    EXPECT_EQ(PlacesRead(0, 0), 2);
    const std::string name = Places().records[0].name;
    DataBaseUnitClose(FieldUnit().unit);
    FieldUnit().fieldOpen = 0;
    return name;
  }

  std::unique_ptr<Ell> ell_ = std::make_unique<Ell>();
  std::unique_ptr<ErrorLogCapture> log_;
};

TEST_F(CableListCollectTest, TheMarkedFieldsCablesAreListedFieldByFieldWithTheirEnds) {
  Mark({1, 3});
  cablelists::CableListCollect();
  ASSERT_EQ(cablelists::CableListCount(), 4);
  EXPECT_EQ(cablelists::CableList().changed, 1);
  const int fields[4] = {1, 1, 3, 3};
  for (int i = 0; i < 4; ++i) {
    const cablelists::CableListRecord& r = cablelists::CableListRow(i);
    EXPECT_EQ(+r.origin, 1) << i;
    EXPECT_EQ(r.fieldText, Prefixed(fields[i])) << i;
    EXPECT_EQ(+r.serial, 1 + i % 2) << i;
    EXPECT_EQ(+r.endA.cableIndex, 1 + i % 2) << i;
    EXPECT_EQ(+r.endA.cableFileField, fields[i]) << i;
    EXPECT_EQ(+r.endA.partnerField, fields[i]) << i;
    EXPECT_EQ(+r.endB.cableIndex, 0) << i;
    EXPECT_STREQ(r.unit, "m");
    EXPECT_EQ(+r.accessoryBits, 15);
  }
  // The sample's cables run from the field's first device to the others.
  const cablelists::CableListRecord& first = cablelists::CableListRow(0);
  EXPECT_NE(std::string(first.endA.endText).find("-Q1"), std::string::npos) << first.endA.endText;
  EXPECT_EQ(first.fieldText[0], '=');
  EXPECT_EQ(first.endA.fieldText, Prefixed(1));
  EXPECT_STREQ(cablelists::CableListRow(1).type, "JB-YY");
  EXPECT_STREQ(cablelists::CableListRow(1).construction, "7x1,5");
  EXPECT_EQ(+cablelists::CableListRow(1).cores, 7);
}

TEST_F(CableListCollectTest, ACableListedFromBothItsFieldsIsMergedAndADisagreeingCopyMarked) {
  // Each field knows the other's place under its own name.
  const std::string place1 = PlaceName(1), place3 = PlaceName(3);
  ForeignPlace(1, 3, place3.c_str());
  ForeignPlace(3, 1, place1.c_str());
  CableFile(1, 3, {{1, 3, 0, 1, 2, "W100", 20}, {1, 3, 1, 1, 2, "W200", 30}});
  // Field 3 holds the same W100 with its ends the other way round, and a W200 whose
  // end in field 1 lies on another rail.
  CableFile(3, 1, {{3, 1, 0, 2, 1, "W100", 20}, {3, 1, 1, 2, 1, "W200", 30, 2}});
  Mark({1, 3});
  cablelists::CableListCollect();
  std::vector<std::string> designations;
  for (int i = 0; i < cablelists::CableListCount(); ++i) designations.push_back(cablelists::CableListRow(i).designation);
  // Field 1's own two and its two to field 3, the disagreeing W200 of field 3, and field
  // 3's own two (its file to field 1 comes before its own file).
  ASSERT_EQ(cablelists::CableListCount(), 7) << ::testing::PrintToString(designations);
  const cablelists::CableListRecord& merged = cablelists::CableListRow(2);
  EXPECT_STREQ(merged.designation, "W100");
  EXPECT_TRUE(cablelists::IsCommonCableRow(merged));
  EXPECT_EQ(+merged.endB.cableFileField, 3);
  EXPECT_EQ(+merged.endB.partnerField, 1);
  EXPECT_EQ(+merged.endB.cableIndex, 1);
  // Its end in field 1 is that field's device 1; the other end, without a device, takes
  // its place's description.
  EXPECT_EQ(+merged.endA.deviceNumber, 1);
  EXPECT_NE(+merged.endA.deviceValue1, 0);
  EXPECT_EQ(+merged.endB.deviceValue1, 0);
  EXPECT_NE(std::string(merged.endA.endText).find("-Q1"), std::string::npos) << merged.endA.endText;
  // Each end is named from the field whose file it came from: the own end without a field,
  // the other field's end with that field's name in front.
  EXPECT_NE(merged.endA.endText[0], '=') << merged.endA.endText;
  EXPECT_EQ(merged.endA.fieldText, Prefixed(1));
  EXPECT_EQ(std::string(merged.endB.endText).rfind(Prefixed(3) + "+", 0), 0u) << merged.endB.endText;
  EXPECT_EQ(merged.endB.fieldText, Prefixed(3));
  EXPECT_STREQ(cablelists::CableListRow(3).designation, "W200");
  EXPECT_TRUE(cablelists::IsCommonCableRow(cablelists::CableListRow(3)));
  EXPECT_STREQ(cablelists::CableListRow(4).designation, "W200");
  EXPECT_TRUE(cablelists::IsErrorRow(cablelists::CableListRow(4)));
  const std::vector<std::string> lines = log_->Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[782]"), 1) << log_->Text();
}

// An end that names its device by its designation alone, after a cable whose end is a
// device of a catalogue type: it is an end at its place, with the place's number and
// description and none of the device data of the device read before it.
TEST_F(CableListCollectTest, AnEndNamingNoDeviceNumberTakesNoDeviceDataOfTheCableBefore) {
  CableFile(1, 1, {{1, 1, 0, 1, 1, "W100", 20}, {1, 1, 1, 1, 1, "W200", 30, 0, 0}});
  Mark({1});
  cablelists::CableListCollect();
  const cablelists::CableListRecord* typed = nullptr;
  const cablelists::CableListRecord* unnumbered = nullptr;
  for (int i = 0; i < cablelists::CableListCount(); ++i) {
    const cablelists::CableListRecord& r = cablelists::CableListRow(i);
    if (std::string(r.designation) == "W100") typed = &r;
    if (std::string(r.designation) == "W200") unnumbered = &r;
  }
  ASSERT_TRUE(typed && unnumbered);
  EXPECT_EQ(+typed->endA.deviceNumber, 1);
  EXPECT_NE(+typed->endA.deviceValue1, 0);
  EXPECT_EQ(+unnumbered->endA.deviceValue1, 0);
  EXPECT_EQ(+unnumbered->endA.deviceValue2, 0);
  EXPECT_EQ(+unnumbered->endA.deviceNumber, +unnumbered->endB.deviceNumber) << "the place's number";
  EXPECT_STREQ(unnumbered->endA.description, unnumbered->endB.description) << "the place's description";
  EXPECT_NE(unnumbered->endA.description[0], 0);
}

// The finding's text is the cable lists' own, not the module library's text of its number.
TEST_F(CableListCollectTest, ADisagreeingCopysFindingTakesTheCableListsOwnText) {
  fs::create_directories(drive_.Linux("TarvoWin32/Volmark"));
  fs::copy_file(CABLE_LISTS_RC, drive_.Linux("TarvoWin32/Volmark/CableListsRc.dll"));
  static std::vector<std::string> texts;
  texts.clear();
  ErrorLogContextGet().moduleString = [](HINSTANCE source, int32_t id, char* buffer, int32_t size) {
    buffer[0] = 0;
    if (source) LoadStringA(source, static_cast<UINT>(id), buffer, size);
    if (id == 782) texts.emplace_back(buffer);
  };
  const std::string place1 = PlaceName(1), place3 = PlaceName(3);
  ForeignPlace(1, 3, place3.c_str());
  ForeignPlace(3, 1, place1.c_str());
  CableFile(1, 3, {{1, 3, 1, 1, 2, "W200", 30}});
  CableFile(3, 1, {{3, 1, 1, 2, 1, "W200", 30, 2}});
  Mark({1, 3});
  cablelists::CableListCollect();
  EXPECT_EQ(texts, std::vector<std::string>{"Kétszer listázott kábel: a kábelvégek eltérnek."_cp.c_str()});
}

// The partner files tried are those of the project's fields, whether or not a place of
// the partner is among the field's places.
TEST_F(CableListCollectTest, ThePartnerCableFilesAreThoseOfTheProjectsFields) {
  CableFile(1, 3, {{1, 3, 0, 1, 1, "W300", 20}});
  CableFile(1, 9, {{1, 9, 0, 1, 1, "W900", 20}});
  ASSERT_EQ(ProjectFieldTitles().flag[2], 2);
  ProjectFieldTitles().flag[8] = 0;  // the project has no field 9
  Mark({1});
  cablelists::CableListCollect();
  std::vector<std::string> designations;
  for (int i = 0; i < cablelists::CableListCount(); ++i) designations.push_back(cablelists::CableListRow(i).designation);
  EXPECT_EQ(std::count(designations.begin(), designations.end(), "W300"), 1) << ::testing::PrintToString(designations);
  EXPECT_EQ(std::count(designations.begin(), designations.end(), "W900"), 0) << ::testing::PrintToString(designations);
}

// A cable without a designation is logged with the shell's text for an unnamed item.
TEST_F(CableListCollectTest, AnUnnamedCableIsLoggedWithTheUnnamedText) {
  cablelists::CableListRecord* r = cablelists::CableListAppend();
  ASSERT_NE(r, nullptr);
  std::strcpy(r->name, "Sajat");
  EXPECT_EQ(cablelists::CableListDuplicateLog(781, 0, -1), 781);
  const std::string text = log_->Text();
  EXPECT_NE(text.find("[         ]: <Nincs elnevezve...>"), std::string::npos) << text;
  EXPECT_EQ(text.find("Sajat"), std::string::npos) << text;
}

TEST_F(CableListCollectTest, RegenerationKeepsTheEditorsRowsAfterTheNewOnes) {
  for (const char* name : {"E1", "G1", "E2"}) {
    cablelists::CableListRecord* r = cablelists::CableListAppend();
    std::strcpy(r->designation, name);
    r->origin = name[0] == 'G' ? 1 : 0;
  }
  cablelists::CableListState().keepEditorRows = 1;
  Mark({2});
  cablelists::CableListCollect();
  // =T01's four cables: its common cables with =H01 and with the distribution, and its
  // own two.
  ASSERT_EQ(cablelists::CableListCount(), 6);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(+cablelists::CableListRow(i).origin, 1) << i;
  EXPECT_STREQ(cablelists::CableListRow(4).designation, "E1");
  EXPECT_STREQ(cablelists::CableListRow(5).designation, "E2");
  // Without the option only the collected rows stay.
  cablelists::CableListState().keepEditorRows = 0;
  cablelists::CableListCollect();
  EXPECT_EQ(cablelists::CableListCount(), 4);
}

// A page connection record of one field's file.
std::string WireRecord(int16_t page, uint8_t column, uint8_t row, uint8_t linkedField, int16_t linkedPage,
                       uint8_t linkedColumn, uint8_t linkedRow, int16_t kind, int16_t cableIndex, int16_t cableFile) {
  PageWireRecord r{};
  r.Page = page;
  r.Column = column;
  r.Row = row;
  r.PartnerField = linkedField;
  r.PartnerPage = linkedPage;
  r.PartnerColumn = linkedColumn;
  r.PartnerRow = linkedRow;
  r.State = kind;
  r.CableIndex = cableIndex;
  r.CableFile = cableFile;
  return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

TEST_F(CableListCollectTest, ACableOfAnUnmarkedFieldReachedThroughAPageConnectionIsListedAsExisting) {
  auto write = [this](int field, const std::string& records) {
    std::string linux = Folder(field).substr(std::strlen("C:\\Data\\"));
    for (char& c : linux)
      if (c == '\\') c = '/';
    std::string header(53, '\0');
    std::memcpy(header.data(), "TarvoCAD_VOLMARK Windows'NT/XP V8.41 Lap conectings:", 52);
    std::ofstream(Linux(linux + "/PageWire.Inf"), std::ios::binary) << header << records;
  };
  // Field 1's page 2, cell 10/20 goes on at field 2's page 3, cell 11/21, where a cable of
  // field 2's file 2 at index 1 begins; a record off the page grid is passed over.
  write(1, WireRecord(600, 10, 20, 2, 3, 11, 21, 0, 0, 0) + WireRecord(2, 10, 20, 2, 3, 11, 21, 0, 0, 0));
  write(2, WireRecord(3, 11, 21, 1, 2, 10, 20, 1, 1, 2));
  Mark({1});
  cablelists::CableListState().followPageConnections = 1;
  cablelists::CableListCollect();
  ASSERT_EQ(cablelists::CableListCount(), 3);
  const cablelists::CableListRecord& reached = cablelists::CableListRow(2);
  EXPECT_EQ(+reached.origin, 2);
  EXPECT_EQ(+reached.costCode, 1);
  EXPECT_EQ(double{reached.length}, 0.0);
  EXPECT_EQ(+reached.endA.cableFileField, 2);
  EXPECT_EQ(+reached.endA.cableIndex, 1);
  EXPECT_STREQ(reached.type, "NYY-J");
  EXPECT_STREQ(reached.construction, "4x2,5");
  EXPECT_TRUE(log_->Lines().empty() || std::count(log_->Lines().begin(), log_->Lines().end(), "[762]") == 0)
      << log_->Text();
}

// A counterpart that sits at the linked cell but links back elsewhere is logged as an
// inconsistent pair with the place text and both references; its cable is still taken.
TEST_F(CableListCollectTest, AnInconsistentPageConnectionPairIsLoggedWithBothPlaces) {
  auto write = [this](int field, const std::string& records) {
    std::string linux = Folder(field).substr(std::strlen("C:\\Data\\"));
    for (char& c : linux)
      if (c == '\\') c = '/';
    std::string header(53, '\0');
    std::memcpy(header.data(), "TarvoCAD_VOLMARK Windows'NT/XP V8.41 Lap conectings:", 52);
    std::ofstream(Linux(linux + "/PageWire.Inf"), std::ios::binary) << header << records;
  };
  write(1, WireRecord(2, 10, 20, 2, 3, 11, 21, 0, 0, 0));
  write(2, WireRecord(3, 11, 21, 1, 5, 10, 20, 1, 1, 2));
  Mark({1});
  cablelists::CableListState().followPageConnections = 1;
  cablelists::CableListCollect();
  EXPECT_EQ(cablelists::CableListCount(), 3);
  const std::vector<std::string> lines = log_->Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[762]"), 1) << log_->Text();
  const std::string pair = "       Helye: " + Prefixed(1) + " 2/10-20 <-> " + Prefixed(2) + " 3/11-21";
  EXPECT_EQ(std::count(lines.begin(), lines.end(), pair), 1) << log_->Text();

  // With the details shown, the status line names the cell followed and the linked field;
  // a counterpart that carries no cable leaves that text the last one.
  write(2, WireRecord(3, 11, 21, 1, 2, 10, 20, 0, 0, 0));
  HWND dialog = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND status = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, dialog,
                                reinterpret_cast<HMENU>(static_cast<intptr_t>(kProgressStatusItem)), nullptr, nullptr);
  ASSERT_NE(status, nullptr);
  Worker().progressDialog = dialog;
  ell_->ModuleScreenWords[1] = 1;
  cablelists::CableListCollect();
  char text[128] = "";
  GetDlgItemTextA(dialog, kProgressStatusItem, text, sizeof text);
  EXPECT_EQ(std::string(text), Prefixed(1) + "  : 2/10-20 -> " + Prefixed(2));
  Worker().progressDialog = nullptr;
  DestroyWindow(dialog);
}

TEST_F(CableListCollectTest, AMissingPageConnectionFileIsLoggedAndTheFieldStillListed) {
  Mark({3});
  cablelists::CableListState().followPageConnections = 1;
  cablelists::CableListCollect();
  EXPECT_EQ(cablelists::CableListCount(), 2);
  const std::vector<std::string> lines = log_->Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[759]"), 1) << log_->Text();
}

// Pumps the progress dialog "Generalas" until the collection is done.
int GenerationProgressAnswer(HWND, const char*, void*) {
  bool started = false;
  for (int i = 0; i < 60000; ++i) {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    if (Worker().busy || cablelists::CableListJobBusy()) started = true;
    else if (started || i > 2000) break;
    Sleep(1);
  }
  return AUTOMATION_DIALOG_DONE;
}

// The generation dialog on its real window over the sample project: with every field
// unmarked its OK is refused with message 754; with every field marked it collects the
// list under "Generalas"; over a list that has rows it asks first, and No keeps the dialog
// open without collecting.
TEST_F(CableListCollectTest, TheGenerationDialogCollectsTheMarkedFieldsAndAsksBeforeReplacingRows) {
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(CABLERUN_RC, windows, sizeof windows), 0u);
  HMODULE resources = LoadLibraryA(windows);
  ASSERT_NE(resources, nullptr);
  ModuleResourceInstance() = resources;
  AutomationReset();
  AutomationAnswerDialog("Generalas", GenerationProgressAnswer, nullptr);
  static int s_command;
  AutomationAnswerDialog("KabelListaGeneral", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, s_command);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  auto shown = [](int kind, const char* text) {
    int n = 0;
    for (int at = AutomationLogFind(kind, text, 0); at >= 0; at = AutomationLogFind(kind, text, at + 1)) ++n;
    return n;
  };
  auto run = [&] { return DialogBoxParamA(resources, "KabelListaGeneral", nullptr, cablelists::KabelListaGeneralDlgProc, 0); };

  s_command = 2065;
  EXPECT_EQ(run(), 1) << "OK on message 754 lets the dialog close";
  EXPECT_EQ(shown(AUTOMATION_MESSAGE_BOX, "nincs kijelölt mező"), 1);
  EXPECT_EQ(shown(AUTOMATION_DIALOG, "Generalas"), 0);
  EXPECT_EQ(cablelists::CableListCount(), 0);

  s_command = 2061;
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(shown(AUTOMATION_DIALOG, "Generalas"), 1);
  const int32_t rows = cablelists::CableListCount();
  EXPECT_GE(rows, 4);
  EXPECT_EQ(cablelists::CableList().header.fieldMarks[0], 1);
  EXPECT_EQ(cablelists::CableList().header.fieldMarks[2], 1);

  AutomationAnswerMessageBox("Felülírja", IDNO);
  EXPECT_EQ(run(), 0) << "No keeps the dialog open, to be ended unanswered";
  EXPECT_EQ(shown(AUTOMATION_DIALOG, "Generalas"), 1);
  EXPECT_EQ(cablelists::CableListCount(), rows);

  AutomationAnswerDialog("Generalas", nullptr, nullptr);
  AutomationAnswerDialog("KabelListaGeneral", nullptr, nullptr);
  AutomationReset();
  ModuleResourceInstance() = nullptr;
  FreeLibrary(resources);
}

// The editor's generation command over a list whose group was marked whole before a field
// was added: the opening marks the group whole again, so the new field is collected too.
TEST_F(CableListCollectTest, AGroupMarkedWholeAlsoCollectsAFieldAddedSinceTheLastRun) {
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(CABLERUN_RC, windows, sizeof windows), 0u);
  HMODULE resources = LoadLibraryA(windows);
  ASSERT_NE(resources, nullptr);
  ModuleResourceInstance() = resources;
  AutomationReset();
  AutomationAnswerDialog("Generalas", GenerationProgressAnswer, nullptr);
  AutomationAnswerDialog("KabelListaGeneral", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  // Field 1 was there at the last run; fields 2 and 3 came later.
  Mark({1});
  FieldGroups().allMarked = 2;
  cablelists::CableListGenerateDialog(nullptr);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "Generalas", 0), 0);
  EXPECT_EQ(cablelists::CableList().header.fieldMarks[2], 1);
  int fieldThree = 0;
  for (int32_t i = 0; i < cablelists::CableListCount(); ++i) fieldThree += cablelists::CableListRow(i).endA.cableFileField == 3;
  EXPECT_EQ(fieldThree, 2) << "field 3's two cables are listed";
  AutomationAnswerDialog("Generalas", nullptr, nullptr);
  AutomationAnswerDialog("KabelListaGeneral", nullptr, nullptr);
  AutomationReset();
  ModuleResourceInstance() = nullptr;
  FreeLibrary(resources);
}

}  // namespace
