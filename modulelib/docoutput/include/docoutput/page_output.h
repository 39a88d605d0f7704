// One plan page, loaded as the current drawing, put on the printer: the print document
// around it, the page in the order its plan kind needs (frame and title block,
// comparison drawing, drawing, logical page, bus wire names), the PDF order that lays
// the area fills under the lines, and the per-layer record walks through which the page
// frame hands its records to the printer or to the DXF writer.
#pragma once

#include <cstdint>
#include <string>

#include "base_state.h"
#include "win32.h"

namespace docoutput {

struct PageOutputState {
  int32_t pdfMode = 0;        // the printer writes PDF files
  int32_t generalPage = 0;    // the frame of general plans and layout pages
  int32_t progressMark = 0;   // the DXF walk's turning mark
};
PageOutputState& PageOutput();

// The passes of the PDF order that print a record: bit 0 the fill pass, bit 1 the
// second pass. `recordType` is the record's type, `graphicType` its graphic type.
int32_t PdfPassMask(int32_t recordType, int32_t graphicType);
// The document name with every '.' replaced by '-', cut to `size`.
void PrintDocumentName(const char* name, char* out, int32_t size);

// Gives the print job on `dc` the title a PDF viewer shows: the program's title as it is
// written (the document name has its dots turned into dashes), a dash, and what the
// document holds.
void PrintReaderTitle(HDC dc, const std::string& holds);
bool PrintDocumentStart(HWND owner, const char* name);
int32_t PrintPage();
int32_t PrintPageDocument(HWND owner, const char* name);
// The page and the end of a document that `PrintDocumentStart` began: the second half
// of `PrintPageDocument`, for a caller that shows its progress only once the printer
// took the document.
int32_t PrintStartedPageDocument();
void PrintDocumentEnd();
void PrintDifferenceDrawing();
void PrintDrawingPdfOrder();

void PrintLayerRecords(int32_t kindFilter);
void PrintRecord(int32_t type);
void DxfLayerRecordsWrite(int32_t kindFilter);
// One turn of the DXF job's progress wheel ("--", "\\", "|", "/") in item 10211 of its
// progress dialog; the wheel goes on from page to page.
void DxfProgressWheelStep();
void DxfRecordWrite(int32_t type);
// A page's records are in the page's own coordinates: the user placement a command left
// in the base state (a rubber band's last point, say) would move each of them by it. For
// the life of this value the placement is none; the one found is put back after.
class PagePlacementCleared {
 public:
  PagePlacementCleared();
  ~PagePlacementCleared();
  PagePlacementCleared(const PagePlacementCleared&) = delete;
  PagePlacementCleared& operator=(const PagePlacementCleared&) = delete;

 private:
  BaseState* base_;
  UserTransform found_{};
};

// The output operations of the logical page and the frame set to the printer.
void PrintOutputInstall();

}  // namespace docoutput
