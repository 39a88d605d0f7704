// The graphic records of a GOOSE publisher and of a GOOSE input, written into the
// current record buffer or only measured, the column layout of their entries, and the
// screen markers the GOOSE dialogs show over a chosen entry. Also the drawing styles and
// text measure that the lines and bus wires of a message share.
#pragma once

#include <cstdint>
#include <string>

#include "iec/goose_records.h"
#include "grafik_record.h"

namespace modulelib {

// The fixed drawing styles of the GOOSE elements.
LineAttrib GooseFrameLine();
LineAttrib GooseThinLine();
LineAttrib GooseMarkerLine();
LineAttrib GooseCrossLine();
LineAttrib GooseConnectionLine();
TextAttrib GooseTextStyle(int32_t colour, int32_t alignment, double width, double height, bool bold = false);
TextAttrib GooseDeviceText();
TextAttrib GooseNormalText();
TextAttrib GooseClassText();
TextAttrib GooseAttributeText();
TextAttrib GooseDataText();
TextAttrib GooseDescriptionText();
constexpr double kGooseGridStep = 2.5;

// A fixed text field as a string (up to its first zero).
std::string GooseFieldText(const char* field, size_t size);
// The measured width of a text in drawing units (0 for an empty text).
double GooseTextMeasured(const TextAttrib& style, const std::string& text);
// The integer part of the measured width (at least 1 when asked) plus 2; 2 for an
// empty text unless at least 1 is asked.
double GooseTextWidth(const TextAttrib& style, const std::string& text, bool atLeastOne = false);

// Writes when `write`: a line through the work polyline, a text (non-empty, at most 127
// characters), a junction dot.
void GooseLineWrite(bool write, const LineAttrib& line, double x1, double y1, double x2, double y2);
void GooseTextWrite(bool write, const TextAttrib& style, double x, double y, const std::string& text,
                    double angle = 0);
void GooseDotWrite(bool write, double x, double y);

// Column width and half step of one entry.
void GooseEntryColumnWidth(const char* dataName, const char* attributeName, double* width, double* halfStep);

// Draws (when write) and measures the publisher of the work state; size = (width, 45).
void GoosePublisherGraphicsBuild(double size[2], bool write);
// The same for one input with its upper left corner at (x0, y0); size = (width, -30).
// xInMessage is the input's x in its message, for the message extents.
void GooseInputGraphicsBuild(GooseInputRecord* record, GooseInputData* data, double x0, double y0,
                             double size[2], double xInMessage, bool write);
// The frame size of the publisher of the work state, measured as the preview draws it:
// nothing is written, and the message's extents and text reach stay as they were. The
// mode and the publisher flag byte are the callers' and do not change the measure.
void GoosePublisherFrameSize(double size[2], int32_t mode, uint8_t publisherFlag);

// The marker of one chosen entry drawn straight onto the screen.
void GoosePublisherEntryMarkDraw(int32_t entry, double x, double y, double halfWidth);
void GooseInputEntryMarkDraw(int32_t entry, double x, double y, double halfWidth);

// The message extents grown to hold a point.
void GooseExtentsAdd(double x, double y);

}  // namespace modulelib
