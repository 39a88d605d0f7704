// The user scale factors of the base state held at one value while drawings are written
// into the paste buffer or placed from it, and given back once after, whichever way the
// work ends: by a keeper that lives over a block, or by Hold and GiveBack around a run
// whose start and end are two calls (a worker's).
#pragma once

struct BaseState;

namespace modulekit {

class PasteScaleKept {
 public:
  PasteScaleKept() = default;
  // Holds both factors at `factor` for as long as the keeper lives.
  explicit PasteScaleKept(double factor) { Hold(factor); }
  ~PasteScaleKept() { GiveBack(); }
  PasteScaleKept(const PasteScaleKept&) = delete;
  PasteScaleKept& operator=(const PasteScaleKept&) = delete;

  // Keeps the factors the designer set and sets both to `factor`; while they are held
  // already, only sets them, so that what goes back is still the designer's.
  void Hold(double factor);
  // The kept factors back into the record they were taken from; nothing when none are held.
  void GiveBack();

 private:
  double kept_[2] = {1.0, 1.0};
  BaseState* state_ = nullptr;  // whose factors are held; none while null
};

}  // namespace modulekit
