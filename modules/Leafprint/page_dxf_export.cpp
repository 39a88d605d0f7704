// The page content of the page DXF export, written through the output engine's DXF
// element writers.
#include "page_dxf_export.h"

#include "appl_dll_vez_mu.h"
#include "docoutput/bus_wire_names.h"
#include "drawing_settings.h"
#include "grafik_record.h"
#include "docoutput/dxf_pages.h"
#include "logical/logical_output.h"
#include "output_engine.h"
#include "leafprint_page_context.h"
#include "docoutput/page_output.h"
#include "docoutput/title_block_draw.h"

void ExportPageExtrasToDxf(void) {
  const LeafprintContext& c = Leafprint();
  const int32_t kind = LeafPlanKind();
  // The routes into the DXF writers hold for this call only: a print or a redraw after
  // the export draws through the page's own output again.
  const logical::LogicalOutputOps kept = logical::LogicalOutput();
  docoutput::DxfProgressWheelStep();
  // The logical page of a circuit diagram, on layer 1.
  if (kind == kLeafCircuitWithRaster) docoutput::DxfLogicalPageWrite();
  docoutput::DxfProgressWheelStep();
  if (kind == 1 || kind == kLeafSingleLine) {
    logical::LogicalOutput().text = [](int32_t) { docoutput::DxfRecordWrite(REC_TEXT); };
    docoutput::DrawBusWireNames();
  }
  docoutput::DxfProgressWheelStep();
  if (kind > 0) {
    const DrawingSettings* sheet = c.host ? c.host->DrawingSettingsRecord : nullptr;
    const double scale = sheet && sheet->DrawingScale > 0 ? sheet->DrawingScale : 1.0;
    SetDxfTransform(0, 0, 1.0 / scale);
    docoutput::TitleBlockDraw(c.titleBlockSwitch, c.titleBlockSheet, c.pageSheet, docoutput::DxfRecordWrite);
    SetDxfTransform(0, 0, 1.0);
  }
  logical::LogicalOutput() = kept;
}

void RunPageDxfExport(void) {
  DxfWriter.content = ExportPageExtrasToDxf;
  DrawingSettings* sheet = Leafprint().host ? Leafprint().host->DrawingSettingsRecord : nullptr;
  const bool raster = LeafPlanKind() == kLeafCircuitWithRaster && sheet;
  // The logical page is drawn in paper millimetres: the page is written at scale 1, and
  // the drawing keeps its own scale on the screen afterwards.
  const double scale = sheet ? sheet->DrawingScale : 1.0;
  if (raster) sheet->DrawingScale = 1.0;
  RunDxfExportDialog();
  if (raster) sheet->DrawingScale = scale;
  DxfWriter.content = nullptr;
}
