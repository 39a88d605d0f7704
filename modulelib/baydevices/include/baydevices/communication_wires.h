// The communication wire list: the named kinds of station-bus connection kept in the
// device-function record of the technical plans, each with its line attributes, and
// what the list dialogs do to it (order, new, delete, move, sort by name, the name
// checks) and the template files through which lists go between projects. Drawn wires
// are polylines of graphic type 16000 + slot.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/frame_utils.h"
#include "logicalnodes/function_wire_list.h"
#include "grafik_record.h"

namespace baydevices {

constexpr int32_t kCommunicationWireSlots = 128;
constexpr int32_t kCommunicationWireType = 16000;
constexpr int32_t kCommunicationWireNameSize = 64;
// The most points of a drawn wire.
constexpr int32_t kCommunicationWirePoints = 255;

inline bool IsCommunicationWireType(int32_t graphicType) {
  return graphicType >= kCommunicationWireType && graphicType < kCommunicationWireType + kCommunicationWireSlots;
}

// A kind is the cover page's function wire record: the same 141 bytes, one layout.
using CommunicationWireEntry = logicalnodes::FunctionWireRecord;
#pragma pack(push, 1)
static_assert(sizeof(CommunicationWireEntry) == modulekit::DEVICE_FUNCTION_ENTRY_SIZE);
static_assert(offsetof(CommunicationWireEntry, name) == 1);
static_assert(offsetof(CommunicationWireEntry, line) == 65);
static_assert(offsetof(CommunicationWireEntry, reserved) == 77);

// The list is the cover page's function wire list, the same record: 129 slots of room,
// 128 of use.
using CommunicationWireRecord = logicalnodes::FunctionWireList;
static_assert(kCommunicationWireSlots + 1 == logicalnodes::kFunctionWireRoomSlots);
static_assert(sizeof(CommunicationWireRecord) == modulekit::DEVICE_FUNCTION_RECORD_SIZE);
static_assert(offsetof(CommunicationWireRecord, slotCount) == 11);
static_assert(offsetof(CommunicationWireRecord, slots) == modulekit::DEVICE_FUNCTION_HEAD_SIZE);
#pragma pack(pop)

// The module's list: the device-function record read at the start.
CommunicationWireRecord& CommunicationWires();

// The list order: the slot of each row (-1 beyond the list) and the number of rows.
struct CommunicationWireOrder {
  int32_t slot[kCommunicationWireSlots];
  int32_t rows;
};

// The slots below the count (at most 128) and whether a slot is listed.
int32_t WireSlotsInUse(const CommunicationWireRecord& list);
bool WireListed(const CommunicationWireRecord& list, int32_t slot);
// The order rebuilt from the position bytes.
void WireOrderBuild(const CommunicationWireRecord& list, CommunicationWireOrder& order);
// The listed slot of that exact name other than `except`, -1 when none is.
int32_t WireNamed(const CommunicationWireRecord& list, const char* name, int32_t except);
// A new wire in the first free slot, placed after every other: its slot, -1 when all
// 128 slots are taken.
int32_t WireAppend(CommunicationWireRecord& list, const char* name, LineAttrib line);
// Frees the slot (its name all '?'), the later positions close up; the slot that took
// its position, else the last one, -1 for an empty list.
int32_t WireDelete(CommunicationWireRecord& list, int32_t slot);
// The slot moved to the row: 0 done, 1 when it stands there or a row is out of range.
// The position bytes follow the order.
int32_t WireMoveToRow(CommunicationWireRecord& list, CommunicationWireOrder& order, int32_t slot, int32_t row);
// The order sorted by name (digit runs by value; equal names keep their order),
// direction 1 ascending, -1 descending; the positions follow. True when it changed.
bool WireSortByName(CommunicationWireRecord& list, CommunicationWireOrder& order, int32_t direction);
// The name stored, cleared to its size first.
void WireNameSet(CommunicationWireEntry& entry, const char* name);

// The template files "*.Kls": the stamp, then the listed wires' entries in list order.
constexpr char kCommunicationWireStamp[] = "TarvoCAD_VOLMARK Windows NT V8.50 Operate Wire Stamp:";
static_assert(sizeof kCommunicationWireStamp == 54);
// Results of the template file steps: 0 done, or the module message to show.
constexpr int32_t kWireTemplateNoStamp = 668, kWireTemplateNotOpened = 669, kWireTemplateFull = 670;
// The list written to `path` whole; a file that cannot be written is told in a box owned
// by `owner`, the old file kept, and the result is kWireTemplateNotOpened.
int32_t WireTemplateWrite(HWND owner, const CommunicationWireRecord& list, const char* path);
// Wires of names the list has take the file's entry but keep their position; the
// others are appended in the file's order. With no free slot left the read stops with
// kWireTemplateFull and keeps what it took.
int32_t WireTemplateRead(CommunicationWireRecord& list, const char* path);

// The usage marks of the list dialogs: the wires drawn on the current page; those drawn
// on other pages are in the module's communication selection record.
struct CommunicationWireMarks {
  uint8_t usedHere[kCommunicationWireSlots];
};
CommunicationWireMarks& CommunicationWireUsage();
// Device-function renumbering before the list opens: the module's order rebuilt; the row
// of the current slot (the current slot is the first when it is not listed).
int32_t DeviceFunctionOrderIndex();
CommunicationWireOrder& CommunicationWireListOrder();
int32_t& CommunicationWireCurrent();

}  // namespace baydevices
