// The state files of the channel and place standards: "ChanelGrafik.Sta" and
// "ChanelPlaceGrafik.Sta" hold the look of the next channel or place, "ChanelSablon.Sta"
// and "ChanelPlaceSablon.Sta" the standard lists. Each begins with its version text; a
// standard is stored as its graphics block and as much of its consignment area as its
// used entries reach. Files of the older layout are converted as they are read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/channel_standard.h"
#include "base/place_element.h"
#include "win32.h"

extern const char kChannelStandardFile[];      // "ChanelGrafik.Sta"
extern const char kChannelStandardListFile[];  // "ChanelSablon.Sta"
extern const char kPlaceStandardFile[];        // "ChanelPlaceGrafik.Sta"
extern const char kPlaceStandardListFile[];    // "ChanelPlaceSablon.Sta"

// Leading consignment entries in use (key above 0), at most 12.
int32_t ConsignUsedEntries(const ChannelStandard& standard);

std::vector<uint8_t> ChannelStandardFileBytes(const ChannelStandard& standard);
std::vector<uint8_t> ChannelStandardListFileBytes(const ChannelStandardList& list);
std::vector<uint8_t> PlaceStandardFileBytes(const PlaceStandard& standard);
std::vector<uint8_t> PlaceStandardListFileBytes(const PlaceStandardList& list);
// 1 when the file was taken. A file of another beginning or cut short leaves the
// record as `saved` holds it; a missing or empty one leaves it untouched. A current
// standard of the older layout is converted but answers 0, so that the project gets
// its own copy in the current layout.
int32_t ChannelStandardFileRead(const std::vector<uint8_t>& file, ChannelStandard& standard,
                                const ChannelStandard& saved);
int32_t ChannelStandardListFileRead(const std::vector<uint8_t>& file, ChannelStandardList& list,
                                    const ChannelStandardList& saved);
int32_t PlaceStandardFileRead(const std::vector<uint8_t>& file, PlaceStandard& standard, const PlaceStandard& saved);
int32_t PlaceStandardListFileRead(const std::vector<uint8_t>& file, PlaceStandardList& list,
                                  const PlaceStandardList& saved);

// The file's path in the user settings folder or in the project folder.
std::string ChannelStateFilePath(const char* name, int32_t userFolder);
// The whole file, false when it cannot be opened.
bool StateFileLoad(const std::string& path, std::vector<uint8_t>& bytes);
// Writes one file now; one that cannot be written shows the module's message with its
// path over `owner` (0).
int32_t ChannelStandardFileWrite(HWND owner, const std::string& path, const std::vector<uint8_t>& bytes);
