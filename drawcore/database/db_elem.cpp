// Database element groups: the group header buffer (name, codes, frame, reference point
// and the named characteristic items behind it), characteristic records, and groups
// built from, read from and found in the record buffers. Item lengths come from
// drawings and files, so every item walk stops at an item that leaves the item area.
#include <algorithm>
#include <cstring>

#include "database.h"
#include "db_elem_group.h"
#include "database_hooks.h"
#include "db_internal.h"
#include "drawing_scale.h"
#include "user_transform.h"

using drawbase::Host;
using drawbase::Live;
using drawbase::State;


namespace drawdb {
namespace {

constexpr int32_t kMaxPayload = 32767;
constexpr int32_t kNameChars = 49;

uint8_t* Header() { return Live().GroupHeaderBuffer; }
// The group header buffer read and written through its layout; the item area follows it.
DbElemHeader* Head() { return reinterpret_cast<DbElemHeader*>(Live().GroupHeaderBuffer); }

int32_t ItemAreaLength() {
  const int32_t length = Head()->itemAreaLength;
  return std::clamp<int32_t>(length, 0, std::max(0, g_GroupHeaderSize - DB_ELEM_HEADER_SIZE));
}
int32_t ItemCount() { return std::max<int32_t>(0, Head()->itemCount); }

// The head of the characteristic item at p (an item of the area or the characteristic
// buffer).
JellItemHead* ItemHead(uint8_t* p) { return reinterpret_cast<JellItemHead*>(p); }
const JellItemHead* ItemHead(const uint8_t* p) { return reinterpret_cast<const JellItemHead*>(p); }

// The name as stored: cut to 49 characters.
void CutName(const char* name, char out[50]) {
  std::memset(out, 0, 50);
  if (name) std::memcpy(out, name, strnlen(name, kNameChars));
}

struct Item {
  int32_t index = -1;
  int32_t offset = 0;  // within the item area
  int32_t length = 0;  // data length + 52
};

// Walks the items in order; stops at the first whose length leaves the item area.
template <class Visit>
void ForEachItem(Visit visit) {
  if (!Header()) return;
  const uint8_t* area = Header() + DB_ELEM_HEADER_SIZE;
  const int32_t areaLength = ItemAreaLength();
  const int32_t count = ItemCount();
  int32_t offset = 0;
  for (int32_t i = 0; i < count && offset + JELL_ITEM_HEAD_SIZE <= areaLength; ++i) {
    const int32_t length = ItemHead(area + offset)->length;
    if (length < JELL_ITEM_HEAD_SIZE || offset + length > areaLength) return;
    if (visit(Item{i, offset, length})) return;
    offset += length;
  }
}

Item FindByName(const char* name) {
  char wanted[50];
  CutName(name, wanted);
  const uint8_t* area = Header() ? Header() + DB_ELEM_HEADER_SIZE : nullptr;
  Item found;
  ForEachItem([&](const Item& it) {
    char stored[51] = {};
    std::memcpy(stored, ItemHead(area + it.offset)->name, 50);
    if (std::strcmp(stored, wanted) != 0) return false;
    found = it;
    return true;
  });
  return found;
}

Item FindByIndex(int32_t index) {
  Item found;
  if (index < 0) return found;
  ForEachItem([&](const Item& it) {
    if (it.index != index) return false;
    found = it;
    return true;
  });
  return found;
}

uint8_t* ItemData(const Item& it) {
  return Header() + DB_ELEM_HEADER_SIZE + it.offset + JELL_ITEM_HEAD_SIZE;
}

int32_t CopyData(const Item& it, uint8_t* buffer, int32_t size) {
  const int32_t n = std::min(it.length - JELL_ITEM_HEAD_SIZE, std::max(0, size));
  if (buffer && n > 0) std::memcpy(buffer, ItemData(it), static_cast<size_t>(n));
  return buffer ? n : 0;
}

int32_t RemoveItem(const Item& it) {
  uint8_t* header = Header();
  uint8_t* area = header + DB_ELEM_HEADER_SIZE;
  const int32_t areaLength = ItemAreaLength();
  std::memmove(area + it.offset, area + it.offset + it.length,
               static_cast<size_t>(areaLength - it.offset - it.length));
  DbElemHeader* head = Head();
  head->itemAreaLength = static_cast<int16_t>(areaLength - it.length);
  head->totalLength -= it.length;
  head->itemCount = static_cast<int16_t>(ItemCount() - 1);
  return ItemCount();
}

int32_t GroupStartPayload() {
  const int32_t bytes = get_record_bytes(REC_GROUP_START);
  return bytes < 0 ? DB_ELEM_HEADER_SIZE : bytes;
}

}  // namespace

// Takes out of the drawing what a refused placement left behind it from `start` on: a
// group start without its end would be reported and repaired by every later walk. Each
// record is erased from the screen and its deletion logged, so that an undo of the
// command leaves it deleted.
void PlacementTakeBack(int32_t start) {
  const int32_t end = get_record_adress(1001);
  drawdb::UpperHooks().drawMaskSet(0);
  drawdb::UpperHooks().screenOn();
  for (int32_t at = start; at < end;) {
    if (!set_record_adress(at) || !g_Cur.valid) break;
    const GrafikRecord h = g_Cur.header;
    const uint8_t type = h.type;
    const int32_t length = h.length;
    if (type == REC_TERMINATOR || length < GRAFIK_RECORD_OVERHEAD) break;
    if (h.live) {
      record_data_read(type);
      if (type != REC_GROUP_START && type != REC_GROUP_END) drawdb::UpperHooks().recordView(type);
      set_record_sign(0, at);
      set_command_arrow();
    }
    at += length;
  }
  drawdb::UpperHooks().screenOff();
  drawdb::UpperHooks().drawMaskSet(1);
}

}  // namespace drawdb

using namespace drawdb;

TARVO_EXPORT void DbElemHeaderReset(void) {
  uint8_t* header = Header();
  if (!header) return;
  std::memset(header, 0, static_cast<size_t>(g_GroupHeaderSize));
  Head()->totalLength = GroupStartPayload() + 4;
}

TARVO_EXPORT void DbElemFrameSet(const double* frame4, const double* reference3) {
  DbElemHeader* head = Head();
  if (!head) return;
  if (frame4) {
    const double corners[8] = {frame4[0], frame4[1], frame4[2], frame4[1],
                               frame4[2], frame4[3], frame4[0], frame4[3]};
    for (int i = 0; i < 4; ++i) head->frame[i] = frame4[i];
    for (int i = 0; i < 8; ++i) head->corners[i] = corners[i];
  }
  if (reference3) {
    head->reference[0] = reference3[0];
    head->reference[1] = reference3[1];
    head->angle = reference3[2];
  }
}

TARVO_EXPORT void DbElemNamesSet(const char* name, const char* code1, const char* code2) {
  DbElemHeader* head = Head();
  if (!head) return;
  std::memset(head->name, 0, sizeof head->name + sizeof head->code1 + sizeof head->code2);
  if (name) std::memcpy(head->name, name, strnlen(name, kNameChars));
  if (code1) std::memcpy(head->code1, code1, strnlen(code1, sizeof head->code1 - 1));
  if (code2) std::memcpy(head->code2, code2, strnlen(code2, sizeof head->code2 - 1));
}

TARVO_EXPORT void DbElemFrameGet(double* outFrame4, double* outReference3) {
  const DbElemHeader* head = Head();
  if (!head) return;
  if (outFrame4)
    for (int i = 0; i < 4; ++i) outFrame4[i] = head->frame[i];
  if (outReference3) {
    outReference3[0] = head->reference[0];
    outReference3[1] = head->reference[1];
    outReference3[2] = head->angle;
  }
}

TARVO_EXPORT void DbElemCornersSet(const double* corners8) {
  DbElemHeader* head = Head();
  if (!head || !corners8) return;
  for (int i = 0; i < 8; ++i) head->corners[i] = corners8[i];
}

TARVO_EXPORT void DbElemCodeBytesSet(const uint8_t* code2) {
  DbElemHeader* head = Head();
  if (!head || !code2) return;
  std::memcpy(head->code2, code2, sizeof head->code2);
}

TARVO_EXPORT void DbElemCornersGet(double* out8) {
  if (!Head() || !out8) return;
  for (int i = 0; i < 8; ++i) out8[i] = Head()->corners[i];
}

TARVO_EXPORT void DbElemNamesGet(char* outName50, char* outCode1, char* outCode2) {
  const DbElemHeader* head = Head();
  if (!head) return;
  if (outName50) std::memcpy(outName50, head->name, sizeof head->name);
  if (outCode1) std::memcpy(outCode1, head->code1, sizeof head->code1);
  if (outCode2) std::memcpy(outCode2, head->code2, sizeof head->code2);
}

TARVO_EXPORT int32_t JellDataAppend(const char* name, const uint8_t* data, int32_t length) {
  uint8_t* header = Header();
  if (!header || length < 0 || (length > 0 && !data)) return JELL_NO_ROOM;
  const Item old = FindByName(name);
  const int64_t newArea = static_cast<int64_t>(ItemAreaLength()) -
                          (old.index >= 0 ? old.length : 0) + length + JELL_ITEM_HEAD_SIZE;
  if (DB_ELEM_HEADER_SIZE + newArea > kMaxPayload) return JELL_TOO_LONG;
  if (DB_ELEM_HEADER_SIZE + newArea > g_GroupHeaderSize) return JELL_NO_ROOM;
  if (old.index >= 0) RemoveItem(old);
  const int32_t areaLength = ItemAreaLength();
  uint8_t* item = header + DB_ELEM_HEADER_SIZE + areaLength;
  char stored[50];
  CutName(name, stored);
  ItemHead(item)->length = static_cast<int16_t>(length + JELL_ITEM_HEAD_SIZE);
  std::memcpy(ItemHead(item)->name, stored, 50);
  if (length > 0) std::memcpy(item + JELL_ITEM_HEAD_SIZE, data, static_cast<size_t>(length));
  DbElemHeader* head = Head();
  head->itemAreaLength = static_cast<int16_t>(areaLength + length + JELL_ITEM_HEAD_SIZE);
  head->itemCount = static_cast<int16_t>(ItemCount() + 1);
  head->totalLength += length + JELL_ITEM_HEAD_SIZE;
  return length;
}

TARVO_EXPORT int32_t JellFind(const char* name, uint8_t** outData) {
  const Item it = FindByName(name);
  if (it.index < 0) return JELL_NOT_FOUND;
  if (outData) *outData = ItemData(it);
  return it.length - JELL_ITEM_HEAD_SIZE;
}

TARVO_EXPORT int32_t JellFindByIndex(int32_t index, uint8_t** outData) {
  const Item it = FindByIndex(index);
  if (it.index < 0) return JELL_BAD_INDEX;
  if (outData) *outData = ItemData(it);
  return it.length - JELL_ITEM_HEAD_SIZE;
}

TARVO_EXPORT int32_t JellOlvAdat_Nev(const char* name, uint8_t* buffer, int32_t size) {
  const Item it = FindByName(name);
  return it.index < 0 ? JELL_NOT_FOUND : CopyData(it, buffer, size);
}

TARVO_EXPORT int32_t JellOlvAdat_Index(int32_t index, uint8_t* buffer, int32_t size) {
  const Item it = FindByIndex(index);
  return it.index < 0 ? JELL_BAD_INDEX : CopyData(it, buffer, size);
}

TARVO_EXPORT int32_t JellLength(const char* name) { return JellFind(name, nullptr); }

TARVO_EXPORT int32_t JellLengthByIndex(int32_t index) { return JellFindByIndex(index, nullptr); }

TARVO_EXPORT int32_t JellNameByIndex(int32_t index, char* outName50) {
  const Item it = FindByIndex(index);
  if (it.index < 0) return JELL_BAD_INDEX;
  if (outName50) std::memcpy(outName50, ItemHead(Header() + DB_ELEM_HEADER_SIZE + it.offset)->name, 50);
  return 0;
}

TARVO_EXPORT int32_t JellIndexByName(const char* name) {
  const Item it = FindByName(name);
  return it.index < 0 ? JELL_NOT_FOUND : it.index;
}

TARVO_EXPORT int32_t JellCount(void) { return Header() ? ItemCount() : 0; }

TARVO_EXPORT int32_t JellDelete(const char* name) {
  const Item it = FindByName(name);
  return it.index < 0 ? JELL_NOT_FOUND : RemoveItem(it);
}

TARVO_EXPORT int32_t JellDeleteByIndex(int32_t index) {
  const Item it = FindByIndex(index);
  return it.index < 0 ? JELL_BAD_INDEX : RemoveItem(it);
}

TARVO_EXPORT int32_t JellRecordWrite(const char* name, const uint8_t* data, int32_t length) {
  if (length < 0 || (length > 0 && !data)) return JELL_NO_ROOM;
  if (static_cast<int64_t>(length) + JELL_ITEM_HEAD_SIZE > kMaxPayload) return JELL_TOO_LONG;
  if (length + JELL_ITEM_HEAD_SIZE > g_RecordIoSize || !CharacteristicBufferEnsure())
    return JELL_NO_ROOM;
  uint8_t* buffer = Host()->CharacteristicBuffer;
  char stored[50];
  CutName(name, stored);
  ItemHead(buffer)->length = static_cast<int16_t>(length + JELL_ITEM_HEAD_SIZE);
  std::memcpy(ItemHead(buffer)->name, stored, 50);
  if (length > 0) std::memcpy(buffer + JELL_ITEM_HEAD_SIZE, data, static_cast<size_t>(length));
  // A record the buffer refused is not reported as written.
  return record_write(REC_CHARACTERISTIC) == 1 ? length : JELL_NO_ROOM;
}

TARVO_EXPORT int32_t JellRecordFind(int32_t* inoutAddress, const char* name, int32_t stopAtGroupEnd,
                                    uint8_t* buffer, int32_t size) {
  if (!inoutAddress) return JELL_NO_ROOM;
  char wanted[50];
  CutName(name, wanted);
  if (*inoutAddress <= 0) rewind_record();
  else set_record_adress(*inoutAddress);
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (t == REC_GROUP_END && stopAtGroupEnd) return JELL_NO_ROOM;
    if (t != REC_CHARACTERISTIC) continue;
    const int32_t at = get_record_adress(1002);
    uint8_t* chars = Host()->CharacteristicBuffer;
    if (chars) ItemHead(chars)->length = 0;
    record_data_read(REC_CHARACTERISTIC);
    chars = Host()->CharacteristicBuffer;
    if (!chars || ItemHead(chars)->length < JELL_ITEM_HEAD_SIZE) continue;
    char stored[51] = {};
    std::memcpy(stored, ItemHead(chars)->name, 50);
    if (std::strcmp(stored, wanted) != 0) continue;
    *inoutAddress = at;
    const int32_t n = std::min<int32_t>(ItemHead(chars)->length - JELL_ITEM_HEAD_SIZE, std::max(0, size));
    if (buffer && n > 0) std::memcpy(buffer, chars + JELL_ITEM_HEAD_SIZE, static_cast<size_t>(n));
    return buffer ? n : 0;
  }
  return JELL_NO_ROOM;
}

TARVO_EXPORT void RecordsToDbElem(int32_t graphicType) {
  uint8_t* header = Header();
  if (!header) return;
  DrawingDataAdress(0);
  const int32_t end = get_record_adress(1001);
  // The walks read every group start they meet into the header buffer: the header of the
  // group being built is kept aside meanwhile.
  const int32_t headerBytes = DB_ELEM_HEADER_SIZE + ItemAreaLength();
  static uint8_t saved[DB_ELEM_HEADER_SIZE + 32768];
  std::memcpy(saved, header, static_cast<size_t>(std::min<int32_t>(headerBytes, sizeof(saved))));
  // Every member the walks read leaves its own graphic type as the one to write: the
  // group and what the caller writes next get the caller's type, not the last member's.
  const int32_t callerType = g_Write.grafikType;

  int32_t sum = 0;
  int32_t count = 0;
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0 && get_record_adress(1002) < end;
       t = next_record(252, 1)) {
    if (t == REC_GROUP_START || t == REC_GROUP_END || t == REC_EMPTY) continue;
    record_data_read(t);
    const int32_t bytes = get_record_bytes(t);
    if (bytes < 0) continue;
    sum += bytes;
    ++count;
  }
  std::memcpy(header, saved, static_cast<size_t>(std::min<int32_t>(headerBytes, sizeof(saved))));
  const int32_t groupLength =
      sum + GRAFIK_RECORD_OVERHEAD * count + GroupStartPayload() + GRAFIK_RECORD_OVERHEAD +
      GROUP_END_RECORD_SIZE;
  Head()->totalLength = groupLength;
  State().GroupEndLength = groupLength;
  if (graphicType) SetWriteGrafikType(graphicType);
  else g_Write.grafikType = callerType;
  record_write(REC_GROUP_START);
  if (graphicType) SetWriteGrafikType(0);
  const int32_t typeAfter = g_Write.grafikType;
  SetDbElemHosszEllFlag(0);

  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    const int32_t at = get_record_adress(1002);
    if (at >= end) break;
    if (t == REC_EMPTY) continue;
    if (t != REC_GROUP_START && t != REC_GROUP_END) {
      record_data_read(t);
      // A member whose copy the buffer refused keeps its record instead of being lost.
      if (record_write(t) != 1) {
        set_record_adress(at);
        continue;
      }
    }
    set_record_sign(0, at);
    set_record_adress(at);
  }
  State().GroupEndLength = groupLength;
  g_Write.grafikType = typeAfter;
  record_write(REC_GROUP_END);
  std::memcpy(header, saved, static_cast<size_t>(std::min<int32_t>(headerBytes, sizeof(saved))));
  Head()->totalLength = groupLength;
  grafik_data_order();
}

TARVO_EXPORT void RecordsToDbElemFramed(void) {
  DrawingDataAdress(0);
  double frame[4] = {-200.0, -200.0, 200.0, 200.0};
  drawdb::DrawingExtent(frame, frame + 2, 0, nullptr);
  DbElemFrameSet(frame, nullptr);
  RecordsToDbElem(0);
}

TARVO_EXPORT void DbElemUngroupPaste(void) {
  DrawingDataAdress(0);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (t != REC_GROUP_START && t != REC_GROUP_END) continue;
    const int32_t at = get_record_adress(1002);
    set_record_sign(0, at);
    set_record_adress(at);
  }
}

TARVO_EXPORT int32_t DbElemDeleteAt(int32_t address) {
  DrawingDataAdress(1);
  if (get_record_type(address) != REC_GROUP_START) return 0;
  SetIdentified(address, 0);
  drawdb::UpperHooks().elemDeleteFromDraw(252);
  return 1;
}

TARVO_EXPORT int32_t DbElemReadAt(int32_t address) {
  DrawingDataAdress(1);
  if (get_record_type(address) != REC_GROUP_START) return 0;
  record_data_read(REC_GROUP_START);
  return 1;
}

TARVO_EXPORT int32_t DbElemNameRewriteAt(int32_t address, const char* name) {
  DrawingDataAdress(1);
  if (get_record_type(address) != REC_GROUP_START) return 0;
  set_record_adress(address);
  GrafikRecord h{};
  if (!ReadAt(address, &h, sizeof h)) return 0;
  // The name lies inside the group header of the record, which keeps its length.
  const int32_t offset = static_cast<int32_t>(sizeof(GrafikRecord)) + RecordStampSize(h) +
                         static_cast<int32_t>(offsetof(DbElemHeader, name));
  char cut[sizeof DbElemHeader::name];
  CutName(name, cut);
  // The header, the stamp, the name and the trailing length must lie inside the record.
  if (h.length < offset + static_cast<int32_t>(sizeof cut) + 2) return 0;
  if (!WriteAt(address + offset, cut, sizeof cut)) return 0;
  if (g_Sel.position) g_Sel.position->changed = 1;
  return 1;
}

TARVO_EXPORT int32_t DbElemFindByName(const char* name, int32_t activeLayerOnly) {
  DrawingDataAdress(1);
  ApplDllVezMu* host = Host();
  const int32_t mode = host->GroupSkipMode;
  host->GroupSkipMode = 0;
  int32_t found = 0;
  rewind_record();
  for (uint8_t t = next_record(activeLayerOnly ? 253 : 252, 1); t != 0;
       t = next_record(activeLayerOnly ? 253 : 252, 1)) {
    if (t != REC_GROUP_START) continue;
    if (name) {
      char stored[51] = {};
      std::memcpy(stored, Head()->name, sizeof Head()->name);
      if (std::strcmp(stored, name) != 0) continue;
    }
    found = get_record_adress(1002);
    break;
  }
  host->GroupSkipMode = mode;
  return found;
}

TARVO_EXPORT int32_t ActiveLayerGet(void) { return ActiveLayer(); }

TARVO_EXPORT void SetActiveWriteLayer(int32_t layer) {
  SetActiveLayer(layer);
  SetWriteLayer(layer);
}
