// The contact mirror: its settings, dialog, the three scopes and the writers.
#include "raster/connections/contact_mirror.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "base_state.h"
#include "block_dialogs.h"
#include "command_sequencer.h"
#include "cp1250.h"
#include "frame/frame_utils.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "moduleentry/progress_dialogs.h"
#include "frame/segment_readers.h"
#include "frame/user_settings.h"
#include "frame/worker.h"
#include "logical/logical_page.h"
#include "message_box.h"
#include "paste_buffer.h"
#include "plans/symbol_data.h"
#include "point_input.h"
#include "raster/raster_command_ids.h"
#include "record_api.h"
#include "rubber_bands.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "stores/symbol_data_record.h"
#include "symbols/symbol_load.h"
#include "toolbar_state.h"
#include "user_transform.h"
#include "view.h"
#include "volmarkmain.h"
#include "win32_user.h"
#include "window_redraw.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace raster {

namespace {

constexpr int32_t kCommand = IDM_RASTER_CONTACT_MIRROR;
constexpr int32_t kAnyLiveRecord = 252;
// Selector passed to get_record_adress to ask for the address of the record the walk stands on; it
// is not an address itself.
constexpr int32_t kCurrentAddress = 1002;
constexpr uint32_t kOccupiedBit = 1u << 0;
constexpr uint32_t kOriginBit = 1u << 17;
constexpr uint32_t kBoxBit = 0x400000;
// Number of part slots used here. Part numbers taken from the page run from 1 to 248, while
// indices into the symbol array run from 0 to 247.
constexpr int kLastPart = 248;
constexpr int kSymbolUnit = 4;
constexpr int kFirstCornerPrompt = 37, kSecondCornerPrompt = 38;
constexpr int kAllPagesDone = 151;
constexpr int32_t kDoneMessage = 114;
// One limit serves both the stored settings and the dialog, so a real value accepted in the dialog
// also lies within the range used at the next read.
constexpr double kLimit = 420.0;

// These section names, like the key strings below, identify values already stored for the user.
// Renaming one makes the old value unreachable, and the setting falls back to its default.
constexpr char kMirrorSection[] = "TukorBeallitas";
constexpr char kTypeSection[] = "TipusBeallitas";
constexpr char kDataSection[] = "AdatBeallitas";
constexpr char kContactSection[] = "ErintkezoBeallitas";
constexpr char kReferenceSection[] = "ReferenciaBeallitas";

// The real settings: their section, key and field.
struct RealSetting {
  const char* section;
  const char* key;
  double ContactMirrorSettings::*field;
};
// Reading and writing both walk this table, so a row added here is loaded and saved without
// further code. Each key must stay unique within its section.
const RealSetting kReals[] = {
    {kTypeSection, "Tipus_X", &ContactMirrorSettings::tipusX},
    {kTypeSection, "Tipus_Y", &ContactMirrorSettings::tipusY},
    {kDataSection, "Adat_X", &ContactMirrorSettings::adatX},
    {kDataSection, "Adat_Y", &ContactMirrorSettings::adatY},
    {kDataSection, "Adat_YM", &ContactMirrorSettings::adatYM},
    {kContactSection, "Erintkezo_X", &ContactMirrorSettings::erintkezoX},
    {kContactSection, "Erintkezo_Y", &ContactMirrorSettings::erintkezoY},
    {kReferenceSection, "RefText_X", &ContactMirrorSettings::refTextX},
    {kReferenceSection, "RefText_Y", &ContactMirrorSettings::refTextY},
    {kReferenceSection, "RefPoz", &ContactMirrorSettings::refPoz},
    {kReferenceSection, "RefDelta", &ContactMirrorSettings::refDelta},
};

// The texts shown in the sample and the progress box, with built-in defaults. An empty result from
// ElSysString leaves the default in place. The flag covers only the two worker texts, since data
// and page are asked for again at every command.
struct Texts {
  bool loaded = false;
  char data[16] = "Adat...";
  char page[16] = "lap...";
  char loading[24] = "Lap betöltés!....";
  char storing[24] = "Lap mentés!....";
};
// The accented defaults go through the _cp literal because the ANSI window calls that show them
// expect code page bytes. The other two texts are plain ASCII and need no conversion.
Texts& T() {
  static Texts texts = [] {
    Texts t;
    std::snprintf(t.loading, sizeof t.loading, "%s", "Lap betöltés!...."_cp.c_str());
    std::snprintf(t.storing, sizeof t.storing, "%s", "Lap mentés!...."_cp.c_str());
    return t;
  }();
  return texts;
}

// Holds the settings as last read or written, next to the live ones. The write needs both states,
// and the read flag keeps a second command from loading over the live settings.
struct SettingsCopy {
  ContactMirrorSettings saved;
  bool read = false;
};
SettingsCopy& Saved() {
  static SettingsCopy copy;
  return copy;
}

// Atomic because the page worker sets and clears it on its own thread while ContactMirrorAllPages
// tests it from the command side.
std::atomic<int32_t>& WalkRunning() {
  static std::atomic<int32_t> running{0};
  return running;
}

TextAttrib DataDefaults() {
  TextAttrib a{};
  a.color = 5;
  a.alignment = 3;
  a.paperSize = 1;
  a.width = 1.75;
  a.height = 3.0;
  return a;
}

// Writes one text into the drawing buffer selected at the moment, so the caller must have chosen
// the page buffer first. The graphic type stamped on the record is what ContactMirrorDelete later
// finds it by; a text written without it would stay behind when the mirror is renewed.
void TextWrite(const TextAttrib& group, int32_t graphicType, double x, double y, const char* text, int alignment = 3) {
  // Empty texts leave no record, which lets callers blank a line simply by clearing its first
  // character.
  if (!text || !text[0]) return;
  TextAttrib attrib = group;
  attrib.alignment = alignment;
  const int32_t layer = GetWriteLayer();
  SetWriteLayer(kMirrorLayer);
  // The graphic type is a global write state like the layer. It goes back to 0 after the record,
  // otherwise whatever is drawn next would carry the mirror's mark and be deleted with it.
  SetWriteGrafikType(graphicType);
  TextRecordWrite(&attrib, x, y, attrib.angle, 0, text);
  SetWriteGrafikType(0);
  SetWriteLayer(layer);
}

uint32_t Word(int plane, int32_t column, int32_t row) {
  return static_cast<uint32_t>(logical::LogicalWord(plane, column, row));
}

// The index is zero-based and clamped to 0..247, so an index out of range reads the nearest end
// slot and never memory outside the array. Slot 0 belongs to part number 1.
const ApparatusSymbolRecord& Part(int index) { return Apparatus().symbols.symbol[std::clamp(index, 0, kLastPart - 1)]; }

// The x and y limits of a part's extent relative to its raster point.
void PartExtent(int index, double* xMax, double* yMiddle) {
  // The reference points into the shared apparatus store, so it describes the device that was read
  // last.
  const ApparatusSymbolRecord& part = Part(index);
  float frame[4];
  // Opposite corners come in no fixed order, hence the max and the mean. A frame of {-5, -8, 5, 4}
  // gives xMax 5 and yMiddle -2, the middle of the right edge, where the texts are anchored.
  std::memcpy(frame, part.frame, sizeof frame);
  *xMax = std::max(frame[0], frame[2]);
  *yMiddle = (static_cast<double>(frame[1]) + frame[3]) / 2.0;
}

// The edges belong to the area. The comparison needs x1 <= x2 and y1 <= y2, which
// ContactMirrorAreaStep ensures by sorting the corners.
bool InArea(double x, double y) {
  const MirrorArea& a = CurrentMirrorArea();
  return x >= a.x1 && x <= a.x2 && y >= a.y1 && y <= a.y2;
}

// Whether the record read last touches the rectangle.
bool RecordTouchesArea(uint8_t type) {
  // The getters take the data of the record loaded last, so record_data_read must have run for
  // this same type. Texts and symbols are judged by their insertion point, not by the space they
  // cover.
  switch (type) {
    case REC_TEXT: {
      TextAttrib attrib{};
      int32_t count = 0;
      double position[2] = {};
      char text[260];
      GetText(&attrib, &count, position, text);
      return InArea(position[0], position[1]);
    }
    case REC_SYMBOL: {
      SymbolAttrib attrib{};
      double position[2] = {}, angle = 0;
      GetSymbol(&attrib, position, &angle);
      return InArea(position[0], position[1]);
    }
    case REC_POLYLINE:
    case REC_FILLED_POLYLINE: {
      LineAttrib attrib{};
      int32_t count = 0;
      // Room for 4096 x,y pairs, 64 KB of doubles, kept on the heap to spare the stack.
      std::vector<double> points(2 * 4096);
      GetLine(&attrib, &count, points.data());
      count = std::clamp(count, 0, 4096);
      // Only the vertices are tested. A line that crosses the rectangle with no vertex inside it
      // does not count as touching.
      for (int32_t i = 0; i < count; ++i)
        if (InArea(points[2 * i], points[2 * i + 1])) return true;
      return false;
    }
    case REC_ARC:
    case REC_FILLED_ARC: {
      LineAttrib attrib{};
      double arc[8] = {};
      GetArc(&attrib, arc);
      // The arc data is tested as four x,y pairs, and one pair inside the area is enough.
      for (int i = 0; i < 4; ++i)
        if (InArea(arc[2 * i], arc[2 * i + 1])) return true;
      return false;
    }
    // Other record types never count as inside, so a delete limited to an area leaves them alone.
    default:
      return false;
  }
}

// Loads the device of a cell into the shared apparatus store. The text and drawing functions take
// no device argument and work from that store, so they may run only after this returned true. A
// cell without an element number, a failed read and a device with no symbols all give false.
bool ReadDevice(int32_t column, int32_t row) {
  const int element = logical::LogicalCellElementNumber(column, row);
  if (element <= 0) return false;
  if (ApparatusRecordRead(FieldUnit().unit, element, 1, 0) != 0) return false;
  return Apparatus().record.symbolCount > 0;
}

// The cast makes the byte signed whatever the compiler's plain char is. '-' is 45 and counts as
// set; a space is 32 and does not; bytes from 0x80 upwards become negative and do not either.
bool DesignationCharSet(char c) { return static_cast<int8_t>(c) > 32; }

// Queues the input steps in the order they are to run: the first corner, the second with a rubber
// rectangle, then the step that uses both. Nothing is drawn or deleted here; that waits for
// ContactMirrorAreaStep.
void AreaStart() {
  ProcessClear();
  ProcessItem(Point, nullptr, kFirstCornerPrompt, nullptr, 11);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(Point, rubber_rect, kSecondCornerPrompt, nullptr, 11);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(ContactMirrorAreaStep, nullptr, 0, nullptr, 0);
  PressedToolBar(kCommand);
  CommandProcessing();
}

// The old mirror is removed before the scans, since their records carry the same graphic types and
// would otherwise be deleted as well. The area flag limits both the delete and the scans to the
// current rectangle.
void ProcessPage(int area) {
  const ContactMirrorSettings& s = CurrentContactMirrorSettings();
  ContactMirrorDelete(area);
  // A nonzero vegrehajtas means delete only. ContactMirrorDelete has already marked the buffer
  // changed if it removed something, so nothing more is due.
  if (s.vegrehajtas) return;
  if (s.tukorMade) ContactMirrorPageScan(area, 0);
  ContactMirrorPageScan(area, 1);
  logical::LogicalPageMarkChanged();
  if (RecordBufferDesc* desc = DrawingDataAdress(1); desc && desc->position) desc->position->changed = 1;
}

}  // namespace

ContactMirrorSettings& CurrentContactMirrorSettings() {
  static ContactMirrorSettings settings = [] {
    ContactMirrorSettings s;
    return s;
  }();
  return settings;
}

MirrorArea& CurrentMirrorArea() {
  static MirrorArea area;
  return area;
}

// Builds a fresh settings object and assigns it as a whole, so fields not named here return to the
// initial values of the struct. The live object stays at its address, and references held by
// callers remain valid.
void ContactMirrorDefaults() {
  ContactMirrorSettings s;
  s.typeAttrib = TextAttrib{};
  s.typeAttrib.color = 2;
  s.typeAttrib.bold = 1;
  s.typeAttrib.alignment = 3;
  s.typeAttrib.paperSize = 1;
  s.typeAttrib.width = 2.0;
  s.typeAttrib.height = 4.0;
  s.dataAttrib = s.contactAttrib = s.referenceAttrib = DataDefaults();
  CurrentContactMirrorSettings() = s;
}

// Loads the stored values once per run; later calls return at once and keep what the user has
// changed since.
void ContactMirrorSettingsRead() {
  SettingsCopy& copy = Saved();
  if (copy.read) return;
  copy.read = true;
  ContactMirrorDefaults();
  ContactMirrorSettings& s = CurrentContactMirrorSettings();
  ContactMirrorSettings& v = copy.saved;
  // The defaults go into both copies before the reads, so every field has a defined value whatever
  // the store holds.
  v = s;
  SettingIntRead(kMirrorSection, "TukorMade", &s.tukorMade, &v.tukorMade, 0, 1);
  SettingIntRead(kMirrorSection, "TipusMade", &s.tipusMade, &v.tipusMade, 0, 1);
  SettingIntRead(kMirrorSection, "AdatMade", &s.adatMade, &v.adatMade, 0, 1);
  SettingIntRead(kMirrorSection, "Grafika", &s.grafika, &v.grafika, 0, 1);
  SettingIntRead(kMirrorSection, "Uzenet", &s.uzenet, &v.uzenet, 0, 1);
  SettingIntRead(kMirrorSection, "Vegrehajtas", &s.vegrehajtas, &v.vegrehajtas, 0, 1);
  SettingIntRead(kMirrorSection, "Hatokor", &s.hatokor, &v.hatokor, 0, 2);
  // The virtual screen spans all monitors, and its origin is negative when one stands left of or
  // above the primary. With left -1920 and width 3840, the allowed x range is -1920 to 1920.
  const int32_t left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  SettingIntRead(kMirrorSection, "MuveletPoint_X", &s.pointX, &v.pointX, left, left + GetSystemMetrics(SM_CXVIRTUALSCREEN));
  SettingIntRead(kMirrorSection, "MuveletPoint_Y", &s.pointY, &v.pointY, top, top + GetSystemMetrics(SM_CYVIRTUALSCREEN));
  TextAttribSettingsRead(kTypeSection, &s.typeAttrib, &v.typeAttrib);
  TextAttribSettingsRead(kDataSection, &s.dataAttrib, &v.dataAttrib);
  TextAttribSettingsRead(kContactSection, &s.contactAttrib, &v.contactAttrib);
  TextAttribSettingsRead(kReferenceSection, &s.referenceAttrib, &v.referenceAttrib);
  for (const RealSetting& r : kReals) SettingDoubleRead(r.section, r.key, &(s.*r.field), &(v.*r.field), -kLimit, kLimit);
}

// Hands each setter the previous value together with the live one. The order differs between the
// families of calls in no way: the saved copy comes first, the live value second.
void ContactMirrorSettingsWrite() {
  ContactMirrorSettings& s = CurrentContactMirrorSettings();
  ContactMirrorSettings& v = Saved().saved;
  struct Int { const char* key; int32_t ContactMirrorSettings::*field; };
  static const Int kInts[] = {{"TukorMade", &ContactMirrorSettings::tukorMade},
                              {"TipusMade", &ContactMirrorSettings::tipusMade},
                              {"AdatMade", &ContactMirrorSettings::adatMade},
                              {"Grafika", &ContactMirrorSettings::grafika},
                              {"Uzenet", &ContactMirrorSettings::uzenet},
                              {"Vegrehajtas", &ContactMirrorSettings::vegrehajtas},
                              {"Hatokor", &ContactMirrorSettings::hatokor},
                              {"MuveletPoint_X", &ContactMirrorSettings::pointX},
                              {"MuveletPoint_Y", &ContactMirrorSettings::pointY}};
  for (const Int& i : kInts) SettingIntWrite(kMirrorSection, i.key, v.*i.field, s.*i.field);
  TextAttribSettingsWrite(kTypeSection, &v.typeAttrib, &s.typeAttrib);
  TextAttribSettingsWrite(kDataSection, &v.dataAttrib, &s.dataAttrib);
  TextAttribSettingsWrite(kContactSection, &v.contactAttrib, &s.contactAttrib);
  TextAttribSettingsWrite(kReferenceSection, &v.referenceAttrib, &s.referenceAttrib);
  for (const RealSetting& r : kReals) SettingDoubleWrite(r.section, r.key, v.*r.field, s.*r.field);
  // The live values become the saved ones only after the last write, because the calls above still
  // need the previous state.
  v = s;
}

// Builds the page/field reference of a part. With page 4, firstPage 10 and column 12 the text is
// "14/3": 4 + 10, and 12 / 5 + 1 in whole numbers, so five columns form one field. A placed value
// of 1 or less gives " -".
void ContactMirrorReferenceText(int part, char* out, size_t size) {
  const ApparatusSymbolRecord& record = Part(part);
  const int16_t placed = record.placed;
  if (placed <= 1) {
    std::snprintf(out, size, " -");
    return;
  }
  const int16_t page = record.page, column = record.column;
  std::snprintf(out, size, "%i/%i", page + PageList().firstPage, column / 5 + 1);
}

// Writes beside a contact where its device's first part stands. The position comes from the
// contact's own extent, but the reference is taken from part 0, so the two indices differ on
// purpose.
void ContactMirrorContactReference(int part, int32_t column, int32_t row) {
  const ContactMirrorSettings& s = CurrentContactMirrorSettings();
  double x = 0, y = 0, xMax = 0, yMiddle = 0;
  GridCellToPoint(column, row, &x, &y);
  PartExtent(part, &xMax, &yMiddle);
  char text[32];
  ContactMirrorReferenceText(0, text, sizeof text);
  TextWrite(s.contactAttrib, kMirrorGraphicType, xMax + s.erintkezoX + x, yMiddle + s.erintkezoY + y, text);
}

void ContactMirrorTypeText(int32_t column, int32_t row) {
  const ContactMirrorSettings& s = CurrentContactMirrorSettings();
  double x = 0, y = 0, xMax = 0, yMiddle = 0;
  GridCellToPoint(column, row, &x, &y);
  PartExtent(0, &xMax, &yMiddle);
  char type[40] = "";
  std::memcpy(type, Apparatus().record.typeText, sizeof Apparatus().record.typeText);
  // Only the part before the first tab is shown: "AB\t12" becomes "AB".
  if (char* tab = std::strchr(type, '\t')) *tab = '\0';
  TextWrite(s.typeAttrib, kMirrorTextGraphicType, xMax + s.tipusX + x, yMiddle + s.tipusY + y, type);
}

// Writes up to three lines from the nominal text, one above the other, to the right of the first
// part.
void ContactMirrorDataTexts(int32_t column, int32_t row) {
  const ContactMirrorSettings& s = CurrentContactMirrorSettings();
  double x = 0, y = 0, xMax = 0, yMiddle = 0;
  GridCellToPoint(column, row, &x, &y);
  PartExtent(0, &xMax, &yMiddle);
  char data[64] = "";
  std::memcpy(data, Apparatus().record.nominal, sizeof Apparatus().record.nominal);
  char lines[3][64] = {};
  TabTextSplit3(data, lines[0], lines[1], lines[2]);
  const double tx = xMax + s.adatX + x, ty = yMiddle + s.adatYM + y;
  for (int i = 0; i < 3; ++i) {
    // Cuts each line to 20 characters. A lone "?" is then blanked, and TextWrite skips it, while
    // the other lines keep their places.
    lines[i][20] = '\0';
    if (std::strcmp(lines[i], "?") == 0) lines[i][0] = '\0';
    // The middle line sits at ty. With adatY 4 the three lines stand at ty + 4, ty and ty - 4; a
    // negative adatY turns the order round.
    TextWrite(s.dataAttrib, kMirrorTextGraphicType, tx, ty + s.adatY * (1 - i), lines[i]);
  }
}

// Draws the device's contacts as a stack in the column of its first part, from the bottom upwards.
// It needs the device loaded by ReadDevice, and it switches between drawing buffer 0, used to
// stage a symbol, and buffer 1, the page.
void ContactMirrorDraw(int32_t column, int32_t row) {
  const ApparatusStore& device = Apparatus();
  const int count = std::clamp<int>(device.record.symbolCount, 0, kLastPart);
  // Part 0 is the device's head and is not drawn in the stack, so a device with one symbol has
  // nothing to mirror.
  if (count <= 1) return;
  const ContactMirrorSettings& s = CurrentContactMirrorSettings();
  const ProjectSettingsRecord& settings = CurrentProjectSettings();
  double x = 0, cellY = 0;
  GridCellToPoint(column, row, &x, &cellY);
  // The stack starts at refPoz as a height on the page, not measured from the cell, so mirrors on
  // one page share a base line. Only x comes from the cell.
  double y = s.refPoz;
  TextAttrib terminalAttrib = DataDefaults();
  // Counting down puts the highest-numbered contact lowest and part 1 on top.
  for (int k = count - 1; k >= 1; --k) {
    const int16_t symbol = Part(k).symbolNumber;
    // A part without a symbol takes no room, since y is left as it was.
    if (symbol <= 0) continue;
    SymbolFrameRecordLoad(kSymbolUnit, symbol);
    // Taken by value, so the terminal places used further down do not depend on the shared record
    // staying unchanged while the drawing is loaded.
    const SymbolDataRecord frame = CurrentSymbolData();
    // Turned by 90 degrees: the frame of rotation 3.
    const double top = std::max(+frame.y1[3], +frame.y2[3]);
    // The unary plus hands std::min a temporary value instead of binding a reference to the
    // record's own field.
    const double bottom = std::min(+frame.y1[3], +frame.y2[3]);
    const double right = std::max(+frame.x1[3], +frame.x2[3]);
    // Subtracting bottom puts the lower edge of the turned frame exactly at y. With y 10, bottom
    // -3, top 4 and refDelta 2, the symbol is inserted at 13, reaches up to 17, and the next one
    // starts at 19.
    const double insertX = x, insertY = y - bottom;
    // Buffer 0 has to be empty before the symbol goes in, otherwise the previous contact would be
    // placed again with this one.
    DrawingDataAdress(0);
    grafik_layers_clear();
    RecordBufferDesc* paste = DrawingDataAdressExt(nullptr, 0);
    bool loaded = false;
    if (paste && paste->data && paste->position) {
      std::vector<uint8_t> drawing(CIRCUIT_SYMBOL_MOST_BYTES);
      const int length = CircuitSymbolLoad(kSymbolUnit, symbol, drawing.data());
      // A length no greater than the overhead holds no drawing, and one above memoryLimit would
      // overrun the buffer in the copy below. In both cases the symbol is left out, but its texts
      // and its room in the stack remain.
      if (length > GRAFIK_RECORD_OVERHEAD && length <= paste->memoryLimit) {
        std::memcpy(paste->data, drawing.data(), static_cast<size_t>(length));
        // The end position counts the record data without the fixed overhead, and reading restarts
        // at the beginning so the whole symbol is placed.
        paste->position->end = length - GRAFIK_RECORD_OVERHEAD;
        paste->position->current = 0;
        paste->position->changed = 1;
        rewind_record();
        loaded = true;
      }
    }
    if (loaded) {
      const double angle = 90.0;
      SetTranszform(0, &insertX, &insertY, &angle);
      const int32_t layer = GetWriteLayer();
      // Layer and graphic type are set around the placing, so the pasted symbol can be found and
      // deleted as part of the mirror.
      SetWriteLayer(kMirrorLayer);
      SetWriteGrafikType(kMirrorGraphicType);
      PastePlaceDraw(1, 1, 1);
      SetWriteGrafikType(0);
      SetWriteLayer(layer);
    }
    // Back to the page buffer before any text is written; this runs even when no symbol was
    // loaded, as buffer 0 was selected either way.
    DrawingDataAdress(1);
    const int points = std::clamp<int>(frame.terminalCount, 0, 16);
    for (int i = 0; i < points; ++i) {
      char name[16] = "";
      std::memcpy(name, Part(k).terminalText[i].text, sizeof Part(k).terminalText[i].text);
      // The stored name may fill its field with no terminator, so one is set right behind it.
      name[sizeof Part(k).terminalText[i].text] = '\0';
      if (!name[0]) continue;
      std::string text;
      if (DesignationCharSet(settings.designationChars[2])) text += settings.designationChars[3];
      text += name;
      // Label places are stored per rotation. Index 3 matches the frame used above, so they are
      // already turned and only need the insertion point added.
      const SymbolTextPlace place = frame.terminal[i].label[3];
      terminalAttrib.angle = place.angle;
      TextWrite(terminalAttrib, kMirrorGraphicType, insertX + place.x, insertY + place.y, text.c_str(), place.alignment);
    }
    char reference[32];
    ContactMirrorReferenceText(k, reference, sizeof reference);
    TextWrite(s.referenceAttrib, kMirrorGraphicType, right + x + s.refTextX, insertY + s.refTextY, reference);
    // The next contact rests on this one's upper edge plus the gap refDelta.
    y = insertY + top + s.refDelta;
  }
  if (s.designation) {
    std::string text;
    if (DesignationCharSet(settings.designationChars[2])) text += settings.designationChars[2];
    char designation[18] = "";
    std::memcpy(designation, device.record.designation, sizeof device.record.designation);
    text += designation;
    // After the loop y lies one gap above the last contact drawn, so the designation heads the
    // stack, 1 higher again and with alignment 1 instead of the usual 3.
    TextWrite(s.referenceAttrib, kMirrorGraphicType, x, y + 1, text.c_str(), 1);
  }
}

// Walks the live records of the page buffer and signs off those bearing a mirror graphic type
// whose switch is on. Records drawn by the user carry other types and are passed over.
void ContactMirrorDelete(int area) {
  const ContactMirrorSettings& s = CurrentContactMirrorSettings();
  DrawingDataAdress(1);
  rewind_record();
  bool deleted = false;
  for (uint8_t type = next_record(kAnyLiveRecord, 1); type != 0; type = next_record(kAnyLiveRecord, 1)) {
    const int32_t graphic = GetGrafikType();
    const bool taken = (graphic == kMirrorGraphicType && s.tukorMade) || (graphic == kMirrorTextGraphicType && s.adatMade);
    if (!taken) continue;
    // The address is fetched while the walk still stands on this record, before its data is read
    // for the area test.
    const int32_t address = get_record_adress(kCurrentAddress);
    if (area) {
      record_data_read(type);
      if (!RecordTouchesArea(type)) continue;
    }
    set_record_sign(0, address);
    deleted = true;
  }
  // The page is marked changed only if something was removed, so a delete that finds nothing does
  // not by itself cause a save.
  if (deleted) {
    if (RecordBufferDesc* desc = DrawingDataAdress(1); desc && desc->position) desc->position->changed = 1;
  }
}

// Goes through every cell of the logical page and draws what belongs to the part that starts
// there. With textMode 0 it writes stacks and contact references, with 1 the type and data texts;
// callers run it once for each.
void ContactMirrorPageScan(int area, int textMode) {
  const ContactMirrorSettings& s = CurrentContactMirrorSettings();
  for (int32_t row = 0; row < logical::kLogicalRows; ++row) {
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
      const uint32_t flags = Word(1, column, row);
      // Cheap tests on the cell words come first, because ReadDevice below has to fetch a device
      // record for every cell that passes.
      if (!(flags & kOccupiedBit) || !(flags & kOriginBit) || (Word(3, column, row) & kBoxBit)) continue;
      // The cell kind serves as the part number, counted from 1; values outside 1..248 have no
      // slot in the symbol array.
      const int part = logical::LogicalCellKind(column, row);
      if (part < 1 || part > kLastPart) continue;
      if (area) {
        double x = 0, y = 0;
        GridCellToPoint(column, row, &x, &y);
        if (!InArea(x, y)) continue;
      }
      if (!ReadDevice(column, row)) continue;
      if (!textMode) {
        // Part 1 gets the whole stack of contacts. Any other part gets only a reference back to
        // it, with the number turned into a zero-based index: part 3 is slot 2.
        if (part == 1)
          ContactMirrorDraw(column, row);
        else
          ContactMirrorContactReference(part - 1, column, row);
      } else if (part == 1) {
        if (s.tipusMade) ContactMirrorTypeText(column, row);
        if (s.adatMade) ContactMirrorDataTexts(column, row);
      }
    }
  }
}

void ContactMirrorCurrentPage() {
  ProcessPage(0);
  WindowRedraw();
}

int32_t ContactMirrorAreaStep() {
  double history[8] = {};
  const uint8_t status = GetPoint(history);
  // The prompts, the queue and the toolbar are reset before the status is looked at, so an
  // abandoned input also leaves the program ready for the next command.
  ProcessClear();
  MessageLine(kDoneMessage, ModuleResourceInstance());
  EnabledToolBarAll();
  if (status != 1) return 0;
  // The history holds the last point first: the second corner, then the first.
  MirrorArea& area = CurrentMirrorArea();
  // The corners may be picked in any order. A history of {30, 10, 5, 40} gives x from 5 to 30 and
  // y from 10 to 40.
  area.x1 = std::min(history[0], history[2]);
  area.x2 = std::max(history[0], history[2]);
  area.y1 = std::min(history[1], history[3]);
  area.y2 = std::max(history[1], history[3]);
  ProcessPage(1);
  WindowRedraw();
  return 0;
}

// Renews the mirror on every page in turn, on the worker thread. Each page is made current,
// cleaned, scanned and marked changed; at the end the page that was open at the start is shown
// again, also after a stop.
DWORD WINAPI ContactMirrorPageWorker(void*) {
  WalkRunning() = 1;
  Texts& t = T();
  if (!t.loaded) {
    t.loaded = true;
    char text[32] = "";
    // The size passed is that of the destination, which is smaller than the local buffer, so the
    // text fits when copied on.
    ElSysString(150, text, sizeof t.storing);
    if (text[0]) std::snprintf(t.storing, sizeof t.storing, "%s", text);
    text[0] = '\0';
    ElSysString(149, text, sizeof t.loading);
    if (text[0]) std::snprintf(t.loading, sizeof t.loading, "%s", text);
  }
  const ContactMirrorSettings& s = CurrentContactMirrorSettings();
  WorkerState& worker = Worker();
  HWND dialog = worker.progressDialog;
  const int start = CurrentFieldState().pageNumber;
  PageNumberRegister(start);
  const int count = PageList().currentCount;
  // Every page has three fixed steps, two around loading and one for storing, plus one for each
  // scan asked for. With both scans, ten pages make 50.
  int steps = 3;
  if (s.tukorMade && !s.vegrehajtas) ++steps;
  if ((s.tipusMade || s.adatMade) && !s.vegrehajtas) ++steps;
  worker.count = 0;
  // At least one page is counted, so the total cannot be zero when the project has no pages.
  worker.total = steps * std::max(count, 1);
  char done[128] = "";
  LoadStringA(ModuleResourceInstance(), kAllPagesDone, done, sizeof done);
  if (count <= 0) SetDlgItemTextA(dialog, kProgressInfoItem, done);
  // Pages are numbered from 1 here; firstPage is added only for display.
  for (int i = 1; i <= count && WorkerKeepRunning(); ++i) {
    char progress[64];
    std::snprintf(progress, sizeof progress, "%3i. %s", i + PageList().firstPage, t.page);
    SetDlgItemTextA(dialog, kProgressPageItem, progress);
    SetDlgItemTextA(dialog, kProgressInfoItem, t.loading);
    CurrentPageSet(i);
    if (s.grafika) {
      ViewSet();
      FastWindowRedraw();
    }
    PageProgressAdvance(1);
    // A stop is honoured here before the delete, so the page just loaded is left untouched.
    if (!WorkerKeepRunning()) break;
    PageProgressAdvance(1);
    ContactMirrorDelete(0);
    if (s.tukorMade && !s.vegrehajtas) {
      ContactMirrorPageScan(0, 0);
      PageProgressAdvance(1);
    }
    if (!s.vegrehajtas) {
      ContactMirrorPageScan(0, 1);
      PageProgressAdvance(1);
    }
    if (!WorkerKeepRunning()) break;
    SetDlgItemTextA(dialog, kProgressInfoItem, t.storing);
    logical::LogicalPageMarkChanged();
    if (RecordBufferDesc* desc = DrawingDataAdress(1); desc && desc->position) desc->position->changed = 1;
    PageNumberRegister(i);
    PageProgressAdvance(1);
    if (i == count) SetDlgItemTextA(dialog, kProgressInfoItem, done);
  }
  // The starting page is restored before the view is set and redrawn, so the window does not keep
  // showing the last page processed.
  CurrentPageSet(start);
  ViewSet();
  WindowRedraw();
  MessageBeep(MB_ICONWARNING);
  // Cleared before WorkerFinish reports the end, so a command started in answer to that report is
  // not turned away as still running.
  WalkRunning() = 0;
  WorkerFinish(kWorkerEndedCommand);
  return 0;
}

// Starts the worker behind a progress box, refusing with a beep while an earlier walk is still
// going.
void ContactMirrorAllPages() {
  ContactMirrorSettings& s = CurrentContactMirrorSettings();
  if (!s.tukorMade && !s.tipusMade && !s.adatMade) return;
  if (WalkRunning()) {
    MessageBeep(0);
    return;
  }
  ProgressOptionSet(kOptionShowPages, s.grafika);
  PageJobRun(ModuleMainWindow(), "TukorGeneralasBox", ContactMirrorPageWorker, PageProgressDlgProc);
  // The box carries the same show-pages option and may have changed it, so it is read back before
  // the settings are stored. That is why this scope saves here and not in ContactMirrorCommand.
  s.grafika = ProgressOption(kOptionShowPages);
  ContactMirrorSettingsWrite();
}

namespace {

// Ties a real setting to its edit control and its two step buttons. Filling, reading and stepping
// all loop over the table, so a new field needs only a row and its controls.
struct RealField {
  int edit, up, down;
  double ContactMirrorSettings::*value;
};
constexpr RealField kRealFields[] = {
    {20138, 20139, 20140, &ContactMirrorSettings::tipusX},     {20141, 20142, 20143, &ContactMirrorSettings::tipusY},
    {20102, 20103, 20104, &ContactMirrorSettings::adatX},      {20105, 20106, 20107, &ContactMirrorSettings::adatY},
    {20144, 20145, 20146, &ContactMirrorSettings::adatYM},     {20112, 20113, 20114, &ContactMirrorSettings::erintkezoX},
    {20115, 20116, 20117, &ContactMirrorSettings::erintkezoY}, {20122, 20123, 20124, &ContactMirrorSettings::refTextX},
    {20125, 20126, 20127, &ContactMirrorSettings::refTextY},   {20131, 20132, 20133, &ContactMirrorSettings::refPoz},
    {20134, 20135, 20136, &ContactMirrorSettings::refDelta},
};
struct Check {
  int id;
  int32_t ContactMirrorSettings::*value;
};
constexpr Check kChecks[] = {{20001, &ContactMirrorSettings::tukorMade},
                             {1690, &ContactMirrorSettings::tipusMade},
                             {1819, &ContactMirrorSettings::adatMade},
                             {1701, &ContactMirrorSettings::grafika},
                             {1702, &ContactMirrorSettings::uzenet}};
struct AttribButton {
  int id;
  TextAttrib ContactMirrorSettings::*value;
};
constexpr AttribButton kAttribButtons[] = {{20137, &ContactMirrorSettings::typeAttrib},
                                           {20101, &ContactMirrorSettings::dataAttrib},
                                           {20111, &ContactMirrorSettings::contactAttrib},
                                           {20121, &ContactMirrorSettings::referenceAttrib}};
constexpr int kDefaultsButton = 20009;

void RealShow(HWND dialog, const RealField& f) {
  char text[16];
  std::snprintf(text, sizeof text, "%6.2f", CurrentContactMirrorSettings().*f.value);
  SetDlgItemTextA(dialog, f.edit, text);
}

// A typed value is taken when it is a number within the limits; otherwise the field
// keeps its value.
void RealRead(HWND dialog, const RealField& f) {
  char text[16] = "";
  // The count of 10 includes the terminator, matching the limit of 9 characters set on the edit
  // controls.
  GetDlgItemTextA(dialog, f.edit, text, 10);
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  // strtod stops at the first character that does not fit, so "12abc" gives 12, while "abc" leaves
  // end at the start and is refused. It also accepts "nan", which would pass both range
  // comparisons, hence isfinite.
  if (end == text || !std::isfinite(value) || value < -kLimit || value > kLimit) return;
  CurrentContactMirrorSettings().*f.value = value;
}

}  // namespace

namespace {

constexpr int kPreviewControl = 20008;
constexpr int32_t kGrey = 7;

// Adds one two-point line to the buffer selected at the moment; like PreviewText it relies on
// ContactMirrorPreviewDraw having chosen buffer 0.
void PreviewLine(int32_t colour, double x1, double y1, double x2, double y2) {
  const LineAttrib attrib{0, colour, 0};
  const double points[4] = {x1, y1, x2, y2};
  SetLine(&attrib, 2, points);
  record_write(REC_POLYLINE);
}

// The attribute comes in by value, so changing its colour for the sample does not touch the
// setting. A negative colour keeps the attribute's own.
void PreviewText(TextAttrib attrib, int32_t colour, double x, double y, const char* text) {
  if (colour >= 0) attrib.color = colour;
  const double position[2] = {x, y};
  SetText(&attrib, static_cast<int32_t>(std::strlen(text)), position, text);
  record_write(REC_TEXT);
}

}  // namespace

// Draws a made-up device into buffer 0 with the live offsets and attributes, so the effect of a
// setting is seen without a real device. Buffer 1, the page, is selected again at the end.
void ContactMirrorPreviewDraw() {
  const ContactMirrorSettings& s = CurrentContactMirrorSettings();
  // The sample turns grey when no mirror would be drawn: either the command only deletes, or the
  // mirror itself is switched off.
  const bool grey = s.vegrehajtas || !s.tukorMade;
  const int32_t ink = grey ? kGrey : 1;
  const int32_t textInk = grey ? kGrey : -1;
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  // The coil at the origin, 10 wide and 6 high, with its wires.
  PreviewLine(ink, -5, -3, 5, -3);
  PreviewLine(ink, 5, -3, 5, 3);
  PreviewLine(ink, 5, 3, -5, 3);
  PreviewLine(ink, -5, 3, -5, -3);
  PreviewLine(ink, 0, 3, 0, 8);
  PreviewLine(ink, 0, -3, 0, -8);
  // The 5 is the right edge of the sample coil and its vertical middle is 0, the same anchor the
  // real texts get from PartExtent.
  PreviewText(s.typeAttrib, textInk, 5 + s.tipusX, s.tipusY, "-KS1");
  const int page = CurrentFieldState().pageNumber + PageList().firstPage;
  char text[32];
  for (int i = 0; i < 3; ++i) {
    std::snprintf(text, sizeof text, "%s %i", T().data, i + 1);
    // Same line spacing rule as in ContactMirrorDataTexts, so the sample and the page agree.
    PreviewText(s.dataAttrib, textInk, 5 + s.adatX, s.adatYM + s.adatY * (1 - i), text);
  }
  // Four contacts turned under the coil, one above the other from the mirror's height.
  double y = s.refPoz - 40;
  for (int k = 0; k < 4; ++k) {
    PreviewLine(ink, -4, y, 4, y + 3);
    PreviewLine(ink, -6, y, -4, y);
    PreviewLine(ink, 4, y, 6, y);
    // The terminals are numbered in pairs: the first contact shows :1 and :2, the fourth :7 and
    // :8.
    std::snprintf(text, sizeof text, ":%i", 2 * k + 1);
    PreviewText(s.contactAttrib, textInk, -8, y + 1, text);
    std::snprintf(text, sizeof text, ":%i", 2 * k + 2);
    PreviewText(s.contactAttrib, textInk, 6, y + 1, text);
    std::snprintf(text, sizeof text, "%i/%i", page, k + 1);
    PreviewText(s.referenceAttrib, textInk, 6 + s.refTextX, y + s.refTextY, text);
    // A contact takes 6 units plus the gap, so refDelta 2 sets them 8 apart.
    y += 6 + s.refDelta;
  }
  DrawingDataAdress(1);
}

void ContactMirrorPreviewPaint(HWND dialog, int controlId) {
  if (controlId != kPreviewControl) return;
  // The paste factors are shared program state. They are set to 1 so that the sample is not scaled
  // by the user's paste setting, and are put back once it is painted.
  BaseState* state = ModuleBaseState();
  double kept[2] = {1.0, 1.0};
  if (state) {
    kept[0] = state->PasteFactors[0];
    kept[1] = state->PasteFactors[1];
    state->PasteFactors[0] = state->PasteFactors[1] = 1.0;
  }
  ContactMirrorPreviewDraw();
  // ContactMirrorPreviewDraw leaves buffer 1 selected, so buffer 0 has to be chosen again for the
  // painting.
  DrawingDataAdress(0);
  BlokkExamplePaint(dialog, controlId, 1);
  DrawingDataAdress(1);
  if (state) {
    state->PasteFactors[0] = kept[0];
    state->PasteFactors[1] = kept[1];
  }
}

void ContactMirrorDialogFill(HWND dialog) {
  const ContactMirrorSettings& s = CurrentContactMirrorSettings();
  for (const Check& c : kChecks) CheckDlgButton(dialog, c.id, s.*c.value ? BST_CHECKED : BST_UNCHECKED);
  // The radio buttons have consecutive ids, so a scope of 2 checks 20005. The clamp keeps a stray
  // value from checking a control outside the group.
  CheckRadioButton(dialog, 20003, 20005, 20003 + std::clamp(s.hatokor, 0, 2));
  CheckRadioButton(dialog, 20006, 20007, 20006 + std::clamp(s.vegrehajtas, 0, 1));
  for (const RealField& f : kRealFields) RealShow(dialog, f);
  if (HWND preview = GetDlgItem(dialog, kPreviewControl)) InvalidateRect(preview, nullptr, TRUE);
}

// Edits the live settings directly, which is how the sample can follow each change. Undoing a
// cancelled session is left to ContactMirrorCommand, which holds a copy from before.
INT_PTR CALLBACK ContactMirrorDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  ContactMirrorSettings& s = CurrentContactMirrorSettings();
  switch (message) {
    case WM_INITDIALOG:
      for (const RealField& f : kRealFields) SendDlgItemMessageA(dialog, f.edit, EM_LIMITTEXT, 9, 0);
      ContactMirrorDialogFill(dialog);
      return TRUE;
    case WM_DRAWITEM:
      ContactMirrorPreviewPaint(dialog, static_cast<int>(wParam));
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // Every change shows in the sample.
      if (id != IDOK && id != IDCANCEL)
        if (HWND preview = GetDlgItem(dialog, kPreviewControl)) InvalidateRect(preview, nullptr, TRUE);
      for (const Check& c : kChecks)
        if (id == c.id) {
          // The repaint requested above is only queued, so it comes after this store and shows the
          // new state.
          s.*c.value = IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 1 : 0;
          return TRUE;
        }
      if (id >= 20003 && id <= 20005) {
        s.hatokor = id - 20003;
        return TRUE;
      }
      if (id == 20006 || id == 20007) {
        s.vegrehajtas = id - 20006;
        return TRUE;
      }
      for (const RealField& f : kRealFields) {
        // The value is read when the field loses focus and then shown again, so refused input is
        // replaced by the value still in force.
        if (id == f.edit && HIWORD(wParam) == EN_KILLFOCUS) {
          RealRead(dialog, f);
          RealShow(dialog, f);
          return TRUE;
        }
        if (id == f.up || id == f.down) {
          const double next = s.*f.value + (id == f.up ? 0.5 : -0.5);
          // A step past the limit is dropped, not cut to it: from 419.8 a step up would give
          // 420.3, so the value stays at 419.8.
          if (next >= -kLimit && next <= kLimit) s.*f.value = next;
          RealShow(dialog, f);
          return TRUE;
        }
      }
      for (const AttribButton& b : kAttribButtons)
        if (id == b.id) {
          // The attribute dialog works on the program's current text attribute, so the setting is
          // put there first and fetched back only if the dialog was accepted.
          PutTextAttrib(&(s.*b.value));
          if (SetTextAttrib(dialog)) GetTextAttrib(&(s.*b.value));
          return TRUE;
        }
      switch (id) {
        case kDefaultsButton: {
          // The scope tells where to work, not how the mirror looks, so it survives the return to
          // defaults.
          const int32_t scope = s.hatokor;
          ContactMirrorDefaults();
          CurrentContactMirrorSettings().hatokor = scope;
          ContactMirrorDialogFill(dialog);
          return TRUE;
        }
        case IDOK:
          // Enter can close the dialog while an edit field still has the focus and its text is
          // unread, so all fields are read once more here.
          for (const RealField& f : kRealFields) RealRead(dialog, f);
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

void ContactMirrorCommand(HWND parent) {
  Texts& t = T();
  char text[16] = "";
  ElSysString(194, text, sizeof t.data);
  if (text[0]) std::snprintf(t.data, sizeof t.data, "%s", text);
  text[0] = '\0';
  ElSysString(101, text, sizeof t.page);
  if (text[0]) std::snprintf(t.page, sizeof t.page, "%s", text);
  ContactMirrorSettingsRead();
  // The attribute buttons overwrite the current text attribute, so it is kept here and put back
  // after the dialog, whichever way that ends.
  TextAttrib kept{};
  GetTextAttrib(&kept);
  // The dialog edits the settings in place; a cancel gives back what stood before it.
  const ContactMirrorSettings before = CurrentContactMirrorSettings();
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "ErintkezoTukorBox", parent, ContactMirrorDlgProc, 0);
  PutTextAttrib(&kept);
  const ContactMirrorSettings& s = CurrentContactMirrorSettings();
  const bool any = s.tukorMade || s.tipusMade || s.adatMade;
  // Anything but 1 counts as a cancel, including the failure value of DialogBoxParamA.
  if (result != 1) {
    CurrentContactMirrorSettings() = before;
    EnabledToolBarAll();
    return;
  }
  switch (s.hatokor) {
    case 2:
      ContactMirrorSettingsWrite();
      // The corners are still to be picked at this point, so the toolbar is not released here;
      // ContactMirrorAreaStep does that once the input ends.
      if (any) AreaStart();
      break;
    case 1:
      ContactMirrorSettingsWrite();
      if (any) {
        ContactMirrorCurrentPage();
        EnabledToolBarAll();
      }
      break;
    default:
      ContactMirrorAllPages();
      EnabledToolBarAll();
      break;
  }
}

}  // namespace raster
