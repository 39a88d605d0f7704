// What a compiled resource library holds: one exported data record that points at
// the script text and at the bytes of every file the script names. The build writes
// it (tarvorc); the platform finds it with dlsym on the library's module handle.
#pragma once

#include <cstdint>

#define TARVO_RESOURCE_SYMBOL "TarvoResources"
#define TARVO_RESOURCE_MAGIC 0x4C435254u  // "TRCL"
#define TARVO_RESOURCE_VERSION 1u

struct TarvoResourceFile {
  const char* name;  // as the script names it, with '/' separators
  const unsigned char* bytes;
  uint64_t size;
};

struct TarvoResourceImage {
  uint32_t magic;
  uint32_t version;
  uint64_t stamp;  // hash of the script and its files: tells two builds apart
  const char* scriptName;
  const char* script;  // UTF-8
  uint64_t scriptSize;
  const TarvoResourceFile* files;
  uint64_t fileCount;
};
