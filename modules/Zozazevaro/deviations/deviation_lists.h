// The documentation module's deviation list over the register's tables: its paged
// fixed-width text for printing, its section of the list's settings, and the run of the
// form the settings choose (the dBASE and HTML forms from the deviation lists' library).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "deviationlists/deviation_list_settings.h"
#include "deviationlists/deviation_list_writers.h"

// The paged text form, the module's own; the table and page forms are the deviation
// lists' library's. Returns 0 written, 1 the file could not be made (reported, the run
// cancelled).
int WriteDeviationListTxt(const char* path, const deviationlists::DeviationListContext& context);

// The documentation module's list settings: section "DocModDiffrentLists" of the
// deviation lists' settings block.
constexpr char kDeviationListSection[] = "DocModDiffrentLists";
// Runs the writer of TypeSet on the output path: 0 written.
int DeviationListWrite(const deviationlists::DeviationListSettings& settings, const std::string& path);
