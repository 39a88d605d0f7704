// The picture insertion module through its entry: a foreign host record is refused;
// the dialog loads the chosen picture, sizes it by its scale and, on OK, writes the
// compressed work file and the state file and starts the placement with the picture in
// the paste buffer; Cancel hands the module back at once.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../../testing/base_on_drive.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "drawing_settings.h"
#include "record_api.h"
#include "shell_startup.h"
#include "system_memory.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"

extern "C" int32_t BitPictureApplMain(ApplDllVezMu* host);

namespace {

std::string Bmp24(int32_t width, int32_t height) {
  const uint32_t row = ((uint32_t(width) * 24 + 31) / 32) * 4;
  std::string s(54 + row * uint32_t(height), '\x40');
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&s[at], &v, 4); };
  s[0] = 'B', s[1] = 'M';
  put32(2, uint32_t(s.size()));
  put32(6, 0);
  put32(10, 54), put32(14, 40), put32(18, uint32_t(width)), put32(22, uint32_t(height));
  s[26] = 1, s[27] = 0, s[28] = 24, s[29] = 0;
  put32(30, 0), put32(34, 0), put32(38, 3780), put32(42, 3780), put32(46, 0), put32(50, 0);
  return s;
}

class QvPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Tmp"));
    std::filesystem::create_directories(drive_.Linux("Kepek"));
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Qv_PictureRc.dll",
                               drive_.Linux("TarvoWin32/Qv_PictureRc.dll"));
    std::ofstream(drive_.Linux("Kepek/Tabla.bmp"), std::ios::binary) << Bmp24(100, 50);
    ASSERT_TRUE(StartBaseOnDrive(drive_, host_));
    host_->BitmapSliceSize = 1 << 20;
    host_->DrawingSettingsRecord->DrawingScale = 1.0;
    host_->DrawingSettingsRecord->ActiveLayer = 1;
  }
  void TearDown() override {
    ProcessClear();
    SystemShutdown();
  }

  TempDrive drive_;
  std::unique_ptr<ApplDllVezMu> host_;
};

char g_Width[64];

int ChooseScaleAndOk(HWND dialog, const char*, void*) {
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\Kepek\\Tabla.bmp");
  AutomationClick(dialog, 11001);
  AutomationSetText(dialog, 1002, "2");
  AutomationGetText(dialog, 1008, g_Width, sizeof g_Width);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(QvPictureTest, TheChosenPictureIsSizedStoredAndPlacedFromThePasteBuffer) {
  AutomationAnswerDialog("ApplDialogBox", ChooseScaleAndOk, nullptr);
  EXPECT_EQ(BitPictureApplMain(host_.get()), 1);
  EXPECT_STREQ(g_Width, "52.91     [mm]");
  EXPECT_TRUE(std::filesystem::exists(drive_.Linux("TarvoWin32/Tmp/Tabla.bm_")));
  EXPECT_EQ(std::filesystem::file_size(drive_.Linux("TarvoWin32/Bitminta.Sta")), 165u);
  // The paste buffer holds the one picture record the placement puts down.
  DrawingDataAdress(0);
  int pictures = 0;
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) pictures += t == REC_PICTURE;
  DrawingDataAdress(1);
  EXPECT_EQ(pictures, 1);
  EXPECT_STREQ(host_->BitmapMemTable[0].PictureName, "Tabla.Bmp");
}

// The middle and a corner of the preview control after it was painted.
COLORREF g_PreviewMiddle, g_PreviewCorner;

int LoadAndPaintThePreview(HWND dialog, const char*, void*) {
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\Kepek\\Tabla.bmp");
  AutomationClick(dialog, 11001);
  HWND preview = GetDlgItem(dialog, 1001);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.CtlID = 1001;
  item.itemAction = ODA_DRAWENTIRE;
  item.hwndItem = preview;
  item.hDC = GetDC(preview);
  GetClientRect(preview, &item.rcItem);
  SendMessageA(dialog, WM_DRAWITEM, 1001, reinterpret_cast<LPARAM>(&item));
  g_PreviewMiddle = GetPixel(item.hDC, item.rcItem.right / 2, item.rcItem.bottom / 2);
  g_PreviewCorner = GetPixel(item.hDC, item.rcItem.right / 2, 3);
  ReleaseDC(preview, item.hDC);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// The preview shows the loaded picture itself, fitted into the control at its own
// proportions: grey in the middle, the background above and below the wide picture.
TEST_F(QvPictureTest, ThePreviewShowsTheLoadedPictureInItsFrame) {
  AutomationAnswerDialog("ApplDialogBox", LoadAndPaintThePreview, nullptr);
  EXPECT_EQ(BitPictureApplMain(host_.get()), 0);
  EXPECT_EQ(g_PreviewMiddle, RGB(0x40, 0x40, 0x40));
  EXPECT_EQ(g_PreviewCorner, host_->BaseStateRecord->PreviewBackgroundColor);
  const BaseState& s = *host_->BaseStateRecord;
  EXPECT_NEAR(s.PasteFrame[2] - s.PasteFrame[0], 100 * 1000.0 / 3780, 1e-9) << "the frame is the picture's";
}

TEST_F(QvPictureTest, CancelAndAForeignRecordEndTheModuleAtOnce) {
  EXPECT_EQ(BitPictureApplMain(host_.get()), 0);  // no handler: the dialog gets Cancel
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("TarvoWin32/Bitminta.Sta")));
  MSG msg;
  bool ended = false;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    ended |= msg.message == WM_COMMAND && LOWORD(msg.wParam) == 611;
  EXPECT_TRUE(ended);
  ApplDllVezMu other = *host_;
  std::strcpy(other.VersionText, "V9.10");
  EXPECT_EQ(BitPictureApplMain(&other), 0);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "ApplDialogBox", 1), -1);
}

}  // namespace
