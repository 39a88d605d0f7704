// The modification of a placed GOOSE message through the cover page's command 14646:
// the element picked on the page, its modify dialog with the check worker's result
// (markers, status word, rows), the user's renames and the refusals of the dialog, and
// after OK the element read back from the page and the project database read back with
// SQL: a publisher, an input, a bus wire, an element whose device was deleted, a point
// on no element, and the check stopped by Cancel; and the same modification reached from
// the selection through the element palette's hooks (floating menu entry 14649, the
// double click).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <string>
#include <vector>

#include "base_state.h"
#include "buffer_records.h"
#include "frame/frontleaf_commands.h"
#include "db_elem_group.h"
#include "goose/goose_place.h"
#include "iec/goose_records.h"
#include "gooseconfig_fixture.h"
#include "goosemodify/modify_area.h"
#include "goosemodify/modify_checks.h"
#include "goosemodify/goose_modify_command.h"
#include "goosemodify/goose_modify_dialogs.h"
#include "iec/fixed_text_copy.h"
#include "designation.h"
#include "message_box.h"
#include "palette/cover_elements.h"
#include "selection_lists.h"
#include "frame/element_hooks.h"
#include "record_render.h"
#include "base_commands.h"
#include "toolbar_state.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kList = 1651;

// A GOOSE element of the page as the element callback reads it back.
struct Drawn {
  int kind = 0;
  double x = 0, y = 0;
  double frame[4] = {};
  int32_t layer = 0;
  GoosePublisherRecord publisher{};
  GooseDataEntry entries[2]{};
  GooseInputRecord input{};
  GooseInputEntry inputEntry{};
  GooseBusWireRecord busWire{};
};

std::vector<Drawn> DrawnElements() {
  std::vector<Drawn> found;
  DrawnGroupsWalk([&](int kind) {
    if (kind < 2) return;
    Drawn d;
    d.kind = kind;
    d.layer = get_record_layer();
    double reference[3] = {};
    DbElemFrameGet(d.frame, reference);
    d.x = reference[0];
    d.y = reference[1];
    const GooseGraphicsState& g = GooseGraphics();
    d.publisher = g.publisher;
    std::memcpy(d.entries, g.publisherData.entries, sizeof d.entries);
    d.input = g.input;
    d.inputEntry = g.inputData.entries[0];
    d.busWire = g.busWire;
    found.push_back(d);
  });
  return found;
}

const Drawn* FirstOf(const std::vector<Drawn>& drawn, int kind) {
  for (const Drawn& d : drawn)
    if (d.kind == kind) return &d;
  return nullptr;
}

// The check of the open dialog has run to its end.
bool CheckEnded(HWND dialog) {
  return PumpUntil([] { return GooseModifyCheckEnded() == 1; }) && IsWindow(dialog);
}

// The marker of a control painted on a memory bitmap: its ground at a corner and the
// picture's pixel at (8, 7) of its 16-pixel cell.
struct MarkerPixels {
  COLORREF ground = 0, picture = 0;
};
MarkerPixels MarkerPainted(int32_t controlId) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 20, 16);
  HGDIOBJ old = SelectObject(dc, bitmap);
  ModifyMarkerPaint(dc, RECT{0, 0, 20, 16}, controlId);
  const MarkerPixels pixels{GetPixel(dc, 18, 1), GetPixel(dc, 8, 7)};
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return pixels;
}

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

// The rows of the list that stand for a column (not the empty list's row).
int ColumnRows(HWND dialog) {
  HWND list = GetDlgItem(dialog, kList);
  int rows = 0;
  for (int i = 0; i < ListView_GetItemCount(list); ++i) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = i;
    if (ListView_GetItem(list, &item) && item.lParam >= 0 && item.lParam < kGooseMaxEntries) ++rows;
  }
  return rows;
}

class ModifyDialogsTest : public GooseCommandTest {
 public:
  // What a dialog handler saw, for the test body to assert on.
  struct Seen {
    ModifyDialogsTest* test = nullptr;
    bool ended = false, okEnabled = false, namesEnabled = true, stayedOnRefusal = false, markersPainted = false;
    uint32_t status = 0, statusEdited = 0, statusBack = 0;
    int32_t rowFlags[2] = {};
    int images[4] = {};
    int listCount = -1, selected = -1;
  };
  Seen seen_;

 protected:
  void SetUp() override {
    GooseCommandTest::SetUp();
    if (HasFatalFailure()) return;
    // A capture distance for the pick, whatever the view left.
    if (host_->BaseStateRecord && host_->BaseStateRecord->XScale <= 0) host_->BaseStateRecord->XScale = 0.2;
    seen_.test = this;
    Load();
    MessagePlace();
    AutomationLogClear();
  }
  void TearDown() override {
    AutomationAnswerDialog(nullptr, nullptr, nullptr);
    for (const char* name : {"IEC_61850_Goose_Message_Modify_Box", "IEC_61850_Goose_Input_Modify_Box",
                             "IEC_61850_Goose_BusWire_Modify_Box", "DataMaintenanceBox"})
      AutomationAnswerDialog(name, nullptr, nullptr);
    GooseModifyAreaClear();
    GooseCommandTest::TearDown();
  }
  void Build() override {
    GooseConfigTest::Build();
    Member(ds1, general, op);
    Member(ds1, q, op);
    GooseControlBlock other(-1, "GCB2", "", "GCB2", 1, lln0F1, ds1);
    other.Insert();
    Data str(-1, "Str", "", "Str", 1, ptoc, 0);
    str.Insert();
  }
  template <class Rows>
  static const auto& RowOf(const Rows& rows, int32_t id) {
    return rows[static_cast<size_t>(IndexOfId(rows, id))];
  }
  // GCB1 of F1 publishing general (to LD0 of F2) and q (to nobody: a bus wire), placed
  // with its publisher at (100, 300).
  void MessagePlace() {
    const IecDeviceTables& t = IecTables();
    GooseGraphicsState& g = GooseGraphics();
    g = GooseGraphicsState{};
    GoosePublisherRecord& p = g.publisher;
    p.device = GooseDeviceTextsOf(t.devices[static_cast<size_t>(DeviceIndex(f1))]);
    p.logicalDevice = GooseLogicalDevicePartOf(RowOf(t.logicalDevices, ld1));
    p.node = GooseLogicalNodePartOf(RowOf(t.nodes, lln0F1));
    p.controlBlock = GooseControlBlockPartOf(RowOf(t.controlBlocks, gcb1));
    p.dataSet = GooseDataSetPartOf(RowOf(t.dataSets, ds1));
    const int32_t attributes[] = {general, q};
    const char* names[] = {"general", "q"};
    for (int i = 0; i < 2; ++i) {
      GooseDataEntry& e = g.publisherData.entries[i];
      e.source.node = GooseLogicalNodePartOf(RowOf(t.nodes, ptoc));
      e.source.attributeId = attributes[i];
      FixedTextCopy(e.source.attributeName, names[i]);
      e.source.dataId = op;
      FixedTextCopy(e.source.dataName, "Op");
      FixedTextCopy(e.source.dataDescription, "Működés");  // as the fixture stored it
      e.source.controlBlockNodeId = lln0F1;
      e.controlBlockId = gcb1;
    }
    p.entryCount = 2;
    GooseInputEntryRow subscriber{};
    subscriber.entryIndex = 0;
    subscriber.device = GooseDeviceTextsOf(t.devices[static_cast<size_t>(DeviceIndex(f2))]);
    subscriber.logicalDevice = GooseLogicalDevicePartOf(RowOf(t.logicalDevices, ld2));
    subscriber.lln0 = GooseLogicalNodePartOf(RowOf(t.nodes, lln0F2));
    g.inputEntries.push_back(subscriber);
    GooseMessagePlace(ModuleMainWindow(), static_cast<int16_t>(ActiveLayerGet()), 100, 300, 0, gcb1, false);
    const std::vector<Drawn> drawn = DrawnElements();
    ASSERT_NE(FirstOf(drawn, 2), nullptr);
    ASSERT_NE(FirstOf(drawn, 3), nullptr);
    ASSERT_NE(FirstOf(drawn, 4), nullptr) << "q goes to nobody: it has a bus wire";
  }
  // Command 14646 from the module's window procedure, answered at (x, y) by `handler`.
  void Modify(const char* dialog, AutomationDialogHandler handler, double x, double y) {
    AutomationAnswerDialog(dialog, handler, &seen_);
    CoverWndProc(ModuleMainWindow(), WM_COMMAND, 14646, 0);
    ASSERT_EQ(IsPointInputFlag(), 1) << "the command asks for the element";
    Pick(x, y);
    AutomationAnswerDialog(dialog, nullptr, nullptr);
  }
  // The middle of a column of the publisher, in its band above the origin.
  static void ColumnPoint(const Drawn& element, const GooseDataEntry& entry, double* x, double* y) {
    *x = element.x + entry.x;
    *y = element.y + 2.5;
  }
  void Sql(const std::string& sql) { ASSERT_EQ(sqlite3_exec(SqlSlot(0)->connection, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK); }
};

using Seen = ModifyDialogsTest::Seen;

TEST_F(ModifyDialogsTest, APublisherTakesTheDatabasesNamesAndTheUsersRenamesAndIsRedrawnInPlace) {
  // Another user renamed the control block meanwhile.
  Sql("UPDATE IEC61850_GOCB SET NAME='GCB_Uj', REF='GCB_Uj' WHERE ID=" + std::to_string(gcb1));
  const Drawn before = *FirstOf(DrawnElements(), 2);
  // The user's paste scale, which the redraw leaves as it is.
  BaseState* base = host_->BaseStateRecord;
  ASSERT_NE(base, nullptr);
  const double scaled[2] = {2.0, 3.0};
  std::memcpy(base->PasteFactors, scaled, sizeof scaled);
  double x = 0, y = 0;
  ColumnPoint(before, before.entries[1], &x, &y);
  Modify("IEC_61850_Goose_Message_Modify_Box", [](HWND dialog, const char*, void* context) {
    auto* seen = static_cast<Seen*>(context);
    seen->ended = CheckEnded(dialog);
    if (!seen->ended) return AUTOMATION_DIALOG_DONE;
    const GooseModifyArea& m = GooseModify();
    seen->status = m.ModifyStatus;
    seen->images[0] = ModifyMarkerImage(32111);
    seen->images[1] = ModifyMarkerImage(32113);
    const MarkerPixels taken = MarkerPainted(32111), agrees = MarkerPainted(32113);
    seen->markersPainted = taken.ground == GetSysColor(COLOR_BTNFACE) && taken.picture != taken.ground &&
                         agrees.picture == agrees.ground && GetRValue(taken.picture) > GetBValue(taken.picture);
    seen->listCount = ColumnRows(dialog);
    seen->selected = ListView_GetNextItem(GetDlgItem(dialog, kList), -1, LVNI_SELECTED);
    seen->okEnabled = Enabled(dialog, IDOK);
    // The data set renamed, typed back to its database name, renamed again.
    AutomationSetText(dialog, 32103, "DS_Uj");
    seen->statusEdited = m.ModifyStatus;
    AutomationSetText(dialog, 32103, "DS1");
    seen->statusBack = m.ModifyStatus;
    seen->images[2] = ModifyMarkerImage(32113);
    AutomationSetText(dialog, 32103, "DS_Uj");
    // The data of the selected column renamed in the maintenance boxes' data dialog.
    AutomationAnswerDialog("DataMaintenanceBox", [](HWND box, const char*, void*) {
      AutomationSetText(box, 32101, "Trip");
      AutomationClick(box, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    AutomationClick(dialog, 32105);
    seen->rowFlags[0] = m.rows[0].flags;
    seen->rowFlags[1] = m.rows[1].flags;
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, x, y);

  ASSERT_TRUE(seen_.ended);
  EXPECT_EQ(seen_.status, kModifyControlBlockName) << "only the control block's name differed";
  EXPECT_EQ(seen_.images[0], 13) << "taken from the database";
  EXPECT_EQ(seen_.images[1], 12);
  EXPECT_TRUE(seen_.markersPainted) << "the orange arrow on the button face; the tick leaves (8, 7) bare";
  EXPECT_EQ(seen_.listCount, 2);
  EXPECT_EQ(seen_.selected, 1) << "the column under the point";
  EXPECT_TRUE(seen_.okEnabled);
  EXPECT_EQ(seen_.statusEdited, kModifyControlBlockName | kModifyDataSetName);
  EXPECT_EQ(seen_.statusBack, kModifyControlBlockName) << "the database's text again";
  EXPECT_EQ(seen_.images[2], 12);
  EXPECT_TRUE(seen_.rowFlags[0] & kModifyRowDataName) << "both columns show the renamed data";
  EXPECT_TRUE(seen_.rowFlags[1] & kModifyRowDataName);

  EXPECT_EQ(TextOf("SELECT NAME FROM IEC61850_DATASET WHERE ID=" + std::to_string(ds1)), "DS_Uj");
  EXPECT_EQ(TextOf("SELECT NAME FROM IEC61850_DATA WHERE ID=" + std::to_string(op)), "Trip");
  EXPECT_EQ(TextOf("SELECT NAME FROM IEC61850_GOCB WHERE ID=" + std::to_string(gcb1)), "GCB_Uj");
  EXPECT_STREQ(RowOf(IecTables().dataSets, ds1).name, "DS_Uj");
  // The element on the page: the same place and layer, the new texts.
  const std::vector<Drawn> after = DrawnElements();
  ASSERT_EQ(after.size(), DrawnElements().size());
  const Drawn* publisher = FirstOf(after, 2);
  ASSERT_NE(publisher, nullptr);
  double factors[2] = {};
  std::memcpy(factors, base->PasteFactors, sizeof factors);
  EXPECT_DOUBLE_EQ(factors[0], 2.0);
  EXPECT_DOUBLE_EQ(factors[1], 3.0);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(publisher->frame[i], before.frame[i], 1e-9) << "not scaled, " << i;
  EXPECT_DOUBLE_EQ(publisher->x, before.x);
  EXPECT_DOUBLE_EQ(publisher->y, before.y);
  EXPECT_EQ(publisher->layer, before.layer);
  EXPECT_STREQ(publisher->publisher.controlBlock.name, "GCB_Uj");
  EXPECT_STREQ(publisher->publisher.dataSet.name, "DS_Uj");
  EXPECT_STREQ(publisher->entries[0].source.dataName, "Trip");
  EXPECT_STREQ(publisher->entries[1].source.dataName, "Trip");
  EXPECT_FALSE(publisher->publisher.flags & kGooseElementCrossed);
  EXPECT_EQ(IsPointInputFlag(), 1) << "the command starts again";
}

TEST_F(ModifyDialogsTest, TheMessageDialogRefusesATakenOrShortNameAndItsFirstOkOnlyStopsTheCheck) {
  const Drawn before = *FirstOf(DrawnElements(), 2);
  double x = 0, y = 0;
  ColumnPoint(before, before.entries[0], &x, &y);
  Modify("IEC_61850_Goose_Message_Modify_Box", [](HWND dialog, const char*, void* context) {
    auto* seen = static_cast<Seen*>(context);
    // OK before the check ended only asks it to stop, which leaves the list empty.
    AutomationClick(dialog, IDOK);
    seen->ended = CheckEnded(dialog);
    if (!seen->ended) return AUTOMATION_DIALOG_DONE;
    seen->listCount = ColumnRows(dialog);
    AutomationSetText(dialog, 32101, "GCB2");
    AutomationClick(dialog, IDOK);
    const bool taken = IsWindow(dialog);
    AutomationSetText(dialog, 32101, "G");
    AutomationClick(dialog, IDOK);
    seen->stayedOnRefusal = taken && IsWindow(dialog);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, x, y);
  ASSERT_TRUE(seen_.ended);
  EXPECT_EQ(seen_.listCount, 0);
  EXPECT_TRUE(seen_.stayedOnRefusal);
  EXPECT_EQ(TextOf("SELECT NAME FROM IEC61850_GOCB WHERE ID=" + std::to_string(gcb1)), "GCB1");
  EXPECT_STREQ(FirstOf(DrawnElements(), 2)->publisher.controlBlock.name, "GCB1") << "cancelled: the page keeps it";
}

// A double click on a column's row opens the attribute's name dialog right of the data
// description and the data's left of it.
TEST_F(ModifyDialogsTest, ADoubleClickOpensTheDataOrTheAttributeDialogByItsColumn) {
  const Drawn before = *FirstOf(DrawnElements(), 2);
  double x = 0, y = 0;
  ColumnPoint(before, before.entries[0], &x, &y);
  static std::vector<std::string> opened;
  opened.clear();
  Modify("IEC_61850_Goose_Message_Modify_Box", [](HWND dialog, const char*, void* context) {
    auto* seen = static_cast<Seen*>(context);
    seen->ended = CheckEnded(dialog);
    if (!seen->ended) return AUTOMATION_DIALOG_DONE;
    for (const char* name : {"DataMaintenanceBox", "DataAttribMaintenanceBox"})
      AutomationAnswerDialog(name, [](HWND, const char* which, void*) {
        opened.emplace_back(which);
        return AUTOMATION_DIALOG_DONE;
      }, nullptr);
    HWND list = GetDlgItem(dialog, kList);
    RECT bounds{};
    bounds.left = LVIR_BOUNDS;
    SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&bounds));
    int edge = bounds.left;
    for (int c = 0; c < 6; ++c) edge += ListView_GetColumnWidth(list, c);
    for (int dx : {-4, 4}) {
      POINT at{edge + dx, (bounds.top + bounds.bottom) / 2};
      ClientToScreen(list, &at);
      SetCursorPos(at.x, at.y);
      GooseModGcbListDoubleClick(dialog);
    }
    AutomationAnswerDialog("DataMaintenanceBox", nullptr, nullptr);
    AutomationAnswerDialog("DataAttribMaintenanceBox", nullptr, nullptr);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, x, y);
  ASSERT_TRUE(seen_.ended);
  EXPECT_EQ(opened, (std::vector<std::string>{"DataMaintenanceBox", "DataAttribMaintenanceBox"}));
}

TEST_F(ModifyDialogsTest, AnInputsMovedPositionIsWrittenOnlyBeyondATenthOfAUnit) {
  const int32_t input = Count("SELECT ID FROM IEC61850_INPUT WHERE LN0ID=" + std::to_string(lln0F2));
  ASSERT_GT(input, 0);
  const std::string x0 = TextOf("SELECT POS_X FROM IEC61850_INPUT WHERE ID=" + std::to_string(input));
  const Drawn element = *FirstOf(DrawnElements(), 3);
  struct Case {
    double offset;
    bool moved;
  };
  for (const Case c : {Case{0.05, false}, Case{0.2, true}}) {
    Sql("UPDATE IEC61850_INPUT SET POS_X=" + x0 + "+" + std::to_string(c.offset) + " WHERE ID=" + std::to_string(input));
    seen_ = Seen{};
    Modify("IEC_61850_Goose_Input_Modify_Box", [](HWND dialog, const char*, void* context) {
      auto* seen = static_cast<Seen*>(context);
      seen->ended = CheckEnded(dialog);
      seen->rowFlags[0] = GooseModify().rows[0].flags;
      seen->listCount = ColumnRows(dialog);
      seen->okEnabled = Enabled(dialog, IDOK);
      AutomationClick(dialog, seen->okEnabled ? IDOK : IDCANCEL);
      return AUTOMATION_DIALOG_DONE;
    }, element.x + element.inputEntry.x, element.y - 2.5);
    ASSERT_TRUE(seen_.ended) << c.offset;
    EXPECT_EQ(seen_.listCount, 1);
    EXPECT_EQ((seen_.rowFlags[0] & kModifyRowXDiffers) != 0, c.moved) << c.offset;
    EXPECT_EQ(seen_.okEnabled, c.moved) << "nothing else differs";
    const double stored = std::stod(TextOf("SELECT POS_X FROM IEC61850_INPUT WHERE ID=" + std::to_string(input)));
    EXPECT_NEAR(stored, std::stod(x0) + (c.moved ? 0 : c.offset), 1e-9) << c.offset;
  }
  EXPECT_EQ(TextOf("SELECT PLANTYPE FROM IEC61850_INPUT WHERE ID=" + std::to_string(input)), "CURRENT-COVER");
}

TEST_F(ModifyDialogsTest, ABusWiresDataAndAttributeAreRenamedAfterTheSiblingAndLengthRules) {
  const Drawn before = *FirstOf(DrawnElements(), 4);
  ASSERT_EQ(before.busWire.attributeId, q);
  Modify("IEC_61850_Goose_BusWire_Modify_Box", [](HWND dialog, const char*, void* context) {
    auto* seen = static_cast<Seen*>(context);
    seen->ended = CheckEnded(dialog);
    if (!seen->ended) return AUTOMATION_DIALOG_DONE;
    seen->images[0] = ModifyMarkerImage(32115);
    seen->namesEnabled = Enabled(dialog, 32105) && Enabled(dialog, 32107) && Enabled(dialog, 32101);
    AutomationSetText(dialog, 32105, "Str");
    AutomationClick(dialog, IDOK);
    seen->stayedOnRefusal = IsWindow(dialog);
    AutomationSetText(dialog, 32105, "Op");
    seen->images[1] = ModifyMarkerImage(32115);
    AutomationSetText(dialog, 32105, "Trip");
    seen->images[2] = ModifyMarkerImage(32115);
    AutomationSetText(dialog, 32107, "x");  // one character is enough for an attribute
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, before.x + (before.frame[0] + before.frame[2]) / 2, before.y);
  ASSERT_TRUE(seen_.ended);
  EXPECT_TRUE(seen_.namesEnabled);
  EXPECT_EQ(seen_.images[0], 12);
  EXPECT_TRUE(seen_.stayedOnRefusal) << "another data of the node is called so";
  EXPECT_EQ(seen_.images[1], 12) << "the database's name typed back";
  EXPECT_EQ(seen_.images[2], 13);
  EXPECT_EQ(TextOf("SELECT NAME FROM IEC61850_DATA WHERE ID=" + std::to_string(op)), "Trip");
  EXPECT_EQ(TextOf("SELECT NAME FROM IEC61850_DATAATTRIB WHERE ID=" + std::to_string(q)), "x");
  const std::vector<Drawn> drawn = DrawnElements();
  const Drawn* after = FirstOf(drawn, 4);
  ASSERT_NE(after, nullptr);
  EXPECT_STREQ(after->busWire.dataName, "Trip");
  EXPECT_STREQ(after->busWire.attributeName, "x");
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(after->frame[i], before.frame[i], 1e-9) << "the same line, " << i;
}

// OK while the check still runs stops it before the row of the bus wire was read: its
// unchanged names are then not taken for new ones that the wire's own data or attribute
// already bears.
TEST_F(ModifyDialogsTest, ABusWireCheckStoppedEarlyStillAcceptsTheUnchangedNames) {
  const Drawn before = *FirstOf(DrawnElements(), 4);
  Modify("IEC_61850_Goose_BusWire_Modify_Box", [](HWND dialog, const char*, void* context) {
    auto* seen = static_cast<Seen*>(context);
    AutomationClick(dialog, IDOK);
    seen->ended = CheckEnded(dialog);
    if (!seen->ended) return AUTOMATION_DIALOG_DONE;
    seen->namesEnabled = Enabled(dialog, 32105) && Enabled(dialog, 32107);
    AutomationSetText(dialog, 32102, "Gyujtosin uzenet");
    seen->okEnabled = Enabled(dialog, IDOK);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, before.x + (before.frame[0] + before.frame[2]) / 2, before.y);
  ASSERT_TRUE(seen_.ended);
  EXPECT_TRUE(seen_.namesEnabled);
  ASSERT_TRUE(seen_.okEnabled);
  EXPECT_EQ(TextOf("SELECT DESCRIPTION FROM IEC61850_GOCB WHERE ID=" + std::to_string(gcb1)), "Gyujtosin uzenet")
      << "the wire's own data and attribute are no siblings";
  EXPECT_EQ(TextOf("SELECT NAME FROM IEC61850_DATA WHERE ID=" + std::to_string(op)), "Op");
  EXPECT_EQ(TextOf("SELECT NAME FROM IEC61850_DATAATTRIB WHERE ID=" + std::to_string(q)), "q");
}

TEST_F(ModifyDialogsTest, AnElementWhoseDeviceWasDeletedLocksTheNamesAndIsRedrawnCrossedOut) {
  Sql("DELETE FROM PHDEVICE WHERE ID=" + std::to_string(f1));
  // The second column's attribute is gone as well: its row may not be modified.
  Sql("DELETE FROM IEC61850_DATAATTRIB WHERE ID=" + std::to_string(q));
  const Drawn before = *FirstOf(DrawnElements(), 2);
  double x = 0, y = 0;
  ColumnPoint(before, before.entries[0], &x, &y);
  Modify("IEC_61850_Goose_Message_Modify_Box", [](HWND dialog, const char*, void* context) {
    auto* seen = static_cast<Seen*>(context);
    seen->ended = CheckEnded(dialog);
    seen->status = GooseModify().ModifyStatus;
    seen->images[0] = ModifyMarkerImage(32121);
    seen->namesEnabled = Enabled(dialog, 32101) || Enabled(dialog, 32104);
    seen->okEnabled = Enabled(dialog, IDOK);
    seen->rowFlags[1] = GooseModify().rows[1].flags;
    seen->images[1] = static_cast<int>(GooseBoxTest::RowBackground(dialog, 1));
    seen->images[2] = static_cast<int>(GooseBoxTest::RowBackground(dialog, 0));
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, x, y);
  ASSERT_TRUE(seen_.ended);
  EXPECT_EQ(seen_.rowFlags[1] & 0x700, 0x700) << "the attribute is missing";
  EXPECT_EQ(static_cast<COLORREF>(seen_.images[1]), RGB(255, 127, 127)) << "a locked row";
  EXPECT_EQ(static_cast<COLORREF>(seen_.images[2]), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(seen_.status & 0x70000100u, 0x70000100u);
  EXPECT_EQ(seen_.images[0], 10);
  EXPECT_FALSE(seen_.namesEnabled);
  EXPECT_TRUE(seen_.okEnabled) << "not crossed out yet";
  const std::vector<Drawn> drawn = DrawnElements();
  const Drawn* after = FirstOf(drawn, 2);
  EXPECT_TRUE(after->publisher.flags & kGooseElementCrossed);
  EXPECT_TRUE(after->entries[1].flags & kGooseEntryCrossed);
  EXPECT_FALSE(after->entries[0].flags & kGooseEntryCrossed);
}

TEST_F(ModifyDialogsTest, APointOnNoElementBeepsAndTheCommandGoesOn) {
  const int beeps = Beeps();
  bool opened = false;
  AutomationAnswerDialog(nullptr, [](HWND, const char*, void* flag) {
    *static_cast<bool*>(flag) = true;
    return AUTOMATION_DIALOG_DONE;
  }, &opened);
  CoverWndProc(ModuleMainWindow(), WM_COMMAND, 14646, 0);
  Pick(560, 40);
  EXPECT_FALSE(opened);
  EXPECT_EQ(Beeps(), beeps + 1);
  EXPECT_EQ(IsPointInputFlag(), 1);
}

// The step that ends without a point clears the prompt with the graphic base's message,
// not the module's.
TEST_F(ModifyDialogsTest, TheStepWithoutAPointClearsThePromptWithTheBasesMessage) {
  const auto statusLine = host_->StatusLineMode;
  HWND mainWindow = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
  host_->MainWindowHandle = mainWindow;
  host_->StatusLineMode = 2;
  MessageLine(114, ModuleResourceInstance());
  const std::string moduleText = MessageLineShown();
  EXPECT_EQ(moduleText, ModuleString(114, "")) << "the message line shows";
  EXPECT_EQ(ModifyGooseCommandStep(), 0);
  const std::string shown = MessageLineShown();
  host_->StatusLineMode = statusLine;
  host_->MainWindowHandle = nullptr;
  DestroyWindow(mainWindow);
  EXPECT_NE(shown, moduleText);
}

// The element palette's door to the same dialogs: the publisher selected with its
// reference point at the second column, the floating menu built by the module's hook,
// its entry 14649 sent to the module's window, which leaves it to the base (here, with no
// shell window behind the module, handed to the base's command dispatch as the shell's
// procedure would), which asks the module's application hook before its own handling.
class PaletteModifyTest : public ModifyDialogsTest {
 protected:
  void SetUp() override {
    ModifyDialogsTest::SetUp();
    if (HasFatalFailure()) return;
    CoverElementHooksInstall();
  }
  void TearDown() override {
    DesignationElemListaReset();
    ModuleElementHooksRemove();
    ModifyDialogsTest::TearDown();
  }
  // The address of the first group the element callback reads as `kind`.
  static int32_t GroupOf(int kind) {
    int32_t found = 0;
    DrawnGroupsWalk([&](int k) {
      if (k == kind && !found) found = get_record_adress(1002);
    });
    return found;
  }
  // The group selected alone, with its reference point at (x, y).
  static void Select(int32_t group, double x, double y) {
    DesignationElemListaReset();
    ReadRecordAdress(group);
    ASSERT_NE(DesignationElemListaAdd(REC_GROUP_START, group, 0), 0);
    SetDesignationReference(x, y, 0);
  }
  struct PointSeen {
    bool opened = false;
    double x = 0, y = 0;
  };
  // The dialog answered with Cancel once its check ended; where the modify point was.
  static int Cancelled(HWND dialog, const char*, void* context) {
    auto* seen = static_cast<PointSeen*>(context);
    seen->opened = true;
    seen->x = GooseModifyPoint().x;
    seen->y = GooseModifyPoint().y;
    CheckEnded(dialog);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }
};

TEST_F(PaletteModifyTest, TheFloatingMenuEntryOfASelectedPublisherOpensItsDialogAtTheSelectionsReferencePoint) {
  const Drawn before = *FirstOf(DrawnElements(), 2);
  const int32_t group = GroupOf(2);
  ASSERT_GT(group, 0);
  double x = 0, y = 0;
  ColumnPoint(before, before.entries[1], &x, &y);
  Select(group, x, y);

  HMENU popup = CreatePopupMenu();
  ASSERT_NE(host_->FloatingMenuHook, nullptr) << "the module fills the slot";
  EXPECT_EQ(host_->FloatingMenuHook(popup), 2) << "the module's entries";
  host_->EditAllowed = 1;
  EXPECT_NE(GetMenuState(popup, 14649, MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_NE(GetMenuState(popup, 14650, MF_BYCOMMAND), static_cast<UINT>(-1));
  DestroyMenu(popup);

  PointSeen seen;
  AutomationAnswerDialog("IEC_61850_Goose_Message_Modify_Box", Cancelled, &seen);
  EXPECT_EQ(CoverCommandOf(14649), nullptr) << "the module passes the entry on";
  BaseCommandDispatch(14649, 0);
  AutomationAnswerDialog("IEC_61850_Goose_Message_Modify_Box", nullptr, nullptr);
  ASSERT_TRUE(seen.opened) << "14649 reaches the GOOSE modification";
  EXPECT_DOUBLE_EQ(seen.x, x);
  EXPECT_DOUBLE_EQ(seen.y, y);
  EXPECT_EQ(host_->MouseModeBits & 2, 0) << "the busy bit is cleared after the dialog";
  EXPECT_STREQ(FirstOf(DrawnElements(), 2)->publisher.controlBlock.name, "GCB1") << "cancelled: unchanged";
}

TEST_F(PaletteModifyTest, ADoubleClickOnAnInputModifiesItAndWithoutTheIecOptionBeepsAndLeavesItToTheBase) {
  const Drawn input = *FirstOf(DrawnElements(), 3);
  const int32_t group = GroupOf(3);
  ASSERT_GT(group, 0);
  Select(group, input.x + 1, input.y + 1);
  uint8_t kind = REC_GROUP_START;
  int32_t address = group;
  PointSeen seen;
  AutomationAnswerDialog("IEC_61850_Goose_Input_Modify_Box", Cancelled, &seen);
  EXPECT_EQ(CallApplicationHook(kModifyOperation, reinterpret_cast<intptr_t>(&kind),
                                reinterpret_cast<intptr_t>(&address), 0),
            1)
      << "handled, cancelled";
  EXPECT_TRUE(seen.opened);
  EXPECT_DOUBLE_EQ(seen.x, input.x + 1);

  seen = PointSeen{};
  host_->SystemOptionBits &= ~0x400;
  const int beeps = Beeps();
  EXPECT_EQ(CallApplicationHook(kModifyOperation, reinterpret_cast<intptr_t>(&kind),
                                reinterpret_cast<intptr_t>(&address), 0),
            0);
  AutomationAnswerDialog("IEC_61850_Goose_Input_Modify_Box", nullptr, nullptr);
  EXPECT_FALSE(seen.opened);
  EXPECT_EQ(Beeps(), beeps + 1);
}

// The OK rule of the message dialog over the status word, the rows and the crossings.
TEST(ModifyOkRule, SomethingToWriteThatIsNotAlreadyCrossedOut) {
  struct Case {
    uint32_t status;
    int32_t elementFlags, entryFlags, rowFlags;
    bool ok;
  };
  const Case cases[] = {
      {0, 0, 0, 0, false},
      {kModifyControlBlockName, 0, 0, 0, true},
      {0x70000100, 0, 0, 0, true},                                           // missing, not crossed yet
      {0x70000100, kGooseElementCrossed, 0, 0, false},                        // crossed out already
      {0, 0, 0, kModifyRowXDiffers, true},
      {0, 0, kGooseEntryRemoved, kModifyRowXDiffers, false},                  // a removed column
      {0, 0, kGooseEntryCrossed, kModifyRowLocked, false},                    // crossed column
      {0, kGooseElementCrossed, 0, kModifyRowFieldDiffers, false},
      {0, kGooseElementCrossed, 0, kModifyRowDataName, true},
  };
  for (const Case& c : cases) {
    GooseGraphics() = GooseGraphicsState{};
    GooseModifyAreaClear();
    GooseGraphics().publisher.entryCount = 1;
    GooseGraphics().publisher.flags = c.elementFlags;
    GooseGraphics().publisherData.entries[0].flags = c.entryFlags;
    GooseModify().ModifyStatus = c.status;
    GooseModify().rows[0].flags = c.rowFlags;
    EXPECT_EQ(GooseMessageOkAllowed(), c.ok) << std::hex << c.status << " " << c.elementFlags << " " << c.entryFlags
                                             << " " << c.rowFlags;
  }
  GooseGraphics() = GooseGraphicsState{};
  GooseModifyAreaClear();
}

}  // namespace
