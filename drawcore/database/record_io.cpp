// Reading a record into the element work area and appending the work area as a new
// record: payload coding by record type, record stamps, the write context, and the
// layer clears that delete or move records layer by layer. Every count and length
// taken from a record is held to the record's own length before it is copied.
#include <algorithm>
#include <bit>
#include <cstring>

#include "db_internal.h"
#include "win32.h"

using drawbase::BaseBox;
using drawbase::BaseString;
using drawbase::Host;
using drawbase::Live;

namespace drawdb {
namespace {

int32_t StampSizeNow() {
  return g_Write.stampSize <= 0 ? 0 : std::min<int32_t>(g_Write.stampSize, STAMP_BLOCK_SIZE);
}

bool HasStamp(int32_t type) {
  return type != REC_TERMINATOR && type != REC_GROUP_END && type != REC_EMPTY;
}

int32_t PolylineCount() {
  const int32_t count = StateRef().PointCount;
  return std::clamp<int32_t>(count, 0, MAX_POLYLINE_POINTS);
}

int32_t TextCount() {
  const int32_t count = StateRef().CharacterCount;
  return std::clamp<int32_t>(count, 0, MAX_RECORD_TEXT_CHARS);
}

constexpr int32_t kPointBytes = 16;

// A payload struct taken from the record, or false when the payload is too short for it.
template <class Payload>
bool Take(const uint8_t* p, int32_t size, Payload* out) {
  if (size < static_cast<int32_t>(sizeof(Payload))) return false;
  std::memcpy(out, p, sizeof(Payload));
  return true;
}

// Taken by value: the attribute blocks are packed, and a reference bound to one of their
// fields would be a misaligned one.
template <class Payload>
void Put(uint8_t* p, Payload v) {
  std::memcpy(p, &v, sizeof(Payload));
}

static_assert(std::endian::native == std::endian::little);

// The first bytes of a payload as one little-endian word, put together in registers:
// a head put together in memory and copied whole would be read back before its narrow
// stores have landed. Each byte is the low byte of its value.
template <class Word, class... Bytes>
Word BytesWord(Bytes... bytes) {
  static_assert(sizeof...(Bytes) <= sizeof(Word));
  Word word = 0;
  int shift = 0;
  ((word |= static_cast<Word>(static_cast<uint8_t>(bytes)) << shift, shift += 8), ...);
  return word;
}

// The item-area length of the group header being built or read.
int32_t GroupItemAreaLength() {
  const auto* header = reinterpret_cast<const DbElemHeader*>(Live().GroupHeaderBuffer);
  return header ? header->itemAreaLength : 0;
}

// The length word of the characteristic buffer (its item head), 0 when there is none.
int32_t CharacteristicLength() {
  const auto* head = reinterpret_cast<const JellItemHead*>(Host()->CharacteristicBuffer);
  return head ? head->length : 0;
}

// --- one codec per record type: payload size from the work area, encoder, decoder ---

int32_t SymbolSize() { return sizeof(SymbolPayload); }

// A payload is stored field after field, the byte fields of its head together in one
// word, which reaches into the first double: the double's own store then overwrites
// those bytes.
void SymbolEncode(uint8_t* p) {
  const BaseState& s = StateRef();
  const SymbolAttrib& a = s.ElementSymbolAttrib;
  Put(p, BytesWord<uint64_t>(a.color, a.lineType, a.width, a.kind, a.number));
  Put(p + offsetof(SymbolPayload, sizeX), a.sizeX);
  Put(p + offsetof(SymbolPayload, sizeY), a.sizeY);
  Put(p + offsetof(SymbolPayload, angle), s.SymbolAngle);
  Put(p + offsetof(SymbolPayload, x), s.SymbolPosition[0]);
  Put(p + offsetof(SymbolPayload, y), s.SymbolPosition[1]);
}
static_assert(offsetof(SymbolPayload, sizeX) == 5 && sizeof(SymbolPayload) == 5 + 5 * sizeof(double));

void SymbolDecode(const uint8_t* p, int32_t size, int32_t) {
  SymbolPayload v;
  if (!Take(p, size, &v)) return;
  BaseState& s = StateRef();
  SymbolAttrib a = s.ElementSymbolAttrib;
  a.color = v.color;
  a.lineType = v.lineType;
  a.width = v.width;
  a.kind = v.kind;
  a.number = v.number;
  a.sizeX = v.sizeX;
  a.sizeY = v.sizeY;
  s.ElementSymbolAttrib = a;
  s.SymbolAngle = v.angle;
  s.SymbolPosition[0] = v.x;
  s.SymbolPosition[1] = v.y;
}

// The block of an arc, eight bytes at a time as SetArc stores it (PointsCopy), and of an
// ellipse.
void BlockPut(uint8_t* p, const ArcBlock& arc) {
  static_assert(sizeof(ArcBlock) == 4 * 16);
  PointsCopy(p, &arc, 4);
}
void BlockPut(uint8_t* p, const EllipseBlock& ellipse) { Put(p, ellipse); }

// Arcs and ellipses store the low bytes of the line attribute, then their block; the head
// word's fourth byte is the block's first, stored over it.
template <class Payload, class Block>
void WithLine(uint8_t* p, const Block& block) {
  static_assert(sizeof(Payload) == 3 + sizeof(Block));
  const LineAttrib& a = StateRef().ElementLineAttrib;
  Put(p, BytesWord<uint32_t>(a.color, a.lineType, a.width));
  BlockPut(p + 3, block);
}

template <class Payload>
void LineTake(const Payload& v) {
  StateRef().ElementLineAttrib = LineAttrib{v.lineType, v.color, v.width};
}

// Polylines and filled polylines: a 4-byte head, then the points.
int32_t PointsSize() {
  if (StateRef().PointCount < 2) return -1;
  return static_cast<int32_t>(sizeof(PolylinePayloadHead)) + kPointBytes * PolylineCount();
}
static_assert(sizeof(PolylinePayloadHead) == sizeof(FilledPolylinePayloadHead));

void PointsEncode(uint8_t* points, int32_t n) {
  PointsCopy(points, StateRef().PointList, static_cast<size_t>(n));
}

// The points behind a head of `size` payload bytes, no more than the payload holds.
void PointsDecode(const uint8_t* points, int32_t count, int32_t size) {
  BaseState& s = StateRef();
  const int32_t room = size - static_cast<int32_t>(sizeof(PolylinePayloadHead));
  const int32_t n = std::min<int32_t>(count, room / kPointBytes);
  s.PointCount = n;
  std::memcpy(s.PointList, points, static_cast<size_t>(n) * kPointBytes);
}

// A polyline payload of n points (n as PolylineCount gives it).
[[gnu::always_inline]] inline void PolylineEncodeCount(uint8_t* p, int32_t n) {
  const LineAttrib& a = StateRef().ElementLineAttrib;
  Put(p, BytesWord<uint32_t>(n, a.color, a.lineType, a.width));
  PointsEncode(p + sizeof(PolylinePayloadHead), static_cast<uint8_t>(n));
}

void PolylineEncode(uint8_t* p) { PolylineEncodeCount(p, PolylineCount()); }

void PolylineDecode(const uint8_t* p, int32_t size, int32_t) {
  PolylinePayloadHead v;
  if (!Take(p, size, &v)) return;
  LineTake(v);
  PointsDecode(p + sizeof(v), v.count, size);
}

void FilledPolylineEncode(uint8_t* p) {
  const BrushAttrib& b = StateRef().ElementBrushAttrib;
  const int32_t n = PolylineCount();
  Put(p, BytesWord<uint32_t>(n, b.kind, b.color, b.pattern));
  PointsEncode(p + sizeof(FilledPolylinePayloadHead), static_cast<uint8_t>(n));
}

void FilledPolylineDecode(const uint8_t* p, int32_t size, int32_t) {
  FilledPolylinePayloadHead v;
  if (!Take(p, size, &v)) return;
  BaseState& s = StateRef();
  // The arc fill mode is not stored with a polyline: the work area keeps its own.
  BrushAttrib b = s.ElementBrushAttrib;
  b.kind = v.kind;
  b.color = v.color;
  b.pattern = v.pattern;
  s.ElementBrushAttrib = b;
  PointsDecode(p + sizeof(v), v.count, size);
}

int32_t ArcSize() { return sizeof(ArcPayload); }

void ArcEncode(uint8_t* p) { WithLine<ArcPayload>(p, StateRef().Arc); }

void ArcDecode(const uint8_t* p, int32_t size, int32_t) {
  ArcPayload v;
  if (!Take(p, size, &v)) return;
  LineTake(v);
  StateRef().Arc = v.arc;
}

int32_t TextSize() {
  if (StateRef().CharacterCount <= 0) return -1;
  return static_cast<int32_t>(sizeof(TextPayloadHead)) + TextCount();
}

// A text payload of n characters (n as TextCount gives it).
[[gnu::always_inline]] inline void TextEncodeCount(uint8_t* p, int32_t n) {
  const BaseState& s = StateRef();
  const TextAttrib& a = s.ElementTextAttrib;
  const int32_t boldAndMark = (a.bold & 1) | ((a.translation & 0x3F) << 1);
  const int32_t flags = (a.underline & 1) | ((a.paperSize & 1) << 1) | ((a.opaque & 1) << 2) |
                        ((a.keepUpsideDown & 1) << 3) | ((a.fontSlot & 0x0F) << 4);
  Put(p, BytesWord<uint64_t>(n, a.color, a.italic, boldAndMark, flags, a.alignment));
  Put(p + offsetof(TextPayloadHead, width), a.width);
  Put(p + offsetof(TextPayloadHead, height), a.height);
  Put(p + offsetof(TextPayloadHead, angle), a.angle);
  Put(p + offsetof(TextPayloadHead, x), s.TextPosition[0]);
  Put(p + offsetof(TextPayloadHead, y), s.TextPosition[1]);
  SmallCopy(p + sizeof(TextPayloadHead), s.TextCharacters, static_cast<size_t>(n));
}
static_assert(offsetof(TextPayloadHead, width) == 6 && sizeof(TextPayloadHead) == 6 + 5 * sizeof(double));

void TextEncode(uint8_t* p) { TextEncodeCount(p, TextCount()); }

void TextDecode(const uint8_t* p, int32_t size, int32_t) {
  TextPayloadHead v;
  if (!Take(p, size, &v)) return;
  BaseState& s = StateRef();
  const int32_t n = std::min<int32_t>({v.count, size - static_cast<int32_t>(sizeof(v)), MAX_TEXT_CHARS});
  TextAttrib a = s.ElementTextAttrib;
  a.color = v.color;
  a.italic = v.italic;
  a.bold = v.boldAndMark & 1;
  a.translation = static_cast<uint8_t>((v.boldAndMark >> 1) & 0x3F);
  a.underline = v.flags & 1;
  a.paperSize = (v.flags >> 1) & 1;
  a.opaque = (v.flags >> 2) & 1;
  a.keepUpsideDown = (v.flags >> 3) & 1;
  a.fontSlot = static_cast<uint8_t>(v.flags >> 4);
  a.alignment = v.alignment;
  a.width = v.width;
  a.height = v.height;
  a.angle = v.angle;
  s.ElementTextAttrib = a;
  s.TextPosition[0] = v.x;
  s.TextPosition[1] = v.y;
  s.CharacterCount = n;
  std::memcpy(s.TextCharacters, p + sizeof(v), static_cast<size_t>(n));
}

// Filled arcs and filled ellipses store the whole brush, then their block.
template <class Payload, class Block>
void WithBrush(uint8_t* p, const Block& block) {
  static_assert(sizeof(Payload) == 4 + sizeof(Block));
  const BrushAttrib& b = StateRef().ElementBrushAttrib;
  Put(p, BytesWord<uint32_t>(b.kind, b.color, b.pattern, b.arcFillMode));
  BlockPut(p + 4, block);
}

template <class Payload>
void BrushTake(const Payload& v) {
  StateRef().ElementBrushAttrib = BrushAttrib{v.kind, v.color, v.pattern, v.arcFillMode};
}

int32_t FilledArcSize() { return sizeof(FilledArcPayload); }

void FilledArcEncode(uint8_t* p) { WithBrush<FilledArcPayload>(p, StateRef().Arc); }

void FilledArcDecode(const uint8_t* p, int32_t size, int32_t) {
  FilledArcPayload v;
  if (!Take(p, size, &v)) return;
  BrushTake(v);
  StateRef().Arc = v.arc;
}

// The picture block of a payload; the earlier short form is converted: its name goes to
// both name fields and its four doubles to the frame, to the unrotated size and to the
// two doubles that are otherwise carried unchanged.
bool PictureFromPayload(const uint8_t* p, int32_t size, int32_t recordLength, PictureBlock* out) {
  PictureBlock pic{};
  if (recordLength <= PICTURE_SHORT_RECORD_LIMIT) {
    PictureBlockShort old;
    if (!Take(p, size, &old)) return false;
    std::memcpy(pic.name, old.name, sizeof(old.name));
    std::memcpy(pic.nameCopy, old.name, sizeof(old.name));
    pic.width = old.width;
    pic.height = old.height;
    pic.refX = old.refX;
    pic.refY = old.refY;
    pic.unrotatedWidth = old.width;
    pic.unrotatedHeight = old.height;
    pic.extraX = old.refX;
    pic.extraY = old.refY;
  } else if (!Take(p, size, &pic)) {
    return false;
  }
  *out = pic;
  return true;
}

int32_t PictureSize() { return sizeof(PictureBlock); }

void PictureEncode(uint8_t* p) { Put(p, PictureBlock(StateRef().Picture)); }

void PictureDecode(const uint8_t* p, int32_t size, int32_t recordLength) {
  PictureBlock pic;
  if (PictureFromPayload(p, size, recordLength, &pic)) StateRef().Picture = pic;
}

int32_t EllipseSize() { return sizeof(EllipsePayload); }

void EllipseEncode(uint8_t* p) { WithLine<EllipsePayload>(p, StateRef().Ellipse); }

void EllipseDecode(const uint8_t* p, int32_t size, int32_t) {
  EllipsePayload v;
  if (!Take(p, size, &v)) return;
  LineTake(v);
  StateRef().Ellipse = v.ellipse;
}

int32_t FilledEllipseSize() { return sizeof(FilledEllipsePayload); }

void FilledEllipseEncode(uint8_t* p) { WithBrush<FilledEllipsePayload>(p, StateRef().Ellipse); }

void FilledEllipseDecode(const uint8_t* p, int32_t size, int32_t) {
  FilledEllipsePayload v;
  if (!Take(p, size, &v)) return;
  BrushTake(v);
  StateRef().Ellipse = v.ellipse;
}

// The characteristic buffer is stored whole: its item head, then the data.
int32_t CharacteristicSize() {
  const int32_t length = CharacteristicLength();
  if (length < 0 || length > g_RecordIoSize) return -1;
  return length;
}

void CharacteristicEncode(uint8_t* p) {
  const int32_t length = CharacteristicLength();
  if (length > 0) std::memcpy(p, Host()->CharacteristicBuffer, static_cast<size_t>(length));
}

void CharacteristicDecode(const uint8_t* p, int32_t size, int32_t) {
  if (size < 2 || !CharacteristicBufferEnsure()) return;
  JellItemHead head{};
  std::memcpy(&head, p, std::min<size_t>(static_cast<size_t>(size), sizeof head));
  if (head.length < JELL_ITEM_HEAD_SIZE || head.length > size || head.length > g_RecordIoSize) return;
  std::memcpy(Host()->CharacteristicBuffer, p, static_cast<size_t>(head.length));
}

// The group header buffer is stored whole: the header, then its item area.
int32_t GroupStartSize() {
  if (!Live().GroupHeaderBuffer) return -1;
  const int32_t items = GroupItemAreaLength();
  if (items < 0 || DB_ELEM_HEADER_SIZE + items > g_GroupHeaderSize) return -1;
  return DB_ELEM_HEADER_SIZE + items;
}

void GroupStartEncode(uint8_t* p) {
  std::memcpy(p, Live().GroupHeaderBuffer, DB_ELEM_HEADER_SIZE + static_cast<size_t>(GroupItemAreaLength()));
}

void GroupStartDecode(const uint8_t* p, int32_t size, int32_t) {
  uint8_t* header = Live().GroupHeaderBuffer;
  DbElemHeader h;
  if (!header || !Take(p, size, &h)) return;
  const int32_t length = DB_ELEM_HEADER_SIZE + h.itemAreaLength;
  if (h.itemAreaLength < 0 || length > size || length > g_GroupHeaderSize) return;
  std::memcpy(header, p, static_cast<size_t>(length));
}

int32_t GroupEndSize() { return sizeof(GroupEndPayload); }

void GroupEndEncode(uint8_t* p) { Put(p, GroupEndPayload{StateRef().GroupEndLength}); }

void GroupEndDecode(const uint8_t* p, int32_t size, int32_t) {
  GroupEndPayload v;
  if (Take(p, size, &v)) StateRef().GroupEndLength = v.groupLength;
}

// The codec of each record type, chosen by a switch that the compiler turns into one
// jump: the payload size from the work area (-1 when it holds nothing writable of the
// type, kNoCodec for a type that is no record), the encoder and the decoder.
constexpr int32_t kNoCodec = -2;

int32_t PayloadSize(int32_t type) {
  switch (type) {
    case REC_TERMINATOR:
    case REC_EMPTY: return 0;
    case REC_POINT_SYMBOL:
    case REC_SYMBOL: return SymbolSize();
    case REC_POLYLINE:
    case REC_FILLED_POLYLINE: return PointsSize();
    case REC_ARC: return ArcSize();
    case REC_TEXT: return TextSize();
    case REC_FILLED_ARC: return FilledArcSize();
    case REC_PICTURE: return PictureSize();
    case REC_ELLIPSE: return EllipseSize();
    case REC_FILLED_ELLIPSE: return FilledEllipseSize();
    case REC_CHARACTERISTIC: return CharacteristicSize();
    case REC_GROUP_START: return GroupStartSize();
    case REC_GROUP_END: return GroupEndSize();
    default: return kNoCodec;
  }
}

void PayloadEncode(int32_t type, uint8_t* p) {
  switch (type) {
    case REC_POINT_SYMBOL:
    case REC_SYMBOL: return SymbolEncode(p);
    case REC_POLYLINE: return PolylineEncode(p);
    case REC_FILLED_POLYLINE: return FilledPolylineEncode(p);
    case REC_ARC: return ArcEncode(p);
    case REC_TEXT: return TextEncode(p);
    case REC_FILLED_ARC: return FilledArcEncode(p);
    case REC_PICTURE: return PictureEncode(p);
    case REC_ELLIPSE: return EllipseEncode(p);
    case REC_FILLED_ELLIPSE: return FilledEllipseEncode(p);
    case REC_CHARACTERISTIC: return CharacteristicEncode(p);
    case REC_GROUP_START: return GroupStartEncode(p);
    case REC_GROUP_END: return GroupEndEncode(p);
    default: return;
  }
}

void PayloadDecode(int32_t type, const uint8_t* p, int32_t size, int32_t recordLength) {
  switch (type) {
    case REC_POINT_SYMBOL:
    case REC_SYMBOL: return SymbolDecode(p, size, recordLength);
    case REC_POLYLINE: return PolylineDecode(p, size, recordLength);
    case REC_FILLED_POLYLINE: return FilledPolylineDecode(p, size, recordLength);
    case REC_ARC: return ArcDecode(p, size, recordLength);
    case REC_TEXT: return TextDecode(p, size, recordLength);
    case REC_FILLED_ARC: return FilledArcDecode(p, size, recordLength);
    case REC_PICTURE: return PictureDecode(p, size, recordLength);
    case REC_ELLIPSE: return EllipseDecode(p, size, recordLength);
    case REC_FILLED_ELLIPSE: return FilledEllipseDecode(p, size, recordLength);
    case REC_CHARACTERISTIC: return CharacteristicDecode(p, size, recordLength);
    case REC_GROUP_START: return GroupStartDecode(p, size, recordLength);
    case REC_GROUP_END: return GroupEndDecode(p, size, recordLength);
    default: return;
  }
}

// The record bytes of a type without its header and trailer, -1 when the work area
// holds nothing writable of it, kNoCodec for a type that is no record.
int32_t PayloadAndStampSize(int32_t type) {
  const int32_t size = PayloadSize(type);
  if (size < 0) return size;
  return HasStamp(type) ? size + StampSizeNow() : size;
}

void UserName(char* out36) {
  std::memset(out36, 0, 36);
  const uint8_t* block = Host()->RecordWriteBlock;
  if (!block) return;
  for (int i = 0; i < 35 && block[4 + i]; ++i) out36[i] = static_cast<char>(block[4 + i]);
}

// The length of the record of a type that the work area and the write context make, or
// 0 when none is written: nothing writable, no record type, or more than the int16
// length holds (a larger record could never be walked again).
inline int32_t RecordLengthToWrite(int32_t type) {
  const int32_t size = PayloadAndStampSize(type);
  if (size < 0) return 0;
  const int32_t length = size + GRAFIK_RECORD_OVERHEAD;
  return length > 32767 ? 0 : length;
}

// A text of the most characters is stored with one less and ends in a zero.
inline void TextToWriteCut(int32_t type) {
  BaseState& s = StateRef();
  if (type == REC_TEXT && s.CharacterCount >= MAX_TEXT_CHARS) {
    s.CharacterCount = MAX_RECORD_TEXT_CHARS;
    s.TextCharacters[MAX_RECORD_TEXT_CHARS] = 0;
  }
}

// Lays out the record where it goes: in the buffer's memory, or the staging area of a
// spilled append. Every encoder writes each byte its size counts (the fields of its
// payload, then the points, characters or buffer the size counted), so the payload is
// not cleared before it.
inline void RecordLayOutFromWorkArea(uint8_t* record, int32_t type, int32_t length) {
  const int16_t stampSize = static_cast<int16_t>(HasStamp(type) ? StampSizeNow() : 0);
  const int16_t stored = static_cast<int16_t>(length);
  StoreHeader(record, stored, g_Write.layer, static_cast<uint8_t>(type), g_Write.grafikType, 1, stampSize);
  if (stampSize > 0) std::memcpy(record + sizeof(GrafikRecord), &g_Write.stamp, static_cast<size_t>(stampSize));
  std::memcpy(record + length - sizeof(stored), &stored, sizeof(stored));
  PayloadEncode(type, record + sizeof(GrafikRecord) + stampSize);
}

[[gnu::noinline]] int32_t WriteRecord(int32_t type, bool logUndo) {
  const int32_t length = RecordLengthToWrite(type);
  if (length == 0) return 0;
  TextToWriteCut(type);
  uint8_t* record = AppendTargetInMemory(length);
  if (!record) record = AppendTarget(length);
  if (!record) return -1;
  RecordLayOutFromWorkArea(record, type, length);
  if (record == g_Sel.data + g_Sel.position->end) return AppendCommitInPlace(record, length, logUndo);
  return AppendCommit(record, length, logUndo);
}

constexpr size_t kAppendPrefetchAhead = 2048;

// WriteRecord of a type the caller names as a constant, for the kinds modules write most:
// the size, the encoder and the commit are that type's, straight through, where the
// record goes into memory from a cursor whose header is as it was read; anywhere else
// WriteRecord takes it from the start. Nothing is called on the way but at the end, so
// that the way needs no registers kept over a call.
template <uint8_t kType>
[[gnu::always_inline]] inline int32_t WriteRecordOf(bool logUndo) {
  const int32_t length = RecordLengthToWrite(kType);
  if (length == 0) return 0;
  TextToWriteCut(kType);
  uint8_t* record = g_Cur.dirty ? nullptr : AppendFitInMemory(length);
  if (!record) return WriteRecord(kType, logUndo);
  // Appends write the buffer one record after the other into memory no walk has read
  // lately: asking for the bytes a few records ahead, to be written, hides the wait for
  // them (without it every store queues behind the one before).
  __builtin_prefetch(record + kAppendPrefetchAhead, 1);
  RecordLayOutFromWorkArea(record, kType, length);
  return AppendCommitInPlace(record, length, logUndo);
}

// record_write of a type through its writer: a text without characters is left out
// (as written), and a stamp the write context carries is renewed first.
template <class Writer>
[[gnu::always_inline]] inline int32_t RecordWriteThrough(int32_t type, Writer write) {
  if (type == REC_TEXT && StateRef().CharacterCount <= 0) return 1;
  if (g_Write.stampSize > 0 && !g_Write.compacting && type != REC_GROUP_END && type != REC_EMPTY) StampRenew();
  return write();
}

// The append of the common case of WriteRecordOf, for a write context without a stamp
// and a cursor whose header is as it was read: each count is read from the work area
// once, and the record goes into memory where it fits (anywhere else WriteRecord takes
// it from the start). A text without characters is left out (as written).
template <uint8_t kType>
[[gnu::always_inline]] inline int32_t AppendUnstamped() {
  static_assert(kType == REC_POLYLINE || kType == REC_TEXT || kType == REC_ARC);
  BaseState& s = StateRef();
  int32_t n = 0;
  int32_t length = 0;
  if constexpr (kType == REC_POLYLINE) {
    n = s.PointCount;
    if (n < 2) return 0;
    n = std::min<int32_t>(n, MAX_POLYLINE_POINTS);
    length = static_cast<int32_t>(sizeof(PolylinePayloadHead)) + kPointBytes * n + GRAFIK_RECORD_OVERHEAD;
  } else if constexpr (kType == REC_TEXT) {
    n = s.CharacterCount;
    if (n <= 0) return 1;
    TextToWriteCut(kType);
    n = std::min<int32_t>(n, MAX_RECORD_TEXT_CHARS);
    length = static_cast<int32_t>(sizeof(TextPayloadHead)) + n + GRAFIK_RECORD_OVERHEAD;
  } else {
    length = static_cast<int32_t>(sizeof(ArcPayload)) + GRAFIK_RECORD_OVERHEAD;
  }
  const AppendPlace at = AppendFitAt(length);
  if (!at.fits) return WriteRecord(kType, true);
  uint8_t* record = at.record;
  __builtin_prefetch(record + kAppendPrefetchAhead, 1);
  // The write context read once (the record's bytes could be taken for it), into the
  // part of the head word that the terminator's shares.
  const int16_t stored = static_cast<int16_t>(length);
  const uint64_t layerAndGrafikType = LayerAndGrafikTypeWord(g_Write.layer, g_Write.grafikType);
  // The header in two stores: its head word, then live and no stamp in four bytes whose
  // last, the payload's first, the encoder stores over.
  Put(record, HeadWordOf(layerAndGrafikType, stored, kType));
  Put(record + offsetof(GrafikRecord, live), uint32_t{1});
  std::memcpy(record + length - sizeof(stored), &stored, sizeof(stored));
  // The terminator and the cursor before the payload: what they need is then given up
  // before the payload's copy, which needs registers of its own.
  AppendCursorAt(at, length, layerAndGrafikType);
  uint8_t* payload = record + sizeof(GrafikRecord);
  if constexpr (kType == REC_POLYLINE)
    PolylineEncodeCount(payload, n);
  else if constexpr (kType == REC_TEXT)
    TextEncodeCount(payload, n);
  else
    ArcEncode(payload);
  return AppendUndoAt(at, true);
}

template <uint8_t kType>
[[gnu::noinline]] int32_t RecordWriteStamped() {
  return RecordWriteThrough(kType, [] { return WriteRecordOf<kType>(true); });
}

// The way without a stamp calls nothing but at its end, so that it keeps no registers
// over a call.
template <uint8_t kType>
[[gnu::noinline]] int32_t RecordWriteOf() {
  if constexpr (kType == REC_POLYLINE || kType == REC_TEXT || kType == REC_ARC)
    if (g_Write.stampSize <= 0 && !g_Cur.dirty) return AppendUnstamped<kType>();
  return RecordWriteStamped<kType>();
}

int32_t GroupStartPayloadSize() {
  if (!Live().GroupHeaderBuffer) return 0;
  return DB_ELEM_HEADER_SIZE + GroupItemAreaLength() + g_Cur.header.stampSize;
}

// A group start whose group holds no records between its start and end.
bool IsEmptyGroup() { return GroupLengthInHeaderBuffer() <= GroupStartPayloadSize() + 30; }

}  // namespace

bool StampingOn() {
  const uint8_t* block = Host()->RecordWriteBlock;
  if (!block) return false;
  int32_t on = 0;
  std::memcpy(&on, block, 4);
  return on != 0;
}

uint8_t* RecordLayOut(uint8_t* out, const GrafikRecord& h, const void* stamp) {
  std::memset(out, 0, static_cast<size_t>(h.length));
  std::memcpy(out, &h, sizeof(h));
  if (h.stampSize > 0) std::memcpy(out + sizeof(h), stamp, static_cast<size_t>(h.stampSize));
  const int16_t trailer = h.length;
  std::memcpy(out + h.length - sizeof(trailer), &trailer, sizeof(trailer));
  return out + sizeof(h) + h.stampSize;
}

int32_t RecordStampSize(const GrafikRecord& h) {
  if (!HasStamp(h.type) || h.stampSize <= 0) return 0;
  return std::min<int32_t>({h.stampSize, STAMP_BLOCK_SIZE, h.length - GRAFIK_RECORD_OVERHEAD});
}

int32_t PictureRecordUpgrade(const uint8_t* record, uint8_t* out, int32_t outSize) {
  GrafikRecord h;
  std::memcpy(&h, record, sizeof(h));
  if (h.type != REC_PICTURE || h.length < GRAFIK_RECORD_OVERHEAD || h.length > PICTURE_SHORT_RECORD_LIMIT)
    return 0;
  const int32_t stamp = RecordStampSize(h);
  PictureBlock pic;
  const int32_t size = h.length - GRAFIK_RECORD_OVERHEAD - stamp;
  if (!PictureFromPayload(record + sizeof(h) + stamp, size, h.length, &pic)) return 0;
  const int32_t length = GRAFIK_RECORD_OVERHEAD + stamp + static_cast<int32_t>(sizeof(pic));
  if (length > outSize) return 0;
  h.length = static_cast<int16_t>(length);
  h.stampSize = static_cast<int16_t>(stamp);
  Put(RecordLayOut(out, h, record + sizeof(h)), pic);
  return length;
}

void RecordStampPrepare() {
  g_Write.stampSize = 0;
  if (!StampingOn()) return;
  g_Write.stamp = StampBlock{};
  g_Write.stamp.one = 1;
  g_Write.stamp.size = STAMP_BLOCK_SIZE;
  UserName(g_Write.stamp.creator);
  g_Write.stampSize = STAMP_BLOCK_SIZE;
}

void StampRenew() {
  // A stamp is written only while the write context carries one, and every way it comes
  // to carry one again makes the stamp afresh: without one there is nothing to renew.
  if (g_Write.stampSize <= 0 || !StampingOn()) return;
  SYSTEMTIME now{};
  FILETIME nowFile{};
  StampClockNow(&now, &nowFile);
  FILETIME created{};
  static_assert(sizeof(FILETIME) == sizeof(StampBlock::created));
  std::memcpy(&created, g_Write.stamp.created, sizeof(created));
  if (created.dwLowDateTime == 0 && created.dwHighDateTime == 0) {
    std::memcpy(g_Write.stamp.created, &nowFile, sizeof(nowFile));
    return;
  }
  SYSTEMTIME made{};
  FileTimeToSystemTime(&created, &made);
  const bool sameMoment = made.wYear == now.wYear && made.wMonth == now.wMonth &&
                          made.wDay == now.wDay && made.wHour == now.wHour &&
                          made.wMinute == now.wMinute && made.wSecond == now.wSecond &&
                          std::abs(made.wMilliseconds - now.wMilliseconds) < 100;
  if (sameMoment) return;
  UserName(g_Write.stamp.modifier);
  std::memcpy(g_Write.stamp.modified, &nowFile, sizeof(nowFile));
}

}  // namespace drawdb

using namespace drawdb;

TARVO_EXPORT int32_t get_record_bytes(int32_t type) {
  const int32_t size = PayloadAndStampSize(type);
  return size == kNoCodec ? -1 : size;
}

TARVO_EXPORT void record_data_read(int32_t type) {
  if (!g_Cur.valid || !HeaderIsSound(g_Cur.address, g_Cur.header)) return;
  const GrafikRecord h = g_Cur.header;
  const uint8_t* record = nullptr;
  if (g_Cur.place == 1) {
    record = g_Cur.bytes;
  } else if (g_Cur.place == 2) {
    if (h.length > g_RecordIoSize || !g_RecordIo) {
      char needed[16];
      wsprintfA(needed, "%li", static_cast<int32_t>(h.length + 100));
      char text[512];
      wsprintfA(text, BaseString(113), needed);
      BaseBox(Host()->MainWindowHandle, text, "TarvoCAD V10.1", MB_OK | MB_ICONSTOP);
      return;
    }
    if (!ReadAt(g_Cur.address, g_RecordIo, h.length)) return;
    std::memcpy(g_RecordIo, &g_Cur.header, sizeof(GrafikRecord));
    g_Cur.bytes = g_RecordIo;
    record = g_RecordIo;
  } else {
    return;
  }

  g_Write.stamp = StampBlock{};
  const int32_t stamp = RecordStampSize(h);
  std::memcpy(&g_Write.stamp, record + sizeof(GrafikRecord), static_cast<size_t>(stamp));
  g_Write.stampSize = static_cast<int16_t>(stamp);
  g_Write.layer = h.layer;
  g_Write.grafikType = h.grafikType;
  PayloadDecode(type, record + sizeof(GrafikRecord) + stamp, h.length - GRAFIK_RECORD_OVERHEAD - stamp, h.length);
}

TARVO_EXPORT int32_t record_write(int32_t type) {
  // The kinds written most are tested one by one before the table of the others: a test
  // and a branch each, where the table's jump takes several steps.
  if (type == REC_POLYLINE) return RecordWriteOf<REC_POLYLINE>();
  if (type == REC_TEXT) return RecordWriteOf<REC_TEXT>();
  if (type == REC_ARC) return RecordWriteOf<REC_ARC>();
  switch (type) {
    case REC_SYMBOL: return RecordWriteOf<REC_SYMBOL>();
    case REC_FILLED_POLYLINE: return RecordWriteOf<REC_FILLED_POLYLINE>();
    default: return RecordWriteThrough(type, [type] { return WriteRecord(type, true); });
  }
}

TARVO_EXPORT int32_t PasteRecordAppend(int32_t type) {
  DrawingDataAdress(0);
  return WriteRecord(type, false);
}

TARVO_EXPORT void SetWriteLayer(int32_t layer) {
  g_Write.layer = static_cast<uint8_t>(layer);
  g_Write.grafikType = StateRef().GrafikType;
  RecordStampPrepare();
}

TARVO_EXPORT void SetWriteLayer_KeepGType(int32_t layer) { g_Write.layer = static_cast<uint8_t>(layer); }

TARVO_EXPORT int32_t GetWriteLayer(void) { return g_Write.layer; }

TARVO_EXPORT int32_t SetWriteGrafikType(int32_t graphicType) {
  const int32_t previous = StateRef().GrafikType;
  StateRef().GrafikType = graphicType;
  g_Write.grafikType = graphicType;
  return previous;
}

TARVO_EXPORT void grafik_layer_clear(int32_t layer, int32_t show) {
  (void)show;  // erasing from the screen joins when the drawing output does
  rewind_record();
  CommandTypeChange();
  int32_t keptGroupEnd = -1;
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (t == REC_EMPTY) continue;
    const int32_t current = get_record_adress(1002);
    if (current == keptGroupEnd || g_Cur.header.layer != layer) continue;
    if (t == REC_GROUP_START && IsEmptyGroup()) {
      keptGroupEnd = current + GroupLengthInHeaderBuffer() - GROUP_END_RECORD_SIZE;
      continue;
    }
    record_data_read(t);
    set_record_sign(0, current);
    set_command_arrow();
  }
}

TARVO_EXPORT void grafik_layer_clear_completely(int32_t layer, int32_t show) {
  (void)show;
  if (!g_Sel.position) return;
  const int32_t endAtStart = g_Sel.position->end;
  rewind_record();
  CommandTypeChange();
  int32_t keptGroupEnd = -1;
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    const int32_t current = get_record_adress(1002);
    if (current >= endAtStart) break;
    if (t == REC_EMPTY || current == keptGroupEnd) continue;
    const int32_t recordLayer = g_Cur.header.layer;
    if (recordLayer < layer) continue;
    if (recordLayer == layer) {
      if (t == REC_GROUP_START && IsEmptyGroup()) {
        keptGroupEnd = current + GroupLengthInHeaderBuffer() - GROUP_END_RECORD_SIZE;
        continue;
      }
      record_data_read(t);
      set_record_sign(0, current);
      set_command_arrow();
      continue;
    }
    record_data_read(t);
    SetWriteLayer_KeepGType(recordLayer - 1);
    if (record_write(t) == 1) {
      set_record_sign(0, current);
      set_command_arrow();
    }
    set_record_adress(current);
  }
  grafik_data_order();
  LayerTableRemove(layer);
}
