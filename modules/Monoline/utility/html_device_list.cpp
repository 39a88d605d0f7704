// The QXV-PELO HTML device list.
#include "utility/html_device_list.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "checks/device_field_locate.h"
#include "cp1250.h"
#include "materialsedit/device_data_list.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/worker.h"
#include "frame/xml_file.h"
#include "device_kinds.h"
#include "teronis/teronis_dictionary.h"
#include "plandata/plan_data.h"
#include "stores/apparatus.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "utilitymode/utility_mode.h"
#include "base/utility_settings.h"

using namespace modulekit;

namespace {

constexpr char kA[] = " width=\"100%\" cellspacing=\"1\" cellpadding=\"1\" bgcolor=\"#e0ffff\" border=\"1\"";
constexpr char kR[] = " height=\"3\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" bgcolor=\"#000080\" border=\"0\"";
constexpr char kH[] = " width=\"100%\" bgcolor=\"#cee9ff\"";
constexpr char kP[] = " width=\"400\" cellspacing=\"1\" cellpadding=\"1\" bgcolor=\"#cee9ff\" border=\"1\"";
constexpr char kQ[] = " width=\"400\" cellspacing=\"1\" cellpadding=\"1\" bgcolor=\"#e0ffff\" border=\"1\"";
constexpr char kTL[] = " valign=\"middle\" align=\"left\" width=\"120\"";
constexpr char kTV[] = " valign=\"middle\" align=\"left\"";
constexpr char kT20[] = " valign=\"middle\" align=\"left\" width=\"20\"";
constexpr char kT100[] = " valign=\"middle\" align=\"left\" width=\"100\"";
constexpr char kTC[] = " valign=\"middle\" align=\"center\"";
constexpr char kW[] = " valign=\"middle\" align=\"left\" bgcolor=\"#ffffff\"";
constexpr char kWC[] = " valign=\"middle\" align=\"center\" width=\"80\" bgcolor=\"#ffffff\"";
constexpr char kG[] = " valign=\"middle\" align=\"left\" bgcolor=\"#e0ffff\"";
constexpr char kF2[] = " size=\"2\"";
constexpr char kF3[] = " size=\"3\"";
constexpr char kFB[] = " size=\"2\" color=\"#000000\"";
constexpr char kFR[] = " size=\"2\" color=\"#ff2222\"";
constexpr char kM1[] = " http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\"";
constexpr char kM2[] = " content=\"TarvoCAD VOLMARK V8.30\" name=\"QXV-Pelo egyvonalas tervek\"";
constexpr char kB[] = " bgcolor=\"#275579\" text=\"#000000\"";
constexpr char kDash[] = "   -";
constexpr char kVersion[] = "V10.1.220410";
constexpr int32_t kPeloKindCount = 27;
constexpr int32_t kUnknownKind = 27;
constexpr int32_t kNameplateItems = 50;
constexpr char kLevelNames[kUtilityVoltageLevels][6] = {"750kV", "400kV", "220kV", "120kV", "66kV", "45kV",
                                                        "30kV",  "20kV",  "10kV",  "6kV",   "3kV",  "0,4kV"};

// The writer's steps, the first failure clearing the keep-running word.
int g_failed = 0;
void Step(int result) {
  if (result != 0 && !g_failed) {
    g_failed = 1;
    WorkerKeepRunningSet(0);
  }
}
void Tag(const char* name, const char* attributes = "") {
  if (!g_failed) Step(xml::Begin(name, attributes));
}
void EndTag(const char* name, int lineBreak = 1) {
  if (!g_failed) Step(xml::End(name, lineBreak));
}
void Say(const std::string& text) {
  if (!g_failed) Step(xml::WriteStatment(text.c_str(), 1));
}
// A data text as the browser shows it: markup characters escaped, empty as a dash.
std::string Data(const char* text, size_t size) {
  const std::string raw(text, strnlen(text, size));
  if (raw.empty()) return kDash;
  std::string out;
  for (char c : raw) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}
template <size_t N>
std::string Data(const char (&text)[N]) {
  return Data(text, N);
}
bool Empty(const char* text) { return !text || !text[0]; }

void RuleTable() {
  Tag("table", kR);
  Tag("tr");
  Tag("td");
  EndTag("td", 0);
  EndTag("tr");
  EndTag("table");
}

// A cell holding one text in its font, strong or not.
void Cell(const char* cell, const char* font, bool strong, const std::string& text) {
  Tag("td", cell);
  Tag("font", font);
  if (strong) Tag("strong");
  Say(text);
  if (strong) EndTag("strong");
  EndTag("font");
  EndTag("td");
}

void LabelRow(const char* label, const std::string& value, const char* valueCell = kTV, const char* valueFont = kF2,
              bool strong = false) {
  Tag("tr");
  Cell(kTL, kF2, false, label);
  Cell(valueCell, valueFont, strong, value);
  EndTag("tr");
}

// A table of label rows indented under the title block: the two empty cells, then an
// inner table of the given kind.
void IndentedTableOpen(const char* inner) {
  Tag("table", kH);
  Tag("tr");
  Tag("td", kT20);
  EndTag("td", 0);
  Tag("td", kT100);
  EndTag("td", 0);
  Tag("td", kTV);
  Tag("table", inner);
}
void IndentedTableClose() {
  EndTag("table");
  EndTag("td");
  EndTag("tr");
  EndTag("table");
}

std::string Colour(const char* format, const std::string& colour) {
  char text[160];
  std::snprintf(text, sizeof text, format, colour.c_str());
  return text;
}

std::string g_timeStamp;

// One entry of the page device list.
struct ListedDevice {
  int32_t field;
  int32_t kind;
  int32_t apparatus;
};
std::vector<ListedDevice> g_devices;

std::string DeviceStatus(const ApparatusRecord& r) {
  std::string text;
  FieldSignAppend(text, r.place - 1, 1);
  char line[200];
  std::snprintf(line, sizeof line, "-%.16s %.36s", r.designation, r.typeText);
  return text + line;
}

bool LetterOfField(int32_t field, int32_t letterIndex) {
  return FieldVoltageClass(field, -1) == letterIndex + 8;
}

}  // namespace

std::string HtmlColourText(uint32_t colour) {
  char text[16];
  std::snprintf(text, sizeof text, "\"#%02x%02x%02x\"", colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);
  return text;
}

std::string HtmlListTimeStamp(const SYSTEMTIME& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%4i.%2i.%2i. %2i:%2i:%2i':%2i''", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                t.wSecond, t.wMilliseconds);
  if (text[5] == ' ') text[5] = '0';
  if (text[8] == ' ') text[8] = '0';
  return text;
}

void CurrentPlanDataLoad() {
  const PageStoreSelector& selector = CurrentPageStoreSelector();
  PlanData().address = PlanDataAddress{selector.unit, selector.element, selector.level, selector.planDataSegment};
  if (ProjectServices().loadPlanDataList) ProjectServices().loadPlanDataList();
}

int WriteHtmlDeviceList() {
  g_failed = 0;
  xml::XmlRawAttributesSet();
  SYSTEMTIME now{};
  GetSystemTime(&now);
  g_timeStamp = HtmlListTimeStamp(now);
  CurrentPlanDataLoad();
  const PlanDataRecord& plan = PlanData().record;
  const PlanOwnStampData& own = plan.own;
  Tag("html");
  Tag("head");
  Tag("title");
  if (!g_failed) Step(xml::WriteStatment("TarvoCAD VOLMARK 'Készülék lista'"_cp, 0));
  EndTag("title", 0);
  Tag("meta", kM1);
  if (!g_failed) Step(xml::HTMLClose("meta"));
  Tag("meta", kM2);
  if (!g_failed) Step(xml::HTMLClose("meta"));
  EndTag("head");
  Tag("body", kB);
  const Ell* ell = ModuleGlobalsRecord().ell;
  char line[256];
  const auto comment = [&](const char* format, const std::string& a, const std::string& b = {}) {
    std::snprintf(line, sizeof line, format, a.c_str(), b.c_str());
    if (!g_failed) Step(xml::Comment(line));
  };
  comment("   Létesítmény: %s"_cp, FieldProject().projectName);
  // The comments hold the texts as they are, empty ones included.
  const auto plain = [](const char* text, size_t size) { return std::string(text, strnlen(text, size)); };
  comment("     Alállomás: %s, %s"_cp, plain(own.names[2], sizeof own.names[2]), plain(own.names[3], sizeof own.names[3]));
  comment("       Tervező: %s"_cp,
          ell ? plain(ell->Identification.UserName, sizeof ell->Identification.UserName) : std::string());
  comment("   Lista készítés időpontja: %s"_cp, g_timeStamp);
  comment("   Modul verziója: %s"_cp, kVersion);
  RuleTable();
  // The title.
  Tag("table", kH);
  Tag("tr");
  Tag("td", kTC);
  Tag("font", kF3);
  Tag("strong");
  Say("Készülék lista"_cp.c_str());
  EndTag("strong");
  EndTag("font");
  EndTag("td");
  EndTag("tr");
  EndTag("table");
  // The substation.
  Tag("table", kH);
  Tag("tr");
  Tag("td", kT20);
  EndTag("td", 0);
  Tag("td", kT100);
  Tag("font", kF2);
  Say("Alállomás:"_cp.c_str());
  EndTag("font");
  EndTag("td");
  Tag("td", kTV);
  Tag("font", kF2);
  Tag("strong");
  Say(Data(own.names[2]));
  if (!Empty(own.names[3])) {
    Say("<br>");
    Say(Data(own.names[3]));
  }
  EndTag("strong");
  EndTag("font");
  EndTag("td");
  EndTag("tr");
  EndTag("table");
  // The plan's data, the optional roles only when named.
  IndentedTableOpen(kP);
  LabelRow("Tervszám:"_cp, Data(plan.drawingNumber));
  LabelRow("Tervkód:"_cp, Data(plan.drawingCode));
  LabelRow("Első kiadás:"_cp, Data(plan.date));
  LabelRow("Tervező:"_cp, Data(own.designer));
  const struct {
    const char* label;
    const char* text;
    size_t size;
  } roles[] = {{"Osztályvezető:"_cp, own.boss, sizeof own.boss},
               {"Vezető tervező:"_cp, own.firstDesigner, sizeof own.firstDesigner},
               {"Ellenőr:"_cp, own.controller, sizeof own.controller},
               {"Szerkesztő:"_cp, own.editor, sizeof own.editor},
               {"Munkaszám:"_cp, own.names[0], sizeof own.names[0]},
               {"Megrendelés:"_cp, own.names[1], sizeof own.names[1]}};
  for (const auto& role : roles)
    if (!Empty(role.text)) LabelRow(role.label, Data(role.text, role.size));
  IndentedTableClose();
  const int revision = plan.revisionCount;
  if (revision >= 1 && revision <= kPlanRevisionMaximum) {
    const PlanRevisionEntry& e = plan.revisions[revision - 1];
    IndentedTableOpen(kQ);
    LabelRow("Változat:"_cp, Data(e.mark), kTC, kFR, true);
    LabelRow("Időpontja:"_cp, Data(e.date));
    LabelRow("Tervező:"_cp, Data(e.designer));
    LabelRow("Osztályvezető:"_cp, Data(e.boss));
    LabelRow("Ellenőr:"_cp, Data(e.controller));
    LabelRow("Változás leírása:"_cp, Data(e.content));
    IndentedTableClose();
  }
  IndentedTableOpen(kP);
  LabelRow("Listázási időpont:"_cp, g_timeStamp);
  IndentedTableClose();
  RuleTable();
  return g_failed;
}

int VoltageLevelTableWrite(int32_t a) {
  if (a < 0 || a >= kUtilityVoltageLevels) return 0;
  const std::string col = HtmlColourText(VoltageColours()[a]);
  Tag("table", kA);
  Tag("tr");
  Tag("td", Colour(" valign=\"middle\" align=\"left\" width=\"80\" bgcolor=%s", col).c_str());
  Tag("font", Colour(" size=\"2\" color=%s", col).c_str());
  Say("-");
  EndTag("font");
  EndTag("td");
  Tag("td", kW);
  Tag("font", kFB);
  Tag("strong");
  Say(std::string(kLevelNames[a]) + "-os mezők készülékei"_cp.c_str());
  EndTag("strong");
  EndTag("font");
  EndTag("td");
  EndTag("tr");
  EndTag("table");
  return g_failed;
}

int FieldTableWrite(int32_t b) {
  if (b < 0 || b >= kFieldSlots) return 0;
  const ApplDllVezMu* host = ModuleGlobalsRecord().host;
  const int32_t slot = FieldVoltageClass(b, 0);
  const uint32_t colour = host && host->DrawingSettingsRecord && slot >= 0 && slot < 32
                              ? static_cast<uint32_t>(host->DrawingSettingsRecord->Colors[slot])
                              : 0;
  const std::string col = HtmlColourText(colour);
  const FieldTitleTable& titles = ProjectFieldTitles();
  const std::string font = Colour(" size=\"2\" color=%s", col);
  Tag("table", kA);
  Tag("tr");
  Tag("td", Colour(" valign=\"middle\" align=\"left\" width=\"80\" bgcolor=%s", col).c_str());
  Tag("font", font.c_str());
  Say("-");
  EndTag("font");
  EndTag("td");
  Tag("td", kWC);
  Tag("font", font.c_str());
  Tag("strong");
  std::string name = Data(ProjectFieldNames().designation[b]);
  name.insert(0, 1, '=');
  Say(name);
  EndTag("strong");
  EndTag("font");
  EndTag("td");
  Tag("td", kG);
  Tag("font", kF2);
  std::string title = Empty(titles.title[b]) ? std::string() : Data(titles.title[b]);
  if (!Empty(titles.title2[b])) title += (title.empty() ? "" : ", ") + Data(titles.title2[b]);
  Say(title.empty() ? "-" : title);
  EndTag("font");
  EndTag("td");
  EndTag("tr");
  EndTag("table");
  return g_failed;
}

int DeviceKindTableWrite(uint32_t k) {
  Tag("table", kA);
  Tag("tr");
  Tag("td", kW);
  Tag("font", kFB);
  Tag("strong");
  Say(k < static_cast<uint32_t>(kPeloKindCount) ? Data(PeloDeviceKindTable()[k].name)
                                                : std::string("Ismeretlen készülék!!!"_cp.c_str()));
  EndTag("strong");
  EndTag("font");
  EndTag("td");
  EndTag("tr");
  EndTag("table");
  return g_failed;
}

int DeviceRowWrite() {
  const ApparatusRecord& r = Apparatus().record;
  int32_t code = r.singleLineDataValue, voltage = 0;
  const bool identified = PeloCodeIdentify(&code, &voltage) == 1;
  const int32_t state = r.state >= 1 && r.state <= 3 ? r.state : 0;
  const uint32_t colour = identified ? UtilitySettingsLive().stateColours[state] : 0x8080FFu;
  const std::string col = HtmlColourText(colour);
  const auto cell = [&](int width, bool strong, const std::string& text) {
    const std::string attributes = " valign=\"middle\" align=\"left\" width=\"" + std::to_string(width) + "\" bgcolor=%s";
    Cell(Colour(attributes.c_str(), col).c_str(), kF2, strong, text);
  };
  Tag("tr");
  cell(80, true, Data(r.transformerCatalogue));
  std::string designation = Data(r.designation);
  designation.insert(0, 1, '-');
  cell(80, true, designation);
  cell(140, false, Data(r.typeText));
  std::string labels, values;
  bool unread = false;
  if (identified && r.secondNumber > 0) {
    materialsedit::DeviceDataTable data;
    // An entry the catalogue cannot give leaves both data cells empty; the row is still
    // closed, so the page stays whole.
    unread = materialsedit::DeviceDataListRead(utilitymode::kDeviceCatalogueUnit, r.secondNumber, data) < 0;
    if (unread) std::memset(data, 0, sizeof data);
    for (int i = 0; i < kNameplateItems; ++i) {
      const char* label = TeronisNameplateLabel(code, i);
      if (Empty(label) || Empty(data[i])) continue;
      if (!labels.empty()) {
        labels += "\r\n<br>\r\n";
        values += "\r\n<br>\r\n";
      }
      labels += Data(label, 49) + ":";
      values += Data(data[i]);
    }
  }
  cell(220, false, labels.empty() ? "&nbsp;" : labels);
  cell(340, false, values.empty() ? "&nbsp;" : values);
  static const char* const kStates[4] = {"Új készülék"_cp, "Meglévő..."_cp, "Felhasznált..."_cp, "Bontandó...."_cp};
  cell(70, false, kStates[state]);
  Cell(Colour(" valign=\"middle\" align=\"left\" bgcolor=%s", col).c_str(), kF2, false, Data(r.singleLineSymbolName));
  EndTag("tr");
  return g_failed || unread ? 1 : 0;
}

int WriteHtmlDeviceTables() {
  g_devices.clear();
  const int unit = FieldUnit().unit;
  const uint8_t pageKind = static_cast<uint8_t>(CurrentFieldState().pageKind);
  LetterListStore& lists = LetterLists();
  if (SignCodesRead(unit) >= 0) {
    const std::vector<SignCodeEntry> codes(lists.codes, lists.codes + lists.codeCount);
    for (const SignCodeEntry& letter : codes) {
      if (!WorkerKeepRunning()) return 1;
      if (SignNumbersRead(unit, letter.group) < 0) continue;
      const std::vector<SignNumberEntry> numbers(lists.numbers, lists.numbers + lists.numberCount);
      for (const SignNumberEntry& entry : numbers) {
        if (!WorkerKeepRunning()) return 1;
        if (entry.apparatus <= 0) continue;
        if (ApparatusRecordRead(unit, entry.apparatus, 0, 0) < 0) {
          WorkerKeepRunningSet(0);
          return 1;
        }
        const ApparatusRecord& r = Apparatus().record;
        if (r.symbolCount < 1 || r.singleLinePageKind != pageKind) continue;
        int32_t code = r.singleLineDataValue, voltage = 0;
        const int32_t kind = PeloCodeIdentify(&code, &voltage) == 1 ? code : -1;
        g_devices.push_back({PlaceFieldIndex(r.place - 1), kind, entry.apparatus});
        if (WorkerShowTexts()) ProgressStatusText(DeviceStatus(r).c_str());
      }
    }
  }
  const FieldTitleTable& titles = ProjectFieldTitles();
  bool listed[kFieldSlots] = {};
  bool tableOpen = false;
  const auto closeTable = [&] {
    if (tableOpen) EndTag("table");
    tableOpen = false;
  };
  for (int32_t a = 0; a < kUtilityVoltageLevels && !g_failed; ++a) {
    bool levelHeader = false;
    for (int32_t b = 0; b < kFieldSlots - 1 && !g_failed; ++b) {
      if (listed[b] || !titles.flag[b] || !LetterOfField(b, a)) continue;
      listed[b] = true;
      bool fieldHeader = false;
      closeTable();
      // Every level with a field gets its header, whether its fields hold devices or not.
      if (!levelHeader) {
        Say("<br>");
        VoltageLevelTableWrite(a);
        levelHeader = true;
      }
      for (int32_t k = 0; k <= kUnknownKind && !g_failed; ++k) {
        closeTable();
        bool kindHeader = false;
        for (const ListedDevice& d : g_devices) {
          if (!WorkerKeepRunning() || g_failed) break;
          if (d.field != b || d.kind != (k == kUnknownKind ? -1 : k)) continue;
          if (!fieldHeader) {
            Say("<br>");
            FieldTableWrite(b);
            fieldHeader = true;
          }
          if (!kindHeader) {
            DeviceKindTableWrite(static_cast<uint32_t>(k));
            Tag("table", kA);
            tableOpen = true;
            kindHeader = true;
          }
          if (ApparatusRecordRead(unit, d.apparatus, 0, 0) < 0) continue;
          if (WorkerShowTexts()) ProgressStatusText(DeviceStatus(Apparatus().record).c_str());
          DeviceRowWrite();
          PageProgressAdvance(1);
        }
      }
    }
  }
  closeTable();
  g_devices.clear();
  return g_failed || !WorkerKeepRunning() ? 1 : 0;
}
