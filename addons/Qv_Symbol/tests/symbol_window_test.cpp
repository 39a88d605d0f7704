// The symbol window on a started base, opened by the base's command as the designer
// opens it: its private drawing beside the base's, a point symbol drawn and saved into
// the graphic symbol table and its file, the base's drawing and settings back after the
// window closes, and the new symbol placed in the base's drawing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../../testing/base_on_drive.h"
#include "addon_modules.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "clipboard.h"
#include "cp1250.h"
#include "record_api.h"
#include "designation.h"
#include "floating_menus.h"
#include "menu_entry.h"
#include "selection_lists.h"
#include "shell_startup.h"
#include "symbol_table.h"
#include "temp_drive.h"
#include "work_area.h"
#include "work_area_window.h"
#include "win32.h"
#include "win32_automation.h"
#include "win32_commctrl.h"

namespace {

namespace fs = std::filesystem;

class SymbolWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    AutomationAnswerMessageBox("QvSymbl.dat", IDOK);
    fs::create_directories(drive_.Linux("TarvoWin32/Tmp"));
    for (const char* name : {"Qv_Symbol.dll", "Qv_SymbolRc.dll"})
      fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/" + name, drive_.Linux(std::string("TarvoWin32/") + name));
    main_ = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 900, 600, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(StartBaseOnDrive(drive_, host_, main_));
    host_->EditAllowed = 1;
  }
  void TearDown() override {
    SystemShutdown();
    DestroyWindow(main_);
  }
  int32_t LiveRecords() {
    rewind_record();
    int32_t n = 0;
    for (uint8_t t = next_record(251, 1); t != REC_TERMINATOR; t = next_record(251, 1))
      if (t != REC_EMPTY) ++n;
    return n;
  }
  BaseState& State() { return *host_->BaseStateRecord; }
  BaseSymbolTable& Table() { return *static_cast<BaseSymbolTable*>(host_->BaseSymbolTable); }
  TempDrive drive_;
  std::unique_ptr<ApplDllVezMu> host_;
  HWND main_ = nullptr;
};

TEST_F(SymbolWindowTest, AUserSymbolDrawnAndSavedInTheWindowIsPlacedInTheDrawingAfterIt) {
  // The base's own drawing has one line; symbol 7 of the third set is not defined yet.
  const LineAttrib line{0, 1, 1};
  const double points[4] = {0, 0, 50, 50};
  SetLine(&line, 2, points);
  ASSERT_NE(record_write(REC_POLYLINE), -1);
  ASSERT_EQ(LiveRecords(), 1);
  ASSERT_EQ(Table().Start[2 * 36 + 6], -1);
  State().SymbolAttribSetting.kind = 2;
  State().SymbolAttribSetting.number = 7;
  const double gridBefore = State().GridStepX;

  SymbolModulStart();
  HWND window = FindWindowA("SzimbolCreate", nullptr);
  ASSERT_NE(window, nullptr);
  char title[200] = "";
  GetWindowTextA(window, title, sizeof title);
  EXPECT_NE(std::string(title).find("3. csoport, 7. szimb"), std::string::npos) << title;
  EXPECT_EQ(GetMenu(window) != nullptr, true);
  EXPECT_NE(GetDlgItem(window, 1998), nullptr);
  // The window draws into a drawing of its own, on a grid of 5.
  EXPECT_EQ(LiveRecords(), 0);
  EXPECT_EQ(State().GridStepX, 5);
  const double circle[8] = {-5, 5, 5, -5, 5, 0, 5, 0};
  SetArc(&line, circle);
  ASSERT_NE(record_write(REC_ARC), -1);
  const double cross[4] = {-10, 0, 10, 0};
  SetLine(&line, 2, cross);
  ASSERT_NE(record_write(REC_POLYLINE), -1);
  SendMessageA(window, WM_COMMAND, 29205, 0);
  const int16_t start = Table().Start[2 * 36 + 6];
  ASSERT_GE(start, 0);
  const int16_t want[] = {18000, 0, 0, 500, 20002, -1000, 0, 1000, 0, SYMBOL_END};
  for (size_t i = 0; i < std::size(want); ++i) EXPECT_EQ(Table().Strokes[start + i], want[i]) << i;
  // The table's file holds the symbol too.
  std::ifstream file(drive_.Linux("TarvoWin32/QvSymbl.dat"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), {});
  ASSERT_EQ(bytes.size(), sizeof(BaseSymbolTable));
  BaseSymbolTable stored;
  std::memcpy(&stored, bytes.data(), sizeof stored);
  EXPECT_EQ(stored.Start[2 * 36 + 6], start);

  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(FindWindowA("SzimbolCreate", nullptr), nullptr);
  // Its end message names the module, which the base's window frees on it.
  MSG ended{};
  ASSERT_TRUE(PeekMessageA(&ended, main_, WM_USER + 50, WM_USER + 50, PM_REMOVE));
  EXPECT_EQ(reinterpret_cast<HMODULE>(ended.wParam), GetModuleHandleA("Qv_Symbol.dll"));
  // The base frees it when its own message comes round again through the queue.
  for (MSG m = ended; ; ) {
    MenuWndProc(main_, m.message, m.wParam, m.lParam);
    if (!PeekMessageA(&m, main_, 0, 0, PM_REMOVE)) break;
  }
  EXPECT_EQ(GetModuleHandleA("Qv_Symbol.dll"), nullptr);
  // The base's drawing and settings are back, with the edited symbol chosen.
  EXPECT_EQ(LiveRecords(), 1);
  EXPECT_EQ(State().GridStepX, gridBefore);
  EXPECT_EQ(State().SymbolAttribSetting.kind, 2);
  EXPECT_EQ(State().SymbolAttribSetting.number, 7);

  // Placed in the drawing, the point symbol is that of the table.
  SymbolAttrib attrib = State().SymbolAttribSetting;
  attrib.sizeX = attrib.sizeY = 10;
  const double at[2] = {20, 20}, angle = 0;
  SetSymbol(&attrib, at, &angle);
  ASSERT_NE(record_write(REC_SYMBOL), -1);
  EXPECT_EQ(LiveRecords(), 2);
  rewind_record();
  bool placed = false;
  for (uint8_t t = next_record(251, 1); t != REC_TERMINATOR; t = next_record(251, 1))
    if (t == REC_SYMBOL) {
      record_data_read(t);
      SymbolAttrib read{};
      GetSymbol(&read, nullptr, nullptr);
      placed = read.kind == 2 && read.number == 7;
    }
  EXPECT_TRUE(placed);
}

// A tooltip text longer than the notice's own 80 bytes is shown whole: string 3, which a
// button without a text of its own shows, has 96 characters.
TEST_F(SymbolWindowTest, ALongTooltipTextIsShownWhole) {
  HMODULE resources = LoadLibraryA("C:\\TarvoWin32\\Qv_SymbolRc.dll");
  ASSERT_NE(resources, nullptr);
  char expected[300] = "";
  ASSERT_GT(LoadStringA(resources, 3, expected, sizeof expected), 79);
  FreeLibrary(resources);
  SymbolModulStart();
  HWND window = FindWindowA("SzimbolCreate", nullptr);
  ASSERT_NE(window, nullptr);
  NMTTDISPINFOA info{};
  info.hdr.code = TTN_NEEDTEXTA;
  info.hdr.idFrom = 1;  // no button
  SendMessageA(window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
  ASSERT_NE(info.lpszText, nullptr);
  EXPECT_STREQ(info.lpszText, expected);
  SendMessageA(window, WM_CLOSE, 0, 0);
}

// For one selected line the floating menu takes of the element entries those the base
// offers for it and its picked point: a two-point polyline picked at its first point can
// get a point inserted and moved, but has no middle point to delete and is not closed.
TEST_F(SymbolWindowTest, TheFloatingMenuOffersTheElementEntriesTheBaseOffers) {
  MadeDesignationMenus();
  SymbolModulStart();
  HWND window = FindWindowA("SzimbolCreate", nullptr);
  ASSERT_NE(window, nullptr);
  const LineAttrib line{0, 1, 1};
  const double points[4] = {-10, 0, 10, 0};
  SetLine(&line, 2, points);
  const int32_t address = record_write(REC_POLYLINE);
  ASSERT_NE(address, -1);
  DesignationElemListaReset();
  DesignationElemListaAdd(REC_POLYLINE, address, 0);
  set_record_adress(address);
  record_data_read(REC_POLYLINE);
  MadeDesignationElemPoints(REC_POLYLINE);
  SetDesignationReference(-10, 0, 0);
  ASSERT_NE(host_->FloatingMenuHook, nullptr);
  HMENU popup = CreatePopupMenu();
  host_->FloatingMenuHook(popup);
  std::string present;
  for (int id : {8027, 8028, 8029, 8030, 8045, 8054, 8055})
    if (GetMenuState(popup, static_cast<UINT>(id), MF_BYCOMMAND) != static_cast<UINT>(-1)) present += std::to_string(id) + " ";
  EXPECT_EQ(present, "8027 8028 ");
  DestroyMenu(popup);
  DesignationElemListaReset();
  SendMessageA(window, WM_CLOSE, 0, 0);
}

// The paste entry asks the base whether its clipboard holds drawing data, under the
// format name the base has now: a line the base copied offers it, an empty clipboard
// greys it.
TEST_F(SymbolWindowTest, ThePasteEntryFollowsTheBasesClipboard) {
  std::vector<MenuEntry> table(1);
  table[0].Id = 8003;
  table[0].PictureHeight = table[0].PictureWidth = 16;
  std::snprintf(table[0].Text, sizeof table[0].Text, "%s", "Beillesztés");
  MenuEntry* const hostTable = host_->MenuTable;
  const int32_t hostCount = host_->MenuTableCount;
  host_->MenuTable = table.data();
  host_->MenuTableCount = 1;
  SymbolModulStart();
  HWND window = FindWindowA("SzimbolCreate", nullptr);
  ASSERT_NE(window, nullptr);
  SetRegisterBaseFormat("Tarvo Szimbols Grafiks V9.00");
  const LineAttrib line{0, 1, 1};
  const double points[4] = {-10, 0, 10, 0};
  SetLine(&line, 2, points);
  const int32_t address = record_write(REC_POLYLINE);
  ASSERT_NE(address, -1);
  DesignationElemListaReset();
  DesignationElemListaAdd(REC_POLYLINE, address, 0);
  CopyDataToClipboard(0);
  DesignationElemListaReset();
  const auto pasteState = [&] {
    HMENU popup = CreatePopupMenu();
    host_->FloatingMenuHook(popup);
    const UINT state = GetMenuState(popup, 8003, MF_BYCOMMAND);
    DestroyMenu(popup);
    return state;
  };
  ASSERT_NE(host_->FloatingMenuHook, nullptr);
  UINT state = pasteState();
  ASSERT_NE(state, static_cast<UINT>(-1));
  EXPECT_EQ(state & MF_GRAYED, 0u) << "the base's copy is offered";
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_NE(pasteState() & MF_GRAYED, 0u) << "nothing to paste";
  SendMessageA(window, WM_CLOSE, 0, 0);
  host_->MenuTable = hostTable;
  host_->MenuTableCount = hostCount;
}

// The step menu of a polyline input with two points, as the base's point input shows it.
std::string StepMenuText(ApplDllVezMu* host, BaseState& state, UINT id) {
  state.PointInputRunning = 1;
  state.PointMod = 1;
  state.InputPointCount = 2;
  HMENU popup = CreatePopupMenu();
  host->PointInputMenuHook(popup);
  char text[128] = {};
  const int n = GetMenuStringA(popup, id, text, sizeof text, MF_BYCOMMAND);
  DestroyMenu(popup);
  state.PointInputRunning = 0;
  state.PointMod = 0;
  state.InputPointCount = 0;
  return n > 0 ? text : "(none)";
}

// The key names follow the step texts when the host draws its menus itself, as in the
// base's own step menu; the selection bit of the interaction word has no say.
TEST_F(SymbolWindowTest, TheStepMenusKeyHintsFollowTheOwnerDrawnMenus) {
  SymbolModulStart();
  HWND window = FindWindowA("SzimbolCreate", nullptr);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(host_->PointInputMenuHook, nullptr);
  struct Case {
    int32_t mouseBits, interactionBits;
    bool hinted;
  };
  for (const Case c : {Case{4, 0, true}, Case{0, 4, false}, Case{0, 0, false}}) {
    SCOPED_TRACE(c.mouseBits * 10 + c.interactionBits);
    host_->MouseModeBits = c.mouseBits;
    host_->InteractionBits = c.interactionBits;
    const std::string text = StepMenuText(host_.get(), State(), 1101);
    const size_t tab = text.find('\t');
    EXPECT_EQ(tab != std::string::npos, c.hinted) << text;
    if (c.hinted && tab != std::string::npos) {
      EXPECT_EQ(text.substr(tab + 1), "Delete");
    }
  }
  host_->MouseModeBits = 0;
  host_->InteractionBits = 0;
  SendMessageA(window, WM_CLOSE, 0, 0);
}

// The undo and redo entries of the step menu are the base's own, with the base's texts.
TEST_F(SymbolWindowTest, TheStepMenusUndoEntriesAreTheBases) {
  std::vector<MenuEntry> table(2);
  const char* texts[] = {"Alap visszavonás", "Alap újra"};
  for (int k = 0; k < 2; ++k) {
    table[k].Id = static_cast<int16_t>(1005 + k);
    table[k].PictureHeight = table[k].PictureWidth = 16;
    std::snprintf(table[k].Text, sizeof table[k].Text, "%s", texts[k]);
  }
  MenuEntry* const hostTable = host_->MenuTable;
  const int32_t hostCount = host_->MenuTableCount;
  host_->MenuTable = table.data();
  host_->MenuTableCount = 2;
  host_->MouseModeBits = 0;
  SymbolModulStart();
  HWND window = FindWindowA("SzimbolCreate", nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(StepMenuText(host_.get(), State(), 1005), texts[0]);
  EXPECT_EQ(StepMenuText(host_.get(), State(), 1006), texts[1]);
  SendMessageA(window, WM_CLOSE, 0, 0);
  host_->MenuTable = hostTable;
  host_->MenuTableCount = hostCount;
}

// Each entry of the window's drawing and editing menus runs the base command its text
// names: the window hands the entry's command to the base, which records it as its last
// command; the drawing clear asks first and, answered yes, leaves the drawing empty.
TEST_F(SymbolWindowTest, EachDrawingAndEditingEntryRunsTheBaseCommandItsTextNames) {
  struct Entry {
    const char* popup;
    const char* text;
    int32_t command;
  };
  const Entry entries[] = {
      {"R&ajzolás"_cp, "&Vonallánc"_cp, 303},
      {"R&ajzolás"_cp, "&Téglalap"_cp, 309},
      {"R&ajzolás"_cp, "&Kör középponttal"_cp, 304},
      {"R&ajzolás"_cp, "Kör k&ét ponttal"_cp, 316},
      {"R&ajzolás"_cp, "Kör &három ponttal"_cp, 318},
      {"R&ajzolás"_cp, "Ív k&özépponttal"_cp, 315},
      {"R&ajzolás"_cp, "Ív há&rom ponttal"_cp, 319},
      {"S&zerkesztés"_cp, "Elem &kitöltése"_cp, 313},
      {"S&zerkesztés"_cp, "&Vonallánc törlése"_cp, 334},
      {"S&zerkesztés"_cp, "&Ív törlése"_cp, 335},
      {"S&zerkesztés"_cp, "Kitöltött &elem törlése"_cp, 338},
      {"S&zerkesztés"_cp, "&Rajz törlése"_cp, 340},
  };
  HMODULE resources = LoadLibraryA("C:\\TarvoWin32\\Qv_SymbolRc.dll");
  ASSERT_NE(resources, nullptr);
  HMENU menu = LoadMenuA(resources, "SzimbolMenu");
  ASSERT_NE(menu, nullptr);
  auto text = [](HMENU m, int position) {
    char buffer[120] = "";
    GetMenuStringA(m, static_cast<UINT>(position), buffer, sizeof buffer, MF_BYPOSITION);
    return std::string(buffer);
  };
  auto commandOf = [&](const char* popupText, const char* itemText) {
    for (int p = 0; p < GetMenuItemCount(menu); ++p) {
      if (text(menu, p) != popupText) continue;
      HMENU popup = GetSubMenu(menu, p);
      for (int i = 0; i < GetMenuItemCount(popup); ++i)
        if (text(popup, i) == itemText) return static_cast<int32_t>(GetMenuItemID(popup, i));
    }
    return int32_t{-1};
  };

  SymbolModulStart();
  HWND window = FindWindowA("SzimbolCreate", nullptr);
  ASSERT_NE(window, nullptr);
  const LineAttrib line{0, 1, 1};
  const double points[4] = {-10, 0, 10, 0};
  SetLine(&line, 2, points);
  ASSERT_NE(record_write(REC_POLYLINE), -1);
  AutomationAnswerMessageBox("rajz minden eleme törlődik", IDYES);
  for (const Entry& e : entries) {
    const std::string shown = cp1250::ToUtf8(e.text);
    const int32_t command = commandOf(e.popup, e.text);
    ASSERT_NE(command, -1) << shown;
    host_->LastCommandId = 0;
    SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(command), 0);
    EXPECT_EQ(host_->LastCommandId, e.command) << shown;
    DestroyRunningCommand();
  }
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "rajz minden eleme törlődik", 0), 0);
  EXPECT_EQ(LiveRecords(), 0);
  DestroyMenu(menu);
  FreeLibrary(resources);
  SendMessageA(window, WM_CLOSE, 0, 0);
}

// The pixels of a shipped 24-bit picture, top row first, as COLORREFs.
std::vector<COLORREF> PictureFile(const std::string& name) {
  std::ifstream in(std::string(QV_SYMBOL_IMAGES) + "/" + name, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 54 + 16 * 16 * 3) return {};
  auto word = [&](size_t at) { return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24); };
  if (word(18) != 16 || word(22) != 16 || bytes[28] != 24) return {};
  const size_t bits = word(10);
  std::vector<COLORREF> pixels(16 * 16);
  for (size_t y = 0; y < 16; ++y)
    for (size_t x = 0; x < 16; ++x) {
      const size_t at = bits + (15 - y) * 48 + x * 3;
      if (at + 2 >= bytes.size()) return {};
      pixels[y * 16 + x] = RGB(bytes[at + 2], bytes[at + 1], bytes[at]);
    }
  return pixels;
}

// The pixels of a 16 x 16 picture drawn on white by `draw`.
template <typename Draw>
std::vector<COLORREF> PictureDrawn(Draw draw) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP canvas = CreateBitmap(16, 16, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, canvas);
  RECT all{0, 0, 16, 16};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  draw(dc);
  std::vector<COLORREF> pixels(16 * 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) pixels[static_cast<size_t>(y * 16 + x)] = GetPixel(dc, x, y);
  SelectObject(dc, old);
  DeleteObject(canvas);
  DeleteDC(dc);
  return pixels;
}

// Each toolbar button and each owner-drawn menu row of a command shows the picture drawn
// for what that command does, as the button's tooltip and the row's text name it.
TEST_F(SymbolWindowTest, EachButtonAndMenuRowShowsThePictureOfItsCommand) {
  const struct {
    int32_t command;
    const char* picture;
  } pictures[] = {
      {29203, "open.bmp"},
      {29204, "replace.bmp"},
      {29207, "add.bmp"},
      {29205, "save.bmp"},
      {303, "polyline.bmp"},
      {309, "rectangle.bmp"},
      {304, "circle_centre.bmp"},
      {316, "circle_two_points.bmp"},
      {318, "circle_three_points.bmp"},
      {315, "arc_centre.bmp"},
      {319, "arc_three_points.bmp"},
      {313, "fill.bmp"},
      {334, "polyline_delete.bmp"},
      {335, "arc_delete.bmp"},
      {338, "fill_delete.bmp"},
      {340, "clear.bmp"},
      {1005, "undo.bmp"},
      {1006, "redo.bmp"},
      {29206, "fit.bmp"},
  };
  SymbolModulStart();
  HWND window = FindWindowA("SzimbolCreate", nullptr);
  ASSERT_NE(window, nullptr);
  HWND toolbar = GetDlgItem(window, 1998);
  ASSERT_NE(toolbar, nullptr);
  const auto images = reinterpret_cast<HIMAGELIST>(SendMessageA(toolbar, TB_GETIMAGELIST, 0, 0));
  ASSERT_NE(images, nullptr);
  // The owner-drawn rows of the window's menu by command.
  auto menuPicture = [&](int32_t command) -> HBITMAP {
    HMENU bar = GetMenu(window);
    for (int p = 0; p < GetMenuItemCount(bar); ++p) {
      HMENU popup = GetSubMenu(bar, p);
      for (int i = 0; i < GetMenuItemCount(popup); ++i) {
        if (GetMenuItemID(popup, i) != static_cast<UINT>(command)) continue;
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_DATA;
        if (!GetMenuItemInfoA(popup, static_cast<UINT>(i), TRUE, &info) || !info.dwItemData) return nullptr;
        return reinterpret_cast<const MenuEntry*>(info.dwItemData)->Picture;
      }
    }
    return nullptr;
  };
  constexpr COLORREF kClear = RGB(192, 192, 192);
  size_t buttons = 0;
  for (const auto& p : pictures) {
    SCOPED_TRACE(p.picture);
    const std::vector<COLORREF> file = PictureFile(p.picture);
    ASSERT_EQ(file.size(), 256u);
    std::vector<COLORREF> onWhite = file;
    for (COLORREF& c : onWhite)
      if (c == kClear) c = RGB(255, 255, 255);

    const LRESULT index = SendMessageA(toolbar, TB_COMMANDTOINDEX, static_cast<WPARAM>(p.command), 0);
    ASSERT_GE(index, 0);
    TBBUTTON button{};
    ASSERT_TRUE(SendMessageA(toolbar, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button)));
    EXPECT_EQ(PictureDrawn([&](HDC dc) { ImageList_Draw(images, button.iBitmap, dc, 0, 0, ILD_NORMAL); }), onWhite);
    ++buttons;

    HBITMAP row = menuPicture(p.command);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(PictureDrawn([&](HDC dc) {
                HDC source = CreateCompatibleDC(dc);
                HGDIOBJ old = SelectObject(source, row);
                BitBlt(dc, 0, 0, 16, 16, source, 0, 0, SRCCOPY);
                SelectObject(source, old);
                DeleteDC(source);
              }),
              file);
  }
  // Every button of the toolbar is in the table.
  size_t shown = 0;
  for (LRESULT i = 0, n = SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0); i < n; ++i) {
    TBBUTTON button{};
    SendMessageA(toolbar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button));
    if (button.idCommand) ++shown;
  }
  EXPECT_EQ(shown, buttons);
  SendMessageA(window, WM_CLOSE, 0, 0);
}

TEST_F(SymbolWindowTest, AForeignHostRecordIsRefusedWithQuestion142) {
  HMODULE module = LoadLibraryA("C:\\TarvoWin32\\Qv_Symbol.dll");
  ASSERT_NE(module, nullptr);
  auto main = reinterpret_cast<HWND (*)(ApplDllVezMu*)>(GetProcAddress(module, "SzimbolMain"));
  ASSERT_NE(main, nullptr);
  auto foreign = std::make_unique<ApplDllVezMu>(*host_);
  std::strcpy(foreign->VersionText, "V9.10");
  EXPECT_EQ(main(foreign.get()), nullptr);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "SzimbolMain", 0), 0);
  MSG msg{};
  EXPECT_TRUE(PeekMessageA(&msg, main_, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(FindWindowA("SzimbolCreate", nullptr), nullptr);
  FreeLibrary(module);
}

}  // namespace
