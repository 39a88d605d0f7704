// The places of the documentation list dialogs in User.ini: read clamped, with places
// off the screen or too small taken as not placed, and written back as they stand.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "document_dialog_places.h"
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

}  // namespace
