// The DXF export of the page in memory: the export dialog of the output engine with the
// page content that a plan page shows beyond the drawing's own records.
#pragma once

// Installs the page content and runs the export's dialog and writer.
void RunPageDxfExport(void);
// Called by the writer in its counting pass and in its writing pass: the logical page of
// circuit diagrams, the bus wire names, and the title block with the taken-over sheets.
void ExportPageExtrasToDxf(void);
