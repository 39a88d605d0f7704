// The slots through which the drawing database tells the layers above it of its events.
#include "database_hooks.h"

namespace drawdb {

DatabaseHooks& UpperHooks() {
  static DatabaseHooks hooks;
  return hooks;
}

}  // namespace drawdb
