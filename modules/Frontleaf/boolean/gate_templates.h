// Gate templates: one box with named pins kept in a ".Clc" file of its own (the XML
// layout "BooleanClcElem"), its reader and writer, the open and save dialogs with their
// hook procedures, and the template's picture in the gate dialog and the file dialogs.
#pragma once

#include <cstdint>

#include "boolean/boolean_blocks.h"
#include "win32.h"

constexpr char kTemplateDialogName[] = "BOAKSave_Open";
constexpr int32_t kTemplatePreviewControl = 1673;

// The template file path: the folder (when empty the default template folder, made when
// missing), the name and ".Clc"; `out` holds MAX_PATH characters.
void TemplatePathMake(const char* folder, const char* name, char* out);
// The default template folder with its closing backslash, made when missing.
void TemplateDefaultFolder(char* out, size_t size);

// Writes the five template blocks of `record` (the BooleanBlock, GraphicBlock, both
// PinNameBlocks and the DescriptionBlock); 1 when the file was written completely.
int32_t TemplateWrite(HWND owner, const char* folder, const char* name, const BooleanElementRecord& record);
// Reads a template into the five blocks of `record` (the others are left alone): 0 after
// a complete read or a failed open, 1 when the file ends before the Boolean end tag. A
// complete read leaves ElementType 3.
int32_t TemplateRead(HWND owner, const char* path, BooleanElementRecord& record);

// The open dialog: 1 when a file was chosen (ClcPath and ClcName then name it), else 0.
int32_t TemplateOpenDialog(HWND owner);
// The save dialog; the chosen file is written with the five blocks of `record`.
void TemplateSaveDialog(HWND owner, const BooleanElementRecord& record);
UINT_PTR CALLBACK TemplateOpenHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
UINT_PTR CALLBACK TemplateSaveHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The template drawn into the preview buffer ("BooleanGate"), its extent kept as the
// loaded template's preview box.
void TemplatePreviewRender(const BooleanElementRecord& record);
// The loaded template's picture painted into the owner-drawn button.
void TemplateButtonPaint(HWND window, int32_t controlId);
// The blocks drawn into the file dialog's preview control 1673.
void TemplateHookPreviewPaint(HWND window, int32_t controlId, const BooleanElementRecord& record);
