// The library's exported routines, with C linkage and the names and argument order the
// host calls them by.
#include "include/kelto/export.h"
