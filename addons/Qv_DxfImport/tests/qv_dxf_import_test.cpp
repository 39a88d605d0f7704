// The DXF import module through its entry and dialog: a foreign host record is
// refused; the dialog imports the chosen file, offers the kept tables afterwards, keeps
// its settings, and its Cancel removes the block files of the import.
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
#include "record_api.h"
#include "shell_startup.h"
#include "system_memory.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"

extern "C" int32_t ApplMain(ApplDllVezMu* host);

namespace {

// Each test gets its own drive with a started base on it. SystemShutdown runs in TearDown, while
// drive_ and host_ still exist, because members are destroyed only after it.
class QvDxfImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Tmp"));
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Dxf"));
    // The test reads DxfImport.Ini back after the dialog has run, so it works on a copy and the
    // one in the build tree keeps its contents.
    for (const char* file : {"DxfImport.Ini", "Qv_DxfImportRc.dll"})
      std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/" + file,
                                 drive_.Linux(std::string("TarvoWin32/") + file));
    const std::string folder = drive_.Linux("TarvoWin32/Dxf");
    std::system(("/usr/bin/python3 '" DXF_FIXTURE_GENERATOR "' '" + folder + "' > /dev/null 2>&1").c_str());
    ASSERT_TRUE(StartBaseOnDrive(drive_, host_));
    // With this folder stored, the dialog test can type the bare name "blocks.dxf" instead of a
    // full path.
    WritePrivateProfileStringA("DxfImport", "DxfPath", "\\TarvoWin32\\Dxf\\", "C:\\TarvoWin32\\DxfExport-Import.ini");
  }
  void TearDown() override { SystemShutdown(); }

  // Declared before host_, so it is destroyed after it.
  TempDrive drive_;
  std::unique_ptr<ApplDllVezMu> host_;
};

// Carries what the dialog callback observes out to the test, which checks it once ApplMain has
// returned. keptTablesBefore starts as true and the others as false or empty, so a callback that
// never ran fails the checks.
struct Seen {
  bool blockFile = false, keptTablesOffered = false, keptTablesBefore = true;
  std::string log;
  const TempDrive* drive;
};

// Plays the user while the dialog is open. The block file, the control's state and the log are
// read between OK and Cancel, because Cancel deletes the block file.
int ImportThenCancel(HWND dialog, const char*, void* context) {
  Seen& seen = *static_cast<Seen*>(context);
  seen.keptTablesBefore = IsWindowEnabled(GetDlgItem(dialog, 10207));
  AutomationSetText(dialog, 10200, "blocks.dxf");
  AutomationClick(dialog, IDOK);
  seen.blockFile = std::filesystem::exists(seen.drive->Linux("TarvoWin32/Tmp/_______0.dbl"));
  seen.keptTablesOffered = IsWindowEnabled(GetDlgItem(dialog, 10207));
  std::ifstream in(seen.drive->Linux("TarvoWin32/DxfImport.log"), std::ios::binary);
  seen.log.assign(std::istreambuf_iterator<char>(in), {});
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(QvDxfImportTest, TheDialogImportsTheFileAndItsCancelRemovesTheBlockFiles) {
  Seen seen;
  seen.drive = &drive_;
  // The answer has to be registered before ApplMain, which opens the dialog and returns only after
  // it is closed.
  AutomationAnswerDialog("ApplDialogBox", ImportThenCancel, &seen);
  EXPECT_EQ(ApplMain(host_.get()), 1);
  EXPECT_FALSE(seen.keptTablesBefore);
  EXPECT_TRUE(seen.blockFile);
  EXPECT_TRUE(seen.keptTablesOffered);
  EXPECT_NE(seen.log.find("blocks.dxf"), std::string::npos) << seen.log;
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("TarvoWin32/Tmp/_______0.dbl")));
  EXPECT_STREQ(host_->DrawingFileName, "blocks.Raj");
  char value[64];
  GetPrivateProfileStringA("DxfImport", "DxfFile", "", value, sizeof value, "C:\\TarvoWin32\\DxfExport-Import.ini");
  EXPECT_STREQ(value, "blocks.dxf");
  GetPrivateProfileStringA("DxfImputFlags", "TblMostFl", "", value, sizeof value, "C:\\TarvoWin32\\DxfImport.Ini");
  EXPECT_STREQ(value, "1");
}

TEST_F(QvDxfImportTest, AForeignRecordIsRefusedWithoutADialog) {
  // Changing a copy leaves the version text as the only difference from the record the other test
  // passes in and gets 1 for.
  ApplDllVezMu other = *host_;
  std::strcpy(other.VersionText, "V9.10");
  EXPECT_EQ(ApplMain(&other), 0);
  // -1 means the automation log holds no such entry.
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "ApplDialogBox", 0), -1);
}

}  // namespace
