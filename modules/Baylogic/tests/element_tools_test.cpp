// The station-bus module's element tool windows: which element opens which mode, the
// titles and rows of a communication device and wire, and the one sub-window that a
// device's button row opens.
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../../segbase/tests/segbase_fixture.h"
#include "logicalnodes/apparatus_functions.h"
#include "communication_box.h"
#include "baydevices/communication_devices.h"
#include "baydevices/communication_elements.h"
#include "baydevices/communication_wires.h"
#include "cp1250.h"
#include "frame/elem_tool_window.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "platform_paths.h"
#include "record_api.h"
#include "baydevices/station_bus_run.h"
#include "stores/apparatus.h"
#include "stores/project_records.h"
#include "title_blocks.h"
#include "tools/baylogic_element_tools.h"
#include "win32_automation.h"
#include "win32_commctrl.h"
#include "work_area.h"

using namespace modulekit;

namespace {

class ElementTools : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    AutomationReset();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    host_ = TitleBlockHost();
    ModuleGlobalsRecord().host = host_;
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(BAYLOGIC_RC, windows, sizeof windows), 0u);
    module_ = LoadLibraryA(windows);
    ASSERT_NE(module_, nullptr);
    ModuleResourceInstance() = module_;
    const std::string base = std::filesystem::path(BAYLOGIC_RC).parent_path().parent_path() / "Drawcore32Rc.dll";
    ASSERT_GT(PlatformWindowsPath(base.c_str(), windows, sizeof windows), 0u);
    base_ = LoadLibraryA(windows);
    ASSERT_NE(base_, nullptr);
    host_->BaseResourceInstance = base_;
    drawing_ = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr, nullptr,
                               nullptr);
    keptActive_ = host_->ActiveWindowRef;
    host_->ActiveWindowRef = &drawing_;
    std::memset(&ProjectFieldNames(), 0, sizeof(FieldNameTable));
    std::strcpy(ProjectFieldNames().designation[0], "H01");
    DrawingDataAdress(1);
    grafik_layers_clear();
  }
  void TearDown() override {
    if (ElemToolWindowHandle() && IsWindow(ElemToolWindowHandle())) DestroyWindow(ElemToolWindowHandle());
    ElemToolWindowHandle() = nullptr;
    host_->ActiveWindowRef = keptActive_;
    host_->BaseResourceInstance = nullptr;
    DestroyWindow(drawing_);
    DrawingDataAdress(0);
    grafik_layers_clear();
    DrawingDataAdress(1);
    grafik_layers_clear();
    ModuleResourceInstance() = nullptr;
    FreeLibrary(base_);
    FreeLibrary(module_);
    ModuleGlobalsRecord() = ModuleGlobals{};
    AutomationReset();
    SegbaseTest::TearDown();
  }
  // The first record of the kind in the drawing, made current; its address.
  static int32_t First(uint8_t kind) {
    rewind_record();
    for (uint8_t t = next_record(254, 1); t != 0; t = next_record(254, 1))
      if (t == kind) return get_record_adress(1002);
    return 0;
  }
  static int32_t Current(uint8_t kind) {
    const int32_t address = First(kind);
    if (address > 0) {
      set_record_adress(address);
      record_data_read(kind);
    }
    return address;
  }
  static void WireWrite(int32_t graphicType) {
    const LineAttrib line{0, 3, 0};
    const double points[4] = {0, 0, 50, 0};
    SetLine(&line, 2, points);
    const int32_t kept = SetWriteGrafikType(graphicType);
    record_write(REC_POLYLINE);
    SetWriteGrafikType(kept);
  }
  // A generated box with its "TinyApparat" item.
  static void GeneratedBoxWrite(uint8_t state) {
    auto entry = std::make_unique<baydevices::CommunicationDeviceEntry>();
    std::memset(entry.get(), 0, sizeof(baydevices::CommunicationDeviceEntry));
    entry->field = 1;
    entry->apparatus = 0;
    entry->place.field = 1;
    std::strcpy(entry->place.name, "H01");
    std::strcpy(entry->record.designation, "F1");
    std::strcpy(entry->record.comment, cp1250::FromUtf8("Védelem").c_str());
    entry->record.state = state;
    baydevices::BuildTinyApparatusGraphic(*entry);
    PasteGroupPlace(10, 20);
  }
  static std::string Row(const std::vector<AttributeRow>& rows, size_t i) {
    return i < rows.size() ? rows[i].value : "<none>";
  }

  ApplDllVezMu* host_ = nullptr;
  HINSTANCE module_ = nullptr;
  HINSTANCE base_ = nullptr;
  HWND drawing_ = nullptr;
  HWND* keptActive_ = nullptr;
};

TEST_F(ElementTools, EachElementOpensItsModeAndOthersOpenNothing) {
  WireWrite(baydevices::kCommunicationWireType + 127);
  ASSERT_GT(Current(REC_POLYLINE), 0);
  EXPECT_EQ(ElementToolMode(REC_POLYLINE), kToolModeCommunicationWire);
  grafik_layers_clear();
  WireWrite(baydevices::kCommunicationWireType + 128);
  ASSERT_GT(Current(REC_POLYLINE), 0);
  EXPECT_EQ(ElementToolMode(REC_POLYLINE), 0) << "16128 is no communication wire";
  EXPECT_EQ(BaylogicApplicationHook(9, REC_POLYLINE, 0, 0), 0);
  EXPECT_EQ(ElemToolWindowHandle(), nullptr);

  const struct {
    const char* name;
    int32_t type;
    int32_t mode;
  } groups[] = {
      {"PlanwiseElem", baydevices::kCommunicationDeviceGraphicType, kToolModeCommunicationDevice},
      {"Masik", baydevices::kCommunicationDeviceGraphicType, kToolModeCommunicationDevice},
      {"TerminalRowDraw", 1234, kToolModeTerminalRow},
      {"Szimbolum", 240000, kToolModeSymbol},
      {"Szimbolum", 642010, 0},
  };
  for (const auto& g : groups) {
    grafik_layers_clear();
    CommunicationBoxWrite(g.name, g.type, 3, 1);
    ASSERT_GT(Current(REC_GROUP_START), 0) << g.name;
    EXPECT_EQ(ElementToolMode(REC_GROUP_START), g.mode) << g.name << " " << g.type;
  }
}

TEST_F(ElementTools, TitlesNameTheDeviceKindAndAnUnknownGroupIsQuestioned) {
  EXPECT_EQ(ElementToolTitle(kToolModeCommunicationDevice, baydevices::kCommunicationDeviceGraphicType, "Masik"), "???:");
  EXPECT_EQ(ElementToolTitle(kToolModeCommunicationDevice, baydevices::kCommunicationDeviceGraphicType, "CommunicateElem"),
            ModuleString(894) + ":");
  EXPECT_EQ(ElementToolTitle(kToolModeCommunicationDevice, baydevices::kCommunicationDeviceGraphicType, "PlanwiseElem"),
            ModuleString(892) + ":");
  EXPECT_EQ(ElementToolTitle(kToolModeCommunicationWire, baydevices::kCommunicationWireType, ""), ModuleString(895) + ":");
  EXPECT_EQ(ElementToolTitle(kToolModeSymbol, 260000, ""), "Szerelési hely (szekrény):"_cp.c_str());
  EXPECT_EQ(ElementToolTitle(kToolModeTerminalRow, 0, ""), "Sorkapocsléc"_cp.c_str()) << "no colon";
  EXPECT_NE(ModuleString(891), "") << "the module's own text, not the circuit settings' one";
  EXPECT_EQ(ModuleString(891).find("csavaros"), std::string::npos);
}

TEST_F(ElementTools, AGeneratedBoxShowsItsItemAndItsButtonRowOpensOneFunctionWindow) {
  GeneratedBoxWrite(0);
  ASSERT_GT(Current(REC_GROUP_START), 0);
  ASSERT_EQ(BaylogicApplicationHook(10, REC_GROUP_START, 0, 0), 1);
  HWND tool = ElemToolWindowHandle();
  ASSERT_NE(tool, nullptr);
  char title[128] = "";
  GetWindowTextA(tool, title, sizeof title);
  EXPECT_EQ(std::string(title), ModuleString(892) + ":");

  ASSERT_GT(Current(REC_GROUP_START), 0);
  const std::vector<AttributeRow> rows = CommunicationAttributeRows(kToolModeCommunicationDevice);
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_NE(rows[0].value.find("F1"), std::string::npos) << rows[0].value;
  EXPECT_EQ(rows[0].flags, 0x1000);
  EXPECT_EQ(Row(rows, 1), "=H01+H01") << "the item's designation";
  EXPECT_EQ(Row(rows, 2), cp1250::FromUtf8("Védelem"));
  EXPECT_EQ(rows[2].flags, 0x10003 | kRowOpensFunctions);
  EXPECT_EQ(rows[3].label, "Adatbázis:"_cp.c_str()) << "no manufacturer: the database row";
  EXPECT_EQ(Row(rows, 3), cp1250::FromUtf8("<Létesítmény>")) << "the database's display name";
  EXPECT_EQ(rows[3].flags, 1);
  EXPECT_EQ(Row(rows, 8), "Új jelölés"_cp.c_str()) << "state 0 is a new device";

  // The button row (row 2) by a double click: the functions window; a second one beeps.
  AttributeRowChosen(tool, 2, -1);
  HWND sub = ElementToolSubWindow();
  ASSERT_NE(sub, nullptr);
  GetWindowTextA(sub, title, sizeof title);
  EXPECT_EQ(std::string(title), ModuleString(891) + ":");
  AutomationLogClear();
  AttributeRowChosen(tool, 2, -1);
  EXPECT_EQ(ElementToolSubWindow(), sub) << "one sub-window at a time";
  // A click on the row outside its button, and a row without a button, close it.
  AttributeRowChosen(tool, 0, 5);
  EXPECT_EQ(ElementToolSubWindow(), nullptr);
  EXPECT_FALSE(IsWindow(sub));
  DestroyWindow(tool);
  EXPECT_EQ(ElemToolWindowHandle(), nullptr);
}

TEST_F(ElementTools, TheStateTextFollowsTheDeviceAndABoxWithoutItsItemShowsNoDevice) {
  for (int i = 0; i < 25; ++i)
    if (baydevices::kBaylogicDefaultTextIds[i] == 141) std::strcpy(baydevices::StationBusRun().defaultTexts[i], "Felhasznalt");
  // The rows of the drawing's box as its tool window (opened and closed) shows them.
  const auto rowsShown = [] {
    std::vector<AttributeRow> rows;
    if (Current(REC_GROUP_START) <= 0 || BaylogicApplicationHook(10, REC_GROUP_START, 0, 0) != 1) return rows;
    DestroyWindow(ElemToolWindowHandle());
    if (Current(REC_GROUP_START) > 0) rows = CommunicationAttributeRows(kToolModeCommunicationDevice);
    return rows;
  };
  GeneratedBoxWrite(2);
  std::vector<AttributeRow> rows = rowsShown();
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(Row(rows, 8), "Felhasznalt") << "state 2 is a used device";

  grafik_layers_clear();
  CommunicationBoxWrite("PlanwiseElem", baydevices::kCommunicationDeviceGraphicType, 3, 1);
  rows = rowsShown();
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(Row(rows, 2), "") << "a box without its item shows no device";
  EXPECT_EQ(Row(rows, 4), "");
  EXPECT_EQ(Row(rows, 1), "") << "its field's designation is the item's";

  grafik_layers_clear();
  CommunicationBoxWrite("Masik", baydevices::kCommunicationDeviceGraphicType, 3, 1);
  rows = rowsShown();
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(Row(rows, 1), "") << "a group of another name names no place";
  EXPECT_EQ(rows[2].flags & kRowOpensLogicalNodes, kRowOpensLogicalNodes);
}

// The device and wire rows take their labels from the shell's electrical text block, as
// the shell loads it from its own string table; without a block they keep their words.
TEST_F(ElementTools, TheDeviceAndWireRowsAreLabelledByTheShellsTexts) {
  char windows[4096];
  const std::string shellRc = std::filesystem::path(BAYLOGIC_RC).parent_path() / "VolmarkMainRc.dll";
  ASSERT_GT(PlatformWindowsPath(shellRc.c_str(), windows, sizeof windows), 0u);
  HINSTANCE shell = LoadLibraryA(windows);
  ASSERT_NE(shell, nullptr);
  auto ell = std::make_unique<Ell>();
  std::memset(ell.get(), 0, sizeof(Ell));
  std::vector<uint8_t> block(ELL_TEXT_BLOCK_SIZE, 0);
  ell->TextBlock = block.data();
  // The shell's string id, slot offset and slot length of each label.
  const struct {
    int32_t id, offset, length;
  } slots[] = {{326, 1090, 19}, {387, 2680, 23}, {439, 4090, 18}, {327, 1109, 17},
               {329, 1148, 31}, {388, 2703, 21}, {254, 2724, 13}, {381, 2524, 20}};
  for (const auto& slot : slots)
    ASSERT_GT(LoadStringA(shell, static_cast<UINT>(slot.id), reinterpret_cast<char*>(block.data() + slot.offset),
                          slot.length),
              0)
        << slot.id;
  const auto text = [&](int32_t offset) { return std::string(reinterpret_cast<const char*>(block.data() + offset)); };

  GeneratedBoxWrite(0);
  ASSERT_GT(Current(REC_GROUP_START), 0);
  std::vector<AttributeRow> fallback = CommunicationAttributeRows(kToolModeCommunicationDevice);
  ModuleGlobalsRecord().ell = ell.get();
  ASSERT_GT(Current(REC_GROUP_START), 0);
  std::vector<AttributeRow> rows = CommunicationAttributeRows(kToolModeCommunicationDevice);
  ASSERT_EQ(rows.size(), 9u);
  const std::vector<std::string> labels = {text(1090),       text(2680) + ":",  text(4090) + ":",
                                           "Adatbázis:"_cp.c_str(), text(1109), text(1148) + " 1:",
                                           text(1148) + " 2:", text(1148) + " 3:", text(2703) + ":"};
  for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(rows[i].label, labels[i]) << i;
  EXPECT_EQ(Row(rows, 8), text(2724)) << "a new device's state";
  ASSERT_EQ(fallback.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(fallback[i].label, rows[i].label) << "fallback of row " << i;

  baydevices::CommunicationWireRecord& wires = baydevices::CommunicationWires();
  std::memset(&wires, 0, sizeof wires);
  baydevices::WireNameSet(wires.slots[2], "MMS busz");
  wires.slotCount = 3;
  grafik_layers_clear();
  WireWrite(baydevices::kCommunicationWireType + 2);
  ASSERT_GT(Current(REC_POLYLINE), 0);
  ASSERT_EQ(BaylogicApplicationHook(9, REC_POLYLINE, 0, 0), 1);
  ASSERT_GT(Current(REC_POLYLINE), 0);
  rows = CommunicationAttributeRows(kToolModeCommunicationWire);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].label, text(2524) + ":");
  ModuleGlobalsRecord().ell = nullptr;
  FreeLibrary(shell);
}

TEST_F(ElementTools, AWireShowsTheNameOfItsSlot) {
  baydevices::CommunicationWireRecord& wires = baydevices::CommunicationWires();
  std::memset(&wires, 0, sizeof wires);
  baydevices::WireNameSet(wires.slots[5], "GOOSE busz");
  wires.slotCount = 6;
  WireWrite(baydevices::kCommunicationWireType + 5);
  ASSERT_GT(Current(REC_POLYLINE), 0);
  ASSERT_EQ(BaylogicApplicationHook(9, REC_POLYLINE, 0, 0), 1);
  ASSERT_GT(Current(REC_POLYLINE), 0);
  const std::vector<AttributeRow> rows = CommunicationAttributeRows(kToolModeCommunicationWire);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].value, "GOOSE busz");
  EXPECT_EQ(rows[0].flags, 2);
}

}  // namespace
