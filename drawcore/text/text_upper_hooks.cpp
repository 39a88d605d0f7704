// The slots the shell fills for the text services.
#include "text_upper_hooks.h"

namespace drawtext {

TextUpperHooks& UpperHooks() {
  static TextUpperHooks hooks;
  return hooks;
}

}  // namespace drawtext
