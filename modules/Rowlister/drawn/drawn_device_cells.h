// The device list: one full-width cell per device type of the device catalogue, its head
// (type, device, plan mark, identifier, terminal property, the table of its material
// entries) on the left and, one below the other on the right, its function diagram, its
// rows of element symbols and its layout pictures; every cell adds a line to the device
// table of contents, drawn after the last cell on pages of its own.
#pragma once
#include <vector>

#include "stores/place_symbol_record.h"

// A layout picture's number and its place record.
struct PictureSource {
  int number = -1;
  modulekit::PlaceSymbolRecord place{};
};

// The cell of the walk's current type; -1 (a device without types) only steps the bar.
void DeviceTypeCell(int index);

// The table of contents' work file "Context.Tmp" in the host's work folder: created
// before the walk (1 when it cannot be, and the list has no contents), a line per cell,
// read back and drawn after the walk, closed.
int ContentsFileCreate();
void ContentsLineWrite();
void DeviceContentsDraw();
void ContentsFileClose();

// A device type's layout picture `number` into the paste buffer (`unit` the catalogue,
// `type` the type element, `nominal` the material entry's element); false, and the
// buffer empty, when there is nothing to load.
bool PictureDrawingToPaste(int unit, int type, int number, int nominal);
// One layout picture of the current type in a cell whose top-left is (x, t), for the
// material entry `material` (-1 the type's own): measured or drawn; the height its texts
// need below the picture area. The entries it stands for as well go to `listed`.
double LayoutPictureCell(bool draw, double x, double t, int material, const PictureSource& p,
                         std::vector<int>* listed);
// The function diagram's symbols of the type's symbol list (the catalogue store's): each
// read from its circuit symbol database with its frame, names, texts and drawn extent, the
// entry's connection count written back, the outlines fitted to the drawings.
void FunctionSymbolTableBuild();
// The places of the symbols `first` to `last` (0-based) along a row: each connection's
// place into its list entry, the row's width plus two spare slots into the list's int16
// at 2; the width in slots, one spare slot included.
int FunctionSymbolPositions(int first, int last);
// The step of the device list (list 7).
void DeviceListStep();
