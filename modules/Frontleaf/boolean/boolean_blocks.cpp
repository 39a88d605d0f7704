// The Boolean element's data blocks: factory defaults, version texts, item lengths and
// the reader of a drawn element.
#include "boolean/boolean_blocks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "db_elem_group.h"
#include "message_box.h"
#include "record_api.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace {

constexpr char kBooleanVersion[] = "Boolean-V8.50", kGraphicVersion[] = "Graphic-V8.50",
               kNameVersion[] = "Name-V8.50", kDescriptionVersion[] = "Description-V8.50",
               kPhysicalVersion[] = "Physical-V8.50", kGooseVersion[] = "Goose-V8.50",
               kInBoardVersion[] = "InBoard-V8.50", kConnectVersion[] = "Connect-V8.50";

constexpr char kInputNames[3][16] = {"Phisycal input", "GOOSE input", "InBoard input"};
constexpr char kOutputNames[3][16] = {"Phisycal output", "GOOSE output", "InBoard output"};
constexpr char kGateNames[9][16] = {"AND", "OR", "NOT", "NAND", "NOR", "XOR", "XNOR", "Imp", "Pick"};

template <size_t N>
void Put(char (&field)[N], const char* text) {
  BooleanTextSet(field, text);
}

template <size_t N>
bool Is(const char (&field)[N], const char* version) {
  return std::memcmp(field, version, std::strlen(version) + 1) == 0;
}

TextAttrib Text(int32_t color, int32_t alignment, double width, bool bold = false) {
  TextAttrib t{};
  t.color = color;
  t.alignment = alignment;
  t.bold = bold ? 1 : 0;
  t.width = width;
  t.height = 4.0;
  return t;
}

void Error(HWND owner, const char* tag, const char* text) {
  const std::string caption = std::string("Modify Boolean Message Error: ") + tag;
  BaseMessageBox(owner, text, caption.c_str(), 0x10);
}

// Reads an item of at most `size` bytes; false when the group has no such item.
bool Item(const char* name, void* block, int32_t size) {
  if (JellLength(name) < 0) return false;
  return JellOlvAdat_Nev(name, static_cast<uint8_t*>(block), size) >= 0;
}

// The checks of steps 4 to 8; false when the element must be rejected.
bool BlocksRead(HWND owner, BooleanElementRecord& r, BooleanElementPlacement& p, bool& stop) {
  if (!Item("Boolean", &r.boolean, sizeof r.boolean)) {
    Error(owner, "[E02]", "Invalid Boolean elem type!");
    stop = true;
    return true;
  }
  if (!Is(r.boolean.version, kBooleanVersion)) {
    Error(owner, "[001]", "Invalid Boolean elem type version!");
    return false;
  }
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  p.width = frame[2];
  if (!Item("Attrib", &r.graphic, sizeof r.graphic)) Error(owner, "[002]", "Invalid Boolean graphics attributum!");
  else if (!Is(r.graphic.version, kGraphicVersion)) {
    Error(owner, "[003]", "Invalid Boolean graphics data version!");
    return false;
  }
  const int32_t type = r.boolean.ElementType;
  if (type == kBooleanInput || type == kBooleanOutput) {
    struct KindItem {
      const char* name;
      void* block;
      int32_t size;
      const char* version;
      const char *missingTag, *missing, *versionTag, *versionText;
    };
    const KindItem items[3] = {
        {"Physical", &r.physical, sizeof r.physical, kPhysicalVersion, "[004]", "Invalid Boolean physical attributum!",
         "[005]", "Invalid Boolean physical data version!"},
        {"Goose", &r.goose, sizeof r.goose, kGooseVersion, "[006]", "Invalid Boolean goose attributum!", "[007]",
         "Invalid Boolean goose data version!"},
        {"InBoard", &r.inBoard, sizeof r.inBoard, kInBoardVersion, "[008]", "Invalid Boolean inboard attributum!",
         "[009]", "Invalid Boolean inboard data version!"}};
    const KindItem& k = items[r.boolean.Kind == 0 ? 0 : r.boolean.Kind == 1 ? 1 : 2];
    if (!Item(k.name, k.block, k.size)) Error(owner, k.missingTag, k.missing);
    // A missing item leaves the reset block, whose version text fails as well.
    if (std::memcmp(k.block, k.version, std::strlen(k.version) + 1) != 0) {
      Error(owner, k.versionTag, k.versionText);
      return false;
    }
    if (Item("Connect", &r.connect, sizeof r.connect) && !Is(r.connect.version, kConnectVersion)) {
      Error(owner, "[010]", "Invalid Boolean connect data version!");
      return false;
    }
    return true;
  }
  if (type == kBooleanGate) {
    BooleanGatePinNames(r.boolean.Kind, r.inputNames, r.outputNames);
  } else if (type == kBooleanBox) {
    const int32_t inputs = std::clamp(r.boolean.InputCount, 0, kBooleanMaxPins);
    const int32_t outputs = std::clamp(r.boolean.OutputCount, 0, kBooleanMaxPins);
    if (inputs > 0 && Item("Input", &r.inputNames, 11 + 16 * inputs) && !Is(r.inputNames.version, kNameVersion)) {
      Error(owner, "[011]", "Invalid Boolean input name data version!");
      return false;
    }
    if (outputs > 0 && Item("Output", &r.outputNames, 11 + 16 * outputs) &&
        !Is(r.outputNames.version, kNameVersion)) {
      Error(owner, "[012]", "Invalid Boolean output name data version!");
      return false;
    }
  } else {
    Error(owner, "[E01]", "Invalid Boolean elem type!");
    stop = true;
    return true;
  }
  const int32_t outputs = std::clamp(r.boolean.OutputCount, 0, kBooleanMaxPins);
  if (outputs > 0 && Item("Description", &r.description, 18 + 128 * outputs) &&
      !Is(r.description.version, kDescriptionVersion)) {
    Error(owner, "[013]", "Invalid Boolean description data version!");
    return false;
  }
  return true;
}

}  // namespace

GraphicBlock BooleanGraphicFactory() {
  GraphicBlock g{};
  Put(g.version, kGraphicVersion);
  g.Flags = kFlagWiewType | kFlagWiewSign | 0x8 | 0x10 | kFlagHeader | kFlagHeaderFill | kFlagBodyFill |
            kFlagXSizeFixid | 0x8000 | 0x10000 | kFlagDescrition | kFlagInputOutput | kFlagOutSideGate | 0x400000 |
            0x800000 | 0x2000000 | 0x4000000 | 0x8000000;
  g.Grid = 2.5;
  g.XSize = 8;
  g.HeaderY = 2;
  g.BoardLine = {0, 0, 4};
  g.HeaderLine = {0, 0, 2};
  g.SLine = {0, 7, 1};
  g.SignLine = {0, 2, 6};
  g.FunctionText = Text(7, 3, 1.5);
  g.TypeText = Text(1, 3, 1.5);
  g.PlanSignText = Text(2, 4, 1.75, true);
  g.HeaderText = Text(2, 4, 1.75, true);
  g.InputText = Text(1, 3, 1.5);
  g.OutputText = Text(7, 3, 1.5);
  g.LnodeText = Text(0, 3, 1.5);
  g.DataObjectText = Text(0, 3, 1.5);
  g.NumberText = Text(2, 4, 1.75);
  g.ConnectText = Text(1, 3, 1.5);
  g.HeaderBrush = {0, 4, 0, 0};
  g.BodyBrush = {0, 6, 0, 0};
  g.ArrowDistance = 10;
  g.ArrowXSize = 2.0;
  g.ArrowYSize = 2.0;
  return g;
}

void BooleanElementReset(BooleanElementRecord& r, const char* signalName, const char* terminalName) {
  r.boolean = BooleanBlock{};
  r.inputNames = PinNameBlock{};
  r.outputNames = PinNameBlock{};
  r.description = DescriptionBlock{};
  r.inBoard = InBoardBlock{};
  Put(r.inBoard.SignalName, signalName);
  Put(r.inBoard.SignalDescription, "????");
  r.physical = PhysicalBlock{};
  Put(r.physical.TerminalName, terminalName);
  Put(r.physical.TerminalDescription, "????");
  GooseBlockInit(r.goose);
  r.connect = ConnectBlock{};
  Put(r.connect.PlanNumber, "????");
}

void GooseBlockInit(GooseBlock& b) {
  b = GooseBlock{};
  Put(b.logicalDevice.name, "LD0");
  Put(b.controlBlockNode.nodeClass, "LLN0");
  Put(b.controlBlockNode.description, "LLN0 Description");
  Put(b.controlBlock.name, "GOOSE?");
  Put(b.controlBlock.description, "GOOSE Description");
  Put(b.dataNode.nodeClass, "Lnod");
  Put(b.dataNode.description, "Lnode Description");
  b.dataNode.instance = 1;
  Put(b.data.name, "Data?");
  Put(b.data.description, "Data Description");
  Put(b.attribute.name, "Attrib?");
}

void BooleanVersionsStamp(BooleanElementRecord& r) {
  Put(r.boolean.version, kBooleanVersion);
  Put(r.graphic.version, kGraphicVersion);
  Put(r.inputNames.version, kNameVersion);
  Put(r.outputNames.version, kNameVersion);
  Put(r.description.version, kDescriptionVersion);
  Put(r.physical.version, kPhysicalVersion);
  std::memset(r.goose.head, 0, 12);
  std::memcpy(r.goose.head, kGooseVersion, sizeof kGooseVersion);
  Put(r.inBoard.version, kInBoardVersion);
  Put(r.connect.version, kConnectVersion);
}

void BooleanGatePinNames(int32_t function, PinNameBlock& inputs, PinNameBlock& outputs) {
  const bool signal = function == 7 || function == 8;
  Put(inputs.names[0], function == 2 || signal ? "In" : "In1");
  if (signal) {
    Put(inputs.names[1], "Param");
  } else {
    for (int i = 1; i < kBooleanMaxPins; ++i) std::snprintf(inputs.names[i], 16, "In%i", i + 1);
  }
  Put(outputs.names[0], "Out");
}

const char* BooleanDefaultName(int32_t elementType, int32_t kind) {
  const int32_t k = std::clamp(kind, 0, 8);
  if (elementType == kBooleanInput) return kInputNames[std::min(k, 2)];
  if (elementType == kBooleanOutput) return kOutputNames[std::min(k, 2)];
  if (elementType == kBooleanGate) return kGateNames[k];
  return "?????";
}

int32_t PinNameItemLength(const PinNameBlock& block, int32_t count) {
  const int32_t n = std::clamp(count, 1, kBooleanMaxPins);
  for (int32_t i = n - 1; i >= 0; --i)
    if (block.names[i][0] != 0) return 11 + 16 * (i + 1);
  return 0;
}

int32_t DescriptionItemLength(const DescriptionBlock& block, int32_t count) {
  const int32_t n = std::clamp(count, 1, kBooleanMaxPins);
  for (int32_t i = n - 1; i >= 0; --i)
    if (block.texts[i][0] != 0) return 18 + 128 * (i + 1);
  return 0;
}

BooleanElementRecord& CurrentBooleanElement() {
  static BooleanElementRecord record;
  return record;
}

BooleanElementPlacement& BooleanElementReadPlacement() {
  static BooleanElementPlacement placement;
  return placement;
}

bool BooleanElementReadInto(HWND owner, bool reportMissing, BooleanElementRecord& r) {
  char name[51] = {};
  DbElemNamesGet(name, nullptr, nullptr);
  bool stop = std::strcmp(name, kBooleanKindName) != 0;
  if (stop && reportMissing) {
    Error(owner, "[E03]", "Not Boolean elem foound!");
    return false;
  }
  if (!stop) {
    BooleanElementPlacement& p = BooleanElementReadPlacement();
    p = BooleanElementPlacement{};
    p.layer = get_record_layer();
    double frame[4] = {}, reference[3] = {};
    DbElemFrameGet(frame, reference);
    p.x = reference[0];
    p.y = reference[1];
    p.angle = reference[2];
    BooleanElementReset(r, "Output?", ":X?");
    if (!BlocksRead(owner, r, p, stop)) return false;
  }
  BooleanVersionsStamp(r);
  if (r.boolean.DeviceNumber <= 0 && (r.boolean.DesignationField < 1 || r.boolean.DesignationField > 255))
    r.boolean.DesignationField = static_cast<int16_t>(CurrentProjectSettings().currentField);
  return true;
}

bool BooleanElementRead(HWND owner, bool reportMissing) {
  return BooleanElementReadInto(owner, reportMissing, CurrentBooleanElement());
}
