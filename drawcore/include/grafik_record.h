// Byte layouts of the drawing database: the element record (`GrafikRecord`) with its
// stamp block and payloads, the attribute blocks that every module passes by pointer,
// and the database element group header. All little-endian, packed, shared by every
// deliverable and by the drawing, block and clipboard files.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// Record types.
enum : uint8_t {
  REC_TERMINATOR = 0,
  REC_POINT_SYMBOL = 1,
  REC_POLYLINE = 2,
  REC_ARC = 3,
  REC_SYMBOL = 4,
  REC_TEXT = 5,
  REC_FILLED_POLYLINE = 6,
  REC_FILLED_ARC = 7,
  REC_PICTURE = 8,
  REC_ELLIPSE = 21,
  REC_FILLED_ELLIPSE = 22,
  REC_CHARACTERISTIC = 247,
  REC_GROUP_START = 248,
  REC_GROUP_END = 249,
  REC_EMPTY = 250,
};

// The 11-byte header that starts every record; the record ends with an int16 copy of
// `length`, so that records can be walked backwards.
struct [[gnu::packed]] GrafikRecord {
  int16_t length;        // 13 + stamp size + payload size
  uint8_t layer;         // 1..255
  uint8_t type;
  int32_t grafikType;    // application tag
  uint8_t live;          // 1 live, 0 deleted
  int16_t stampSize;     // 0 or 90
};
static_assert(sizeof(GrafikRecord) == 11);
static_assert(offsetof(GrafikRecord, layer) == 2);
static_assert(offsetof(GrafikRecord, type) == 3);
static_assert(offsetof(GrafikRecord, grafikType) == 4);
static_assert(offsetof(GrafikRecord, live) == 8);
static_assert(offsetof(GrafikRecord, stampSize) == 9);

#define GRAFIK_RECORD_OVERHEAD 13   // header and trailing length
#define STAMP_BLOCK_SIZE 90

// Who made a record and who changed it last.
struct [[gnu::packed]] StampBlock {
  uint8_t one;               // 1
  uint8_t size;              // 90
  char creator[36];
  uint8_t created[8];        // FILETIME, UTC
  char modifier[36];
  uint8_t modified[8];       // FILETIME, UTC
};
static_assert(sizeof(StampBlock) == 90);
static_assert(offsetof(StampBlock, creator) == 2);
static_assert(offsetof(StampBlock, created) == 38);
static_assert(offsetof(StampBlock, modifier) == 46);
static_assert(offsetof(StampBlock, modified) == 82);

// Attribute blocks (the work area's and every module's). Records keep only the low
// byte of each int32 field.
struct [[gnu::packed]] LineAttrib {
  int32_t lineType;   // 0..7 pens, 32.. patterns of the line pattern file
  int32_t color;      // 0..32
  int32_t width;      // 0..7
};
static_assert(sizeof(LineAttrib) == 12);

struct [[gnu::packed]] TextAttrib {
  int32_t color;
  int32_t italic;
  int32_t bold;
  int32_t underline;
  int32_t alignment;      // 0..8, 3 x 3 grid from bottom left
  int32_t paperSize;
  uint8_t opaque;
  uint8_t keepUpsideDown;
  uint8_t fontSlot;       // 0..7
  uint8_t translation;
  double width;
  double height;
  double angle;           // degrees, counterclockwise
};
static_assert(sizeof(TextAttrib) == 52);
static_assert(offsetof(TextAttrib, opaque) == 24);
static_assert(offsetof(TextAttrib, fontSlot) == 26);
static_assert(offsetof(TextAttrib, width) == 28);
static_assert(offsetof(TextAttrib, angle) == 44);

struct [[gnu::packed]] SymbolAttrib {
  int32_t kind;       // 0..5
  int32_t number;     // 1..36
  int32_t lineType;
  int32_t color;
  int32_t width;
  double sizeX;
  double sizeY;
};
static_assert(sizeof(SymbolAttrib) == 36);
static_assert(offsetof(SymbolAttrib, sizeX) == 20);
static_assert(offsetof(SymbolAttrib, sizeY) == 28);

struct [[gnu::packed]] BrushAttrib {
  int32_t kind;       // 0 solid, 1 hatch, 2 bitmap pattern, 3 background
  int32_t color;
  int32_t pattern;
  int32_t arcFillMode;  // 1 sector, else chord
};
static_assert(sizeof(BrushAttrib) == 16);

// A dimension style: stored whole as a characteristic item of every dimension group,
// so its layout is part of the drawing file. Lengths are paper millimetres.
struct [[gnu::packed]] DimensionStyle {
  LineAttrib dimensionLine;
  LineAttrib extensionLine;
  TextAttrib text;
  SymbolAttrib arrow;         // its two sizes are the arrow size
  int32_t decimals;           // 0..5
  double textDistance;        // gap between the dimension line and its text
  double rowSpacing;          // between stacked dimension lines
  double extensionOffset;     // extension lines past the dimension line, short of the point
  double overrun;             // dimension line past the outer extension lines
  uint8_t flag148;
  uint8_t paperMillimetres;   // the settings dialog shows lengths in paper mm
  uint8_t keepMeasuredPoints; // extension lines end at the measured objects
  uint8_t flags151;
};
static_assert(sizeof(DimensionStyle) == 152);
static_assert(offsetof(DimensionStyle, text) == 24);
static_assert(offsetof(DimensionStyle, arrow) == 76);
static_assert(offsetof(DimensionStyle, decimals) == 112);
static_assert(offsetof(DimensionStyle, extensionLine) == 12);
static_assert(offsetof(DimensionStyle, textDistance) == 116);
static_assert(offsetof(DimensionStyle, rowSpacing) == 124);
static_assert(offsetof(DimensionStyle, extensionOffset) == 132);
static_assert(offsetof(DimensionStyle, overrun) == 140);
static_assert(offsetof(DimensionStyle, flag148) == 148);
static_assert(offsetof(DimensionStyle, paperMillimetres) == 149);
static_assert(offsetof(DimensionStyle, keepMeasuredPoints) == 150);
static_assert(offsetof(DimensionStyle, flags151) == 151);

// The arc: bounding rectangle corners, then start and end points.
struct [[gnu::packed]] ArcBlock {
  double x1, y1, x2, y2;
  double startX, startY;
  double endX, endY;
};
static_assert(sizeof(ArcBlock) == 64);

struct [[gnu::packed]] EllipseBlock {
  int32_t flags;        // bit 0: elliptic arc
  double centerX;
  double centerY;
  double semiAxisA;
  double axisRatio;     // b / a
  double rotation;      // radians
  double startAngle;
  double endAngle;
};
static_assert(sizeof(EllipseBlock) == 60);
static_assert(offsetof(EllipseBlock, centerX) == 4);

struct [[gnu::packed]] PictureBlock {
  char name[21];
  double width;
  double height;
  double refX;
  double refY;
  double angle;
  char nameCopy[21];
  double unrotatedWidth;
  double unrotatedHeight;
  double extraX;          // carried unchanged
  double extraY;
  uint8_t tail[8];        // carried unchanged
};
static_assert(sizeof(PictureBlock) == 122);
static_assert(offsetof(PictureBlock, width) == 21);
static_assert(offsetof(PictureBlock, angle) == 53);
static_assert(offsetof(PictureBlock, nameCopy) == 61);
static_assert(offsetof(PictureBlock, unrotatedWidth) == 82);
static_assert(offsetof(PictureBlock, extraX) == 98);
static_assert(offsetof(PictureBlock, tail) == 114);

// The earlier short picture record (record length at most 134).
struct [[gnu::packed]] PictureBlockShort {
  char name[14];
  double width;
  double height;
  double refX;
  double refY;
};
static_assert(sizeof(PictureBlockShort) == 46);
#define PICTURE_SHORT_RECORD_LIMIT 134

// Payloads, offsets from the first byte after the stamp block.
struct [[gnu::packed]] SymbolPayload {        // types 1 and 4
  uint8_t color;
  uint8_t lineType;
  uint8_t width;
  uint8_t kind;
  uint8_t number;
  double sizeX;
  double sizeY;
  double angle;
  double x;
  double y;
};
static_assert(sizeof(SymbolPayload) == 45);
static_assert(offsetof(SymbolPayload, sizeX) == 5);
static_assert(offsetof(SymbolPayload, x) == 29);

struct [[gnu::packed]] PolylinePayloadHead {  // type 2, followed by the points
  uint8_t count;
  uint8_t color;
  uint8_t lineType;
  uint8_t width;
};
static_assert(sizeof(PolylinePayloadHead) == 4);

struct [[gnu::packed]] ArcPayload {           // type 3
  uint8_t color;
  uint8_t lineType;
  uint8_t width;
  ArcBlock arc;
};
static_assert(sizeof(ArcPayload) == 67);

struct [[gnu::packed]] TextPayloadHead {      // type 5, followed by the characters
  uint8_t count;
  uint8_t color;
  uint8_t italic;
  uint8_t boldAndMark;        // bit 0 bold, bits 1..6 translation mark
  uint8_t flags;              // bit 0 underline, 1 paper size, 2 opaque, 3 keep upside down, 4..7 font slot
  uint8_t alignment;
  double width;
  double height;
  double angle;
  double x;
  double y;
};
static_assert(sizeof(TextPayloadHead) == 46);
static_assert(offsetof(TextPayloadHead, width) == 6);
static_assert(offsetof(TextPayloadHead, x) == 30);

struct [[gnu::packed]] FilledPolylinePayloadHead {  // type 6, followed by the points
  uint8_t count;
  uint8_t kind;
  uint8_t color;
  uint8_t pattern;
};
static_assert(sizeof(FilledPolylinePayloadHead) == 4);

struct [[gnu::packed]] FilledArcPayload {     // type 7
  uint8_t kind;
  uint8_t color;
  uint8_t pattern;
  uint8_t arcFillMode;
  ArcBlock arc;
};
static_assert(sizeof(FilledArcPayload) == 68);

struct [[gnu::packed]] EllipsePayload {       // type 21
  uint8_t color;
  uint8_t lineType;
  uint8_t width;
  EllipseBlock ellipse;
};
static_assert(sizeof(EllipsePayload) == 63);

struct [[gnu::packed]] FilledEllipsePayload { // type 22
  uint8_t kind;
  uint8_t color;
  uint8_t pattern;
  uint8_t arcFillMode;
  EllipseBlock ellipse;
};
static_assert(sizeof(FilledEllipsePayload) == 64);

struct [[gnu::packed]] GroupEndPayload {      // type 249
  int32_t groupLength;
};
static_assert(sizeof(GroupEndPayload) == 4);

// Payload of a group start (type 248), followed by the item area.
struct [[gnu::packed]] DbElemHeader {
  int32_t totalLength;        // group start to group end inclusive
  int16_t itemAreaLength;
  int16_t itemCount;
  double frame[4];            // x1, y1, x2, y2
  double reference[2];
  double angle;
  double corners[8];          // (x1,y1) (x2,y1) (x2,y2) (x1,y2)
  char name[50];
  char code1[9];
  char code2[9];
};
static_assert(sizeof(DbElemHeader) == 196);
static_assert(offsetof(DbElemHeader, frame) == 8);
static_assert(offsetof(DbElemHeader, reference) == 40);
static_assert(offsetof(DbElemHeader, angle) == 56);
static_assert(offsetof(DbElemHeader, corners) == 64);
static_assert(offsetof(DbElemHeader, name) == 128);
static_assert(offsetof(DbElemHeader, code1) == 178);
static_assert(offsetof(DbElemHeader, code2) == 187);

// A characteristic item of a group, and the payload of a characteristic record (247).
struct [[gnu::packed]] JellItemHead {
  int16_t length;             // data length + 52
  char name[50];
};
static_assert(sizeof(JellItemHead) == 52);

#pragma pack(pop)

#define DB_ELEM_HEADER_SIZE 196
#define GROUP_END_RECORD_SIZE 17
#define JELL_ITEM_HEAD_SIZE 52
#define MAX_POLYLINE_POINTS 255
#define MAX_WORK_POINTS 256
#define MAX_TEXT_CHARS 128
#define MAX_RECORD_TEXT_CHARS 127

static_assert(sizeof(StampBlock) == STAMP_BLOCK_SIZE);
static_assert(sizeof(DbElemHeader) == DB_ELEM_HEADER_SIZE);
static_assert(sizeof(JellItemHead) == JELL_ITEM_HEAD_SIZE);
static_assert(sizeof(GrafikRecord) + sizeof(GroupEndPayload) + 2 == GROUP_END_RECORD_SIZE);
static_assert(sizeof(GrafikRecord) + 2 == GRAFIK_RECORD_OVERHEAD);
