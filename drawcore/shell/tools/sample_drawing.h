// The installation's sample drawing "Minta.Raj": the single-line diagram of a small
// 20/0.4 kV transformer substation on an A3 sheet with a title block, built through
// the exported record API of a started graphic base. The generator program writes it
// and the tests build it again to check the shipped file against it.
#pragma once

#include <cstdint>
#include <vector>

struct ApplDllVezMu;

// The moment the sample's records are stamped at (TARVO_STAMP_EPOCH, seconds since
// 1970-01-01 UTC): 2024-03-15 09:30 UTC.
inline constexpr char kSampleStampEpoch[] = "1710495000";
// The picture the sample carries: its name in the picture record and its size.
inline constexpr char kSamplePictureName[] = "Veszelyjel.bmp";
inline constexpr int32_t kSamplePictureWidth = 80;
inline constexpr int32_t kSamplePictureHeight = 70;

// Starts the graphic base as a library on the current installation drive: writes the
// main ini file with the memory sizes and makes the work folder, fills the host record
// (stamping on for the sample's designer) and runs the memory set-up. The stamp time
// is taken from TARVO_STAMP_EPOCH, which the caller sets to kSampleStampEpoch. False
// when the base refused to start.
bool SampleBaseStart(ApplDllVezMu* host);
// What the installation's generators share: the base started as a library on a
// temporary installation drive (message boxes reported on standard error under the
// tool's name), `make` run on it, and the file it wrote there (`made`, relative to the
// drive) copied to `output`. 0 done, 1 failed (reported).
int GenerateOnTemporaryDrive(const char* tool, bool (*make)(ApplDllVezMu* host),
                             const char* made, const char* output);

// Builds the sample into the cleared drawing buffer: drawing settings, layers, the
// records and the picture's work file in the work folder. False when any record or
// the picture was refused.
bool SampleDrawingBuild();

// The picture as a Windows bitmap file (24 bits per pixel), byte for byte the same on
// every run.
std::vector<uint8_t> SamplePictureBitmap();
