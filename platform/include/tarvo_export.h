// The one export macro: a function exported from a deliverable (or from the platform
// library) under its undecorated C name. Everything not marked stays hidden.
#pragma once

#ifdef __cplusplus
#define TARVO_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define TARVO_EXPORT __attribute__((visibility("default")))
#endif
