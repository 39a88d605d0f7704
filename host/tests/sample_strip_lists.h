// Test support for the end-to-end tests that open the cabinet layout's placement window
// on the sample project: the sample's stored strip lists, as shipped and as a run left them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "installation.h"
#include "segment_bytes.h"

// The list of strip `rail` of field 1's place as the sample in the installation's
// `folder` ("Data" as shipped, "Projects" as the designer worked on it) stores it; empty
// when it does not read.
inline std::vector<uint8_t> SampleStripList(const Installation& install, const char* folder, int rail) {
  const std::string path = std::string("C:\\TarvoWin32\\") + folder + "\\Mintaprojekt.All\\MEZO__1\\ConectPlace.Inf";
  return InstalledSegment(install.root().string(), path.c_str(), 1, 1, rail, 10 + 1278 * 190);
}

// The cabinet layout's placement window asks whether to build anew the strip lists that
// no longer match their rails, and a Yes (the sample's scripts answer its boxes so) stores
// them built anew as the window closes. The sample stores its lists as the window builds
// them: after a run that opened the window on the sample, the list of strip `rail` is the
// shipped one byte for byte. With `editorKeys` the strip editor's OK has given each row
// its entry in the strip's accessory record, which is all it may have changed.
inline bool SampleStripListKept(const Installation& install, int rail, bool editorKeys = false) {
  constexpr size_t kHead = 10, kRow = 190, kKey = 160;
  std::vector<uint8_t> shipped = SampleStripList(install, "Data", rail);
  std::vector<uint8_t> stored = SampleStripList(install, "Projects", rail);
  if (shipped.empty() || stored.size() != shipped.size()) return false;
  if (editorKeys)
    for (size_t at = kHead; at + kRow <= stored.size(); at += kRow)
      for (std::vector<uint8_t>* list : {&shipped, &stored}) (*list)[at + kKey] = (*list)[at + kKey + 1] = 0;
  return stored == shipped;
}
