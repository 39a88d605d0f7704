// The station's secondary documentation deviation list: a file that names, field by
// field and plan kind by plan kind, every page of the station that carries deviation
// entries (as text in pages of a set number of lines with their head and foot, or as
// the dBASE table and HTML page of the deviation lists' library), written from the
// station page list through the deviation lists' output dialog; and the scan that marks
// which fields of a project have difference drawings in the comparison edition.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "deviationlists/deviation_list_settings.h"
#include "stations/station_page_list.h"
#include "win32.h"

// The project manager's section of User.ini for the list.
constexpr char kStationDeviationSection[] = "LetModDiffrentLists";

// What the list's heads and feet show.
struct DeviationListHead {
  std::string projectName;
  std::string projectText;   // the project's second text
  SYSTEMTIME date{};
  bool english = false;      // "Created:" with the day first
};

// Called for each page record as the text list walks them; false stops the list.
using DeviationListStep = std::function<bool(const StationPage&)>;

// The text list of the pages with deviation entries, every line written as CR LF, four
// blanks and its text. The count of listed pages in `listed`; a stop asked for by `step`
// leaves the text unended and `stopped` set.
std::string DeviationListText(const std::vector<StationPage>& pages, const DeviationListHead& head,
                              const deviationlists::DeviationListSettings& settings, int* listed,
                              const DeviationListStep& step = nullptr, bool* stopped = nullptr);
// The comparison edition's folder of the project: the difference folder, the project
// name, ".All" and a backslash; the list's folder with "PathSet" 0.
std::string StationDeviationFolder();
// Writes the text list of the collected pages, each record advancing the run's progress
// and a listed page shown in its status line; 0 written, 1 not (message 2101 with the
// path, logged with its code, the run cancelled) or stopped by the user (no file is
// left). The count of listed pages in `listed`.
int WriteDeviationListTxt(HWND owner, const std::string& path, const std::vector<StationPage>& pages,
                          int* listed = nullptr);
// The list in the form "TypeSet" chooses: 0 the text above, 1 the dBASE table and 2 the
// HTML page of the deviation lists' library, over the collected pages. 0 written, 1 not
// (reported and logged with code 2101, the run cancelled).
int WriteDeviationListChosen(HWND owner, const std::string& path, const std::vector<StationPage>& pages, int typeSet,
                             int* listed = nullptr);

// Button 1681 of the station page list: the deviation lists' output dialog with the
// project manager's settings. A station not collected whole yet is collected by the
// list's worker into records of its own, which the station page list takes when the
// dialog has ended. 1 after OK.
int StationDeviationListOpen(HWND owner);
