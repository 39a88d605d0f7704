// The project tree pages window in the running shell on the sample project: the loader
// fills the tree and the list on its own thread, a node lists its pages, a page of
// another field is opened; a command during the load comes back after it and the next
// request rebuilds the tree. And the lock that keeps a reading sequence on a Segbase
// unit whole while another thread switches the unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "cp1250.h"
#include "projecttree/projecttree_internal.h"
#include "segbase.h"
#include "services/segbase_sequence.h"
#include "volmark_fixture.h"
#include "volmarkmain_background.h"
#include "win32_commctrl.h"

#define VM(name) Export<decltype(&name)>(#name)

namespace {

namespace fs = std::filesystem;

// The drawing window's commands, caught before anybody else sees them.
std::vector<std::pair<WPARAM, LPARAM>> g_commands;
WNDPROC g_base = nullptr;
LRESULT CALLBACK Catch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) g_commands.emplace_back(wParam, lParam);
  return CallWindowProcA(g_base, window, message, wParam, lParam);
}

bool Caught(int command) {
  for (const auto& c : g_commands)
    if (static_cast<int>(LOWORD(c.first)) == command) return true;
  return false;
}

struct TreeItem {
  HTREEITEM item;
  std::string text;
  LPARAM code;
  int image, selected;
};

class ProjectTreeWindowTest : public VolmarkTest {
 protected:
  void SetUp() override {
    VolmarkTest::SetUp();
    fs::create_directories(drive_.Linux("TarvoWin32/Data"));
    fs::copy(TARVO_BUILD_ROOT "/TarvoWin32/Data/Mintaprojekt.All", drive_.Linux("TarvoWin32/Data/Mintaprojekt.All"),
             fs::copy_options::recursive);
    g_commands.clear();
  }
  void TearDown() override {
    if (g_base) SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_base));
    g_base = nullptr;
    VolmarkTest::TearDown();
  }

  // Pages of one store of a field: the five counts, the titles' length and the titles
  // (element of level 0: 5 circuit diagrams, 7 plan register); the identification text
  // of the field's data file when one is given.
  void Pages(int field, int element, const std::vector<std::string>& titles, const char* identification = nullptr) {
    char path[MAX_PATH];
    std::snprintf(path, sizeof path, "C:\\TarvoWin32\\Data\\Mintaprojekt.All\\MEZO__%d\\Mezo.Dat", field);
    ASSERT_EQ(DataBaseUnitOpen(40, path, 1), 0);
    if (identification) {
      ASSERT_EQ(DataBaseNameWrite(40, 0, 1, identification), 0);
    }
    if (!titles.empty()) {
      ASSERT_EQ(DataBaseSetSegmens(40, 0, element, 5), 0);
      const int16_t counts[5] = {static_cast<int16_t>(titles.size()), 0, 0, 0, 0};
      ASSERT_EQ(DataBaseSegmensWrite(40, 0, element, 2, counts, sizeof counts), 0);
      std::string text;
      for (const std::string& t : titles) text += t + "\n";
      const int32_t length = static_cast<int32_t>(text.size());
      ASSERT_EQ(DataBaseSegmensWrite(40, 0, element, 3, &length, 4), 0);
      ASSERT_EQ(DataBaseSegmensWrite(40, 0, element, 4, text.data(), length), 0);
    }
    ASSERT_EQ(DataBaseUnitClose(40), 0);
  }
  // The page stores the sample ships (every kind's counts on level 0, the places' layout
  // and fitting counts on level 1, the technical plans, the page files) are emptied
  // first: the tests read pages of their own. Field 255 is the common part, in its folder
  // "Project".
  void ShippedPagesClear(int field) {
    const std::string name = field == 255 ? "Project" : "MEZO__" + std::to_string(field);
    const std::string folder = drive_.Linux("TarvoWin32/Data/Mintaprojekt.All/" + name);
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().extension() == ".Grf") fs::remove(entry.path());
    // The field's technical plans with it.
    fs::remove(folder + "/Vuderav.Dat");
    char path[MAX_PATH];
    std::snprintf(path, sizeof path, "C:\\TarvoWin32\\Data\\Mintaprojekt.All\\%s\\Mezo.Dat", name.c_str());
    ASSERT_EQ(DataBaseUnitOpen(40, path, 1), 0);
    const int16_t none[5] = {};
    int have = 0, lengths[32];
    for (int element = 4; element <= 16; ++element)
      if (DataBaseGetSegmens(40, 0, element, &have, lengths, 32) == 0 && have >= 2)
        DataBaseSegmensWrite(40, 0, element, 2, none, sizeof none);
    // The layout and fitting pages of the mounting places (counts in segments 2 and 6).
    for (int place = 1; place <= 32; ++place)
      for (int segment : {2, 6})
        if (DataBaseGetSegmens(40, 1, place, &have, lengths, 32) == 0 && have >= segment)
          DataBaseSegmensWrite(40, 1, place, segment, none, sizeof none);
    ASSERT_EQ(DataBaseUnitClose(40), 0);
  }
  void SamplePages(const char* thirdIdentification = nullptr) {
    ASSERT_EQ(DataBaseStart(window_, "", "C:\\TarvoWin32\\"), 0);
    for (int field : {255, 1, 2, 3}) ShippedPagesClear(field);
    Pages(1, 5, {"Főáramkör"_cp.c_str(), "Vezérlés"_cp.c_str(), "Jelzések"_cp.c_str()});
    Pages(2, 7, {"Tervjegyzék 1. lap"_cp.c_str(), "Tervjegyzék 2. lap"_cp.c_str()});
    Pages(3, 5, {}, thirdIdentification);
    ASSERT_EQ(DataBaseStop(), 0);
  }
  // The sample project as the open one, and the drawing window's commands caught.
  void ProjectOpen() {
    uint8_t* paths = ell()->SystemPaths;
    std::memset(paths + 146, 0, 64);
    std::strcpy(reinterpret_cast<char*>(paths + 146), "C:\\TarvoWin32\\Data\\");
    std::memset(paths + 848, 0, 33);
    std::strcpy(reinterpret_cast<char*>(paths + 848), "Mintaprojekt");
    g_base = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Catch)));
  }
  // A main settings record "Project.Sta" from the sample's own, naming the field and the
  // field's plan kind (byte 4528): the user's default (`own` false) or the project's own.
  void SettingsFile(bool own, int field, int planKind) {
    const std::string sample = "TarvoWin32/Data/Mintaprojekt.All/Mintaprojekt.Sta";
    std::string record = ReadFile(sample);
    ASSERT_EQ(record.size(), 15423u);
    record[13] = static_cast<char>(field);
    record[4528] = static_cast<char>(planKind);
    WriteFile(own ? sample : "TarvoWin32/UserSettings/Project.Sta", record);
  }
  // The dialog's procedure seen first: `heard` runs on the window thread after the
  // dialog has done what the loader sent it.
  static std::function<void(HWND, WPARAM)> heard_;
  static WNDPROC dialogBase_;
  static LRESULT CALLBACK Hear(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CallWindowProcA(dialogBase_, dialog, message, wParam, lParam);
    if (message == volmark::kTreeListMessage && heard_) heard_(dialog, wParam);
    return result;
  }
  static void Listen(HWND dialog, std::function<void(HWND, WPARAM)> heard) {
    heard_ = std::move(heard);
    dialogBase_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Hear)));
  }
  static void Unlisten(HWND dialog) {
    SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(dialogBase_));
    heard_ = nullptr;
  }
  static bool Pump(const std::function<bool()>& done, int milliseconds = 20000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
      if (done()) return true;
      Sleep(5);
    }
    return false;
  }
  static HWND Window() { return FindWindowA(nullptr, "A létesítmény valamennyi tervlapja"_cp.c_str()); }
  static std::string Status(HWND dialog) {
    char text[256] = {};
    GetDlgItemTextA(dialog, 1670, text, sizeof text);
    return text;
  }
  // Loaded: the loader has shown its status line again.
  static bool Loaded(HWND dialog) {
    HWND status = GetDlgItem(dialog, 1670);
    return status && IsWindowVisible(status) && !Status(dialog).empty();
  }
  static std::vector<TreeItem> Children(HWND tree, HTREEITEM parent) {
    std::vector<TreeItem> items;
    for (HTREEITEM item = parent ? TreeView_GetChild(tree, parent) : TreeView_GetRoot(tree); item;
         item = TreeView_GetNextSibling(tree, item)) {
      char text[256] = {};
      TVITEMA tv{};
      tv.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
      tv.hItem = item;
      tv.pszText = text;
      tv.cchTextMax = sizeof text;
      TreeView_GetItem(tree, &tv);
      items.push_back({item, text, tv.lParam, tv.iImage, tv.iSelectedImage});
    }
    return items;
  }
  static std::vector<LPARAM> Rows(HWND list) {
    std::vector<LPARAM> rows;
    const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      LVITEMA item{};
      item.mask = LVIF_PARAM;
      item.iItem = i;
      SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
      rows.push_back(item.lParam);
    }
    return rows;
  }
};

std::function<void(HWND, WPARAM)> ProjectTreeWindowTest::heard_;
WNDPROC ProjectTreeWindowTest::dialogBase_ = nullptr;

TEST_F(ProjectTreeWindowTest, TheTreeFillsOnItsThreadAndOpensAPageOfAnotherField) {
  SamplePages("FieldData for TarvoCAD VOLMARK V9.2");
  AnswerBox(IDOK);
  Start();
  ProjectOpen();
  // The start step asks for the tree when its StartLoad switch is on; the base passes
  // the command to the shell.
  ASSERT_TRUE(Pump([] { return Caught(8803); }));
  ASSERT_EQ(VM(SubsSystemOk)(8803, 0), 1) << "the request is the tree's";
  // The host learns that the shown window's load is under way, and when it has ended.
  const auto work = VM(SubSystemBackgroundWork);
  EXPECT_EQ(work(), 1);
  HWND dialog = nullptr;
  ASSERT_TRUE(Pump([&] { return (dialog = Window()) && Loaded(dialog); })) << "the loader ended";
  EXPECT_TRUE(Pump([&] { return work() == 0; }));
  HWND tree = GetDlgItem(dialog, 8001), list = GetDlgItem(dialog, 1651);

  const std::vector<TreeItem> roots = Children(tree, nullptr);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0].text, "Mintaprojekt");
  EXPECT_EQ(roots[0].code, 0);
  // The project's common part (field 255, no pages yet) and fields 1-3.
  const std::vector<TreeItem> fields = Children(tree, roots[0].item);
  ASSERT_EQ(fields.size(), 4u);
  EXPECT_EQ(fields[0].code, 255);
  EXPECT_EQ(fields[0].image, 18) << "the common part has no pages";
  EXPECT_NE(fields[1].text.find("J01"), std::string::npos) << fields[1].text;
  EXPECT_NE(fields[1].text.find("20 kV betáp"_cp.c_str()), std::string::npos) << fields[1].text;
  EXPECT_EQ(fields[1].code, 1);
  EXPECT_EQ(fields[1].image, 1);
  EXPECT_EQ(fields[1].selected, 2);
  EXPECT_EQ(fields[3].image, 18) << "field 3's data file names a version that is not known";
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "VolmarkBox", 0), 0) << "message 51 was shown";
  const int play = AutomationLogFind(AUTOMATION_ANIMATION, "play", 0);
  EXPECT_GE(play, 0) << "the animation plays while the pages are read";
  EXPECT_GT(AutomationLogFind(AUTOMATION_ANIMATION, "stop", play), play);

  // Field 1: the circuit diagrams' group with the kind 1 pages under it.
  const std::vector<TreeItem> first = Children(tree, fields[1].item);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].text, "Áramutas tervek"_cp.c_str());
  EXPECT_EQ(first[0].code, (12 << 16) | 1);
  const std::vector<TreeItem> circuit = Children(tree, first[0].item);
  ASSERT_EQ(circuit.size(), 1u);
  EXPECT_EQ(circuit[0].text, "Áramutas terv (1)"_cp.c_str());
  EXPECT_EQ(circuit[0].code, (2 << 16) | 1);
  // Field 2: the plan register alone.
  const std::vector<TreeItem> second = Children(tree, fields[2].item);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].text, "Tervjegyzék"_cp.c_str());
  EXPECT_EQ(second[0].code, (1 << 16) | 2);
  EXPECT_TRUE(Children(tree, fields[3].item).empty());

  // No field is current: the root lists every page, field by field.
  EXPECT_EQ(Status(dialog), "Tervlapok száma: 5"_cp.c_str());
  const std::vector<LPARAM> all = Rows(list);
  EXPECT_EQ(all, (std::vector<LPARAM>{0, 1 << 16, 2 << 16, 1, 1 | (1 << 16)}));

  // The sizing bar dragged to 8% of tree and list ends the drag with the tree at 10%.
  HWND bar = nullptr;
  EnumChildWindows(
      dialog,
      [](HWND child, LPARAM out) -> BOOL {
        char name[32] = {};
        GetClassNameA(child, name, sizeof name);
        if (std::string(name) != "TarvoSizeingWnd") return TRUE;
        *reinterpret_cast<HWND*>(out) = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&bar));
  ASSERT_NE(bar, nullptr);
  RECT treeRect{}, listRect{};
  GetWindowRect(tree, &treeRect);
  GetWindowRect(list, &listRect);
  const int space = (treeRect.right - treeRect.left) + (listRect.right - listRect.left);
  SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  SetCursorPos(treeRect.left + space * 8 / 100, treeRect.top + 10);
  SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, 0);
  SetCursorPos(treeRect.left + space / 2, treeRect.top + 10);
  SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, 0);  // the drag has ended: no effect
  GetWindowRect(tree, &treeRect);
  EXPECT_NEAR(treeRect.right - treeRect.left, space / 10, 2);

  // Field 2's plan register lists its two pages; the second is opened.
  TreeView_SelectItem(tree, second[0].item);
  EXPECT_EQ(Status(dialog), "Tervlapok száma: 2"_cp.c_str());
  EXPECT_EQ(Rows(list), (std::vector<LPARAM>{1, 1 | (1 << 16)}));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 7)));
  LVITEMA state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 7)));
  // The selected row is drawn white on dark blue, the others on the window's colour.
  RECT rows[2] = {};
  for (int i = 0; i < 2; ++i) {
    rows[i].left = LVIR_BOUNDS;
    SendMessageA(list, LVM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rows[i]));
  }
  InvalidateRect(list, nullptr, TRUE);
  HDC dc = GetDC(list);
  EXPECT_TRUE(Pump([&] { return (GetPixel(dc, rows[1].left + 3, rows[1].top + 2) & 0xFFFFFF) == RGB(0, 0, 127); }, 3000));
  EXPECT_EQ(GetPixel(dc, rows[0].left + 3, rows[0].top + 2) & 0xFFFFFF, GetSysColor(COLOR_WINDOW) & 0xFFFFFF);
  ReleaseDC(list, dc);
  g_commands.clear();
  SendMessageA(dialog, WM_COMMAND, 7, 0);
  EXPECT_FALSE(IsWindowVisible(dialog)) << "opening a page hides the tree";
  ASSERT_TRUE(Pump([] { return Caught(32104); })) << "the plan register's module is started";
  int16_t page = 0;
  std::memcpy(&page, ell()->PageFieldRecord + 32, 2);
  EXPECT_EQ(page, 2) << "the page is written into field 2's state record";
  EXPECT_EQ(ell()->MainSettings[13], 2) << "field 2 is the current field";

  // With nothing selected the open only beeps.
  VM(SubsSystemOk)(8802, 0);
  EXPECT_TRUE(IsWindowVisible(dialog)) << "a complete tree is only shown again";
  TreeView_SelectItem(tree, fields[1].item);
  AutomationLogClear();
  g_commands.clear();
  SendMessageA(dialog, WM_COMMAND, 7, 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
  EXPECT_TRUE(g_commands.empty());

  // Another command hides the window at once while nothing loads.
  EXPECT_EQ(VM(HideProjectTreePages)(1000), 0);
  EXPECT_FALSE(IsWindowVisible(dialog));
  Stop();
  EXPECT_NE(ReadFile("TarvoWin32/UserSettings/User.ini").find("Size=10000"), std::string::npos)
      << "the window's place and split are kept";
}

TEST(ProjectTreeImagesTest, TheShippedPicturesAreWhatTheirGeneratorWrites) {
  const std::string command = std::string("/usr/bin/python3 ") + TREE_IMAGES_SCRIPT + " --check 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
  EXPECT_EQ(pclose(pipe), 0) << output;
}

// The export the box's answer calls on the loader's thread, and what it returned.
int32_t (*g_hide)(int32_t) = nullptr;
std::atomic<int> g_hidden{-1};

TEST_F(ProjectTreeWindowTest, ACommandDuringTheLoadComesBackAfterItAndTheNextRequestRebuilds) {
  SamplePages("FieldData for TarvoCAD VOLMARK V9.2");
  Start();
  ProjectOpen();
  g_hide = VM(HideProjectTreePages);
  g_hidden = -1;
  // The refusal of field 3 stops the loader on its own thread: a module command comes then.
  AutomationAnswerDialog("VolmarkBox", [](HWND box, const char*, void*) {
    if (g_hidden < 0) g_hidden = g_hide(1000);
    AutomationClick(box, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  ASSERT_TRUE(Pump([] { return Caught(8803); }));
  ASSERT_EQ(VM(SubsSystemOk)(8802, 0), 1);
  ASSERT_TRUE(Pump([] { return Caught(1000); })) << "the command arrives after the load";
  EXPECT_EQ(g_hidden, 1) << "while the loader runs the command is deferred";
  HWND dialog = Window();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(Pump([&] { return !IsWindowVisible(dialog); })) << "the stopped loader closes the window";
  HWND tree = GetDlgItem(dialog, 8001);
  const std::vector<TreeItem> roots = Children(tree, nullptr);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(Children(tree, roots[0].item).size(), 4u) << "the loader stopped at the last field";

  // The tree stayed incomplete: the next request rebuilds all of it.
  SetDlgItemTextA(dialog, 1670, "");
  ASSERT_EQ(VM(SubsSystemOk)(8802, 0), 1);
  ASSERT_TRUE(Pump([&] { return Loaded(dialog); }));
  const std::vector<TreeItem> again = Children(tree, nullptr);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(Children(tree, again[0].item).size(), 4u) << "each field once";
  EXPECT_EQ(Status(dialog), "Tervlapok száma: 5"_cp.c_str());

  // A field whose pages changed is read again alone, on its own item.
  const HTREEITEM second = Children(tree, again[0].item)[2].item;
  VM(ClearProjectTreePagesState)(2);
  SetDlgItemTextA(dialog, 1670, "");
  AutomationLogClear();
  ASSERT_EQ(VM(SubsSystemOk)(8802, 0), 1);
  ASSERT_TRUE(Pump([&] { return Loaded(dialog); }));
  const std::vector<TreeItem> fields = Children(tree, again[0].item);
  ASSERT_EQ(fields.size(), 4u);
  EXPECT_EQ(fields[2].item, second);
  EXPECT_EQ(Children(tree, second).size(), 1u);
  EXPECT_LT(AutomationLogFind(AUTOMATION_DIALOG, "VolmarkBox", 0), 0) << "field 3 is not read again";
  EXPECT_EQ(Status(dialog), "Tervlapok száma: 5"_cp.c_str());
  Stop();
}

// The designer clicks through the tree while the loader still fills it: each click lists
// the pages loaded so far on the window thread, beside the loader that appends its rows
// and builds its field groups. The load ends with every page listed once.
TEST_F(ProjectTreeWindowTest, NodesSelectedDuringTheLoadListEachPageOnce) {
  SamplePages();
  Start();
  ProjectOpen();
  ASSERT_TRUE(Pump([] { return Caught(8803); }));
  ASSERT_EQ(VM(SubsSystemOk)(8803, 0), 1);
  HWND dialog = nullptr;
  int clicks = 0;
  ASSERT_TRUE(Pump([&] {
    if (!dialog) dialog = Window();
    if (!dialog) return false;
    if (Loaded(dialog)) return true;
    HWND tree = GetDlgItem(dialog, 8001);
    HTREEITEM root = TreeView_GetRoot(tree);
    if (!root) return false;
    // The root, then fields 1 and 2 (those with pages) once inserted, in turn.
    std::vector<TreeItem> items = {TreeItem{root, "", 0, 0, 0}};
    for (const TreeItem& field : Children(tree, root))
      if (field.code == 1 || field.code == 2) items.push_back(field);
    TreeView_SelectItem(tree, items[static_cast<size_t>(clicks++) % items.size()].item);
    HWND list = GetDlgItem(dialog, 1651);
    InvalidateRect(list, nullptr, FALSE);
    UpdateWindow(list);
    return false;
  }));
  HWND tree = GetDlgItem(dialog, 8001), list = GetDlgItem(dialog, 1651);
  ASSERT_EQ(Children(tree, TreeView_GetRoot(tree)).size(), 4u);
  // The node selected last (the loader's, or a click after it) lists its pages, each once:
  // what its click listed and what the loader appended after it.
  TVITEMA selected{};
  selected.mask = TVIF_PARAM;
  selected.hItem = TreeView_GetSelection(tree);
  ASSERT_TRUE(TreeView_GetItem(tree, &selected));
  std::vector<LPARAM> expected = {0, 1, 1 << 16, 1 | (1 << 16), 2 << 16};
  if (selected.lParam == 1) expected = {0, 1 << 16, 2 << 16};
  else if (selected.lParam == 2) expected = {1, 1 | (1 << 16)};
  else ASSERT_EQ(selected.lParam, 0);
  std::vector<LPARAM> shown = Rows(list);
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(Status(dialog), std::string("Tervlapok száma: "_cp.c_str()) + std::to_string(expected.size()))
      << selected.lParam;
  EXPECT_EQ(shown, expected) << selected.lParam;
  Stop();
}

// The designer clicks a field of the old tree just as a full reload begins: its rows,
// its pages and its items go in one step, so no click lists an entry that is cleared
// after it, and the field the load selects at its end lists each of its pages once.
TEST_F(ProjectTreeWindowTest, AClickOnTheOldTreeAsAFullReloadBeginsListsNothingThatGoes) {
  SamplePages();
  SettingsFile(false, 1, 2);
  SettingsFile(true, 1, 2);
  Start();
  ProjectOpen();
  ASSERT_TRUE(Pump([] { return Caught(8803); }));
  ASSERT_EQ(VM(SubsSystemOk)(8803, 0), 1);
  HWND dialog = nullptr;
  ASSERT_TRUE(Pump([&] { return (dialog = Window()) && Loaded(dialog); }));
  HWND tree = GetDlgItem(dialog, 8001), list = GetDlgItem(dialog, 1651);
  const std::vector<LPARAM> firstField = {0, 1 << 16, 2 << 16};
  ASSERT_EQ(Rows(list), firstField) << "the project's current field is selected";

  // Field 1's item clicked as soon as the loader has had the rows cleared.
  Listen(dialog, [tree](HWND, WPARAM action) {
    if (action != volmark::kTreeListClear && action != volmark::kTreeListReset) return;
    if (const HTREEITEM root = TreeView_GetRoot(tree))
      for (const TreeItem& field : Children(tree, root))
        if (field.code == 1) TreeView_SelectItem(tree, field.item);
  });
  VM(ClearProjectTreePagesState)(-1);
  SetDlgItemTextA(dialog, 1670, "");
  ASSERT_EQ(VM(SubsSystemOk)(8802, 0), 1);
  ASSERT_TRUE(Pump([&] { return Loaded(dialog); }));
  Unlisten(dialog);
  EXPECT_EQ(Rows(list), firstField);
  EXPECT_EQ(Status(dialog), "Tervlapok száma: 3"_cp.c_str());
  Stop();
}

// The same for a field read again alone: its pages listed by a click as the load begins
// leave the list when the field's entries go, and the field, the project's current one,
// lists each of its pages once at the end.
TEST_F(ProjectTreeWindowTest, RowsOfAFieldReadAgainGoWithItsEntries) {
  SamplePages();
  SettingsFile(false, 2, 2);
  SettingsFile(true, 2, 2);
  Start();
  ProjectOpen();
  ASSERT_TRUE(Pump([] { return Caught(8803); }));
  ASSERT_EQ(VM(SubsSystemOk)(8803, 0), 1);
  HWND dialog = nullptr;
  ASSERT_TRUE(Pump([&] { return (dialog = Window()) && Loaded(dialog); }));
  HWND tree = GetDlgItem(dialog, 8001), list = GetDlgItem(dialog, 1651);
  const std::vector<LPARAM> secondField = {1, 1 | (1 << 16)};
  ASSERT_EQ(Rows(list), secondField);

  Listen(dialog, [tree](HWND, WPARAM action) {
    if (action != volmark::kTreeListClear) return;
    for (const TreeItem& field : Children(tree, TreeView_GetRoot(tree)))
      if (field.code == 2) TreeView_SelectItem(tree, field.item);
  });
  VM(ClearProjectTreePagesState)(2);
  SetDlgItemTextA(dialog, 1670, "");
  ASSERT_EQ(VM(SubsSystemOk)(8802, 0), 1);
  ASSERT_TRUE(Pump([&] { return Loaded(dialog); }));
  Unlisten(dialog);
  EXPECT_EQ(Rows(list), secondField);
  EXPECT_EQ(Status(dialog), "Tervlapok száma: 2"_cp.c_str());
  Stop();
}

// Field 1 renamed since the last load, and its rows drawn all through the next one: the
// loader reads the name table again meanwhile, and the window draws from its own copy,
// which it takes whole on its own thread. Only ThreadSanitizer sees rows drawn from the
// table the loader is rewriting; the test gives it the rows to draw.
TEST_F(ProjectTreeWindowTest, RowsDrawnWhileALoadReadsTheFieldNamesAgainDrawFromTheWindowsCopy) {
  SamplePages();
  SettingsFile(false, 1, 2);
  SettingsFile(true, 1, 2);
  Start();
  ProjectOpen();
  ASSERT_TRUE(Pump([] { return Caught(8803); }));
  ASSERT_EQ(VM(SubsSystemOk)(8803, 0), 1);
  HWND dialog = nullptr;
  ASSERT_TRUE(Pump([&] { return (dialog = Window()) && Loaded(dialog); }));
  HWND tree = GetDlgItem(dialog, 8001), list = GetDlgItem(dialog, 1651);

  ASSERT_EQ(DataBaseStart(window_, "", "C:\\TarvoWin32\\"), 0);
  ASSERT_EQ(DataBaseUnitOpen(40, "C:\\TarvoWin32\\Data\\Mintaprojekt.All\\Mintaprojekt.Let", 1), 0);
  std::vector<uint8_t> names(12337 + 16);
  int length = 0;
  ASSERT_EQ(DataBaseSegmensRead(40, 1, 1, 3, names.data(), static_cast<int>(names.size()), &length), 0);
  ASSERT_EQ(length, 12337);
  std::memcpy(names.data() + 6, "K01\0", 4);
  ASSERT_EQ(DataBaseSegmensWrite(40, 1, 1, 3, names.data(), length), 0);
  ASSERT_EQ(DataBaseUnitClose(40), 0);
  ASSERT_EQ(DataBaseStop(), 0);

  // Field 1 lists its pages again as soon as the loader has had the rows cleared.
  Listen(dialog, [tree](HWND, WPARAM action) {
    if (action != volmark::kTreeListClear) return;
    for (const TreeItem& field : Children(tree, TreeView_GetRoot(tree)))
      if (field.code == 1) TreeView_SelectItem(tree, field.item);
  });
  VM(ClearProjectTreePagesState)(2);
  SetDlgItemTextA(dialog, 1670, "");
  ASSERT_EQ(VM(SubsSystemOk)(8802, 0), 1);
  // Drawn over and over without a pause, so that the rows are drawn while the loader
  // reads beside them.
  int drawn = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!Loaded(dialog) && std::chrono::steady_clock::now() < end) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    InvalidateRect(list, nullptr, FALSE);
    UpdateWindow(list);
    ++drawn;
  }
  ASSERT_TRUE(Loaded(dialog));
  Unlisten(dialog);
  EXPECT_GT(drawn, 1);
  EXPECT_EQ(Children(tree, TreeView_GetRoot(tree)).size(), 4u);
  const std::vector<LPARAM> rows = Rows(list);
  EXPECT_EQ(std::count(rows.begin(), rows.end(), LPARAM{0}), 1) << "field 1's first page, once";
  Stop();
}

// The user's defaults name field 1 and the electrical plans; the project's own settings
// name field 2 and another plan kind. The tree's load reads the user's record and the
// project's own over it, so what the shell reads afterwards is the project's, and the
// tree stands on the project's field. It reads them once: a field chosen since (on the
// explorer's map, by a page opened) stays through the next load.
TEST_F(ProjectTreeWindowTest, ATreeLoadKeepsTheProjectsOwnSettingsOverTheUsersDefaults) {
  SamplePages();
  SettingsFile(false, 1, 2);
  SettingsFile(true, 2, 5);
  Start();
  ProjectOpen();
  ASSERT_TRUE(Pump([] { return Caught(8803); }));
  ASSERT_EQ(VM(SubsSystemOk)(8803, 0), 1);
  HWND dialog = nullptr;
  ASSERT_TRUE(Pump([&] { return (dialog = Window()) && Loaded(dialog); }));
  EXPECT_EQ(+ell()->MainSettings[13], 2);
  EXPECT_EQ(+ell()->MainSettings[4528], 5);
  HWND list = GetDlgItem(dialog, 1651);
  EXPECT_EQ(Rows(list), (std::vector<LPARAM>{1, 1 | (1 << 16)})) << "field 2's pages";

  ell()->MainSettings[13] = 1;
  VM(ClearProjectTreePagesState)(2);
  SetDlgItemTextA(dialog, 1670, "");
  ASSERT_EQ(VM(SubsSystemOk)(8802, 0), 1);
  ASSERT_TRUE(Pump([&] { return Loaded(dialog); }));
  EXPECT_EQ(+ell()->MainSettings[13], 1);
  EXPECT_EQ(+ell()->MainSettings[4528], 5);
  Stop();
}

// The menu is enabled again as the start window ends, a moment before the start
// thread's step has read the tree's window settings and texts: a request in that moment
// waits for the step, and the tree opens where the designer left it.
TEST_F(ProjectTreeWindowTest, ARequestAsTheStartWindowEndsWaitsForTheStartStep) {
  WriteFile("TarvoWin32/UserSettings/User.ini",
            "[ProjectPlanList]\r\nPoint.X=40\r\nPoint.Y=60\r\nSize.X=900\r\nSize.Y=500\r\n");
  static std::atomic<HWND> start;
  start = nullptr;
  AutomationAnswerDialog("SubSystemDialogBox", [](HWND dialog, const char*, void*) {
    start = dialog;
    return AUTOMATION_DIALOG_WAIT;
  }, nullptr);
  g_base = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Catch)));
  Start();
  ASSERT_TRUE(Pump([] { return start.load() != nullptr; }));
  // The start window ends after its time; the request follows at once.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (IsWindow(start) && std::chrono::steady_clock::now() < end) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  ASSERT_FALSE(IsWindow(start));
  ASSERT_EQ(VM(SubsSystemOk)(8802, 0), 1);
  // The step's own request (it opens the tree at the start) was posted before the
  // request came back.
  constexpr int kMark = 9999;
  PostMessageA(window_, WM_COMMAND, kMark, 0);
  ASSERT_TRUE(Pump([] { return Caught(kMark); }));
  AutomationAnswerDialog("SubSystemDialogBox", nullptr, nullptr);
  const auto at = [](int command) {
    for (size_t i = 0; i < g_commands.size(); ++i)
      if (static_cast<int>(LOWORD(g_commands[i].first)) == command) return static_cast<int>(i);
    return -1;
  };
  EXPECT_GE(at(8803), 0);
  EXPECT_LT(at(8803), at(kMark));
  HWND dialog = Window();
  ASSERT_NE(dialog, nullptr);
  RECT place{};
  GetWindowRect(dialog, &place);
  EXPECT_EQ(place.left, 40);
  EXPECT_EQ(place.top, 60);
  EXPECT_EQ(place.right - place.left, 900);
  Stop();
}

// Damaged records in segments that read whole: a page count segment cut short keeps the
// counts it holds, a title length beyond the titles keeps the titles there are, a field
// title table cut short keeps the states and titles it holds whole; a name table cut
// short gives the default names, and a negative count and a state byte no writer makes
// cannot be shown. The tree shows what could be kept and says
// once, with the system's message, what it could not show whole.
TEST_F(ProjectTreeWindowTest, DamagedPageListsAndFieldTablesKeepWhatTheyHoldAndAreNamed) {
  SamplePages();
  ASSERT_EQ(DataBaseStart(window_, "", "C:\\TarvoWin32\\"), 0);
  ASSERT_EQ(DataBaseUnitOpen(40, "C:\\TarvoWin32\\Data\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 1), 0);
  const int16_t cut[2] = {3, 0};
  ASSERT_EQ(DataBaseSegmensWrite(40, 0, 5, 2, cut, sizeof cut), 0);
  const int32_t beyond = 1000;
  ASSERT_EQ(DataBaseSegmensWrite(40, 0, 5, 3, &beyond, 4), 0);
  ASSERT_EQ(DataBaseUnitClose(40), 0);
  ASSERT_EQ(DataBaseUnitOpen(40, "C:\\TarvoWin32\\Data\\Mintaprojekt.All\\MEZO__2\\Mezo.Dat", 1), 0);
  const int16_t negative[5] = {-2, 0, 0, 0, 0};
  ASSERT_EQ(DataBaseSegmensWrite(40, 0, 7, 2, negative, sizeof negative), 0);
  ASSERT_EQ(DataBaseUnitClose(40), 0);
  ASSERT_EQ(DataBaseUnitOpen(40, "C:\\TarvoWin32\\Data\\Mintaprojekt.All\\Mintaprojekt.Let", 1), 0);
  std::vector<uint8_t> table(27036 + 16);
  int length = 0;
  ASSERT_EQ(DataBaseSegmensRead(40, 1, 1, 4, table.data(), static_cast<int>(table.size()), &length), 0);
  ASSERT_EQ(length, 27036);
  table[6 + 2] = 0x82;   // field 3's state byte, 2 with a bit flipped
  ASSERT_EQ(DataBaseSegmensWrite(40, 1, 1, 4, table.data(), 5000), 0);
  ASSERT_EQ(DataBaseSegmensRead(40, 1, 1, 3, table.data(), static_cast<int>(table.size()), &length), 0);
  ASSERT_EQ(DataBaseSegmensWrite(40, 1, 1, 3, table.data(), 6 + 17 * 2), 0);
  ASSERT_EQ(DataBaseUnitClose(40), 0);
  ASSERT_EQ(DataBaseStop(), 0);

  static std::vector<std::string> boxes;
  boxes.clear();
  AutomationAnswerDialog("VolmarkBox", [](HWND box, const char*, void*) {
    char text[2048] = {};
    AutomationGetText(box, 1656, text, sizeof text);
    boxes.push_back(text);
    AutomationClick(box, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  Start();
  ProjectOpen();
  ASSERT_TRUE(Pump([] { return Caught(8803); }));
  ASSERT_EQ(VM(SubsSystemOk)(8803, 0), 1);
  HWND dialog = nullptr;
  ASSERT_TRUE(Pump([&] { return (dialog = Window()) && Loaded(dialog); }));
  HWND tree = GetDlgItem(dialog, 8001);
  const std::vector<TreeItem> roots = Children(tree, nullptr);
  ASSERT_EQ(roots.size(), 1u);
  const std::vector<TreeItem> fields = Children(tree, roots[0].item);
  ASSERT_EQ(fields.size(), 3u) << "the common part and fields 1 and 2; field 3's state is unknown";
  EXPECT_NE(fields[1].text.find("ME001"), std::string::npos) << fields[1].text;
  EXPECT_NE(fields[1].text.find("20 kV betáp"_cp.c_str()), std::string::npos) << fields[1].text;
  EXPECT_NE(fields[2].text.find("ME002"), std::string::npos) << fields[2].text;
  EXPECT_TRUE(Children(tree, fields[2].item).empty()) << "a negative count shows no pages";
  EXPECT_EQ(Status(dialog), "Tervlapok száma: 3"_cp.c_str()) << "field 1's three pages are kept";

  std::vector<std::string> damage;
  for (const std::string& box : boxes)
    if (box.find("[S0070]") != std::string::npos) damage.push_back(box);
  ASSERT_EQ(damage.size(), 1u) << "said once";
  const std::string text = damage[0];
  EXPECT_NE(text.find("[S0070]"), std::string::npos) << text;
  EXPECT_NE(ReadFile("TarvoWin32/Volmark/Config/System.Map").find("[S0070]"), std::string::npos)
      << "and in the system log";
  for (const char* line : {"mezők névtáblája sérült", "mezők címtáblája sérült", "3. mező állapota érvénytelen",
                           "ME001 - Áramutas terv (1): a lapszámok sérültek",
                           "ME001 - Áramutas terv (1): a lapcímek sérültek", "ME002 - Tervjegyzék: a lapszámok sérültek"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + 6) << text;
  Stop();
}

// A manager that somebody else keeps running is not the loader's to stop: the tree
// stays empty with its message, and the other's unit stays open.
TEST_F(ProjectTreeWindowTest, AManagerStartedBySomebodyElseKeepsItsUnits) {
  SamplePages();
  Start();
  ProjectOpen();
  ASSERT_TRUE(Pump([] { return Caught(8803); }));
  ASSERT_EQ(DataBaseStart(window_, "", "C:\\TarvoWin32\\"), 0);
  ASSERT_EQ(DataBaseUnitOpen(45, "C:\\TarvoWin32\\Data\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 0), 0);
  ASSERT_EQ(VM(SubsSystemOk)(8803, 0), 1);
  HWND dialog = nullptr;
  ASSERT_TRUE(Pump([&] { return (dialog = Window()) && Loaded(dialog); }));
  EXPECT_EQ(Status(dialog), "A kijelölt helyen nincs tervlap."_cp.c_str());
  EXPECT_EQ(TreeView_GetRoot(GetDlgItem(dialog, 8001)), nullptr);
  char name[65] = {};
  EXPECT_EQ(DataBaseNameRead(45, 0, 1, name, 64), 0) << "the unit is still open";
  EXPECT_STREQ(name, "FieldData for TarvoCAD VOLMARK V100");
  DataBaseUnitClose(45);
  DataBaseStop();
  Stop();
}

// The request "with the running module's databases" while no module runs (the menu of an
// ended module still offers it, the module's library still loaded): nobody holds the
// databases open, so the tree opens them itself and lists the project's pages.
TEST_F(ProjectTreeWindowTest, TheModulesRequestWithNoModuleRunningReadsTheProjectItself) {
  SamplePages();
  Start();
  ProjectOpen();
  ASSERT_TRUE(Pump([] { return Caught(8803); }));
  AutomationLogClear();
  ASSERT_EQ(VM(SubsSystemOk)(8804, 0), 1);
  HWND dialog = nullptr;
  ASSERT_TRUE(Pump([&] { return (dialog = Window()) && Loaded(dialog); }));
  EXPECT_EQ(Status(dialog), "Tervlapok száma: 5"_cp.c_str());
  EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), 0);
  EXPECT_LT(AutomationLogFind(AUTOMATION_DIALOG, "VolmarkBox", 0), 0);
  Stop();
}

// A reading sequence (open a unit, read its identification) beside a thread that
// switches the same unit to another file: a switch that does not hold the lock lands
// between the open and the read; one that holds it never does.
int SequenceFaults(bool locked, const char* mine, const char* other, int rounds) {
  std::atomic<bool> stop{false};
  std::thread switcher([&] {
    while (!stop) {
      if (locked) {
        volmark::SegbaseSequence sequence;
        DataBaseUnitClose(41);
        DataBaseUnitOpen(41, other, 0);
        DataBaseUnitClose(41);
      } else {
        DataBaseUnitClose(41);
        DataBaseUnitOpen(41, other, 0);
        DataBaseUnitClose(41);
      }
      std::this_thread::yield();
    }
  });
  int faults = 0;
  for (int i = 0; i < rounds && !(faults > 0 && !locked); ++i) {
    char name[65] = {};
    bool opened = false;
    const int result = volmark::SegbaseUnitOpenAndName(41, mine, name, sizeof name, &opened);
    if (result != 0 || std::strcmp(name, "FieldData for TarvoCAD VOLMARK V100") != 0) ++faults;
    volmark::SegbaseSequence sequence;
    DataBaseUnitClose(41);
  }
  stop = true;
  switcher.join();
  return faults;
}

using SegbaseSequenceTest = VolmarkTest;

TEST_F(SegbaseSequenceTest, AReadingSequenceIsKeptWholeWhileAnotherThreadSwitchesTheUnit) {
  ASSERT_EQ(DataBaseStart(window_, "", "C:\\TarvoWin32\\"), 0);
  DataBaseSetErrorMapping([](int, const char*) {});
  const int16_t levels[5] = {4, 0, 0, 0, 0};
  const char* mine = "C:\\TarvoWin32\\Tmp\\Sajat.Dat";
  const char* other = "C:\\TarvoWin32\\Tmp\\Masik.Dat";
  for (const char* path : {mine, other}) {
    ASSERT_EQ(DataBaseUnitNewOpen(42, path, levels), 0);
    ASSERT_EQ(DataBaseNameWrite(42, 0, 1, path == mine ? "FieldData for TarvoCAD VOLMARK V100" : "Idegen"), 0);
    ASSERT_EQ(DataBaseUnitClose(42), 0);
  }
  EXPECT_GT(SequenceFaults(false, mine, other, 200000), 0) << "without the lock the switch breaks in";
  EXPECT_EQ(SequenceFaults(true, mine, other, 3000), 0);
  DataBaseSetErrorMapping(nullptr);
  DataBaseStop();
}

}  // namespace
