// The places of the documentation list dialogs in User.ini: read clamped, with places
// off the screen or too small taken as not placed, and written back as they stand.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "base/document_dialog_places.h"
#include "project_drive.h"

namespace {

class DocumentDialogPlacesTest : public ProjectDriveTest {
 protected:
  void SetUp() override {
    ProjectDriveTest::SetUp();
    DocumentPlaces() = DocumentDialogPlaces{};
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
  }
  std::string Ini() const { return drive_.Linux("TarvoWin32/UserSettings/User.ini"); }
};

TEST_F(DocumentDialogPlacesTest, PlacesAreReadWithinTheScreenAndTheShareClampedAndWrittenBack) {
  std::ofstream(Ini()) << "[DocumentsHandle]\r\nPoint.X=120\r\nPoint.Y=-99999\r\nSize.X=40\r\nSize.Y=500\r\n"
                          "Size=5000\r\nSizeD=95000\r\n";
  LoadDocumentDialogPlaces();
  const DocumentDialogPlaces& p = DocumentPlaces();
  EXPECT_EQ(p.list.x, 120);
  EXPECT_EQ(p.list.y, kDialogNotPlaced);
  EXPECT_EQ(p.list.width, kDialogNotPlaced) << "narrower than 100";
  EXPECT_EQ(p.list.height, 500);
  EXPECT_EQ(p.list.share, 10000);
  EXPECT_EQ(p.check.share, 90000);
  EXPECT_EQ(p.check.x, kDialogNotPlaced);

  DocumentPlaces().check = DocumentDialogPlace{30, 40, 700, 400, 25000};
  SaveDocumentDialogPlaces();
  DocumentPlaces() = DocumentDialogPlaces{};
  LoadDocumentDialogPlaces();
  EXPECT_EQ(DocumentPlaces().check.x, 30);
  EXPECT_EQ(DocumentPlaces().check.width, 700);
  EXPECT_EQ(DocumentPlaces().check.share, 25000);
  EXPECT_EQ(DocumentPlaces().list.x, 120);
}

// The bar between the tree and the list: a press in the gap takes the mouse, a move
// sets the tree's share of the width (kept within 10%-90%), the release lets it go; a
// press elsewhere is not the bar's.
TEST_F(DocumentDialogPlacesTest, TheBarBetweenTreeAndListMovesTheirSplit) {
  HWND dialog = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
  const auto child = [dialog](const char* type, int id, int x, int y, int w, int h) {
    return CreateWindowExA(0, type, "", WS_CHILD, x, y, w, h, dialog, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)),
                           nullptr, nullptr);
  };
  child("SysTreeView32", 8001, 10, 10, 200, 300);
  HWND list = child("SysListView32", 8002, 220, 10, 370, 300);
  child("Button", IDOK, 500, 330, 80, 20);
  DocumentDialogLayoutTake(dialog, DocumentDialogPlace{});
  const auto at = [](int x, int y) { return static_cast<LPARAM>((y << 16) | (x & 0xFFFF)); };
  int32_t share = 20000;
  EXPECT_FALSE(DocumentSplitterMouse(dialog, WM_LBUTTONDOWN, at(100, 100), share)) << "inside the tree";
  EXPECT_FALSE(DocumentSplitterMouse(dialog, WM_MOUSEMOVE, at(300, 100), share)) << "no drag yet";
  ASSERT_TRUE(DocumentSplitterMouse(dialog, WM_LBUTTONDOWN, at(215, 100), share));
  EXPECT_TRUE(DocumentSplitterMouse(dialog, WM_MOUSEMOVE, at(300, 100), share));
  EXPECT_EQ(share, 50000);
  RECT r{};
  GetWindowRect(list, &r);
  POINT left{r.left, r.top};
  ScreenToClient(dialog, &left);
  EXPECT_EQ(left.x, 10 + 285 + 10);   // the bar's middle under the mouse
  EXPECT_TRUE(DocumentSplitterMouse(dialog, WM_MOUSEMOVE, at(590, 100), share));
  EXPECT_EQ(share, 90000);
  EXPECT_TRUE(DocumentSplitterMouse(dialog, WM_LBUTTONUP, at(590, 100), share));
  EXPECT_FALSE(DocumentSplitterMouse(dialog, WM_MOUSEMOVE, at(300, 100), share));
  DestroyWindow(dialog);
}

}  // namespace
