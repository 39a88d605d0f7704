// The text services' shared machinery: the callbacks through which the electrical
// modules run search, replace and translation over the pages of a plan, and the
// progress dialog with its one worker thread that every long text-service walk runs on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

// The caller's page work: (calling modal dialog, code 0-4); a non-zero low byte of the
// result means go on.
typedef int32_t (*PageTextFunction)(HWND dialog, int32_t code);
// Show one entry: (entry index, list kind 1 text list, 0 translation list).
typedef void (*ShowTextFunction)(int32_t index, int32_t listKind);

#define TEXT_POINTER_PAGE_KINDS 11
#define TEXT_POINTER_PAGE_KIND_SIZE 33
#define TEXT_POINTER_FIELDS 255
#define TEXT_POINTER_FIELD_SIZE 17

// The caller's name table, kept alive by the caller while the translation dialog runs:
// zero-terminated names of the page kinds and of the fields, indexed by their numbers.
struct TextPointer {
  char PageKindNames[TEXT_POINTER_PAGE_KINDS][TEXT_POINTER_PAGE_KIND_SIZE];
  char FieldNames[TEXT_POINTER_FIELDS][TEXT_POINTER_FIELD_SIZE];
};
static_assert(sizeof(TextPointer) == 4698);
static_assert(offsetof(TextPointer, FieldNames) == 363);

// The progress dialog's command that starts the worker once the dialog is visible.
#define TEXT_SERVICE_START_COMMAND 2110

extern "C" {
TARVO_EXPORT void SetVOLMARKFunctionPointer(PageTextFunction pageText, ShowTextFunction show);
TARVO_EXPORT void SetVOLMARKTextPointer(const char* table);

// Runs the worker stored by TextServiceWorkerSet under the modal progress dialog; only
// beeps while another worker runs.
TARVO_EXPORT void TextServiceWorkStart(HWND owner, int32_t argument);
TARVO_EXPORT INT_PTR CALLBACK TextServiceProgressDlgProc(HWND dialog, UINT message,
                                                         WPARAM wParam, LPARAM lParam);
// A worker thread created suspended, set below normal priority and resumed; null when
// it cannot be created.
TARVO_EXPORT HANDLE TextServiceThreadStart(LPTHREAD_START_ROUTINE worker, LPVOID argument);

// Text search and replace: the base's commands on the loaded drawing (replace kind 0
// whole drawing, 1 a window of two points, 2 the selection) and the page-wide services
// of the electrical modules, with the callbacks they pass.
TARVO_EXPORT void TextSearchCommand(void);
TARVO_EXPORT void TextReplaceCommand(int32_t kind);
TARVO_EXPORT void TextSearchVOLMARK(PageTextFunction pageText, ShowTextFunction show, int32_t pageBase);
TARVO_EXPORT void TextReplaceingVOLMARK(PageTextFunction pageText, int32_t pageBase, int32_t pageCount);
// The view moved to a text (kind 2: a text block's group) and the text marked.
TARVO_EXPORT void ShowSearcedText(int32_t address, int32_t kind);
TARVO_EXPORT void ShowSelectedSearchText(void);
// Every occurrence of the from text replaced by the to text in a 4097-byte buffer,
// searching on after each inserted to text: 1 when the from text occurs, with state 1
// (cut at 127 characters, 4095 for a text block, kind 2) or 2.
TARVO_EXPORT int32_t ReplaceInText(char* text, int32_t kind, uint8_t* state);

// A text block's text for a one-line control (direction non-zero: TAB -> 0xBB, LF and
// each CR of CR LF -> "|") or back for storage (0: "||" -> CR LF, "|" -> LF), in place
// over length characters, then a terminating zero after the last one written.
TARVO_EXPORT void ChangeTextBlokkChars(char* text, int32_t length, int32_t direction);

// The rules every worker follows. The worker, the attribute kind (0 text services; 2, 5,
// 6, 7 attribute walks) and the layer (0 none) for the next TextServiceWorkStart.
TARVO_EXPORT void TextServiceWorkerSet(LPTHREAD_START_ROUTINE worker, int32_t attributeKind,
                                       int32_t layer);
// The second argument of TextServiceWorkStart.
TARVO_EXPORT int32_t TextServiceArgument(void);
TARVO_EXPORT int32_t TextServiceBusy(void);
// Polled once per element: non-zero once the user cancelled.
TARVO_EXPORT int32_t TextServiceStopped(void);
// PBM_SETPOS on the progress bar: done / total x 1000, 1 when the total is 0.
TARVO_EXPORT void TextServiceProgress(int64_t done, int64_t total);
// A second phase's title on the progress dialog.
TARVO_EXPORT void TextServiceTitle(const char* title);
// The worker's last act: busy cleared, stop set, the dialog told to end. Returns the
// thread's exit code, 0.
TARVO_EXPORT DWORD TextServiceWorkerEnd(void);
}
