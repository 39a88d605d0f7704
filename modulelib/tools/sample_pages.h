// The plan pages of the sample project: per field a circuit cover page and circuit
// diagram pages with their logical pages, a single-line drawing, and for the 20 kV
// incomer and the 0.4 kV distribution the layout and fitting drawings of the field's
// mounting place. Page counts, titles and plan data go into the field databases, the
// drawings into plan page files in the field folders, drawn through Drawcore32's work
// area as a designer draws them.
#pragma once

#include <string>
#include <vector>

// `all`: the project's ".All\" folder (a Windows path ending with '\') whose field
// folders and databases the sample project writer made. Starts Drawcore32 on the drive
// for the drawing. 0 when done.
// `planCode`: the code every plan carries; null: the job's own codes.
// The common part holds the fields' single-line pages too, one page each, as the
// station's single-line plan. `commonDeviceBases`: where the utility's project keeps its
// single-line data on the common part, the number before each field's first device among
// the common part's devices, which the pages' groups name. Null: the common part holds no
// devices, and its pages show the devices' symbols as drawings.
int SamplePagesWrite(const std::string& all, const char* planCode = nullptr, const int* commonDeviceBases = nullptr);


// The terminal strips of the sample's fields, each on a rail of its field's own mounting
// place, its terminals of the field's first terminal type (code 2) numbered from 1 on the
// field's circuit pages. A strip's name gives its rail in every field. Ended by an entry
// without a name.
struct SampleStrip {
  int field;      // 1-3
  const char* name;
  int rail;       // 1-62
  int terminals;
};
extern const SampleStrip kSampleStrips[];
constexpr int kSampleFirstTerminalType = 2;

// A device of the ordinary sample that stands on its field's single-line page: the point
// of its group (the middle of its symbol's leads), which its record keeps too.
struct SingleLineDevicePlace {
  int field;      // 1-3
  int device;     // the device's number in its field
  double x, y;
};
const SingleLineDevicePlace* SingleLineDevicePlaceOf(int field, int device);
// Whether the single-line pages are drawn for the station-bus evaluation (the field's
// outline and identifier, busbar, wires and devices on the layers it reads, the devices
// as placed groups) or plainly on the first layer, as the utility variants keep them.
// Drawn for the evaluation unless switched off.
// Whether the circuit diagram pages place their devices as the circuit module does: each
// device's parts as symbols (or its box) with their cells and connection points in the
// logical page and their rows in the device's record, the devices that only the circuit
// pages draw among the field's devices, each of its own catalogue item. Off, the pages
// draw the devices as plain lines. Set before the sample is written.
void SampleCircuitDevicesPlace(bool placed);
bool SampleCircuitDevicesPlaced();
void SampleSingleLinePagesEvaluable(bool evaluable);
bool SampleSingleLinePagesEvaluable();
// Whether an evaluable page draws its wires and their connection dots on the bus bar
// layer, where the BELIX evaluation reads them. Off unless switched on.
void SampleSingleLineWiresOnBusbarLayer(bool onBusbarLayer);

// A potential sign of the sample's circuit pages: where it stands (field 1-3, circuit
// page, the point of its cell on a wire) and the numbering its row chooses (main group
// 1 AC or 2 DC of the potential scheme, its number range and, for AC, its phase letters;
// 0 none). Its row of the project's potential table has the ID of its place in the list
// + 1 and waits for its number.
struct SamplePotentialSign {
  int field;
  int page;
  double x, y;
  int mainGroup, subGroup, alphabetic;
};
const std::vector<SamplePotentialSign>& SamplePotentialSigns();

// Field `field` (1-3) of a written sample project again, with `pages` circuit pages
// made of its own: a field as large as a real plant's, two diagram pages to a cover
// page while the field's 512 logical pages have room. Its other pages stay. 0 when done.
int SampleFieldPagesMultiply(const std::string& all, int field, int pages);
