// The log file reader lives in log/; the module library still compiles it here by path.
#include "log/log_file.cpp"
