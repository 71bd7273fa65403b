// The puzzle program's starter library: pictures drawn from code, made unique, and written with
// the program's own puzzle-file writer into Puzzles/.
#include "media/mediagen.h"
#include "puzzle/model/model.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Cells are indexed column first, [x][y], and w and h must not exceed GRIDCELLS. A cell is 0 for
// empty or 1 for filled; lighthouse also uses 2 as a passing mark.
struct CANVAS {
    int w, h;
    int cells[GRIDCELLS][GRIDCELLS];
};

// Shapes are tested at cell centres, in cell units.
void fillrect(CANVAS* c, double x0, double y0, double x1, double y1, int v = 1) {
    // The lower edges are inclusive and the upper ones exclusive, so rectangles that share an edge
    // neither overlap nor leave a gap. From 8.5 to 10.5 covers cells 8 and 9. Visiting just the
    // canvas cells clips shapes that reach outside.
    for (int x = 0; x < c->w; x++)
        for (int y = 0; y < c->h; y++)
            if (x + 0.5 >= x0 && x + 0.5 < x1 && y + 0.5 >= y0 && y + 0.5 < y1)
                c->cells[x][y] = v;
}

// The rim counts as inside and both radii must be nonzero. A radius of 1 about a grid corner fills
// the 2 x 2 block around it, as those centres lie 0.5 away on each axis.
void fillellipse(CANVAS* c, double cx, double cy, double rx, double ry, int v = 1) {
    for (int x = 0; x < c->w; x++)
        for (int y = 0; y < c->h; y++) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0)
                c->cells[x][y] = v;
        }
}

// Points are x, y pairs in one flat list, and the last point joins the first. A cell is inside
// when a ray from its centre towards larger x crosses the outline an odd number of times.
void fillpolygon(CANVAS* c, const std::vector<double>& points, int v = 1) {
    size_t n = points.size() / 2;
    for (int x = 0; x < c->w; x++)
        for (int y = 0; y < c->h; y++) {
            double px = x + 0.5, py = y + 0.5;
            bool inside = false;
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
                double xi = points[2 * i], yi = points[2 * i + 1], xj = points[2 * j], yj = points[2 * j + 1];
                // The first test passes only if the edge's ends lie on different sides of the ray.
                // It therefore skips horizontal edges, keeps yj - yi from being zero, and counts a
                // corner shared by two edges correctly.
                if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
                    inside = !inside;
            }
            if (inside)
                c->cells[x][y] = v;
        }
}

// Fills the cells whose centres lie within half the width of the segment, which gives the stroke
// round ends.
void thickline(CANVAS* c, double x0, double y0, double x1, double y1, double width, int v = 1) {
    double lx = x1 - x0, ly = y1 - y0, length2 = lx * lx + ly * ly;
    for (int x = 0; x < c->w; x++)
        for (int y = 0; y < c->h; y++) {
            double px = x + 0.5 - x0, py = y + 0.5 - y0;
            // t is the nearest point's position along the segment, held to 0..1 by the next line.
            // A segment of zero length uses its start point and so draws a dot.
            double t = length2 > 0 ? (px * lx + py * ly) / length2 : 0;
            t = t < 0 ? 0 : (t > 1 ? 1 : t);
            double dx = px - t * lx, dy = py - t * ly;
            if (dx * dx + dy * dy <= width * width / 4)
                c->cells[x][y] = v;
        }
}

// Block letters, 5 x 7.
const char* letter(char ch) {
    // Each string holds seven rows of five cells end to end, the layout that text() reads as j * 5
    // + i.
    switch (ch) {
    case 'V':
        return "#...##...##...##...##...#.#.#...#..";
    case 'O':
        return ".###.#...##...##...##...##...#.###.";
    case 'R':
        return "####.#...##...#####.#.#..#..#.#...#";
    case 'L':
        return "#....#....#....#....#....#....#####";
    case 'I':
        return ".###...#....#....#....#....#...###.";
    case 'T':
        return "#####..#....#....#....#....#....#..";
    case 'H':
        return "#...##...##...#######...##...##...#";
    // Characters without a pattern, a space among them, come out blank but still take up a
    // letter's width.
    default:
        return "...................................";
    }
}

void text(CANVAS* c, int x, int y, const char* s, int scale) {
    // The step of six cells is five for the letter and one for the gap, times the scale. Empty
    // cells of a letter are not drawn, so what lies beneath them stays.
    for (; *s; s++, x += 6 * scale) {
        const char* bits = letter(*s);
        for (int j = 0; j < 7; j++)
            for (int i = 0; i < 5; i++)
                if (bits[j * 5 + i] == '#')
                    fillrect(c, x + i * scale, y + j * scale, x + (i + 1) * scale, y + (j + 1) * scale);
    }
}

// A picture given cell by cell, one text row a line ('#' filled), for the small puzzles whose
// shapes do not survive drawing at a few cells.
void cellpicture(CANVAS* c, const char* const* rows) {
    // A null row or the end of a string stops the copy early, so a picture with fewer rows than
    // the canvas needs the closing nullptr. The heart has nine rows on a canvas of ten, and its
    // last row stays empty.
    for (int y = 0; y < c->h && rows[y]; y++)
        for (int x = 0; x < c->w && rows[y][x]; x++)
            c->cells[x][y] = rows[y][x] == '#';
}

// Both small pictures solve line by line as drawn, so the uniqueness pass leaves them alone.
void arrow(CANVAS* c) {
    static const char* const rows[] = {"..#..", ".###.", "#####", "..#..", "..#..", nullptr};
    cellpicture(c, rows);
}

void heart(CANVAS* c) {
    static const char* const rows[] = {".##....##.", "####..####", "##########", "##########", "##########",
                                       ".########.", "..######..", "...####...", "....##....", nullptr};
    cellpicture(c, rows);
}

// Later shapes overwrite earlier ones, here and in the other drawings, so holes drawn with value 0
// must follow the shape they are cut from.
void house(CANVAS* c) {
    fillpolygon(c, {7.5, 0.5, 15, 7, 0, 7});
    fillrect(c, 2, 7, 13, 15);
    fillrect(c, 6, 10, 9, 15, 0);
    fillrect(c, 3, 8.5, 5, 10.5, 0);
    fillrect(c, 10, 8.5, 12, 10.5, 0);
    fillrect(c, 10.5, 1.5, 12, 4.5);
}

void cat(CANVAS* c) {
    fillellipse(c, 10, 11, 7.5, 6.5);
    fillpolygon(c, {3, 8, 4, 1, 9, 6});
    fillpolygon(c, {17, 8, 16, 1, 11, 6});
    fillellipse(c, 7, 10, 1.3, 1.6, 0);
    fillellipse(c, 13, 10, 1.3, 1.6, 0);
    fillpolygon(c, {9, 13, 11, 13, 10, 14.5}, 0);
    thickline(c, 10, 14.5, 8, 16, 0.9, 0);
    thickline(c, 10, 14.5, 12, 16, 0.9, 0);
    fillrect(c, 4, 18, 16, 20);
}

void ship(CANVAS* c) {
    fillpolygon(c, {0, 14, 25, 14, 21, 19, 4, 19});
    fillrect(c, 12, 1, 13, 14);
    fillpolygon(c, {13, 2, 13, 12, 21, 12});
    fillpolygon(c, {12, 3, 12, 12, 5, 12});
    fillrect(c, 6, 15.5, 8, 17, 0);
    fillrect(c, 11.5, 15.5, 13.5, 17, 0);
    fillrect(c, 17, 15.5, 19, 17, 0);
    fillpolygon(c, {13, 0, 17, 1, 13, 2});
}

void letters(CANVAS* c) {
    // Filling the whole canvas and clearing all but its rim leaves a frame one cell wide. Six
    // letters take 6 * 6 - 1 = 35 columns, 2 to 36, which leaves an empty column on each side
    // inside the 39-cell frame.
    fillrect(c, 0, 0, c->w, c->h);
    fillrect(c, 1, 1, c->w - 1, c->h - 1, 0);
    text(c, 2, 2, "THRILL", 1);
}

void tree(CANVAS* c) {
    fillrect(c, 13, 22, 17, 29);
    fillpolygon(c, {15, 1, 22, 9, 8, 9});
    fillpolygon(c, {15, 5, 25, 16, 5, 16});
    fillpolygon(c, {15, 10, 28, 23, 2, 23});
    fillrect(c, 9, 29, 21, 30);
    fillellipse(c, 11, 14, 1, 1, 0);
    fillellipse(c, 19, 19, 1, 1, 0);
}

void sun(CANVAS* c) {
    fillellipse(c, 20, 20, 10, 10);
    for (int i = 0; i < 8; i++) {
        double a = i * 3.14159265358979 / 4;
        // With the round ends of a 3.2-wide stroke, each ray spans distances 10.4 to 20.1 from the
        // centre, just clear of the disc of radius 10 and out to the canvas edge.
        thickline(c, 20 + 12 * cos(a), 20 + 12 * sin(a), 20 + 18.5 * cos(a), 20 + 18.5 * sin(a), 3.2);
    }
    fillellipse(c, 16, 17, 1.6, 1.9, 0);
    fillellipse(c, 24, 17, 1.6, 1.9, 0);
    thickline(c, 14.5, 23, 20, 26.5, 1.4, 0);
    thickline(c, 20, 26.5, 25.5, 23, 1.4, 0);
}

void fish(CANVAS* c) {
    fillellipse(c, 22, 17.5, 18, 11);
    fillpolygon(c, {36, 17.5, 50, 5, 50, 30});
    fillellipse(c, 12, 14, 2.5, 2.5, 0);
    thickline(c, 19, 8, 19, 27, 1.3, 0);
    fillpolygon(c, {18, 6, 30, 0, 32, 8});
    fillpolygon(c, {20, 29, 28, 35, 30, 27});
    thickline(c, 4, 21, 9, 20, 1.2, 0);
}

void mushroom(CANVAS* c) {
    fillellipse(c, 22.5, 20, 21, 17);
    // Cuts the cap's ellipse off flat. This has to come before the stem, which lies in the same
    // rows and would be erased.
    fillrect(c, 0, 20, 45, 45, 0);
    fillrect(c, 1.5, 18, 43.5, 21);
    fillellipse(c, 22.5, 32, 8, 12);
    fillrect(c, 12, 44, 33, 45);
    fillellipse(c, 12, 10, 3.5, 3, 0);
    fillellipse(c, 25, 7, 4, 3, 0);
    fillellipse(c, 35, 14, 3, 2.5, 0);
    fillellipse(c, 20, 15, 2.5, 2, 0);
    fillellipse(c, 19, 30, 1.5, 2, 0);
    fillellipse(c, 26, 30, 1.5, 2, 0);
}

void castle(CANVAS* c) {
    fillrect(c, 8, 20, 52, 50);
    fillrect(c, 2, 10, 14, 50);
    fillrect(c, 46, 10, 58, 50);
    fillrect(c, 24, 5, 36, 20);
    for (int i = 0; i < 3; i++) {
        // The half-cell step rounds unevenly: the left tower's battlements take columns 2-4, 6-8
        // and 11-13, so the gaps are one and two cells wide.
        fillrect(c, 2 + i * 4.5, 6, 5 + i * 4.5, 10);
        fillrect(c, 46 + i * 4.5, 6, 49 + i * 4.5, 10);
        fillrect(c, 24 + i * 4.5, 1, 27 + i * 4.5, 5);
    }
    for (int i = 0; i < 5; i++)
        fillrect(c, 15 + i * 6.5, 16, 19 + i * 6.5, 20);
    // The ellipse rounds the top of the gate and the rectangle below clears the rest down to the
    // wall's foot.
    fillellipse(c, 30, 38, 7, 7, 0);
    fillrect(c, 23, 38, 37, 50, 0);
    fillrect(c, 6, 22, 10, 28, 0);
    fillrect(c, 50, 22, 54, 28, 0);
    fillrect(c, 28, 9, 32, 14, 0);
    // The line runs off the canvas and is clipped, which leaves two cells in row 0, at columns 29
    // and 30, each exactly half the width from the line.
    thickline(c, 30, 1, 30, -4, 1, 1);
}

void moon(CANVAS* c) {
    fillellipse(c, 34, 40, 26, 26);
    // Clearing a second, shifted disc leaves the crescent. The stars follow because the first one
    // partly lies within the cleared area.
    fillellipse(c, 46, 32, 23, 23, 0);
    auto star = [&](double x, double y, double r) {
        std::vector<double> p;
        for (int i = 0; i < 10; i++) {
            // Ten points 36 degrees apart alternate between the full radius and 0.45 of it.
            // Starting at -90 degrees turns one tip towards row 0.
            double a = -3.14159265358979 / 2 + i * 3.14159265358979 / 5;
            double rr = i % 2 ? r * 0.45 : r;
            p.push_back(x + rr * cos(a));
            p.push_back(y + rr * sin(a));
        }
        fillpolygon(c, p);
    };
    star(58, 14, 8);
    star(66, 50, 6);
    star(48, 64, 5);
    star(20, 10, 5);
    fillrect(c, 0, 72, 75, 75);
}

void lighthouse(CANVAS* c) {
    // Sea, rocks, the tower with stripes, the lamp house and its beams.
    for (int i = 0; i < 6; i++)
        fillellipse(c, 8 + i * 17, 93, 9, 3.5);
    fillrect(c, 0, 94, 99, 99);
    fillellipse(c, 50, 88, 30, 8);
    // The value 2 marks the tower's cells, so that the loop below stripes them without touching
    // the sea and rocks already drawn with 1.
    fillpolygon(c, {40, 30, 60, 30, 66, 84, 34, 84}, 2); // the tower, then its white stripes
    for (int x = 0; x < c->w; x++)
        for (int y = 0; y < c->h; y++)
            if (c->cells[x][y] == 2) {
                double ty = y + 0.5;
                // Bands of six rows alternate: 40-45 are cleared, 46-51 filled, and so on. The
                // test against 40 is needed because the cast truncates towards zero, which would
                // otherwise clear rows 34-39 too.
                bool stripe = ty >= 40 && (int)((ty - 40) / 6) % 2 == 0 && ty < 84;
                c->cells[x][y] = stripe ? 0 : 1;
            }
    fillrect(c, 38, 26, 62, 30);
    fillrect(c, 42, 14, 58, 26);
    fillrect(c, 45, 16, 55, 24, 0);
    fillellipse(c, 50, 20, 3, 3);
    fillpolygon(c, {40, 14, 60, 14, 50, 5});
    fillrect(c, 49, 1, 51, 5);
    fillpolygon(c, {42, 17, 2, 4, 2, 36, 42, 23});
    fillpolygon(c, {58, 17, 97, 4, 97, 36, 58, 23});
    // Clearing a smaller triangle inside each filled beam leaves its outline. The tips at x = 40
    // and 60 stay outside the lamp house, which spans 42 to 58.
    fillpolygon(c, {40, 20, 4, 12, 4, 28}, 0);
    fillpolygon(c, {60, 20, 95, 12, 95, 28}, 0);
    fillrect(c, 46, 70, 54, 84, 0);
    fillellipse(c, 50, 70, 4, 4, 0);
    fillrect(c, 47, 52, 53, 57, 0);
}

void owl(CANVAS* c) {
    fillellipse(c, 49.5, 56, 36, 40);
    fillpolygon(c, {16, 30, 22, 2, 40, 22});
    fillpolygon(c, {83, 30, 77, 2, 59, 22});
    // Each eye is built from the outside in: a cleared disc, a filled pupil, then a cleared
    // highlight. Another order would cover the smaller parts.
    fillellipse(c, 33, 40, 14, 14, 0);
    fillellipse(c, 66, 40, 14, 14, 0);
    fillellipse(c, 33, 40, 6, 6);
    fillellipse(c, 66, 40, 6, 6);
    fillellipse(c, 35, 38, 2, 2, 0);
    fillellipse(c, 68, 38, 2, 2, 0);
    fillpolygon(c, {44, 50, 55, 50, 49.5, 62}, 0);
    for (int row = 0; row < 4; row++)
        for (int i = 0; i < 5 - (row % 2); i++) {
            // Odd rows hold four feathers instead of five and shift by half a step: x is 30, 40 to
            // 70 in row 0 and 35, 45 to 65 in row 1.
            double x = 30 + i * 10 + (row % 2) * 5, y = 68 + row * 7;
            thickline(c, x - 3.5, y, x, y + 3, 1.6, 0);
            thickline(c, x, y + 3, x + 3.5, y, 1.6, 0);
        }
    fillrect(c, 0, 95, 99, 99);
    fillrect(c, 34, 90, 40, 95, 0);
    fillrect(c, 59, 90, 65, 95, 0);
}

struct STARTER {
    const char* file;
    const char* name;
    // The drawing functions mostly use fixed coordinates, so w and h belong to the picture and
    // cannot be changed alone. diff goes into the puzzle header unchanged.
    int w, h, diff;
    const char* comment;
    void (*draw)(CANVAS*);
};

const STARTER starters[] = {
    {"Arrow.vth", "Arrow", 5, 5, 1, "A first puzzle: every line gives itself away.", arrow},
    {"Heart.vth", "Heart", 10, 10, 2, "Start from the widest rows.", heart},
    {"House.vth", "House", 15, 15, 3, "A roof, a door, two windows and a chimney.", house},
    {"Cat.vth", "Cat", 20, 20, 4, "Pointed ears and whiskers.", cat},
    {"Ship.vth", "Sailing Ship", 25, 20, 4, "Two sails and a pennant.", ship},
    {"Letters.vth", "Letters", 39, 11, 5, "A word in block letters.", letters},
    {"Tree.vth", "Fir Tree", 30, 30, 5, "Three layers of branches.", tree},
    {"Sun.vth", "Sun", 40, 40, 6, "Eight rays and a smile.", sun},
    {"Mushroom.vth", "Mushroom", 45, 45, 6, "A spotted cap.", mushroom},
    {"Fish.vth", "Fish", 50, 35, 7, "Fins, a tail and one eye.", fish},
    {"Castle.vth", "Castle", 60, 50, 7, "Three towers and a gate.", castle},
    {"Moon.vth", "Moon and Stars", 75, 75, 8, "A crescent moon over the hills.", moon},
    {"Owl.vth", "Owl", 99, 99, 9, "Big eyes and feathers.", owl},
    {"Lighthouse.vth", "Lighthouse", 99, 99, 10, "Beams over the sea.", lighthouse},
};

// Alters the picture, when it needs it, until the line solver decides every cell: first the
// ambiguity fixer removes exchangeable blocks, then, while some cells stay undecided, one of them
// is flipped.
bool makeunique(CANVAS* c) {
    // The fixed seed makes the picks below repeat from run to run. It restarts for each puzzle, so
    // adding a starter does not alter the picks for the others.
    uint32_t seed = 1;
    static int result[GRIDCELLS][GRIDCELLS];
    if (linesolve(c->w, c->h, c->cells, result))
        return true; // already unique as drawn
    // The fixer's settings live outside this function, so they are set anew before each use and
    // nothing carries over from an earlier puzzle.
    fixbyadd = 0;
    fixsrand(1);
    fixerhooks = FIXERHOOKS{};
    fixambiguities(c->w, c->h, c->cells);
    // Each round flips the undecided cell that leaves the fewest cells undecided (of a few tried).
    for (int round = 0; round < 500; round++) {
        if (linesolve(c->w, c->h, c->cells, result)) {
            if (getenv("PUZZLE_LIBRARY_DEBUG"))
                fprintf(stderr, "%dx%d flips %d\n", c->w, c->h, round);
            return true;
        }
        // Each trial below overwrites result, so the undecided cells, marked 0 there, are gathered
        // first. Column and row are packed as x * GRIDCELLS + y and unpacked with / and %.
        std::vector<int> undecided;
        for (int x = 0; x < c->w; x++)
            for (int y = 0; y < c->h; y++)
                if (result[x][y] == 0)
                    undecided.push_back(x * GRIDCELLS + y);
        // The start value exceeds every possible count, so the first trial sets best. This relies
        // on linesolve leaving at least one 0 in result when it returns false.
        int best = -1, bestleft = 1 << 30;
        for (int tries = 0; tries < 48 && tries < (int)undecided.size(); tries++) {
            // A linear congruential step that wraps modulo 2^32. Its low bits repeat with short
            // periods, so the pick drops eight of them. The same cell may be drawn twice, which
            // merely repeats a trial.
            seed = seed * 1664525u + 1013904223u;
            int pick = undecided[(seed >> 8) % undecided.size()];
            int& cell = c->cells[pick / GRIDCELLS][pick % GRIDCELLS];
            // Flips the cell for the trial; the same expression below restores it. This needs
            // cells that hold just 0 or 1.
            cell = 1 - cell;
            linesolve(c->w, c->h, c->cells, result);
            int left = 0;
            for (int x = 0; x < c->w; x++)
                for (int y = 0; y < c->h; y++)
                    left += result[x][y] == 0;
            cell = 1 - cell;
            // The strict comparison keeps the earliest of equally good picks.
            if (left < bestleft) {
                bestleft = left;
                best = pick;
            }
        }
        int& cell = c->cells[best / GRIDCELLS][best % GRIDCELLS];
        // The best pick is flipped even if it leaves more cells undecided than before, so a round
        // without progress still changes the picture.
        cell = 1 - cell;
    }
    return false;
}

bool writelibrary(const MediaContext& context) {
    bool ok = true;
    for (const STARTER& s : starters) {
        static CANVAS canvas;
        // The canvas is static, which keeps the large array off the stack but also keeps the
        // previous picture, so it is cleared before w and h are set.
        memset(&canvas, 0, sizeof canvas);
        canvas.w = s.w;
        canvas.h = s.h;
        s.draw(&canvas);
        // Reduces the picture to 0 and 1, as the flips in makeunique require.
        for (int x = 0; x < s.w; x++)
            for (int y = 0; y < s.h; y++)
                canvas.cells[x][y] = canvas.cells[x][y] == 1 ? 1 : 0;
        // A puzzle that cannot be made unique is skipped and makes the family fail, but the
        // remaining ones are still written.
        if (!makeunique(&canvas)) {
            fprintf(stderr, "mediagen: no unique form of the puzzle %s\n", s.name);
            ok = false;
            continue;
        }
        PUZZLEINFO info = {};
        setheadertext(info.name, s.name);
        setheadertext(info.auth, "Vorlith");
        setheadertext(info.comment, s.comment);
        info.diff = s.diff;
        info.completed = 0;
        std::string bytes;
        makepuzzlefile(&info, s.w, s.h, canvas.cells, &bytes);
        // mediaWrite stands left of && so that it still runs after an earlier failure.
        ok = mediaWrite(context, std::string("Puzzles/") + s.file, bytes.data(), bytes.size()) && ok;
    }
    return ok;
}

} // namespace

// Families run by name, so this one comes after puzzle_help.
MEDIA_FAMILY("vorlith", puzzle_library, writelibrary);
