// Reading a record into the element work area and appending the work area as a new
// record: payload coding by record type, record stamps, the write context, and the
// layer clears that delete or move records layer by layer. Every count and length
// taken from a record is held to the record's own length before it is copied.
#include <algorithm>
#include <cstring>

#include "db_internal.h"
#include "win32.h"

namespace drawdb {
namespace {

uint8_t g_Build[32768 + 64];

int32_t StampSizeNow() {
  return g_Write.stampSize <= 0 ? 0 : std::min<int32_t>(g_Write.stampSize, STAMP_BLOCK_SIZE);
}

bool HasStamp(int32_t type) {
  return type != REC_TERMINATOR && type != REC_GROUP_END && type != REC_EMPTY;
}

int32_t PolylineCount() {
  const int32_t count = State().PointCount;
  return std::clamp<int32_t>(count, 0, MAX_POLYLINE_POINTS);
}

int32_t TextCount() {
  const int32_t count = State().CharacterCount;
  return std::clamp<int32_t>(count, 0, MAX_RECORD_TEXT_CHARS);
}

void PutLine(uint8_t* p, const LineAttrib& a) {
  p[0] = static_cast<uint8_t>(a.color);
  p[1] = static_cast<uint8_t>(a.lineType);
  p[2] = static_cast<uint8_t>(a.width);
}

LineAttrib TakeLine(const uint8_t* p) {
  LineAttrib a{};
  a.color = p[0];
  a.lineType = p[1];
  a.width = p[2];
  return a;
}

// The payload of a record of the type, built from the work area.
void EncodePayload(int32_t type, uint8_t* p) {
  BaseState& s = State();
  switch (type) {
    case REC_POINT_SYMBOL:
    case REC_SYMBOL: {
      SymbolPayload v{};
      const SymbolAttrib a = s.ElementSymbolAttrib;
      v.color = static_cast<uint8_t>(a.color);
      v.lineType = static_cast<uint8_t>(a.lineType);
      v.width = static_cast<uint8_t>(a.width);
      v.kind = static_cast<uint8_t>(a.kind);
      v.number = static_cast<uint8_t>(a.number);
      v.sizeX = a.sizeX;
      v.sizeY = a.sizeY;
      v.angle = s.SymbolAngle;
      v.x = s.SymbolPosition[0];
      v.y = s.SymbolPosition[1];
      std::memcpy(p, &v, sizeof(v));
      break;
    }
    case REC_POLYLINE:
    case REC_FILLED_POLYLINE: {
      const int32_t n = PolylineCount();
      p[0] = static_cast<uint8_t>(n);
      if (type == REC_POLYLINE) {
        const LineAttrib a = s.ElementLineAttrib;
        p[1] = static_cast<uint8_t>(a.color);
        p[2] = static_cast<uint8_t>(a.lineType);
        p[3] = static_cast<uint8_t>(a.width);
      } else {
        const BrushAttrib b = s.ElementBrushAttrib;
        p[1] = static_cast<uint8_t>(b.kind);
        p[2] = static_cast<uint8_t>(b.color);
        p[3] = static_cast<uint8_t>(b.pattern);
      }
      std::memcpy(p + 4, s.PointList, static_cast<size_t>(n) * 16);
      break;
    }
    case REC_ARC: {
      PutLine(p, s.ElementLineAttrib);
      const ArcBlock arc = s.Arc;
      std::memcpy(p + 3, &arc, sizeof(arc));
      break;
    }
    case REC_TEXT: {
      TextPayloadHead v{};
      const TextAttrib a = s.ElementTextAttrib;
      const int32_t n = TextCount();
      v.count = static_cast<uint8_t>(n);
      v.color = static_cast<uint8_t>(a.color);
      v.italic = static_cast<uint8_t>(a.italic);
      v.boldAndMark = static_cast<uint8_t>((a.bold & 1) | ((a.translation & 0x3F) << 1));
      v.flags = static_cast<uint8_t>((a.underline & 1) | ((a.paperSize & 1) << 1) |
                                     ((a.opaque & 1) << 2) | ((a.keepUpsideDown & 1) << 3) |
                                     ((a.fontSlot & 0x0F) << 4));
      v.alignment = static_cast<uint8_t>(a.alignment);
      v.width = a.width;
      v.height = a.height;
      v.angle = a.angle;
      v.x = s.TextPosition[0];
      v.y = s.TextPosition[1];
      std::memcpy(p, &v, sizeof(v));
      std::memcpy(p + sizeof(v), s.TextCharacters, static_cast<size_t>(n));
      break;
    }
    case REC_FILLED_ARC:
    case REC_FILLED_ELLIPSE: {
      const BrushAttrib b = s.ElementBrushAttrib;
      p[0] = static_cast<uint8_t>(b.kind);
      p[1] = static_cast<uint8_t>(b.color);
      p[2] = static_cast<uint8_t>(b.pattern);
      p[3] = static_cast<uint8_t>(b.arcFillMode);
      if (type == REC_FILLED_ARC) {
        const ArcBlock arc = s.Arc;
        std::memcpy(p + 4, &arc, sizeof(arc));
      } else {
        const EllipseBlock e = s.Ellipse;
        std::memcpy(p + 4, &e, sizeof(e));
      }
      break;
    }
    case REC_PICTURE: {
      const PictureBlock pic = s.Picture;
      std::memcpy(p, &pic, sizeof(pic));
      break;
    }
    case REC_ELLIPSE: {
      PutLine(p, s.ElementLineAttrib);
      const EllipseBlock e = s.Ellipse;
      std::memcpy(p + 3, &e, sizeof(e));
      break;
    }
    case REC_CHARACTERISTIC: {
      const uint8_t* buffer = Host()->CharacteristicBuffer;
      int16_t length = 0;
      if (buffer) std::memcpy(&length, buffer, 2);
      if (buffer && length > 0) std::memcpy(p, buffer, static_cast<size_t>(length));
      break;
    }
    case REC_GROUP_START: {
      const uint8_t* header = Live().GroupHeaderBuffer;
      int16_t items = 0;
      std::memcpy(&items, header + 4, 2);
      std::memcpy(p, header, DB_ELEM_HEADER_SIZE + static_cast<size_t>(items));
      break;
    }
    case REC_GROUP_END: {
      const int32_t length = s.GroupEndLength;
      std::memcpy(p, &length, 4);
      break;
    }
    default:
      break;
  }
}

// The work area from a payload of `size` bytes; nothing is copied from a payload too
// short for its type.
void DecodePayload(int32_t type, const uint8_t* p, int32_t size, int32_t recordLength) {
  BaseState& s = State();
  switch (type) {
    case REC_POINT_SYMBOL:
    case REC_SYMBOL: {
      if (size < static_cast<int32_t>(sizeof(SymbolPayload))) return;
      SymbolPayload v;
      std::memcpy(&v, p, sizeof(v));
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
      break;
    }
    case REC_POLYLINE:
    case REC_FILLED_POLYLINE: {
      if (size < 4) return;
      const int32_t n = std::min<int32_t>(p[0], (size - 4) / 16);
      if (type == REC_POLYLINE) {
        s.ElementLineAttrib = LineAttrib{p[2], p[1], p[3]};
      } else {
        BrushAttrib b = s.ElementBrushAttrib;
        b.kind = p[1];
        b.color = p[2];
        b.pattern = p[3];
        s.ElementBrushAttrib = b;
      }
      s.PointCount = n;
      std::memcpy(s.PointList, p + 4, static_cast<size_t>(n) * 16);
      break;
    }
    case REC_ARC: {
      if (size < static_cast<int32_t>(sizeof(ArcPayload))) return;
      s.ElementLineAttrib = TakeLine(p);
      ArcBlock arc;
      std::memcpy(&arc, p + 3, sizeof(arc));
      s.Arc = arc;
      break;
    }
    case REC_TEXT: {
      if (size < static_cast<int32_t>(sizeof(TextPayloadHead))) return;
      TextPayloadHead v;
      std::memcpy(&v, p, sizeof(v));
      const int32_t n = std::min<int32_t>(
          {v.count, size - static_cast<int32_t>(sizeof(v)), MAX_TEXT_CHARS});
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
      break;
    }
    case REC_FILLED_ARC:
    case REC_FILLED_ELLIPSE: {
      const int32_t need = type == REC_FILLED_ARC ? 68 : 64;
      if (size < need) return;
      s.ElementBrushAttrib = BrushAttrib{p[0], p[1], p[2], p[3]};
      if (type == REC_FILLED_ARC) {
        ArcBlock arc;
        std::memcpy(&arc, p + 4, sizeof(arc));
        s.Arc = arc;
      } else {
        EllipseBlock e;
        std::memcpy(&e, p + 4, sizeof(e));
        s.Ellipse = e;
      }
      break;
    }
    case REC_PICTURE: {
      PictureBlock pic{};
      if (recordLength <= PICTURE_SHORT_RECORD_LIMIT) {
        if (size < static_cast<int32_t>(sizeof(PictureBlockShort))) return;
        PictureBlockShort old;
        std::memcpy(&old, p, sizeof(old));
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
      } else {
        if (size < static_cast<int32_t>(sizeof(PictureBlock))) return;
        std::memcpy(&pic, p, sizeof(pic));
      }
      s.Picture = pic;
      break;
    }
    case REC_ELLIPSE: {
      if (size < static_cast<int32_t>(sizeof(EllipsePayload))) return;
      s.ElementLineAttrib = TakeLine(p);
      EllipseBlock e;
      std::memcpy(&e, p + 3, sizeof(e));
      s.Ellipse = e;
      break;
    }
    case REC_CHARACTERISTIC: {
      if (size < 2 || !CharacteristicBufferEnsure()) return;
      int16_t length = 0;
      std::memcpy(&length, p, 2);
      if (length < JELL_ITEM_HEAD_SIZE || length > size || length > g_RecordIoSize) return;
      std::memcpy(Host()->CharacteristicBuffer, p, static_cast<size_t>(length));
      break;
    }
    case REC_GROUP_START: {
      uint8_t* header = Live().GroupHeaderBuffer;
      if (!header || size < DB_ELEM_HEADER_SIZE) return;
      int16_t items = 0;
      std::memcpy(&items, p + 4, 2);
      const int32_t length = DB_ELEM_HEADER_SIZE + items;
      if (items < 0 || length > size || length > g_GroupHeaderSize) return;
      std::memcpy(header, p, static_cast<size_t>(length));
      break;
    }
    case REC_GROUP_END: {
      if (size < 4) return;
      int32_t length = 0;
      std::memcpy(&length, p, 4);
      s.GroupEndLength = length;
      break;
    }
    default:
      break;
  }
}

void UserName(char* out36) {
  std::memset(out36, 0, 36);
  const uint8_t* block = Host()->RecordWriteBlock;
  if (!block) return;
  for (int i = 0; i < 35 && block[4 + i]; ++i) out36[i] = static_cast<char>(block[4 + i]);
}

bool StampingOn() {
  const uint8_t* block = Host()->RecordWriteBlock;
  if (!block) return false;
  int32_t on = 0;
  std::memcpy(&on, block, 4);
  return on != 0;
}

int32_t WriteRecord(int32_t type, bool logUndo) {
  const int32_t size = get_record_bytes(type);
  if (size < 0) return 0;
  const int32_t length = size + GRAFIK_RECORD_OVERHEAD;
  // The record length is an int16: a larger record could never be walked again.
  if (length > 32767) return 0;
  BaseState& s = State();
  if (type == REC_TEXT && s.CharacterCount >= MAX_TEXT_CHARS) {
    s.CharacterCount = MAX_RECORD_TEXT_CHARS;
    s.TextCharacters[MAX_RECORD_TEXT_CHARS] = 0;
  }
  const int32_t stamp = HasStamp(type) ? StampSizeNow() : 0;
  GrafikRecord h{};
  h.length = static_cast<int16_t>(length);
  h.layer = g_Write.layer;
  h.type = static_cast<uint8_t>(type);
  h.grafikType = g_Write.grafikType;
  h.live = 1;
  h.stampSize = static_cast<int16_t>(stamp);
  std::memset(g_Build, 0, static_cast<size_t>(length));
  std::memcpy(g_Build, &h, sizeof(h));
  if (stamp > 0) std::memcpy(g_Build + 11, g_Write.stamp, static_cast<size_t>(stamp));
  EncodePayload(type, g_Build + 11 + stamp);
  const int16_t trailer = static_cast<int16_t>(length);
  std::memcpy(g_Build + length - 2, &trailer, 2);
  return AppendRawRecord(g_Build, length, logUndo);
}

int32_t GroupStartPayloadSize() {
  const uint8_t* header = Live().GroupHeaderBuffer;
  if (!header) return 0;
  int16_t items = 0;
  std::memcpy(&items, header + 4, 2);
  return DB_ELEM_HEADER_SIZE + items + g_Cur.header.stampSize;
}

// A group start whose group holds no records between its start and end.
bool IsEmptyGroup() {
  int32_t total = 0;
  if (Live().GroupHeaderBuffer) std::memcpy(&total, Live().GroupHeaderBuffer, 4);
  return total <= GroupStartPayloadSize() + 30;
}

}  // namespace

void StampFresh() {
  g_Write.stampSize = 0;
  if (!StampingOn()) return;
  std::memset(g_Write.stamp, 0, sizeof(g_Write.stamp));
  g_Write.stamp[0] = 1;
  g_Write.stamp[1] = STAMP_BLOCK_SIZE;
  UserName(reinterpret_cast<char*>(g_Write.stamp + 2));
  g_Write.stampSize = STAMP_BLOCK_SIZE;
}

void StampRenew() {
  if (!StampingOn()) return;
  SYSTEMTIME now{};
  FILETIME nowFile{};
  StampClockNow(&now, &nowFile);
  FILETIME created{};
  std::memcpy(&created, g_Write.stamp + 38, 8);
  if (created.dwLowDateTime == 0 && created.dwHighDateTime == 0) {
    std::memcpy(g_Write.stamp + 38, &nowFile, 8);
    return;
  }
  SYSTEMTIME made{};
  FileTimeToSystemTime(&created, &made);
  const bool sameMoment = made.wYear == now.wYear && made.wMonth == now.wMonth &&
                          made.wDay == now.wDay && made.wHour == now.wHour &&
                          made.wMinute == now.wMinute && made.wSecond == now.wSecond &&
                          std::abs(made.wMilliseconds - now.wMilliseconds) < 100;
  if (sameMoment) return;
  UserName(reinterpret_cast<char*>(g_Write.stamp + 46));
  std::memcpy(g_Write.stamp + 82, &nowFile, 8);
}

}  // namespace drawdb

using namespace drawdb;

TARVO_EXPORT int32_t get_record_bytes(int32_t type) {
  const int32_t stamp = StampSizeNow();
  const BaseState& s = State();
  switch (type) {
    case REC_TERMINATOR: return 0;
    case REC_POINT_SYMBOL:
    case REC_SYMBOL: return 45 + stamp;
    case REC_POLYLINE:
    case REC_FILLED_POLYLINE:
      if (s.PointCount < 2) return -1;
      return 4 + 16 * PolylineCount() + stamp;
    case REC_ARC: return 67 + stamp;
    case REC_TEXT:
      if (s.CharacterCount <= 0) return -1;
      return 46 + TextCount() + stamp;
    case REC_FILLED_ARC: return 68 + stamp;
    case REC_PICTURE: return 122 + stamp;
    case REC_ELLIPSE: return 63 + stamp;
    case REC_FILLED_ELLIPSE: return 64 + stamp;
    case REC_CHARACTERISTIC: {
      const uint8_t* buffer = Host()->CharacteristicBuffer;
      int16_t length = 0;
      if (buffer) std::memcpy(&length, buffer, 2);
      if (length < 0 || length > g_RecordIoSize) return -1;
      return length + stamp;
    }
    case REC_GROUP_START: {
      const uint8_t* header = Live().GroupHeaderBuffer;
      if (!header) return -1;
      int16_t items = 0;
      std::memcpy(&items, header + 4, 2);
      if (items < 0 || DB_ELEM_HEADER_SIZE + items > g_GroupHeaderSize) return -1;
      return DB_ELEM_HEADER_SIZE + items + stamp;
    }
    case REC_GROUP_END: return 4;
    case REC_EMPTY: return 0;
    default: return -1;
  }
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

  std::memset(g_Write.stamp, 0, sizeof(g_Write.stamp));
  g_Write.stampSize = 0;
  int32_t stamp = 0;
  if (HasStamp(h.type) && h.stampSize > 0) {
    stamp = std::min<int32_t>({h.stampSize, STAMP_BLOCK_SIZE, h.length - GRAFIK_RECORD_OVERHEAD});
    std::memcpy(g_Write.stamp, record + 11, static_cast<size_t>(stamp));
    g_Write.stampSize = static_cast<int16_t>(stamp);
  }
  g_Write.layer = h.layer;
  g_Write.grafikType = h.grafikType;
  if (type == REC_EMPTY) return;
  DecodePayload(type, record + 11 + stamp, h.length - GRAFIK_RECORD_OVERHEAD - stamp, h.length);
}

TARVO_EXPORT int32_t record_write(int32_t type) {
  if (type == REC_TEXT && State().CharacterCount <= 0) return 1;
  if (!g_Write.compacting && type != REC_GROUP_END && type != REC_EMPTY) StampRenew();
  return WriteRecord(type, true);
}

TARVO_EXPORT int32_t PasteRecordAppend(int32_t type) {
  DrawingDataAdress(0);
  return WriteRecord(type, false);
}

TARVO_EXPORT void SetWriteLayer(int32_t layer) {
  g_Write.layer = static_cast<uint8_t>(layer);
  g_Write.grafikType = State().GrafikType;
  StampFresh();
}

TARVO_EXPORT void SetWriteLayer_KeepGType(int32_t layer) { g_Write.layer = static_cast<uint8_t>(layer); }

TARVO_EXPORT int32_t GetWriteLayer(void) { return g_Write.layer; }

TARVO_EXPORT int32_t SetWriteGrafikType(int32_t graphicType) {
  const int32_t previous = State().GrafikType;
  State().GrafikType = graphicType;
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
      int32_t total = 0;
      std::memcpy(&total, Live().GroupHeaderBuffer, 4);
      keptGroupEnd = current + total - GROUP_END_RECORD_SIZE;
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
        int32_t total = 0;
        std::memcpy(&total, Live().GroupHeaderBuffer, 4);
        keptGroupEnd = current + total - GROUP_END_RECORD_SIZE;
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
