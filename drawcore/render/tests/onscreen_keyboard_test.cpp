// The on-screen keyboard driven headless: keys and editing buttons type into its edit
// and every change reaches the caller's field at once; OK keeps it, Cancel restores the
// earlier text; the layout, the title, the key faces and the enlarged preview.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cp1250.h"
#include "drawing_settings.h"
#include "render_fixture.h"
#include "onscreen_keyboard.h"
#include "spin_buttons.h"

namespace {

constexpr int kField = 501, kAnchor = 502, kNotify = 77;
constexpr int kBackspace = 34101, kHome = 34102, kEnd = 34103, kDelete = 34104;

int Key(uint8_t character) { return 10000 + character - 32; }

std::string Text(HWND window) {
  char text[512] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// What the caller heard: the field's text at each notification.
std::vector<std::string> g_Notified;

LRESULT CALLBACK CallerProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_COMMAND && lp == 0 && LOWORD(wp) == kNotify) g_Notified.push_back(Text(GetDlgItem(w, kField)));
  return DefWindowProcA(w, m, wp, lp);
}

int RunSteps(HWND dialog, const char*, void* context) {
  (*static_cast<std::function<void(HWND)>*>(context))(dialog);
  return AUTOMATION_DIALOG_DONE;
}

class KeyboardTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    library_ = BaseResourcesLoad();
    ASSERT_TRUE(library_);
    FontSlot& slot = host_->DrawingSettingsRecord->Fonts[2];
    std::snprintf(slot.Name, sizeof slot.Name, "Arial");
    slot.CharSetWanted = 238;
    WNDCLASSA wc{};
    wc.lpfnWndProc = CallerProc;
    wc.lpszClassName = "KeyboardCaller";
    RegisterClassA(&wc);
    caller_ = CreateWindowExA(0, "KeyboardCaller", "", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr,
                              nullptr, nullptr);
    CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 200, 20, caller_,
                    reinterpret_cast<HMENU>(static_cast<intptr_t>(kField)), nullptr, nullptr);
    CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 40, 50, 60, 20, caller_,
                    reinterpret_cast<HMENU>(static_cast<intptr_t>(kAnchor)), nullptr, nullptr);
    g_Notified.clear();
  }
  void TearDown() override {
    DestroyWindow(caller_);
    host_->BaseResourceInstance = nullptr;
    FreeLibrary(library_);
    RenderTest::TearDown();
  }
  void Answer(std::function<void(HWND)> steps) {
    steps_ = std::move(steps);
    AutomationAnswerDialog("KeyBoardBox", RunSteps, &steps_);
  }
  void FieldSet(const std::string& text) { SetDlgItemTextA(caller_, kField, text.c_str()); }
  std::string Field() { return Text(GetDlgItem(caller_, kField)); }
  int32_t Open() { return UsedVirtualKeyBord(caller_, 2, kAnchor, kField, kNotify); }

  HINSTANCE library_ = nullptr;
  HWND caller_ = nullptr;
  std::function<void(HWND)> steps_;
};

TEST_F(KeyboardTest, KeysTypeLiveIntoTheFieldAndOkKeepsTheText) {
  FieldSet("ab");
  std::string title;
  bool focusOnEdit = false;
  Answer([&](HWND d) {
    title = Text(d);
    for (int id : {Key('A'), kBackspace, Key('B'), kHome, Key('x'), kDelete, kEnd, Key(0xE1)})
      AutomationClick(d, id);
    focusOnEdit = GetFocus() == GetDlgItem(d, 305);
    AutomationClick(d, IDOK);
  });
  EXPECT_EQ(Open(), 1);
  const std::string typed = "xbB\xE1";
  EXPECT_EQ(Field(), typed);
  EXPECT_EQ(g_Notified, (std::vector<std::string>{"abA", "ab", "abB", "xabB", "xbB", typed}))
      << "the caller hears every change, and only changes";
  EXPECT_TRUE(focusOnEdit);
  EXPECT_EQ(title, std::string("Billentyűzet: Arial -Central European"_cp.c_str()));
}

TEST_F(KeyboardTest, CancelPutsTheWholeEarlierTextBackAfterLiveChanges) {
  const std::string earlier(200, 'q');  // longer than the keyboard's edit may grow by typing
  FieldSet(earlier);
  std::string live;
  Answer([&](HWND d) {
    AutomationClick(d, Key('Z'));  // refused: the text is over the limit already
    AutomationClick(d, kBackspace);
    live = Field();
    AutomationClick(d, IDCANCEL);
  });
  EXPECT_EQ(Open(), 0);
  EXPECT_EQ(live, std::string(199, 'q')) << "a longer text is not cut when it changes";
  EXPECT_EQ(Field(), earlier);
  ASSERT_FALSE(g_Notified.empty());
  EXPECT_EQ(g_Notified.back(), earlier) << "the caller hears the restored text";
}

TEST_F(KeyboardTest, TheEditTakesAtMost127TypedCharacters) {
  int limit = 0;
  Answer([&](HWND d) {
    for (int i = 0; i < 130; ++i) AutomationClick(d, Key('0' + i % 10));
    limit = GetWindowTextLengthA(GetDlgItem(d, 305));
    AutomationClick(d, IDOK);
  });
  EXPECT_EQ(Open(), 1);
  EXPECT_EQ(limit, 127);
  EXPECT_EQ(Field().size(), 127u);
}

TEST_F(KeyboardTest, KeysLieInA28By8GridWithTheEditingLineUnderThemAtTheAnchor) {
  RECT anchor{}, dialog{}, first{}, last{}, edit{}, ok{}, del{}, client{};
  Answer([&](HWND d) {
    GetWindowRect(d, &dialog);
    GetClientRect(d, &client);
    auto at = [&](int id, RECT* r) {
      GetWindowRect(GetDlgItem(d, id), r);
      MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(r), 2);
    };
    at(10000, &first);
    at(10223, &last);
    at(305, &edit);
    at(IDOK, &ok);
    at(kDelete, &del);
  });
  GetWindowRect(GetDlgItem(caller_, kAnchor), &anchor);
  EXPECT_EQ(Open(), 0);
  const int frame = GetSystemMetrics(SM_CXDLGFRAME);
  EXPECT_EQ(first.left, frame);
  EXPECT_EQ(first.top, frame);
  EXPECT_EQ(first.right - first.left, 30);
  EXPECT_EQ(last.left, frame + 27 * 31);
  EXPECT_EQ(last.top, frame + 7 * 31);
  EXPECT_GT(edit.top, last.bottom);
  EXPECT_EQ(del.right, last.right) << "the editing line ends with the keys";
  EXPECT_EQ(ok.right, last.right);
  EXPECT_GT(ok.top, edit.bottom);
  EXPECT_EQ(client.right, last.right + frame) << "sized to the keys";
  EXPECT_EQ(dialog.left, anchor.left);
  EXPECT_EQ(dialog.top, anchor.top);

  // The text dialogs' keyboard opens below its anchor, and one near the screen's
  // corner stays on the screen.
  Answer([&](HWND d) { GetWindowRect(d, &dialog); });
  EXPECT_EQ(KeyboardForFont(caller_, kAnchor, kField, 0, "Times New Roman", 0), 0);
  EXPECT_EQ(dialog.left, anchor.left);
  EXPECT_EQ(dialog.top, anchor.bottom);
  MoveWindow(caller_, 1800, 1000, 400, 300, TRUE);
  KeyboardForFont(caller_, kAnchor, kField, 0, "Times New Roman", 0);
  EXPECT_LE(dialog.right, 1920);
  EXPECT_LE(dialog.bottom, 1080);
}

TEST_F(KeyboardTest, AnUnknownFaceIsNamedMissingInTheTitle) {
  std::string title;
  Answer([&](HWND d) { title = Text(d); });
  KeyboardForFont(caller_, kAnchor, kField, 0, "Nincs Ilyen", 238);
  EXPECT_EQ(title, std::string("Billentyűzet: Nincs Ilyen -Nincs ilyen betűtípus"_cp.c_str()));
}

TEST_F(KeyboardTest, KeysAreRaisedAndSinkWhilePressed) {
  COLORREF face = 0, outline = 0, edge = 0, pressedFace = 0, pressedOutline = 0;
  int ink = 0;
  Answer([&](HWND d) {
    HWND key = GetDlgItem(d, Key('W'));
    UpdateWindow(key);
    HDC dc = GetDC(key);
    face = GetPixel(dc, 4, 3) & 0xFFFFFF;
    outline = GetPixel(dc, 0, 0) & 0xFFFFFF;
    edge = GetPixel(dc, 29, 15) & 0xFFFFFF;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x) ink += (GetPixel(dc, x, y) & 0xFFFFFF) == 0;
    ReleaseDC(key, dc);
    SendMessageA(key, BM_SETSTATE, TRUE, 0);
    UpdateWindow(key);
    dc = GetDC(key);
    pressedFace = GetPixel(dc, 4, 3) & 0xFFFFFF;
    pressedOutline = GetPixel(dc, 0, 0) & 0xFFFFFF;
    ReleaseDC(key, dc);
  });
  Open();
  EXPECT_EQ(face, 0xe2e2e2u);
  EXPECT_EQ(outline, 0xffffffu);
  EXPECT_EQ(edge, 0x606060u);
  EXPECT_GT(ink, 20) << "the character in black";
  EXPECT_EQ(pressedFace, 0xcecece);
  EXPECT_EQ(pressedOutline, 0u);
}

TEST_F(KeyboardTest, RestingOnAKeyOpensAnEnlargedPreviewThatTypesAndAccepts) {
  state().BackgroundColor = RGB(255, 255, 255);
  UINT armed = 1;
  bool opened = false, closedOutside = false, stillOpen = false;
  RECT key{}, preview{};
  COLORREF frame = 0, back = 0;
  Answer([&](HWND d) {
    HWND button = GetDlgItem(d, Key('M'));
    const LPARAM move = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    SendMessageA(d, WM_SETCURSOR, reinterpret_cast<WPARAM>(button), move);
    const UINT delay = AutomationTimerInterval(d, 11000);
    SendMessageA(d, WM_TIMER, 11000, 0);
    armed = AutomationTimerInterval(d, 11000);
    HWND p = FindWindowA("FontExampleWnd", nullptr);
    opened = p && delay == 1250;
    if (!p) return;
    GetWindowRect(p, &preview);
    GetWindowRect(button, &key);
    UpdateWindow(p);
    HDC dc = GetDC(p);
    frame = GetPixel(dc, 1, 1) & 0xFFFFFF;
    back = GetPixel(dc, 5, 5) & 0xFFFFFF;
    ReleaseDC(p, dc);
    SetCursorPos(key.left + 3, key.top + 3);
    SendMessageA(p, WM_LBUTTONDOWN, MK_LBUTTON, 0);  // types the character
    SendMessageA(p, WM_MOUSEMOVE, 0, 0);
    stillOpen = IsWindow(p);
    SetCursorPos(key.right + 2, key.top);
    SendMessageA(p, WM_MOUSEMOVE, 0, 0);
    closedOutside = !IsWindow(p);
    // Over no key the armed timer is dropped.
    SendMessageA(d, WM_SETCURSOR, reinterpret_cast<WPARAM>(button), move);
    SendMessageA(d, WM_SETCURSOR, reinterpret_cast<WPARAM>(GetDlgItem(d, IDOK)), move);
    EXPECT_EQ(AutomationTimerInterval(d, 11000), 0u);
    // A double click types once more and accepts.
    SendMessageA(d, WM_SETCURSOR, reinterpret_cast<WPARAM>(button), move);
    SendMessageA(d, WM_TIMER, 11000, 0);
    p = FindWindowA("FontExampleWnd", nullptr);
    ASSERT_TRUE(p);
    SendMessageA(p, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    SendMessageA(p, WM_LBUTTONUP, 0, 0);
    SendMessageA(p, WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
  });
  EXPECT_EQ(Open(), 1);
  EXPECT_TRUE(opened);
  EXPECT_EQ(armed, 0u) << "the timer is killed when the preview opens";
  EXPECT_EQ(preview.right - preview.left, 4 * 30);
  EXPECT_EQ(preview.bottom - preview.top, 4 * 30);
  EXPECT_EQ((preview.left + preview.right) / 2, (key.left + key.right) / 2);
  EXPECT_EQ((preview.top + preview.bottom) / 2, (key.top + key.bottom) / 2);
  EXPECT_EQ(frame, 0x808080u);
  EXPECT_EQ(back, 0xffffffu);
  EXPECT_TRUE(stillOpen) << "the mouse is still over the key";
  EXPECT_TRUE(closedOutside);
  EXPECT_EQ(Field(), "MM");
  EXPECT_EQ(FindWindowA("FontExampleWnd", nullptr), nullptr);
}

TEST_F(KeyboardTest, HelpShowsItsTopicAndAStrangeCommandBeeps) {
  Answer([&](HWND d) {
    AutomationClick(d, 2082);
    SendMessageA(d, WM_HELP, 0, 0);
    SendMessageA(d, WM_COMMAND, 999, 0);
  });
  ShellLogClear();
  Open();
  ASSERT_EQ(ShellLogCount(), 2);
  char entry[256];
  ShellLogGet(0, entry, sizeof entry);
  EXPECT_NE(std::string(entry).find("ReveRozara.chm 15 336"), std::string::npos) << entry;
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
}

}  // namespace
