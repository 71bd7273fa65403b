#include "puzzle/model/ambiguities.h"

int cancel = 0;
FIXERHOOKS fixerhooks;

static uint32_t randstate = 1;
static int crtrand() {
    randstate = randstate * 214013u + 2531011u;
    return (int)((randstate >> 16) & 0x7FFF);
}
int (*fixrand)() = crtrand;
void fixsrand(uint32_t seed) {
    randstate = seed;
}

bool fixambiguities(int W, int H, int grid[GRIDCELLS][GRIDCELLS]) {
    return false;
}
