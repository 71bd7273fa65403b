#include "puzzle/model/linesolver.h"
#include "puzzle/model/clues.h"
#include <cstring>

// Cell states while solving: 0 unknown, 1 filled, 2 blank.

// Decides what follows for one line from its runs: for every cell, whether some placement of the
// runs that agrees with the known cells fills it, and whether some leaves it blank. False when no
// placement agrees (cannot happen for a line of a real picture).
static bool solveline(const int* runs, int count, int* cells, int n, bool* changed) {
    // fits[k][i]: runs k.. can be placed in cells i.. (cell i free to start).
    static bool fits[MAXCLUES + 1][GRIDCELLS + 2];
    int blankfrom[GRIDCELLS + 2]; // blankfrom[i]: first cell >= i that is filled (n when none)
    int lastfilled = n;
    for (int i = n; i >= 0; i--) {
        if (i < n && cells[i] == 1)
            lastfilled = i;
        blankfrom[i] = lastfilled;
    }
    int filledrun[GRIDCELLS + 1]; // cells i.. that can be filled in a row
    filledrun[n] = 0;
    for (int i = n - 1; i >= 0; i--)
        filledrun[i] = cells[i] == 2 ? 0 : filledrun[i + 1] + 1;
    for (int k = count; k >= 0; k--) {
        for (int i = n + 1; i >= 0; i--) {
            if (k == count) {
                fits[k][i] = i >= n || blankfrom[i] == n;
                continue;
            }
            bool ok = false;
            if (i < n) {
                int len = runs[k];
                // Run k starts at i: cells i..i+len-1 fillable, cell i+len not filled.
                if (filledrun[i] >= len && i + len <= n && (i + len == n || cells[i + len] != 1))
                    ok = fits[k + 1][i + len + 1 > n ? n + 1 : i + len + 1];
                // Or cell i stays blank.
                if (!ok && cells[i] != 1)
                    ok = fits[k][i + 1];
            }
            fits[k][i] = ok;
        }
    }
    if (!fits[0][0])
        return false;
    // Forward reachability: reach[k][i] = runs 0..k-1 placed, next free cell i.
    static bool reach[MAXCLUES + 1][GRIDCELLS + 2];
    memset(reach, 0, sizeof reach);
    reach[0][0] = true;
    bool canfill[GRIDCELLS] = {}, canblank[GRIDCELLS] = {};
    for (int k = 0; k <= count; k++) {
        for (int i = 0; i <= n + 1; i++) {
            if (!reach[k][i] || !fits[k][i])
                continue;
            if (k == count) {
                for (int c = i; c < n; c++)
                    canblank[c] = true;
                continue;
            }
            if (i >= n)
                continue;
            if (cells[i] != 1 && fits[k][i + 1]) {
                canblank[i] = true;
                reach[k][i + 1] = true;
            }
            int len = runs[k];
            int after = i + len + 1 > n ? n + 1 : i + len + 1;
            if (filledrun[i] >= len && i + len <= n && (i + len == n || cells[i + len] != 1) &&
                fits[k + 1][after]) {
                for (int c = i; c < i + len; c++)
                    canfill[c] = true;
                if (i + len < n)
                    canblank[i + len] = true;
                reach[k + 1][after] = true;
            }
        }
    }
    for (int c = 0; c < n; c++) {
        int value = canfill[c] && !canblank[c] ? 1 : (canblank[c] && !canfill[c] ? 2 : 0);
        if (value && cells[c] == 0) {
            cells[c] = value;
            *changed = true;
        }
    }
    return true;
}

bool linesolve(int w, int h, const int picture[GRIDCELLS][GRIDCELLS], int result[GRIDCELLS][GRIDCELLS]) {
    cleargrid(result);
    if (w < 1 || h < 1 || w > MAXBLOCKS || h > MAXBLOCKS)
        return false;
    static int columnruns[GRIDCELLS][MAXCLUES], rowruns[GRIDCELLS][MAXCLUES];
    int columncount[GRIDCELLS], rowcount[GRIDCELLS];
    for (int x = 0; x < w; x++)
        columncount[x] = countruns(&picture[x][0], h, 1, columnruns[x]);
    for (int y = 0; y < h; y++)
        rowcount[y] = countruns(&picture[0][y], w, GRIDCELLS, rowruns[y]);
    bool changed = true;
    int line[GRIDCELLS];
    while (changed) {
        changed = false;
        for (int y = 0; y < h; y++) {
            for (int x = 0; x < w; x++)
                line[x] = result[x][y];
            if (!solveline(rowruns[y], rowcount[y], line, w, &changed))
                return false;
            for (int x = 0; x < w; x++)
                result[x][y] = line[x];
        }
        for (int x = 0; x < w; x++)
            if (!solveline(columnruns[x], columncount[x], result[x], h, &changed))
                return false;
    }
    for (int x = 0; x < w; x++)
        for (int y = 0; y < h; y++)
            if (result[x][y] == 0)
                return false;
    return true;
}
