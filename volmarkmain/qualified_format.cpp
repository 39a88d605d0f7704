// The qualified databases' format lives in qualified/; the module library still compiles it here by path.
#include "qualified/qualified_format.cpp"
