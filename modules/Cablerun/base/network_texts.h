// Texts and log lines of the cable laying analysis: the module's strings, the analysis
// settings it reads, the unit and number formats of its lines.
#pragma once

#include <cstdint>
#include <string>

// Module string `id` (empty when the resource library has none).
std::string NetworkString(int32_t id);
// The step title: a plain log line and the progress dialog's information line.
void NetworkStepTitle(int32_t id);
// Error `id` of the module's list, with its text, counted in the run.
void NetworkError(int32_t id);
// A plain log line.
void NetworkLogLine(const std::string& line);
// The drawing's unit name ("mm", "cm", "m ") as it stands in the settings.
std::string DrawingUnitName();
// printf with one double through the safe number formatter.
std::string SafeNumber(const char* format, double value);

// The route search's status line, "<head><routes>.path]  <spinner>" (the head is the
// title and the two places up to " ["): searches come by the hundred thousand, so the
// line is written for the first and then at most every quarter second, the spinner
// turning on each; the line the designer sees still moves and counts the routes.
void RouteSearchStatus(const std::string& head, int32_t routes);
// Whether a status line written that often is due now (the first, then one a quarter
// second); each true answer counts as written.
bool StatusLineDue();

// What the analysis dialog sets before a run: the detailed-log switch and the analysis
// title text of the field.
struct AnalysisRunTexts {
  int32_t detailedLog = 0;
  char title[64] = "";
};
AnalysisRunTexts& AnalysisTexts();
