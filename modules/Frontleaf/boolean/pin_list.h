// The pins of the Boolean elements on the current page (the list the wiring and the
// insertion snap to), which of them a wire touches, and their markers.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct LineAttrib;

constexpr int32_t kPinReceiving = 1, kPinEmitting = 2, kPinWired = 4;

struct PinPoint {
  int32_t flags = 0;
  double x = 0, y = 0;
  char name[16] = {};
  char text[128] = {};
};
std::vector<PinPoint>& PinList();
// The module-wide wire snap filter (0x1 emitting pins only, 0x2 receiving only, 0x40 and
// 0x80 hide the markers of receiving and emitting pins).
uint8_t& WireSnapFilter();

// Empties the list and fills it from the current drawing (nothing while the pages are
// loaded for a scan).
void PinListBuild();
// Marks the pins within 0.5 of any point of a wire as wired.
void PinListMarkWired();
// The markers of the pins inside the visible window; also the redraw hook.
void PinMarkersDraw(int32_t flag);

// Reads every wire polyline of the current drawing in turn and hands its attributes, point
// count and points (x, y pairs) to `visit`; the walk stops when `visit` returns true.
// Returns whether a visit stopped it.
bool BooleanWiresWalk(const std::function<bool(LineAttrib& line, int32_t count, const double* points)>& visit);
