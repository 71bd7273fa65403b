// Shared set-up of the puzzle model tests: a clean model, grids from text, a scratch folder.
#pragma once
#include "puzzle/model/model.h"
#include <string>
#include <vector>

// Puts every model global back to its start value and clears the hooks.
void resetmodel();

// Fills the top-left of grid from rows of text ('#' or '1' = 1, '2' = 2, anything else 0) and sets
// xblocks and yblocks to the text's size when setsize is set.
void gridfromtext(int grid[GRIDCELLS][GRIDCELLS], const std::vector<std::string>& rows, bool setsize = true);
std::string gridtotext(const int grid[GRIDCELLS][GRIDCELLS], int w, int h);

// A fresh empty folder below the system's temporary folder; removed by the destructor.
struct SCRATCHDIR {
    std::string path;
    SCRATCHDIR();
    ~SCRATCHDIR();
    std::string file(const std::string& name) const { return path + "/" + name; }
};

std::string readbytes(const std::string& path);
void writebytes(const std::string& path, const std::string& bytes);
