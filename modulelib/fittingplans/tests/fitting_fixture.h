// Test support for the fitting plans: field 1 of the sample project with one mounting
// place of its own, whose work files are written here from their layouts (the
// placed-apparatus file with its table, the apparatus points file) and whose devices are
// apparatus records of the field; the fitting pages of the place are the page store.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../../plans/tests/page_job_fixture.h"
#include "cp1250.h"
#include "frame/module_shell.h"
#include "platform_paths.h"
#include "fittingplans/fitting_plans.h"
#include "frame/worker.h"
#include "win32_automation.h"
#include "docfiles/plan_kinds.h"
#include "plans/page_progress.h"
#include "pointfiles/point_files.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/places.h"
#include "stores/project_state.h"

namespace fitting_test {

// A device of the place as the placed-apparatus file lists it.
struct Device {
  int16_t number;
  const char* name;
  int16_t terminals;
  int16_t railPosition = -1;
  int8_t newPage = 0;
  const char* header1 = "";
  const char* header2 = "";
  // A terminal (1-based) wired to a cable core on side 0; the device is then cablable.
  int16_t cabledTerminal = 0;
  // Terminals wired to cores of the field's own cables (cable from 1, core from 1).
  struct Core {
    int16_t terminal;
    int8_t side;
    int16_t cable;
    uint8_t core;
    uint8_t cableFile = 1;                 // the mark's reference field, 0 its own
  };
  std::vector<Core> cores = {};
  // Other connections of terminals: the side's kind, its value A and B, target and point.
  struct Wire {
    int16_t terminal;
    int8_t side;
    int8_t kind;
    const char* target;
    const char* point;
    int16_t a = 0;
    int16_t b = 0;
    uint8_t place = 0;                     // the place of a device or strip target
    uint8_t wireType = 0;                  // index into the field's wire type list
  };
  std::vector<Wire> wires = {};
  uint8_t rail = 0;                        // the rail (strip) it stands on, 0 none
  std::vector<std::string> labels = {};    // the terminal records' labels
};

constexpr int32_t kPlaceElement = 40;

// A dialog answer that lets the generation's worker run to its end, dispatching the
// messages it posts meanwhile.
inline int WaitForTheWorker(HWND, const char*, void*) {
  for (int i = 0; i < 30000; ++i) {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    if (!fittingplans::FittingGeneration().busy && !modulekit::Worker().busy) break;
    Sleep(1);
  }
  return AUTOMATION_DIALOG_DONE;
}

// The fitting module's resource library loaded as the module's resources (its dialogs and
// texts); null when it cannot be had.
inline HMODULE FittingResourcesLoad() {
  char windows[4096];
  if (PlatformWindowsPath(VIZAZAVE_RC, windows, sizeof windows) == 0) return nullptr;
  HMODULE resources = LoadLibraryA(windows);
  modulekit::ModuleResourceInstance() = resources;
  return resources;
}
inline void FittingResourcesFree(HMODULE resources) {
  modulekit::ModuleResourceInstance() = nullptr;
  if (resources) FreeLibrary(resources);
}

inline void Put(char* field, size_t size, const char* text) {
  const std::string bytes = cp1250::FromUtf8(text);
  std::memset(field, 0, size);
  std::memcpy(field, bytes.data(), std::min(bytes.size(), size - 1));
}

inline void Le16(std::vector<uint8_t>& b, size_t at, int16_t v) {
  b[at] = static_cast<uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

inline void Text(std::vector<uint8_t>& b, size_t at, size_t size, const char* text) {
  const std::string bytes = cp1250::FromUtf8(text);
  std::memcpy(b.data() + at, bytes.data(), std::min(bytes.size(), size - 1));
}

// A text of a page with its position and height.
struct PlacedText {
  std::string text;   // UTF-8
  double x, y;
  double height = 0;
};
// The texts of the drawing in memory, as written so far.
inline std::vector<PlacedText> DrawnTexts() {
  std::vector<PlacedText> out;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
    if (type != REC_TEXT) continue;
    record_data_read(type);
    TextAttrib a{};
    int32_t count = 0;
    double position[2];
    char characters[MAX_TEXT_CHARS + 1] = {};
    GetText(&a, &count, position, characters);
    out.push_back(
        {cp1250::ToUtf8(std::string(characters, static_cast<size_t>(count))), position[0], position[1], a.height});
  }
  return out;
}
// The texts of page `page` as saved.
inline std::vector<PlacedText> PlacedTexts(int page) {
  modulekit::CurrentPageSet(page);
  return DrawnTexts();
}

// A full disk for the files of this process: no file grows past the size `file` has now
// (a write beyond fails, as on a full disk) until the guard goes.
class FilesHeldToSize {
 public:
  explicit FilesHeldToSize(const std::string& file) {
    getrlimit(RLIMIT_FSIZE, &kept_);
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit held{static_cast<rlim_t>(std::filesystem::file_size(file)), kept_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &held);
  }
  ~FilesHeldToSize() {
    setrlimit(RLIMIT_FSIZE, &kept_);
    std::signal(SIGXFSZ, signal_);
  }
  FilesHeldToSize(const FilesHeldToSize&) = delete;
  FilesHeldToSize& operator=(const FilesHeldToSize&) = delete;

 private:
  rlimit kept_{};
  void (*signal_)(int) = nullptr;
};

class FittingFieldTest : public page_jobs::PageJobTest {
 protected:
  void SetUp() override {
    PageJobTest::SetUp();
    modulekit::PlaceStore& places = modulekit::Places();
    places.count = 1;
    places.records.assign(2, modulekit::PlaceRecord{});
    modulekit::PlaceRecord& p = places.records[0];
    p.valueA = kPlaceElement;
    p.field = 1;
    p.planned = 1;
    p.order = 1;
    p.PlaceGenerationMark = 1;
    std::strcpy(p.name, "P1");
    modulekit::PlaceOrderIndexBuild();
    fittingplans::FittingGeneration() = fittingplans::FittingGenerationState{};
    fittingplans::FittingGeneration().places = places.records.data();
    fittingplans::FittingGeneration().placeCount = 1;
    fittingplans::SelectFittingPlace(1, 0);
    modulekit::SelectFittingPlanPages(1);
    modulekit::CurrentFieldState().pageNumber = 0;
    modulekit::WorkerKeepRunningSet(1);
    SettingsAttributesSet();
  }

  // The block attributes of the project settings: outline, inner lines, the designation,
  // header and type texts.
  static void SettingsAttributesSet() {
    uint8_t* settings = reinterpret_cast<uint8_t*>(&modulekit::CurrentProjectSettings());
    const LineAttrib outline{0, 7, 2}, inner{0, 7, 0};
    std::memcpy(settings + 1548, &outline, sizeof outline);
    std::memcpy(settings + 1560, &inner, sizeof inner);
    TextAttrib text{};
    text.color = 7;
    text.paperSize = 1;
    text.width = 1.2;
    text.height = 2.5;
    std::memcpy(settings + 1972, &text, sizeof text);
    text.height = 2.0;
    text.width = 1.0;
    std::memcpy(settings + 2024, &text, sizeof text);
    std::memcpy(settings + 4316, &text, sizeof text);
  }

  // The placed-apparatus table of the place: int16 count, "V9.00", the layout block and
  // 388-byte records from byte 2147, record 0 the place itself.
  void PlaceAparatFileWrite(const std::vector<Device>& devices) {
    Create(15, "Mintaprojekt.All\\MEZO__1\\PlaceAparat.Inf", {2, 64, 0, 8, 0});
    ASSERT_EQ(DataBaseNameWrite(15, 0, 1, "PlaceAparats for TarvoCAD VOLMARK V8.4"), 0);
    const size_t count = devices.size() + 1;
    std::vector<uint8_t> table(2147 + 388 * count, 0);
    Le16(table, 0, static_cast<int16_t>(count));
    Text(table, 2, 6, "V9.00");
    for (size_t i = 0; i < devices.size(); ++i) {
      const Device& d = devices[i];
      const size_t at = 2147 + 388 * (i + 1);
      Le16(table, at, d.number);
      table[at + 7] = static_cast<uint8_t>(d.newPage);
      Le16(table, at + 8, d.railPosition);
      table[at + 10] = d.rail;
      Text(table, at + 11, 17, d.name);
      Text(table, at + 61, 37, d.header1);
      Text(table, at + 98, 63, d.header2);
    }
    ASSERT_EQ(DataBaseSetSegmens(15, 1, kPlaceElement, 1), 0);
    ASSERT_EQ(DataBaseSegmensWrite(15, 1, kPlaceElement, 1, table.data(), static_cast<int>(table.size())), 0);
    DataBaseUnitClose(15);
    Create(14, "Mintaprojekt.All\\MEZO__1\\Aparat.Inf", {2, 8, 0, 64, 0});
    ASSERT_EQ(DataBaseNameWrite(14, 0, 1, "Aparat points for TarvoCAD VOLMARK V6.3"), 0);
    for (const Device& d : devices)
      if (d.cabledTerminal > 0 || !d.cores.empty() || !d.wires.empty()) TerminalPointsWrite(d);
    DataBaseUnitClose(14);
    for (const Device& d : devices) ApparatusWrite(d);
  }

  // The device's terminal point table in the apparatus points file: nothing connected
  // but the cabled terminal's side 0.
  static void TerminalPointsWrite(const Device& d) {
    std::vector<uint8_t> table(6 + 72 * static_cast<size_t>(d.terminals), 0);
    Text(table, 0, 6, "V8.00");
    for (int t = 0; t < d.terminals; ++t) {
      const size_t at = 6 + 72 * static_cast<size_t>(t);
      table[at] = table[at + 1] = 0xFF;
      if (t + 1 == d.cabledTerminal) table[at] = 1;
    }
    for (const Device::Core& c : d.cores) {
      const size_t at = 6 + 72 * static_cast<size_t>(c.terminal - 1);
      table[at + c.side] = 1;
      table[at + 2 + c.side] = c.cableFile;
      Le16(table, at + 12 + 2 * c.side, c.cable);
      table[at + 54 + 9 * c.side + 1] = c.core;
    }
    for (const Device::Wire& w : d.wires) {
      const size_t at = 6 + 72 * static_cast<size_t>(w.terminal - 1);
      table[at + w.side] = static_cast<uint8_t>(w.kind);
      Le16(table, at + 8 + 2 * w.side, w.a);
      Le16(table, at + 12 + 2 * w.side, w.b);
      table[at + 2 + w.side] = w.place;
      table[at + 6 + w.side] = w.wireType;
      Text(table, at + 20 + 17 * w.side, 17, w.target);
      Text(table, at + 54 + 9 * w.side, 9, w.point);
    }
    ASSERT_EQ(DataBaseSetSegmens(14, 3, d.number, 2), 0);
    ASSERT_EQ(DataBaseSegmensWrite(14, 3, d.number, 2, table.data(), static_cast<int>(table.size())), 0);
  }

  static void ApparatusWrite(const Device& d) {
    modulekit::ApparatusStore& a = modulekit::Apparatus();
    std::memset(&a.record, 0, sizeof a.record);
    std::memset(&a.terminals, 0, sizeof a.terminals);
    Put(a.record.designation, sizeof a.record.designation, d.name);
    a.record.terminalCount = d.terminals;
    a.record.cablable = d.cabledTerminal > 0 || !d.cores.empty() ? 1 : 0;
    for (int t = 0; t < d.terminals; ++t) a.terminals.point[t].placement = 1;
    for (size_t t = 0; t < d.labels.size() && t < static_cast<size_t>(d.terminals); ++t)
      Put(a.terminals.point[t].number, sizeof a.terminals.point[t].number, d.labels[t].c_str());
    modulekit::ApparatusRecordWrite(modulekit::FieldUnit().unit, d.number, 1, 0, 1);
  }

  // The device designations on a page: text and left edge.
  static std::vector<std::pair<std::string, double>> Designations(int page) {
    modulekit::CurrentPageSet(page);
    std::vector<std::pair<std::string, double>> out;
    for (const page_jobs::TextSeen& t : Texts())
      if (t.type > 2200000) out.emplace_back(cp1250::ToUtf8(t.text), t.x);
    return out;
  }
};

}  // namespace fitting_test
