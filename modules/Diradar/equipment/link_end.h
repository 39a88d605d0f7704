// What the far end of a traced wire is: a crossed bus wire, a cable core mark, a device
// connection point, a terminal, a screw connection point or another junction point, with
// the numbers and texts that the terminal, junction and page connection analyses store.
#pragma once

#include <cstdint>

struct WireTraceResult;

constexpr int32_t kLinkEndCore = 1;
constexpr int32_t kLinkEndDevice = 2;
constexpr int32_t kLinkEndTerminal = 3;
constexpr int32_t kLinkEndJunction = 4;
constexpr int32_t kLinkEndPotential = 5;
constexpr int32_t kLinkEndScrewPoint = 8;

// The verdict of the walk (5 a bus wire was crossed, 1 a cable core mark was reached,
// anything else: classify the end cell), the end cell E and the cell F where the verdict
// was met. Fills the result's numbers (first = value A, second = value B, fourth = place
// byte), texts, device shorts and junction potential; returns the kind (-1 nothing).
int32_t ClassifyLinkEnd(int32_t verdict, int32_t endColumn, int32_t endRow, int32_t foundColumn,
                        int32_t foundRow, int32_t page, WireTraceResult& result);

// An occupied symbol origin cell whose part code is the page connector's (253).
bool IsPageConnectionLabelCell(int32_t column, int32_t row);
