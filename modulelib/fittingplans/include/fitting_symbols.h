// The symbol drawing of a device's parts that other charts share with the fitting plan:
// a part's symbol drawn with its designation and point labels into a scratch drawing and
// measured, and the point labels of the current device numbered.
#pragma once

#include <cstdint>

struct SymbolDataRecord;
struct ApparatusSymbolRecord;

// A symbol part takes its frame, designation and type text places and its terminal
// points and label places from the symbol's frame record.
void SymbolFrameTake(const SymbolDataRecord& frame, ApparatusSymbolRecord& part);

// The x extent of symbol part `index` of the current device drawn with `frame`'s texts;
// `minimum` and `maximum` stay as they are when nothing is drawn.
void MeasureSymbolFrame(double& minimum, double& maximum, const SymbolDataRecord& frame, int32_t index,
                        int32_t variant);
// Numbers the points of every symbol part of the current device 1, 2, ... ("%-3i").
void NumberSymbolPoints();
