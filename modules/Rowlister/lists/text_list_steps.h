// The steps of the text lists: each creates its ".Txt" file in the source's list
// folder, sets up its page machinery (element lists) or the cost list output (cost
// lists), runs its catalogue walk with its line writer and ends the list.
#pragma once

#include <cstdint>
#include <string>

void WriteDeviceElementList();
void WriteCableElementList();
void WriteTerminalElementList();
void WriteMaterialElementList();
void WriteDeviceCostList();
void WriteCableCostList();
void WriteTerminalCostList();
void WriteMaterialCostList();
void WriteCabinetCostList();

// The path of a text list of the current source: list folder + name + ".Txt".
std::string TextListPath(const char* name);
