// Drawing the title block of the documentation output.
#include "docoutput/title_block_draw.h"

#include <cstring>

#include "base_state.h"
#include "drawing_settings_record.h"
#include "moduleentry/module_entry.h"
#include "plandata/stamp.h"
#include "point_mouse.h"
#include "record_api.h"
#include "stores/field_unit.h"
#include "work_area.h"

using namespace modulekit;

namespace docoutput {

namespace {

// Draws the title block by walking the stamp's records and passing each one to the caller's output
// function, so printing and other outputs share one walk. TitleBlockDraw works out the shift
// between stamp and page, selects the stamp buffer and runs one or two passes; RecordOut loads a
// record, shifts it and fills in variable texts. The output function receives only the type and
// finds the data in the current record. Colours, view, fitting and buffer are shared state,
// changed for the call and put back or switched off at its end.
constexpr int32_t kTimeSlot = 69;

bool FilledType(uint8_t type) {
  return type == REC_FILLED_POLYLINE || type == REC_FILLED_ARC || type == REC_FILLED_ELLIPSE;
}

// Looks at the brush of the current record, so record_data_read must have run for it.
bool FillModeTwo() {
  BrushAttrib brush{};
  GetBrush(&brush);
  return brush.kind == 2;
}

// One record: read, shifted, a variable replaced by its text (or skipped when empty).
bool RecordOut(uint8_t type, bool shift, TitleBlockRecordOutput output) {
  if (type == REC_TEXT && TitleBlockDrawing().suppressed) return false;
  record_data_read(type);
  // Shifted before the text is replaced, so GetText below returns the moved position and the new
  // text lands there.
  if (shift) StampElementShift(type);
  const int32_t slot = GetGrafikType() - kStampFieldTypeBase;
  if (type == REC_TEXT && slot >= 0 && slot < kStampFieldSlots) {
    const char* text = Stamp().slots[slot];
    // A variable without a value prints nothing and is not counted, rather than showing its
    // placeholder.
    if (!text || !text[0]) return false;
    TextAttrib attrib{};
    int32_t count = 0;
    double position[2] = {};
    char characters[MAX_TEXT_CHARS + 1] = {};
    // Only the attributes and the position are kept; the characters read here give way to the
    // slot's text.
    GetText(&attrib, &count, position, characters);
    SetText(&attrib, static_cast<int32_t>(strnlen(text, MAX_TEXT_CHARS)), position, text);
  }
  output(type);
  return true;
}

}  // namespace

TitleBlockDrawState& TitleBlockDrawing() {
  static TitleBlockDrawState state;
  return state;
}

// Finds just these three spellings anywhere in the name: "Office-PDF" matches, "pDf" does not, and
// null is false.
bool PrinterIsPdf(const char* name) {
  return name && (std::strstr(name, "PDF") || std::strstr(name, "pdf") || std::strstr(name, "Pdf"));
}

// Page minus stamp, with only the page's origin scaled. Widths 420 and 297 give dx 123; scale 50,
// page OriginX 2 and stamp OriginX 10 give ox 90.
void TitleBlockOffsets(const DrawingDataPage& stamp, const DrawingDataPage& page, double* dx,
                       double* dy, double* ox, double* oy) {
  *dx = page.PaperWidth - stamp.PaperWidth;
  *dy = page.PaperHeight - stamp.PaperHeight;
  *ox = page.DrawingScale * page.OriginX - stamp.OriginX;
  *oy = page.DrawingScale * page.OriginY - stamp.OriginY;
}

int32_t TitleBlockDraw(int32_t layout, DrawingDataPage* stampPage, DrawingDataPage* page,
                       TitleBlockRecordOutput output) {
  if (!output) return 0;
  TitleBlockDrawState& state = TitleBlockDrawing();
  ApplDllVezMu* host = ModuleHost();
  BaseState* base = ModuleBaseState();
  uint32_t savedColours[32];
  const bool override = state.colourOverride && base;
  if (override) {
    std::memcpy(savedColours, base->ColorsInUse, sizeof savedColours);
    for (size_t i = 0; i < std::size(base->ColorsInUse); ++i) base->ColorsInUse[i] = state.overrideColour;
  }
  StampFitting& fit = StampFittingGet();
  // Switched off first, so a fitting from an earlier call cannot shift this title block.
  fit.active = 0;
  if (page && stampPage) {
    TitleBlockOffsets(*stampPage, *page, &state.dx, &state.dy, &state.ox, &state.oy);
    fit.widthShift = state.dx;
    fit.heightShift = state.dy;
    fit.xOffset = state.ox;
    fit.yOffset = state.oy;
    // The offsets are stored for any pair of pages, but records are shifted only for plan kind 12.
    fit.active = StampSourcesGet().planKind == 12;
  }
  if (layout && page) StampViewSaveRestore(1, page);
  const bool singleLine = !layout && StampSourcesGet().planKind == 6 &&
                          FieldUnit().currentField == kCommonPart && page && page->PageDataFlag;
  if (singleLine) {
    // Here the shift is measured against a fixed 420 by 297 sheet: a page 594 wide gives a
    // widthShift of 174.
    fit.widthShift = page->PaperWidth - 420.0;
    fit.heightShift = page->PaperHeight - 297.0;
    fit.xOffset = page->DrawingScale * page->OriginX + 13.0;
    fit.yOffset = page->DrawingScale * page->OriginY + 37.0;
    fit.active = 1;
    StampViewSaveRestore(1, page);
  }
  DrawingDataAdress(1);
  StampState& stamp = Stamp();
  // If no stamp buffer is allocated, the walk reads buffer 1 and nothing has to be switched back.
  RecordBufferDesc* previous = stamp.allocated ? DrawingDataAdressExt(&stamp.buffer, 0) : nullptr;
  SYSTEMTIME now{};
  // GetSystemTime gives UTC, not local time.
  GetSystemTime(&now);
  StampTimeText(now.wHour, now.wMinute, now.wSecond, state.time, sizeof state.time);
  stamp.slots[kTimeSlot] = state.time;
  int32_t drawn = 0;
  const bool shift = fit.active != 0;
  // With fillFirst, pass 0 outputs only filled records whose brush kind is 2 and pass 1 all the
  // others, so each record belongs to one pass. Without it only pass 1 runs, in stored order.
  for (int pass = state.fillFirst ? 0 : 1; pass < 2; ++pass) {
    rewind_record();
    for (uint8_t type = next_record(254, 1); type != 0; type = next_record(254, 1)) {
      // Ends the current pass only; the imprint and the restoring steps below still run.
      if (CheckMouseState()) break;
      if (type == REC_EMPTY) continue;
      if (state.fillFirst && FilledType(type)) {
        record_data_read(type);
        const bool firstPassRecord = FillModeTwo();
        if ((pass == 0) != firstPassRecord) continue;
      } else if (pass == 0) {
        continue;
      }
      if (RecordOut(type, shift, output)) ++drawn;
    }
  }
  if (!state.imprintOff && !state.suppressed) {
    TextAttrib attrib{};
    attrib.color = 1;
    attrib.alignment = 3;
    attrib.width = 1.5;
    attrib.height = 3.5;
    char imprint[128];
    StampImprintCopy(imprint, sizeof imprint);
    // The corner of the drawing limits at their smallest x and largest y, in the paper
    // millimetres the title block is drawn in: the page record's scale takes it there
    // where the page has one in force, else the view's, which is 1 while a page is
    // printed and the page's own while it is written as a DXF file.
    const DrawingSettings* settings = host ? host->DrawingSettingsRecord : nullptr;
    double x = 0, y = 0;
    if (settings && settings->DrawingScale > 0) {
      const double toPaper = (layout || singleLine) && page ? page->DrawingScale : settings->DrawingScale;
      // With OriginX 2, OriginY 1, PaperHeight 297 and both scales 50, x is 100 and y is (1 +
      // 5.94) * 50 = 347, so the imprint stands at 105, 344.5.
      x = settings->OriginX * toPaper;
      y = (settings->OriginY + settings->PaperHeight / settings->DrawingScale) * toPaper;
    }
    const double position[2] = {x + 5.0, y - 2.5};
    // The imprint has no stored record; it is set as the current text and goes out through the
    // same function.
    SetText(&attrib, static_cast<int32_t>(strnlen(imprint, sizeof imprint)), position, imprint);
    output(REC_TEXT);
    ++drawn;
  }
  if (previous) DrawingDataAdressExt(previous, 0);
  // Repeats the condition of the two saving calls above, so the view is restored exactly when it
  // was saved.
  if ((layout || singleLine) && page) StampViewSaveRestore(0, page);
  fit.active = 0;
  if (override) std::memcpy(base->ColorsInUse, savedColours, sizeof savedColours);
  return drawn;
}

}  // namespace docoutput
