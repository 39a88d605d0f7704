// The check jobs of the plan analysis module started by the shell on a copy of the
// sample project with one planted fault: a circuit wire of field 1's second page moved
// onto layer 3. The field check (1819) with the layer check finds it once in the error
// list and its log; with the fix it moves the wire to the circuit wire layer, and the
// next run finds nothing. The multi-field check (2027) and the plan searches (1822) run
// from their boxes and end as a run ends. A device whose symbol part stands elsewhere and
// turned on its page than its record says takes the page's place with the device check.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "grafik_record.h"
#include "plan_page_file.h"
#include "record_api.h"
#include "segbase.h"
#include "analysis_installation.h"
#include "volmark_fixture.h"
#include "work_area.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kStartCommand = 32103;
constexpr int kCheckWord = 6630;
constexpr uint32_t kLayerCheck = 0x2000, kLayerFix = 0x800000;
constexpr int32_t kWireLayer = 7;
constexpr int32_t kCircuitWire = 800000;
const char* const kPageSignature = "TarvoCAD VOLMARK Grafikai Tervlap: V 8.00.----";
const char* const kFieldFolder = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\";

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return cp1250::ToUtf8(text.str());
}

int Count(const std::string& text, const std::string& word) {
  int n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

void WaitForRunEnd(HWND dialog) {
  char text[64] = "";
  for (int i = 0; i < 60000 && IsWindow(dialog) && IsWindowVisible(dialog); ++i) {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    AutomationGetText(dialog, IDCANCEL, text, sizeof text);
    if (std::string(text) != "Mégse") break;
    Sleep(1);
  }
}

struct Seen {
  std::string endText;
  int button = 0;
  int fieldRows = 0;
  bool fixEnabledBefore = true, fixEnabledAfter = false;
  // The host's page tool strip, given three pages before the button is pressed; whether
  // it still shows pages once the run is over (a right click on a strip with pages only
  // beeps, on a reset strip it opens the floating menu).
  HWND strip = nullptr;
  void (*pageToolSet)(int32_t, int32_t, int32_t) = nullptr;
  bool stripKept = false;
};
Seen g_seen;
ApplDllVezMu* g_host = nullptr;

int AnswerProgress(HWND dialog, const char*, void*) {
  WaitForRunEnd(dialog);
  char text[200] = "";
  AutomationGetText(dialog, 1818, text, sizeof text);
  g_seen.endText = text;
  if (IsWindow(dialog)) AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// Field 1's database opened by this test's own database manager while the module (which
// holds the file only while it runs) is not running, with the device of a designation
// looked up in its sign lists.
class FieldDatabase {
 public:
  static constexpr int kUnit = 100;
  explicit FieldDatabase(const std::string& path)
      : started_(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") == 0),
        open_(started_ && DataBaseUnitOpen(kUnit, path.c_str(), 1) >= 0) {}
  ~FieldDatabase() {
    if (open_) DataBaseUnitClose(kUnit);
    if (started_) DataBaseStop();
  }
  bool open() const { return open_; }
  std::vector<uint8_t> Segment(int level, int element, int segment, int size) const {
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    int length = 0;
    if (DataBaseSegmensRead(kUnit, level, element, segment, bytes.data(), size, &length) != 0) return {};
    bytes.resize(static_cast<size_t>(length));
    return bytes;
  }
  bool Write(int level, int element, int segment, const std::vector<uint8_t>& bytes) const {
    return DataBaseSegmensWrite(kUnit, level, element, segment, bytes.data(), static_cast<int>(bytes.size())) == 0;
  }
  // The element of the device listed as `designation` (sign codes: level 0 element 4,
  // 6-byte entries; their devices: level 2, 29-byte entries with the name at 12).
  int32_t Device(const char* designation) const {
    const std::vector<uint8_t> codes = Segment(0, 4, 2, 6 * 257);
    for (size_t c = 0; c + 6 <= codes.size(); c += 6) {
      int16_t group = 0;
      std::memcpy(&group, &codes[c], 2);
      const std::vector<uint8_t> numbers = Segment(2, group, 2, 29 * 257);
      for (size_t n = 0; n + 29 <= numbers.size(); n += 29)
        if (std::strncmp(reinterpret_cast<const char*>(&numbers[n + 12]), designation, 17) == 0) {
          int32_t device = 0;
          std::memcpy(&device, &numbers[n], 4);
          return device;
        }
    }
    return 0;
  }

 private:
  bool started_;
  bool open_;
};

// The symbol part records of a device (segment 2: a 6-byte version, 2546-byte entries, as
// many as it has) and the fields of the first one the check reads.
constexpr int kSymbolsSize = 6 + 248 * 2546;
constexpr int kFirstPartEnd = 6 + 2546;
constexpr size_t kPartPlaced = 6 + 2, kPartPlace = 6 + 4, kPartRail = 6 + 6, kPartRotation = 6 + 7, kPartPage = 6 + 65,
                 kPartColumn = 6 + 67, kPartRow = 6 + 69;
int16_t Word16(const std::vector<uint8_t>& bytes, size_t at) {
  int16_t v = 0;
  std::memcpy(&v, &bytes[at], 2);
  return v;
}
void Word16Set(std::vector<uint8_t>& bytes, size_t at, int16_t v) { std::memcpy(&bytes[at], &v, 2); }

class CheckRunTest : public VolmarkTest {
 protected:
  void SetUp() override {
    VolmarkTest::SetUp();
    AnalysisInstallationCopy(drive_);
  }
  std::string Project(const std::string& relative) {
    return drive_.Linux("TarvoWin32/Projects/Mintaprojekt.All/" + relative);
  }
  // The project settings with the check word, stored as the settings box would.
  void CheckWordStore(uint32_t word) {
    ASSERT_NE(ell(), nullptr);
    ASSERT_NE(ell()->MainSettings, nullptr);
    std::memcpy(ell()->MainSettings + kCheckWord, &word, 4);
    std::vector<char> settings(ell()->MainSettings, ell()->MainSettings + 15423);
    std::ofstream(Project("Mintaprojekt.Sta"), std::ios::binary)
        .write(settings.data(), static_cast<std::streamsize>(settings.size()));
  }
  // The planted fault: the first line of field 1's second page written again as a
  // circuit wire on layer 3, the page file saved as the module saves it.
  static void WireToLayer3() {
    ASSERT_EQ(LoadVolmarkTervlap(0, kPageSignature, kFieldFolder, "Aram_2.Grf", 0, 0), 1);
    DrawingDataAdress(1);
    rewind_record();
    int32_t address = -1;
    for (uint8_t t = next_record(252, 1); t != 0 && t != 0xFF; t = next_record(252, 1)) {

      if (t == REC_POLYLINE) {
        address = get_record_adress(1002);
        break;
      }
    }
    ASSERT_GT(address, -1) << "no circuit wire on the page";
    record_data_read(REC_POLYLINE);
    set_record_sign(0, address);
    const int32_t at = get_record_adress(1001);
    SetWriteLayer(3);
    record_write(REC_POLYLINE);
    SetRecordElemType(kCircuitWire, at);
    SetWriteLayer(1);
    ASSERT_EQ(SaveVolmarkTervlap(kPageSignature, kFieldFolder, "Aram_2.Grf", 0), 0);
    grafik_layers_clear();
  }
  // The live circuit wires of the page file by layer.
  static std::vector<int32_t> WireLayers() {
    std::vector<int32_t> layers;
    if (LoadVolmarkTervlap(0, kPageSignature, kFieldFolder, "Aram_2.Grf", 0, 0) != 1) return layers;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0 && t != 0xFF; t = next_record(252, 1))
      if (t == REC_POLYLINE && GetGrafikType() >= 800000 && GetGrafikType() <= 800127) layers.push_back(get_record_layer());
    grafik_layers_clear();
    return layers;
  }
  // The module started, its log written under "Ellenorzes", the button pressed, the run
  // answered, the module ended; the run's log.
  std::string RunButton(int button) {
    g_seen = Seen{};
    g_seen.button = button;
    EnumChildWindows(
        window_,
        [](HWND child, LPARAM) -> BOOL {
          char name[32] = {};
          GetClassNameA(child, name, sizeof name);
          if (std::string(name) != "TarvoPageTool") return TRUE;
          g_seen.strip = child;
          return FALSE;
        },
        0);
    g_seen.pageToolSet = Export<void (*)(int32_t, int32_t, int32_t)>("ApplPageToolSet");
    for (const auto& entry : fs::recursive_directory_iterator(Project("")))
      if (entry.path().filename() == "Ellenorzes.txt") fs::remove(entry.path());
    AutomationAnswerDialog("Diradar", AnswerProgress, nullptr);
    AutomationAnswerDialog("Diradar_M", AnswerProgress, nullptr);
    AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void*) {
      // The circuit wires' layer, named in the drawing's layer table as the designer
      // names a layer.
      if (ApplDllVezMu* host = g_host; host && host->DrawingSettingsRecord) {
        char* name = host->DrawingSettingsRecord->Layers.Names[kWireLayer - 1];
        std::memset(name, 0, LAYER_NAME_SIZE);
        std::strcpy(name, cp1250::FromUtf8("Áramúti vezetékek").c_str());
      }
      if (IsDlgButtonChecked(dialog, 1705) != BST_CHECKED) AutomationClick(dialog, 1705);
      AutomationSetText(dialog, 1707, "Ellenorzes");
      if (g_seen.strip && g_seen.pageToolSet) g_seen.pageToolSet(3, 1, 0);
      AutomationClick(dialog, g_seen.button);
      if (g_seen.strip) {
        const int from = AutomationLogCount();
        SendMessageA(g_seen.strip, WM_RBUTTONUP, 0, 0);
        g_seen.stripKept = AutomationLogFind(AUTOMATION_BEEP, nullptr, from) != -1 &&
                           AutomationLogFind(AUTOMATION_MENU, nullptr, from) == -1;
      }
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    SubSystemFukctionCall(kStartCommand);
    DeliverPostedCommands();
    SubSystemFukctionCall(31999);
    std::string log;
    for (const auto& entry : fs::recursive_directory_iterator(Project("")))
      if (entry.path().filename() == "Ellenorzes.txt") log = FileText(entry.path().string());
    return log;
  }
};

TEST_F(CheckRunTest, TheFieldCheckFindsThePlantedWireAndItsFixMovesIt) {
  Start();
  SampleProjectOpened();
  g_host = host_.get();
  WireToLayer3();
  ASSERT_EQ(WireLayers(), std::vector<int32_t>{3});
  // The check alone: one finding, the wire stays.
  CheckWordStore(kLayerCheck);
  const std::string first = RunButton(1819);
  if (getenv("SHOWLOG")) std::cout << first;
  EXPECT_EQ(g_seen.endText, "Az ellenőrzés befejeződött.");
  EXPECT_EQ(Count(first, "HIBA  :[ 769]"), 1) << first;
  EXPECT_EQ(Count(first, "HIBA"), 1) << first;
  EXPECT_EQ(WireLayers(), std::vector<int32_t>{3});
  // With the fix: the same finding, the wire moved to its layer.
  CheckWordStore(kLayerCheck | kLayerFix);
  const std::string second = RunButton(1819);
  if (getenv("SHOWLOG")) std::cout << second;
  EXPECT_EQ(Count(second, "HIBA  :[ 769]"), 1) << second;
  EXPECT_NE(second.find(" --- Javítva."), std::string::npos) << second;
  EXPECT_EQ(WireLayers(), std::vector<int32_t>{kWireLayer});
  // Nothing is left to find.
  const std::string third = RunButton(1819);
  EXPECT_EQ(Count(third, "HIBA"), 0) << third;
  EXPECT_EQ(third.find("ebben a változatban"), std::string::npos) << third;
  g_host = nullptr;
}

// The device check from the field check's button: Q1 of =J01 says in its record that its
// symbol part stands at column 20, row 20 unturned on the first circuit page, while the
// page's cells hold it at column 70, row 40, turned once. The run reports the part at the
// page's cell with the rotation mended and the record takes the page's place; the next
// run finds nothing more of Q1.
TEST_F(CheckRunTest, TheDeviceCheckGivesTheRecordThePagesPlaceOfItsSymbol) {
  Start();
  SampleProjectOpened();
  const std::string database = std::string(kFieldFolder) + "Mezo.Dat";
  int32_t device = 0;
  {
    FieldDatabase field(database);
    ASSERT_TRUE(field.open());
    device = field.Device("Q1");
    ASSERT_GT(device, 0);
    const std::vector<uint8_t> record = field.Segment(3, device, 1, 20000);
    ASSERT_GE(record.size(), 35u);
    std::vector<uint8_t> symbols = field.Segment(3, device, 2, kSymbolsSize);
    ASSERT_GE(symbols.size(), static_cast<size_t>(kFirstPartEnd));
    Word16Set(symbols, kPartPlaced, 1);
    Word16Set(symbols, kPartPlace, Word16(record, 31));
    symbols[kPartRail] = record[33];
    Word16Set(symbols, kPartRotation, 0);
    Word16Set(symbols, kPartPage, 1);
    Word16Set(symbols, kPartColumn, 20);
    Word16Set(symbols, kPartRow, 20);
    ASSERT_TRUE(field.Write(3, device, 2, symbols));
    std::vector<uint8_t> flags = field.Segment(4, 1, 1, 16000), content = field.Segment(4, 1, 3, 16000);
    ASSERT_EQ(flags.size(), 16000u);
    ASSERT_EQ(content.size(), 16000u);
    const size_t cell = 4 * (40 * 80 + 70);
    uint32_t f = 0;
    std::memcpy(&f, &flags[cell], 4);
    f = (f & ~0xF0000u) | 1u | 0x20000u | (1u << 18);
    std::memcpy(&flags[cell], &f, 4);
    const uint32_t c = static_cast<uint32_t>(device) << 9 | 1u << 1;
    std::memcpy(&content[cell], &c, 4);
    ASSERT_TRUE(field.Write(4, 1, 1, flags));
    ASSERT_TRUE(field.Write(4, 1, 3, content));
  }
  g_host = host_.get();
  CheckWordStore(0x1);
  const std::string first = RunButton(1819);
  if (getenv("SHOWLOG")) std::cout << first;
  EXPECT_EQ(g_seen.endText, "Az ellenőrzés befejeződött.");
  EXPECT_EQ(Count(first, "Q1 /(1) ---> Forgatás érték javítása!"), 1) << first;
  EXPECT_NE(first.find("HIBA  :[ 643]"), std::string::npos) << first;
  EXPECT_EQ(first.find("az ellenőrzés kimaradt"), std::string::npos) << first;
  {
    FieldDatabase field(database);
    ASSERT_TRUE(field.open());
    const std::vector<uint8_t> symbols = field.Segment(3, device, 2, kSymbolsSize);
    ASSERT_GE(symbols.size(), static_cast<size_t>(kFirstPartEnd));
    EXPECT_EQ(Word16(symbols, kPartPlaced), 1);
    EXPECT_EQ(Word16(symbols, kPartPage), 1);
    EXPECT_EQ(Word16(symbols, kPartColumn), 70);
    EXPECT_EQ(Word16(symbols, kPartRow), 40);
    EXPECT_EQ(Word16(symbols, kPartRotation), 1);
    EXPECT_GT(field.Device("Q1"), 0) << "the device stays";
  }
  const std::string second = RunButton(1819);
  EXPECT_EQ(Count(second, "Q1 /(1)"), 0) << second;
  g_host = nullptr;
}

// The multi-field check from its box: every field marked, the default checks with the
// layer check and its fix chosen (the fix box opens with its check); the run goes over the
// three fields of the sample under "Diradar_M", names each field in its log and ends;
// the choice stays in the project's settings.
TEST_F(CheckRunTest, TheMultiFieldCheckRunsTheMarkedFieldsFromItsBox) {
  Start();
  SampleProjectOpened();
  g_host = host_.get();
  CheckWordStore(0);
  AutomationAnswerDialog("MultiCheckBox", [](HWND dialog, const char*, void*) {
    g_seen.fieldRows = static_cast<int>(SendMessageA(GetDlgItem(dialog, 1819), LVM_GETITEMCOUNT, 0, 0));
    g_seen.fixEnabledBefore = IsWindowEnabled(GetDlgItem(dialog, 32214)) != 0;
    AutomationClick(dialog, 2061);
    AutomationClick(dialog, 32114);
    g_seen.fixEnabledAfter = IsWindowEnabled(GetDlgItem(dialog, 32214)) != 0;
    AutomationClick(dialog, 32214);
    AutomationClick(dialog, 32102);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  const std::string log = RunButton(2027);
  if (getenv("SHOWLOG")) std::cout << log;
  EXPECT_NE(AutomationLogFind(AUTOMATION_DIALOG, "Diradar_M", 0), -1);
  EXPECT_EQ(g_seen.endText, "Az ellenőrzés befejeződött.");
  EXPECT_EQ(g_seen.fieldRows, 3);
  EXPECT_FALSE(g_seen.fixEnabledBefore) << "the fix waits for its check";
  EXPECT_TRUE(g_seen.fixEnabledAfter);
  ASSERT_NE(g_seen.strip, nullptr);
  EXPECT_TRUE(g_seen.stripKept) << "the multi-field check leaves the page tool as it was";
  for (const char* field : {"=J01", "=T01", "=N01"}) EXPECT_NE(log.find(field), std::string::npos) << field << log;
  EXPECT_NE(log.find("Rajzelemek rétegének ellenőrzése"), std::string::npos) << log;
  EXPECT_NE(log.find("Kábel adatbázis ellenőrzése"), std::string::npos) << "the default checks: " << log;
  uint32_t word = 0;
  std::memcpy(&word, ell()->MainSettings + kCheckWord, 4);
  EXPECT_EQ(word, 961u | 0x2u | kLayerCheck | kLayerFix);
  AutomationAnswerDialog("MultiCheckBox", nullptr, nullptr);
  g_host = nullptr;
}

// The plan searches from their box: every search of the field's pages, the place list
// maintenance and the removals, ending as a search ends.
TEST_F(CheckRunTest, ThePlanSearchesRunFromTheirBox) {
  Start();
  SampleProjectOpened();
  AutomationAnswerDialog("ListaDialogBox", [](HWND dialog, const char*, void*) {
    for (int box : {1713, 1715, 1721})
      if (IsDlgButtonChecked(dialog, box) != BST_CHECKED) AutomationClick(dialog, box);
    AutomationClick(dialog, 1818);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  const std::string log = RunButton(1822);
  if (getenv("SHOWLOG")) std::cout << log;
  EXPECT_NE(AutomationLogFind(AUTOMATION_DIALOG, "ListaDialogBox", 0), -1);
  EXPECT_EQ(g_seen.endText, "A keresés befejeződött.");
  ASSERT_NE(g_seen.strip, nullptr);
  EXPECT_FALSE(g_seen.stripKept) << "the plan search refreshes the page tool";
  for (const char* line : {"Tervkeresés.", "Szerelésihely lista karbantartása:...", "Nem használt körvezetékek törlése:",
                           "Nem használt sorkapocs típusok törlése:"})
    EXPECT_NE(log.find(line), std::string::npos) << line << log;
  AutomationAnswerDialog("ListaDialogBox", nullptr, nullptr);
}

// The glands and cabinets phase alone (its run button) goes through the field's places
// and ends without leaving its step out; the log names the phase under its heading.
TEST_F(CheckRunTest, TheGlandPhaseRunsOnThePlaces) {
  Start();
  SampleProjectOpened();
  const std::string log = RunButton(1734);
  if (getenv("SHOWLOG")) std::cout << log;
  EXPECT_EQ(g_seen.endText, "Az elemzés befejeződött.");
  // The log's heading: the pages of the field, then the phases that ran, indented.
  EXPECT_NE(log.find("       Elemzett lapok száma:       2."), std::string::npos) << log;
  EXPECT_NE(log.find("\n    Elemzési fázisok:"), std::string::npos) << log;
  EXPECT_NE(log.find(std::string(24, ' ') + "Tömszelence és szekrény kigyűjtés."), std::string::npos) << log;
  EXPECT_EQ(log.find("gyűjtése: a lépés kimaradt"), std::string::npos) << log;
  EXPECT_EQ(Count(log, "HIBA"), 0) << log;
}

}  // namespace
