// Marked plans: the field's set of at most 30 marker kinds with the kind the user marks
// with (`MarkerState`, stored as segment 1 of element 13 on level 0 of the field data
// unit and held live where `Ell` points), the marker template files "*.Markers", the
// marker settings of "Marker.ini", and the marker elements of a page.
#pragma once

#include <cstddef>
#include <cstdint>

#include "grafik_record.h"
#include "tarvo_export.h"
#include "win32.h"

#define MARKER_KINDS 30
#define MARKER_STATE_SIZE 4837
#define MARKER_NAME_SIZE 64

#pragma pack(push, 1)
struct [[gnu::packed]] MarkerDefinition {
  char Name[MARKER_NAME_SIZE];  // empty: no name
  uint8_t Position;             // list position, 1-based; 0: free entry
  int32_t Flags;                // bit 0: the outline is drawn
  LineAttrib Line;
  BrushAttrib Brush;
  uint8_t Reserved[64];
};
struct [[gnu::packed]] MarkerState {
  char Version[6];     // "V9.11"
  int8_t SelectedKind; // 0-29; negative: unmarked, the complement of the remembered kind
  MarkerDefinition Kinds[MARKER_KINDS];
};
#pragma pack(pop)
static_assert(sizeof(MarkerDefinition) == 161);
static_assert(offsetof(MarkerDefinition, Position) == 64);
static_assert(offsetof(MarkerDefinition, Flags) == 65);
static_assert(offsetof(MarkerDefinition, Line) == 69);
static_assert(offsetof(MarkerDefinition, Brush) == 81);
static_assert(offsetof(MarkerDefinition, Reserved) == 97);
static_assert(sizeof(MarkerState) == MARKER_STATE_SIZE);
static_assert(offsetof(MarkerState, SelectedKind) == 6);
static_assert(offsetof(MarkerState, Kinds) == 7);

// The field's marker state on `unit` into the live record; a missing record or one of
// another version gives the defaults.
TARVO_EXPORT void LoadFieldMarkeredPlanState(int32_t unit);
// The live record into `unit` when it differs from the one loaded.
TARVO_EXPORT void SaveFieldMarkeredPlanState(int32_t unit);
// The template file's set when it holds a marker, else the built-in set.
TARVO_EXPORT void MarkerStateDefaults(MarkerState* record);
TARVO_EXPORT void MarkerStateBuiltInDefaults(MarkerState* record);

// The template folder followed by the template name, cut to `length`.
TARVO_EXPORT void MarkerTemplatePath(char* buffer, int32_t length);
// The file dialog choosing the template (`buttonId` 1830 load, 1831 save); non-zero
// when the user confirmed.
TARVO_EXPORT int32_t MarkerTemplateFileDialog(HWND parent, int32_t buttonId);
TARVO_EXPORT void MarkerTemplateWrite(const MarkerState* record);

// The modules' page-walk dialog: its stored position and its draw-each-page switch.
TARVO_EXPORT void GetUserMarkered_PageExecute(int32_t* position, int32_t* graphics);
TARVO_EXPORT void SaveUserMarkered_PageExecute(int32_t x, int32_t y, int32_t graphics);

// Marker elements of the current drawing. The reordering puts the markers beneath the
// plan and updates the page's marker flag word (1 when it changed).
TARVO_EXPORT int32_t Order_Markered_Elems(void);
// Deletes (`remove` 1) or highlights the marker elements the running marker operation
// takes: all, or (`useArea` 1) those wholly inside the rectangle. 1 when one was deleted.
TARVO_EXPORT int32_t MarkeredDeleteAreaSelect(int32_t remove, int32_t useArea, double x1, double y1, double x2,
                                              double y2);
// The marker toolbar buttons from the page's flag word (`useGiven` 1) or from the drawing.
TARVO_EXPORT void MarkeredDisabledVOLMARKToolBar(int32_t useGiven, int32_t flags);
// The kinds 2-29 of a page's flag word in list order: 1 when there may be some.
TARVO_EXPORT int32_t RewindMarkeredList(uint32_t flags);
TARVO_EXPORT int32_t NextMarkeredList(int32_t* kind);

// The field's context list: one line per page of the page's title texts. The line of
// the current drawing, taking its title texts (marked deleted); its length.
TARVO_EXPORT int32_t GetContextListFromOnePage(char* out, int32_t size);
// The current page's line renewed from the drawing, which stays as it is; 1 when it
// changed.
TARVO_EXPORT int32_t RefreshContextListOnePage(void);
// The drawing's title texts copied into the paste buffer.
TARVO_EXPORT void PageTitleTextsToPaste(void);

// The module's callback given with a marker command: bit 0 the page's context line
// changed, bit 1 the page's marker flag word changed; 4: delete the markers of the chosen
// kinds on all pages of the field.
typedef void (*MarkerCommandCallback)(int32_t changes);
// Runs the marker command 31724-31729 or 31731-31736; other ids do nothing.
TARVO_EXPORT void ExecuteMarkeredCommand(uint32_t commandId, MarkerCommandCallback callback);
// The selection list's hooks: a row describing a marker element, and the deletion of a
// marker element (address above 0) or of the selected ones (-1).
TARVO_EXPORT void MarkerDesignationDescribe(HWND list, int32_t record, int32_t* itemValue, int32_t* row);
TARVO_EXPORT int32_t MarkerDesignationDelete(int32_t address);
// The user chooses the marked state of a field (the open one or another) with its kind.
TARVO_EXPORT void Markered_Select(HWND parent, int32_t field, int32_t unit, int32_t anchorId);
