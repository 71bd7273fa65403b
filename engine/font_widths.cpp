// The widths file of a bitmap font.
#include "engine/font.h"

#include <cstdlib>

void fontWidthsParse(FILE* file, float widths[256]) {
    for (int k = 0; k < 256; k++)
        widths[k] = 1.0f;
    if (!file)
        return;
    char line[PATH_SIZE];
    // Past the end of the file the lines are empty and give 0.
    for (int k = 0; k < 256; k++) {
        readLine(file, line);
        widths[k] = (float)atof(line);
    }
}
