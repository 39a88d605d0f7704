// The record rules a load holds file data to before it takes any of it: each record
// agrees with the layout of its type (payload size, counts, stamp, item chain), and
// each live group is closed, with lengths that lead to records. The writers never
// produce anything else, so a record that fails is damage, and a walk, a read or a
// later save would otherwise follow it.
#include <algorithm>
#include <cstring>

#include "drawing_file_internal.h"
#include "grafik_record.h"

namespace drawdb {
namespace {

constexpr int32_t kPointBytes = 16;

template <class T>
T Take(const uint8_t* p) {
  T value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

bool HasStamp(uint8_t type) { return type != REC_TERMINATOR && type != REC_GROUP_END && type != REC_EMPTY; }

bool StampIsSound(const uint8_t* bytes) {
  const auto stamp = Take<StampBlock>(bytes);
  return stamp.one == 1 && stamp.size == STAMP_BLOCK_SIZE &&
         std::memchr(stamp.creator, 0, sizeof stamp.creator) &&
         std::memchr(stamp.modifier, 0, sizeof stamp.modifier);
}

// The items of a group header: each at least its head, together exactly the item area,
// as many as the header counts.
bool GroupItemsAreSound(const uint8_t* items, int32_t areaLength, int32_t count) {
  int32_t at = 0;
  int32_t seen = 0;
  while (at < areaLength) {
    if (areaLength - at < JELL_ITEM_HEAD_SIZE) return false;
    const auto head = Take<JellItemHead>(items + at);
    if (head.length < JELL_ITEM_HEAD_SIZE || head.length > areaLength - at) return false;
    at += head.length;
    ++seen;
  }
  return seen == count;
}

// The payload bytes the layout of the type gives for the payload at p, of which room
// bytes are present; -1 when the type has no layout or its counts do not fit.
int32_t PayloadSizeOf(uint8_t type, const uint8_t* p, int32_t room, int32_t recordLength) {
  switch (type) {
    case REC_TERMINATOR:
    case REC_EMPTY:
      return 0;
    case REC_POINT_SYMBOL:
    case REC_SYMBOL:
      return sizeof(SymbolPayload);
    case REC_POLYLINE:
    case REC_FILLED_POLYLINE: {
      if (room < static_cast<int32_t>(sizeof(PolylinePayloadHead))) return -1;
      const int32_t count = Take<PolylinePayloadHead>(p).count;
      return count < 2 ? -1 : static_cast<int32_t>(sizeof(PolylinePayloadHead)) + kPointBytes * count;
    }
    case REC_ARC:
      return sizeof(ArcPayload);
    case REC_TEXT: {
      if (room < static_cast<int32_t>(sizeof(TextPayloadHead))) return -1;
      const int32_t count = Take<TextPayloadHead>(p).count;
      return count < 1 || count > MAX_RECORD_TEXT_CHARS ? -1
                                                         : static_cast<int32_t>(sizeof(TextPayloadHead)) + count;
    }
    case REC_FILLED_ARC:
      return sizeof(FilledArcPayload);
    case REC_PICTURE:
      // A record this short is of the earlier form, converted when it is read.
      if (recordLength <= PICTURE_SHORT_RECORD_LIMIT)
        return room >= static_cast<int32_t>(sizeof(PictureBlockShort)) ? room : -1;
      return sizeof(PictureBlock);
    case REC_ELLIPSE:
      return sizeof(EllipsePayload);
    case REC_FILLED_ELLIPSE:
      return sizeof(FilledEllipsePayload);
    case REC_CHARACTERISTIC: {
      if (room < JELL_ITEM_HEAD_SIZE) return -1;
      const int32_t length = Take<JellItemHead>(p).length;
      return length < JELL_ITEM_HEAD_SIZE ? -1 : length;
    }
    case REC_GROUP_START: {
      if (room < DB_ELEM_HEADER_SIZE) return -1;
      const auto header = Take<DbElemHeader>(p);
      if (header.itemAreaLength < 0 || header.itemAreaLength > room - DB_ELEM_HEADER_SIZE ||
          !GroupItemsAreSound(p + DB_ELEM_HEADER_SIZE, header.itemAreaLength, header.itemCount))
        return -1;
      return DB_ELEM_HEADER_SIZE + header.itemAreaLength;
    }
    case REC_GROUP_END:
      return sizeof(GroupEndPayload);
    default:
      return -1;
  }
}

}  // namespace

bool StoredRecordIsSound(const uint8_t* record) {
  const auto h = Take<GrafikRecord>(record);
  if (h.length < GRAFIK_RECORD_OVERHEAD || Take<int16_t>(record + h.length - 2) != h.length) return false;
  if (h.live > 1) return false;
  const int32_t stamp = h.stampSize;
  if (HasStamp(h.type) ? stamp != 0 && stamp != STAMP_BLOCK_SIZE : stamp != 0) return false;
  const int32_t room = h.length - GRAFIK_RECORD_OVERHEAD - stamp;
  if (room < 0) return false;
  if (stamp > 0 && !StampIsSound(record + sizeof(GrafikRecord))) return false;
  const uint8_t* payload = record + sizeof(GrafikRecord) + stamp;
  return PayloadSizeOf(h.type, payload, room, h.length) == room;
}

bool StoredGroupCheck::Add(int32_t address, const uint8_t* record) {
  starts_.push_back(address);
  const auto h = Take<GrafikRecord>(record);
  if (!h.live || (h.type != REC_GROUP_START && h.type != REC_GROUP_END)) return true;
  const uint8_t* payload = record + sizeof(GrafikRecord) + h.stampSize;
  if (h.type == REC_GROUP_START) {
    // Groups do not nest: a start inside a group means the one before was never closed.
    if (open_ >= 0) return false;
    open_ = address;
    const int64_t length = Take<DbElemHeader>(payload).totalLength;
    // The group end lies behind the start record, never in it.
    if (length < h.length + GROUP_END_RECORD_SIZE) return false;
    targets_.push_back(address + length - GROUP_END_RECORD_SIZE);
    return true;
  }
  if (open_ < 0) return false;
  open_ = -1;
  const int64_t length = Take<GroupEndPayload>(payload).groupLength;
  // Walked backwards, the length leads from the group end to a record before it.
  if (length < GROUP_END_RECORD_SIZE + GRAFIK_RECORD_OVERHEAD + DB_ELEM_HEADER_SIZE ||
      length > static_cast<int64_t>(address) + GROUP_END_RECORD_SIZE)
    return false;
  targets_.push_back(address + GROUP_END_RECORD_SIZE - length);
  return true;
}

bool StoredGroupCheck::Finish() const {
  if (open_ >= 0) return false;
  for (const int64_t target : targets_)
    if (!std::binary_search(starts_.begin(), starts_.end(), target)) return false;
  return true;
}

}  // namespace drawdb
