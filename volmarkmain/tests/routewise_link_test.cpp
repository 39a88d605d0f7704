// The Routewise request link: which requests are passed on to the circuit diagram
// module, which are refused, and the project names that never reach a path.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "routewise/routewise_link.h"
#include "segbase.h"
#include "volmark_fixture.h"

using namespace modulekit;

namespace {

using Posted = std::vector<std::pair<WPARAM, LPARAM>>;

class RoutewiseTest : public VolmarkTest {
 protected:
  // The commands the link posted to the main window (module start 32106 and the request
  // 2049); others the start may still post (the project tree's request) are not the link's.
  Posted Commands() {
    Posted posted;
    MSG msg{};
    while (PeekMessageA(&msg, window_, WM_COMMAND, WM_COMMAND, PM_REMOVE))
      if (msg.wParam == 32106 || msg.wParam == 2049) posted.emplace_back(msg.wParam, msg.lParam);
    return posted;
  }
  int Boxes() {
    int count = 0;
    for (int at = AutomationLogFind(AUTOMATION_DIALOG, "VolmarkBox", 0); at >= 0;
         at = AutomationLogFind(AUTOMATION_DIALOG, "VolmarkBox", at + 1))
      ++count;
    return count;
  }
  // The start thread keeps the host busy until its start window has gone.
  void StartIdle() {
    Start();
    // Its window's end may wait on the main window: everything but the commands is
    // answered meanwhile.
    for (int k = 0; k < 500 && __atomic_load_n(&host_->BusyCount, __ATOMIC_SEQ_CST) != 0; ++k) {
      MSG msg{};
      while (PeekMessageA(&msg, nullptr, 0, WM_COMMAND - 1, PM_REMOVE) ||
             PeekMessageA(&msg, nullptr, WM_COMMAND + 1, 0xFFFF, PM_REMOVE))
        DispatchMessageA(&msg);
      Sleep(10);
    }
    ASSERT_EQ(__atomic_load_n(&host_->BusyCount, __ATOMIC_SEQ_CST), 0);
  }
  void Request(const char* text) { SubsSystemOkCall(2048, reinterpret_cast<LPARAM>(text)); }
  Ell* ell() { return Export<Ell* (*)()>("GetEllRecord")(); }
};

TEST(RoutewiseName, OnlyAPlainNameOfAtMost32CharactersIsTaken) {
  const struct {
    const char* text;
    const char* name;
  } cases[] = {
      {"Alallomas =F1 +P2", "Alallomas"}, {"P", "P"},          {"", ""},
      {" =F1", ""},                      {".rejtett =F1", ""}, {"..\\..\\x =F1", ""},
      {"a/b =F1", ""},                   {"C:x", ""},          {"a..b", ""},
  };
  const std::string longest(32, 'a'), tooLong(33, 'a');
  char name[40];
  for (const auto& c : cases) {
    EXPECT_EQ(volmark::RoutewiseProjectName(c.text, name, sizeof name), c.name[0] ? 1 : 0) << c.text;
    EXPECT_STREQ(name, c.name) << c.text;
  }
  EXPECT_EQ(volmark::RoutewiseProjectName(longest.c_str(), name, sizeof name), 1);
  EXPECT_EQ(volmark::RoutewiseProjectName((tooLong + " =F").c_str(), name, sizeof name), 0);
  // A caller's smaller buffer is never overrun.
  char small[4];
  EXPECT_EQ(volmark::RoutewiseProjectName("Hosszu =F", small, sizeof small), 0);
}

TEST(RoutewiseName, TheTestDialogRequestNamesOnlyTheFilledParts) {
  char out[260];
  const char* const onlyField[4] = {"F1", "", "", ""};
  volmark::RoutewiseRequestCompose("Proj", onlyField, out, sizeof out);
  EXPECT_STREQ(out, "Proj =F1");
  const char* const all[4] = {"F1", "P2", "K3", "4"};
  volmark::RoutewiseRequestCompose("Proj", all, out, sizeof out);
  EXPECT_STREQ(out, "Proj =F1 +P2 -K3 :4");
}

TEST_F(RoutewiseTest, AnotherProjectStartsTheCircuitModuleOnlyWhenItsDataFileOpens) {
  // The project's data file, made as the project manager makes it.
  std::filesystem::create_directories(drive_.Linux("TarvoWin32/Projects/Tervezes.All"));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  const int16_t levels[5] = {4, 4, 4, 4, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(20, "C:\\TarvoWin32\\Projects\\Tervezes.All\\Tervezes.Let", levels), 0);
  DataBaseUnitClose(20);
  DataBaseStop();
  StartIdle();
  AnswerBox(IDOK);
  Commands();

  AutomationLogClear();
  Request("Nincsilyen =F1");
  EXPECT_EQ(Boxes(), 1);  // cannot be opened
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(+ell()->ModuleWord287187, 0);

  for (const char* bad : {"..\\Tervezes =F1", ".Tervezes", "Tervezes/../x", ""}) {
    AutomationLogClear();
    Request(bad);
    EXPECT_EQ(Boxes(), 1) << bad;
    EXPECT_TRUE(Commands().empty()) << bad;
  }

  static const char request[] = "Tervezes =F1 +P2";
  AutomationLogClear();
  Request(request);
  EXPECT_EQ(Boxes(), 0);
  Posted posted = Commands();
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].first, 32106u);
  EXPECT_EQ(posted[1].first, 2049u);
  EXPECT_EQ(posted[1].second, reinterpret_cast<LPARAM>(request));
  EXPECT_EQ(+ell()->ModuleWord287187, 1);

  // Now the current project: the module is started again without a project check.
  ell()->ModuleWord287187 = 0;
  Request(request);
  posted = Commands();
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].first, 32106u);
  EXPECT_EQ(+ell()->ModuleWord287187, 1);
  Request(nullptr);
  EXPECT_TRUE(Commands().empty());

  // A manager that another part keeps running (the project tree's loader) serves the
  // look, and keeps running with its units afterwards.
  std::filesystem::create_directories(drive_.Linux("TarvoWin32/Projects/Masodik.All"));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  const int16_t sizes[5] = {4, 4, 4, 4, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(100, "C:\\TarvoWin32\\Projects\\Masodik.All\\Masodik.Let", sizes), 0);
  DataBaseUnitClose(100);
  ASSERT_EQ(DataBaseUnitNewOpen(100, "C:\\TarvoWin32\\Tmp\\Tarto.Dat", sizes), 0);
  static const char second[] = "Masodik =F1";
  AutomationLogClear();
  Request(second);
  EXPECT_EQ(Boxes(), 0);
  EXPECT_EQ(Commands().size(), 2u);
  int lost = 0, size = 0;
  EXPECT_EQ(DataBaseGetLostSpace(100, &lost, &size), 0) << "the other's unit is still open";
  DataBaseUnitClose(100);
  DataBaseStop();
}

TEST_F(RoutewiseTest, WorkInProgressRefusesTheRequestAndAQueuedRequestIsCutToItsBuffer) {
  StartIdle();
  AnswerBox(IDOK);
  Commands();
  auto check = Export<int32_t (*)()>("ROUTEWISE_Funkcion_Check");
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check(), 0);
  for (int which = 0; which < 2; ++which) {
    host_->OpenMessageBoxCount = which == 0 ? 1 : 0;
    host_->BusyCount = which == 1 ? 1 : 0;
    AutomationLogClear();
    EXPECT_EQ(check(), 1);
    EXPECT_EQ(Boxes(), 1);
    Request("Tervezes =F1");
    EXPECT_TRUE(Commands().empty());
  }
  host_->OpenMessageBoxCount = 0;
  host_->BusyCount = 0;

  auto send = Export<int32_t (*)(const char*)>("SendRoutewiseMessage");
  ASSERT_NE(send, nullptr);
  EXPECT_EQ(send(""), 0);
  EXPECT_TRUE(Commands().empty());
  const std::string longText(400, 'x');
  EXPECT_NE(send(longText.c_str()), 0);
  Posted posted = Commands();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].first, 2049u);
  EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(posted[0].second)), 259u);
}

}  // namespace
