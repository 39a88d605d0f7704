// What the drawing database offers the layers above it inside the base, beyond its
// exports: layer states, the identified element, stamps, the record the walk stands on,
// the state of the drawing buffer and the question about unsaved changes. The record
// buffer itself stays behind these calls.
#pragma once

#include <cstdint>
#include <vector>

#include "base_state.h"
#include "block_file.h"
#include "grafik_record.h"
#include "layers.h"
#include "picture.h"
#include "window_cut.h"

namespace drawdb {

// The work-area arc as the work-area polyline (MadeLineFromArc without the capture
// index): its centre, x radius, axis ratio and whether it is a full circle.
struct ArcSweep {
  double cx;
  double cy;
  double rx;
  double k;
  bool full;
};
ArcSweep ArcLines(int32_t penWidth, int32_t close);

// The mirror axis of the mirror transforms: y = slope * x + intercept, or x = intercept
// when vertical; the mirror command sets it.
struct MirrorAxisLine {
  double slope = 0;
  int32_t vertical = 0;
  double intercept = 0;
  double angle = 0;          // degrees, direction of the second point seen from the first
  double basePoint[2] = {};  // the second point
  double direction[2] = {};  // unit vector from the second point towards the first
};
MirrorAxisLine& MirrorAxis();

// The closed regular polygon of 1..255 sides into the work-area polyline (none for
// another count), oriented by the polygon bits of the construction flag word.
void RegularPolygonPoints(const double* cx, const double* cy, const double* x, const double* y, int32_t sides);

// The work-area element of record type t moved by the current user transformation
// level, as every copy into the paste buffer moves it (group records unchanged).
void TransformWorkAreaByType(uint8_t t);
// Takes out of the drawing what a refused placement left from `start` on, erased from
// the screen, its deletion logged.
void PlacementTakeBack(int32_t start);
// The paste buffer's group record header, by value (it is packed).
DbElemHeader GroupHeaderGet();
void GroupHeaderPut(const DbElemHeader& h);

uint8_t LayerState(int32_t layer);
// The mark of a layer in the table of layers in use (IniUresRtgFl).
int32_t UsedLayerMark(int32_t layer);
// Moves the live records of layer fromRow + 1 to layer toRow + 1 as one undo command.
void LayerRecordsMove(int32_t fromRow, int32_t toRow);
// The unit factor the settings dialog works with until OK, and the scale table.
double& WorkingUnitFactor();
const char* ScaleTableText(int32_t index);
double ScaleTableFactor(const char* text);

// The area the visible elements occupy, as RajzHatarKeres returns it (0 nothing visible,
// 1 found, 2 found with stray elements; the main body unless mode is 10); whole, when
// given, gets the extent of all of them (x1, y1, x2, y2).
int32_t DrawingExtent(double* min2, double* max2, int32_t mode, double* whole);
void ActiveLayerComboSelect(int32_t entry);

// The identified element: its record address and, for a polyline, the first point of
// the identified segment.
void SetIdentified(int32_t address, int32_t segment);

// Whether the host's stamp user record switches stamping on.
bool StampingOn();
void RecordStampPrepare();
// A fresh stamp for the records written next, unless the record read last brought one.
void StampFreshUnlessRead();
// The stamp size of the record the walk stands on; 0 when it stands on none.
int32_t CurrentRecordStampSize();
// Moves the record the walk stands on to renumbered[its layer], unless that is 0 or
// its own layer; the buffer is marked changed.
void CurrentRecordLayerRenumber(const uint8_t* renumbered);

// The drawing buffer is the current one and its tail lies in the spill file.
bool DrawingTailSpilled();
// Each command may show the walk's diagnostics again.
void WalkDiagnosticsRearm();

constexpr int32_t kDrawingPathSize = 260;
// The name under which the drawing in memory was last loaded, saved or begun, with the
// plan page it showed: a load that is refused gives them back, so that the drawing is
// never saved over the file that could not be read.
struct DrawingIdentity {
  bool known = false;
  char folder[kDrawingPathSize];
  char name[kDrawingPathSize];
  char path[kDrawingPathSize];
  char pageName[sizeof(BaseState::PageName)];
};
void IdentityTake(DrawingIdentity& identity);
void IdentityGive(const DrawingIdentity& identity);
void IdentityRemember();
// Replaces the drawing by the file at the drawing path: false when the file was
// refused, which leaves the drawing and its name as they were.
bool DrawingLoad();
// Folder (the path cut after its last backslash), file name and path of the drawing; a
// drawing file opened or saved under a new name shows no plan page.
void DrawingNameTake(const char* path, const char* title);
// The drawing buffer's change mark, which a save clears.
bool DrawingChangedMark();
void DrawingChangedMarkClear();
// The command arrows and the change mark of the current buffer cleared.
void DrawingMarksClear();
// The main window's title names the drawing again.
void DrawingTitleRefresh();
bool DrawingPathEndsWithRaj(const char* path);
// The tail appended unless the text would not fit: false then.
bool DrawingTextAppend(char* text, size_t size, const char* tail);
bool DrawingFileExists(const char* path);
// The sheet was to be fitted into the drawing window before the window had its size:
// the view is to be fitted again once it has one.
bool SheetFitPending();
// Asks for that fit again at the next view set-up: the window is about to get the size
// it keeps (a start whose menu and toolbars come after the sheet was fitted).
void SheetFitRenew();

// The base symbol table of the host record: the defaults, then QvSymbl.dat at start-up.
void SymbolTableDefaults();
void SymbolTableStartLoad();

// The pairing of block layers with drawing layers that the pairing dialog edits and
// the block placement applies.
struct BlockLayerPairing {
  int16_t map[BLOCK_LAYER_COUNT + 1];          // by block layer 1..255: the drawing layer
  int32_t result[BLOCK_LAYER_COUNT];           // 0 unpaired, 1 by name, 2 new layer, 3 active layer
  char list[BLOCK_LAYER_COUNT][BLOCK_LAYER_NAME_SIZE];  // drawing layers 1..L, then the new ones
  int32_t kind[BLOCK_LAYER_COUNT];             // 1 existing layer, 2 new layer
  int32_t drawingLayers;                       // L
  int32_t newLayers;                           // new layers still to be made
};
BlockLayerPairing& BlockPairing();
// The block's layer names that the host record holds (0..255), and the pairing of the
// block layers with the drawing's layers built from them (by name, else new layers).
int32_t BlockLayerNameCount();
void BlockPairingBuild();
// The paste frame from the paste buffer's extent with the paste factors, the mirrored
// ones negated, and the rubber band told; the factors stay as they were.
void MirroredFrameSet();

}  // namespace drawdb

namespace drawdb {
// The point that identification searches for (two doubles), which PictureFrameHit tests.
double* IdentSearchPoint();
// A picture name as records and picture sections carry it may name a file of the work
// folder only: not empty, zero-terminated within its field, without a folder or drive.
bool PictureNameIsSafe(const char* name, size_t field);
// The work folder followed by a file name; false when it does not fit.
bool WorkFolderPath(const char* fileName, char* out, size_t outSize);
// The work file name of a picture: the name cut at its last "." with at most 17
// characters kept, then ".bm_".
void BmWorkFileName(const char* name, char out[32]);
// Text of the base's string ids 25 (file cannot be opened, with %s) and 125.
const char* PictureText(int32_t id);
}  // namespace drawdb

namespace drawdb {

// Stores the window corners and reference point and computes the four window corners
// in drawing coordinates, counter-clockwise (screen-parallel when the view is turned).
void CutWindowSet(double x1, double y1, double x2, double y2, double refX, double refY);
// The stored window: x1, y1, x2, y2, reference x, y; then the four corners.
void CutWindowGet(double out6[6], double outCorners8[8]);
// 1 while a group start was taken and its members follow.
int32_t CutGroupTaken();
// Ends a taken or skipped group: clears the state and gives the walk back its
// group-skip mode.
void CutGroupEnd();
// 1 while a group start that was not taken has the walk pass over its group.
int32_t CutGroupSkipped();
void CutGroupStateReset();
// The work-area element of the type taken whole, shifted to the reference point.
void CutWriteWhole(uint8_t type, double refX, double refY);

}  // namespace drawdb

namespace drawdb {
// A copy of the drawing buffer's records from address 0 up to its end address, its
// spilled tail included, taken on the window thread for a search that walks on
// another one; false when the drawing buffer is not the current one or cannot be read.
bool DrawingRecordsCopy(std::vector<uint8_t>& out);
}  // namespace drawdb
