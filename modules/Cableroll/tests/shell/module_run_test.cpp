// The cable lists module started by the electrical shell from its menu command on a copy
// of the sample project: a generation of the cable list from the project's list file run
// on its worker from the generation dialog to its end, the first table page printed
// through the page print library on the built-in PDF printer as one A3 page with the
// table's texts on it, and the module's end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sample_job_pdf.h"
#include "volmark_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kStartCommand = 32112;

class CableListModuleTest : public VolmarkTest {
 protected:
  void SetUp() override {
    VolmarkTest::SetUp();
    const std::string built = TARVO_BUILD_ROOT "/TarvoWin32/";
    for (const char* name : {"Volmark/Cableroll.Dll", "Volmark/CablerollRc.dll", "Volmark/Leafprint.dll",
                             "Volmark/LeafprintRc.dll", "Qv_Print.dll", "Qv_PrintRc.dll"})
      fs::copy_file(built + name, drive_.Linux(std::string("TarvoWin32/") + name), fs::copy_options::skip_existing);
    fs::copy(built + "Volmark/config", drive_.Linux("TarvoWin32/Volmark/config"),
             fs::copy_options::recursive | fs::copy_options::skip_existing);
  }
  void Deliver() { DeliverPostedCommands(); }
  LRESULT Command(int id) { return host_->ApplWndProcChain(window_, WM_COMMAND, static_cast<WPARAM>(id), 0); }

 public:
  std::string Drive(const std::string& relative) { return drive_.Linux(relative); }
};

std::vector<std::string> PrintedPdfs(CableListModuleTest* test) {
  std::vector<std::string> pdfs;
  if (fs::exists(test->Drive("Printed")))
    for (const auto& entry : fs::directory_iterator(test->Drive("Printed")))
      if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path().string());
  return pdfs;
}

TEST_F(CableListModuleTest, TheModuleGeneratesTheCableListAndPrintsItsPage) {
  Start("\r\n[Printer]\r\nSet=Tarvo PDF\r\n\r\n[Tarvo PDF]\r\nDevNamesSize=40\r\nDriverOffset=8\r\nDeviceOffset=17\r\n"
        "OutputOffset=27\r\nDriver=winspool\r\nOutput=C:\\Printed\r\nDriverExtra=156\r\nPaperSize=8\r\n"
        "Scale=100\r\nOrientation=2\r\nDefaultSource=7\r\nPrintQuality=600\r\nCopies=1\r\nFormName=A3\r\n");
  SampleProjectOpened();
  // The project's cable list in the project's folder: a list file of an older version
  // with a cable of =E01, an other-material row and a cable between two fields.
  fs::copy_file(TARVO_SOURCE_ROOT "/modulelib/cablelists/tests/fixtures/v800_rows.Kab",
                drive_.Linux("TarvoWin32/Projects/Mintaprojekt.All/Kabelok.Kab"));
  // The run draws the list as its file holds it, not one made anew from the project.
  fs::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
  std::ofstream(drive_.Linux("TarvoWin32/UserSettings/User.ini"), std::ios::app) << "\r\n[KabelPlans]\r\nRefresh=0\r\n";
  const HostApplicationHook shellHook = host_->ApplicationHook;
  SubSystemFukctionCall(kStartCommand);
  ASSERT_EQ(host_->ApplFunctionId, kStartCommand);
  ASSERT_NE(host_->ApplWndProcChain, nullptr);
  Deliver();
  // While the module runs the graphic base asks it about the elements under the cursor.
  ASSERT_NE(host_->ApplicationHook, nullptr);
  EXPECT_NE(host_->ApplicationHook, shellHook);
  int32_t deleteCommand = 1101;
  EXPECT_EQ(host_->ApplicationHook(7, 0, reinterpret_cast<intptr_t>(&deleteCommand), 2), 0)
      << "only one selected guarded group refuses the delete";
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "LoadLibrary ERROR", 0), -1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "ERROR", 0), -1);

  AutomationAnswerDialog("KabelGeneralBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 1904);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  static std::string result;
  AutomationAnswerDialog("TervGeneralas", [](HWND dialog, const char*, void*) {
    // The run is over once Cancel has become the closing button.
    char text[64] = "";
    for (int i = 0; i < 30000; ++i) {
      MSG m;
      while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
      AutomationGetText(dialog, IDCANCEL, text, sizeof text);
      if (std::string(text) != "Mégse") break;
      Sleep(1);
    }
    AutomationGetText(dialog, 1824, text, sizeof text);
    result = text;
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(Command(13758), 0);
  EXPECT_NE(AutomationLogFind(AUTOMATION_DIALOG, "TervGeneralas", 0), -1);
  EXPECT_NE(result.find("0."), std::string::npos) << result;

  // The first generated page is the current one; it prints as one A3 page.
  Command(1010);
  Deliver();
  const std::vector<std::string> pdfs = PrintedPdfs(this);
  ASSERT_EQ(pdfs.size(), 1u);
  const std::string info = SampleJobCommandOutput("pdfinfo '" + pdfs[0] + "' 2>&1");
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  EXPECT_NE(info.find("1190.55 x 841.89 pts (A3)"), std::string::npos) << info;
  const std::string text = SampleJobCommandOutput("pdftotext '" + pdfs[0] + "' - 2>&1");
  for (const char* word : {"Kábelösszesítő", "levágás előtt", "W1", "NYY-J 4x2,5", "14.5 m", "Tápkábel"})
    EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;

  Command(101);
  Deliver();
  EXPECT_EQ(host_->ApplWndProcChain, nullptr) << "the module ended";
  EXPECT_EQ(host_->ApplicationHook, shellHook) << "the slot does not point into the freed module";
}

}  // namespace
