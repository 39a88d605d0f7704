// The user scale factors of the base state held at one value over a run that writes into
// the paste buffer page by page, and given back once at its end, whichever way it ends.
#pragma once

class PasteScaleKept {
 public:
  // Keeps the factors the designer set and sets both to `factor`.
  void Hold(double factor);
  // The kept factors back; nothing when none are held.
  void GiveBack();

 private:
  double kept_[2] = {1.0, 1.0};
  bool held_ = false;
};
