// A field's function wire kinds: the list block stored in the field's data file, the
// module's working state over it (current kind, display order, usage marks, the copy
// taken when the list dialog opens), the edits the dialogs make, and the "OperateList"
// template files through which lists are exchanged. A wire drawn on a page refers to its
// kind by slot only, through its graphic type 16000 + slot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "grafik_record.h"

namespace logicalnodes {

constexpr int32_t kFunctionWireSlots = 128;        // slots ever used
constexpr int32_t kFunctionWireRoomSlots = 129;    // slots of room in the block
constexpr int32_t kFunctionWireFirstType = 16000;  // graphic type of slot 0
constexpr int32_t kFunctionWireLastType = kFunctionWireFirstType + kFunctionWireSlots - 1;
constexpr int32_t kFunctionWireNameSize = 64;
// Where the block lives in the field's data file.
constexpr int32_t kFunctionWireLevel = 0, kFunctionWireElement = 3, kFunctionWireSegment = 4;
constexpr char kFunctionWireVersion[] = "ANSI V8.50";
constexpr char kOperateListStamp[] = "TarvoCAD_VOLMARK Windows NT V8.50 Operate Wire Stamp:";
constexpr size_t kOperateListStampSize = 54;

#pragma pack(push, 1)
struct [[gnu::packed]] FunctionWireRecord {
  uint8_t position;  // 1-based list position; 0 a free slot
  char name[kFunctionWireNameSize];
  LineAttrib line;
  uint8_t reserved[64];  // carried through templates, never interpreted
};
static_assert(sizeof(FunctionWireRecord) == 141);
static_assert(offsetof(FunctionWireRecord, line) == 65);

struct [[gnu::packed]] FunctionWireList {
  char version[11];
  uint16_t slotCount;  // one past the highest slot ever used; a deletion never lowers it
  FunctionWireRecord slots[kFunctionWireRoomSlots];
};
static_assert(sizeof(FunctionWireList) == 18202);
static_assert(offsetof(FunctionWireList, slots) == 13);
#pragma pack(pop)

// The stored length of a list: the header and its slots up to the slot count.
size_t FunctionWireStoredLength(const FunctionWireList& list);

struct FunctionWireState {
  FunctionWireList list{};
  int32_t currentSlot = 0;
  // List row -> slot (-1 beyond the list) and the number of rows.
  int32_t index[kFunctionWireSlots] = {};
  int32_t rows = 0;
  // The kinds drawn on the current page, on the field's other pages, and the page the
  // second marks were made for (0 never).
  uint8_t usedHere[kFunctionWireSlots] = {};
  uint8_t usedElsewhere[kFunctionWireSlots] = {};
  int32_t elsewherePage = 0;
  // The highest page-connect number the other pages hold, found by their scan.
  int32_t pageConnectMaxElsewhere = 0;
  // The current kind's name as it was when its row was chosen.
  char nameBefore[kFunctionWireNameSize] = {};
  // The template file's name and folder, "OperateWireUserList" of User.ini.
  char templateName[256] = "OperateList.Ols";
  char templateFolder[256] = "";
  bool templateSettingsRead = false;
};
FunctionWireState& FunctionWires();

// The field's list read from the open field data unit; a missing block or one of
// another version gives an empty list.
void FunctionWireListRead(int32_t unit);
// Stores the block at the address given (the field data unit, 0, 3, 4): the segment
// count raised to the segment when lower, then the segment written; the data-changed
// word is set once the write was tried, left as it was when the count could not be
// raised. The Segbase result (the list is unchanged on error).
int32_t FunctionWireListSave(int32_t unit, int32_t level, int32_t element, int32_t segment);

// Rebuilds the display index from the positions; the row of the current slot, or (with
// the current slot made 0) the row count when it is not listed.
int32_t FunctionWireIndexBuild();
// The slot is a listed kind.
bool FunctionWireUsed(const FunctionWireList& list, int32_t slot);
// The used slot other than `except` of exactly that name, -1 when none.
int32_t FunctionWireNamed(const FunctionWireList& list, const char* name, int32_t except = -1);
std::string FunctionWireName(const FunctionWireList& list, int32_t slot);

// A new kind in the lowest free slot at the end of the list, made current: its slot, or
// -1 when every slot is taken.
int32_t FunctionWireAppend(const char* name, const LineAttrib& line);
// The name (cleared first) and line of a slot.
void FunctionWireStore(int32_t slot, const char* name, const LineAttrib& line);
// The kind of the slot taken out of the list; the kind at its position, or the last,
// becomes current.
void FunctionWireRemove(int32_t slot);
// Moves the current kind to row `target` of the display index given; positions rewritten
// from the index. 1 when nothing moved, 0 when it did.
int32_t FunctionWireMoveToRow(int32_t target, int32_t* index, int32_t rows);
// Sorts the rows of the display index by name (digit runs by value); equal names keep
// their order. True when the order changed (positions rewritten).
bool FunctionWireSortByName(int32_t* index, int32_t rows, bool descending);
// Rewrites every listed slot's position from its row in the index.
void FunctionWirePositionsFromIndex(const int32_t* index, int32_t rows);

// Template files. Load: the stamp checked, kinds of a listed name take the record's
// bytes keeping their position, the others appended into free slots.
enum class OperateListResult { kDone, kCannotOpen, kNoStamp, kFull };
OperateListResult FunctionWireTemplateLoad(const char* path);
// Writes the stamp and the listed kinds in list order beside the file, which then takes
// the old one's place; false when it could not be written (the old file stays).
bool FunctionWireTemplateSave(const char* path);
// The template's name and folder from "OperateWireUserList" (once per run), and written
// back after a successful open or save.
void FunctionWireTemplateSettingsRead();
void FunctionWireTemplateSettingsWrite();

// The slots whose line attribute differs between the copy and the list (within the
// copy's slot count); false when none does.
bool FunctionWireLinesChanged(const FunctionWireList& before, const FunctionWireList& after,
                              bool changed[kFunctionWireSlots]);

}  // namespace logicalnodes
