// The nine named data blocks of a Boolean logic element of the cover page, stored as the
// characteristic items of its database-element group (graphic type 900000, kind name
// "Boolean"), the element record that carries them through the editor, and the reader
// that loads a drawn element's blocks and checks their version texts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "grafik_record.h"
#include "iec/goose_lookup.h"
#include "win32.h"

constexpr int32_t kBooleanGraphicType = 900000, kBooleanCopiedGraphicType = 899990;
constexpr int32_t kBooleanWireGraphicType = 900010;
constexpr char kBooleanKindName[] = "Boolean";
constexpr int32_t kBooleanMaxPins = 16;

// Element types and the GraphicBlock flag bits that this editor tests by name.
enum BooleanElementType : int32_t { kBooleanInput = 0, kBooleanGate = 1, kBooleanOutput = 2, kBooleanBox = 3 };
constexpr uint32_t kFlagWiewFunction = 0x1, kFlagWiewType = 0x2, kFlagWiewSign = 0x4, kFlagOwnAttrib = 0x400,
                   kFlagHeader = 0x800, kFlagHeaderFill = 0x1000, kFlagBodyFill = 0x2000,
                   kFlagXSizeFixid = 0x4000, kFlagDescrition = 0x80000, kFlagInputOutput = 0x100000,
                   kFlagOutSideGate = 0x200000;

#pragma pack(push, 1)
struct [[gnu::packed]] BooleanBlock {
  char version[14];  // "Boolean-V8.50"
  int32_t ElementId;
  int32_t ElementType;
  char Name[16];
  int32_t Kind;
  int32_t InputCount;
  int32_t OutputCount;
  int16_t DeviceField;
  int16_t DesignationField;
  int32_t DeviceNumber;
  char DeviceText[69];
  char Place[34];
  char Type[37];
  char PlanSign[17];
  char Function[31];
};
struct [[gnu::packed]] GraphicBlock {
  char version[14];  // "Graphic-V8.50"
  uint32_t Flags;
  double Grid;
  int32_t XSize;
  int32_t HeaderY;
  LineAttrib BoardLine, HeaderLine, SLine, SignLine;
  TextAttrib FunctionText, TypeText, PlanSignText, HeaderText, InputText, OutputText, LnodeText,
      DataObjectText, NumberText, ConnectText;
  BrushAttrib HeaderBrush, BodyBrush;
  int32_t ArrowDistance;
  double ArrowXSize;
  double ArrowYSize;
  uint8_t reserved[32];
};
struct [[gnu::packed]] PinNameBlock {
  char version[11];  // "Name-V8.50"
  char names[kBooleanMaxPins][16];
};
struct [[gnu::packed]] DescriptionBlock {
  char version[18];  // "Description-V8.50"
  char texts[kBooleanMaxPins][128];
};
struct [[gnu::packed]] PhysicalBlock {
  char version[15];  // "Physical-V8.50"
  uint8_t reserved15[4];
  int32_t ConnectPoint;
  int32_t SymbolNumber;
  char TerminalName[9];
  char TerminalDescription[32];
  uint8_t reserved68[32];
};
struct [[gnu::packed]] InBoardBlock {
  char version[14];  // "InBoard-V8.50"
  uint8_t reserved14[4];
  char SignalName[16];
  char SignalDescription[128];
  uint8_t reserved162[36];
};
struct [[gnu::packed]] ConnectBlock {
  char version[14];  // "Connect-V8.50"
  int32_t LinkState;
  int16_t TargetField;
  uint8_t reserved20[4];
  int16_t TargetPage;
  double TargetX;
  double TargetY;
  int32_t TargetElementId;
  char PlanNumber[25];
  char ConnectionDescription[128];
  double LinkOffsetX;
};
#pragma pack(pop)
static_assert(sizeof(BooleanBlock) == 246);
static_assert(offsetof(BooleanBlock, ElementId) == 14 && offsetof(BooleanBlock, ElementType) == 18);
static_assert(offsetof(BooleanBlock, Name) == 22 && offsetof(BooleanBlock, Kind) == 38);
static_assert(offsetof(BooleanBlock, InputCount) == 42 && offsetof(BooleanBlock, OutputCount) == 46);
static_assert(offsetof(BooleanBlock, DeviceField) == 50 && offsetof(BooleanBlock, DesignationField) == 52);
static_assert(offsetof(BooleanBlock, DeviceNumber) == 54 && offsetof(BooleanBlock, DeviceText) == 58);
static_assert(offsetof(BooleanBlock, Place) == 127 && offsetof(BooleanBlock, Type) == 161);
static_assert(offsetof(BooleanBlock, PlanSign) == 198 && offsetof(BooleanBlock, Function) == 215);
static_assert(sizeof(GraphicBlock) == 686);
static_assert(offsetof(GraphicBlock, Flags) == 14 && offsetof(GraphicBlock, Grid) == 18);
static_assert(offsetof(GraphicBlock, XSize) == 26 && offsetof(GraphicBlock, HeaderY) == 30);
static_assert(offsetof(GraphicBlock, BoardLine) == 34 && offsetof(GraphicBlock, SignLine) == 70);
static_assert(offsetof(GraphicBlock, FunctionText) == 82 && offsetof(GraphicBlock, HeaderText) == 238);
static_assert(offsetof(GraphicBlock, InputText) == 290 && offsetof(GraphicBlock, ConnectText) == 550);
static_assert(offsetof(GraphicBlock, HeaderBrush) == 602 && offsetof(GraphicBlock, BodyBrush) == 618);
static_assert(offsetof(GraphicBlock, ArrowDistance) == 634 && offsetof(GraphicBlock, ArrowXSize) == 638);
static_assert(offsetof(GraphicBlock, ArrowYSize) == 646 && offsetof(GraphicBlock, reserved) == 654);
static_assert(sizeof(PinNameBlock) == 267 && offsetof(PinNameBlock, names) == 11);
static_assert(sizeof(DescriptionBlock) == 2066 && offsetof(DescriptionBlock, texts) == 18);
static_assert(sizeof(PhysicalBlock) == 100 && offsetof(PhysicalBlock, ConnectPoint) == 19);
static_assert(offsetof(PhysicalBlock, SymbolNumber) == 23 && offsetof(PhysicalBlock, TerminalName) == 27);
static_assert(offsetof(PhysicalBlock, TerminalDescription) == 36);
static_assert(sizeof(InBoardBlock) == 198 && offsetof(InBoardBlock, SignalName) == 18);
static_assert(offsetof(InBoardBlock, SignalDescription) == 34);
static_assert(sizeof(ConnectBlock) == 207 && offsetof(ConnectBlock, LinkState) == 14);
static_assert(offsetof(ConnectBlock, TargetField) == 18 && offsetof(ConnectBlock, TargetPage) == 24);
static_assert(offsetof(ConnectBlock, TargetX) == 26 && offsetof(ConnectBlock, TargetElementId) == 42);
static_assert(offsetof(ConnectBlock, PlanNumber) == 46 && offsetof(ConnectBlock, ConnectionDescription) == 71);
static_assert(offsetof(ConnectBlock, LinkOffsetX) == 199);

// The "Goose" block: the publishing objects as the GOOSE lookup fills them. The block's
// field names map onto the descriptor: InputId in head[16..19], LDName = logicalDevice.name,
// IedField/IedNumber = device.fieldId/apparatusId, Ln0 = controlBlockNode, GooseId/Name/
// Description = controlBlock, Ln = dataNode, LnId/DataName/DataDescription = data,
// DataId/DataAttribName = attribute.
using GooseBlock = modulelib::GooseObjectDescriptor;

// One Boolean element's nine blocks, as every dialog, template, preview and drawing
// operation of the editor exchanges it. Instances are independent copies.
struct BooleanElementRecord {
  BooleanBlock boolean{};
  GraphicBlock graphic{};
  PinNameBlock inputNames{};
  PinNameBlock outputNames{};
  DescriptionBlock description{};
  PhysicalBlock physical{};
  GooseBlock goose{};
  InBoardBlock inBoard{};
  ConnectBlock connect{};
};

// What the reader keeps of the element's group besides its blocks.
struct BooleanElementPlacement {
  int32_t layer = 0;
  double x = 0, y = 0, angle = 0;
  double width = 0;  // the header's second frame corner x
};

// A text into a fixed field, cut to leave its terminating zero; the rest of the field zero.
template <size_t N>
void BooleanTextSet(char (&field)[N], const char* text) {
  size_t n = 0;
  while (n + 1 < N && text[n]) ++n;
  for (size_t i = 0; i < N; ++i) field[i] = i < n ? text[i] : 0;
}
// Every block but the GraphicBlock reset to a new element's defaults: the in-board signal
// and the terminal take the names given.
void BooleanElementReset(BooleanElementRecord& record, const char* signalName, const char* terminalName);

// The factory graphic attribute set.
GraphicBlock BooleanGraphicFactory();
// Zeros and the GOOSE defaults (not the version text).
void GooseBlockInit(GooseBlock& block);
// The version texts of all nine blocks written into the record.
void BooleanVersionsStamp(BooleanElementRecord& record);
// The default names of a gate's pins by its function.
void BooleanGatePinNames(int32_t function, PinNameBlock& inputs, PinNameBlock& outputs);
// The 16-byte default name of an element kind: input, gate (by function) and output.
const char* BooleanDefaultName(int32_t elementType, int32_t kind);
// The stored length of a variable item: the block's bytes up to the last non-empty slot
// among the first `count` (clamped 1..16), 0 when every slot is empty.
int32_t PinNameItemLength(const PinNameBlock& block, int32_t count);
int32_t DescriptionItemLength(const DescriptionBlock& block, int32_t count);

// The editor's current element record (the insertion and the gate dialog work on it),
// and what the reader kept of the last element read.
BooleanElementRecord& CurrentBooleanElement();
BooleanElementPlacement& BooleanElementReadPlacement();

// Reads the drawing walk's current group-start record into `record` (its GraphicBlock
// preset by the caller) and checks every block; messages are owned by `owner`.
bool BooleanElementReadInto(HWND owner, bool reportMissing, BooleanElementRecord& record);
// The same into the current element record.
bool BooleanElementRead(HWND owner, bool reportMissing);
