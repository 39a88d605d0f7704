// The GOOSE creation box over a project database with two devices of field 1: the
// cover page's command 14645 through the module's window procedure, its point pick,
// the box loading the devices on its first opening, a message of one switched-on row
// with one subscriber built in the maintenance box and placed, and the rows read back;
// the message data of the maintenance and input boxes, and the status line.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <cmath>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "base_resources.h"
#include "appl_dll_vez_mu.h"
#include "command_sequencer.h"
#include "coordinates.h"
#include "frame/frontleaf_commands.h"
#include "cp1250.h"
#include "db_elem_group.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "goose/goose_place.h"
#include "iec/goose_records.h"
#include "goosebox/goose_boxes.h"
#include "gooseconfig/goose_box_events.h"
#include "gooseconfig/list_drawing.h"
#include "gooseconfig/message_list.h"
#include "gooseconfig/switch_lists.h"
#include "gooseconfig/switch_menus.h"
#include "gooseconfig_fixture.h"
#include "iec/device_trees.h"
#include "iec/goose_elements.h"
#include "iec/goose_work.h"
#include "iec/iec61850_entities.h"
#include "logicalnodes/lnode_catalogue.h"
#include "moduleentry/preview_view.h"
#include "point_input.h"
#include "record_api.h"
#include "stores/project_state.h"
#include "title_blocks.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kTabs = 1651, kStatusText = 10502, kMessageList = 1681;

std::string Text(HWND window, int id) {
  char text[512] = {};
  GetDlgItemTextA(window, id, text, sizeof text);
  return text;
}

class GooseBoxesTest : public GooseCommandTest {
 public:
  int32_t lastInput_ = 0;

 protected:
  void SetUp() override {
    GooseCommandTest::SetUp();
    if (HasFatalFailure()) return;
    GooseBoxEventsSet();
    GooseBoxes() = GooseBoxState{};
  }
  void TearDown() override {
    GooseBoxEventsInstall(GooseBoxEvents{});
    GooseBoxes() = GooseBoxState{};
    GooseCommandTest::TearDown();
  }
  void Build() override {
    GooseConfigTest::Build();
    Member(ds1, general, op);
    Member(ds1, q, op);
  }
 public:
  // The maintenance page shown with the logical node of that index of F1 selected in
  // its tree.
  HWND MaintenanceNodeSelect(int32_t node) {
    HWND maintenance = GooseBoxes().currentPage;
    HWND tree = GetDlgItem(maintenance, kDeviceTree);
    if (HTREEITEM item = ItemOfKey(tree, TreeView_GetRoot(tree), Key(f1, node, kIecKeyLogicalNode)))
      TreeView_SelectItem(tree, item);
    return maintenance;
  }

 protected:
  // The page of the box once its tabs show (the devices loaded first when they are not).
  static HWND PageOf(HWND box) {
    const bool shown = PumpUntil([box] { return IsWindowVisible(GetDlgItem(box, kTabs)) && GooseBoxes().currentPage; });
    return shown ? GooseBoxes().currentPage : nullptr;
  }
  // The box's input page with the tree item of `key` selected; null when the page or
  // the item is missing.
  static HWND InputPageChoosing(HWND box, int32_t key, HTREEITEM* chosen = nullptr) {
    if (!PageOf(box)) return nullptr;
    AutomationSelect(box, kTabs, 1);
    HWND page = GooseBoxes().currentPage;
    if (!page || GooseBoxes().inputPage != 1) return nullptr;
    HWND tree = GetDlgItem(page, kDeviceTree);
    HTREEITEM item = ItemOfKey(tree, TreeView_GetRoot(tree), key);
    if (!item) return nullptr;
    TreeView_SelectItem(tree, item);
    if (chosen) *chosen = item;
    return page;
  }
};

struct Seen {
  GooseBoxesTest* test = nullptr;
  bool loadingShown = true, okBefore = true, okAfter = false, subscriberAsked = false;
  std::string status;
};

TEST_F(GooseBoxesTest, TheCoverPagesPlaceCommandBuildsAMessageWithOneSubscriberAndPlacesIt) {
  IecTablesLoaded() = 0;
  Seen seen;
  seen.test = this;
  AutomationAnswerDialog("IEC_61850_Goose_Made_Box", [](HWND box, const char*, void* context) {
    auto* seen = static_cast<Seen*>(context);
    HWND page = PageOf(box);
    if (!page) return AUTOMATION_DIALOG_DONE;
    GooseBoxesTest* t = seen->test;
    HWND tree = GetDlgItem(page, kDeviceTree);
    const int32_t gcbIndex = IndexOfId(IecTables().controlBlocks, t->gcb1);
    HTREEITEM block = ItemOfKey(tree, TreeView_GetRoot(tree), t->Key(t->f1, gcbIndex, kIecKeyControlBlock));
    if (!block) return AUTOMATION_DIALOG_DONE;
    TreeView_SelectItem(tree, block);
    // The first row ("general") switched off and on again, then its subscriber chosen.
    AutomationSelect(page, kMessageList, 0);
    SendMessageA(page, WM_COMMAND, kSwitchOffCommand, 0);
    seen->okBefore = IsWindowEnabled(GetDlgItem(box, IDOK)) != FALSE;
    SendMessageA(page, WM_COMMAND, kSwitchOnCommand, 0);
    AutomationAnswerDialog("AssingInputForGooseDataBox", [](HWND dialog, const char*, void* c) {
      static_cast<Seen*>(c)->subscriberAsked = true;
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, seen);
    SendMessageA(page, WM_COMMAND, kAssignInputsCommand, 0);
    seen->okAfter = IsWindowEnabled(GetDlgItem(box, IDOK)) != FALSE;
    seen->status = Text(box, kStatusText);

    AutomationClick(box, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);

  ASSERT_TRUE(CoverCommandOf(14645));
  CoverWndProc(ModuleMainWindow(), WM_COMMAND, 14645, 0);
  ASSERT_EQ(IsPointInputFlag(), 1) << "the preview follows the cursor";
  Pick(120, 300);
  AutomationAnswerDialog("IEC_61850_Goose_Made_Box", nullptr, nullptr);
  AutomationAnswerDialog("AssingInputForGooseDataBox", nullptr, nullptr);

  EXPECT_TRUE(IecTablesLoaded()) << "the first opening loads the devices";
  EXPECT_FALSE(seen.okBefore) << "no switched-on row";
  EXPECT_TRUE(seen.subscriberAsked);
  EXPECT_TRUE(seen.okAfter);
  EXPECT_EQ(seen.status, ModuleString(1559)) << "the message fits the page at the picked point";

  // The subscriber's input and the published attribute, stored with their positions.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_INPUT WHERE LN0ID=" + std::to_string(lln0F2) +
                  " AND GOCBID=" + std::to_string(gcb1) + " AND DATAATTRIBID=" + std::to_string(general) +
                  " AND POS_FIELD=1 AND POS_PAGE=1 AND PLANTYPE='CURRENT-COVER'"),
            1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_INPUT"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_DTATTRIB_GOCB_ASSIGN WHERE GOCBID=" + std::to_string(gcb1) +
                  " AND DATAATTRIBID=" + std::to_string(general) + " AND POS_FIELD=1 AND PLANTYPE='CURRENT-COVER'"),
            1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_DTATTRIB_GOCB_ASSIGN WHERE DATAATTRIBID=" + std::to_string(q) +
                  " AND POS_FIELD>0"),
            0)
      << "the row left off is not placed";
  // The command starts again for the next message.
  EXPECT_EQ(IsPointInputFlag(), 1);
}

// The share of the pixels of `dc` inside the drawing rectangle (x0, y0)-(x1, y1) that
// carry `colour`.
double ScreenShareOf(HDC dc, double x0, double y0, double x1, double y1, COLORREF colour) {
  double left = 0, top = 0, right = 0, bottom = 0;
  UserToScreenExact(&x0, &y1, &left, &top);
  UserToScreenExact(&x1, &y0, &right, &bottom);
  const int l = static_cast<int>(std::lround(std::min(left, right))) + 1;
  const int r = static_cast<int>(std::lround(std::max(left, right))) - 1;
  const int t = static_cast<int>(std::lround(std::min(top, bottom))) + 1;
  const int b = static_cast<int>(std::lround(std::max(top, bottom))) - 1;
  int all = 0, coloured = 0;
  for (int y = t; y <= b; ++y)
    for (int x = l; x <= r; ++x) {
      ++all;
      coloured += (GetPixel(dc, x, y) & 0xFFFFFF) == colour;
    }
  return all ? static_cast<double>(coloured) / all : 0;
}

struct PreviewSeen {
  GooseBoxesTest* test = nullptr;
  double publisherWidth = 0, publisherShare = 0, inputShare = 0, besideShare = 1;
  size_t sizesAfter = 99;
};

// Once the subscriber is chosen the box's preview at the picked point shows the
// publisher's frame and, 160 below, one box for the one subscribing input, in the
// highlight colour; the size list is empty again after the drawing.
TEST_F(GooseBoxesTest, TheCreationBoxPreviewsThePublisherAndOneBoxPerInput) {
  constexpr COLORREF kPreviewColour = RGB(0x12, 0x34, 0x56);
  host_->ModificationColor2 = kPreviewColour;
  PreviewSeen seen;
  seen.test = this;
  AutomationAnswerDialog("IEC_61850_Goose_Made_Box", [](HWND box, const char*, void* context) {
    auto* seen = static_cast<PreviewSeen*>(context);
    HWND page = PageOf(box);
    if (!page) return AUTOMATION_DIALOG_DONE;
    GooseBoxesTest* t = seen->test;
    HWND tree = GetDlgItem(page, kDeviceTree);
    const int32_t gcbIndex = IndexOfId(IecTables().controlBlocks, t->gcb1);
    HTREEITEM block = ItemOfKey(tree, TreeView_GetRoot(tree), t->Key(t->f1, gcbIndex, kIecKeyControlBlock));
    if (!block) return AUTOMATION_DIALOG_DONE;
    TreeView_SelectItem(tree, block);
    AutomationSelect(page, kMessageList, 0);
    SendMessageA(page, WM_COMMAND, kSwitchOnCommand, 0);
    AutomationAnswerDialog("AssingInputForGooseDataBox", [](HWND dialog, const char*, void*) {
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    // The cover page's view: a window onto the drawing around the picked point.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 600, 600);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all{0, 0, 600, 600};
    const double world[4] = {50, 50, 350, 350};
    PreviewViewKept kept;
    if (PreviewViewSet(dc, RGB(0, 0, 0), all, world, 1.0, &kept)) {
      SendMessageA(page, WM_COMMAND, kAssignInputsCommand, 0);
      const double w = GooseGraphics().publisher.width;
      seen->publisherWidth = w;
      seen->publisherShare = ScreenShareOf(dc, 120, 300, 120 + w, 345, kPreviewColour);
      // The input box is at least 20 wide; its frame hangs 30 below the row 160 down.
      seen->inputShare = ScreenShareOf(dc, 120, 110, 140, 140, kPreviewColour);
      seen->besideShare = ScreenShareOf(dc, 120 + w + 10, 110, 120 + w + 40, 140, kPreviewColour);
      seen->sizesAfter = GooseWork().elementSizes.size();
      PreviewViewRestore(kept);
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    AutomationClick(box, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);

  ASSERT_TRUE(CoverCommandOf(14645));
  CoverWndProc(ModuleMainWindow(), WM_COMMAND, 14645, 0);
  Pick(120, 300);
  AutomationAnswerDialog("IEC_61850_Goose_Made_Box", nullptr, nullptr);
  AutomationAnswerDialog("AssingInputForGooseDataBox", nullptr, nullptr);

  EXPECT_GT(seen.publisherWidth, 20);
  EXPECT_GT(seen.publisherShare, 0.3) << "the publisher's frame is filled";
  EXPECT_GT(seen.inputShare, 0.3) << "the input's box is filled 160 below";
  EXPECT_LT(seen.besideShare, 0.05) << "one input only";
  EXPECT_EQ(seen.sizesAfter, 0u);
}

// A message picked too near the page's edge: the box asks for another point, and OK
// places the message with its subscriber's input at that point, the stored rows taking
// the positions there.
TEST_F(GooseBoxesTest, AMessageNearTheEdgeIsPlacedWithItsInputAtTheNextPoint) {
  IecTablesLoaded() = 0;
  Seen seen;
  seen.test = this;
  AutomationAnswerDialog("IEC_61850_Goose_Made_Box", [](HWND box, const char*, void* context) {
    auto* seen = static_cast<Seen*>(context);
    HWND page = PageOf(box);
    if (!page) return AUTOMATION_DIALOG_DONE;
    GooseBoxesTest* t = seen->test;
    HWND tree = GetDlgItem(page, kDeviceTree);
    const int32_t gcbIndex = IndexOfId(IecTables().controlBlocks, t->gcb1);
    HTREEITEM block = ItemOfKey(tree, TreeView_GetRoot(tree), t->Key(t->f1, gcbIndex, kIecKeyControlBlock));
    if (!block) return AUTOMATION_DIALOG_DONE;
    TreeView_SelectItem(tree, block);
    AutomationSelect(page, kMessageList, 0);
    AutomationAnswerDialog("AssingInputForGooseDataBox", [](HWND dialog, const char*, void*) {
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    SendMessageA(page, WM_COMMAND, kAssignInputsCommand, 0);
    seen->status = Text(box, kStatusText);
    AutomationClick(box, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);

  ASSERT_TRUE(CoverCommandOf(14645));
  CoverWndProc(ModuleMainWindow(), WM_COMMAND, 14645, 0);
  Pick(12, 300);
  AutomationAnswerDialog("IEC_61850_Goose_Made_Box", nullptr, nullptr);
  AutomationAnswerDialog("AssingInputForGooseDataBox", nullptr, nullptr);
  EXPECT_NE(seen.status.find(ModuleString(1561)), std::string::npos) << seen.status;
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_INPUT"), 0) << "nothing is stored before the point";
  ASSERT_EQ(IsPointInputFlag(), 1) << "the message waits for its point";
  Pick(200, 300);

  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_INPUT WHERE LN0ID=" + std::to_string(lln0F2) +
                  " AND GOCBID=" + std::to_string(gcb1) + " AND DATAATTRIBID=" + std::to_string(general) +
                  " AND POS_FIELD=1 AND POS_PAGE=1 AND POS_X>=200 AND ROUND(POS_Y)=140"),
            1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_DTATTRIB_GOCB_ASSIGN WHERE GOCBID=" + std::to_string(gcb1) +
                  " AND DATAATTRIBID=" + std::to_string(general) + " AND POS_X>=200 AND ROUND(POS_Y)=300"),
            1);
  EXPECT_EQ(IsPointInputFlag(), 1) << "the command starts again";
}

// The input box's message data: two subscribers of one published attribute share its
// publisher entry; an unresolved input is left out; with nothing switched on the preview
// keeps one placeholder subscriber.
TEST_F(GooseBoxesTest, TheInputsMessageDataSharesThePublisherEntryOfTwoSubscribers) {
  const int32_t first = Subscribe(lln0F2, gcb1, general);
  const int32_t second = Subscribe(lln0F1, gcb1, general);
  const int32_t third = Subscribe(lln0F2, gcb1, q);
  Load();
  IecDeviceTables& t = IecTables();
  const GooseGraphicsState& g = GooseGraphics();
  GooseInputDataBuild();
  ASSERT_EQ(g.inputEntries.size(), 1u) << "nothing switched on";
  EXPECT_STREQ(g.inputEntries[0].logicalDevice.name, "LDO");
  EXPECT_STREQ(g.inputEntries[0].device.designation, "=???" "+???" "-???");
  EXPECT_EQ(g.publisher.entryCount, 0);
  EXPECT_STREQ(g.publisher.logicalDevice.name, "LDO") << "the publisher's placeholders are the work records'";
  EXPECT_STREQ(g.publisher.device.description, "???") << "no shell label in this fixture";

  for (InputRow& input : t.inputs) input.state |= kRowOn;
  t.inputs[static_cast<size_t>(IndexOfId(t.inputs, third))].state |= kRowProblem;
  GooseInputDataBuild();
  EXPECT_EQ(g.publisher.entryCount, 1);
  EXPECT_EQ(g.rowCount, 1);
  EXPECT_EQ(g.publisherData.entries[0].source.attributeId, general);
  EXPECT_EQ(g.publisherData.entries[0].controlBlockId, gcb1);
  ASSERT_EQ(g.inputEntries.size(), 2u);
  // In the order of the loaded inputs, both on the one entry.
  const bool firstFirst = g.inputEntries[0].inputId == first;
  const GooseInputEntryRow& f2 = g.inputEntries[firstFirst ? 0 : 1];
  const GooseInputEntryRow& f1 = g.inputEntries[firstFirst ? 1 : 0];
  EXPECT_EQ(f2.inputId, first);
  EXPECT_EQ(f1.inputId, second);
  EXPECT_EQ(f2.entryIndex, 0);
  EXPECT_EQ(f1.entryIndex, 0);
  EXPECT_EQ(f2.lln0.id, lln0F2);
  EXPECT_EQ(f1.lln0.id, lln0F1);
  EXPECT_STREQ(f2.device.designation, "=H01+A-F2");
  EXPECT_STREQ(f1.device.designation, "=H01+A-F1");
  EXPECT_STREQ(f2.logicalDevice.name, "LD0");

  // An input whose subscriber node left the tables still makes its publisher entry: the
  // message is built and no placeholder subscriber stands in.
  for (InputRow& input : t.inputs)
    if (input.id != first) input.state &= ~kRowOn;
  t.inputs[static_cast<size_t>(IndexOfId(t.inputs, first))].lln0Id = -7;
  GooseInputDataBuild();
  EXPECT_EQ(g.publisher.entryCount, 1);
  EXPECT_TRUE(g.inputEntries.empty());
}

// The maintenance box's message data: the switched-on rows in order, each with the
// subscribers chosen for it; a subscriber whose device left the tables shows "???".
TEST_F(GooseBoxesTest, TheMaintenanceMessageDataTakesTheSwitchedOnRowsAndTheirSubscribers) {
  Load();
  GooseSelection& s = GooseSelected();
  GooseGraphicsState& g = GooseGraphics();
  const IecDeviceTables& t = IecTables();
  s.controlBlockId = gcb1;
  g.rowCount = 3;
  for (int32_t r = 0; r < 3; ++r) {
    g.rows[r].attribute.id = 100 + r;
    g.rows[r].data.id = op;
    g.rows[r].data.logicalNodeId = ptoc;
  }
  g.rows[0].flags = kRowOn;
  g.rows[2].flags = kRowOn;
  PendingInput known;
  known.row = 2;
  known.logicalDevice = t.logicalDevices[static_cast<size_t>(IndexOfId(t.logicalDevices, ld2))];
  known.lln0 = t.nodes[static_cast<size_t>(IndexOfId(t.nodes, lln0F2))];
  PendingInput gone = known;
  gone.logicalDevice.deviceApparatusId = 99;
  s.pending = {known, gone};
  GooseMessageDataBuild(nullptr);
  EXPECT_EQ(g.publisher.entryCount, 2);
  EXPECT_EQ(g.publisherData.entries[0].source.attributeId, 100);
  EXPECT_EQ(g.publisherData.entries[1].source.attributeId, 102);
  EXPECT_EQ(g.publisherData.entries[1].controlBlockId, gcb1);
  EXPECT_EQ(g.publisherData.entries[1].source.node.id, ptoc);
  EXPECT_STREQ(g.publisherData.entries[1].source.node.nodeClass, "PTOC");
  ASSERT_EQ(g.inputEntries.size(), 2u);
  EXPECT_EQ(g.inputEntries[0].entryIndex, 1);
  EXPECT_STREQ(g.inputEntries[0].device.designation, "=H01+A-F2");
  EXPECT_STREQ(g.inputEntries[1].device.designation, "=???" "+???" "-???");
  EXPECT_STREQ(g.inputEntries[1].device.name, "???");
}

// The status line by the fit check's answer: its text, and a point pick for a message
// near the page's edge.
TEST_F(GooseBoxesTest, TheStatusLineTellsTheFitAndAsksForAPointNearTheEdge) {
  HWND box = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  HWND text = CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 200, 40, box,
                              reinterpret_cast<HMENU>(static_cast<intptr_t>(kStatusText)), nullptr, nullptr);
  ASSERT_NE(text, nullptr);
  GooseGraphicsState& g = GooseGraphics();
  GooseBoxes().inputPage = 1;  // no description check
  struct Case {
    int32_t entries;
    double width;
    double x;
    std::string expected;
    uint8_t placeFlag;
  };
  const Case cases[] = {
      {0, 50, 150, ModuleString(1557), 0},
      {1, 50, 150, ModuleString(1559), 0},
      {1, 5000, 150, ModuleString(1558) + "\n [5000.0x200.0]", 0},
      {1, 560, 10, ModuleString(1560) + "\n [560.0x200.0]", 0},
      {1, 50, 15, ModuleString(1560) + "\n" + ModuleString(1561), 1},
      {1, 50, -100, ModuleString(1559) + "\n" + ModuleString(1561), 1},
  };
  for (const Case& c : cases) {
    g.publisher.entryCount = c.entries;
    g.publisherData.entries[0].controlBlockId = c.entries ? gcb1 : 0;
    g.extents = GooseExtents{0, -200, c.width, 0};
    GoosePreviewBasePoint() = {c.x, 300};
    GooseCreationStatusShow(box);
    EXPECT_EQ(Text(box, kStatusText), c.expected) << c.width << " " << c.x;
    EXPECT_EQ(GooseBoxes().placeFlag, c.placeFlag) << c.width << " " << c.x;
  }
  DestroyWindow(box);
}

// A second opening shows the pages at once; on the input page a switched-on input of
// the subscriber is placed alone, at the picked point, and its stored Input row gets
// the position (no second row).
TEST_F(GooseBoxesTest, TheInputPagePlacesTheSwitchedOnInputsOnly) {
  const int32_t input = Subscribe(lln0F2, gcb1, general);
  Load();
  Seen seen;
  seen.test = this;
  AutomationAnswerDialog("IEC_61850_Goose_Made_Box", [](HWND box, const char*, void* context) {
    auto* seen = static_cast<Seen*>(context);
    if (!PageOf(box)) return AUTOMATION_DIALOG_DONE;
    // A row only the loaded tables have: a new load would have dropped it.
    seen->loadingShown = IecTables().devices.empty() || IecTables().devices.back().id != -7;
    AutomationSelect(box, kTabs, 1);
    HWND page = GooseBoxes().currentPage;
    if (!page || GooseBoxes().inputPage != 1) return AUTOMATION_DIALOG_DONE;
    GooseBoxesTest* t = seen->test;
    HWND tree = GetDlgItem(page, kDeviceTree);
    const int32_t inputIndex = IndexOfId(IecTables().inputs, t->lastInput_);
    HTREEITEM item = ItemOfKey(tree, TreeView_GetRoot(tree), t->Key(t->f2, inputIndex, kIecKeyDataSetOrInput));
    if (!item) return AUTOMATION_DIALOG_DONE;
    TreeView_SelectItem(tree, item);
    seen->okBefore = IsWindowEnabled(GetDlgItem(box, IDOK)) != FALSE;
    AutomationSelect(page, 1651, 0);
    SendMessageA(page, WM_COMMAND, kInputSwitchOnCommand, 0);
    seen->okAfter = IsWindowEnabled(GetDlgItem(box, IDOK)) != FALSE;
    seen->status = Text(box, kStatusText);
    AutomationClick(box, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  lastInput_ = input;
  PhysicalDeviceRow marker{};
  marker.id = -7;
  IecTables().devices.push_back(marker);
  CoverWndProc(ModuleMainWindow(), WM_COMMAND, 14645, 0);
  ASSERT_EQ(IsPointInputFlag(), 1);
  Pick(200, 300);
  AutomationAnswerDialog("IEC_61850_Goose_Made_Box", nullptr, nullptr);

  EXPECT_FALSE(seen.loadingShown) << "the loaded devices are kept";
  EXPECT_FALSE(seen.okBefore) << "no switched-on input";
  EXPECT_TRUE(seen.okAfter);
  EXPECT_EQ(seen.status, ModuleString(1559));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_INPUT"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_INPUT WHERE ID=" + std::to_string(input) +
                  " AND POS_FIELD=1 AND POS_PAGE=1 AND PLANTYPE='CURRENT-COVER'"),
            1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_DTATTRIB_GOCB_ASSIGN WHERE POS_FIELD>0"), 0)
      << "the publisher is not placed";
}

// The preview of the place command: the inputs 160 below the publisher, or above the
// frame of the later pages where the page frame is the project's own; on the input page
// one placeholder subscriber.
TEST_F(GooseBoxesTest, ThePlaceCommandsPreviewKeepsTheInputsAboveThePageFrame) {
  StampAreaRecord* kept = host_->StampArea;
  StampAreaRecord frame{};
  frame.FollowY = 30;
  host_->StampArea = &frame;
  struct Case {
    int32_t flags, optionBits;
    double expected;
  };
  const Case cases[] = {{0, 0, -160}, {1, 0, -175}, {0, 0x10000, -175}};
  for (const Case& c : cases) {
    GooseInputRowDistance() = 160;
    frame.Flags = c.flags;
    host_->SystemOptionBits = (host_->SystemOptionBits & ~0x10000) | c.optionBits;
    CoverWndProc(ModuleMainWindow(), WM_COMMAND, 14645, 0);
    EXPECT_EQ(GooseGraphics().inputRowY, c.expected) << c.flags << " " << c.optionBits;
    EXPECT_EQ(IsPointInputFlag(), 1);
    EXPECT_TRUE(GooseGraphics().inputEntries.empty()) << "a whole message: the publisher alone";
  }
  // The publisher drawn in the preview carries the placeholders of the work records: the
  // shell's label followed by "???" and the logical device "LDO".
  std::vector<uint8_t> texts(6231, 0);
  const std::string label = "Leírás"_cp.c_str();
  std::memcpy(texts.data() + 4090, label.data(), label.size());
  ell_.TextBlock = texts.data();
  CoverWndProc(ModuleMainWindow(), WM_COMMAND, 14645, 0);
  ell_.TextBlock = nullptr;
  const GoosePublisherRecord& publisher = GooseGraphics().publisher;
  EXPECT_EQ(std::string(publisher.device.description), label + "???");
  EXPECT_STREQ(publisher.logicalDevice.name, "LDO");
  EXPECT_STREQ(publisher.device.designation, "=???" "+???" "-???");
  EXPECT_STREQ(publisher.controlBlock.name, "Goose?");
  EXPECT_STREQ(publisher.dataSet.description, "DataSet\\Description???");
  GooseBoxes().inputPage = 1;
  CoverWndProc(ModuleMainWindow(), WM_COMMAND, 14645, 0);
  ASSERT_EQ(GooseGraphics().inputEntries.size(), 1u);
  EXPECT_STREQ(GooseGraphics().inputEntries[0].logicalDevice.name, "LDO");
  EXPECT_STREQ(GooseGraphics().inputEntries[0].device.designation, "=???" "+???" "-???");
  host_->SystemOptionBits &= ~0x10000;
  host_->StampArea = kept;
  GooseInputRowDistance() = 160;
}

// The three lists of the maintenance box draw a row of negative item data as the
// empty-list row (grey, red text); the input list keeps the window colour for it.
TEST(GooseMaintenanceListsTest, ARowOfNegativeItemDataIsDrawnAsThePlaceholderRow) {
  HWND owner = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 100, nullptr, nullptr, nullptr, nullptr);
  struct Case {
    ListControlDesc* record;
    bool (*draw)(const DRAWITEMSTRUCT*, ListControlDesc*);
    COLORREF expected;
  };
  const Case cases[] = {
      {&GooseGcbListRecord(), [](const DRAWITEMSTRUCT* i, ListControlDesc* r) { return GooseGcbListDrawRow(i, r, nullptr); },
       RGB(192, 192, 192)},
      {&DataSetListRecord(), DataSetListDrawRow, RGB(192, 192, 192)},
      {&LNodeDataListRecord(), LNodeDataListDrawRow, RGB(192, 192, 192)},
      {&GooseInputListRecord(),
       [](const DRAWITEMSTRUCT* i, ListControlDesc* r) { return InputListRowDraw(i, nullptr, r, false); },
       GetSysColor(COLOR_WINDOW)},
  };
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP picture = CreateCompatibleBitmap(screen, 200, 16);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, picture);
  for (const Case& c : cases) {
    HWND list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT, 0, 0, 200, 80, owner,
                                reinterpret_cast<HMENU>(static_cast<intptr_t>(c.record->controlId)), nullptr, nullptr);
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    column.cx = 200;
    ListView_InsertColumn(list, 0, &column);
    LVITEMA row{};
    row.mask = LVIF_TEXT | LVIF_PARAM;
    row.pszText = const_cast<char*>("x");
    row.lParam = -1;
    ListView_InsertItem(list, &row);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTVIEW;
    item.CtlID = static_cast<UINT>(c.record->controlId);
    item.hwndItem = list;
    item.hDC = dc;
    item.itemData = static_cast<ULONG_PTR>(static_cast<intptr_t>(-1));
    item.rcItem = {0, 0, 200, 16};
    EXPECT_TRUE(c.draw(&item, c.record));
    EXPECT_EQ(GetPixel(dc, 190, 8), c.expected) << c.record->name;
    DestroyWindow(list);
  }
  SelectObject(dc, old);
  DeleteObject(picture);
  DeleteDC(dc);
  DestroyWindow(owner);
}

}  // namespace

// The maintenance page's standard data of a logical node: the catalogue of PTOC opens
// with the node's data "Op" present; OK creates the chosen objects the node does not have
// yet, in the database and in the configuration's tables, and leaves "Op" as it was.
TEST_F(GooseBoxesTest, TheStandardDataOfANodeCreateWhatItLacks) {
  Load();
  const int32_t node = IndexOfId(IecTables().nodes, ptoc);
  ASSERT_GE(node, 0);
  const size_t before = IecTables().data.size();
  struct Look {
    GooseBoxesTest* test = nullptr;
    int32_t node = 0;
    bool catalogueShown = false, opPresent = false;
  } look;
  look.test = this;
  look.node = node;
  AutomationAnswerDialog("DataAttributsForlNodeBox", [](HWND box, const char*, void* context) {
    auto* look = static_cast<Look*>(context);
    look->catalogueShown = true;
    for (const logicalnodes::LNodeCatalogueRow& r : logicalnodes::LNodeCatalogue().rows)
      if (r.kind == logicalnodes::kCatalogueDataObject && r.name == "Op") look->opPresent = (r.objectState & logicalnodes::kEntryPresent) != 0;
    AutomationClick(box, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &look);
  AutomationAnswerDialog("IEC_61850_Goose_Made_Box", [](HWND box, const char*, void* context) {
    auto* look = static_cast<Look*>(context);
    GooseBoxesTest* t = look->test;
    if (!PageOf(box)) return AUTOMATION_DIALOG_DONE;
    HWND maintenance = t->MaintenanceNodeSelect(look->node);
    SendMessageA(maintenance, WM_COMMAND, 32211, 0);
    AutomationClick(box, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &look);
  GooseCreationBoxRun(ModuleMainWindow());
  AutomationAnswerDialog("IEC_61850_Goose_Made_Box", nullptr, nullptr);
  AutomationAnswerDialog("DataAttributsForlNodeBox", nullptr, nullptr);

  EXPECT_TRUE(look.catalogueShown);
  EXPECT_TRUE(look.opPresent);
  ASSERT_GT(IecTables().data.size(), before);
  int ops = 0;
  for (const DataRow& d : IecTables().data)
    if (d.logicalNodeId == ptoc && std::strcmp(d.name, "Op") == 0) ++ops;
  EXPECT_EQ(ops, 1) << "a present object is not created again";
  Data stored;
  const std::vector<Data> rows = stored.QueryByLogicalNode(ptoc);
  size_t tableRows = 0;
  for (const DataRow& d : IecTables().data) tableRows += d.logicalNodeId == ptoc && !d.deleted;
  EXPECT_EQ(rows.size(), tableRows);
  logicalnodes::LNodeCatalogueClear();
}

// The input page's list through the box: a double click switches the selected input,
// the list's menu offers the delete of the unplaced input, which removes it from the
// database and the list; the maintenance page's standard data button is there and on
// for a logical node.
TEST_F(GooseBoxesTest, TheInputListSwitchesOnDoubleClickAndDeletesFromItsMenu) {
  const int32_t input = Subscribe(lln0F2, gcb1, general);
  Load();
  struct Look {
    GooseBoxesTest* test = nullptr;
    int32_t input = 0;
    bool onAfterDoubleClick = false, offAfterSecond = false, deleteEnabled = false, rowGone = false;
    bool classDataEnabled = false;
  } look;
  look.test = this;
  look.input = input;
  AutomationAnswerDialog("IEC_61850_Goose_Made_Box", [](HWND box, const char*, void* context) {
    auto* look = static_cast<Look*>(context);
    GooseBoxesTest* t = look->test;
    if (!PageOf(box)) return AUTOMATION_DIALOG_DONE;
    HWND maintenance = t->MaintenanceNodeSelect(IndexOfId(IecTables().nodes, t->lln0F1));
    HWND tree = GetDlgItem(maintenance, kDeviceTree);
    look->classDataEnabled = IsWindowEnabled(GetDlgItem(maintenance, 32211)) != FALSE;

    AutomationSelect(box, kTabs, 1);
    HWND page = GooseBoxes().currentPage;
    if (!page || GooseBoxes().inputPage != 1) return AUTOMATION_DIALOG_DONE;
    tree = GetDlgItem(page, kDeviceTree);
    const int32_t inputIndex = IndexOfId(IecTables().inputs, look->input);
    HTREEITEM item = ItemOfKey(tree, TreeView_GetRoot(tree), t->Key(t->f2, inputIndex, kIecKeyDataSetOrInput));
    if (!item) return AUTOMATION_DIALOG_DONE;
    TreeView_SelectItem(tree, item);
    HWND list = GetDlgItem(page, 1651);
    AutomationSelect(page, 1651, 0);
    const GooseSelection& s = GooseSelected();
    if (!RowValid(s.inputRows, s.inputRow)) return AUTOMATION_DIALOG_DONE;
    const size_t row = static_cast<size_t>(s.inputRow);
    NMHDR twice{list, 1651, static_cast<UINT>(NM_DBLCLK)};
    SendMessageA(page, WM_NOTIFY, 1651, reinterpret_cast<LPARAM>(&twice));
    look->onAfterDoubleClick = (s.inputRows[row].flags & kRowOn) != 0;
    SendMessageA(page, WM_NOTIFY, 1651, reinterpret_cast<LPARAM>(&twice));
    look->offAfterSecond = (s.inputRows[row].flags & kRowOn) == 0;

    const int from = AutomationLogCount();
    AutomationAnswerPopupMenu(kDeleteInputsCommand);
    NMHDR click{list, 1651, static_cast<UINT>(NM_RCLICK)};
    SendMessageA(page, WM_NOTIFY, 1651, reinterpret_cast<LPARAM>(&click));
    AutomationEvent event{};
    const int at = AutomationLogFind(AUTOMATION_MENU, nullptr, from);
    look->deleteEnabled = at >= 0 && AutomationLogGet(at, &event) && event.result == kDeleteInputsCommand;
    PumpUntil([inputIndex] { return IecTables().inputs[static_cast<size_t>(inputIndex)].deleted != 0; });
    // Filled again without the deleted row (an empty list keeps only its placeholder).
    look->rowGone = GooseInputListRecord().rowCount == 0;
    AutomationClick(box, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &look);
  GooseCreationBoxRun(ModuleMainWindow());
  AutomationAnswerDialog("IEC_61850_Goose_Made_Box", nullptr, nullptr);

  EXPECT_TRUE(look.classDataEnabled);
  EXPECT_TRUE(look.onAfterDoubleClick);
  EXPECT_TRUE(look.offAfterSecond);
  EXPECT_TRUE(look.deleteEnabled) << "an unplaced input may be deleted";
  EXPECT_TRUE(look.rowGone);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_INPUT WHERE ID=" + std::to_string(input)), 0);
}

// Deleting an input of the logical device's list fills the list again with the row the
// user had still current.
TEST_F(GooseBoxesTest, DeletingAnInputKeepsTheCurrentRowOfTheInputList) {
  Subscribe(lln0F2, gcb1, general);
  Subscribe(lln0F2, gcb1, q);
  const int32_t third = Subscribe(lln0F2, gcb1, general);
  Load();
  struct Look {
    GooseBoxesTest* test = nullptr;
    int32_t rowsBefore = 0, rowsAfter = 0, current = -1, currentInput = -1, expectedInput = -1;
  } look;
  look.test = this;
  look.expectedInput = IndexOfId(IecTables().inputs, third);
  AutomationAnswerDialog("IEC_61850_Goose_Made_Box", [](HWND box, const char*, void* context) {
    auto* look = static_cast<Look*>(context);
    GooseBoxesTest* t = look->test;
    const int32_t ld = IndexOfId(IecTables().logicalDevices, t->ld2);
    HWND page = InputPageChoosing(box, t->Key(t->f2, ld, kIecKeyLogicalDevice));
    if (!page) return AUTOMATION_DIALOG_DONE;
    HWND list = GetDlgItem(page, 1652);
    look->rowsBefore = GooseLdInputListRecord().rowCount;
    if (look->rowsBefore != 3) return AUTOMATION_DIALOG_DONE;
    AutomationSelect(page, 1652, 2);
    // Only the first row is deleted; the third stays current.
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
    ListView_SetItemState(list, 0, LVIS_SELECTED, LVIS_SELECTED);
    SendMessageA(page, WM_COMMAND, kDeleteInputsCommand, 0);
    const ListControlDesc& record = GooseLdInputListRecord();
    look->rowsAfter = record.rowCount;
    look->current = record.currentRow;
    LVITEMA row{};
    row.mask = LVIF_PARAM;
    row.iItem = record.currentRow;
    const GooseSelection& s = GooseSelected();
    if (ListView_GetItem(list, &row) && RowValid(s.inputRows, static_cast<int32_t>(row.lParam)))
      look->currentInput = s.inputRows[static_cast<size_t>(row.lParam)].inputIndex;
    AutomationClick(box, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &look);
  GooseCreationBoxRun(ModuleMainWindow());
  AutomationAnswerDialog("IEC_61850_Goose_Made_Box", nullptr, nullptr);

  ASSERT_EQ(look.rowsBefore, 3);
  EXPECT_EQ(look.rowsAfter, 2);
  EXPECT_EQ(look.current, 1);
  EXPECT_EQ(look.currentInput, look.expectedInput);
}

// The switch menus name the double click with the graphic base's word.
TEST_F(GooseBoxesTest, TheSwitchMenusNameTheDoubleClickWithTheGraphicBasesWord) {
  HMODULE baseResources = BaseResourcesLoad(drive_);
  ASSERT_NE(baseResources, nullptr);
  char word[64] = {};
  const int length = LoadStringA(baseResources, 208, word, sizeof word);
  host_->BaseResourceInstance = baseResources;
  const std::string on = SwitchMenuText(true), off = SwitchMenuText(false);
  host_->BaseResourceInstance = nullptr;
  FreeLibrary(baseResources);
  ASSERT_GT(length, 0);
  for (const std::string& text : {on, off}) EXPECT_EQ(text.substr(text.rfind(", ") + 2), word) << text;
}

// An input chosen in the tree lists the inputs from its publisher with row 0 current,
// though a later row is switched on.
TEST_F(GooseBoxesTest, AnInputChosenInTheTreeMakesRowZeroCurrent) {
  const int32_t first = Subscribe(lln0F2, gcb1, general);
  Subscribe(lln0F2, gcb1, q);
  Load();
  struct Look {
    GooseBoxesTest* test = nullptr;
    int32_t first = 0, rows = -1, switchedOn = -1, current = -1;
  } look{this, first};
  AutomationAnswerDialog("IEC_61850_Goose_Made_Box", [](HWND box, const char*, void* context) {
    auto* look = static_cast<Look*>(context);
    GooseBoxesTest* t = look->test;
    const int32_t inputIndex = IndexOfId(IecTables().inputs, look->first);
    HTREEITEM item = nullptr;
    HWND page = InputPageChoosing(box, t->Key(t->f2, inputIndex, kIecKeyDataSetOrInput), &item);
    if (!page) return AUTOMATION_DIALOG_DONE;
    HWND tree = GetDlgItem(page, kDeviceTree);
    // The second row switched on by a double click.
    HWND list = GetDlgItem(page, 1651);
    AutomationSelect(page, 1651, 1);
    NMHDR twice{list, 1651, static_cast<UINT>(NM_DBLCLK)};
    SendMessageA(page, WM_NOTIFY, 1651, reinterpret_cast<LPARAM>(&twice));
    look->switchedOn = GooseSelected().inputRows.size() == 2 ? GooseSelected().inputRows[1].flags & kRowOn : -1;
    // Chosen again from the tree.
    TreeView_SelectItem(tree, TreeView_GetParent(tree, item));
    TreeView_SelectItem(tree, item);
    look->rows = GooseInputListRecord().rowCount;
    look->current = GooseInputListRecord().currentRow;
    AutomationClick(box, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &look);
  GooseCreationBoxRun(ModuleMainWindow());
  AutomationAnswerDialog("IEC_61850_Goose_Made_Box", nullptr, nullptr);

  ASSERT_EQ(look.switchedOn, kRowOn);
  ASSERT_EQ(look.rows, 2);
  EXPECT_EQ(look.current, 0);
}

// Close pressed twice while a box loads the devices: the first asks the load to stop,
// the second closes the box at once, while the loader is still on its way out. The
// command returns only once the loader has returned, for the host may free the module
// as soon as it does.
namespace {

struct LingeringLoad {
  std::atomic<int> inUpdate{0}, closed{0}, returned{0};
};
LingeringLoad g_lingering;

int CloseTwiceWhileLoading(HWND box, const char*, void*) {
  if (!PumpUntil([] { return g_lingering.inUpdate.load() != 0; })) return AUTOMATION_DIALOG_DONE;
  AutomationClick(box, IDCANCEL);
  AutomationClick(box, IDCANCEL);
  g_lingering.closed = 1;
  return AUTOMATION_DIALOG_DONE;
}

}  // namespace

TEST_F(GooseBoxesTest, ABoxClosedWhileItsLoaderStillRunsReturnsOnlyOnceTheLoaderHas) {
  struct Box {
    const char* templateName;
    void (*run)();
  };
  const Box boxes[] = {
      {"IEC_61850_Goose_Made_Box", [] { GooseCreationBoxRun(ModuleMainWindow()); }},
      {"IEC_61850_Device_Tree_Box", GooseDeviceTreeBoxCommand},
  };
  // The update at the end of a load with the drawing check: the last step before the
  // loader's end, held until the box has gone.
  GooseDrawingCheckSwitch() = 1;
  PhysicalApparatusUpdateInstall([](HWND, int32_t) -> int32_t {
    g_lingering.inUpdate = 1;
    for (int i = 0; i < 5000 && !g_lingering.closed; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    g_lingering.returned = 1;
    return 0;
  });
  for (const Box& box : boxes) {
    SCOPED_TRACE(box.templateName);
    g_lingering.inUpdate = g_lingering.closed = g_lingering.returned = 0;
    IecTablesLoaded() = 0;
    AutomationAnswerDialog(box.templateName, CloseTwiceWhileLoading, nullptr);
    box.run();
    AutomationAnswerDialog(box.templateName, nullptr, nullptr);
    ASSERT_EQ(g_lingering.closed, 1) << "the load reached its update";
    EXPECT_EQ(g_lingering.returned, 1);
    EXPECT_EQ(IecTablesLoaded(), 0) << "the stopped load left the tables unmarked";
    EXPECT_NE(AutomationLogFind(AUTOMATION_DIALOG, box.templateName, 0), -1);
  }
  PhysicalApparatusUpdateInstall(nullptr);
  GooseDrawingCheckSwitch() = 0;
}

// Each page of the new message box opens a help page of its own: the inputs page has
// its own topic, not the logic editor's pick box's.
TEST_F(GooseBoxesTest, EachPageOfTheCreationBoxOpensItsOwnHelpTopic) {
  Load();
  ShellLogClear();
  AutomationAnswerDialog("IEC_61850_Goose_Made_Box", [](HWND box, const char*, void*) {
    if (!PageOf(box)) return AUTOMATION_DIALOG_DONE;
    AutomationSelect(box, kTabs, 0);
    SendMessageA(box, WM_COMMAND, 2082, 0);
    AutomationSelect(box, kTabs, 1);
    SendMessageA(box, WM_COMMAND, 2082, 0);
    AutomationClick(box, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  GooseCreationBoxRun(ModuleMainWindow());
  AutomationAnswerDialog("IEC_61850_Goose_Made_Box", nullptr, nullptr);
  std::vector<std::string> topics;
  for (int i = 0; i < ShellLogCount(); ++i) {
    char line[512] = {};
    ShellLogGet(i, line, sizeof line);
    const std::string text = line;
    if (text.rfind("help ", 0) == 0) topics.push_back(text.substr(text.rfind(' ') + 1));
  }
  EXPECT_EQ(topics, (std::vector<std::string>{"320", "334"}));
}
