// Common dialogs under automation: the file dialog with an explorer hook and its
// template, its checks and notifications; colour and font choice.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "cp1250.h"
#include "temp_drive.h"
#include "win32_user.h"
#include "win32_shell_browse.h"

namespace {

// Runs the ANSI common dialogs and the folder browser without a user. A test queues answers under
// the name of the API function, calls that function, then checks the filled structure, the
// extended error and the automation log. Hook and BrowseCallback write down what the dialogs tell
// them in a log whose address travels through the structure's custom data field. Answers are taken
// in the order they were queued, and a call that finds none left ends as cancelled. The fixture
// resets the automation before and after a test, so neither answers nor log entries carry over.
HMODULE Library() {
  // The function-local static makes dlopen run once and gives later callers the same handle. A
  // failed load stays null for the whole run, which SetUp turns into a failure. The handle serves
  // as the hInstance in which the hook's template is looked up.
  static HMODULE module = static_cast<HMODULE>(dlopen(
      (std::string(TARVO_BUILD_ROOT) + "/../platform/user-tests/UserTestRc.dll").c_str(), RTLD_NOW));
  return module;
}

// The dialog holds a bare pointer to this through lCustData, so it must outlive the call that
// shows the dialog.
struct HookLog {
  std::string events;
  int refuse = 0;  // CDN_FILEOK answers to refuse
};

// WM_INITDIALOG has to arrive first: it brings the OPENFILENAMEA from which the log pointer is
// taken, and the later branches use that pointer unchecked. Being static, the pointer serves one
// dialog at a time, and the next dialog's WM_INITDIALOG replaces it.
UINT_PTR CALLBACK Hook(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  static HookLog* log = nullptr;
  if (msg == WM_INITDIALOG) {
    log = reinterpret_cast<HookLog*>(reinterpret_cast<OPENFILENAMEA*>(lParam)->lCustData);
    log->events += "init;";
    return TRUE;
  }
  if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    log->events += "click " + std::to_string(LOWORD(wParam)) + ";";
    return FALSE;
  }
  if (msg != WM_NOTIFY) return FALSE;
  const auto* nm = reinterpret_cast<const OFNOTIFYA*>(lParam);
  // With OFN_EXPLORER the hook gets a child window holding its template, so CDM_ messages must go
  // to the parent, while the template's own controls are reached through dlg.
  HWND explorer = GetParent(dlg);
  char path[MAX_PATH] = "";
  switch (nm->hdr.code) {
    case CDN_INITDONE:
      log->events += "initdone;";
      SendMessageA(explorer, CDM_SETCONTROLTEXT, IDOK, reinterpret_cast<LPARAM>("Betöltés"_cp.c_str()));
      break;
    case CDN_FOLDERCHANGE:
      SendMessageA(explorer, CDM_GETFOLDERPATH, sizeof path, reinterpret_cast<LPARAM>(path));
      log->events += "folder " + cp1250::ToUtf8(path) + ";";
      break;
    case CDN_SELCHANGE:
      // CDM_GETSPEC gives the file name without its folder, hence entries such as "sel Nincs
      // ilyen.Terv;".
      SendMessageA(explorer, CDM_GETSPEC, sizeof path, reinterpret_cast<LPARAM>(path));
      log->events += "sel " + cp1250::ToUtf8(path) + ";";
      break;
    case CDN_FILEOK:
      log->events += IsDlgButtonChecked(dlg, 1202) == BST_CHECKED ? "ok checked;" : "ok;";
      if (log->refuse > 0) {
        --log->refuse;
        // A dialog procedure's return value only says that the message was handled. The answer
        // itself goes through DWLP_MSGRESULT, where a nonzero value keeps the dialog open.
        SetWindowLongPtrA(dlg, DWLP_MSGRESULT, 1);
        return TRUE;
      }
      break;
  }
  return FALSE;
}

class CommonDialogs : public ::testing::Test {
 protected:
  // A fatal assertion here makes gtest skip the test body, so no dialog runs without the resource
  // library.
  void SetUp() override {
    ASSERT_NE(Library(), nullptr);
    AutomationReset();
    // The folder must come first, because ofstream does not create directories and would fail
    // without a word.
    std::filesystem::create_directories(drive_.Linux("Tervek"));
    // The unnamed stream is closed at the end of the statement, so the file is on the disk before
    // a dialog looks for it.
    std::ofstream(drive_.Linux("Tervek/" + cp1250::ToUtf8("Kapcsolási rajz.Terv"_cp.view()))) << "x";
  }
  void TearDown() override { AutomationReset(); }
  TempDrive drive_;
};

// The returned structure keeps the caller's file and log pointers; both must live until the dialog
// call returns.
OPENFILENAMEA Open(char* file, DWORD size, HookLog* log) {
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hInstance = Library();
  // Label and pattern alternate, each ended by a null. The list ends with an empty string, for
  // which the literal's own terminator supplies the last null.
  ofn.lpstrFilter = "Tervek (*.Terv)\0*.Terv\0Minden fájl\0*.*\0";
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = size;
  ofn.lpstrInitialDir = "C:\\Tervek";
  ofn.lpstrDefExt = "Terv";
  // The hook and template fields count only with their OFN_ENABLE flags, and OFN_FILEMUSTEXIST is
  // what refuses a missing name before CDN_FILEOK.
  ofn.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY |
              OFN_NOCHANGEDIR;
  ofn.lpfnHook = Hook;
  ofn.lpTemplateName = "FajlHook";
  ofn.lCustData = reinterpret_cast<LPARAM>(log);
  return ofn;
}

}  // namespace

// The first answer logs a selection but no "ok", as the file is missing. The second gains ".Terv",
// passes the checks and is refused by the hook, which brings refuse from 1 to 0. The third is
// accepted.
TEST_F(CommonDialogs, OpenDialogRunsTheHookChecksTheFileAndFillsTheStructure) {
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\Tervek\\Nincs ilyen.Terv");    // must exist: refused
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\Tervek\\Kapcsolási rajz");     // default extension
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\Tervek\\Kapcsolási rajz.Terv");
  HookLog log;
  log.refuse = 1;  // the hook refuses the first name that passes the checks
  char file[MAX_PATH] = "";
  char title[64] = "";
  OPENFILENAMEA ofn = Open(file, sizeof file, &log);
  ofn.lpstrFileTitle = title;
  ofn.nMaxFileTitle = sizeof title;
  ASSERT_TRUE(GetOpenFileNameA(&ofn)) << CommDlgExtendedError();
  EXPECT_STREQ(file, "C:\\Tervek\\Kapcsolási rajz.Terv"_cp);
  EXPECT_STREQ(title, "Kapcsolási rajz.Terv"_cp);
  // "C:\Tervek\" is 10 characters long, so the name starts at offset 10.
  EXPECT_EQ(ofn.nFileOffset, 10);
  EXPECT_STREQ(file + ofn.nFileExtension, "Terv");
  EXPECT_EQ(ofn.Flags & OFN_EXTENSIONDIFFERENT, 0u);
  EXPECT_EQ(log.events,
            "init;initdone;folder C:\\Tervek;sel Nincs ilyen.Terv;sel Kapcsolási rajz.Terv;ok;"
            "sel Kapcsolási rajz.Terv;ok;");
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "A fájl nem található", 0), 0);
  const int at = AutomationLogFind(AUTOMATION_COMMON_DIALOG, "GetOpenFileNameA", 0);
  AutomationEvent e{};
  ASSERT_TRUE(AutomationLogGet(at, &e));
  // The log's text is compared with a plain UTF-8 literal, while the structure's buffer above
  // holds code page 1250.
  EXPECT_STREQ(e.text, "C:\\Tervek\\Kapcsolási rajz.Terv");
  EXPECT_EQ(e.result, TRUE);
}

TEST_F(CommonDialogs, UnansweredOrTooSmallEndsWithoutAFile) {
  HookLog log;
  char file[MAX_PATH] = "";
  OPENFILENAMEA ofn = Open(file, sizeof file, &log);
  EXPECT_FALSE(GetOpenFileNameA(&ofn));
  // An extended error of zero is what tells a cancelled dialog from a failed one.
  EXPECT_EQ(CommDlgExtendedError(), 0u);  // cancelled
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\Tervek\\Kapcsolási rajz.Terv");
  char small[8] = "";
  ofn = Open(small, sizeof small, &log);
  EXPECT_FALSE(GetOpenFileNameA(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
  // A buffer that is too small gets the needed size in its first two bytes. The path has 30
  // characters in code page 1250, and the final null makes 31.
  WORD needed = 0;
  std::memcpy(&needed, small, sizeof needed);
  EXPECT_EQ(needed, 31);
  ofn.lStructSize = 10;
  EXPECT_FALSE(GetOpenFileNameA(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
  // Building the structure anew restores a valid size, which leaves the template name as the
  // reason for the next failure.
  ofn = Open(file, sizeof file, &log);
  ofn.lpTemplateName = "NincsIlyenSablon";
  EXPECT_FALSE(GetOpenFileNameA(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_FINDRESFAILURE));
}

// A script sets the hook's own controls before it chooses the file, as a user does; a
// control the template lacks ends the dialog without a file.
TEST_F(CommonDialogs, AnAnswerClicksTheAddedTemplatesButtonsBeforeTheFileIsChosen) {
  const int copy[] = {1202};
  AutomationAnswerFileDialogClicking("GetOpenFileNameA", "C:\\Tervek\\Kapcsolási rajz.Terv", copy, 1);
  HookLog log;
  char file[MAX_PATH] = "";
  OPENFILENAMEA ofn = Open(file, sizeof file, &log);
  ASSERT_TRUE(GetOpenFileNameA(&ofn)) << CommDlgExtendedError();
  // The click falls between the folder notice and the selection, so CDN_FILEOK already finds box
  // 1202 checked.
  EXPECT_EQ(log.events, "init;initdone;folder C:\\Tervek;click 1202;sel Kapcsolási rajz.Terv;ok checked;");

  const int missing[] = {1299};
  AutomationAnswerFileDialogClicking("GetOpenFileNameA", "C:\\Tervek\\Kapcsolási rajz.Terv", missing, 1);
  log.events.clear();
  ofn = Open(file, sizeof file, &log);
  EXPECT_FALSE(GetOpenFileNameA(&ofn));
  // None of the other entries expected here contains "ok", so a plain search is enough to show
  // that CDN_FILEOK never came.
  EXPECT_EQ(log.events.find("ok"), std::string::npos) << log.events;
}

TEST_F(CommonDialogs, SaveAsksBeforeOverwriting) {
  AutomationAnswerFileDialog("GetSaveFileNameA", "C:\\Tervek\\Kapcsolási rajz.Terv");
  AutomationAnswerFileDialog("GetSaveFileNameA", "C:\\Tervek\\Kapcsolási rajz.Terv");
  AutomationAnswerMessageBox("Le kívánja cserélni", IDNO);
  char file[MAX_PATH] = "";
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  // The chosen name ends in Terv, not Dxf, which is why OFN_EXTENSIONDIFFERENT is expected at the
  // end.
  ofn.lpstrDefExt = "Dxf";
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR;
  EXPECT_FALSE(GetSaveFileNameA(&ofn));  // No to both prompts, then nothing left
  AutomationAnswerMessageBox("Le kívánja cserélni", IDYES);
  AutomationAnswerFileDialog("GetSaveFileNameA", "C:\\Tervek\\Kapcsolási rajz.Terv");
  EXPECT_TRUE(GetSaveFileNameA(&ofn));
  EXPECT_NE(ofn.Flags & OFN_EXTENSIONDIFFERENT, 0u);
}

TEST_F(CommonDialogs, ColourAndFontChoices) {
  CHOOSECOLORA cc{};
  cc.lStructSize = sizeof cc;
  COLORREF custom[16] = {};
  cc.lpCustColors = custom;
  EXPECT_FALSE(ChooseColorA(&cc));
  AutomationAnswerChooseColor(RGB(10, 20, 30));
  EXPECT_TRUE(ChooseColorA(&cc));
  EXPECT_EQ(cc.rgbResult, RGB(10, 20, 30));
  cc.lStructSize = 4;
  EXPECT_FALSE(ChooseColorA(&cc));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));

  LOGFONTA chosen{};
  chosen.lfHeight = -16;
  chosen.lfWeight = FW_BOLD;
  std::strcpy(chosen.lfFaceName, "Arial");
  AutomationAnswerChooseFont(&chosen, RGB(255, 0, 0));
  LOGFONTA font{};
  CHOOSEFONTA cf{};
  cf.lStructSize = sizeof cf;
  cf.lpLogFont = &font;
  cf.Flags = CF_SCREENFONTS | CF_EFFECTS;
  ASSERT_TRUE(ChooseFontA(&cf));
  EXPECT_STREQ(font.lfFaceName, "Arial");
  // The size is in tenths of a point: a height of 16 pixels at 96 dpi is 16 * 72 / 96 = 12 points,
  // so 120.
  EXPECT_EQ(cf.iPointSize, 120);
  EXPECT_EQ(cf.rgbColors, RGB(255, 0, 0));
  EXPECT_EQ(cf.nFontType & BOLD_FONTTYPE, BOLD_FONTTYPE);
  EXPECT_GE(AutomationLogFind(AUTOMATION_COMMON_DIALOG, "Arial", 0), 0);
  cf.lpLogFont = nullptr;
  EXPECT_FALSE(ChooseFontA(&cf));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_INITIALIZATION));
  // A hook's template that the instance lacks: the chooser cannot open.
  cf.lpLogFont = &font;
  cf.Flags = CF_SCREENFONTS | CF_ENABLEHOOK | CF_ENABLETEMPLATE;
  // The hook is set so that the missing template is what stops the chooser. The lambda captures
  // nothing and so converts to a function pointer.
  cf.lpfnHook = [](HWND, UINT, WPARAM, LPARAM) -> UINT_PTR { return 0; };
  cf.lpTemplateName = MAKEINTRESOURCEA(1543);
  EXPECT_FALSE(ChooseFontA(&cf));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_FINDRESFAILURE));
}

namespace {

struct BrowseLog {
  std::string events;
  std::string disableIn;  // a folder in which the callback disables OK
};

int CALLBACK BrowseCallback(HWND browser, UINT message, LPARAM lParam, LPARAM data) {
  auto* log = reinterpret_cast<BrowseLog*>(data);
  if (message == BFFM_INITIALIZED) {
    // Logged before the selection is sent, so "init;" stays first even if the browser reports the
    // change during that call.
    log->events += "init;";
    SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>("C:\\Tervek"));
    // BFFM_SETOKTEXT takes a UTF-16 string even in the ANSI browser, hence the u literal; wchar_t
    // is wider than 16 bits on Linux.
    SendMessageA(browser, BFFM_SETOKTEXT, 0, reinterpret_cast<LPARAM>(u"Kiválaszt"));
  } else if (message == BFFM_SELCHANGED) {
    char path[MAX_PATH] = "";
    SHGetPathFromIDListA(reinterpret_cast<LPCITEMIDLIST>(lParam), path);
    log->events += "sel " + cp1250::ToUtf8(path) + ";";
    // Both sides are code page 1250 bytes, so disableIn must be set in that encoding. A zero
    // lParam disables OK.
    SendMessageA(browser, BFFM_ENABLEOK, 0, std::string(path) != log->disableIn);
  }
  return 0;
}

}  // namespace

// The folder browser goes where its callback sends it and takes only a folder that is
// there and that the callback lets be chosen; its item list gives the folder's path.
TEST_F(CommonDialogs, TheFolderBrowserTakesAnExistingFolderItsCallbackAllows) {
  std::filesystem::create_directories(drive_.Linux("Tervek/DXF"));
  std::filesystem::create_directories(drive_.Linux("Tervek/Zárolt"));
  AutomationAnswerFileDialog("SHBrowseForFolderA", "C:\\Tervek\\Nincs");       // not there: the next answer
  AutomationAnswerFileDialog("SHBrowseForFolderA", "C:\\Tervek\\Zárolt");      // the callback disables OK
  AutomationAnswerFileDialog("SHBrowseForFolderA", "C:\\Tervek\\DXF\\");
  BrowseLog log;
  log.disableIn = "C:\\Tervek\\Zárolt"_cp.c_str();
  char name[MAX_PATH] = "";
  BROWSEINFOA info{};
  info.pszDisplayName = name;
  info.lpszTitle = "A DXF fájlok célmappája"_cp;
  info.lpfn = BrowseCallback;
  info.lParam = reinterpret_cast<LPARAM>(&log);
  LPITEMIDLIST chosen = SHBrowseForFolderA(&info);
  ASSERT_NE(chosen, nullptr);
  char path[MAX_PATH] = "";
  EXPECT_TRUE(SHGetPathFromIDListA(chosen, path));
  // The caller owns the returned item list and frees it once the path has been read from it.
  CoTaskMemFree(chosen);
  EXPECT_STREQ(path, "C:\\Tervek\\DXF");
  EXPECT_STREQ(name, "DXF");
  // The missing folder leaves no entry, and the locked one is selected but cannot be chosen. The
  // last answer loses its trailing backslash.
  EXPECT_EQ(log.events, "init;sel C:\\Tervek;sel C:\\Tervek\\Zárolt;sel C:\\Tervek\\DXF;");
  const int at = AutomationLogFind(AUTOMATION_COMMON_DIALOG, "SHBrowseForFolderA", 0);
  AutomationEvent e{};
  ASSERT_TRUE(AutomationLogGet(at, &e));
  EXPECT_NE(std::string(e.caption).find("[Kiválaszt]"), std::string::npos) << e.caption;
  EXPECT_STREQ(e.text, "C:\\Tervek\\DXF");

  // Unanswered, the browser ends as cancelled.
  EXPECT_EQ(SHBrowseForFolderA(&info), nullptr);
}
