#include "puzzle/model/linesolver.h"

bool linesolve(int w, int h, const int picture[GRIDCELLS][GRIDCELLS], int result[GRIDCELLS][GRIDCELLS]) {
    cleargrid(result);
    return false;
}
