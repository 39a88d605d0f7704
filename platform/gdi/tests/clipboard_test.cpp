// The clipboard: ownership, formats, movable memory, bitmaps, and sharing with another
// process through the store under the drive root.
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "gdi_fixture.h"
#include "temp_drive.h"

namespace {

HGLOBAL Text(const char* text) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
  std::strcpy(static_cast<char*>(GlobalLock(h)), text);
  GlobalUnlock(h);
  return h;
}

std::string Read(HANDLE h) {
  if (!h) return "(none)";
  std::string s(static_cast<const char*>(GlobalLock(h)));
  GlobalUnlock(h);
  return s;
}

// Runs `body` in a child process; its exit code.
template <class F>
int InChild(F body) {
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Clipboard, CopyAndPasteWithinAndBetweenProcesses) {
  TempDrive drive;
  const UINT custom = RegisterClipboardFormatA("Tarvo Elements");
  EXPECT_GE(custom, 0xC000u);
  EXPECT_EQ(RegisterClipboardFormatA("tarvo elements"), custom);  // names ignore case
  EXPECT_NE(RegisterClipboardFormatA("Other"), custom);
  EXPECT_EQ(RegisterClipboardFormatA(""), 0u);

  EXPECT_EQ(SetClipboardData(CF_TEXT, Text("x")), nullptr);  // not open
  ASSERT_TRUE(OpenClipboard(nullptr));
  ASSERT_TRUE(EmptyClipboard());
  HGLOBAL text = Text("Kábel K12");
  EXPECT_EQ(SetClipboardData(CF_TEXT, text), text);
  SetClipboardData(custom, Text("record bytes"));
  EXPECT_EQ(GetClipboardData(CF_TEXT), text);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_FALSE(CloseClipboard());
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_TRUE(IsClipboardFormatAvailable(custom));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
  EXPECT_EQ(CountClipboardFormats(), 2);

  // Another process sees the data and the same number for the registered name, and
  // its copy replaces ours.
  EXPECT_EQ(InChild([&] {
              if (RegisterClipboardFormatA("TARVO ELEMENTS") != custom) return 1;
              if (!OpenClipboard(nullptr)) return 2;
              if (Read(GetClipboardData(custom)) != "record bytes") return 3;
              if (Read(GetClipboardData(CF_TEXT)) != "Kábel K12") return 4;
              EmptyClipboard();
              SetClipboardData(CF_TEXT, Text("from the other one"));
              CloseClipboard();
              return 0;
            }),
            0);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(Read(GetClipboardData(CF_TEXT)), "from the other one");
  EXPECT_EQ(GetClipboardData(custom), nullptr);
  // While we hold it open, the other process cannot open it.
  EXPECT_EQ(InChild([] { return OpenClipboard(nullptr) ? 1 : 0; }), 0);
  CloseClipboard();
}

TEST(Clipboard, BitmapsTravelAsPixels) {
  TempDrive drive;
  MemoryCanvas canvas(3, 2);
  SetPixel(canvas.dc(), 2, 1, RGB(10, 20, 30));
  HBITMAP copy = CreateBitmap(3, 2, 1, 32, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, copy);
  BitBlt(dc, 0, 0, 3, 2, canvas.dc(), 0, 0, SRCCOPY);
  SelectObject(dc, old);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_BITMAP, copy);
  CloseClipboard();
  EXPECT_EQ(InChild([&] {
              if (!OpenClipboard(nullptr)) return 1;
              HBITMAP pasted = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
              if (!pasted) return 2;
              HDC other = CreateCompatibleDC(nullptr);
              SelectObject(other, pasted);
              const bool same = GetPixel(other, 2, 1) == RGB(10, 20, 30) && GetPixel(other, 0, 0) == RGB(255, 255, 255);
              CloseClipboard();
              return same ? 0 : 3;
            }),
            0);
  DeleteDC(dc);
}

int destroyed = 0;
LRESULT CALLBACK Owner(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DESTROYCLIPBOARD) ++destroyed;
  return DefWindowProcA(hwnd, msg, wp, lp);
}

TEST(Clipboard, OwnerHearsWhenItsDataIsEmptied) {
  TempDrive drive;
  HWND owner = TestWindow("ClipboardOwnerTest", Owner, 10, 10);
  ASSERT_TRUE(owner);
  destroyed = 0;
  ASSERT_TRUE(OpenClipboard(owner));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, Text("owned"));
  CloseClipboard();
  EXPECT_EQ(GetClipboardOwner(), owner);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_EQ(destroyed, 1);
  DestroyWindow(owner);
}

}  // namespace
