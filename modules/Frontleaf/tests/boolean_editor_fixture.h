// Test support: the Boolean logic editor over the cover page's command fixture, with a
// user settings folder, the editor's state read afresh, and the current element placed
// as the insertion places it.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <cstring>
#include <vector>

#include "boolean/boolean_blocks.h"
#include "db_elem_group.h"
#include "functionwires/page_connect_commands.h"
#include "record_api.h"
#include "record_render.h"
#include "boolean/editor_state.h"
#include "boolean/element_create.h"
#include "boolean/element_place.h"
#include "boolean/gate_insert.h"
#include "gooseconfig_fixture.h"
#include "frame/module_root.h"
#include "stores/page_lists.h"

// The wires of the drawing, each as its points.
inline std::vector<std::vector<double>> Wires() {
  std::vector<std::vector<double>> wires;
  DrawingDataAdress(1);
  rewind_record();
  while (uint8_t type = next_record(252, 1)) {
    if (type != REC_POLYLINE || GetGrafikType() != kBooleanWireGraphicType) continue;
    record_data_read(REC_POLYLINE);
    LineAttrib line{};
    int32_t count = 0;
    double points[2 * 300] = {};
    GetLine(&line, &count, points);
    wires.emplace_back(points, points + 2 * count);
  }
  return wires;
}

// A wire of the editor written straight into the drawing.
inline void WireWrite(std::vector<double> points) {
  const LineAttrib line{0, 1, 0};
  const int32_t kept = SetWriteGrafikType(kBooleanWireGraphicType);
  SetLine(&line, static_cast<int32_t>(points.size() / 2), points.data());
  record_write(REC_POLYLINE);
  SetWriteGrafikType(kept);
}

// The Boolean groups of the drawing, each read back with the element reader.
struct Drawn {
  BooleanElementRecord record;
  BooleanElementPlacement placement;
  int32_t code2[2] = {0, 0};
  bool read = false;
};
inline std::vector<Drawn> DrawnElements(HWND owner = nullptr) {
  std::vector<Drawn> found;
  DrawingDataAdress(1);
  rewind_record();
  while (uint8_t type = next_record(252, 1)) {
    if (type != REC_GROUP_START || GetGrafikType() != kBooleanGraphicType) continue;
    const int32_t at = get_record_adress(1002);
    record_data_read(REC_GROUP_START);
    Drawn d;
    d.record.graphic = BooleanGraphicFactory();
    d.read = BooleanElementReadInto(owner, true, d.record);
    d.placement = BooleanElementReadPlacement();
    char code2[9] = {};
    DbElemNamesGet(nullptr, nullptr, code2);
    const uint8_t* head = set_record_adress(at);
    std::memcpy(d.code2, head + offsetof(DbElemHeader, code2), sizeof d.code2);
    found.push_back(d);
  }
  return found;
}

class BooleanEditorTest : public GooseCommandTest {
 protected:
  void SetUp() override {
    GooseCommandTest::SetUp();
    if (HasFatalFailure()) return;
    modulekit::ModuleInstallRootSet("C:\\");
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    host_->EditAllowed = 1;
    ElementNumberHighest() = -1;
    modulekit::PageList().currentCount = 1;
    BooleanStateReset();
  }
  void TearDown() override {
    if (BooleanEditor().open) BooleanDialogClose();
    // Each test is one run of the module: the next reads its window settings again.
    PageConnectWindowPosForget();
    GateInsert() = GateInsertState{};
    BooleanEditor() = BooleanEditorState{};
    GooseCommandTest::TearDown();
  }
  // The graphic base's attribute dialogs come from its own resource library: copied into
  // the test's drive and handed to the host; null when it does not load.
  HMODULE BaseResourcesInstall() {
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Drawcore32Rc.dll",
                               drive_.Linux("TarvoWin32/Drawcore32Rc.dll"),
                               std::filesystem::copy_options::overwrite_existing);
    HMODULE resources = LoadLibraryA("C:\\TarvoWin32\\Drawcore32Rc.dll");
    host_->BaseResourceInstance = resources;
    return resources;
  }
  std::string Ini() {
    std::ifstream in(drive_.Linux("TarvoWin32/UserSettings/Boolean.ini"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void IniWrite(const std::string& text) {
    std::ofstream(drive_.Linux("TarvoWin32/UserSettings/Boolean.ini"), std::ios::binary) << text;
  }
  // Places the current element at (x, y) as the insertion does.
  static void Place(double x, double y) {
    BooleanElementRecord& e = CurrentBooleanElement();
    ElementNumberAssign(e.boolean);
    GateGraphicsBuild(1);
    BooleanElementCreate(1, x, y, e);
    modulelib::PasteBufferPlace(0, x, y, 0, 0);
  }
  static int Boxes(const char* text) {
    int n = 0;
    for (int at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, text, 0); at >= 0;
         at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, text, at + 1))
      ++n;
    return n;
  }
};
