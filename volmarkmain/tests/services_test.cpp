// The shell's services to the modules: the electrical message box, the date format and
// the paper size text, the Hungarian text comparison and the difference query.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "cp1250.h"
#include "drawing_settings.h"
#include "list_control.h"
#include "services/text_block_slots.h"
#include "platform_paths.h"
#include "volmark_fixture.h"

#define VM(name) Export<decltype(&name)>(#name)

namespace {

TEST_F(VolmarkTest, TheMessageBoxAnswersByItsButtonSetAndShowsTextsAsGiven) {
  Start();
  auto box = VM(VolmarkBoxQuestion);
  struct Case {
    int32_t type;
    int button;
    int32_t result;
  } cases[] = {{4, IDOK, IDYES}, {4, 7, IDNO}, {4, IDCANCEL, IDNO}, {3, IDCANCEL, IDCANCEL},
               {3, IDOK, IDYES}, {1, IDOK, IDOK}, {0, IDOK, IDOK}};
  for (const Case& c : cases) {
    AnswerBox(c.button);
    EXPECT_EQ(box(window_, nullptr, -1, "Kérdés 100% biztos?"_cp.c_str(), 32, c.type), c.result) << c.type << c.button;
  }
  // The text of id -1 stands as given, a "%" too; no owner: nothing shown.
  std::string text;
  AutomationAnswerDialog("VolmarkBox", [](HWND dialog, const char*, void* out) {
    char buffer[128] = {};
    AutomationGetText(dialog, 1656, buffer, sizeof buffer);
    *static_cast<std::string*>(out) = buffer;
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &text);
  box(window_, nullptr, -1, "100%s kész"_cp.c_str(), 64, 0);
  EXPECT_EQ(text, "100%s kész");
  box(window_, ell()->ResourceInstance, 1003, "Wirograph.Dll", 16, 0);
  EXPECT_NE(text.find("Wirograph.Dll"), std::string::npos);
  EXPECT_EQ(box(nullptr, nullptr, -1, "x", 16, 0), 0);
}

// A box nobody answers by name is logged with its text and answered as a message box:
// by a script's answer to its text, else as Escape ends it.
TEST_F(VolmarkTest, TheMessageBoxIsLoggedWithItsTextAndAnsweredByIt) {
  Start();
  auto box = VM(VolmarkBoxQuestion);
  AutomationAnswerDialog("VolmarkBox", nullptr, nullptr);
  struct Case {
    int32_t type;
    int32_t result;
  } cases[] = {{0, IDOK}, {1, IDCANCEL}, {3, IDCANCEL}, {4, IDNO}};
  for (const Case& c : cases) {
    const std::string text = "Doboz " + std::to_string(c.type) + ": törli a lapot?";
    const int from = AutomationLogCount();
    EXPECT_EQ(box(window_, nullptr, -1, cp1250::FromUtf8(text).c_str(), 32, c.type), c.result) << c.type;
    EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, text.c_str(), from), from) << c.type;
  }
  // The entry holds the icon the box shows: the stop, question and information codes,
  // any other code the system's own icon.
  for (const auto& [code, flag] : {std::pair{16, MB_ICONSTOP}, std::pair{32, MB_ICONQUESTION},
                                   std::pair{64, MB_ICONINFORMATION}, std::pair{0, MB_USERICON}}) {
    const int from = AutomationLogCount();
    box(window_, nullptr, -1, "Ikon?", code, 4);
    const int entry = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Ikon?", from);
    AutomationEvent event{};
    ASSERT_TRUE(AutomationLogGet(entry, &event)) << code;
    EXPECT_EQ(event.flags & MB_ICONMASK, flag) << code;
    EXPECT_EQ(event.flags & MB_TYPEMASK, MB_YESNO) << code;
  }
  // A file's drive path fills its message as the place on this computer the designer's
  // file manager finds; the text itself, with no message of its own, is shown as given.
  const int from = AutomationLogCount();
  box(window_, nullptr, 1, "C:\\TarvoWin32\\Nincs.Inf", 64, 0);
  AutomationEvent shown{};
  ASSERT_TRUE(AutomationLogGet(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Nincs.Inf", from), &shown));
  EXPECT_STREQ(shown.text, PlatformShownPath(drive_.Linux("TarvoWin32/Nincs.Inf")).c_str());
  AutomationAnswerMessageBox("törli a lapot", IDYES);
  EXPECT_EQ(box(window_, nullptr, -1, "Valóban törli a lapot?"_cp.c_str(), 32, 4), IDYES);
  AutomationAnswerMessageBox("Folytatja", IDCANCEL);
  EXPECT_EQ(box(window_, nullptr, -1, "Folytatja?"_cp.c_str(), 32, 3), IDCANCEL);
}

TEST_F(VolmarkTest, TheMessageBoxWidensForALongPathInsteadOfCuttingIt) {
  Start();
  auto box = VM(VolmarkBoxQuestion);
  struct Seen {
    int textWidth = 0, needed = 0, boxWidth = 0;
  } seen;
  AutomationAnswerDialog("VolmarkBox", [](HWND dialog, const char*, void* out) {
    auto* s = static_cast<Seen*>(out);
    HWND text = GetDlgItem(dialog, 1656);
    RECT r{}, d{};
    GetClientRect(text, &r);
    GetWindowRect(dialog, &d);
    char buffer[512] = {};
    GetWindowTextA(text, buffer, sizeof buffer);
    // The widest line the text has at the control's width.
    RECT calc{0, 0, r.right, 0};
    HDC dc = GetDC(text);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(text, WM_GETFONT, 0, 0)));
    DrawTextA(dc, buffer, -1, &calc, DT_CALCRECT | DT_WORDBREAK);
    SelectObject(dc, old);
    ReleaseDC(text, dc);
    *s = {r.right, calc.right, d.right - d.left};
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  box(window_, nullptr, -1,
      "A körvezetékek elhelyezésének munkaállománya "
      "(C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\BusWire.Inf) nem található."_cp.c_str(),
      64, 0);
  EXPECT_GT(seen.textWidth, 0);
  EXPECT_LE(seen.needed, seen.textWidth) << "the path fits on its line";
  EXPECT_GT(seen.boxWidth, seen.textWidth);
}

TEST_F(VolmarkTest, DatesFollowTheLanguageOrderAndPaperSizesTheirTable) {
  Start();
  auto date = VM(DateString);
  SYSTEMTIME t{};
  t.wYear = 2024;
  t.wMonth = 3;
  t.wDay = 7;
  t.wHour = 9;
  t.wMinute = 5;
  t.wSecond = 2;
  t.wMilliseconds = 45;
  char out[64];
  EXPECT_EQ(date(out, t, 4), 11);
  EXPECT_STREQ(out, "2024.03.07.");
  date(out, t, 17);
  EXPECT_STREQ(out, "2024.03.07. 09:05:02':045''");
  host_->SystemOptionBits |= 0x100000;
  date(out, t, 8);
  EXPECT_STREQ(out, "07.03.2024. 09:05");
  EXPECT_EQ(date(out, t, 1), 0);
  auto size = VM(WriteDrawigSizeText);
  struct Case {
    int16_t w, h;
    const char* text;
  } cases[] = {{297, 210, "A4 297x210mm"}, {840, 1188, "A0 840x1188mm"}, {400, 300, "400x300mm"}, {0, 0, "............."}};
  for (const Case& c : cases) {
    host_->DrawingSettingsRecord->PaperWidth = c.w;
    host_->DrawingSettingsRecord->PaperHeight = c.h;
    size(out, sizeof out);
    EXPECT_STREQ(out, c.text);
  }
  size(out, 5);
  EXPECT_STREQ(out, "............."_cp.c_str() + 9);
}

TEST_F(VolmarkTest, TextsCompareFoldedByTheHungarianLettersOnly) {
  Start();
  auto same = VM(IsTextIndentical);
  auto in = VM(IsTextInText);
  EXPECT_EQ(same("álmos ŐZ"_cp.c_str(), "ÁLMOS őz"_cp.c_str(), 0), 1);
  EXPECT_EQ(same("álmos"_cp.c_str(), "Álmos"_cp.c_str(), 1), 0);
  EXPECT_EQ(same("ä"_cp.c_str(), "Ä"_cp.c_str(), 0), 0);  // not one of the 35 letters
  EXPECT_EQ(in("Tőzsde"_cp.c_str(), "TŐZS"_cp.c_str(), 0), 0);
  EXPECT_EQ(in("Tőzsde"_cp.c_str(), "TŐZS"_cp.c_str(), 1), 1);
  EXPECT_EQ(in("abc", "", 1), 0);
  auto fill = VM(FillBytesChecked);
  char block[4] = {1, 1, 1, 1};
  fill(block, 7, 0);
  fill(block, 7, -3);
  EXPECT_EQ(block[0], 1);
  fill(block, 7, 2);
  EXPECT_EQ(block[1], 7);
  EXPECT_EQ(block[2], 1);
  // The difference display: without a comparison folder only the shared start bit counts.
  auto differs = VM(IsDiffrent);
  EXPECT_EQ(differs(0), 0);
  EXPECT_EQ(differs(0x10000), 1);
  Stop();
  Start("[system]\r\nDiffrent=Yes\r\n[Diffrent]\r\nPath=C:\\Regi\\\r\n");
  EXPECT_EQ(VM(IsDiffrent)(0), 1);
  EXPECT_EQ(VM(IsDiffrent)(4), 1);
  EXPECT_EQ(VM(IsDiffrent)(8), 0);
}

// The words the modules' walks, lists and progress lines take from the shell come whole
// into the smallest buffer a reader gives them (a text cut there is what the designer
// would see), and the device word stands where the modules read it in the text block.
TEST_F(VolmarkTest, TheModulesWordsComeWholeIntoTheBuffersTheirReadersGive) {
  Start();
  auto text = VM(ElSysString);
  const struct {
    int32_t id, size;
    const char* utf8;
  } words[] = {
      {109, 13, "Nincs tipusa"},     {158, 12, "Készülék..."},        {159, 29, "Szerelésihely sorkapocs:...."},
      {160, 8, "Léc:..."},           {163, 9, "Típus..."},             {164, 13, "Sorkapocs..."},
      {1281, 20, "Átmenő kapocs"},   {1282, 20, "Földelő kapocs"},     {1283, 20, "Biztosítós kapocs"},
      {1284, 20, "Szakaszolós kapocs"}, {1285, 20, "Optikai csatlakozó"}, {176, 20, "Biztosítós kapocs"},
      {177, 20, "Szakaszolós kapocs"}, {517, 20, "Optikai csatlakozó"},
      // The floating menu keeps its own texts beside the terminal functions.
      {174, 9, "Eldob   "},          {175, 11, "Kilépés   "},
      // The plan analysis's log heading and the progress of its total generations.
      {301, 160, "Szerelési tervek generálása."}, {302, 160, "dBase listák generálása."},
      {303, 160, "Generálás..."},
      // The plain "none" and "there is" of the tool windows' rows ("- Nincs" for a symbol
      // without a colour of its own or a connection without its wire), the disabled
      // direction box and the marker list's outline column.
      {318, 16, "Nincs"},            {319, 14, "Van"},
  };
  for (const auto& w : words) {
    char buffer[64] = {};
    text(w.id, buffer, w.size);
    EXPECT_EQ(std::string(buffer), cp1250::FromUtf8(w.utf8)) << w.id;
  }
  EXPECT_STREQ(reinterpret_cast<const char*>(ell()->TextBlock) + 677, "Készülék..."_cp.c_str());
  // The plan kind names, 20 characters each in their 21-byte slots from 5061: the stamp
  // editor names its kinds by them, the page captions their plan kinds.
  EXPECT_STREQ(reinterpret_cast<const char*>(ell()->TextBlock) + 5061, "Áramútterv 1. lap"_cp.c_str());
  EXPECT_STREQ(reinterpret_cast<const char*>(ell()->TextBlock) + 5061 + 21 * 19, "Anyaglista lapjai"_cp.c_str());
  EXPECT_STREQ(reinterpret_cast<const char*>(ell()->TextBlock) + 926, "Nincs");
  EXPECT_STREQ(reinterpret_cast<const char*>(ell()->TextBlock) + 942, "Van");
  // The element information window's titles, kinds and row texts at the offsets the
  // modules read them by.
  const struct {
    int32_t offset;
    const char* utf8;
  } window[] = {{643, "Egyvonalas szöveg"},   {696, "Katalógus szimbólum"}, {721, "Szerelési hely"},
                {740, "szekrény"},            {757, "Sorkapocsléc"},        {782, "Áramutas szimbólum"},
                {811, "Egyvonalas szimbólum"}, {842, "Szerelési hely szimbólum"}, {999, "Nincs adat"},
                {1070, "Részletek"},          {1090, "Készülék"}};
  for (const auto& w : window)
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ell()->TextBlock) + w.offset), cp1250::FromUtf8(w.utf8))
        << w.offset;
  // The plan texts: the rail label that names an unnamed strip of a panel on its pages
  // and in the potential list; a fitting plan's marks for a page connection partner that
  // cannot be read and for a core's connection error.
  const struct {
    int32_t id, size;
    const char* utf8;
  } plan[] = {{136, 10, "Panel:..."}, {137, 64, "Ismeretlen!"}, {138, 64, "??"}, {148, 19, "Kapcsolat hiba!..."}};
  for (const auto& w : plan) {
    char buffer[64] = {};
    VM(PlanString)(w.id, buffer, w.size);
    EXPECT_EQ(std::string(buffer), cp1250::FromUtf8(w.utf8)) << w.id;
  }
}

// Every slot of the electrical text block has its text in the shell's string table, and
// the whole text fits the slot: a text cut at its slot's end, or a slot left blank, shows
// a mangled or empty caption in every module that reads it.
TEST_F(VolmarkTest, EverySlotOfTheElectricalTextBlockHasAWholeText) {
  Start();
  ASSERT_NE(ell()->ResourceInstance, nullptr);
  int32_t offset = 0;
  for (const volmark::TextSlot& slot : volmark::kTextSlots) {
    char text[512] = {};
    const int length = LoadStringA(ell()->ResourceInstance, static_cast<UINT>(slot.id), text, sizeof text);
    EXPECT_GT(length, 0) << "id " << slot.id << " at offset " << offset << " has no text";
    EXPECT_LT(length, slot.length) << "id " << slot.id << " at offset " << offset << " is cut: \"" << text << "\"";
    EXPECT_STREQ(reinterpret_cast<const char*>(ell()->TextBlock) + offset, text) << "id " << slot.id;
    offset += slot.length;
  }
  EXPECT_EQ(offset, ELL_TEXT_BLOCK_SIZE);
}

}  // namespace

namespace {

TEST_F(VolmarkTest, TooltipSettingsAreReadClampedAndWrittenBackWhenChanged) {
  WriteFile("TarvoWin32/UserSettings/User.ini", "[ToolTip]\r\nOnOff=1\r\nTime=20000\r\nTextColor=255\r\n");
  Start();
  int32_t mode[3] = {};
  EXPECT_EQ(VM(GetToolTipMod)(mode), 10000);
  EXPECT_EQ(mode[0], 0xE8FCF8);
  EXPECT_EQ(mode[1], 255);
  EXPECT_EQ(VM(GetToolTipState)(), 1);
  mode[2] = 400;
  VM(SetToolTipMod)(mode);
  VM(SetToolTipState)(0);
  int marker = 0;
  EXPECT_EQ(VM(SetModulRc)(reinterpret_cast<HINSTANCE>(&marker)), reinterpret_cast<HINSTANCE>(&marker));
  EXPECT_EQ(VM(GetModulRc)(), reinterpret_cast<HINSTANCE>(&marker));
  Stop();
  const std::string ini = ReadFile("TarvoWin32/UserSettings/User.ini");
  EXPECT_NE(ini.find("Time=400"), std::string::npos) << ini;
  EXPECT_NE(ini.find("OnOff=0"), std::string::npos) << ini;
  EXPECT_NE(ini.find("TextColor=255"), std::string::npos) << ini;
  EXPECT_EQ(ini.find("BackColor"), std::string::npos) << "an unchanged default is not written";
}

}  // namespace

namespace {

int32_t Ip(uint8_t first, uint8_t second, uint8_t additional = 0, uint8_t supplementary = 0) {
  return static_cast<int32_t>(first | second << 8 | additional << 16 | static_cast<uint32_t>(supplementary) << 24);
}

TEST_F(VolmarkTest, ProtectionRatingsReadAsTheirCodeAndCompareByTheirDigits) {
  Start();
  auto text = VM(IPTextSet);
  struct Case {
    int32_t rating;
    const char* shown;
    int32_t letter;
  } texts[] = {{Ip(6, 7), "IP56", 0},          {Ip(7, 10, 0, 'K'), "IP69K", 'K'}, {Ip(5, 6, 0, 'K'), "IP45", 0},
               {0, "IPXX", 0},                 {Ip(5, 6, 'A'), "IP45A", 0},       {Ip(5, 6, 'A', 'H'), "IP45AH", 'H'},
               {Ip(0, 9, 0, 'W'), "IPX8W", 'W'}};
  for (const Case& c : texts) {
    char buffer[7];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(text(c.rating, buffer, sizeof buffer), c.letter) << c.shown;
    EXPECT_STREQ(buffer, c.shown);
  }
  auto compare = VM(IPCompare);
  struct Pair {
    int32_t first, second, result;
  } pairs[] = {{Ip(7, 6), Ip(6, 5), 1},  {Ip(7, 5), Ip(6, 5), 2},  {Ip(6, 6), Ip(6, 5), 3},  {Ip(6, 5), Ip(7, 6), -1},
               {Ip(5, 6), Ip(6, 5), -2}, {Ip(7, 5), Ip(6, 6), -3}, {Ip(6, 5, 'A'), Ip(6, 5, 0, 'H'), 0},
               {Ip(0, 5), Ip(1, 5), -2}};
  for (const Pair& p : pairs) EXPECT_EQ(compare(p.first, p.second), p.result) << p.first << " " << p.second;
}

struct IpClicks {
  std::vector<int> controls;
  int end;
  std::string shown;
};

TEST_F(VolmarkTest, TheProtectionDialogStoresTheChoiceOnlyOnOk) {
  Start();
  auto set = VM(IPSet);
  for (int end : {IDCANCEL, IDOK}) {
    // Opened on IP54: the digit 6, the letter A and K clicked (K not shown with 6 and 4).
    IpClicks clicks{{32108, 32201 + 1, 32211 + 5}, end, {}};
    AutomationAnswerDialog("IPSetBox", [](HWND dialog, const char*, void* data) {
      IpClicks& c = *static_cast<IpClicks*>(data);
      for (int id : c.controls) AutomationClick(dialog, id);
      char buffer[16] = {};
      AutomationGetText(dialog, 2102, buffer, sizeof buffer);
      c.shown = buffer;
      AutomationClick(dialog, c.end);
      return AUTOMATION_DIALOG_DONE;
    }, &clicks);
    int32_t rating = Ip(6, 5);
    EXPECT_EQ(set(window_, 0, &rating), end == IDOK ? 1 : 0);
    EXPECT_EQ(clicks.shown, "IP64A");
    EXPECT_EQ(rating, end == IDOK ? Ip(7, 5, 'A', 'K') : Ip(6, 5)) << end;
  }
}

}  // namespace

namespace {

// A dialog stand-in with six buttons (ids 101-106) on the test's main window.
struct TipDialog {
  HWND dialog;
  HWND controls[6];
  explicit TipDialog(HWND owner) {
    dialog = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, owner, nullptr, nullptr, nullptr);
    for (int i = 0; i < 6; ++i)
      controls[i] = CreateWindowExA(0, "BUTTON", "x", WS_CHILD | WS_VISIBLE, 10, 10 + 30 * i, 80, 24, dialog,
                                    reinterpret_cast<HMENU>(static_cast<intptr_t>(101 + i)), nullptr, nullptr);
  }
  ~TipDialog() { DestroyWindow(dialog); }
  WPARAM Over(int i) const { return reinterpret_cast<WPARAM>(controls[i]); }
};

LPARAM MouseMoveOverClient() { return MAKELPARAM(HTCLIENT, WM_MOUSEMOVE); }

TEST_F(VolmarkTest, DialogTipsArmOnTheControlUnderTheMouseAndDoNothingWhileOff) {
  Start();
  TipDialog d(window_);
  ToolTipList list{};
  VM(SetToolTipState)(0);
  VM(SetToolTipWindow)(&list, d.dialog, 101, 5, 1);
  VM(CallToolTipWindow)(&list, d.dialog, d.Over(0), MouseMoveOverClient());
  EXPECT_EQ(list.Count, 0);
  EXPECT_EQ(AutomationTimerInterval(d.dialog, TOOLTIP_TIMER), 0u);
  VM(SetToolTipState)(1);
  for (int i = 0; i < 6; ++i) VM(SetToolTipWindow)(&list, d.dialog, 101 + i, 1000 + i, 0);
  EXPECT_EQ(list.Count, 6);
  VM(CallToolTipWindow)(&list, d.dialog, d.Over(1), MouseMoveOverClient());
  EXPECT_EQ(list.Current, 2);
  VM(CallToolTipWindow)(&list, d.dialog, d.Over(4), MouseMoveOverClient());
  EXPECT_EQ(list.Current, 5);
  EXPECT_EQ(AutomationTimerInterval(d.dialog, TOOLTIP_TIMER), 750u);
  // Another hit test, or a button message rather than a move: nothing changes.
  VM(CallToolTipWindow)(&list, d.dialog, d.Over(0), MAKELPARAM(HTCAPTION, WM_MOUSEMOVE));
  VM(CallToolTipWindow)(&list, d.dialog, d.Over(0), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
  EXPECT_EQ(list.Current, 5);
  // A window that is not listed disarms.
  VM(CallToolTipWindow)(&list, d.dialog, reinterpret_cast<WPARAM>(d.dialog), MouseMoveOverClient());
  EXPECT_EQ(list.Current, 0);
  EXPECT_EQ(AutomationTimerInterval(d.dialog, TOOLTIP_TIMER), 0u);
  const ToolTipList before = list;
  VM(SetToolTipWindowTextId)(&list, d.dialog, 77);
  EXPECT_EQ(std::memcmp(&before, &list, sizeof list), 0);
  VM(SetToolTipWindowTextId)(&list, d.controls[2], 77);
  EXPECT_EQ(+list.TextIds[2], 77);
  // A 49th control is not listed.
  ToolTipList full{};
  for (int i = 0; i < 50; ++i) VM(SetToolTipWindow)(&full, d.dialog, 101, i, 0);
  EXPECT_EQ(full.Count, TOOLTIP_LIST_MAX);
  VM(DestroyToolTipWindow)(&list, d.dialog);
  const ToolTipList zero{};
  EXPECT_EQ(std::memcmp(&zero, &list, sizeof list), 0);
}

TEST_F(VolmarkTest, AFreeTextTipFitsItsLinesAndStaysOnTheScreen) {
  Start();
  TipDialog d(window_);
  ToolTipList list{};
  VM(SetToolTipWindow)(&list, nullptr, 0, 0, 3);
  list.Current = 1;
  VM(SetToolTipText)("");
  VM(CallTimerToolTipWindow)(&list, d.dialog);
  EXPECT_EQ(+list.TipWindow, nullptr) << "an empty free text shows no tip";
  auto heightOf = [&](const char* text, int x, int y) {
    VM(SetToolTipText)(text);
    SetCursorPos(x, y);
    VM(CallTimerToolTipWindow)(&list, d.dialog);
    EXPECT_NE(+list.TipWindow, nullptr);
    RECT r{};
    GetWindowRect(list.TipWindow, &r);
    RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    EXPECT_TRUE(r.left >= screen.left && r.top >= screen.top && r.right <= screen.right && r.bottom <= screen.bottom)
        << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    return r.bottom - r.top;
  };
  const int one = heightOf("Egy sor", 200, 200);
  const int two = heightOf("Első sor\nMásodik sor", GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
  EXPECT_GT(two, one);
  // A move over the tip closes it; the list's handle goes at the next change.
  SendMessageA(list.TipWindow, WM_MOUSEMOVE, 0, 0);
  EXPECT_FALSE(IsWindow(list.TipWindow));
  VM(CloseToolTipWindow)(&list, d.dialog);
  EXPECT_EQ(+list.TipWindow, nullptr);
  EXPECT_EQ(list.Current, 0);
}

}  // namespace

namespace {

TEST_F(VolmarkTest, AListDialogsSystemMenuGetsTheEntryThatRestoresItsColumns) {
  Start();
  HWND dialog = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 200, 100, window_, nullptr,
                                nullptr, nullptr);
  VM(SetDlgSysMenu)(dialog);
  HMENU menu = GetSystemMenu(dialog, FALSE);
  char text[64] = {};
  GetMenuStringA(menu, 0, text, sizeof text, MF_BYPOSITION);
  EXPECT_EQ(GetMenuItemID(menu, 0), 1006u);
  EXPECT_STREQ(text, "Oszlopszélességek alapértékre"_cp.c_str());
  EXPECT_TRUE(GetMenuState(menu, 1, MF_BYPOSITION) & MF_SEPARATOR);
  DestroyWindow(dialog);
}

}  // namespace

namespace {

constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";

// A dialog stand-in with a report list (id 1651) of three columns and five rows.
struct SortDialog {
  HWND dialog;
  HWND list;
  SortDialog(HWND owner) {
    dialog = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 300, owner, nullptr, nullptr, nullptr);
    list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT, 0, 0, 380, 280, dialog,
                           reinterpret_cast<HMENU>(1651), nullptr, nullptr);
  }
  ~SortDialog() { DestroyWindow(dialog); }
  void Fill(const std::vector<std::vector<std::string>>& rows) {
    for (size_t r = 0; r < rows.size(); ++r) {
      LVITEMA item{};
      item.mask = LVIF_TEXT | LVIF_PARAM;
      item.iItem = static_cast<int>(r);
      item.lParam = static_cast<LPARAM>(100 + r);
      item.pszText = const_cast<char*>(rows[r][0].c_str());
      SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
      for (size_t c = 1; c < rows[r].size(); ++c) {
        item.iSubItem = static_cast<int>(c);
        item.pszText = const_cast<char*>(rows[r][c].c_str());
        SendMessageA(list, LVM_SETITEMTEXTA, r, reinterpret_cast<LPARAM>(&item));
      }
    }
  }
  std::string Column(int column) const {
    std::string out;
    for (int r = 0; r < ListView_GetItemCount(list); ++r) {
      char text[64] = {};
      ListView_GetItemText(list, r, column, text, sizeof text);
      out += std::string(out.empty() ? "" : ",") + text;
    }
    return out;
  }
  int Image(int column) const {
    LVCOLUMNA c{};
    c.mask = LVCF_IMAGE;
    SendMessageA(list, LVM_GETCOLUMNA, column, reinterpret_cast<LPARAM>(&c));
    return c.iImage;
  }
  NMLISTVIEW Click(int column) const {
    NMLISTVIEW n{};
    n.hdr.hwndFrom = list;
    n.hdr.idFrom = 1651;
    n.hdr.code = LVN_COLUMNCLICK;
    n.iItem = -1;
    n.iSubItem = column;
    return n;
  }
};

ListControlDesc Record(const char* section) {
  ListControlDesc r{};
  std::snprintf(r.name, sizeof r.name, "%s", section);
  r.columnCount = 3;
  r.controlId = 1651;
  for (int i = 0; i < 3; ++i) r.storedWidths[i] = 80;
  return r;
}

const std::vector<std::vector<std::string>> kRows = {{"béka"_cp.c_str(), "3", "Kovács"_cp.c_str()},
                                                     {"alma", "1", "ács"_cp.c_str()},
                                                     {"Cica", "5", "Bíró"_cp.c_str()},
                                                     {"ág"_cp.c_str(), "2", "ÁBEL"_cp.c_str()},
                                                     {"Dió"_cp.c_str(), "4", "zsák"_cp.c_str()}};

TEST_F(VolmarkTest, AColumnListSortsByItsStoredColumnAndKeepsTheUsersLastClick) {
  WriteFile("TarvoWin32/UserSettings/UserList.ini", "[Anyagok]\r\nSortColumn=2\r\nSorting=-\r\nButton1=120\r\n");
  Start();
  SortDialog d(window_);
  ListControlDesc record = Record("Anyagok");
  ListColumnSortState state{};
  state.sortable[0] = state.sortable[2] = 1;
  ListControlDesc* r = &record;
  ASSERT_EQ(VM(ListViewSetColumnWidhtIconColumn)(d.dialog, nullptr, r, &state, kUserList), d.list);
  EXPECT_EQ(state.sortColumn, 2);
  EXPECT_EQ(state.direction, 2);
  // The user's width is the column's current one; the stored width stays the default.
  EXPECT_EQ(record.currentWidths[1], 120);
  EXPECT_EQ(record.storedWidths[1], 80);
  EXPECT_EQ(d.Image(2), 1) << "the reverse of the stored order until the rows are sorted";
  d.Fill(kRows);
  VM(SetCompareListItemsHwnd)(d.list);
  VM(SetOnColumnClickColumn)(d.list, r, &state);
  // Only a to z fold; accented letters sort by their codes, after the plain ones.
  EXPECT_EQ(d.Column(2), "ács,ÁBEL,zsák,Kovács,Bíró"_cp.c_str());
  EXPECT_EQ(d.Image(2), 2);
  NMLISTVIEW click = d.Click(0);
  VM(OnColumnClickColumn)(&click, r, &state, 1);
  EXPECT_EQ(d.Column(0), "ág,Dió,Cica,béka,alma"_cp.c_str()) << "another column keeps the descending order";
  EXPECT_EQ(d.Image(0), 2);
  EXPECT_EQ(d.Image(2), 0);
  VM(OnColumnClickColumn)(&click, r, &state, 1);
  EXPECT_EQ(d.Column(0), "alma,béka,Cica,Dió,ág"_cp.c_str());
  EXPECT_EQ(state.direction, 1);
  VM(SaveListControlSortSetColumn)("Anyagok", &state, kUserList);
  const std::string ini = ReadFile("TarvoWin32/UserSettings/UserList.ini");
  EXPECT_NE(ini.find("SortColumn=0"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Sorting=+"), std::string::npos) << ini;
  // Nothing changed since: the file is not touched.
  WriteFile("TarvoWin32/UserSettings/UserList.ini", "");
  VM(SaveListControlSortSetColumn)("Anyagok", &state, kUserList);
  EXPECT_EQ(ReadFile("TarvoWin32/UserSettings/UserList.ini"), "");
}

TEST_F(VolmarkTest, StoredSortSettingsOutsideTheirRangeAreNotTaken) {
  WriteFile("TarvoWin32/UserSettings/UserList.ini",
            "[Oszlop]\r\nSortColumn=1\r\nSorting=x\r\n[Elso]\r\nSorting=7\r\n[Masodik]\r\nSorting=2\r\n");
  Start();
  ListControlDesc record = Record("Oszlop");
  ListColumnSortState state{};
  state.sortable[0] = state.sortable[2] = 1;
  state.direction = 1;
  VM(LoadListControlSortSetColumn)(&record, &state, kUserList);
  EXPECT_EQ(state.sortColumn, 0) << "column 1 does not sort";
  EXPECT_EQ(state.direction, 0) << "an unknown sign gives no order";
  ListSortState first{0, 1, 0};
  EXPECT_EQ(VM(LoadListControlSortSet)("Elso", &first, kUserList), 1) << "7 keeps the direction";
  // The first-column model: the stored descending order comes back with the first sort.
  SortDialog d(window_);
  ListControlDesc second = Record("Masodik");
  ListSortState sort{};
  VM(ListViewSetColumnWidhtIcon)(d.dialog, nullptr, &second, &sort, kUserList);
  d.Fill(kRows);
  VM(SetCompareListItemsHwnd)(d.list);
  EXPECT_EQ(VM(SetOnColumnClick)(d.list, 0, &sort), 2);
  EXPECT_EQ(d.Column(0), "ág,Dió,Cica,béka,alma"_cp.c_str());
  NMLISTVIEW other = d.Click(1);
  EXPECT_EQ(VM(OnColumnClick)(&other, &sort), 0) << "only the first column sorts";
}

}  // namespace
