// The floating menus of the work area as a popup holds them: the base menu with its
// repeat entry, the selection menu by the kinds and grips of the selection, the
// point-input menu by the running command, the filter of menu commands during a point
// input, and the measuring and painting of owner-drawn entries.
#include "command_fixture.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "addon_modules.h"
#include "floating_menus.h"
#include "menu_entry.h"
#include "selection_lists.h"
#include "shape_builders.h"
#include "win32_automation.h"
#include "work_area.h"

namespace {

constexpr int32_t kOwnerDrawBit = 0x4;

struct Item {
  UINT id;
  bool ownerDrawn;
  bool grey;
  bool popup;
  std::string text;
};

std::vector<Item> Items(HMENU menu) {
  std::vector<Item> out;
  for (int k = 0; k < GetMenuItemCount(menu); ++k) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA | MIIM_SUBMENU;
    GetMenuItemInfoA(menu, static_cast<UINT>(k), TRUE, &info);
    Item item{info.wID, (info.fType & MFT_OWNERDRAW) != 0, (info.fState & MFS_GRAYED) != 0, info.hSubMenu != nullptr, {}};
    if (item.ownerDrawn && info.dwItemData) {
      item.text = reinterpret_cast<const MenuEntry*>(info.dwItemData)->Text;
    } else {
      char text[128] = {};
      GetMenuStringA(menu, static_cast<UINT>(k), text, sizeof text, MF_BYPOSITION);
      item.text = text;
    }
    out.push_back(item);
  }
  return out;
}

std::vector<UINT> Ids(HMENU menu) {
  std::vector<UINT> out;
  for (const Item& i : Items(menu)) out.push_back(i.id);
  return out;
}

const Item* Find(const std::vector<Item>& items, UINT id) {
  for (const Item& i : items)
    if (i.id == id) return &i;
  return nullptr;
}

int32_t g_HookOperation = 0;
int32_t ApplicationAnswers12(int32_t operation, intptr_t, intptr_t, intptr_t) {
  g_HookOperation = operation;
  return operation == 12 ? 1 : 0;
}
int32_t ApplicationHoldsSelection(int32_t operation, intptr_t, intptr_t, intptr_t) { return operation == 13 ? 1 : 0; }

class FloatingMenusTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    table_.clear();
    popupA_ = CreatePopupMenu();
    AppendMenuA(popupA_, MF_STRING, 1, "a");
    for (int id : {303, 305, 309, 624, 626, 637, 501, 502, 513, 307, 323, 1005, 1006, 8001, 8002, 8003, 8004, 8005,
                   8006, 8007, 8008, 301, 302, 312, 300, 306, 311, 1008, 1016, 1017, 32135, 32145, 32146, 32025,
                   32026, 32027, 361, 329, 32028, 32035, 32036, 32037, 32038, 32024, 363, 330, 331, 32029})
      Add(static_cast<int16_t>(id), ("Parancs " + std::to_string(id)).c_str());
    Add(1015, "Ismetles: ");
    for (int16_t p = 1; p <= 3; ++p) {
      MenuEntry& e = Add(static_cast<int16_t>(-p), ("Almenü " + std::to_string(p)).c_str());
      e.Popup = popupA_;
    }
    host_->MenuTable = table_.data();
    host_->MenuTableCount = static_cast<int32_t>(table_.size());
    host_->EditAllowed = 1;
    host_->LastCommandId = 105;
    host_->ApplicationHook = nullptr;
    host_->FloatingMenuHook = nullptr;
    host_->PointInputMenuHook = nullptr;
    DesignationElemListaReset();
    DeleteFloatingMenuBmp();
    MadeDesignationMenus();
    menu_ = CreatePopupMenu();
  }
  void TearDown() override {
    DestroyMenu(menu_);
    DeleteFloatingMenuBmp();
    host_->MenuTable = nullptr;
    host_->MenuTableCount = 0;
    host_->ApplicationHook = nullptr;
    DesignationElemListaReset();
    if (IsMenu(popupA_)) DestroyMenu(popupA_);
    CommandTest::TearDown();
  }
  MenuEntry& Add(int16_t id, const char* text) {
    MenuEntry e{};
    e.Id = id;
    e.PictureHeight = e.PictureWidth = 16;
    std::snprintf(e.Text, sizeof e.Text, "%s", text);
    table_.reserve(80);
    table_.push_back(e);
    return table_.back();
  }
  MenuEntry* Entry(int16_t id) {
    for (MenuEntry& e : table_)
      if (e.Id == id) return &e;
    return nullptr;
  }

  std::vector<MenuEntry> table_;
  HMENU popupA_ = nullptr;
  HMENU menu_ = nullptr;
};

TEST_F(FloatingMenusTest, TheBaseMenuIsPlainTextWithOwnerDrawnSeparatorsWhenTheOptionIsOff) {
  host_->MouseModeBits = 0;
  BaseMenu(menu_, 1);
  const std::vector<Item> items = Items(menu_);
  // The repeat entry and its separator, the two paste entries, 303, three popups, 305,
  // 626, 501, 502, 513, 309, 624, 637, 307, 323, 1005, 1006 and five separators.
  ASSERT_EQ(items.size(), 25u);
  int popups = 0;
  for (const Item& i : items) {
    if (i.popup) {
      ++popups;
      continue;
    }
    if (i.id == 0) {
      EXPECT_TRUE(i.ownerDrawn);
    } else {
      EXPECT_FALSE(i.ownerDrawn) << i.id;
    }
  }
  EXPECT_EQ(popups, 3);
  // No clipboard data: the paste entries are greyed; nothing to undo either.
  EXPECT_TRUE(Find(items, 8003)->grey);
  EXPECT_TRUE(Find(items, 1005)->grey);
  EXPECT_FALSE(Find(items, 303)->grey);
  // The repeat entry without a last command.
  EXPECT_EQ(items[0].text, "Ismetles:  -");
  EXPECT_TRUE(items[0].grey);
}

TEST_F(FloatingMenusTest, SeparatorsMeasureNinePixelsAndEntriesTheirPictureAndTexts) {
  MenuEntry separator{};
  MEASUREITEMSTRUCT m{ODT_MENU, 0, 0, 0, 0, reinterpret_cast<ULONG_PTR>(&separator)};
  EXPECT_EQ(MeasureMenuBar(&m), 1);
  EXPECT_EQ(m.itemHeight, 9u);

  MenuEntry* entry = Entry(303);
  std::snprintf(entry->KeyLabel, sizeof entry->KeyLabel, "F3");
  MEASUREITEMSTRUCT e{ODT_MENU, 0, 303, 0, 0, reinterpret_cast<ULONG_PTR>(entry)};
  EXPECT_EQ(MeasureMenuBar(&e), 1);
  EXPECT_GT(entry->TextWidth, 0);
  EXPECT_GT(entry->LabelWidth, 0);
  EXPECT_EQ(e.itemWidth, static_cast<UINT>(entry->TextWidth + entry->LabelWidth + 2 * 16 + 7));
  EXPECT_GE(e.itemHeight, 20u);

  MEASUREITEMSTRUCT button{ODT_BUTTON, 0, 1, 0, 0, 0};
  EXPECT_EQ(MeasureMenuBar(&button), 0);
  DRAWITEMSTRUCT draw{};
  draw.CtlType = ODT_BUTTON;
  EXPECT_EQ(MenuBarOwnerDraw(0, &draw), 0);
}

TEST_F(FloatingMenusTest, OwnerDrawnEntriesPaintTheirTextAndTurnThePictureGreyOnlyOnce) {
  HDC screen = GetDC(window_);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP canvas = CreateCompatibleBitmap(screen, 200, 24);
  ReleaseDC(window_, screen);
  HGDIOBJ oldCanvas = SelectObject(dc, canvas);
  // A 16 x 16 picture: light grey with a black square in the middle.
  HDC pictureDc = CreateCompatibleDC(dc);
  HBITMAP picture = CreateCompatibleBitmap(dc, 16, 16);
  HGDIOBJ oldPicture = SelectObject(pictureDc, picture);
  RECT all{0, 0, 16, 16}, middle{6, 6, 10, 10};
  HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192)), black = CreateSolidBrush(RGB(0, 0, 0));
  FillRect(pictureDc, &all, grey);
  FillRect(pictureDc, &middle, black);
  SelectObject(pictureDc, oldPicture);
  DeleteDC(pictureDc);

  MenuEntry* entry = Entry(303);
  entry->Picture = picture;
  DRAWITEMSTRUCT draw{ODT_MENU, 0, 303, ODA_DRAWENTIRE, 0, nullptr, dc, RECT{0, 0, 200, 24},
                      reinterpret_cast<ULONG_PTR>(entry)};
  EXPECT_EQ(MenuBarOwnerDraw(0, &draw), 1);
  const COLORREF menu = GetSysColor(COLOR_MENU);
  EXPECT_EQ(GetPixel(dc, 3, 3), menu);
  EXPECT_EQ(GetPixel(dc, 10, 10), RGB(0, 0, 0));
  EXPECT_EQ(entry->DrawFlags & 1, 1);
  // Text pixels right of the picture box.
  int dark = 0;
  for (int x = 23; x < 120; ++x)
    for (int y = 2; y < 22; ++y)
      if (GetPixel(dc, x, y) != menu) ++dark;
  EXPECT_GT(dark, 10);
  // Greyed: every picture pixel that is not the menu colour becomes the grey text colour.
  draw.itemState = ODS_GRAYED;
  MenuBarOwnerDraw(0, &draw);
  EXPECT_EQ(GetPixel(dc, 10, 10), GetSysColor(COLOR_GRAYTEXT));

  entry->Picture = nullptr;
  SelectObject(dc, oldCanvas);
  DeleteObject(canvas);
  DeleteObject(picture);
  DeleteObject(grey);
  DeleteObject(black);
  DeleteDC(dc);
}

TEST_F(FloatingMenusTest, TheRepeatEntryNamesTheLastCommandAndFollowsItsState) {
  host_->MouseModeBits = kOwnerDrawBit;
  host_->LastCommandId = 303;
  EXPECT_EQ(CheckCommandRepeat(menu_, 0), 1);
  std::vector<Item> items = Items(menu_);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].id, 1015u);
  EXPECT_TRUE(items[0].ownerDrawn);
  EXPECT_FALSE(items[0].grey);
  EXPECT_EQ(items[0].text, "Ismetles: Parancs 303");

  // 8003 with an empty clipboard, and 8001 without the application's consent, are grey.
  for (int32_t last : {8003, 8001}) {
    DestroyMenu(menu_);
    menu_ = CreatePopupMenu();
    host_->LastCommandId = last;
    DesignationElemListaAdd(2, 100, 0);
    CheckCommandRepeat(menu_, 0);
    EXPECT_TRUE(Items(menu_)[0].grey) << last;
  }
  host_->ApplicationHook = ApplicationHoldsSelection;
  DestroyMenu(menu_);
  menu_ = CreatePopupMenu();
  CheckCommandRepeat(menu_, 0);
  EXPECT_FALSE(Items(menu_)[0].grey);

  // A command the table lacks counts as none.
  host_->LastCommandId = 4711;
  DestroyMenu(menu_);
  menu_ = CreatePopupMenu();
  CheckCommandRepeat(menu_, 1);
  EXPECT_EQ(host_->LastCommandId, 105);
  EXPECT_TRUE(Items(menu_)[0].grey);
}

TEST_F(FloatingMenusTest, ARepeatTextStaysBelowSixtyFourCharacters) {
  // The prefix "Ismetles: " (10 characters) and a command text of 60.
  std::string sixty(60, 'x');
  std::snprintf(Entry(303)->Text, 64, "%s", sixty.c_str());
  host_->LastCommandId = 303;
  host_->MouseModeBits = kOwnerDrawBit;
  CheckCommandRepeat(menu_, 0);
  const std::string text = Items(menu_)[0].text;
  EXPECT_EQ(text, "Ismetles: " + std::string(53, 'x'));
}

TEST_F(FloatingMenusTest, ARightClickOpensTheMenuAndTheChosenEntryComesAsACommand) {
  host_->MouseModeBits = 0;
  host_->WorkAreaRect = RECT{0, 0, 100, 80};
  AutomationReset();
  AutomationAnswerPopupMenu(303);
  BaseFloatingMenu(50, 40);
  MSG msg{};
  bool posted = false;
  while (PeekMessageA(&msg, window_, 0, 0, PM_REMOVE))
    if (msg.message == WM_COMMAND && LOWORD(msg.wParam) == 303) posted = true;
  EXPECT_TRUE(posted);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MENU, nullptr, 0), 0);
  // The base table's submenus survive the menu.
  EXPECT_TRUE(IsMenu(popupA_));

  // Outside the work area only a beep; with the application's answer to 12 nothing.
  AutomationReset();
  BaseFloatingMenu(150, 40);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
  EXPECT_LT(AutomationLogFind(AUTOMATION_MENU, nullptr, 0), 0);
  host_->ApplicationHook = ApplicationAnswers12;
  BaseFloatingMenu(50, 40);
  EXPECT_EQ(g_HookOperation, 12);
  EXPECT_LT(AutomationLogFind(AUTOMATION_MENU, nullptr, 0), 0);
}

// While the symbol window runs the popup used to be destroyed with the base menu's
// submenus in it, which the main menu still holds.
TEST_F(FloatingMenusTest, TheSubmenusOfTheMainMenuSurviveAMenuWhileTheSymbolWindowRuns) {
  HWND symbolWindow = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(symbolWindow);
  SetBaseSymbolTableWorks(1, symbolWindow);
  AutomationReset();
  BaseFloatingMenu(50, 40);
  EXPECT_TRUE(IsMenu(popupA_));
  SetBaseSymbolTableWorks(0, nullptr);
  DestroyWindow(symbolWindow);
}

TEST_F(FloatingMenusTest, TheSelectionMenuFollowsTheKindsAndTheReferenceVertex) {
  host_->MouseModeBits = 0;
  // An open polyline of four points with the reference at its first vertex.
  const LineAttrib attrib{0, 1, 0};
  const double points[8] = {10, 10, 30, 10, 30, 30, 50, 30};
  SetLine(&attrib, 4, points);
  SetWriteLayer(1);
  record_write(REC_POLYLINE);
  const int32_t address = get_record_adress(1002);
  DesignationElemListaAdd(REC_POLYLINE, address, 0);
  SetDesignationReference(10, 10, 0);
  DesignationMenu(menu_, 0);
  const std::vector<UINT> ids = Ids(menu_);
  auto has = [&](UINT id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
  for (UINT id : {8021u, 8022u, 8023u, 8024u, 8025u, 8027u, 8028u, 8029u, 8031u, 8032u, 8030u, 8009u})
    EXPECT_TRUE(has(id)) << id;
  EXPECT_FALSE(has(8026u));

  // Without a reference the menu ends after the general entries, without 8009.
  DesignationElemListaReset();
  DesignationElemListaAdd(REC_POLYLINE, address, 0);
  DestroyMenu(menu_);
  menu_ = CreatePopupMenu();
  DesignationMenu(menu_, 0);
  const std::vector<UINT> bare = Ids(menu_);
  EXPECT_EQ(std::count(bare.begin(), bare.end(), 8009u), 0);
  EXPECT_EQ(bare.back(), 0u);

  // Two texts and a group: text entries, and 8019 greyed.
  DesignationElemListaReset();
  DesignationElemListaAdd(REC_TEXT, 200, 0);
  DesignationElemListaAdd(REC_TEXT, 300, 0);
  DesignationElemListaAdd(REC_GROUP_START, 400, 0);
  DestroyMenu(menu_);
  menu_ = CreatePopupMenu();
  host_->EditAllowed = 0;
  DesignationMenu(menu_, 66);
  const std::vector<Item> items = Items(menu_);
  for (UINT id : {8010u, 8011u, 8013u, 8015u, 8016u, 8019u, 8020u, 8009u}) EXPECT_TRUE(Find(items, id)) << id;
  EXPECT_TRUE(Find(items, 8019)->grey);
  EXPECT_FALSE(Find(items, 8020)->grey);
  // Flags 66 enable 8008 even while editing is not allowed.
  EXPECT_FALSE(Find(items, 8008)->grey);
  EXPECT_TRUE(Find(items, 8005)->grey);
}

TEST_F(FloatingMenusTest, ThePolylineEndEntriesFollowTheNumberOfInputPoints) {
  host_->MouseModeBits = 0;
  host_->CommandMenuBits = static_cast<int32_t>(0x80000001u);
  struct Case {
    int32_t points;
    std::vector<UINT> ends;
  };
  const Case cases[] = {
      {1, {1107, 1108}},
      {2, {1101, 1105, 1106, 1107, 1108}},
      {3, {1101, 1102, 1104, 1103, 1105, 1106, 1107, 1108}},
  };
  for (const Case& c : cases) {
    state().InputPointCount = c.points;
    DestroyMenu(menu_);
    menu_ = CreatePopupMenu();
    PointIsMenu(menu_);
    const std::vector<Item> items = Items(menu_);
    std::vector<UINT> ends;
    for (const Item& i : items)
      if (i.id >= 1101 && i.id <= 1108) ends.push_back(i.id);
    EXPECT_EQ(ends, c.ends) << c.points;
    // Without owner-drawn menus no key names follow a tab.
    for (const Item& i : items) EXPECT_EQ(i.text.find('\t'), std::string::npos);
    EXPECT_TRUE(Find(items, 301));
  }
  host_->MouseModeBits = kOwnerDrawBit;
  state().InputPointCount = 2;
  DestroyMenu(menu_);
  menu_ = CreatePopupMenu();
  PointIsMenu(menu_);
  EXPECT_NE(Find(Items(menu_), 1106)->text.find("\tEnd"), std::string::npos);
  host_->CommandMenuBits = 0;
}

int32_t g_LastStatus = -1;
BaseState* g_Base = nullptr;
int32_t StatusStep() {
  g_LastStatus = g_Base->PointStatus;
  return 0;
}
// A command of one point step whose next step reads the status, as the polyline's does.
void StatusCommandStart() {
  ProcessClear();
  ProcessItem(Point, nullptr, 3, nullptr, 0);
  ProcessItem(StatusStep, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

TEST_F(FloatingMenusTest, MenuCommandsDuringAPointInputEndRunBesideOrAreDropped) {
  g_Base = &state();
  // No input: every command runs.
  EXPECT_EQ(PointInputMenuCommand(303, 1), 1);

  // An end entry becomes the step's status and is not passed on: "Eldob + Új vonal"
  // (Home) is the restart that the polyline steps read as 106.
  const struct {
    int32_t command, status;
  } ends[] = {{1101, 101}, {1102, 102}, {1103, 103}, {1104, 104}, {1105, 105}, {1106, 2}, {1107, 106}};
  for (const auto& e : ends) {
    StatusCommandStart();
    EXPECT_EQ(PointInputMenuCommand(e.command, 1), 0) << e.command;
    EXPECT_EQ(g_LastStatus, e.status) << e.command;
    EXPECT_EQ(IsPointInputFlag(), 0) << e.command;
  }

  // The last entry cancels the input and then runs as a command.
  StatusCommandStart();
  EXPECT_EQ(PointInputMenuCommand(1108, 1), 1);
  EXPECT_EQ(g_LastStatus, POINT_RESULT_CANCEL);

  // An allowed command runs beside the input, which goes on.
  StatusCommandStart();
  g_LastStatus = -1;
  EXPECT_EQ(PointInputMenuCommand(302, 1), 1);
  EXPECT_EQ(input_->DialogOpen, 1);
  EXPECT_EQ(PointInputMenuCommand(302, 0), 1);
  EXPECT_EQ(input_->DialogOpen, 0);
  EXPECT_EQ(IsPointInputFlag(), 1);
  EXPECT_EQ(g_LastStatus, -1);

  // After a quick key every command is dropped.
  input_->KeyHandled = 1;
  EXPECT_EQ(PointInputMenuCommand(303, 1), 0);
  input_->KeyHandled = 0;
  EXPECT_EQ(DestroyRunningCommand(), 1);
  EXPECT_EQ(g_LastStatus, POINT_RESULT_CANCEL);
  EXPECT_EQ(DestroyRunningCommand(), 0);
  PointInputEndStart(1);
  EXPECT_EQ(input_->DialogOpen, 0);
}

}  // namespace

namespace {

TEST_F(FloatingMenusTest, TheFirstRefreshCalibratesTheIntervalToAtLeastFiftyMilliseconds) {
  RefreshCalibrate = 1;
  RefreshInterval = 0;
  Sleep(2);
  VirtualDisplayRefresh();
  EXPECT_EQ(RefreshCalibrate, 0);
  EXPECT_GE(RefreshInterval, 50u);
  // Within the interval nothing is copied.
  EXPECT_EQ(VirtualDisplayRefresh(), 0);
}

}  // namespace

namespace {

TEST_F(FloatingMenusTest, TheListsOwnEntriesCarryTheirPicturesAndTheirLabels) {
  MenuEntry* entry = nullptr;
  ASSERT_EQ(FindFloatingMenu(8024, &entry), 0);
  EXPECT_TRUE(+entry->Picture);
  EXPECT_EQ(entry->PictureWidth, 16);
  EXPECT_STREQ(entry->KeyLabel, "Space+Delete");
  EXPECT_GT(std::strlen(entry->Text), 0u);
  // An entry from the base table shares its picture and takes its own text.
  ASSERT_EQ(FindFloatingMenu(8016, &entry), 0);
  EXPECT_EQ(+entry->Picture, Entry(626)->Picture);
  EXPECT_STRNE(entry->Text, Entry(626)->Text);
  // The end entry has no picture and the fixed label.
  ASSERT_EQ(FindFloatingMenu(8009, &entry), 0);
  EXPECT_FALSE(entry->Picture);
  EXPECT_STREQ(entry->KeyLabel, "End");
  // A source the base table lacks gives no entry.
  EXPECT_EQ(FloatingMenuEntryMake(4711, 8999, ""), 1);
  EXPECT_NE(FindFloatingMenu(8999, &entry), 0);
}

}  // namespace

namespace {

TEST_F(FloatingMenusTest, TheDrawingSwitchesOfferToTurnOffWhatIsOn) {
  host_->MouseModeBits = 0;
  host_->CommandMenuBits = 0x200 | 0x400;
  state().ConstructionFlags = 2;  // lines on, fill off
  PointIsMenu(menu_);
  const std::vector<Item> items = Items(menu_);
  ASSERT_TRUE(Find(items, 650));
  ASSERT_TRUE(Find(items, 651));
  EXPECT_EQ(Find(items, 650)->text, BaseText(204));
  EXPECT_EQ(Find(items, 651)->text, BaseText(207));
  host_->CommandMenuBits = 0;
}

}  // namespace
