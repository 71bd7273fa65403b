// The dialog that makes a puzzle from a picture, and its previews.
#pragma once
#include "platform/win/win.h"
#include "puzzle/commands.h"
#include "puzzle/model/grid.h"

#include <cstdint>
#include <vector>

extern LPPICTURE image; // the loaded picture; stays loaded for the next opening of the dialog
extern HBITMAP bimage;  // the bitmap that is sampled
extern int fixed;       // 1 after "Fix Now" removed the ambiguities of the present grid
extern HWND imagewnd, imageminigridwnd, pcttrack;

bool pictureloaded();
// Loads a picture file as the dialog's picture (false when the file does not open: the old one stays).
bool usepicture(const char* path);
// The loaded picture sampled into a w x h grid; false without a picture.
bool picturegrid(int grid[GRIDCELLS][GRIDCELLS], int w, int h, int tolerance, int invert);
// The pixels of a bitmap as RGB triples, rows top to bottom.
bool bitmappixels(HBITMAP bitmap, std::vector<uint8_t>* rgb, int* width, int* height);
// Where a pw x ph picture is drawn in a W x H preview.
RECT fitpicture(int W, int H, int pw, int ph);
void startimage();
void editimage();
