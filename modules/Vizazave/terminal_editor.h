// The terminal editor of a fitting plan's strip page (commands 13406-13414): the strip's
// geometry and terminal labels read from the page, the pick of a terminal with its rubber
// band, the per-command validity test, the reload of the strip's connection tables before
// every pick and the write-back of its connection-wire table; and the commands over it:
// the bridge tracks (plug-in, code and group bridges and the symbol kind of a group
// bridge), the text zones, the jumper connections, a terminal's free text and the
// separator plates.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "connectionplace/terminal_strip_list.h"
#include "grafik_record.h"
#include "settings/terminal_draw_box.h"
#include "win32.h"

// The command kinds.
enum TerminalEditorKind : int32_t {
  kEditTextZone = 1,
  kEditGroupBridgeTrack = 2,
  kEditCodeBridgeTrack = 3,
  kEditPlugBridgeTrack = 4,
  kEditJumperPlug = 5,
  kEditGroupBridgeKind = 6,
  kEditNeighbourWire = 7,
  kEditTerminalText = 10,
  kEditSeparator = 11,
};
// The kind of a command id 13406-13414, 0 for any other.
int32_t TerminalEditorKindOf(int32_t command);

constexpr int kEditorLabelsMost = 1023;

// What the editor keeps while it runs: one editor per module.
struct TerminalEditorState {
  int32_t kind = 0;
  int32_t toolbarId = 0;
  // The strip geometry: text zone rows, strip left x, strip base y and column count.
  int32_t a = 16;
  double L = 0, B = 5;
  int32_t N = 60;
  // The terminal labels of the page in record order.
  int32_t labelCount = 0;
  double labelX[kEditorLabelsMost] = {};
  int32_t labelCode[kEditorLabelsMost] = {};
  // The picked column and what its label says.
  int32_t column = 0;
  int32_t entry = 0, level = 0, strip = 0;
  // The run a command acts on and its x range.
  int32_t first = 0, last = 0;
  double runLeft = 0, runRight = 0;
  int32_t oldValue = -1, newValue = -1;
  // The code bridge row (0, 1) or the bridge group (0 A, 1 B) a command chose.
  int32_t choice = 0;
  double target[5] = {};
  int32_t present[5] = {};
  double terminalX = 0;
  int32_t dirty = 0;
  // The snap settings switched off for the command.
  int32_t snapSaved = 0;
  int32_t savedSnap[3] = {};
  // The graphic base's text attribute kept over the terminal text command.
  TextAttrib savedText{};
  // The group bridge symbol a command lifted: its place, angle, record and attribute.
  double symbolX = 0, symbolY = 0, symbolAngle = 0;
  int32_t symbolAddress = 0;
  SymbolAttrib symbol{};
  // The text zones of the current terminal level: centre heights (4: no zone), presence
  // (0 empty, 1 a text, 2 a cable core in its own band, 3 in the partner's) and the band
  // each zone's text occupies; the zone picked.
  double zoneY[5] = {};
  int32_t presence[4] = {};
  int32_t owner[4] = {};
  int32_t zone = 0;
  double pickY = 0;
  // For the neighbour connection: whether each zone is empty on the terminal and on its
  // right neighbour.
  bool zoneEmptyOwn[4] = {};
  bool zoneEmptyNext[4] = {};
  // What the rubber bands drew last (erased by drawing it again).
  bool rubberShown = false;
  int32_t rubberColumn = -1, rubberCandidate = -1;
  HCURSOR okCursor = nullptr, badCursor = nullptr;
};
TerminalEditorState& TerminalEditor();

// The label code of a text's graphic type: the current form, or an older one converted;
// false when the text is no terminal label.
bool TerminalLabelCodeRead(int32_t graphicType, int32_t* code);
inline int32_t LabelLevel(int32_t code) { return code & 3; }
inline int32_t LabelEntry(int32_t code) { return (code >> 3) & 0xFFF; }
inline int32_t LabelStrip(int32_t code) { return (code >> 16) & 0x7F; }

// The strip geometry of the page shown and its label rows.
void TerminalEditorGeometry();
// The labels of the page's label row, in record order: their count.
int32_t TerminalLabelsScan();
// The column of x: `pair` for the kinds that act on a terminal and its right neighbour,
// `firstMatch` for the rubber band's reading of a column; `kept` when x is in no column.
int32_t TerminalColumnPick(double x, bool pair, bool firstMatch, int32_t kept);
// The label x of entry `entry` on the page, or the first (`left`) or last label's x.
double EntryLabelX(int32_t entry, bool left);
bool PairKind(int32_t kind);

// Bytes of the strip's tables in memory: the connection-point entry and the wire entry.
uint8_t* PointEntryBytes(int32_t entry);
// Whether entry bytes 16 (group A) or 17 (group B) name a bridge group: a number above 0,
// as 255 marks a terminal in no group.
inline bool BridgeGroupSet(const uint8_t* point, int32_t group) { return static_cast<int8_t>(point[16 + group]) > 0; }
uint8_t* WireEntryBytes(int32_t entry);
int32_t PointEntryCount();

void TerminalEditorStart(int32_t kind);
int32_t TerminalEditorRestart();
int32_t TerminalEditorPickStep();
void TerminalPickRubber(int32_t flags);
int32_t TerminalEditorValid();
int32_t LoadTerminalEditorTables();
int32_t SaveConnectionWireTable();
void EditorSnapSave();
void EditorSnapRestore();
void SetTrackTargets();
void HighlightPasteBuffer(int32_t flag);
void HighlightWorkSymbol(int32_t flag);

// The question over a change that collides with other elements: the items (string ids)
// listed in the order given. 2 Cancel, 7 No, anything else applies.
int32_t EditorCollisionQuestion(const int32_t* items, int count);
// A failure of the pick step: the message with the question whether to go on; 1 restarts.
void EditorFailure(int32_t message);

// Steps of the kinds after the pick.
int32_t StartPlugBridgeTrack();
int32_t StartCodeBridgeTrack(double y);
int32_t StartGroupBridgeTrack(double y);
int32_t ToggleGroupBridgeKind(double y);
void TrackRubber(int32_t flags);
void GroupBridgeTrackRubber(int32_t flags);
int32_t ApplyPlugBridgeTrack();
int32_t ApplyCodeBridgeTrack();
int32_t ApplyGroupBridgeTrack();

// The text zones of a terminal level (kind 1).
void ComputeTextZones();
// The zones' centre heights as the strip lays them out, whatever the page shows in them.
void TextZoneHeightsSet();
int32_t FindCableCoreMark(int32_t zone, int32_t in, double* y);
int32_t StartTextZoneMove();
void TextZoneRubber(int32_t flags);
int32_t ApplyTextZoneMove();
void ExchangeTextZones(int32_t from, int32_t to);
void SwapZoneTexts(int32_t i, int32_t j);
void MoveCableCore(int32_t r, int32_t o);
// The cores of several zones moved together, each to the side of its other zone: one
// undo step, the rows found before anything moves.
void MoveCableCores(std::initializer_list<int32_t> zones, std::initializer_list<int32_t> others);
// The start of zone z's band (2.5a high) and the slot kind shown in zone r.
double ZoneBandStart(int32_t z);
int32_t ZoneSlotKind(int32_t entry, int32_t level, int32_t r);
// The zone nearest y among the zones that hold a text, or among all but `except`.
int32_t NearestTextZone(double y);
int32_t NearestOtherZone(double y, int32_t except);
// The lines of a frame, inverting on the screen.
void EditorFrameInverted(double x1, double y1, double x2, double y2);
// The paste buffer put into the drawing moved up by dy, on the screen and the virtual
// display.
void EditorPastePlace(double dy);
// A rubber band over candidates: the candidate of the rubber point's y, drawn by `draw`
// (inverting: drawn again it is erased), the point only moved on while it stays.
void EditorRubberBand(int32_t flags, const char* code, int32_t (*candidateAt)(double y), void (*draw)(int32_t));
// The arrow of the rubber bands, its tip at (x, h).
void EditorArrowInverted(double x, double h);

// The jumper connections (kinds 5 and 7).
int32_t StartJumperConnection(double y);
// The plug-in bridge lines around the terminal lifted into the paste buffer.
void LiftJumperRun();
void JumperPlugRubber(int32_t flags);
int32_t ApplyJumperPlug();
void NeighbourWireRubber(int32_t flags);
int32_t ApplyNeighbourWire();
void EraseNeighbourConnectionTexts(int32_t entry);
// The plug-in bridges, jumper plugs and neighbour connection texts of the current run
// drawn anew from the strip's tables: the old ones erased and deleted as one undo step.
void RedrawPlugBridgeRun();
// The wire shape of the neighbour connection at the candidate zone (the zone in `choice`),
// on the screen only.
void DrawNeighbourWireShape();
// The layer-3 records of a graphic type inside a range (EditorRecordInRange); filled
// polylines only when asked, as the redraw of a run takes them and the lifts do not.
std::vector<int32_t> EditorRecordsInRange(int32_t graphicType, double left, double right, double low, double high,
                                          bool filledPolylines = false);
// The point of a command's apply step: false when the input ended without one; else the
// command's new value is the candidate at the point's y. The redraw hook and the message
// line are cleared.
bool EditorApplyPoint(int32_t (*candidateAt)(double y));
// The records erased on the targets (DrawRecordOnTargets) and deleted, as one undo step.
void EditorRecordsRemove(const std::vector<int32_t>& addresses, int32_t targets);
// The records copied into the emptied paste buffer, on layer 3 with the graphic type.
void EditorLiftToPaste(const std::vector<int32_t>& addresses, int32_t graphicType);
// The record just read is a polyline (or, when asked, a filled polyline) whose first point,
// or an arc or filled arc whose box, lies inside x left..right and y low..high.
bool EditorRecordInRange(uint8_t type, double left, double right, double low, double high,
                         bool filledPolylines = false);
// The separator line on the left (0) or right (1) of the current terminal's column: its
// record, 0 when none.
int32_t FindSeparatorLine(int32_t right);

// The screen point of a drawing point on the work area, and a dialog moved to a screen
// point, kept inside the main window's client area.
POINT EditorScreenPoint(double x, double y);
void EditorDialogPlace(HWND dialog, POINT at);

// The free text of the current terminal column (kind 10): the dialog at the column, the
// old text replaced by the new one on OK.
void TerminalTextCommand(int32_t level);
INT_PTR CALLBACK TerminalTextDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The separator plate beside the current terminal (kind 11; `automatic` after a jumper
// was removed): the content list's row and the separator line inserted or removed.
void TerminalSeparatorCommand(int32_t automatic);
// The separator flags of the current terminal, its row in the content list given (-1
// none): 0x01/0x04 a separator row before/after it, 0x02/0x08 one allowed on the
// left/right, 0x10/0x80 a separator line on the left/right.
uint8_t ComputeSeparatorFlags(const connectionplace::TerminalStripRowList* list, int32_t row);
// The flags and the side (0 left, 1 right) of the separator command's last run.
int32_t SeparatorFlags();
int32_t& SeparatorSide();
// The separator line of a side in the style given: written on the page (`write`) or
// previewed inverting on the screen by the flags.
void SeparatorShape(int32_t side, const settings::TerminalDrawRecord& style, int32_t write);
INT_PTR CALLBACK SeparatorDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The status text of the chosen side into `control`, OK and Cancel enabled by it.
void SeparatorStatus(HWND dialog, int control);

// The track proposal after the old track.
int32_t TrackProposal(int32_t old);
// The y of track k's target on the strip.
double TrackTargetY(int32_t track);
// The candidate track nearest to y, the old track left out.
int32_t TrackCandidate(double y, int32_t old);
