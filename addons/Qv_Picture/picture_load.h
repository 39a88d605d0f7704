// The picture insertion module's loading of BMP files into the graphic base's picture
// memory (a slot of the host record, the info block and the strips of rows), the size
// of a loaded picture in drawing units, and the state file "Bitminta.Sta". Internal to
// Qv_Picture; its tests drive it directly.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32.h"

struct ApplDllVezMu;

#pragma pack(push, 1)
// "\TarvoWin32\Bitminta.Sta": the last picture's folder and name.
struct [[gnu::packed]] PictureStateFile {
  char folder[128];
  char name[21];
  double reserved1;
  double reserved2;
};
#pragma pack(pop)
static_assert(sizeof(PictureStateFile) == 165);
static_assert(offsetof(PictureStateFile, name) == 128);
static_assert(offsetof(PictureStateFile, reserved1) == 149);
static_assert(offsetof(PictureStateFile, reserved2) == 157);

struct PictureModuleState {
  ApplDllVezMu* host = nullptr;
  HINSTANCE resources = nullptr;
  PictureStateFile state{};
  BITMAPINFOHEADER info{};
  double ownWidth = 0, ownHeight = 0;
  double scaleX = 1.0, scaleY = 1.0;
  bool loaded = false;
  double savedFactors[2] = {1, 1};
  bool factorsSaved = false;
  bool guard = false, initialising = false;
};

PictureModuleState& Picture();

// The module's question box: string `id` of the resource library formatted with
// `argument`, stop icon and OK.
void PictureBoxQuestion(HWND owner, int32_t id, const char* argument);
// 1 loaded into slot `slot`; 0 after the system's message.
int32_t LoadBmpPicture(HWND owner, int32_t slot, const char* path, const char* name);
// The slot the picture went into, or -1.
int32_t PictureSlotLoad(HWND owner, const char* name, const char* path);
void PictureSlotFree(int32_t slot);
// Own size of the loaded picture and its record in the paste buffer.
void PictureSizeSet(void);
void ReadPictureState(void);
int32_t WritePictureState(void);
// The ".bm_" work file name of a picture name: work folder + name cut at its last
// "." (at most 17 characters) + ".bm_".
void PictureWorkFileName(const char* name, char* out, size_t size);
