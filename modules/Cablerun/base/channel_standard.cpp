// Channel standards: built-in defaults and the operations on a standard list.
#include "base/channel_standard.h"

#include <cstring>

#include "frame/list_ctrl.h"

using namespace modulekit;

namespace {

void SignSet(CableSignList& list, const char* text, uint8_t number) {
  std::memset(&list, 0, sizeof list);
  std::strncpy(list.entry[0].text, text, sizeof list.entry[0].text - 1);
  list.entry[0].number = number;
}

// Only the fields in which the stored standards differ from one another.
struct StandardShape {
  uint8_t kind, extra;
  int32_t half;
  LineAttrib planOutline;
  BrushAttrib planFill;
  double height, wall, bottom, partitionHeight, partitionThickness;
  double value[3];
  LineAttrib sectionOutline, partitionOutline;
};

ChannelStandard MakeDefault() {
  ChannelStandard s;
  std::memset(&s, 0, sizeof s);
  std::memcpy(s.version, "V10.0", 6);
  s.leftHalfWidth = s.rightHalfWidth = 200;
  s.planOutline = {0, 0, 3};
  s.planFillOn = 1;
  s.planFill = {2, 7, 12, 0};
  s.kind = 1;
  s.sectionHeight = 600;
  s.wallThickness = 80;
  s.bottomThickness = 60;
  s.partitionHeight = 300;
  s.partitionThickness = 30;
  s.value[0] = 100;
  SignSet(s.signs[0], "V", 5);
  SignSet(s.signs[1], "J", 5);
  SignSet(s.signs[2], "E", 5);
  s.sectionOutline = {0, 0, 4};
  s.partitionOutline = {0, 0, 3};
  s.sectionFillBits = 3;
  s.sectionFill = s.partitionFill = {2, 7, 12, 0};
  return s;
}

ChannelStandardList MakeDefaultList() {
  static const StandardShape kShapes[5] = {
      {1, 0, 200, {0, 0, 3}, {2, 7, 12, 0}, 600, 60, 50, 180, 20, {120, 0, 0}, {0, 0, 4}, {0, 0, 3}},
      {2, 1, 250, {0, 0, 4}, {2, 7, 12, 0}, 600, 80, 80, 300, 30, {300, 0, 0}, {0, 0, 3}, {0, 0, 2}},
      {2, 2, 300, {0, 0, 4}, {1, 7, 0, 0}, 600, 80, 60, 400, 20, {200, 200, 0}, {0, 0, 3}, {0, 0, 2}},
      {0, 0, 150, {0, 0, 3}, {1, 7, 0, 0}, 800, 80, 60, 100, 30, {200, 200, 0}, {0, 0, 3}, {0, 0, 2}},
      {4, 0, 250, {0, 1, 4}, {2, 3, 11, 0}, 80, 3, 50, 500, 3, {100, 0, 0}, {0, 0, 3}, {0, 0, 2}},
  };
  ChannelStandardList list;
  std::memset(&list, 0, sizeof list);
  list.count = 5;
  list.selected = -1;
  for (int32_t i = 0; i < 5; ++i) {
    const StandardShape& shape = kShapes[i];
    ChannelStandard s = MakeDefault();
    s.kind = shape.kind;
    s.extraCompartments = shape.extra;
    s.leftHalfWidth = s.rightHalfWidth = shape.half;
    s.planOutline = shape.planOutline;
    s.planFill = shape.planFill;
    s.sectionHeight = shape.height;
    s.wallThickness = shape.wall;
    s.bottomThickness = shape.bottom;
    s.partitionHeight = shape.partitionHeight;
    s.partitionThickness = shape.partitionThickness;
    for (int32_t v = 0; v < 3; ++v) s.value[v] = shape.value[v];
    s.sectionOutline = shape.sectionOutline;
    s.partitionOutline = shape.partitionOutline;
    list.standard[i] = s;
  }
  return list;
}

void Beep() { MessageBeep(MB_OK); }

void RowsAppend(HWND list, ListControlDesc* record, const ChannelStandardList& standards) {
  for (int32_t i = 0; i < standards.count; ++i) ListCtrlRowAppend(list, record, i);
  if (standards.count < kChannelStandardSlots) ListCtrlRowAppend(list, record, kChannelNewEntryRow);
}

}  // namespace

const ChannelStandard& ChannelStandardDefault() {
  static const ChannelStandard standard = MakeDefault();
  return standard;
}

const ChannelStandardList& ChannelStandardListDefault() {
  static const ChannelStandardList list = MakeDefaultList();
  return list;
}

int32_t ChannelStandardPage(const ChannelStandard& standard) {
  const uint8_t kind = standard.kind;
  if (kind == 0) return 8;
  if (kind & 1) return 0;
  if (kind & 2) return standard.extraCompartments;
  if (kind & 4) return 4;
  if (kind & 8) return 4 + standard.extraCompartments;
  return 8;
}

bool ChannelStandardEqual(const ChannelStandard& a, const ChannelStandard& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

void ChannelStandardListNormalise(ChannelStandardList& list) {
  if (list.count < 0) {
    list.count = 0;
    list.selected = -1;
  }
  if (list.count > kChannelStandardSlots) list.count = kChannelStandardSlots;
  if (list.selected >= list.count) list.selected = list.count - 1;
  if (list.selected < -1) list.selected = -1;
}

int32_t ChannelStandardFind(const ChannelStandardList& list, const ChannelStandard& standard) {
  for (int32_t i = 0; i < list.count && i < kChannelStandardSlots; ++i)
    if (ChannelStandardEqual(list.standard[i], standard)) return i;
  return -1;
}

ChannelStandardState& ChannelStandards() {
  static ChannelStandardState state = [] {
    ChannelStandardState s;
    return s;
  }();
  return state;
}

void ChannelStandardsReset() {
  ChannelStandardState& s = ChannelStandards();
  s.current = s.currentLoaded = s.edit = ChannelStandardDefault();
  s.list = s.listLoaded = s.working = s.store = ChannelStandardListDefault();
}

int32_t ChannelStandardListInsert(ChannelStandardList& list, int32_t position, const ChannelStandard& standard) {
  ChannelStandardListNormalise(list);
  if (list.count >= kChannelStandardSlots) return 0;
  const int32_t equal = ChannelStandardFind(list, standard);
  if (equal >= 0) {
    list.selected = equal;
    return 0;
  }
  if (position < 0) position = 0;
  if (position > list.count) position = list.count;
  std::memmove(&list.standard[position + 1], &list.standard[position],
               sizeof(ChannelStandard) * static_cast<size_t>(list.count - position));
  list.standard[position] = standard;
  ++list.count;
  list.selected = position;
  return 1;
}

int32_t ChannelStandardListDelete(ChannelStandardList& list) {
  ChannelStandardListNormalise(list);
  if (list.selected < 0 || list.count == 0) return 0;
  const int32_t at = list.selected;
  std::memmove(&list.standard[at], &list.standard[at + 1],
               sizeof(ChannelStandard) * static_cast<size_t>(list.count - at - 1));
  --list.count;
  std::memset(&list.standard[list.count], 0, sizeof(ChannelStandard));
  if (list.selected >= list.count) list.selected = list.count - 1;
  return 1;
}

int32_t ChannelStandardListMove(ChannelStandardList& list, int32_t target) {
  ChannelStandardListNormalise(list);
  const int32_t from = list.selected;
  if (from < 0 || target == from) return 0;
  if (target >= list.count) target = list.count - 1;
  if (target < 0) target = 0;
  if (target == from) return 0;
  const ChannelStandard moved = list.standard[from];
  if (from < target)
    std::memmove(&list.standard[from], &list.standard[from + 1], sizeof(ChannelStandard) * static_cast<size_t>(target - from));
  else
    std::memmove(&list.standard[target + 1], &list.standard[target], sizeof(ChannelStandard) * static_cast<size_t>(from - target));
  list.standard[target] = moved;
  list.selected = target;
  return 1;
}

void ChannelStandardRowsShow(HWND list, ListControlDesc* record, const ChannelStandardList* standards) {
  if (!list || !record || !standards) return;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  RowsAppend(list, record, *standards);
  record->rowCount = static_cast<int32_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  record->currentRow = standards->selected;
  ListCtrlSelectRow(list, record, standards->selected, standards->selected >= 0 ? 1 : 0);
  ListCtrlRedrawVisible(list);
}

void ChannelStandardNewRowAdd(HWND list, ListControlDesc* record, ChannelStandardList* standards) {
  if (!list || !record || !standards) return;
  ChannelStandardListNormalise(*standards);
  if (standards->count == 0) {
    EnableWindow(list, TRUE);
    return;
  }
  if (standards->count < kChannelStandardSlots) ListCtrlRowAppend(list, record, kChannelNewEntryRow);
}

void ChannelStandardInsert(HWND list, int32_t position, ListControlDesc* record, ChannelStandardList* standards) {
  if (!standards) return;
  if (!ChannelStandardListInsert(*standards, position, ChannelStandards().edit)) Beep();
  ChannelStandardRowsShow(list, record, standards);
}

void ChannelStandardDelete(HWND list, ListControlDesc* record, ChannelStandardList* standards) {
  if (!standards || !ChannelStandardListDelete(*standards)) return;
  ChannelStandardRowsShow(list, record, standards);
}

bool ChannelStandardMove(int32_t target, HWND list, ListControlDesc* record, ChannelStandardList* standards) {
  if (!standards || !ChannelStandardListMove(*standards, target)) return false;
  ChannelStandardRowsShow(list, record, standards);
  return true;
}
