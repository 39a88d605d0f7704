// The drawing of a GOOSE bus wire of the cover pages (IEC 61850 entity model layer).
#include "iec/goose_bus_wire_drawing.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "frame/module_shell.h"
#include "iec/goose_graphics.h"
#include "moduleentry/page_grid.h"

using namespace modulekit;

namespace modulelib {

namespace {

// The cross-reference text of the project settings.
constexpr size_t kCrossReferenceText = 738;

// The texts at the two ends of a bus wire.
struct BusWireTexts {
  std::string dataName, attributeName, description, device, source;
};

BusWireTexts TextsOf(const GooseBusWireRecord& r) {
  BusWireTexts t;
  t.dataName = GooseFieldText(r.dataName, sizeof r.dataName);
  t.attributeName = GooseFieldText(r.attributeName, sizeof r.attributeName);
  t.description = GooseFieldText(r.dataDescription, sizeof r.dataDescription);
  char text[256];
  std::snprintf(text, sizeof text, "%s/%s", GooseFieldText(r.designation, 69).c_str(),
                GooseFieldText(r.logicalDevice.name, sizeof r.logicalDevice.name).c_str());
  t.device = text;
  std::snprintf(text, sizeof text, "%s/%s/%i", GooseFieldText(r.controlBlock.name, sizeof r.controlBlock.name).c_str(),
                GooseFieldText(r.dataNode.nodeClass, sizeof r.dataNode.nodeClass).c_str(), r.dataNode.instance);
  t.source = text;
  return t;
}

const TextAttrib kLeftBelow = GooseTextStyle(0, 6, 1.5, 4);
const TextAttrib kLeftAbove = GooseTextStyle(1, 0, 1.5, 4);
const TextAttrib kRightBelow = GooseTextStyle(7, 8, 1.25, 3);
const TextAttrib kRightDevice = GooseTextStyle(0, 2, 1.75, 4);
const TextAttrib kRightSource = GooseTextStyle(2, 2, 1.75, 4, true);
// From the base of the control block's text to the base of the device's text above it.
constexpr double kRightLineStep = 5.0;

TextAttrib CrossReferenceText(int32_t alignment) {
  TextAttrib a = GooseNormalText();
  if (const uint8_t* settings = ModuleSettingsRecord()) std::memcpy(&a, settings + kCrossReferenceText, sizeof a);
  a.alignment = alignment;
  a.angle = 0;
  return a;
}

void CrossMarks(double y, double xRight, double xLeft) {
  for (double x = xLeft + 10; x < xRight - 10; x += 10) {
    GooseLineWrite(true, GooseCrossLine(), x - 2.5, y - 2.5, x + 2.5, y + 2.5);
    GooseLineWrite(true, GooseCrossLine(), x - 2.5, y + 2.5, x + 2.5, y - 2.5);
  }
}

}  // namespace

void GooseBusWireDraw(const GooseBusWireRecord& r, double y, double xRight, double xLeft, bool write) {
  if (!write) return;
  LineAttrib line = r.line;
  if (r.flags & kGooseBusWireGrey) line.color = 7;
  GooseLineWrite(true, line, xLeft, y, xRight, y);
  const BusWireTexts t = TextsOf(r);
  GooseTextWrite(true, kLeftBelow, xLeft + 1, y - 0.5, t.dataName);
  GooseTextWrite(true, kLeftAbove, xLeft + 1, y + 0.5, t.attributeName);
  GooseTextWrite(true, kRightBelow, xRight - 1, y - 0.5, t.description);
  // The control block's name stands clear of the wire, so that its underscores are not
  // drawn over, and the device's name a line of its own above it: both are 4 units high.
  GooseTextWrite(true, kRightDevice, xRight - 1, y + 1 + kRightLineStep, t.device);
  GooseTextWrite(true, kRightSource, xRight - 1, y + 1, t.source);
  char reference[64];
  if (r.left.field > 0) {
    FormatPageGridReference(r.left.page, r.left.x, r.left.y, reference);
    GooseTextWrite(true, CrossReferenceText(5), xLeft - 1, y, reference);
  }
  if (r.right.field > 0) {
    FormatPageGridReference(r.right.page, r.right.x, r.right.y, reference);
    GooseTextWrite(true, CrossReferenceText(3), xRight + 1, y, reference);
  }
  if (r.flags & kGooseBusWireGrey) CrossMarks(y, xRight, xLeft);
}

void GooseBusWireTextWidths(const GooseBusWireRecord& record, double* leftWidth, double* rightWidth) {
  const BusWireTexts t = TextsOf(record);
  *leftWidth = std::max(GooseTextMeasured(kLeftBelow, t.dataName), GooseTextMeasured(kLeftAbove, t.attributeName));
  *rightWidth = std::max(GooseTextMeasured(kRightDevice, t.device), GooseTextMeasured(kRightSource, t.source));
}

void GooseBusWireCrossMarks(double y, double xRight, double xLeft) { CrossMarks(y, xRight, xLeft); }

}  // namespace modulelib
