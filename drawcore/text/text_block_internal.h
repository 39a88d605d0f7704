// The text-block layout shared by the generation, the state files and the dialogs.
#pragma once

#include <string>
#include <vector>

#include "text_block.h"

namespace drawtext {

enum class Tok { Word, Blank, Tab };
struct Token {
  Tok kind;
  std::string text;  // a word's characters
};

struct Run {
  std::string text;  // "\t" marks a tab's gap (no record)
  double x;
  double w;
};

struct Line {
  std::vector<Token> tokens;
  double x0 = 0;
  bool justified = false;
  bool paragraphEnd = false;
};

// One pass over the text: it counts the lines and paragraphs and finds the widest line,
// and with output hands the lines out for the records.
class Layout {
 public:
  struct Stats {
    int32_t lines = 0, continuation = 0, paragraphs = 0;
    double widest = 0;
  };
  Layout(const TextBlokkAttrib& a, const char* t);
  void Pass(bool output, std::vector<Line>* lines);
  double Place(const std::vector<Token>& line, double x0, double extra, std::vector<drawtext::Run>* runs) const;
  double Width(const std::string& s) const;

  Stats stats;
  double blank = 0;

 private:
  double AlignPart(const std::string& word) const;
  double TabStop(double x, double part, double x0) const;

  TextBlokkAttrib attrib;
  const char* text;
  double G = 0, H = 0, limit = 0, firstX = 0, nextX = 0, tabStep = 0;
  int32_t tabKind = 0;
};

struct Measured {
  TextBlokkAttrib attrib;  // in drawing units
  double frame[4];
  double dx, dy;           // shifts of the position
  double widest;
};

// Measures a block (after the width check): false for an empty text.
bool Measure(TextBlokkAttrib* attrib, const char* text, Measured* out);
// Raises the width so that 2 G stay usable: true when it changed (a dialog is told).
bool TextBlokkWidthCheck(TextBlokkAttrib* attrib, HWND dialog);

// Values a damaged or hostile record may hold, brought into their ranges.
void TextBlokkSane(TextBlokkAttrib* a);

char* TextBlokkEditText();
const double* TextBlokkFrame();
const char* SampleText();
// The paste buffer's extent after a generation.
void PasteExtentSet(const double* box4);
// A box of the base over a dialog with the stop icon.
void BaseMessageBoxText(HWND owner, const char* text, const char* title);

}  // namespace drawtext
