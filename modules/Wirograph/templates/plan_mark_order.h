// The plan-mark order settings ("DevicePlanSignOrder"), the plan mark composed from the
// letter code, the number and the page, the sample and the switches of the order
// dialogs, and the renaming of a letter code in the plan marks of its devices.
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

struct PlanSignOrderSettings {
  int32_t Horizontal = 0;
  int32_t PlaceRepeat = 0;
  int32_t FirstSymbol = 0;
  int32_t PageInSign = 0;
  int32_t IsPrefix = 0;
  int32_t IsSufix = 0;
  int32_t AfterClass = 0;
  int32_t QuestionIs = 0;
  char Prefix[4] = {};
  char Sufix[4] = {};
};
PlanSignOrderSettings& PlanSignOrder();

void PlanSignOrderSettingsRead();
void PlanSignOrderSettingsWrite();
// Clears a switched-on separator whose text is empty.
void PlanSignOrderSeparatorsCheck(PlanSignOrderSettings& settings);
// The plan mark of at most 16 characters.
std::string PlanSignCompose(const PlanSignOrderSettings& settings, const char* code, int32_t number, int32_t page);
// The sample "SR", 12, page 24 into control 32119.
void PlanSignSamplePreview(HWND dialog, const PlanSignOrderSettings& settings);
// The separator switches and the fields and radios that follow them.
void PlanSignOrderDialogSwitches(HWND dialog, const PlanSignOrderSettings& settings);
// The two direction buttons and radios from Horizontal.
void PlanSignOrderDirectionButtons(HWND dialog, const PlanSignOrderSettings& settings);

// A plan mark with its old letter code taken off the front (the common start of mark
// and code, at most 3 characters) and the new code put in its place; at most 16
// characters.
std::string PlanSignRenamed(const char* mark, const char* oldCode, const char* newCode);

// The order dialogs: "AllPlanSignOrderBox" renumbers every letter code of the field,
// "PlanSignOrderBox" the devices of the loaded list. Each command loads the direction
// pictures for the dialog's life and refills the parent's list (control 10408) when the
// renumbering changed something; 1 then, else 0.
INT_PTR CALLBACK AllPlanMarkOrderDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK PlanMarkOrderDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
int AllPlanSignOrderCommand(HWND parent);
int PlanSignOrderCommand(HWND parent);
// "PlanSignOrderQuestionBox": OK goes on; its check box 32106 toggles QuestionIs of the
// settings passed as the dialog's parameter.
INT_PTR CALLBACK PlanSignOrderQuestionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
