// Text search, replace and translation over every plan page of the current field: the
// graphic base's dialogs run with this module's two callbacks, one that runs a job over
// all pages on a worker under "AllPageTextResearch", one that brings a found text onto
// the screen.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "win32.h"

namespace modulelib {

// Job modes of TextJobRun.
enum AllPageTextMode : int32_t {
  kTextJobCollectAll = 0,
  kTextJobCollectMarked = 1,
  kTextJobReplace = 2,
  kTextJobCollectTranslation = 3,
  kTextJobTranslate = 4
};

// The most text list entries one collection gathers.
constexpr int32_t kTextJobMostEntries = 256000;

struct AllPageTextState {
  int32_t mode = 0;
  uint8_t result = 0;   // a page was written or a text found, or the job ran to its end
  int32_t keepView = 1;  // the visible window is the same after the job
  char statusFormat[32] = "";
};
AllPageTextState& AllPageText();

// The graphic base's commands 655 (replace), 656 (search) and 657 (translation) over all
// pages; other commands do nothing.
void AllPageTextCommand(HWND window, int32_t command);
// The job callback of the graphic base's dialogs: the result flag in the low byte.
int32_t TextJobRun(HWND window, int32_t mode);
// Shows entry `index` of the text list (fromTextList non-zero) or of the translation
// list, going to its page first.
void FoundTextShow(int32_t index, int32_t fromTextList);
void SearchedTextShow(int32_t address);
DWORD WINAPI TextSearchThread(LPVOID parameter);

// The job bodies; they run on the worker and own the drawing while they run.
void AllPageTextCollect(int32_t selector, int32_t mode);
void AllPageTextReplace();
void AllPageTextTranslate();
// The text record the record walk stands on: attributes, characters (cut to the
// record's most) and position.
struct TextRead {
  TextAttrib a{};
  int32_t n = 0;
  double pos[2] = {};
  char chars[MAX_RECORD_TEXT_CHARS + 1] = {};
};
TextRead CurrentTextRead();
// The text record of a translation list entry deleted and written again: its translation
// mark switched as the entry's flags say, its new text (cut to the record's most
// characters) when it has one. The record keeps its layer.

}  // namespace modulelib

struct TranslateElem;

namespace modulelib {

void TranslatedTextWrite(const TranslateElem& element);

}  // namespace modulelib
