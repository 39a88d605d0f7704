// The catalogue picker end to end on the sample project: the electrical shell starts a
// module from its menu command, the module loads Catpicker from the installation, and
// the user picks a device type with its nominal data down the device tree and a circuit
// symbol in the symbol matrix; what the module gets back, the previews the dialogs
// painted and the symbol waiting in the paste buffer are checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cp1250.h"
#include "record_api.h"
#include "segbase.h"
#include "volmark_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kModuleCommand = 32115;  // the module of the file name below
constexpr int kDeviceCommand = 13101, kSymbolCommand = 13102;
constexpr int kMainGroups = 1602, kGroups = 1612, kDevices = 1622, kTypes = 1633, kNominals = 1652;
constexpr int kTypeName = 1632, kPreview = 1670, kFirstCell = 31000, kSymbolNames = 31102;

// What the dialogs were asked to do and what they showed.
struct Seen {
  std::vector<std::string> mainGroups, devices;
  std::string typeName, values[3];
  int previewColours = 0;
  std::vector<std::string> symbols;
  int cellColours = 0;
  int cell = 7;
};

std::vector<std::string> ListRows(HWND dialog, int id) {
  std::vector<std::string> rows;
  const LRESULT count = SendDlgItemMessageA(dialog, id, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[64] = {};
    SendDlgItemMessageA(dialog, id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    rows.push_back(cp1250::ToUtf8(text));
  }
  return rows;
}

// How many colours a control shows: one for an empty picture.
int Colours(HWND control) {
  RECT r{};
  GetClientRect(control, &r);
  HDC dc = GetDC(control);
  std::map<COLORREF, int> seen;
  for (int y = 0; y < r.bottom; y += 1)
    for (int x = 0; x < r.right; x += 1) seen[GetPixel(dc, x, y) & 0xFFFFFF]++;
  ReleaseDC(control, dc);
  return static_cast<int>(seen.size());
}

// An owner-drawn control painted as its dialog paints it, into the control's own
// surface: the colours it then shows.
int Painted(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  HDC dc = GetDC(control);
  DRAWITEMSTRUCT item{ODT_BUTTON, static_cast<UINT>(id), 0, ODA_DRAWENTIRE, 0, control, dc, {}, 0};
  GetClientRect(control, &item.rcItem);
  SendMessageA(dialog, WM_DRAWITEM, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&item));
  ReleaseDC(control, dc);
  return Colours(control);
}

std::string Text(HWND dialog, int id) {
  char text[128] = {};
  AutomationGetText(dialog, id, text, sizeof text);
  return text;
}

class CataloguePickTest : public VolmarkTest {
 protected:
  void SetUp() override {
    VolmarkTest::SetUp();
    const std::string built = TARVO_BUILD_ROOT "/TarvoWin32/";
    fs::create_directories(drive_.Linux("TarvoWin32/Data"));
    for (const char* name : {"Volmark/Catpicker.dll", "Volmark/CatpickerRc.dll", "Data/Rezevovo.Msf",
                             "Data/Tarvo-Standard-Rezevovo.Msf", "Data/Tarvo-Standard-Optical.Msf"})
      fs::copy_file(built + name, drive_.Linux(std::string("TarvoWin32/") + name));
    fs::copy_file(PICKER_MODULE_PATH, drive_.Linux("TarvoWin32/Volmark/Rowlister.Dll"));
  }
  void TearDown() override {
    AutomationAnswerDialog("KeszulekSelectBox", nullptr, nullptr);
    AutomationAnswerDialog("SzimbolSelectBox", nullptr, nullptr);
    VolmarkTest::TearDown();
  }
  void ModuleStarted() {
    Start();
    SampleProjectOpened();
    // No message may stand in the way: each one is kept.
    AutomationAnswerDialog("VolmarkBox", [](HWND dialog, const char*, void* boxes) {
      char text[1024] = {};
      AutomationGetText(dialog, 1656, text, sizeof text);
      static_cast<std::vector<std::string>*>(boxes)->push_back(text);
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, &boxes_);
    SubSystemFukctionCall(kModuleCommand);
    ASSERT_EQ(host_->ApplFunctionId, kModuleCommand);
  }
  std::vector<std::string> Log() {
    std::vector<std::string> lines;
    std::string text = ReadFile("TarvoWin32/Volmark/PickerModule.log");
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find('\n', at);
      lines.push_back(cp1250::ToUtf8(text.substr(at, end - at).c_str()));
      at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
  }
  // The drawing of a symbol as the project's symbol database holds it.
  std::vector<uint8_t> ProjectSymbol(int number) {
    std::vector<uint8_t> bytes(128000);
    int read = 0;
    EXPECT_EQ(DataBaseUnitOpen(30, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\Rezevovo.Msf", 0), 0);
    EXPECT_EQ(DataBaseSegmensRead(30, 1, number, 1, bytes.data(), 128000, &read), 0);
    DataBaseUnitClose(30);
    bytes.resize(static_cast<size_t>(read));
    return bytes;
  }

  Seen seen_;
  std::vector<std::string> boxes_;
};

TEST_F(CataloguePickTest, AModulePicksADeviceTypeWithNominalDataAndACircuitSymbolOfTheSample) {
  ModuleStarted();
  AutomationAnswerDialog("KeszulekSelectBox", [](HWND dialog, const char*, void* context) {
    Seen& s = *static_cast<Seen*>(context);
    s.mainGroups = ListRows(dialog, kMainGroups);
    // Medium voltage, its instrument transformers, the current transformer, its type
    // and the third ratio.
    EXPECT_TRUE(AutomationSelect(dialog, kMainGroups, 0));
    EXPECT_TRUE(AutomationSelect(dialog, kGroups, 2));
    EXPECT_TRUE(AutomationSelect(dialog, kDevices, 0));
    EXPECT_TRUE(AutomationSelect(dialog, kTypes, 0));
    EXPECT_TRUE(AutomationSelect(dialog, kNominals, 2));
    s.devices = ListRows(dialog, kDevices);
    s.typeName = cp1250::ToUtf8(Text(dialog, kTypeName).c_str());
    for (int i = 0; i < 3; ++i) s.values[i] = cp1250::ToUtf8(Text(dialog, 1653 + i).c_str());
    s.previewColours = Painted(dialog, kPreview);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &seen_);
  host_->ApplWndProcChain(window_, WM_COMMAND, kDeviceCommand, 0);

  EXPECT_TRUE(boxes_.empty()) << boxes_.front();
  // The sample's six main groups and the auxiliary circuits' devices that its circuit
  // pages place.
  EXPECT_EQ(seen_.mainGroups.size(), 7u);
  EXPECT_EQ(seen_.mainGroups.back(), "Segédáramköri készülékek");
  EXPECT_EQ(seen_.mainGroups[0], "Középfeszültségű kapcsolóberendezés");
  EXPECT_EQ(seen_.devices, (std::vector<std::string>{"Áramváltó", "Feszültségváltó"}));
  EXPECT_EQ(seen_.typeName, "TPU 40.13");
  EXPECT_EQ(seen_.values[0], "400/5 A");
  EXPECT_EQ(seen_.values[1], "5P20");
  EXPECT_EQ(seen_.values[2], "15 VA");
  EXPECT_GE(seen_.previewColours, 2) << "the type's structure drawing is painted";
  EXPECT_EQ(Log(), (std::vector<std::string>{"start", "device 1", "type 6 TPU 40.13",
                                             "nominal 9 400/5 A\t5P20\t15 VA", "terminal 0"}));
  EXPECT_LT(DataBaseCheck(12, 0, 1), 0) << "the module closed the catalogue it read";
  EXPECT_EQ(GetModuleHandleA("C:\\TarvoWin32\\Volmark\\Catpicker.dll"), nullptr) << "freed after the pick";

  AutomationAnswerDialog("SzimbolSelectBox", [](HWND dialog, const char*, void* context) {
    Seen& s = *static_cast<Seen*>(context);
    const LRESULT count = SendDlgItemMessageA(dialog, kSymbolNames, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      char name[64] = {};
      SendDlgItemMessageA(dialog, kSymbolNames, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(name));
      s.symbols.push_back(cp1250::ToUtf8(name));
    }
    s.cellColours = Painted(dialog, kFirstCell + s.cell);
    AutomationClick(dialog, kFirstCell + s.cell);
    return AUTOMATION_DIALOG_DONE;
  }, &seen_);
  host_->ApplWndProcChain(window_, WM_COMMAND, kSymbolCommand, 0);

  ASSERT_GE(seen_.symbols.size(), 16u);
  EXPECT_EQ(seen_.symbols[0], "Záróérintkező");
  EXPECT_EQ(seen_.symbols[7], "Megszakító");
  EXPECT_GE(seen_.cellColours, 2) << "the breaker's cell shows its drawing";
  const std::vector<std::string> log = Log();
  ASSERT_EQ(log.size(), 7u);
  EXPECT_EQ(log[5], "symbol 1");
  EXPECT_EQ(log[6], "picked 8 Megszakító");
  const RecordBufferDesc* paste = GetPasteDataAdress();
  ASSERT_NE(paste, nullptr);
  // The sample stores its symbols without the buffer's head record: the breaker's drawing
  // waits behind the paste buffer's own head, where every walk of the buffer begins.
  const std::vector<uint8_t> pasted(paste->data, paste->data + paste->position->end + 13);
  ASSERT_GT(pasted.size(), size_t{GRAFIK_RECORD_OVERHEAD});
  EXPECT_EQ(pasted[3], REC_EMPTY) << "the paste buffer's head";
  EXPECT_EQ(std::vector<uint8_t>(pasted.begin() + GRAFIK_RECORD_OVERHEAD, pasted.end()), ProjectSymbol(8))
      << "the breaker's drawing waits in the paste buffer";
  EXPECT_EQ(GetModuleHandleA("C:\\TarvoWin32\\Volmark\\Catpicker.dll"), nullptr);

  SubSystemFukctionCall(31999);
  EXPECT_EQ(host_->ApplFunctionId, -1);
}

// The device type dialog's layout picture button opens the layout picture view of the
// chosen type from the picker's own resources: the sample's current transformer has a
// picture drawn for its type, its load switch the installation's layout symbol of a
// switch front, and its vacuum breaker no layout picture, which the view says. The
// preview paints the picture with its drawing record, whose sizes the view gives.
TEST_F(CataloguePickTest, TheLayoutPictureButtonShowsTheChosenTypesLayoutPicture) {
  fs::copy_file(TARVO_BUILD_ROOT "/TarvoWin32/Data/Duvezido.Msf", drive_.Linux("TarvoWin32/Data/Duvezido.Msf"));
  ModuleStarted();
  struct View {
    std::string title, type, source, symbol, sizes[3];
    int opened = 0, previewColours = 0;
  };
  struct Case {
    const char *group, *device, *type;
    std::string source, symbol, sizes[3];
    bool painted;
  };
  const Case cases[] = {
      {"Mérőváltók 24 kV", "Áramváltó", "TPU 40.13", "Az elrendezési kép a készülék típushoz szerkesztett kép", "",
       {"150.00[mm]", "280.00[mm]", "200.00[mm]"}, true},
      {"Szakaszolók, földelőkapcsolók 24 kV", "Terheléskapcsoló", "NALF 24-06",
       "Típushoz rendelt elrendezési szimbólum: Szakaszoló 630 A előlap [2]", "Szakaszoló 630 A előlap",
       {"210.00[mm]", "160.00[mm]", "300.00[mm]"}, true},
      {"Megszakítók 24 kV", "Vákuum megszakító", "VD4 24.06.16", "Nincs elrendezési kép megadva!", "",
       {"0.00[mm]", "0.00[mm]", "0.00[mm]"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    View view;
    AutomationAnswerDialog("DuvezidoesWiewBox", [](HWND dialog, const char*, void* context) {
      View& v = *static_cast<View*>(context);
      ++v.opened;
      char title[128] = {};
      GetWindowTextA(dialog, title, sizeof title);
      v.title = cp1250::ToUtf8(title);
      v.type = cp1250::ToUtf8(Text(dialog, 32210).c_str());
      v.source = Text(dialog, 1668);
      if (GetWindowLongA(GetDlgItem(dialog, 32211), GWL_STYLE) & WS_VISIBLE) v.symbol = Text(dialog, 32211);
      for (int i = 0; i < 3; ++i) v.sizes[i] = Text(dialog, 20120 + i);
      v.previewColours = Painted(dialog, 1670);
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, &view);
    AutomationAnswerDialog("KeszulekSelectBox", [](HWND dialog, const char*, void* context) {
      const Case& c = *static_cast<const Case*>(context);
      auto pick = [dialog](int list, const char* name) {
        const std::vector<std::string> rows = ListRows(dialog, list);
        const auto at = std::find(rows.begin(), rows.end(), name);
        ASSERT_NE(at, rows.end()) << name;
        EXPECT_TRUE(AutomationSelect(dialog, list, static_cast<int>(at - rows.begin())));
      };
      pick(kMainGroups, "Középfeszültségű kapcsolóberendezés");
      pick(kGroups, c.group);
      pick(kDevices, c.device);
      pick(kTypes, c.type);
      AutomationClick(dialog, 1104);
      AutomationClick(dialog, IDCANCEL);
      return AUTOMATION_DIALOG_DONE;
    }, const_cast<Case*>(&c));
    host_->ApplWndProcChain(window_, WM_COMMAND, kDeviceCommand, 0);
    AutomationAnswerDialog("DuvezidoesWiewBox", nullptr, nullptr);

    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
    EXPECT_EQ(view.opened, 1);
    EXPECT_EQ(view.title, std::string("Elrendezési kép: ") + c.type);
    EXPECT_EQ(view.type, c.type);
    EXPECT_EQ(view.source, c.source);
    EXPECT_EQ(view.symbol, c.symbol);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(view.sizes[i], c.sizes[i]) << i;
    EXPECT_EQ(view.previewColours >= 2, c.painted) << "the preview shows the picture: " << view.previewColours;
    EXPECT_LT(DataBaseCheck(6, 0, 1), 0) << "the layout symbol database was opened for the view only";
  }
}

}  // namespace
