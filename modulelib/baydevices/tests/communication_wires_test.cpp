// The communication wire list: the positions kept gap-free by new wires, deletions,
// moves and the sort by name; the template files byte for byte against the golden files
// made from their layout; the list stored in the technical plan database; and the list
// dialog answered as a user would.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../../segbase/tests/segbase_fixture.h"
#include "appl_dll_vez_mu.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "platform_paths.h"
#include "segbase.h"
#include "win32_automation.h"
#include "win32_user.h"
#include "baydevices/communication_wires.h"
#include "baydevices/station_bus_run.h"
#include "baydevices/wire_dialogs.h"
#include "write_faults.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

std::string Cp(const char* utf8) { return cp1250::FromUtf8(utf8); }

std::string Name(const baydevices::CommunicationWireRecord& list, int32_t slot) {
  return std::string(list.slots[slot].name, strnlen(list.slots[slot].name, 63));
}

// The names in list order.
std::vector<std::string> Names(const baydevices::CommunicationWireRecord& list) {
  baydevices::CommunicationWireOrder order{};
  baydevices::WireOrderBuild(list, order);
  std::vector<std::string> names;
  for (int32_t r = 0; r < order.rows; ++r) names.push_back(Name(list, order.slot[r]));
  return names;
}

std::unique_ptr<baydevices::CommunicationWireRecord> ListOf(const std::vector<std::string>& names) {
  auto list = std::make_unique<baydevices::CommunicationWireRecord>();
  std::memset(list.get(), 0, sizeof *list);
  std::memcpy(list->version, "ANSI V8.50", 11);
  for (const std::string& n : names) EXPECT_GE(baydevices::WireAppend(*list, n.c_str(), LineAttrib{0, 7, 0}), 0) << n;
  return list;
}

TEST(CommunicationWireList, PositionsStayGapFreeAndANewWireGoesLast) {
  auto list = ListOf({"A", "B", "C"});
  EXPECT_EQ(list->slotCount, 3);
  // The first wire goes: the others close up, the one that took its place is next.
  EXPECT_EQ(baydevices::WireDelete(*list, 0), 1);
  EXPECT_EQ(list->slots[1].position, 1);
  EXPECT_EQ(list->slots[2].position, 2);
  EXPECT_EQ(list->slotCount, 3) << "a deletion does not lower the count";
  EXPECT_EQ(list->slots[0].position, 0);
  EXPECT_EQ(std::string(list->slots[0].name), std::string(63, '?'));
  // The freed slot is taken again, at the end of the order.
  EXPECT_EQ(baydevices::WireAppend(*list, "D", LineAttrib{1, 2, 3}), 0);
  EXPECT_EQ(list->slots[0].position, 3);
  EXPECT_EQ(Names(*list), (std::vector<std::string>{"B", "C", "D"}));
  // The last of the order goes: focus falls back on the one before.
  EXPECT_EQ(baydevices::WireDelete(*list, 0), 2);
  EXPECT_EQ(baydevices::WireDelete(*list, 7), -1) << "a free slot is no wire";
}

TEST(CommunicationWireList, The129thWireHasNoSlot) {
  auto list = ListOf({});
  for (int i = 0; i < baydevices::kCommunicationWireSlots; ++i)
    ASSERT_EQ(baydevices::WireAppend(*list, ("W" + std::to_string(i)).c_str(), LineAttrib{}), i);
  EXPECT_EQ(list->slotCount, 128);
  EXPECT_EQ(baydevices::WireAppend(*list, "Túl sok", LineAttrib{}), -1);
  EXPECT_EQ(list->slots[128].position, 0) << "the spare slot stays unused";
}

TEST(CommunicationWireList, NamesCompareExactly) {
  auto list = ListOf({"A1"});
  EXPECT_EQ(baydevices::WireNamed(*list, "A1", -1), 0);
  EXPECT_EQ(baydevices::WireNamed(*list, "a1", -1), -1);
  EXPECT_EQ(baydevices::WireNamed(*list, "A1", 0), -1) << "the wire itself does not count";
}

TEST(CommunicationWireList, MovesAndTheSortByNameRewriteThePositions) {
  auto list = ListOf({"W10", "W9", "W1", "Busz"});
  baydevices::CommunicationWireOrder order{};
  baydevices::WireOrderBuild(*list, order);
  EXPECT_EQ(baydevices::WireMoveToRow(*list, order, 3, 0), 0);
  EXPECT_EQ(Names(*list), (std::vector<std::string>{"Busz", "W10", "W9", "W1"}));
  for (int32_t row : {0, -1, 4}) EXPECT_EQ(baydevices::WireMoveToRow(*list, order, 3, row), 1) << row;

  ASSERT_TRUE(baydevices::WireSortByName(*list, order, 1));
  EXPECT_EQ(Names(*list), (std::vector<std::string>{"Busz", "W1", "W9", "W10"})) << "digit runs by value";
  EXPECT_FALSE(baydevices::WireSortByName(*list, order, 1)) << "already in order";
  ASSERT_TRUE(baydevices::WireSortByName(*list, order, -1));
  EXPECT_EQ(Names(*list), (std::vector<std::string>{"W10", "W9", "W1", "Busz"}));
}

// The golden files of the generator beside the tests.
std::vector<uint8_t> Fixture(const char* name) {
  std::ifstream in(std::string(TARVO_TEST_FIXTURES) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WireTemplateTest : public SegbaseTest {
 protected:
  std::string Windows(const char* name) { return Path(name); }
  void Put(const char* name) {
    fs::copy_file(std::string(TARVO_TEST_FIXTURES) + "/" + name, Linux(name), fs::copy_options::overwrite_existing);
  }
};

// The sample list of the generator, built in another slot order.
std::unique_ptr<baydevices::CommunicationWireRecord> SampleList() {
  auto list = ListOf({"Folyamatbusz", "x", Cp("Állomásbusz A"), "W10"});
  baydevices::WireDelete(*list, 1);
  list->slots[0].line = LineAttrib{1, 1, 1};
  list->slots[2].line = LineAttrib{0, 3, 2};
  list->slots[3].line = LineAttrib{2, 5, 0};
  std::memset(list->slots[3].reserved, 0x5A, sizeof list->slots[3].reserved);
  baydevices::CommunicationWireOrder order{};
  baydevices::WireOrderBuild(*list, order);
  baydevices::WireMoveToRow(*list, order, 0, 2);
  return list;
}

TEST_F(WireTemplateTest, AListIsWrittenInListOrderAsTheLayoutGivesIt) {
  auto list = SampleList();
  ASSERT_EQ(baydevices::WireTemplateWrite(nullptr, *list, Windows("Kiirt.Kls").c_str()), 0);
  EXPECT_EQ(Bytes("Kiirt.Kls"), Fixture("KommunikatList.Kls"));
}

TEST_F(WireTemplateTest, ATemplateThatCannotBeWrittenKeepsTheOldFileAndIsTold) {
  auto list = SampleList();
  ExpectWriteFaultsKeepTheOldFile(Linux("Kiirt.Kls"), "Kiirt.Kls", 60, [&] {
    EXPECT_EQ(baydevices::WireTemplateWrite(nullptr, *list, Windows("Kiirt.Kls").c_str()), baydevices::kWireTemplateNotOpened);
  });
}

TEST_F(WireTemplateTest, ATemplateUpdatesKnownWiresInPlaceAndAppendsTheOthers) {
  Put("KommunikatList.Kls");
  auto list = ListOf({"Folyamatbusz", Cp("Tartalék")});
  ASSERT_EQ(baydevices::WireTemplateRead(*list, Windows("KommunikatList.Kls").c_str()), 0);
  EXPECT_EQ(Names(*list),
            (std::vector<std::string>{"Folyamatbusz", Cp("Tartalék"), Cp("Állomásbusz A"), "W10"}));
  const LineAttrib kept = list->slots[0].line;
  EXPECT_EQ(kept.lineType, 1);
  EXPECT_EQ(kept.color, 1);
  EXPECT_EQ(list->slots[3].reserved[10], 0x5A) << "reserved bytes come along";
  EXPECT_EQ(list->slotCount, 4);
}

TEST_F(WireTemplateTest, AForeignOrMissingFileOrAFullListIsRefused) {
  Put("no_stamp.Kls");
  Put("KommunikatList.Kls");
  auto list = ListOf({"A"});
  EXPECT_EQ(baydevices::WireTemplateRead(*list, Windows("no_stamp.Kls").c_str()), baydevices::kWireTemplateNoStamp);
  EXPECT_EQ(baydevices::WireTemplateRead(*list, Windows("Nincs.Kls").c_str()), baydevices::kWireTemplateNotOpened);
  EXPECT_EQ(Names(*list), (std::vector<std::string>{"A"}));

  // Two slots left for three new names: two are taken, then the read stops.
  std::vector<std::string> names;
  for (int i = 0; i < 126; ++i) names.push_back("W" + std::to_string(100 + i));
  auto full = ListOf(names);
  EXPECT_EQ(baydevices::WireTemplateRead(*full, Windows("KommunikatList.Kls").c_str()), baydevices::kWireTemplateFull);
  const std::vector<std::string> after = Names(*full);
  ASSERT_EQ(after.size(), 128u);
  EXPECT_EQ(after[126], Cp("Állomásbusz A"));
  EXPECT_EQ(after[127], "W10");
}

// The list in the technical plan database: level 0, element 1, segment 3.
class WireStoreTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ell_ = std::make_unique<Ell>();
    std::memset(ell_.get(), 0, sizeof(Ell));
    ModuleGlobalsRecord().ell = ell_.get();
  }
  void TearDown() override {
    ModuleGlobalsRecord().ell = nullptr;
    SegbaseTest::TearDown();
  }
  std::unique_ptr<Ell> ell_;
};

TEST_F(WireStoreTest, TheListIsStoredAsLongAsItsCountAndReadBack) {
  Create(5, "Terv.Msf", {4});
  WriteElement(5, 0, 1, {40});
  auto list = ListOf({"A", "B"});
  std::memcpy(&baydevices::CommunicationWires(), list.get(), sizeof *list);
  std::memset(baydevices::CommunicationWires().version, 0, sizeof baydevices::CommunicationWires().version);
  ASSERT_EQ(WriteDeviceFunctionRecord(5, 0, 1, 3), 0);
  EXPECT_EQ(ell_->ProjectChanged, 1);
  int count = 0, lengths[8] = {};
  ASSERT_EQ(DataBaseGetSegmens(5, 0, 1, &count, lengths, 8), 0);
  EXPECT_EQ(count, 3) << "the segment count is raised to the list's segment";
  EXPECT_EQ(lengths[2], 13 + 2 * 141);

  std::memset(&baydevices::CommunicationWires(), 0, sizeof(baydevices::CommunicationWireRecord));
  ASSERT_EQ(ReadDeviceFunctionRecord(5, 0, 1, 3), 0);
  EXPECT_EQ(Names(baydevices::CommunicationWires()), (std::vector<std::string>{"A", "B"}));
  EXPECT_STREQ(baydevices::CommunicationWires().version, "ANSI V8.50");
  DataBaseUnitClose(5);
}

// The module's resources, a host record that allows edits over a field open for
// writing, and a window that owns the dialogs.
struct WireDialogHost {
  HINSTANCE resources = nullptr;
  std::unique_ptr<ApplDllVezMu> host;
  HWND owner = nullptr;

  void Set(const char* resourcesPath) {
    resources = LoadLibraryA(resourcesPath);
    ASSERT_NE(resources, nullptr);
    ModuleResourceInstance() = resources;
    host = std::make_unique<ApplDllVezMu>();
    std::memset(host.get(), 0, sizeof(ApplDllVezMu));
    host->EditAllowed = 1;
    ModuleGlobalsRecord().host = host.get();
    baydevices::StationBusRun().fieldEditable = 1;
    owner = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  }
  void Free() {
    DestroyWindow(owner);
    ModuleGlobalsRecord().host = nullptr;
    baydevices::StationBusRun().fieldEditable = 0;
    ModuleResourceInstance() = nullptr;
    if (resources) FreeLibrary(resources);
  }
};

class WireListDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(BAYLOGIC_RC, windows, sizeof windows), 0u);
    dialogs_.Set(windows);
    owner_ = dialogs_.owner;
    auto empty = ListOf({Cp("Meglévő")});
    std::memcpy(&baydevices::CommunicationWires(), empty.get(), sizeof *empty);
  }
  void TearDown() override {
    dialogs_.Free();
    AutomationReset();
  }
  WireDialogHost dialogs_;
  HWND owner_ = nullptr;
};

// What the list dialog's handler does: each name is added through the new-wire
// dialog, then the list dialog gets its last button.
struct NewWires {
  std::vector<std::string> names;
  size_t next = 0;
  int lastButton = IDOK;
};

int NewWireAnswer(HWND dialog, const char*, void* context) {
  auto* c = static_cast<NewWires*>(context);
  AutomationSetText(dialog, 32101, c->names[c->next++].c_str());
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int ListAnswer(HWND dialog, const char*, void* context) {
  auto* c = static_cast<NewWires*>(context);
  for (size_t i = 0; i < c->names.size(); ++i) AutomationClick(dialog, 1614);
  AutomationClick(dialog, c->lastButton);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(WireListDialogTest, NewWiresAreKeptOnOkAndDroppedOnCancel) {
  const struct {
    int button;
    std::vector<std::string> expected;
  } cases[] = {
      {IDOK, {Cp("Meglévő"), Cp("Állomásbusz")}},
      {IDCANCEL, {Cp("Meglévő")}},
  };
  for (const auto& c : cases) {
    auto start = ListOf({Cp("Meglévő")});
    std::memcpy(&baydevices::CommunicationWires(), start.get(), sizeof *start);
    baydevices::CommunicationWireCurrent() = 0;
    // The second new name is the first wire's: it is refused, and the dialog stays open
    // until it is cancelled.
    NewWires answers{{"Állomásbusz", "Meglévő"}, 0, c.button};
    AutomationAnswerDialog("IEC_61850_Wire_List_New_Box", NewWireAnswer, &answers);
    AutomationAnswerDialog("IEC_61850_Wire_List_Box", ListAnswer, &answers);
    AutomationLogClear();
    EXPECT_EQ(baydevices::CommunicationWireListBox(owner_, 0), c.button);
    EXPECT_EQ(Names(baydevices::CommunicationWires()), c.expected) << c.button;
    const int first = AutomationLogFind(AUTOMATION_DIALOG, "IEC_61850_Wire_List_New_Box", 0);
    const int second = AutomationLogFind(AUTOMATION_DIALOG, "IEC_61850_Wire_List_New_Box", first + 1);
    AutomationEvent event{};
    ASSERT_TRUE(AutomationLogGet(second, &event));
    EXPECT_EQ(event.result, IDCANCEL);
  }
}

// The sort dialog behind the list's button: the names sorted descending through the
// direction dialog, kept by its OK, put back by its Cancel.
struct SortAnswers {
  int sortButton = IDOK;
};

int DirectionAnswer(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 32102);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int SortAnswer(HWND dialog, const char*, void* context) {
  AutomationClick(dialog, 10215);
  AutomationClick(dialog, static_cast<SortAnswers*>(context)->sortButton);
  return AUTOMATION_DIALOG_DONE;
}

int SortThenOk(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 10215);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(WireListDialogTest, TheSortDialogKeepsItsOrderOnlyOnOk) {
  const struct {
    int button;
    std::vector<std::string> expected;
  } cases[] = {
      {IDOK, {"W10", "W9", "W1"}},
      {IDCANCEL, {"W1", "W10", "W9"}},
  };
  for (const auto& c : cases) {
    auto start = ListOf({"W1", "W10", "W9"});
    std::memcpy(&baydevices::CommunicationWires(), start.get(), sizeof *start);
    SortAnswers answers{c.button};
    AutomationAnswerDialog("DirectionSortABCBox", DirectionAnswer, nullptr);
    AutomationAnswerDialog("IEC_61850_Wire_List_Sort_Box", SortAnswer, &answers);
    AutomationAnswerDialog("IEC_61850_Wire_List_Box", SortThenOk, nullptr);
    EXPECT_EQ(baydevices::CommunicationWireListBox(owner_, 0), IDOK);
    EXPECT_EQ(Names(baydevices::CommunicationWires()), c.expected) << c.button;
  }
}

// The name box of the list renames the focused wire; an emptied box renames nothing.
struct Rename {
  const char* typed;
};

int RenameAnswer(HWND dialog, const char*, void* context) {
  AutomationSetText(dialog, 32101, static_cast<Rename*>(context)->typed);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(WireListDialogTest, TheNameBoxRenamesTheFocusedWire) {
  const struct {
    const char* typed;
    std::string expected;
  } cases[] = {{"Folyamatbusz", "Folyamatbusz"}, {"", Cp("Meglévő")}};
  for (const auto& c : cases) {
    auto start = ListOf({Cp("Meglévő")});
    std::memcpy(&baydevices::CommunicationWires(), start.get(), sizeof *start);
    baydevices::CommunicationWireCurrent() = 0;
    Rename rename{c.typed};
    AutomationAnswerDialog("IEC_61850_Wire_List_Box", RenameAnswer, &rename);
    EXPECT_EQ(baydevices::CommunicationWireListBox(owner_, 0), IDOK);
    EXPECT_EQ(Names(baydevices::CommunicationWires()), std::vector<std::string>{c.expected}) << c.typed;
  }
}

TEST_F(WireListDialogTest, AListThatMayNotBeStoredCanOnlyBeCancelled) {
  baydevices::StationBusRun().fieldEditable = 0;
  NewWires answers{{"Állomásbusz"}, 0, IDOK};
  AutomationAnswerDialog("IEC_61850_Wire_List_New_Box", NewWireAnswer, &answers);
  AutomationAnswerDialog("IEC_61850_Wire_List_Box", ListAnswer, &answers);
  EXPECT_EQ(baydevices::CommunicationWireListBox(owner_, 0), IDCANCEL);
  EXPECT_EQ(Names(baydevices::CommunicationWires()), std::vector<std::string>{Cp("Meglévő")});
  EXPECT_EQ(answers.next, 0u) << "the new-wire dialog did not open";
}

// The template buttons of the list dialog on a drive of their own: the list written to
// the chosen file and read back into another list.
class WireTemplateDialogTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    fs::create_directories(Linux("../TarvoWin32/Volmark"));
    fs::copy_file(BAYLOGIC_RC, Linux("../TarvoWin32/Volmark/BaylogicRc.dll"));
    dialogs_.Set("C:\\TarvoWin32\\Volmark\\BaylogicRc.dll");
    owner_ = dialogs_.owner;
  }
  void TearDown() override {
    dialogs_.Free();
    SegbaseTest::TearDown();
  }
  WireDialogHost dialogs_;
  HWND owner_ = nullptr;
};

int TemplateButtonThenOk(HWND dialog, const char*, void* context) {
  AutomationClick(dialog, *static_cast<int*>(context));
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(WireTemplateDialogTest, TheListGoesThroughATemplateFileIntoAnotherList) {
  auto list = SampleList();
  std::memcpy(&baydevices::CommunicationWires(), list.get(), sizeof *list);
  int button = 32111;
  AutomationAnswerDialog("IEC_61850_Wire_List_Box", TemplateButtonThenOk, &button);
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\Data\\Sablon.Kls");
  ASSERT_EQ(baydevices::CommunicationWireListBox(owner_, 0), IDOK);
  EXPECT_EQ(Bytes("Sablon.Kls"), Fixture("KommunikatList.Kls"));

  // The wire both lists have keeps its line: no drawn wire is to be written again.
  auto other = ListOf({"Folyamatbusz"});
  other->slots[0].line = LineAttrib{1, 1, 1};
  std::memcpy(&baydevices::CommunicationWires(), other.get(), sizeof *other);
  button = 32112;
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\Data\\Sablon.Kls");
  ASSERT_EQ(baydevices::CommunicationWireListBox(owner_, 0), IDOK);
  EXPECT_EQ(Names(baydevices::CommunicationWires()), (std::vector<std::string>{"Folyamatbusz", Cp("Állomásbusz A"), "W10"}));
}

TEST_F(WireListDialogTest, EveryTextOfTheWiresIsInTheResources) {
  for (int32_t id : {587, 651, 652, 653, 654, 656, 657, 659, 660, 661, 662, 663, 665, 666, 667, 668, 669, 670, 671,
                     672, 673, 674, 675, 14612}) {
    char text[256] = "";
    EXPECT_GT(LoadStringA(dialogs_.resources, static_cast<UINT>(id), text, sizeof text), 0) << id;
  }
  // The messages that name a wire or a file carry its place.
  for (int32_t id : {659, 660, 667, 668, 669, 670}) {
    char text[256] = "";
    LoadStringA(dialogs_.resources, static_cast<UINT>(id), text, sizeof text);
    EXPECT_NE(std::strstr(text, "%s"), nullptr) << id;
  }
}

}  // namespace
