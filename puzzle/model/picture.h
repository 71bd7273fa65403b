// A puzzle from a picture: one sample per cell against a brightness tolerance.
#pragma once
#include "puzzle/model/grid.h"

// A picture as 8-bit RGB triples, rows top to bottom; stride is the byte distance between rows.
struct PICTUREPIXELS {
    const uint8_t* rgb;
    int width, height, stride;
};

// Cell (x, y) samples the pixel (floor(width (x + 0.5)) div w, floor(height (y + 0.5)) div h); it
// is 1 when the halved-channel brightness is below (100 - tolerance) * 767 div 100, flipped by
// invert. An empty picture gives an all-white grid.
void makegridfromimage(const PICTUREPIXELS* picture, int grid[GRIDCELLS][GRIDCELLS], int w, int h,
                       int tolerance, int invert);
bool samplecell(const uint8_t* rgb, int tolerance); // one pixel's verdict: true for black
int brightnessthreshold(int tolerance);

// "Original size ratio": the height for width w, or when that reaches 100 the width for height 99.
// Sizes stay within 2..99; a zero picture size leaves them unchanged.
void sizeratio(int picturewidth, int pictureheight, int* w, int* h);
