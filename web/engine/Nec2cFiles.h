/* Forced into every nec2c source file when it is compiled for the page:
   nec2c opens its deck and its output by name, and the page's engine has no
   file system, so those names open memory streams instead (Nec2cRun.cpp). */
#ifndef DORVANE_WEB_NEC2CFILES_H
#define DORVANE_WEB_NEC2CFILES_H

#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif
FILE* dorvane_nec2c_fopen(const char* path, const char* mode);
#ifdef __cplusplus
}
#endif

#ifndef DORVANE_NEC2C_BRIDGE
#define fopen dorvane_nec2c_fopen
#endif

#endif
