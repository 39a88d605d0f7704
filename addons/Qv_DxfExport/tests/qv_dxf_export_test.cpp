// The DXF export module: its start refuses a foreign host record, and its dialog
// exports the drawing in the chosen release and keeps the settings.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "../../testing/base_on_drive.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "drawing_settings.h"
#include "platform_paths.h"
#include "message_box.h"
#include "record_api.h"
#include "shell_startup.h"
#include "system_memory.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"
#include "work_area.h"

// Runs ApplMain against a base started on a temporary drive and judges it by what it leaves
// behind: the DXF text, the ini settings, the message line and the automation log. A test that
// wants more than Cancel registers a handler with AutomationAnswerDialog before it calls ApplMain,
// and the handler works the controls while the dialog is open. Texts that a handler reads go back
// to the test through g_Name and g_Folder. The fixture supplies a drawing with one polyline of
// three points, so an export has something to write.
extern "C" int32_t ApplMain(ApplDllVezMu* host);
extern "C" LRESULT ApplWndProc(HWND, UINT, WPARAM, LPARAM);

namespace {

std::string ReadText(const std::string& path) {
  // Binary mode keeps the "\r\n" pairs that the expectations compare literally.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class QvDxfExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Tmp"));
    for (const char* file : {"dxfhdr.ini", "dxfhdr_r14.ini", "dxfEnd_r14.ini", "DxfChr.Ini", "Qv_DxfExportRc.dll"})
      std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/" + file,
                                 drive_.Linux(std::string("TarvoWin32/") + file));
    // The ini files and the resource library are copied before the base starts on the drive, and a
    // failed start ends the set-up here, before host_ is dereferenced.
    ASSERT_TRUE(StartBaseOnDrive(drive_, host_));
    host_->DrawingSettingsRecord->DrawingScale = 1.0;  // what a new drawing gets
    // The drawing must be the current buffer and the layer chosen before the record is written,
    // because record_write takes what SetLine put into the work area.
    DrawingDataAdress(1);
    SetWriteLayer(1);
    const LineAttrib line{0, 1, 2};
    const double points[6] = {0, 0, 100, 0, 100, 50};
    SetLine(&line, 3, points);
    ASSERT_EQ(record_write(REC_POLYLINE), 1);
    // A main window with its message line, where the export says what it wrote.
    window_ = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    host_->MainWindowHandle = window_;
    host_->StatusLineMode = 2;
  }
  void TearDown() override {
    // The base shuts down while the window that its host record names still exists.
    SystemShutdown();
    DestroyWindow(window_);
  }

  TempDrive drive_;
  std::unique_ptr<ApplDllVezMu> host_;
  HWND window_ = nullptr;
};

int PickR12AndExport(HWND dialog, const char*, void*) {
  // Entry 0 of the release list is the one that the test finds again as AC1009 in the file and as
  // DxfVerId 2000 in the settings.
  AutomationSelect(dialog, 1006, 0);
  AutomationClick(dialog, 1004);  // line widths on
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(QvDxfExportTest, DialogExportsTheDrawingAndKeepsTheSettings) {
  AutomationAnswerDialog("DxfNevBeall", PickR12AndExport, nullptr);
  EXPECT_EQ(ApplMain(host_.get()), 1);
  const std::string dxf = ReadText(drive_.Linux("TarvoWin32/TarvoWin.Dxf"));
  // Fatal on purpose: with an empty text, size() - 23 below would wrap round and substr would
  // throw.
  ASSERT_FALSE(dxf.empty());
  EXPECT_NE(dxf.find("$ACADVER\r\n  1\r\nAC1009\r\n"), std::string::npos);
  EXPECT_NE(dxf.find("  0\r\nPOLYLINE\r\n"), std::string::npos);
  EXPECT_NE(dxf.find(" 40\r\n"), std::string::npos);  // the widths were asked for
  // The expected ending is 23 characters long: 5 + 8 + 5 + 5 with each line end counted as two.
  // Nothing may follow the EOF group.
  EXPECT_EQ(dxf.substr(dxf.size() - 23), "  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
  // The message line names the file written, by its place on this computer.
  EXPECT_EQ(cp1250::ToUtf8(MessageLineShown()),
            "A DXF-fájl elkészült: " +
                PlatformShownPath(drive_.Linux("TarvoWin32/TarvoWin.Dxf")));
  char value[32];
  GetPrivateProfileStringA("DxfExport", "DxfVerId", "", value, sizeof value, "C:\\TarvoWin32\\DxfExport-Import.ini");
  EXPECT_STREQ(value, "2000");
  GetPrivateProfileStringA("DxfExport", "LineWidht", "", value, sizeof value, "C:\\TarvoWin32\\DxfExport-Import.ini");
  EXPECT_STREQ(value, "1");
}

char g_Name[300], g_Folder[300];

// Despite its name this handler ends with OK, so the export runs. The answer for the file dialog
// is queued before button 2004 opens it, and the two fields are read before OK closes the dialog.
int ChooseFileAndCancel(HWND dialog, const char*, void*) {
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\Plans\\PLAN.TXT");
  AutomationClick(dialog, 2004);
  AutomationGetText(dialog, 2001, g_Name, sizeof g_Name);
  AutomationGetText(dialog, 2002, g_Folder, sizeof g_Folder);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(QvDxfExportTest, ChosenFileGetsTheDxfExtensionAndAnUnknownReleaseIsR14) {
  std::filesystem::create_directories(drive_.Linux("Plans"));
  // 1999 stands for an identifier the dialog does not know; the export then writes AC1014 and
  // stores 2001 in its place.
  WritePrivateProfileStringA("DxfExport", "DxfVerId", "1999", "C:\\TarvoWin32\\DxfExport-Import.ini");
  AutomationAnswerDialog("DxfNevBeall", ChooseFileAndCancel, nullptr);
  EXPECT_EQ(ApplMain(host_.get()), 1);
  // The extension is appended, not exchanged: PLAN.TXT becomes PLAN.TXT.DXF.
  EXPECT_STREQ(g_Name, "PLAN.TXT.DXF");
  EXPECT_STREQ(g_Folder, "C:\\Plans\\");
  const std::string dxf = ReadText(drive_.Linux("Plans/PLAN.TXT.DXF"));
  EXPECT_NE(dxf.find("AC1014"), std::string::npos);
  char value[32];
  GetPrivateProfileStringA("DxfExport", "DxfVerId", "", value, sizeof value, "C:\\TarvoWin32\\DxfExport-Import.ini");
  EXPECT_STREQ(value, "2001");
}

int ReadNamesAndCancel(HWND dialog, const char*, void*) {
  AutomationGetText(dialog, 2001, g_Name, sizeof g_Name);
  AutomationGetText(dialog, 2002, g_Folder, sizeof g_Folder);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// A named drawing does not change what the dialog shows: the folder and file remembered
// in the settings, or the defaults when the file has no export section.
TEST_F(QvDxfExportTest, DialogShowsTheRememberedFileNotTheDrawingsName) {
  std::snprintf(host_->DrawingFolder, sizeof host_->DrawingFolder, "C:\\TarvoWin32\\Drawings\\");
  std::snprintf(host_->DrawingFileName, sizeof host_->DrawingFileName, "Minta.Raj");
  std::snprintf(host_->DrawingPath, sizeof host_->DrawingPath, "C:\\TarvoWin32\\Drawings\\Minta.Raj");
  const char* ini = "C:\\TarvoWin32\\DxfExport-Import.ini";
  const struct {
    const char* folder;  // nullptr: no section at all
    const char* file;
    const char* shownFolder;
    const char* shownFile;
  } cases[] = {{nullptr, nullptr, "\\TarvoWin32\\", "TarvoWin.Dxf"},
               {"C:\\Plans\\", "Terv.dxf", "C:\\Plans\\", "Terv.dxf"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shownFile);
    AutomationReset();
    if (c.folder) {
      WritePrivateProfileStringA("DxfExport", "DxfPath", c.folder, ini);
      WritePrivateProfileStringA("DxfExport", "DxfFile", c.file, ini);
    }
    // Cleared in each round, so that texts left by the round before cannot satisfy the comparison.
    g_Name[0] = g_Folder[0] = 0;
    AutomationAnswerDialog("DxfNevBeall", ReadNamesAndCancel, nullptr);
    EXPECT_EQ(ApplMain(host_.get()), 1);
    EXPECT_STREQ(g_Name, c.shownFile);
    EXPECT_STREQ(g_Folder, c.shownFolder);
  }
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("TarvoWin32/Drawings/Minta.Dxf")));
}

int OkThenCancel(HWND dialog, const char*, void*) {
  // OK alone ends the dialog only when the path is accepted; the Cancel behind it ends the dialog
  // after a refusal.
  AutomationClick(dialog, IDOK);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// A folder longer than 130 characters is written to whole; a folder and file that do
// not fit one path are refused with a message, never written somewhere shorter.
TEST_F(QvDxfExportTest, LongFoldersAreWrittenWholeAndAPathTooLongIsRefused) {
  for (size_t length : {200u, 255u}) {
    SCOPED_TRACE(length);
    AutomationReset();
    // The message line is emptied in each round, because the success text of the 200 round would
    // otherwise still be found in the 255 round.
    SetMessageText("");
    MessageLine(32000, nullptr);
    const std::string name(length - 3, 'm');  // "C:\" and the name: the folder's length
    std::filesystem::create_directories(drive_.Linux(name));
    const std::string folder = "C:\\" + name + "\\";
    WritePrivateProfileStringA("DxfExport", "DxfPath", folder.c_str(), "C:\\TarvoWin32\\DxfExport-Import.ini");
    WritePrivateProfileStringA("DxfExport", "DxfFile", "Hosszu.Dxf", "C:\\TarvoWin32\\DxfExport-Import.ini");
    AutomationAnswerDialog("DxfNevBeall", OkThenCancel, nullptr);
    EXPECT_EQ(ApplMain(host_.get()), 1);
    // "Hosszu.Dxf" has 10 characters. Length 200 gives a folder of 201 with its closing backslash
    // and a path of 211, which fits; length 255 gives 256 and 266, which does not.
    const bool fits = folder.size() + 10 < 261;
    EXPECT_EQ(std::filesystem::exists(drive_.Linux(name + "/Hosszu.Dxf")), fits);
    // Exactly one of the two outcomes is accepted: a written file without a message box, or a
    // message box without a file.
    EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0) >= 0, !fits);
    EXPECT_EQ(cp1250::ToUtf8(MessageLineShown()).find("elkészült") != std::string::npos, fits);
  }
}

TEST_F(QvDxfExportTest, CancelWritesNeitherFileNorSettings) {
  EXPECT_EQ(ApplMain(host_.get()), 1);  // no handler: the dialog gets Cancel
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("TarvoWin32/TarvoWin.Dxf")));
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("TarvoWin32/DxfExport-Import.ini")));
}

TEST_F(QvDxfExportTest, ForeignRecordIsRefusedAndWindowProcedureHandlesNothing) {
  // A copy is altered, so the fixture's own record stays valid for the shutdown.
  ApplDllVezMu other = *host_;
  std::strcpy(other.VersionText, "V9.10");
  EXPECT_EQ(ApplMain(&other), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), 0);
  // -1 means that the log holds no such entry: the refusal comes before the dialog is opened.
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "DxfNevBeall", 0), -1);
  EXPECT_EQ(ApplWndProc(nullptr, WM_COMMAND, 1, 2), 0);
}

}  // namespace
