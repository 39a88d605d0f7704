// The single-line entry templates: up to 26 settings of a device's designation text
// (offset from the symbol and text attribute), named by the letters A-Z and kept in the
// user's "MonolineSablon.Sta"; the rule by which the settings of a device dialog match
// a template, and the two uses of the template list from a device dialog: storing the
// current settings and applying a stored template.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "grafik_record.h"
#include "singleline/label_templates.h"
#include "win32.h"

// The file, the records and the template dialog are the single-line elements' own.
constexpr int kSingleLineTemplates = singleline::kLabelTemplates;
constexpr int kSingleLineTemplateFileBytes = singleline::kLabelTemplateFileBytes;
constexpr int kSingleLineTemplateHeaderBytes = singleline::kLabelTemplateHeaderBytes;

// Controls of the device data dialogs.
constexpr int kTemplateStoreButton = 4006;
constexpr int kTemplateApplyButton = 4007;
constexpr int kTemplateNoneRadio = 4004;
constexpr int kTemplateSetRadio = 4005;
constexpr int kTemplateLetterText = 2100;
constexpr int kTemplateOffsetXEdit = 12041;
constexpr int kTemplateOffsetYEdit = 12016;
constexpr int kTemplateExample = 1616;

using SingleLineTemplateEntry = singleline::LabelSettings;
using SingleLineTemplateTable = singleline::LabelTemplateSet;

// What a device dialog edits of the designation text, as the templates take it.
struct SingleLineTemplateEdit {
  double offsetX = 0;
  double offsetY = 0;
  TextAttrib text{};
  uint8_t templateLetter = 0;   // 0 none, 1 'A' ...
  // A voltage-level colour decides the text's colour, so colour alone never makes the
  // settings differ from a template.
  bool voltageColour = false;
  char unitText[16] = "mm";
  // The row previews of the template list (null: none) and the module's help file.
  singleline::LabelTemplatePreviewProc preview = nullptr;
  const char* helpFile = nullptr;
};

struct SingleLineTemplateState {
  SingleLineTemplateTable loaded{0, -1, {}};
  SingleLineTemplateTable working{0, -1, {}};
  SingleLineTemplateEntry current{};
  int32_t lastUsed = -1;
  int32_t listMode = 0;   // 0 store, 1 apply
  // The module's utility mode, fixed when it starts: in the QXV mode (2) the project level
  // keeps the project's own templates.
  int32_t utilityMode = 0;
};
SingleLineTemplateState& SingleLineTemplates();

// The file of the user's templates, or in the QXV utility mode the project's own at its
// project level: in the utility centre folder, else in the folder of the system paths.
std::string SingleLineTemplateFilePath();
// A missing or short file leaves the loaded table as it was.
void LoadSingleLineTemplates();
// 0 written; 1 not created (base message 25 with the path).
int SaveSingleLineTemplates();

SingleLineTemplateEntry SingleLineTemplateEntryOf(const SingleLineTemplateEdit& edit);
// The loaded table brought into range and the first slot equal to the edit's settings
// made its selection (-1 none); the letter of the edit follows it.
int32_t SingleLineTemplateMatch(SingleLineTemplateEdit& edit);
// The match shown in a device data dialog: buttons 4006/4007, text 2100, radios 4004/4005.
void SingleLineTemplateStateShow(HWND dialog, SingleLineTemplateEdit& edit);
// Radio 4004 or 4005 pressed.
void SingleLineTemplateRadio(HWND dialog, int control, SingleLineTemplateEdit& edit);
// Mode 0 stores the settings as a template, mode 1 applies one: 1 when a template was
// applied to the edit (the dialog then moves its offset track bars and takes the text
// attribute as changed), else 0.
int SingleLineTemplateDlg(HWND dialog, int mode, SingleLineTemplateEdit& edit);
// Its two halves around the list dialog: the working table made ready for the list
// (the colour of the edit returned, to be kept under a voltage-level colour), and what
// the list's OK gives: the working table saved when it changed, and in mode 1 the
// chosen template taken into the edit.
int32_t SingleLineTemplateListPrepare(HWND dialog, int mode, SingleLineTemplateEdit& edit);
int SingleLineTemplateListTake(HWND dialog, int mode, SingleLineTemplateEdit& edit, int32_t colour);

// The icons and tooltips of the two template buttons of a device data dialog.
struct ToolTipList;
void SingleLineTemplateButtonsSet(HWND dialog, ToolTipList* tips);
