/*
 * Edits a picture in place and keeps xblocks and yblocks in step with it, calling the sizechanged
 * hook after each change of a side. Only a cell value of 1 counts as black. Cells outside a
 * reduced area keep their old values.
 */
#include "puzzle/model/editor.h"

void invert(int w, int h, int grid[GRIDCELLS][GRIDCELLS]) {
    for (int x = 0; x < w; x++)
        for (int y = 0; y < h; y++)
            grid[x][y] = grid[x][y] == 1 ? 0 : 1;
}

static bool rowblank(const int grid[GRIDCELLS][GRIDCELLS], int y) {
    for (int x = 0; x < xblocks; x++)
        if (grid[x][y] == 1)
            return false;
    return true;
}

static bool columnblank(const int grid[GRIDCELLS][GRIDCELLS], int x) {
    for (int y = 0; y < yblocks; y++)
        if (grid[x][y] == 1)
            return false;
    return true;
}

static void sizechanged() {
    if (modelhooks.sizechanged)
        modelhooks.sizechanged();
}

// Trims top, left, bottom and right in that order, and each step works with the size left by the
// one before. The hook can therefore run up to four times.
void crop(int grid[GRIDCELLS][GRIDCELLS]) {
    int y0 = 0;
    while (y0 < yblocks && rowblank(grid, y0))
        y0++;
    if (y0 == yblocks)
        return; // all white: nothing to crop
    // Moving cells towards 0 in ascending order reads each source before it is overwritten. With
    // two blank rows of ten, rows 2 to 9 become 0 to 7.
    if (y0 > 0) {
        for (int y = 0; y < yblocks - y0; y++)
            for (int x = 0; x < xblocks; x++)
                grid[x][y] = grid[x][y0 + y];
        yblocks -= y0;
        sizechanged();
    }
    int x0 = 0;
    while (x0 < xblocks && columnblank(grid, x0))
        x0++;
    if (x0 > 0 && x0 < xblocks) {
        for (int x = 0; x < xblocks - x0; x++)
            for (int y = 0; y < yblocks; y++)
                grid[x][y] = grid[x0 + x][y];
        xblocks -= x0;
        sizechanged();
    }
    // The far sides need no moving; a smaller size is enough.
    int y1 = yblocks - 1;
    while (y1 >= 0 && rowblank(grid, y1))
        y1--;
    if (y1 >= 0 && y1 + 1 != yblocks) {
        yblocks = y1 + 1;
        sizechanged();
    }
    int x1 = xblocks - 1;
    while (x1 >= 0 && columnblank(grid, x1))
        x1--;
    if (x1 >= 0 && x1 + 1 != xblocks) {
        xblocks = x1 + 1;
        sizechanged();
    }
}

void addborder(int grid[GRIDCELLS][GRIDCELLS]) {
    if (xblocks < MAXBLOCKS) {
        xblocks++;
        for (int y = 0; y < yblocks; y++) {
            // Runs downwards, since an upward loop would copy the first column over all the
            // others.
            for (int x = xblocks - 1; x >= 1; x--)
                grid[x][y] = grid[x - 1][y];
            grid[0][y] = 0;
        }
        sizechanged();
    }
    // Each direction has its own limit, so a picture of full width can still grow in height. The
    // new row spans the width already increased above.
    if (yblocks < MAXBLOCKS) {
        yblocks++;
        for (int x = 0; x < xblocks; x++) {
            for (int y = yblocks - 1; y >= 1; y--)
                grid[x][y] = grid[x][y - 1];
            grid[x][0] = 0;
        }
        sizechanged();
    }
}
