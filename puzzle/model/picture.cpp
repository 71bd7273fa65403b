/*
 * Turns an RGB picture into a grid by testing the one pixel at each cell's centre against a
 * brightness limit, and fits puzzle sizes to a picture's proportions. A missing or empty picture
 * counts as all 0 before inversion.
 */
#include "puzzle/model/picture.h"

int brightnessthreshold(int tolerance) {
    // Halved channels sum to at most 762, so tolerance 0 (limit 767) fills every cell and
    // tolerance 100 (limit 0) none.
    return (100 - tolerance) * 767 / 100;
}

bool samplecell(const uint8_t* rgb, int tolerance) {
    int r = rgb[0] / 2, g = rgb[1] / 2, b = rgb[2] / 2;
    int brightness = (b + g) + (r + b) + (r + g);
    return brightness < brightnessthreshold(tolerance);
}

void makegridfromimage(const PICTUREPIXELS* picture, int grid[GRIDCELLS][GRIDCELLS], int w, int h,
                       int tolerance, int invert) {
    if (w < 1 || h < 1 || w > MAXBLOCKS || h > MAXBLOCKS)
        return;
    bool empty = !picture || !picture->rgb || picture->width <= 0 || picture->height <= 0;
    for (int x = 0; x < w; x++) {
        for (int y = 0; y < h; y++) {
            int cell = 0;
            if (!empty) {
                // floor(width * (x + 0.5)) computed exactly in whole numbers
                long long px = (long long)picture->width * (2 * x + 1) / 2 / w;
                long long py = (long long)picture->height * (2 * y + 1) / 2 / h;
                const uint8_t* pixel = picture->rgb + py * picture->stride + px * 3;
                cell = samplecell(pixel, tolerance) ? 1 : 0;
            }
            grid[x][y] = invert == 1 ? 1 - cell : cell;
        }
    }
}

static int clampsize(int n) {
    return n < 2 ? 2 : (n > MAXBLOCKS ? MAXBLOCKS : n);
}

// Keeps the width unless the height would reach 100: 400 x 300 at width 20 gives 20 x 15, while
// 200 x 800 at width 50 would need 200 rows and becomes 24 x 99.
void sizeratio(int picturewidth, int pictureheight, int* w, int* h) {
    if (picturewidth <= 0 || pictureheight <= 0)
        return;
    int width = clampsize(*w);
    long long height = (long long)pictureheight * width / picturewidth;
    if (height < 100) {
        *w = width;
        *h = clampsize((int)height);
    } else {
        *h = MAXBLOCKS;
        *w = clampsize((int)((long long)picturewidth * MAXBLOCKS / pictureheight));
    }
}
