// The block commands (save as block, copy, move, delete, rotate, stretch and mirror of
// everything in a window), the paste placement command that ends them and serves the
// element commands and the clipboard paste, the block placement of a loaded block and
// the frames that the paste rubber band and the stretch work with.
#pragma once

#include <cstdint>

#include "stretch_transform.h"
#include "tarvo_export.h"
#include "win32.h"

// Block command types: the command parameter of the window command.
#define BLOCK_SAVE 0
#define BLOCK_COPY 2
#define BLOCK_MOVE 3
#define BLOCK_DELETE 4
#define BLOCK_ROTATE 5
#define BLOCK_STRETCH 6
#define BLOCK_MIRROR 7
// A module collects the window as for a save; the command ends after it.
#define BLOCK_MODULE_COLLECT 100
// The same, and the module's own command goes on with its next step.
#define BLOCK_MODULE_CONTINUE 200

// The frame of what the paste rubber band places, with its reference point (the
// stretch window is stretch_transform.h's).
extern "C" TARVO_EXPORT BlokkFrame BlokkRubberFrame;
// The attribute command a move or rotation started from returns to; 0 returns to the
// block command.
extern "C" TARVO_EXPORT int32_t ReturnCommandId;

extern "C" {

// The last step of the window command: collects the window and starts the follow-up.
TARVO_EXPORT int32_t CreateGrafikBlokk(void);
// Collects the window of the point history into the paste buffer relative to the
// current point; useLastTwo 0 takes the corners one point further back.
TARVO_EXPORT void MadeGrafikBlokkParam(int32_t type, int32_t useLastTwo);
// The placement step of the paste placement command.
TARVO_EXPORT int32_t PastePlaceCommand(void);
// The frame the paste rubber band draws, relative to the moving point.
TARVO_EXPORT void SetBlokkRubberSize(double x1, double y1, double x2, double y2);
TARVO_EXPORT void SetBlokkNyujtStruct(const double* six);

// The set-ups and steps of the commands.
TARVO_EXPORT void BlockWindowCommand(int32_t type);
TARVO_EXPORT int32_t RestorePointModeStep(void);
TARVO_EXPORT void BlockSaveCommand(void);
TARVO_EXPORT int32_t BlockSaveStep(void);
TARVO_EXPORT void PastePlaceStart(int32_t type);
// kind 0 block, 1 the identified element, 2 the identified element group.
TARVO_EXPORT void RotateCommandStart(int32_t kind);
TARVO_EXPORT int32_t BlockRotateCentreStep(void);
TARVO_EXPORT int32_t ElementRotateCentreStep(void);
TARVO_EXPORT int32_t GroupRotateCentreStep(void);

// The save-as-block commands: 0 saved or cancelled, 7 the user kept an existing file,
// else SaveBlokkData's result.
TARVO_EXPORT int32_t SaveBlokkFile(void);
TARVO_EXPORT int32_t SaveBlokkDesignationFile(void);
// The load-block command: 1 when a block was loaded, else 0.
TARVO_EXPORT int32_t LoadBlokkFile(HWND owner, int32_t flag);
// Builds the block-layer pairing; with a dialog, also sets its pairing controls.
TARVO_EXPORT void BlokkReteg_ParositasIni(HWND dialog);
}
