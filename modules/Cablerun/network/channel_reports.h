// What the channel analysis leaves behind: the cables turned to run from their pair's
// first place to its second, the plan's cable list file, the path data written back into
// the fields' cable files, and the two text reports, the channel parts ("ChanelList")
// and the channel places ("PlaceList"), which the cable-ways dialogs and the comb steps
// read back.
#pragma once

#include <cstdint>
#include <string>

void WriteChannelReports();
void WriteChannelPartsReport(const char* path);
void WriteChannelPlacesReport(const char* path);
void OrientCablesToPairs();
void WriteCableRoutesToCableFiles();

// Every "," of the text as "#$%", and the separator appended ("," alone for an empty
// text).
std::string EscapeReportText(const char* text, size_t size, const char* separator);
