// The installation's station explorer sample: the country map "HungaryMap.Raj" with its
// rivers and towns, the group file "Magyarország.Ini" with the sample project's station
// near Budapest and a station whose project is not installed, and the sample project's
// single-line page of its common part (busbar, the three fields' copy areas and their
// primary devices), drawn through the started graphic base and written by its own
// drawing and plan page writers.
#pragma once

#include <string>
#include <vector>

// The files written, relative to the installation root (Linux paths, UTF-8).
std::vector<std::string> ExplorerSampleFileNames();
// Writes them under the installation root `root` (a Windows path ending with '\'); the
// base must be started (TitleBlockBaseStart) and the folders must exist. 0 when done.
int ExplorerSampleWrite(const char* root);
