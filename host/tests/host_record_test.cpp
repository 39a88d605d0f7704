// The host's fields of the host record, and the base resource library it loads.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "host_record.h"
#include "temp_drive.h"

namespace {

TEST(HostRecord, FillsTheHostFieldsThatTheBaseAccepts) {
  TempDrive drive;
  auto record = std::make_unique<ApplDllVezMu>();
  std::memset(static_cast<void*>(record.get()), 0x5A, sizeof *record);
  HostRecordInit(record.get());
  EXPECT_EQ(record->RecordLength, 10009);
  EXPECT_STREQ(record->VersionText, "V9.11");
  EXPECT_EQ(record->MainWindowHandle, nullptr);
  EXPECT_EQ(record->BaseResourceInstance, nullptr);  // the drive has no resource library
  EXPECT_EQ(record->ApplWndProcChain, nullptr);
  EXPECT_STREQ(record->InstallationRoot, "C:\\");
  EXPECT_STREQ(record->MainIniPath, "C:\\TarvoWin32\\Q_win.ini");
  EXPECT_STREQ(record->RcLanguageSuffix, "");
  EXPECT_STREQ(record->HelpLanguageFolder, "");
  EXPECT_EQ(record->SystemOptionBits, 0);
  EXPECT_EQ(record->SidePanelWidth, 0);
  // Everything the host does not own starts zeroed.
  EXPECT_EQ(record->LastCommandId, 0);
  EXPECT_EQ(record->PageToolHook, nullptr);
  EXPECT_EQ(SetSubMainAdress(record.get()), 0);
  EXPECT_EQ(record->LastCommandId, 105);
}

TEST(HostRecord, LoadsTheBaseResourceLibraryWhenTheInstallationHasOne) {
  TempDrive drive;
  std::filesystem::create_directories(drive.Linux("tarvowin32"));
  std::filesystem::copy_file(HOST_TEST_RESOURCES, drive.Linux("tarvowin32/DRAWCORE32RC.DLL"));
  auto record = std::make_unique<ApplDllVezMu>();
  HostRecordInit(record.get());
  ASSERT_NE(record->BaseResourceInstance, nullptr);
  // Its dialog opens (and, unanswered, ends with Cancel).
  auto proc = [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; };
  EXPECT_EQ(DialogBoxParamA(record->BaseResourceInstance, "ScriptTestDlg", nullptr, proc, 0),
            IDCANCEL);
  FreeLibrary(record->BaseResourceInstance);
}

}  // namespace
