// The installation's title block files: one drawing per plan kind and page variant, a
// sheet frame with the title block at its lower right, the revision table above it and
// every field text of the title block under its field type, drawn through Drawcore32's
// work area and written as title block files.
#pragma once

#include <string>
#include <vector>

// The file names written, in order.
std::vector<std::string> TitleBlockFileNames();
// Starts Drawcore32 on the drive root that the platform has set (its TarvoWin32 folder
// is made, with the memory sizes and the work folder). 0 when started.
int TitleBlockBaseStart();
struct ApplDllVezMu;
// The host record of that start.
ApplDllVezMu* TitleBlockHost();
// The layers of the single-line pages that the station-bus module's evaluation reads by
// their names: the single-line title blocks name them.
enum SingleLineLayer : int {
  kSingleLineOutlines = 3,
  kSingleLineIdentifiers,
  kSingleLineDevices,
  kSingleLineBusbars,
  kSingleLineWires,
  kSingleLineBusbarDots,
  kSingleLineWireDots,
  kSingleLineSymbols,
  kSingleLineCommunication,
};
struct LayerTable;
// Names the layers above, switched on, in the names the station-bus module looks for.
void SingleLineLayersName(LayerTable& layers);
// Names and shows the layer that the page titles and the tables, lists and marks the
// jobs generate are written on (every title block but the single-line ones, whose own
// layer 3 is named above).
void GeneratedLayerName(LayerTable& layers);
// Names and shows the layers a placed device's stored graphics draw on, the terminal
// dots (4), the optical marks (5), the terminal numbers (6) and the designations (7), on
// the circuit pages' title blocks: a page draws a part from its stored graphics on the
// layers it shows.
void CircuitSymbolLayersName(LayerTable& layers);
// Writes every title block file into `folder` (a Windows path ending with '\'), the
// single-line ones with the layers above named, the others with the generated layer
// named. 0 when done.
int TitleBlocksWrite(const char* folder);
// One of them (by its file name) with the drawing settings as they stand: a project's
// own layer names, say. 0 when done, 1 for a name not among them or a failed write.
int TitleBlockWrite(const char* folder, const char* file);
