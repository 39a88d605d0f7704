// The lines of a GOOSE message between its publisher and its inputs: the subscriber
// counts and tracks, the lines from the publisher markers, the lines down to each input,
// and the bus wires of the attributes that go to several inputs or to none, with the
// links of their ends on the page.
#pragma once

#include <cstdint>
#include <vector>

#include "iec/goose_records.h"
#include "iec/goose_link_objects.h"

// The subscriber count of every publisher entry and the y of the first publisher-side
// track (below the hanging descriptions when they reach it).
double SubscriberCountsAndFirstTrack(bool modifying);
// The y of the first input-side track; with apply it is raised above the inputs' rising
// descriptions.
double InputTrackFirstY(bool inputSide, bool apply);
// The lines from the publisher markers down to the bus-wire tracks.
void PublisherDataLinesDraw(bool write, bool modifying);
// The lines to the entries of one input whose left edge lies at xInMessage.
void InputConnectionLinesDraw(const modulelib::GooseInputRecord& record, const modulelib::GooseInputData& data, double xInMessage,
                              bool write);

// The ends of the bus wires of a message: left and right x in message coordinates.
struct GooseBusWireSpan {
  double xLeft = 0, xRight = 0;
};
// One bus wire per track of a new message. With place each wire is its own group,
// placed at the insertion point shifted by its track; otherwise the wires are drawn into
// the current buffer at their tracks.
GooseBusWireSpan BusWireElementsCreate(const double publisherSize[2], const double inputsSize[2], double x, double y,
                                       double angle, bool write, bool place);
// The same while a placed message is drawn again.
GooseBusWireSpan BusWireElementsRebuild(const double publisherSize[2], const double inputsSize[2], double x, double y,
                                        double angle, bool write, bool place);
// The records of one bus wire of entry `entry` at height y.
void BusWireGraphicsBuild(int32_t entry, double y, double xRight, double xLeft, bool write);
void BusWireGraphicsFromRecord(const modulelib::GooseBusWireRecord& record, double xRight, double xLeft);
// The widest texts at the two ends of entry's bus wire.
void BusWirePathTextWidths(int32_t entry, double* leftWidth, double* rightWidth, bool fromModificationRows);
// The connection points of both ends of entry's bus wire at height y (message
// coordinates relative to the insertion point (x0, y0)).
void BusWireEndLinksFind(int32_t entry, double xRight, double y, double xLeft, double x0, double y0);
int32_t PageGridKey(int32_t page, double x, double y);
void BusWireCrossMarks(double xRight, double xLeft);

// The y of the track of entry i (publisher side), valid after the subscriber counts.
double GooseEntryTrackY(int32_t entry);
