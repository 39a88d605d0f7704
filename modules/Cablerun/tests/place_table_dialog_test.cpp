// The drawing side of the table dialog: while its preview window lives, refreshing and
// deleting a table on the shown page draw into the main window, and the preview keeps
// its own picture.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cablerun_frame.h"
#include "drawing_fixture.h"
#include "base/place_tables.h"
#include "base/place_blocks.h"
#include "cp1250.h"
#include "cablerun_commands.h"
#include "drawing_settings_record.h"
#include "frame/list_ctrl.h"
#include "moduleentry/example_windows.h"
#include "base/place_element.h"
#include "places/place_table_dialog.h"
#include "stores/field_database.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "view.h"
#include "win32_automation.h"
#include "win32_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr int kWidth = 200, kHeight = 160;

void Paint(HDC dc, int w, int h) {
  const RECT all{0, 0, w, h};
  HBRUSH grey = CreateSolidBrush(kGrey);
  FillRect(dc, &all, grey);
  DeleteObject(grey);
}

int Changed(HDC dc, int w, int h) {
  int changed = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) changed += GetPixel(dc, x, y) != kGrey;
  return changed;
}

class PlaceTableDialogDrawing : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    AutomationReset();
    host_ = ModuleGlobalsRecord().host;
    keptEditable_ = CablerunModule().fieldEditable;
    CablerunModule().fieldEditable = 1;
    keptPage_ = CurrentFieldState().pageNumber;
    CurrentFieldState().pageNumber = 1;
    keptCount_ = PageList().currentCount;
    PageList().currentCount = 1;
    keptSettings_ = *host_->DrawingSettingsRecord;
    host_->DrawingSettingsRecord->PaperHeight = 297;
    host_->DrawingSettingsRecord->DrawingScale = 1;
    keptMain_ = host_->MainWindowHandle;
    keptArea_ = host_->WorkAreaRect;
    main_ = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr, nullptr,
                            nullptr);
    host_->MainWindowHandle = main_;
    host_->WorkAreaRect = RECT{0, 0, kWidth, kHeight};
    BaseState& s = *host_->BaseStateRecord;
    const int32_t window[4] = {0, 0, kWidth - 1, kHeight - 1};
    std::memcpy(s.WindowRect, window, sizeof window);
    const double view[4] = {-20, -200, 300, 50};
    std::memcpy(s.ViewRect, view, sizeof view);
    ViewSet();
    dialog_ = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 300, 0, 300, 200, nullptr, nullptr, nullptr,
                              nullptr);
    CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 10, 10, 120, 100, dialog_,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(1673)), nullptr, nullptr);
    keptDialog_ = TableDialog();
    TableDialog().dialog = dialog_;
    TableGrafikDefaults(TableDialog().current);
    PlaceTableFree();
    TableEntriesFree();
    ASSERT_NE(BoxExampleWindowCreate(dialog_, 1673, nullptr, nullptr), nullptr);
    TableEntry* e = TableEntryAppend();
    ASSERT_NE(e, nullptr);
    TableGrafikDefaults(e->layout);
    e->placed = 1;
    e->page = 1;
    e->id = 7;
    e->x = 10;
    e->y = 20;
    e->pageScale = 1;
    TableEntries().selected = 0;
  }
  void TearDown() override {
    BoxExampleWindowClose();
    PlaceTableFree();
    TableEntriesFree();
    TableDialog() = keptDialog_;
    DestroyWindow(dialog_);
    DestroyWindow(main_);
    host_->MainWindowHandle = keptMain_;
    host_->WorkAreaRect = keptArea_;
    *host_->DrawingSettingsRecord = keptSettings_;
    PageList().currentCount = keptCount_;
    CurrentFieldState().pageNumber = keptPage_;
    CablerunModule().fieldEditable = keptEditable_;
    AutomationReset();
    DrawingTest::TearDown();
  }
  // The pixels that the step changed in the main window and in the preview.
  std::pair<int, int> Drawn(const std::function<void()>& step) {
    HDC main = GetDC(main_);
    Paint(main, kWidth, kHeight);
    const RECT preview = BoxExample().rect;
    Paint(BoxExample().dc, preview.right, preview.bottom);
    step();
    const int inMain = Changed(main, kWidth, kHeight);
    ReleaseDC(main_, main);
    return {inMain, Changed(BoxExample().dc, preview.right, preview.bottom)};
  }
  ApplDllVezMu* host_ = nullptr;
  HWND main_ = nullptr, dialog_ = nullptr, keptMain_ = nullptr;
  RECT keptArea_{};
  int32_t keptEditable_ = 0, keptCount_ = 0;
  int16_t keptPage_ = 0;
  DrawingSettings keptSettings_{};
  TableDialogState keptDialog_;
};

TEST_F(PlaceTableDialogDrawing, RefreshAndDeleteDrawIntoTheMainWindowNotThePreview) {
  const struct {
    const char* what;
    void (*step)();
  } steps[] = {
      {"refresh selected", TableRefreshSelected},
      {"refresh all", TableRefreshAll},
      {"delete", TableDeleteFromDrawing},
  };
  for (const auto& s : steps) {
    const auto [inMain, inPreview] = Drawn(s.step);
    EXPECT_GT(inMain, 0) << s.what << ": the shown page's table is drawn or erased in the main window";
    EXPECT_EQ(inPreview, 0) << s.what << ": the preview keeps its picture";
    EXPECT_EQ(host_->ModuleDrawDC, BoxExample().dc) << s.what << ": the view points at the preview again";
  }
  EXPECT_EQ(+TableEntries().entries[0].placed, 0) << "the last table of its page stays as its unplaced entry";
  EXPECT_EQ(TableElementFind(7), 0);
}

// The list page of the dialog over the entries given.
class PlaceTableListPage : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    AutomationReset();
    keptDialog_ = TableDialog();
    keptPage_ = CurrentFieldState().pageNumber;
    CurrentFieldState().pageNumber = 1;
    TableGrafikDefaults(TableDialog().current);
    TableDialog().collected = true;
    PlaceTableFree();
    TableEntriesFree();
    owner_ = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr, nullptr,
                             nullptr);
    tab_ = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE, 0, 0, 580, 380, owner_, nullptr, nullptr,
                           nullptr);
  }
  void TearDown() override {
    if (page_) DestroyWindow(page_);
    DestroyWindow(owner_);
    PlaceTableFree();
    TableEntriesFree();
    TableDialog() = keptDialog_;
    CurrentFieldState().pageNumber = keptPage_;
    AutomationReset();
    DrawingTest::TearDown();
  }
  // The list painted; how many of its pixels are red.
  int RedPixels() {
    page_ = PlaceTablePageCreate(tab_, 0);
    EXPECT_NE(page_, nullptr);
    HWND list = GetDlgItem(page_, 1651);
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
    RECT client{};
    GetClientRect(list, &client);
    HDC dc = GetDC(list);
    int red = 0;
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x) {
        const COLORREF c = GetPixel(dc, x, y);
        red += GetRValue(c) > 150 && GetGValue(c) < 90 && GetBValue(c) < 90;
      }
    ReleaseDC(list, dc);
    return red;
  }
  TableDialogState keptDialog_;
  int16_t keptPage_ = 0;
  HWND owner_ = nullptr, tab_ = nullptr, page_ = nullptr;
};

TEST_F(PlaceTableListPage, AnEmptyListShowsItsRowTextInRed) {
  // The module's start gives the list control the text of that row.
  ListCtrlPlaceholderTextSet("Nincs adat");
  EXPECT_GT(RedPixels(), 0);
  ListCtrlPlaceholderTextSet(nullptr);
}

TEST_F(PlaceTableListPage, ASelectedTableDrawnTooSmallShowsItsDrawnSizeInRed) {
  TableEntry* e = TableEntryAppend();
  ASSERT_NE(e, nullptr);
  TableGrafikDefaults(e->layout);
  e->placed = 1;
  e->page = 1;
  e->id = 3;
  e->pageScale = 1;
  e->drawnWidth = 5;
  e->drawnHeight = -5;
  TableEntries().selected = 0;
  EXPECT_GT(RedPixels(), 0);
}

// Command 13856 with the module's own dialog on a one-page plan.
class PlaceTableCommandTest : public PlaceTableDialogDrawing {
 protected:
  void SetUp() override {
    PlaceTableDialogDrawing::SetUp();
    BoxExampleWindowClose();
    PlaceTableFree();
    TableEntriesFree();
    TableDialog() = TableDialogState{};
    // The state files are written into the project's folder after the dialog.
    keptProject_ = FieldProject();
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Tables");
    std::filesystem::create_directories(Linux("Tables.All"));
    // A table of id 4 on the page, its layout carried in its block.
    TableGrafikRecord layout;
    TableGrafikDefaults(layout);
    std::vector<uint8_t> block(kTableBlockSize, 0);
    std::memcpy(block.data(), kTableBlockVersion, sizeof kTableBlockVersion);
    std::memcpy(block.data() + sizeof kTableBlockVersion, &layout, sizeof layout);
    DrawingDataAdress(1);
    const LineAttrib line{0, 7, 1};
    const double points[4] = {0, 0, 10, 0};
    SetLine(&line, 2, points);
    record_write(REC_POLYLINE);
    RecordBufferDesc* paste = PasteDataAdressExt(DrawingDataAdress(1), 1);
    DbElemHeaderReset();
    const double frame[4] = {0, -50, 120, 0}, reference[3] = {30, 40, 0};
    DbElemFrameSet(frame, reference);
    DbElemNamesSet(kTableElementName, "", "");
    uint8_t code[9] = {};
    const int32_t id = kId;
    std::memcpy(code, &id, sizeof id);
    DbElemCodeBytesSet(code);
    JellDataAppend(kTableBlockName, block.data(), static_cast<int32_t>(block.size()));
    RecordsToDbElem(kPlaceTableGroupType);
    PasteDataAdressExt(paste, 1);
    DrawingDataAdress(1);
    ASSERT_EQ(TableElementFind(kId), 1) << "the group is found by its id";
  }
  void TearDown() override {
    FieldProject() = keptProject_;
    PlaceTableDialogDrawing::TearDown();
  }
  void Run(int (*act)(HWND, const char*, void*)) {
    AutomationLogClear();
    AutomationAnswerDialog("HelyTablaBox", act, this);
    const ModuleCommand* command = CableCommandOf(13856);
    ASSERT_NE(command, nullptr);
    command->feature(nullptr, 13856, 0);
    EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "HelyTablaBox", 0), 0);
    EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", 0), 0) << "no file the dialog writes failed";
  }
  FieldProjectState keptProject_;
  static constexpr int32_t kId = 4;

 public:
  int32_t rows_ = -1, entries_ = -1, placedBefore_ = -1, placedAfter_ = -1;
  double widthAfter_ = 0;
  std::string button_;
};

// The dialog painted once: the entries collected and the list page made.
HWND ListPage(HWND dialog) {
  UpdateWindow(GetDlgItem(dialog, 1673));
  return TableDialog().page;
}

TEST_F(PlaceTableCommandTest, TheDialogListsThePagesTableRefreshesItAndDeletesIt) {
  Run([](HWND dialog, const char*, void* context) {
    auto* t = static_cast<PlaceTableCommandTest*>(context);
    HWND page = ListPage(dialog);
    if (!page) return AUTOMATION_DIALOG_DONE;
    t->rows_ = static_cast<int32_t>(SendDlgItemMessageA(page, 1651, LVM_GETITEMCOUNT, 0, 0));
    t->entries_ = TableEntries().count;
    char text[32] = "";
    GetDlgItemTextA(dialog, IDOK, text, sizeof text);
    t->button_ = cp1250::ToUtf8(text);
    t->placedBefore_ = TableEntries().count > 0 ? TableEntries().entries[0].placed : -1;
    AutomationClick(page, 32102);
    t->widthAfter_ = TableEntries().count > 0 ? TableEntries().entries[0].drawnWidth : 0;
    AutomationClick(page, 32104);
    t->placedAfter_ = TableEntries().count > 0 ? TableEntries().entries[0].placed : -1;
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  });
  EXPECT_EQ(entries_, 1) << "the page's table, and no unplaced entry beside it";
  EXPECT_EQ(rows_, 1);
  EXPECT_EQ(placedBefore_, 1);
  EXPECT_EQ(button_, "Módosít....");
  EXPECT_GT(widthAfter_, 0);
  EXPECT_NE(widthAfter_, 120) << "rebuilt from its layout";
  EXPECT_EQ(placedAfter_, 0) << "the page's only table stays as its unplaced entry";
  EXPECT_EQ(TableElementFind(kId), 0) << "gone from the drawing";
  EXPECT_EQ(TableEntries().count, 0) << "freed with the dialog";
}

// The insertion point of the table of that id, or none.
std::vector<double> TableAt(int32_t id) {
  if (TableElementFind(id) != 1) return {};
  DbElemReadAt(get_record_adress(1002));
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  DrawingDataAdress(1);
  return {reference[0], reference[1]};
}

int TableGroups() {
  int found = 0;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(REC_GROUP_START, 1); t != 0; t = next_record(REC_GROUP_START, 1))
    found += t == REC_GROUP_START && GetGrafikType() == kPlaceTableGroupType;
  return found;
}

// OK on the page's table moves it: the point input starts, and a point puts the table
// there with its id; Escape leaves the old table where it was.
TEST_F(PlaceTableCommandTest, OkMovesTheEditedTableToThePointAndEscapeLeavesIt) {
  for (const uint8_t status : {uint8_t{3}, uint8_t{1}}) {
    Run([](HWND dialog, const char*, void* context) {
      auto* t = static_cast<PlaceTableCommandTest*>(context);
      ListPage(dialog);
      char text[32] = "";
      GetDlgItemTextA(dialog, IDOK, text, sizeof text);
      t->button_ = cp1250::ToUtf8(text);
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    });
    EXPECT_EQ(button_, "Módosít....");
    EXPECT_EQ(TableDialog().editingId, kId) << +status;
    PointAnswer(status, 200, 100);
    EXPECT_EQ(TableGroups(), 1) << +status;
    // A point moves it there with its id; Escape leaves it where it was.
    const std::vector<double> expected = status == 1 ? std::vector<double>{200, 100} : std::vector<double>{30, 40};
    EXPECT_EQ(TableAt(kId), expected) << +status;
  }
}

}  // namespace
