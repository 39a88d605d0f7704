// Text blocks: a multi-line, tabulated, optionally word-wrapped text with margins, an
// optional frame and pointer, stored as one database-element group "TextBlokk" whose
// texts and frame are generated from three characteristic items. The records, the
// generation, the state files of the last-used attributes and the templates, and the
// commands and dialogs that make and edit blocks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "grafik_record.h"
#include "tarvo_export.h"
#include "win32.h"

#define TEXT_BLOKK_GROUP "TextBlokk"
#define TEXT_BLOKK_ATTRIB_ITEM "TextBlokkAttributumV8.20"
#define TEXT_BLOKK_POINT_ITEM "TextBlokkPointV8.20"
#define TEXT_BLOKK_TEXT_ITEM "TextBlokkTextV8.20"
#define TEXT_BLOKK_STATE_HEADER "TarvoCAD V8.20"
#define TEXT_BLOKK_HEADER_SIZE 15
#define TEXT_BLOKK_MAX_TEXT 4095
#define TEXT_BLOKK_MAX_TEMPLATES 16
#define TEXT_BLOKK_GRAPHIC_TYPE 512

#pragma pack(push, 1)
struct [[gnu::packed]] TextBlokkTab {
  double step;
  int32_t kind;  // 0 start, 1 centre, 2 end, 3 decimal point, 4 decimal comma
};
static_assert(sizeof(TextBlokkTab) == 12);

// "TextBlokkAttributumV8.20". Lengths in drawing units (unit mode 0) or the other unit.
struct [[gnu::packed]] TextBlokkAttrib {
  int32_t unitMode;
  TextAttrib text;  // position = alignment, size-unit mode = paperSize, G = width, H = height
  int32_t wordWrap;
  double width;
  double indent;  // negative: the following lines are indented
  double lineGap;
  double spaceBefore;
  double spaceAfter;
  int32_t outline;
  int32_t fill;
  int32_t pointer;
  LineAttrib outlineLine;
  double marginLeft;
  double marginRight;
  double marginTop;
  double marginBottom;
  int32_t reserved;
  TextBlokkTab tabs[10];  // the engine uses the first
  BrushAttrib fillAttrib;
  uint8_t rounded;
  double radius;
  uint8_t reserved2[39];
  int16_t kept;
};
static_assert(sizeof(TextBlokkAttrib) == 346);
static_assert(offsetof(TextBlokkAttrib, text) == 4);
static_assert(offsetof(TextBlokkAttrib, wordWrap) == 56);
static_assert(offsetof(TextBlokkAttrib, width) == 60);
static_assert(offsetof(TextBlokkAttrib, indent) == 68);
static_assert(offsetof(TextBlokkAttrib, lineGap) == 76);
static_assert(offsetof(TextBlokkAttrib, spaceBefore) == 84);
static_assert(offsetof(TextBlokkAttrib, spaceAfter) == 92);
static_assert(offsetof(TextBlokkAttrib, outline) == 100);
static_assert(offsetof(TextBlokkAttrib, fill) == 104);
static_assert(offsetof(TextBlokkAttrib, pointer) == 108);
static_assert(offsetof(TextBlokkAttrib, outlineLine) == 112);
static_assert(offsetof(TextBlokkAttrib, marginLeft) == 124);
static_assert(offsetof(TextBlokkAttrib, marginBottom) == 148);
static_assert(offsetof(TextBlokkAttrib, reserved) == 156);
static_assert(offsetof(TextBlokkAttrib, tabs) == 160);
static_assert(offsetof(TextBlokkAttrib, fillAttrib) == 280);
static_assert(offsetof(TextBlokkAttrib, rounded) == 296);
static_assert(offsetof(TextBlokkAttrib, radius) == 297);
static_assert(offsetof(TextBlokkAttrib, reserved2) == 305);
static_assert(offsetof(TextBlokkAttrib, kept) == 344);

// "TextBlokkPointV8.20".
struct [[gnu::packed]] TextBlokkPoint {
  int32_t keepExtent;     // generation without marks leaves the paste buffer's extent
  double refX;
  double refY;
  int32_t defaultTarget;  // 1: the pointer 10 % beyond the frame's far corner
  double targetX;         // relative to the reference point
  double targetY;
  int32_t graphicType;
  int32_t textLength;
};
static_assert(sizeof(TextBlokkPoint) == 48);
static_assert(offsetof(TextBlokkPoint, defaultTarget) == 20);
static_assert(offsetof(TextBlokkPoint, targetX) == 24);
static_assert(offsetof(TextBlokkPoint, graphicType) == 40);
static_assert(offsetof(TextBlokkPoint, textLength) == 44);

// The template store, "TextBlokkSablon.Sta" after its header.
struct [[gnu::packed]] TextBlokkTemplates {
  int32_t count;     // 0 to 16
  int32_t selected;
  TextBlokkAttrib items[TEXT_BLOKK_MAX_TEMPLATES];
};
static_assert(sizeof(TextBlokkTemplates) == 5544);
#pragma pack(pop)

// The frame polygon: a count and up to 256 points.
struct TextBlokkPolygon {
  int32_t count;
  double points[MAX_WORK_POINTS][2];
};

// Builds the current block in the paste buffer as a "TextBlokk" group.
TARVO_EXPORT void MadeTextBlokkElem(void);
// Loads the state from the current group: 1, or 0 (warning beep) for another group.
TARVO_EXPORT int32_t ReadTextBlokkData(void);
TARVO_EXPORT void SetTextBlokkText(const char* text);
// Edits an attribute record in the attribute dialog: 1 confirmed.
TARVO_EXPORT int32_t SetTxtBlkAttr(HWND parent, TextBlokkAttrib* attrib, const char* sample);
// The frame rectangle (x0, y0, x1, y1) of a block: 1, or 0 for an empty text.
TARVO_EXPORT int32_t TxtBlkBefTeglaSzamol(TextBlokkAttrib* attrib, TextBlokkPoint* point, const char* text,
                                          double* frame4);
TARVO_EXPORT int32_t TxtBlkKeretetSzamol(TextBlokkPoint* point, TextBlokkAttrib* attrib, const double* frame4,
                                         TextBlokkPolygon* out);
// target 0 writes records, 1 the screen, 2 the virtual display, 3 both; marks 1 the
// preview marks.
TARVO_EXPORT int32_t TxtBlkGrafikaGen(TextBlokkAttrib* attrib, TextBlokkPoint* point, const char* text,
                                      int32_t marks, int32_t target);
TARVO_EXPORT void TxtBlkSampleDraw(HWND dialog, int32_t controlId, TextBlokkAttrib* attrib, const char* text);
TARVO_EXPORT int32_t TxtBlkFejlecGen(void);
// mode 0 reads the state files and the text, 1 writes them.
TARVO_EXPORT void TextBlokkStateSave(int32_t mode);
// 1 keeps the current attributes as the last-used ones, 0 takes them back.
TARVO_EXPORT void TextBlokkLastAttrib(int32_t flag);
// Converts a record to a unit mode: 0 when nothing changed.
TARVO_EXPORT int32_t TextBlokkUnitConvert(TextBlokkAttrib* attrib, int32_t mode);
// The defaults of a new attribute record.
TARVO_EXPORT void TextBlokkAttribDefaults(TextBlokkAttrib* out);
// The state of the text-block module: current, last-used and template records.
TARVO_EXPORT TextBlokkAttrib* TextBlokkCurrentAttrib(void);
TARVO_EXPORT TextBlokkAttrib* TextBlokkLastUsedAttrib(void);
TARVO_EXPORT TextBlokkPoint* TextBlokkCurrentPoint(void);
TARVO_EXPORT TextBlokkTemplates* TextBlokkTemplateStore(void);
TARVO_EXPORT const char* TextBlokkCurrentText(void);

// Commands.
TARVO_EXPORT int32_t MadeTextBlokk(HWND parent, int32_t buttonId);
TARVO_EXPORT int32_t TxtBlkAttrDlg(HWND parent, int32_t defaults);
// Turns the selected texts into one block at the selection's reference point: 0 done,
// 1 nothing selected.
TARVO_EXPORT int32_t TextBlokkFromSelection(void);
// Turns one text into a block at (x, y): 0 done, 1 when it is no text or empty.
TARVO_EXPORT int32_t TextBlokkFromText(int32_t address, double x, double y);
// Edits the current block in the text dialog and replaces it at (x, y) and the angle;
// with loaded only the dialog runs on the state the caller loaded. 1 done.
TARVO_EXPORT int32_t TextBlokkModify(HWND parent, double x, double y, double angle, int32_t loaded);
// Moves the pointer target of the block whose group starts at the address: 1 started,
// 0 refused (no text block, or a block without pointer: a warning beep).
TARVO_EXPORT int32_t TextBlokkPointerMove(int32_t groupAddress);
// The block whose group was read: mode 0 keeps its attributes as the current ones,
// mode 1 builds it again in the paste buffer with the current attributes. 1 done, 0
// when the group is no text block.
TARVO_EXPORT int32_t TextBlokkSelectionRebuild(int32_t mode);
TARVO_EXPORT void TextBlokkSampleTextLoad(void);
