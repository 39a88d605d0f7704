// The state files of the channel standards: "ChanelGrafik.Sta" holds the current
// standard, "ChanelSablon.Sta" the standard list. Each begins with its version text; a
// standard is stored as its graphics block and as much of its consignment area as its
// used entries reach. Files of the older layout are converted as they are read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "channels/channel_standard.h"
#include "win32.h"

extern const char kChannelStandardFile[];      // "ChanelGrafik.Sta"
extern const char kChannelStandardListFile[];  // "ChanelSablon.Sta"

// Leading consignment entries in use (key above 0), at most 12.
int32_t ConsignUsedEntries(const ChannelStandard& standard);

std::vector<uint8_t> ChannelStandardFileBytes(const ChannelStandard& standard);
std::vector<uint8_t> ChannelStandardListFileBytes(const ChannelStandardList& list);
// 1 when the file was taken. A file of another beginning or cut short leaves the
// record as `saved` holds it; a missing or empty one leaves it untouched.
int32_t ChannelStandardFileRead(const std::vector<uint8_t>& file, ChannelStandard& standard,
                                const ChannelStandard& saved);
int32_t ChannelStandardListFileRead(const std::vector<uint8_t>& file, ChannelStandardList& list,
                                    const ChannelStandardList& saved);

// The file's path in the user settings folder or in the project folder.
std::string ChannelStateFilePath(const char* name, int32_t userFolder);
// Module start: the built-in defaults, then the user settings files, then the project's;
// what was read becomes the as-loaded copies.
void ChannelStandardsLoad();
// Module end: each file into the project folder when it differs from the as-loaded copy.
// A file that cannot be written shows the module's message with its path.
void ChannelStandardsSave(HWND owner);
// Writes one file now (the default-standards box writes the user settings copies).
int32_t ChannelStandardFileWrite(HWND owner, const std::string& path, const std::vector<uint8_t>& bytes);
