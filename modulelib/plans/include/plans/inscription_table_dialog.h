// The inscription table dialog of a device ("Felirati_Tabla_Box"): the table's texts,
// sizes, frame and colours with a live preview, and the device's linked materials, on
// copies that OK writes back into the device dialog's working copies. The value rules of
// the sizes are plain functions of the settings.
#pragma once

#include <cstdint>

#include "plans/inscription_table.h"
#include "win32.h"

namespace modulelib {

// The eight sizes of a table, in the order of their fields.
enum InscriptionValue : int32_t {
  kTableWidth,
  kTableHeight,
  kFrameInset,
  kFrameLineWidth,
  kText1Width,
  kText1Height,
  kText2Width,
  kText2Height,
  kInscriptionValueCount
};

double InscriptionValueGet(const InscriptionTableSettings& settings, int32_t value);
void InscriptionValueSet(InscriptionTableSettings& settings, int32_t value, double number);
// 2 x inset + 2 x line width with the frame on, else 0.
double InscriptionFrameRoom(const InscriptionTableSettings& settings);
// Whether the value may be stepped up (direction 1) or down (-1) by 1: what enables its
// increment button.
bool InscriptionStepAllowed(const InscriptionTableSettings& settings, int32_t value, int32_t direction);
// The value put back within its minimum and its upper rule, as when its field loses the
// focus: 1 when it had to be corrected.
int InscriptionValueCorrect(InscriptionTableSettings& settings, int32_t value);

// The dialog over the device dialog: 1 after OK (the copies written back into the
// edit state), 0 after Cancel or when its preview buffer cannot be had.
int ApparatTableBox(HWND dialog);
INT_PTR CALLBACK InscriptionTableDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void InscriptionTableControlsLoad(HWND dialog, InscriptionTableSettings settings);
void InscriptionTableSecondTextControlsLoad(HWND dialog, InscriptionTableSettings settings);
void InscriptionTableSpinButtonsEnable(HWND dialog, InscriptionTableSettings settings);
// OK enabled exactly while either copy differs from its source.
void InscriptionTableOkButtonUpdate(HWND dialog, const InscriptionTableSettings* edited,
                                    const InscriptionTableSettings* source, const void* editedMaterials,
                                    const void* sourceMaterials);
void InscriptionTablePreviewPaint(HWND dialog);
void InscriptionTableColourSwatchPaint(HWND dialog, int32_t swatch, InscriptionTableSettings settings);
// The value as `format` gives it with the unit right behind.
void SetDlgItemValueText(HWND dialog, int32_t control, double value, const char* format, const char* unit);

}  // namespace modulelib
