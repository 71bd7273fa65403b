// The puzzle program's pictures below Resources/: the start-screen logo and its three picture
// buttons (JPEG) and the five line-selector glyphs (GIF). Everything is drawn here from code; the
// writers are small and deterministic.
#include "media/bowling_pictures.h"
#include "media/mediagen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// ---------------------------------------------------------------------------------------------
// A plain RGB canvas and the few shapes the pictures need.

struct Canvas {
    int width = 0, height = 0;
    // Rows follow one another from the top, so pixel (x, y) is at y * width + x.
    std::vector<uint32_t> pixels; // 0xRRGGBB

    Canvas(int w, int h, uint32_t background) : width(w), height(h), pixels((size_t)w * h, background) {}
    // Drops points outside the canvas, so the shapes built on it may run past the edges without
    // checks of their own.
    void set(int x, int y, uint32_t colour) {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[(size_t)y * width + x] = colour;
    }
    // Unlike set, this does no range check; the caller must keep x and y inside the canvas, as the
    // loops in encodeJpeg do.
    uint32_t get(int x, int y) const { return pixels[(size_t)y * width + x]; }
};

// The components are not masked, so each must be in 0 to 255 or it would spill into its neighbour.
uint32_t rgb(int r, int g, int b) {
    return (uint32_t)((r << 16) | (g << 8) | b);
}

// Blends each component with weights that add up to 256, so t256 = 0 gives exactly a and 256
// exactly b. Halfway between 196 and 120, t256 = 128 gives (196 * 128 + 120 * 128) >> 8 = 158.
// Values outside 0 to 256 are not handled.
uint32_t mix(uint32_t a, uint32_t b, int t256) {
    int r = (((a >> 16) & 255) * (256 - t256) + ((b >> 16) & 255) * t256) >> 8;
    int g = (((a >> 8) & 255) * (256 - t256) + ((b >> 8) & 255) * t256) >> 8;
    int bl = ((a & 255) * (256 - t256) + (b & 255) * t256) >> 8;
    return rgb(r, g, bl);
}

void fillRect(Canvas& c, int x, int y, int w, int h, uint32_t colour) {
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++)
            c.set(i, j, colour);
}

void outlineRect(Canvas& c, int x, int y, int w, int h, uint32_t colour) {
    // The far sides are at x + w - 1 and y + h - 1, so the outline lies within the w x h area and
    // not around it.
    for (int i = x; i < x + w; i++) {
        c.set(i, y, colour);
        c.set(i, y + h - 1, colour);
    }
    for (int j = y; j < y + h; j++) {
        c.set(x, j, colour);
        c.set(x + w - 1, j, colour);
    }
}

void verticalGradient(Canvas& c, int x, int y, int w, int h, uint32_t top, uint32_t bottom) {
    // Dividing by h - 1 makes the last row exactly the bottom colour: with h = 62, row 61 gives 61
    // * 256 / 61 = 256. A single row has no such divisor and takes the top colour.
    for (int j = 0; j < h; j++)
        fillRect(c, x, y + j, w, 1, mix(top, bottom, h > 1 ? j * 256 / (h - 1) : 0));
}

// A filled triangle by its three corners (scanline test, integer corners).
void fillTriangle(Canvas& c, int x0, int y0, int x1, int y1, int x2, int y2, uint32_t colour) {
    int minX = std::min(x0, std::min(x1, x2)), maxX = std::max(x0, std::max(x1, x2));
    int minY = std::min(y0, std::min(y1, y2)), maxY = std::max(y0, std::max(y1, y2));
    // A cross product whose sign tells on which side of the line from a to b the point p lies, and
    // which is zero on the line itself.
    auto edge = [](int ax, int ay, int bx, int by, int px, int py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    int area = edge(x0, y0, x1, y1, x2, y2);
    for (int y = minY; y <= maxY; y++)
        for (int x = minX; x <= maxX; x++) {
            int a = edge(x1, y1, x2, y2, x, y), b = edge(x2, y2, x0, y0, x, y),
                d = edge(x0, y0, x1, y1, x, y);
            // The corners may be given in either turning direction: the sign of area tells which,
            // and the three edge values must agree with it. Points on an edge count as inside, so
            // neighbouring triangles overlap along a shared edge.
            if ((area >= 0 && a >= 0 && b >= 0 && d >= 0) || (area < 0 && a <= 0 && b <= 0 && d <= 0))
                c.set(x, y, colour);
        }
}

void fillCircle(Canvas& c, int cx, int cy, int radius, uint32_t colour) {
    // The centre is a pixel of its own, so the circle is 2 * radius + 1 pixels across; a radius of
    // 19 gives 39.
    for (int y = -radius; y <= radius; y++)
        for (int x = -radius; x <= radius; x++)
            if (x * x + y * y <= radius * radius)
                c.set(cx + x, cy + y, colour);
}

void ring(Canvas& c, int cx, int cy, int radius, int thickness, uint32_t colour) {
    int inner = radius - thickness;
    for (int y = -radius; y <= radius; y++)
        for (int x = -radius; x <= radius; x++) {
            int d = x * x + y * y;
            // The inner bound is exclusive, so a disc of radius inner stays visible. Radius 19 and
            // thickness 2 take squared distances above 289 and up to 361.
            if (d <= radius * radius && d > inner * inner)
                c.set(cx + x, cy + y, colour);
        }
}

// ---------------------------------------------------------------------------------------------
// A 5 x 7 pixel font for the texts on the pictures (upper case, digits and a little punctuation).

struct Glyph {
    char ch;
    const char* rows[7];
};

// The blank must stay the last entry, because findGlyph falls back to it for characters that are
// not listed.
const Glyph glyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".....", "..#.."}},
    {'-', {".....", ".....", ".....", ".###.", ".....", ".....", "....."}},
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
};

const Glyph* findGlyph(char ch) {
    // Lower case is folded to upper case, the only letters the table has.
    if (ch >= 'a' && ch <= 'z')
        ch = (char)(ch - 'a' + 'A');
    for (const Glyph& g : glyphs)
        if (g.ch == ch)
            return &g;
    // There is no null result, so drawText can use the pointer unchecked.
    return &glyphs[sizeof glyphs / sizeof glyphs[0] - 1];
}

// Each glyph is 5 cells wide with one cell of spacing; a cell is scale x scale pixels.
int textWidth(const char* text, int scale) {
    int n = (int)strlen(text);
    // The spacing after the last glyph is not counted, which keeps centred text from sitting too
    // far left: seven letters at scale 1 are 7 * 6 - 1 = 41 pixels wide.
    return n > 0 ? (n * 6 - 1) * scale : 0;
}

void drawText(Canvas& c, int x, int y, const char* text, int scale, uint32_t colour) {
    // Only the font's set cells are painted, so the background shows through the others. A line
    // break has no special meaning and comes out as a blank.
    for (int k = 0; text[k]; k++) {
        const Glyph* g = findGlyph(text[k]);
        for (int row = 0; row < 7; row++)
            for (int col = 0; col < 5; col++)
                if (g->rows[row][col] == '#')
                    fillRect(c, x + (k * 6 + col) * scale, y + row * scale, scale, scale, colour);
    }
}

void drawTextCentred(Canvas& c, int centreX, int y, const char* text, int scale, uint32_t colour) {
    drawText(c, centreX - textWidth(text, scale) / 2, y, text, scale, colour);
}

// ---------------------------------------------------------------------------------------------
// Writers: JPEG through libjpeg, GIF of our own.

std::vector<uint8_t> encodeJpeg(const Canvas& c, int quality) {
    return jpegPicture(
        c.width, c.height, [&c](int x, int y) { return c.get(x, y); }, quality);
}

// Appends the low byte first, as GIF wants its 16-bit numbers: 520 becomes 8, 2. Bits above the
// sixteenth are lost.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back((uint8_t)v);
    out.push_back((uint8_t)(v >> 8));
}

// A GIF89a of an image of at most 256 colours. The LZW stream sends every pixel as a literal
// code and restarts the table with a clear code before the code width would grow, so the
// codes stay 9 bits wide: larger than a compressed file, but every decoder reads it.
bool encodeGif(const Canvas& c, std::vector<uint8_t>& out) {
    std::vector<uint32_t> palette;
    std::vector<uint8_t> indices;
    indices.reserve(c.pixels.size());
    for (uint32_t p : c.pixels) {
        // Colours are numbered in the order they first appear, so equal pictures give equal
        // palettes. The linear search is cheap for the few colours drawn here.
        size_t k = 0;
        while (k < palette.size() && palette[k] != p)
            k++;
        if (k == palette.size()) {
            // A 257th colour would not fit the one-byte index. This return comes before out is
            // cleared, so the caller's vector is unchanged on failure.
            if (palette.size() == 256)
                return false;
            palette.push_back(p);
        }
        indices.push_back((uint8_t)k);
    }
    out.clear();
    const char* signature = "GIF89a";
    out.insert(out.end(), signature, signature + 6);
    put16(out, (uint32_t)c.width);
    put16(out, (uint32_t)c.height);
    out.push_back(0xF7); // global colour table of 256 entries, 8 bits of colour resolution
    out.push_back(0);    // background colour index
    out.push_back(0);    // no aspect ratio
    // The flags above announce 256 entries, so the table must be written in full; the unused ones
    // are black.
    for (int k = 0; k < 256; k++) {
        uint32_t p = k < (int)palette.size() ? palette[(size_t)k] : 0;
        out.push_back((uint8_t)(p >> 16));
        out.push_back((uint8_t)(p >> 8));
        out.push_back((uint8_t)p);
    }
    out.push_back(0x2C); // image descriptor
    put16(out, 0);
    put16(out, 0);
    put16(out, (uint32_t)c.width);
    put16(out, (uint32_t)c.height);
    out.push_back(0); // no local table, not interlaced
    // Eight bits make 256 the clear code and 257 the end code, and the first codes nine bits wide,
    // which is the width emit uses.
    out.push_back(8); // minimum code size

    // The code bytes are gathered here first, because they go into the file in blocks that each
    // start with their length.
    std::vector<uint8_t> codes;
    uint32_t bitBuffer = 0;
    int bitCount = 0;
    // Packs nine-bit codes with the lowest bits first. The clear code 256 gives the byte 0 and
    // leaves one bit, a 1; a following index 5 is shifted above it to make 11, and two zero bits
    // wait for the next code. At most seven bits are ever left over.
    auto emit = [&](uint32_t code) {
        bitBuffer |= code << bitCount;
        bitCount += 9;
        while (bitCount >= 8) {
            codes.push_back((uint8_t)bitBuffer);
            bitBuffer >>= 8;
            bitCount -= 8;
        }
    };
    const uint32_t clearCode = 256, endCode = 257;
    int sinceClear = 0;
    emit(clearCode);
    for (uint8_t index : indices) {
        // A decoder adds a table entry for each code after the first since a clear, starting at
        // 258. After 250 pixels it has 249 entries and the next free code is 507, still below the
        // 512 at which codes would grow to ten bits.
        if (sinceClear == 250) {
            emit(clearCode);
            sinceClear = 0;
        }
        emit(index);
        sinceClear++;
    }
    emit(endCode);
    // The last bits are padded with zeros to a whole byte.
    if (bitCount > 0)
        codes.push_back((uint8_t)bitBuffer);
    // A block's length is a single byte, hence the limit of 255. A 14 x 10 selector needs 142
    // codes, or 1278 bits, so its 160 bytes fit in one block.
    for (size_t pos = 0; pos < codes.size(); pos += 255) {
        size_t n = std::min<size_t>(255, codes.size() - pos);
        out.push_back((uint8_t)n);
        out.insert(out.end(), codes.begin() + (long)pos, codes.begin() + (long)(pos + n));
    }
    out.push_back(0);    // block terminator
    out.push_back(0x3B); // trailer
    return true;
}

// ---------------------------------------------------------------------------------------------
// The pictures. Colours follow the program's own: the light blue background, dark filled cells.

const uint32_t white = rgb(255, 255, 255);
const uint32_t filledCell = rgb(31, 31, 31);
const uint32_t lightBlue = rgb(151, 183, 255);
const uint32_t deepBlue = rgb(40, 70, 160);
const uint32_t gridLine = rgb(120, 140, 200);

// The logo: the name drawn as the solution of a nonogram, filled cells on a light grid, with a
// line of text below it. 520 x 140 pixels fits the start screen at full scale.
Canvas drawLogo() {
    Canvas c(520, 140, white);
    const char* name = "VORLITH";
    // 41 is the width of the seven-letter name in font cells, and 7 its height; the 2 adds a blank
    // cell on each side. Another name length needs another column count. The grid is then 516 x
    // 108 pixels, which leaves two pixels on either side of it.
    const int cell = 12, columns = 41 + 2, rows = 7 + 2;
    int gridW = columns * cell, gridH = rows * cell;
    int ox = (c.width - gridW) / 2, oy = 6;
    fillRect(c, ox, oy, gridW, gridH, rgb(232, 240, 255));
    // The text scale equals the cell size, so each dot of the font fills exactly one grid cell.
    drawText(c, ox + cell, oy + cell, name, cell, filledCell);
    // Some cells of the border marked as blank, as a player would.
    for (int col = 0; col < columns; col += 3) {
        // The offset of half a cell less one centres the 3 x 3 mark: pixels 5 to 7 of the 12.
        fillRect(c, ox + col * cell + cell / 2 - 1, oy + cell / 2 - 1, 3, 3, rgb(159, 159, 159));
        fillRect(c, ox + col * cell + cell / 2 - 1, oy + (rows - 1) * cell + cell / 2 - 1, 3, 3,
                 rgb(159, 159, 159));
    }
    // Grid lines are drawn after the cells so that they stay visible across the filled ones. The
    // <= adds the closing line, and the extra pixel of length lets the lines meet in the last
    // corner. Every fifth line is thicker and darker.
    for (int col = 0; col <= columns; col++)
        fillRect(c, ox + col * cell, oy, (col % 5 == 0) ? 2 : 1, gridH + 1,
                 col % 5 == 0 ? deepBlue : gridLine);
    for (int row = 0; row <= rows; row++)
        fillRect(c, ox, oy + row * cell, gridW + 1, (row % 5 == 0) ? 2 : 1,
                 row % 5 == 0 ? deepBlue : gridLine);
    // The frame lies one pixel outside the grid and spans columns 1 to 519, so the canvas has no
    // room for a wider one.
    outlineRect(c, ox - 1, oy - 1, gridW + 3, gridH + 3, deepBlue);
    drawTextCentred(c, c.width / 2, oy + gridH + 10, "PICTURE LOGIC PUZZLES", 2, deepBlue);
    return c;
}

// The glyph on the left of each start-screen button.
enum class ButtonIcon { grid, question, globe };

// A picture button of the start screen: a framed blue face, an icon, a title and a small line.
Canvas drawButton(const char* title, const char* subtitle, ButtonIcon icon) {
    Canvas c(220, 64, white);
    verticalGradient(c, 1, 1, 218, 62, rgb(196, 214, 255), rgb(120, 156, 240));
    outlineRect(c, 0, 0, 220, 64, deepBlue);
    // Replaces the outermost pixels of the gradient with a light inner frame, so it must follow
    // the gradient.
    outlineRect(c, 1, 1, 218, 62, rgb(230, 238, 255));
    // Icon box on the left.
    fillRect(c, 8, 8, 48, 48, white);
    outlineRect(c, 8, 8, 48, 48, deepBlue);
    if (icon == ButtonIcon::grid) {
        static const char* pattern[5] = {"#.#.#", "#####", ".###.", "..#..", ".###."};
        for (int row = 0; row < 5; row++)
            for (int col = 0; col < 5; col++)
                if (pattern[row][col] == '#')
                    fillRect(c, 12 + col * 8, 12 + row * 8, 8, 8, filledCell);
        // Six lines bound five cells of 8 pixels. They are 41 long so that they include the pixel
        // of the closing line at 52.
        for (int k = 0; k <= 5; k++) {
            fillRect(c, 12 + k * 8, 12, 1, 41, gridLine);
            fillRect(c, 12, 12 + k * 8, 41, 1, gridLine);
        }
    } else if (icon == ButtonIcon::question) {
        fillCircle(c, 32, 32, 19, deepBlue);
        // At scale 4 the character is 20 x 28 pixels and covers x 23 to 42 and y 19 to 46, well
        // within the circle.
        drawTextCentred(c, 33, 19, "?", 4, white);
    } else {
        fillCircle(c, 32, 32, 19, rgb(90, 150, 230));
        ring(c, 32, 32, 19, 2, deepBlue);
        // Draws the equator and the axis straight through the centre of the globe.
        for (int k = -19; k <= 19; k++) {
            c.set(32 + k, 32, deepBlue);
            c.set(32, 32 + k, deepBlue);
        }
        for (int y = -19; y <= 19; y++)
            for (int x = -19; x <= 19; x++) {
                // Weighting x by 4 halves the width of the circle, which gives the curved
                // meridians. The limits are 19 and 17 squared, as for the ring, so the curves meet
                // it at the poles and reach 9 pixels out at the equator.
                int d = x * x * 4 + y * y;
                if (d <= 361 && d > 289)
                    c.set(32 + x, 32 + y, deepBlue);
            }
        fillRect(c, 14, 23, 37, 1, deepBlue);
        fillRect(c, 14, 41, 37, 1, deepBlue);
    }
    // The first 64 pixels belong to the icon and 6 stay free on the right, so the text is centred
    // in the 150 between them, at x = 139. A title of 11 characters is 130 pixels wide and fits.
    int textCentre = 64 + (220 - 64 - 6) / 2;
    // The shadow is one pixel to the right and below, and has to be drawn before the white title
    // that covers most of it.
    drawTextCentred(c, textCentre + 1, 15, title, 2, rgb(20, 30, 70)); // shadow
    drawTextCentred(c, textCentre, 14, title, 2, white);
    drawTextCentred(c, textCentre, 40, subtitle, 1, rgb(20, 30, 70));
    return c;
}

// Line selector glyphs: an arrow on the blue of the play area, pointing at the line it fills.
// Column strips are wider than tall, row strips taller than wide; the second picture of each
// points the other way, for a strip on the other side of the grid.
Canvas drawSelector(int w, int h, int direction) { // 0 down, 1 up, 2 right, 3 left
    Canvas c(w, h, lightBlue);
    outlineRect(c, 0, 0, w, h, deepBlue);
    uint32_t arrow = filledCell;
    // The arrows are placed around the middle pixel: (7, 5) on a 14 x 10 strip and (5, 7) on a 10
    // x 14 one.
    int cx = w / 2, cy = h / 2;
    switch (direction) {
    case 0:
        // The corners are included, so the rows of the arrow are 9, 7, 5, 3 and 1 pixels wide. The
        // tip has the larger y, which is down.
        fillTriangle(c, cx - 4, cy - 2, cx + 4, cy - 2, cx, cy + 2, arrow);
        break;
    case 1:
        fillTriangle(c, cx - 4, cy + 2, cx + 4, cy + 2, cx, cy - 2, arrow);
        break;
    case 2:
        fillTriangle(c, cx - 2, cy - 4, cx - 2, cy + 4, cx + 2, cy, arrow);
        break;
    // Takes direction 3 and also values that are not listed, so an arrow is drawn in each case.
    default:
        fillTriangle(c, cx + 2, cy - 4, cx + 2, cy + 4, cx - 2, cy, arrow);
        break;
    }
    return c;
}

Canvas drawSelectAll() {
    Canvas c(10, 10, lightBlue);
    outlineRect(c, 0, 0, 10, 10, deepBlue);
    // The 4 x 4 square leaves three pixels on each side, one of them the outline. The picture's 10
    // pixels equal the short side of the selector strips.
    fillRect(c, 3, 3, 4, 4, filledCell);
    return c;
}

bool writeGif(const MediaContext& context, const char* path, const Canvas& c) {
    std::vector<uint8_t> data;
    // A picture with too many colours is not written at all, since && stops before mediaWrite. The
    // selectors use three colours.
    return encodeGif(c, data) && mediaWrite(context, path, data);
}

bool puzzlePictures(const MediaContext& context) {
    // The &= below evaluates its right side even when ok is already false, so one failed picture
    // does not keep the others from being written.
    bool ok = true;
    ok &= mediaWrite(context, "Resources/Vorlith.jpg", encodeJpeg(drawLogo(), 92));
    ok &= mediaWrite(context, "Resources/Startgame.jpg",
                     encodeJpeg(drawButton("START GAME", "CHOOSE A PUZZLE", ButtonIcon::grid), 92));
    ok &=
        mediaWrite(context, "Resources/Howtoplay.jpg",
                   encodeJpeg(drawButton("HOW TO PLAY", "READ THE INTRODUCTION", ButtonIcon::question), 92));
    ok &= mediaWrite(context, "Resources/Website.jpg",
                     encodeJpeg(drawButton("WEB SITE", "MORE PUZZLES ONLINE", ButtonIcon::globe), 92));
    ok &= writeGif(context, "Resources/selcol.gif", drawSelector(14, 10, 0));
    ok &= writeGif(context, "Resources/selcol2.gif", drawSelector(14, 10, 1));
    ok &= writeGif(context, "Resources/selrow.gif", drawSelector(10, 14, 2));
    ok &= writeGif(context, "Resources/selrow2.gif", drawSelector(10, 14, 3));
    ok &= writeGif(context, "Resources/selall.gif", drawSelectAll());
    return ok;
}

} // namespace

// Its name sorts after puzzle_help and puzzle_library, so this family runs after both.
MEDIA_FAMILY("vorlith", puzzle_pictures, puzzlePictures);
