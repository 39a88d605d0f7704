// The page output passes of the documentation print job and the page DXF export.
#include "docoutput/page_output.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "base_state.h"
#include "docoutput/bus_wire_names.h"
#include "drawing_settings.h"
#include "moduleentry/module_entry.h"
#include "highlight.h"
#include "message_box.h"
#include "logical/logical_output.h"
#include "logical/logical_page_draw.h"
#include "output_engine.h"
#include "docfiles/plan_kinds.h"
#include "plan_page_file.h"
#include "plans/page_lock.h"
#include "record_api.h"
#include "record_render.h"
#include "redraw_interrupt.h"
#include "shape_draw.h"
#include "print_view.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "docoutput/title_block_draw.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "win32_gdi_print.h"
#include "win32_print_output.h"

using namespace modulekit;
using namespace modulelib;

namespace docoutput {

namespace {

// Prints one documentation page to a GDI device context and writes page records as DXF.
// PrintDocumentStart opens the document and settles the order of the passes, PrintPage draws the
// title block, the difference drawing and the page records, and PrintDocumentEnd closes the job.
// Each pass walks the current record buffer through one shared cursor: rewind_record, next_record,
// record_data_read, then PrintRecord or DxfRecordWrite, which work on the record just loaded.
// Colours, view scale and current buffer are shared too, so the order of the steps matters. A
// nonzero abortFlag stops the printing loops between records.
constexpr int32_t kBackgroundLayers = 250;
constexpr int32_t kOrdinaryLayers = 251;
constexpr int32_t kAllRecords = 252;
constexpr int32_t kDifferenceQuery = 4;
// Slots 23 to 31 take the difference colour; the slots below 23 keep their own.
constexpr int kDifferenceFirstSlot = 23;
// Also the number of entries copied out of and back into ColorsInUse, so it must not exceed the
// size of that table.
constexpr int kColourSlots = 32;

// Kept at file scope with g_docName, because lpszDocName points into that buffer and stays valid
// after PrintDocumentStart returns.
DOCINFOA g_doc{};
char g_docName[260];

OutputState& Out() { return OutputStateRecord; }
bool Aborted() { return Out().abortFlag != 0; }

bool IsFilledType(int32_t type) {
  return type == REC_FILLED_POLYLINE || type == REC_FILLED_ARC || type == REC_FILLED_ELLIPSE;
}

// One layer in state 2 is enough. Without a host or settings the answer is false, and the PDF
// order then leaves out its background passes.
bool AnyBackgroundLayer() {
  const ApplDllVezMu* host = ModuleHost();
  if (!host || !host->DrawingSettingsRecord) return false;
  for (int i = 0; i < LAYER_COUNT; ++i)
    if (host->DrawingSettingsRecord->Layers.States[i] == 2) return true;
  return false;
}

// Both the view flag and the print flag must be set; otherwise the colours in force stay as they
// are.
void BackgroundColoursSet() {
  const PrintViewValues* v = PrintViewOf(ModuleHost());
  if (v->viewBackLayer && v->printBackLayer) SetBackLight();
}

// One pass of the PDF order over the records of one layer group.
void PdfPass(int32_t filter, int32_t passBit) {
  // Each pass starts from the first record again, since the cursor is shared and the pass before
  // left it at the end.
  rewind_record();
  for (uint8_t t = next_record(filter, 1); t != 0 && !Aborted(); t = next_record(filter, 1)) {
    if (t == REC_GROUP_START || t == REC_GROUP_END || t == REC_EMPTY) continue;
    // The graphic type is asked for before record_data_read, so records of the other pass are
    // skipped without loading their data.
    if ((PdfPassMask(t, GetGrafikType()) & passBit) == 0) continue;
    record_data_read(t);
    PrintRecord(t);
  }
}

// The drawing in the two layer passes, or in the PDF order.
void DrawingPrint() {
  if (PageOutput().pdfMode) {
    PrintDrawingPdfOrder();
    return;
  }
  RenderPageLayers();
}

void PrintTitleRecord(int32_t type) { PrintRecord(type); }

const char* kProgressMarks[4] = {"--", "\\", "|", "/"};

}  // namespace

PageOutputState& PageOutput() {
  static PageOutputState state;
  return state;
}

// Bit 1 puts a record in the first pass and bit 2 in the second; 3 prints it in both. Everything
// that is not a filled type gets 2, so ordinary fills, with 1, lie under the lines and texts.
int32_t PdfPassMask(int32_t recordType, int32_t graphicType) {
  if (!IsFilledType(recordType & 0xFF)) return 2;
  const int32_t g = graphicType;
  if (g == 10102 || g == 10106 || g == 10112 || g == 10116) return 2;
  if (g >= 10121 && g <= 10274) {
    // The types repeat in groups of five from 10121: 10121 gives remainder 0 and prints in both
    // passes, 10122 gives 1 and prints first, 10123 gives 2 and prints second, 10124 and 10125
    // print in both again.
    const int32_t m = (g - 10121) % 5;
    if (m == 1) return 1;
    if (m == 2) return 2;
    return 3;
  }
  return 1;
}

// A longer name is cut to size - 1 characters and a null name becomes empty. Dots turn into
// dashes, so "plan.v2" becomes "plan-v2". With a size of zero or less the buffer is not touched.
void PrintDocumentName(const char* name, char* out, int32_t size) {
  if (size <= 0) return;
  std::snprintf(out, size_t(size), "%s", name ? name : "");
  for (char* c = out; *c; ++c)
    if (*c == '.') *c = '-';
}

void PrintReaderTitle(HDC dc, const std::string& holds) {
  const std::string title = std::string("TarvoCAD VOLMARK V10.1 – "_cp) + holds;
  PrintJobTitle(dc, title.c_str());
}

bool PrintDocumentStart(HWND owner, const char* name) {
  PrintDocumentName(name, g_docName, sizeof g_docName);
  // Clears what an earlier job left; otherwise every loop that tests Aborted() would stop at once.
  Out().abortFlag = 0;
  g_doc = DOCINFOA{};
  g_doc.cbSize = sizeof g_doc;
  g_doc.lpszDocName = g_docName;
  if (Out().dc) SetAbortProc(Out().dc, AbortProc);
  // StartDocA reports failure with zero or a negative value. The null test comes first, so it is
  // not called without a device context.
  if (!Out().dc || StartDocA(Out().dc, &g_doc) <= 0) {
    SetFocus(owner);
    // Without a device context there is no printer; a refused document says why.
    if (Out().dc) PrintStartRefusedBox(owner);
    else PrinterUnreachableBox();
    // Callers that go on to test Aborted() see the failed start in the same way as a cancelled
    // print.
    Out().abortFlag = 1;
    return false;
  }
  PageOutput().pdfMode = PrinterIsPdf(Out().printerName) ? 1 : 0;
  // The title block follows the same choice as the drawing, and the value is set for each document
  // so that none is carried over from the last one.
  TitleBlockDrawing().fillFirst = PageOutput().pdfMode;
  return true;
}

// The status line says where the print went: the PDF file or the CUPS printer, or that
// the print did not reach its printer, so that it never goes on naming an earlier print.
void PrintDocumentEnd() {
  if (!Out().dc) return;
  // The job is ended before its output is asked for. A result of zero or less leaves the status
  // line alone.
  EndDoc(Out().dc);
  char where[MAX_PATH + 100] = {};
  if (PrintJobLastOutput(where, sizeof where) <= 0) return;
  SetMessageText(where);
  MessageLine(32000, nullptr);
}

// Needs a document already started. On an abort PrintPage has called AbortDoc itself, so EndDoc
// must not follow.
int32_t PrintStartedPageDocument() {
  const int32_t result = PrintPage();
  if (!Aborted()) PrintDocumentEnd();
  return result;
}

int32_t PrintPageDocument(HWND owner, const char* name) {
  if (!PrintDocumentStart(owner, name)) return 0;
  return PrintStartedPageDocument();
}

// Connects the logical page drawing to the printer; PrintPage calls it before that drawing starts.
// Each handler transforms the current element first and then outputs it, in the same pairs as
// PrintRecord.
void PrintOutputInstall() {
  logical::LogicalOutputOps& ops = logical::LogicalOutput();
  ops.line = [](int32_t) {
    LineTranszformacio();
    DrawPolylineToDevice();
  };
  ops.text = [](int32_t) {
    TextTranszformacio();
    DrawTextElementToDevice();
  };
  ops.arc = [](int32_t) {
    ArcTranszformacio();
    DrawArcToDevice();
  };
  ops.fillLine = [](int32_t) {
    LineTranszformacio();
    FillHatchedPolygon();
  };
  ops.fillArc = [](int32_t) {
    ArcTranszformacio();
    FillArcToDevice();
  };
  // Unlike PrintRecord, this handler does not put back the base's symbol position and angle.
  ops.symbol = [](int32_t) {
    SymbolTranszformacio();
    SymbolRecordToDevice();
  };
  // The symbol buffer's records, made the paste buffer by its caller.
  ops.paste = [](int32_t, int32_t) {
    RecordBufferDesc* previous = DrawingDataAdress(0);
    (void)previous;
    PrintLayerRecords(kAllRecords);
    DrawingDataAdress(1);
  };
}

// Swaps the user transform for a default one while the object lives. The destructor returns it on
// every way out of the scope.
PagePlacementCleared::PagePlacementCleared() : base_(ModuleBaseState()) {
  if (!base_) return;
  found_ = base_->Transform;
  base_->Transform = UserTransform{};
}

PagePlacementCleared::~PagePlacementCleared() {
  if (base_) base_->Transform = found_;
}

namespace {

// A title block is drawn in paper millimetres, with the sheet's corner at the page's
// origin times its scale. A page drawn at another scale than 1:1 prints it, for the life
// of this value, at 1:1 from that corner; the view's scale and origin are put back after.
class TitleBlockOnPaper {
 public:
  // A null view_ switches off both constructor and destructor, for a missing view, a scale of 1 or
  // one that is not positive. With scale 50 and OriginX 2 the view becomes scale 1 and OriginX
  // 100, the same corner in paper units.
  explicit TitleBlockOnPaper(DrawingSettings* view)
      : view_(view && view->DrawingScale > 0 && view->DrawingScale != 1.0 ? view : nullptr) {
    if (!view_) return;
    scale_ = view_->DrawingScale;
    origin_[0] = view_->OriginX;
    origin_[1] = view_->OriginY;
    view_->OriginX *= scale_;
    view_->OriginY *= scale_;
    view_->DrawingScale = 1.0;
  }
  ~TitleBlockOnPaper() {
    if (!view_) return;
    // The saved values are written back rather than divided out again, so no rounding error stays
    // in the view.
    view_->DrawingScale = scale_;
    view_->OriginX = origin_[0];
    view_->OriginY = origin_[1];
  }
  // A copy would put the view back a second time, perhaps in the middle of other drawing.
  TitleBlockOnPaper(const TitleBlockOnPaper&) = delete;
  TitleBlockOnPaper& operator=(const TitleBlockOnPaper&) = delete;

 private:
  DrawingSettings* view_;
  double scale_ = 1.0;
  double origin_[2] = {};
};

}  // namespace

int32_t PrintPage() {
  // A named object, so the transform stays cleared until PrintPage returns, also on the aborted
  // return.
  const PagePlacementCleared placement;
  ApplDllVezMu* host = ModuleHost();
  BaseState* base = ModuleBaseState();
  const uint32_t background = base ? base->BackgroundColor : 0xFFFFFF;
  // The page prints on white; the former background returns at the end, before the abort test, so
  // a cancelled page restores it too.
  if (base) base->BackgroundColor = 0xFFFFFF;
  SetDrawLight();
  if (Out().dc) StartPage(Out().dc);
  SetupDeviceMetrics();
  const int kind = CurrentFieldState().pageKind;
  // A page kind of zero or less gets no title block and no difference drawing, but its records are
  // still printed.
  if (!Aborted() && kind > 0) {
    DrawingDataPage* page = host ? static_cast<DrawingDataPage*>(host->DrawingDataPage) : nullptr;
    // The common part's single-line page keeps a page record of its own scale: its title
    // block is printed at 1:1, the drawing then at the page's scale.
    DrawingSettings* view = host ? host->DrawingSettingsRecord : nullptr;
    const bool singleLineScale = kind == kPlanKindSingleLine && FieldUnit().currentField == kCommonPart && page &&
                                 page->PageDataFlag != 0 && view;
    if (singleLineScale) {
      view->DrawingScale = 1.0;
      TitleBlockDraw(PageOutput().generalPage, nullptr, page, PrintTitleRecord);
      // The view keeps the page record's scale from here on, so the difference drawing and the
      // page records below both use it.
      view->DrawingScale = page->DrawingScale;
    } else {
      // Lives only in this branch, so the view has its own scale and origin again before the
      // difference drawing.
      const TitleBlockOnPaper paper(view);
      TitleBlockDraw(PageOutput().generalPage, nullptr, page, PrintTitleRecord);
    }
    PrintDifferenceDrawing();
  }
  if (!Aborted()) DrawingPrint();
  if (kind == kPlanKindCircuit) {
    PrintOutputInstall();
    if (!Aborted()) logical::LogicalPageDrawFieldNames(0, 1);
    if (!Aborted()) logical::LogicalPageDraw(0);
    if (!Aborted()) {
      // The marked cells are drawn with buffer 0 selected; buffer 1 is selected again below, even
      // after an abort.
      DrawingDataAdress(0);
      logical::LogicalPageDrawMarkedCells(0);
    }
    DrawingDataAdress(1);
  } else if (kind == kPlanKindCircuitCover || kind == kPlanKindSingleLine) {
    PrintOutputInstall();
    if (!Aborted()) DrawBusWireNames();
  }
  if (base) base->BackgroundColor = background;
  SetDrawLight();
  if (Aborted()) {
    // AbortDoc ends the whole document, so EndPage is left out and the 0 returned here counts as
    // no page.
    if (Out().dc) AbortDoc(Out().dc);
    return 0;
  }
  return Out().dc ? EndPage(Out().dc) : 0;
}

void PrintDifferenceDrawing() {
  if (!IsDiffrent(kDifferenceQuery)) return;
  PageDifferenceState& difference = PageDifference();
  if (!difference.buffer) return;
  ApplDllVezMu* host = ModuleHost();
  BaseState* base = ModuleBaseState();
  // Bit 0x20 chooses the way of drawing and which bit asks for recolouring: 0x08 without it, 0x10
  // with it. So 0x08 uses ModificationColor, 0x30 uses ModificationColor2, and 0x28 prints in the
  // records' own colours.
  const int32_t word = DifferenceWord();
  uint32_t kept[kColourSlots] = {};
  // Only the slots the colour table has take the difference colour.
  const bool recolour = base && ((!(word & 0x20) && (word & 0x08)) || ((word & 0x10) && (word & 0x20)));
  if (recolour) {
    std::memcpy(kept, base->ColorsInUse, sizeof kept);
    const uint32_t colour = (word & 0x20) ? host->ModificationColor2 : host->ModificationColor;
    for (int i = kDifferenceFirstSlot; i < kColourSlots; ++i) base->ColorsInUse[i] = colour;
  }
  DrawingDataAdress(1);
  RecordBufferDesc* previous = DrawingDataAdressExt(difference.buffer, 1);
  // With bit 0x20 the buffer goes through the same layer or PDF passes as the page; without it the
  // records print in stored order.
  if (word & 0x20) {
    DrawingPrint();
  } else {
    rewind_record();
    for (uint8_t t = next_record(kAllRecords, 1); t != 0 && !Aborted(); t = next_record(kAllRecords, 1)) {
      if (t == REC_GROUP_START || t == REC_GROUP_END || t == REC_EMPTY) continue;
      // The user may stop the comparison drawing as any long drawing.
      if (CheckMouseState()) break;
      record_data_read(t);
      PrintRecord(t);
    }
  }
  // A stop by the user leaves the loop with break, not return, so the buffer and the colours are
  // still put back.
  DrawingDataAdressExt(previous, 1);
  if (recolour) std::memcpy(base->ColorsInUse, kept, sizeof kept);
}

// Background layers come first so that ordinary layers print over them, and within each group the
// fills precede the lines.
void PrintDrawingPdfOrder() {
  set_draw_maszk(1);
  if (AnyBackgroundLayer()) {
    BackgroundColoursSet();
    PdfPass(kBackgroundLayers, 1);
    PdfPass(kBackgroundLayers, 2);
  }
  // Called again because the background passes may have switched the colours.
  SetDrawLight();
  PdfPass(kOrdinaryLayers, 1);
  PdfPass(kOrdinaryLayers, 2);
}

void PrintLayerRecords(int32_t kindFilter) {
  rewind_record();
  while (!Aborted()) {
    const uint8_t t = next_record(kindFilter, 1);
    if (t == 0) break;
    if (t == REC_GROUP_START || t == REC_GROUP_END || t == REC_EMPTY) continue;
    record_data_read(t);
    PrintRecord(t);
  }
}

// Expects the record's data to be loaded already. Only the low byte of the type counts, and a type
// without a case prints nothing.
void PrintRecord(int32_t type) {
  switch (type & 0xFF) {
    case REC_POINT_SYMBOL:
    case REC_SYMBOL: {
      BaseState* base = ModuleBaseState();
      // The symbol output moves the base's placement values; the page goes on with its own.
      double position[2] = {0, 0}, angle = 0;
      if (base) {
        std::memcpy(position, base->SymbolPosition, sizeof position);
        angle = base->SymbolAngle;
      }
      SymbolTranszformacio();
      SymbolRecordToDevice();
      if (base) {
        std::memcpy(base->SymbolPosition, position, sizeof position);
        base->SymbolAngle = angle;
      }
      break;
    }
    case REC_POLYLINE:
      LineTranszformacio();
      DrawPolylineToDevice();
      break;
    case REC_ARC:
      ArcTranszformacio();
      DrawArcToDevice();
      break;
    case REC_TEXT:
      TextTranszformacio();
      DrawTextElementToDevice();
      break;
    case REC_FILLED_POLYLINE:
      LineTranszformacio();
      FillHatchedPolygon();
      break;
    case REC_FILLED_ARC:
      ArcTranszformacio();
      FillArcToDevice();
      break;
    case REC_ELLIPSE:
      EllipseTranszformacio();
      DrawEllipseToDevice();
      break;
    case REC_FILLED_ELLIPSE:
      EllipseTranszformacio();
      FillEllipseToDevice();
      break;
    default: break;
  }
}

void DxfProgressWheelStep() {
  PageOutputState& s = PageOutput();
  if (DxfWriter.progressWindow) SetDlgItemTextA(DxfWriter.progressWindow, 10211, kProgressMarks[s.progressMark]);
  // The mark runs 0, 1, 2, 3, 0 and advances even when no progress window is open.
  s.progressMark = (s.progressMark + 1) % 4;
}

void DxfLayerRecordsWrite(int32_t kindFilter) {
  rewind_record();
  for (;;) {
    // Stepped before the record is examined, so the wheel also turns over records that are
    // skipped.
    DxfProgressWheelStep();
    const uint8_t t = next_record(kindFilter, 1);
    if (t == 0) break;
    if (t == REC_GROUP_START || t == REC_GROUP_END || t == REC_EMPTY) continue;
    record_data_read(t);
    DxfRecordWrite(t);
  }
}

void DxfRecordWrite(int32_t type) {
  // The layer is set before any output so that the entities of this record land on it.
  SetDxfLayer(get_record_layer());
  BaseState* base = ModuleBaseState();
  switch (type & 0xFF) {
    case REC_POINT_SYMBOL:
    case REC_SYMBOL:
      SymbolTranszformacio();
      SymbolRecordToDxf();
      break;
    case REC_POLYLINE:
      LineTranszformacio();
      PolylineToDxf();
      break;
    case REC_ARC:
      ArcTranszformacio();
      ArcToDxf();
      break;
    case REC_TEXT:
      TextTranszformacio();
      TextElementToDxf();
      break;
    case REC_FILLED_POLYLINE:
      LineTranszformacio();
      FilledPolylineToDxf();
      break;
    case REC_FILLED_ARC:
      ArcTranszformacio();
      FilledArcToDxf();
      break;
    case REC_ELLIPSE: {
      EllipseTranszformacio();
      // Used as an index into ScreenPenWidths: a width outside 0 to 7, such as 9, falls back to
      // entry 0.
      const int32_t wi = base ? base->ElementLineAttrib.width : 0;
      // The ellipse is turned into a line element first, which is why the polyline writer follows.
      MadeLineFromEllipse(base ? base->ScreenPenWidths[wi < 0 || wi > 7 ? 0 : wi] : 1, 0);
      PolylineToDxf();
      break;
    }
    case REC_FILLED_ELLIPSE:
      EllipseTranszformacio();
      MadeLineFromEllipse(1, base ? base->ElementBrushAttrib.arcFillMode : 0);
      FilledPolylineToDxf();
      break;
    default: break;
  }
}

}  // namespace docoutput
