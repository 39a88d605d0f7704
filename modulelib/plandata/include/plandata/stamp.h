// The title block (stamp) of the current plan kind: its file, chosen by plan kind and page
// variant, loaded into a record buffer of its own; the table of texts that fill its
// fields (project, field, plan data, revisions, print date and time); and its drawing over
// the page with each field text replaced by its current value.
#pragma once

#include <cstdint>

#include "drawing_settings_record.h"
#include "plan_page_file.h"
#include "record_buffer_layout.h"
#include "stores/project_records.h"

struct BaseState;

namespace modulekit {

constexpr int kStampFieldSlots = 106;
constexpr int32_t kStampFieldTypeBase = 660000;
constexpr int kStampBufferBytes = 512000;
// The header text under which title block files are written.
const char* StampFileSignature();

// Where the field texts come from; the module points them at its records.
struct StampSources {
  const ProjectHeaderRecord* project = nullptr;
  const FieldHeaderRecord* field = nullptr;
  const DrawingDataPage* page = nullptr;
  int planKind = 0;
  int gostStandard = 0;   // 4 revision rows instead of 8
};
StampSources& StampSourcesGet();

struct StampState {
  RecordBufferDesc buffer{};
  int allocated = 0;
  // The second drawing area of the difference display: the comparison drawing, or the
  // page while the comparison is in front.
  RecordBufferDesc difference{};
  int differenceAllocated = 0;
  int perPageSettings = 0;   // plan kinds 10 and 12
  // The title block's own drawing settings while the pages keep their own (plan kinds
  // 10 and 12): what a title block file brings goes here, not into the page's settings.
  DrawingSettings* header = nullptr;
  HGLOBAL headerHandle = nullptr;
  // The paper the title block was loaded with: a title block whose paper changed since
  // is stored again.
  int16_t loadedPaper[2] = {};
  int loaded = 0;
  // The file whose title block the buffer of its own holds ("Lista_2.Emb"), empty before
  // the first load into it: a page of the other variant reads its own before it is shown.
  char heldName[40] = {};
  // The last store could not write the file (the writer told the user).
  int saveFailed = 0;
  // The folder the files were last read from and written to (a Windows path ending in
  // '\'): the common data folder, or the data folder of the field that the project names
  // as the current field's title block source.
  char folder[260] = "C:\\TarvoWin32\\Data\\";
  const char* slots[kStampFieldSlots] = {};
};
StampState& Stamp();

// The file name of plan kind `kind` on page `page` ("AramElso_1.Emb"); false for a kind
// outside 1..20. Kinds above 16 share the title block of the lists ("Lista_").
bool StampFileNameMake(int kind, int page, char* out, int size);
void StampFolderMake(char* out, int size);

int StampMemoryAlloc(int planKind);
// Only layouts and general plans keep drawing settings of their own in their page files;
// the pages of every other kind take theirs, the layers among them, with their title
// block, and are stored without them.
bool PlanKindKeepsPageSettings(int kind);
int StampMemoryFree();
// The result of the load: non-zero when a title block was loaded. A missing or damaged
// file of kinds 1-14 is reported unless `report` is false (a job that walks many pages
// reports each file once).
int StampFileLoad(int kind, int page, int switchBuffer, bool report = true);
// False when the title block's buffer holds another file than the one of plan kind
// `kind` on page `page` (page 1 has a title block of its own); true when it holds that
// one or nothing is known of it.
bool StampHeldFor(int kind, int page);
// The origin a plan page takes so that its title block stands at the sheet's corner: the
// title block's offset (-13, -37) in paper millimetres, in the page's own units; a page
// without a scale keeps its origin.
void TitleBlockOriginSet(DrawingSettings* settings);
// A list kind's title block that cannot be read falls back to the single-line one of
// the same variant, read without an error box; once read, the page record's name tells
// which one it is (the format given with `StampFallbackTitleSet`). Non-zero when read.
int StampSingleLineFallbackLoad(int variant, const char* folder);
// With the difference display on, the page record a title block was just loaded into
// takes the project's line types, colours and widths and gives its colours to the
// difference record, which every overlay puts back.
void StampDifferenceColoursTake();
// 1 when the file could not be written, else 0 (written, or nothing to write: before the
// first load, for a read-only field database, an unchanged title block).
int StampFileSave(int kind, int page, int switchBuffer);

// The field table: what each slot shows, or null.
void StampFieldsPrepare();
void StampRevisionFieldsBind();
const char* StampFieldText(int slot);
// The buffers the plan pages fill (slots 4, 10-15, 71, 103, 104): null for other slots.
char* StampSlotBuffer(int slot);
// The related plans' texts (slots 94-102) and their placeholders.
void PlanReferenceTextsEmpty();
void PlanReferenceTextsPlaceholders();
char* PlanReferenceText(int index);

// The title block names of the project header (field 0) or the field header (field 1):
// 0 designer, 1 controller, 2 first designer, 3 editor, 4 boss, 5-8 names 5 to 8; "" when
// the header is not given.
const char* StampHeaderName(int field, int index);
// Today's date as the plans write it ("2026.12.18.").
void PlanDateToday(char* out, int size);
// The print date of the title block: as above, or day first ("18.12.2026.") when the
// host's date option asks for it.
void StampPrintDate(char* out, int size);

// The print time as the title block shows it, of the system clock (UTC): "13h 5' 9''.".
void StampTimeText(int hour, int minute, int second, char* out, int size);

// Walks the title block's records, drawing each through `draw` (with the record type);
// a field text is drawn with its slot's text, or not at all when that text is empty.
// The imprint text is drawn last, at the drawing's lower left limit. With `perPage`
// (plan kinds 10 and 12) the title block is drawn on paper: the title block's own
// settings `header` stand in the place of `page`, the settings the graphic base draws
// with, over the view scaled by the page's scale. Returns the number of records drawn.
typedef void (*StampDrawCallback)(int recordType);
int StampFieldsDraw(int perPage, DrawingSettings* header, DrawingSettings* page, StampDrawCallback draw);
// As above with the module's own title block state over the current page record.
int StampFieldsDraw(StampDrawCallback draw);
// The current page's scale when the module's title block is drawn on paper over it (a
// page with settings of its own): a point of the title block at paper millimetres (x, y)
// stands at (x, y) / scale of the page. 0 when the title block is drawn in the page's
// own units.
double StampPaperScale();

// The pieces every drawing of a title block shares. While a `StampSingleColour` lives in
// the graphic base's single-colour mode (a highlighted page), every colour slot holds the
// single colour; the slots are given back at its end.
class StampSingleColour {
 public:
  StampSingleColour();
  ~StampSingleColour();
  StampSingleColour(const StampSingleColour&) = delete;
  StampSingleColour& operator=(const StampSingleColour&) = delete;

 private:
  BaseState* state_ = nullptr;
  uint32_t kept_[32] = {};
};
// The print time field (slot 69) set to the time of the system clock.
void StampTimeFieldRefresh();
// Walks the records of the current record buffer from its start, drawing each through
// `draw`: a field text with its slot's text or not at all, the others as they are; with
// `shift` each is moved by the fitting shifts first; `extent` (when given) grows by each
// record drawn. Stops at user input. Returns the number of records drawn.
int StampRecordsDraw(StampDrawCallback draw, bool shift, double* extent);

// A sheet of the page: its whole-unit origin, its scale and its offset.
struct StampSheet {
  int32_t originX = 0, originY = 0;
  double scale = 1.0;
  double offsetX = 0.0, offsetY = 0.0;
};
// The module's sheets: whether the page has a second sheet, the sheet and the second.
struct StampSheetState {
  int secondSheet = 0;
  StampSheet sheet, second;
};
StampSheetState& StampSheets();
// The module-common drawing: as above, and with a second sheet the title block lies
// moved by the difference of the two sheets' origins (whole-unit origins, and the second
// sheet's scale times its offset less the first sheet's offset); the first sheet's
// offsets are the same again afterwards. On pages of plan kind 12 the drawing extent of
// the view grows by every record drawn.
int StampFieldsDraw(int withSecondSheet, StampSheet* sheet, const StampSheet* second, StampDrawCallback draw);

// Fitting a project-level single-line title block to a page larger than A3: the shifts
// of the points right of the frame's left part and above its lower part, and the offset
// of the page's origin.
struct StampFitting {
  int active = 0;
  double widthShift = 0, heightShift = 0;
  double xOffset = 0, yOffset = 0;
  int gost = 0;
  double gostLimitX = 0;   // the x limit of the graphic base's GOST frame
};
StampFitting& StampFittingGet();
// The fitting to a project-level single-line page's own sheet (A3 and larger): the
// frame grows by the sheet's size over A3, the whole moves to the sheet's origin on paper.
void StampFittingForSheet(const DrawingDataPage& sheet, int gost);
void StampPointShift(double& x, double& y);
// Moves the points of the work-area element of the given record type.
void StampElementShift(int recordType);
void StampArcPointsShift();
// Scales the view window of the base state by the page record's drawing scale (save 1)
// or puts it back (save 0), then recomputes the view's derived values.
void StampViewSaveRestore(int save, const DrawingDataPage* page);

// The reversible text scrambler: direction 1 scrambles, 255 restores. At most `count`
// bytes, never past the first zero byte. Returns the cycle position reached.
int TextScramble(char* text, int count, int direction);
// The imprint text under every title block, unscrambled into `out` (kept scrambled
// otherwise): the plan texts' wording in a translated installation.
void StampImprintCopy(char* out, int size);
// The imprint's wording in a translated installation, the plan texts' string 107: whoever
// compiles the kit in gives it at its start (the shell its own, a module's entry
// VolmarkMain's); without it the imprint keeps the product's own wording.
void StampImprintTranslationSet(const char* text);
// The name a list page's title block takes when it falls back to the single-line one:
// a format with the variant number (the electrical string 241), given like the imprint.
void StampFallbackTitleSet(const char* format);

}  // namespace modulekit
