/*
 * Reads and writes puzzles, saved games and bitmaps, and looks after the puzzle library in
 * nonodir. Loading goes through a temporary structure: a file is read and checked in full, and
 * then applypuzzle copies the result into the program's globals (realblock, xblocks, yblocks and
 * the nono fields), so a refused puzzle or game changes none of them. Writing goes the other way,
 * with each file opened by safewritebegin and completed by safewritefinish, whose result is the
 * caller's answer. Cells are stored as raw bytes, row by row, between text lines, so reader and
 * writer must keep to exactly the same order of lines. A library file is always reached through
 * librarypath, which refuses names that could lead out of the directory.
 */
#include "puzzle/model/files.h"
#include "puzzle/model/textfile.h"
#include <algorithm>
#include <cstring>
#include <strings.h>
#include <filesystem>
#include <memory>

// Reads the rest of a line up to and including its line feed; false at the end of the file.
static bool skipline(FILE* file) {
    for (;;) {
        int c = fgetc(file);
        if (c == EOF)
            return false;
        if (c == '\n')
            return true;
    }
}

// The grid is cleared first, so after a bad size or a short file it holds no cells from the file.
// Cell values are not checked here; callers that need a range run cellsvalid afterwards.
bool loadgrid(FILE* file, int w, int h, int grid[GRIDCELLS][GRIDCELLS]) {
    cleargrid(grid);
    if (w < 1 || h < 1 || w > MAXBLOCKS || h > MAXBLOCKS)
        return false;
    uint8_t bytes[MAXBLOCKS * MAXBLOCKS];
    size_t n = (size_t)w * h;
    if (fread(bytes, 1, n, file) != n)
        return false;
    // The file runs row by row while the array is indexed column first. With w = 10, cell x = 3, y
    // = 2 is byte 3 + 10 * 2 = 23.
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            grid[x][y] = bytes[x + w * y];
    // Moves past the line end that savegrid puts after the cells, so the next read starts on a
    // fresh line. The result is ignored, so a file that ends right after its last cell still
    // loads.
    skipline(file);
    return true;
}

void savegrid(FILE* file, int w, int h, const int grid[GRIDCELLS][GRIDCELLS]) {
    uint8_t bytes[MAXBLOCKS * MAXBLOCKS];
    // The clamp keeps the cells within the buffer; a size of 0 or less writes only the line end.
    w = clampint(w, 0, MAXBLOCKS);
    h = clampint(h, 0, MAXBLOCKS);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            bytes[x + w * y] = (uint8_t)grid[x][y];
    fwrite(bytes, 1, (size_t)w * h, file);
    fputs("\r\n", file);
}

// The crossed-off marks of one line: the count line, that many bytes and the line end. Counts past
// limit (the line's real number of clues) or bytes other than 0 and 1 refuse the line.
static bool readmarks(FILE* file, int limit, int* count, int marks[MAXCLUES]) {
    char line[LINEBUFFER];
    bool ended;
    readtextline(file, line, &ended);
    // The count is checked against MAXCLUES as well as limit before the loop, because marks has
    // room for no more than that.
    if (!ended || !scannumber(line, "%li", count) || *count < 0 || *count > limit || *count > MAXCLUES)
        return false;
    for (int j = 0; j < *count; j++) {
        int c = fgetc(file);
        // EOF is neither 0 nor 1, so a file cut off among the marks is refused here too.
        if (c != 0 && c != 1)
            return false;
        marks[j] = c;
    }
    // The line end after the marks is required, even for a count of 0: such a line is stored as
    // "0", a line end, no bytes and a second line end.
    return skipline(file);
}

// Columns come first, then rows: with w = 10 and h = 5, i = 12 is row 2. The marks go straight
// into the live clue panels, so after a false result the lines before the refused one already hold
// the file's marks.
bool loadcluesel(FILE* file, int w, int h) {
    for (int i = 0; i < w + h; i++) {
        CLUELINE& line = i < w ? vclues.line[i] : hclues.line[i - w];
        int count, marks[MAXCLUES];
        if (!readmarks(file, MAXCLUES, &count, marks))
            return false;
        for (int j = 0; j < count; j++)
            line.clue[j].crossed = marks[j];
    }
    return true;
}

// Must keep the layout that readmarks expects. The counts come from the live clue panels, so
// initclues has to have run for the current solution; readgame refuses a line with more marks than
// the solution has runs.
void savecluesel(FILE* file, int w, int h) {
    for (int i = 0; i < w + h; i++) {
        const CLUELINE& line = i < w ? vclues.line[i] : hclues.line[i - w];
        int count = clampint(line.count, 0, MAXCLUES);
        fprintf(file, "%i\r\n", count);
        for (int j = 0; j < count; j++)
            fputc(line.clue[j].crossed & 0xFF, file);
        fputs("\r\n", file);
    }
}

void getpuzzleinfo(PUZZLEINFO* info) {
    setheadertext(info->name, nononame);
    setheadertext(info->auth, nonoauth);
    setheadertext(info->comment, nonocomment);
    info->diff = nonodiff;
    info->completed = nonocompleted;
}

void setpuzzleinfo(const PUZZLEINFO* info) {
    setheadertext(nononame, info->name);
    setheadertext(nonoauth, info->auth);
    setheadertext(nonocomment, info->comment);
    nonodiff = info->diff;
    nonocompleted = info->completed;
}

// Needed because loadgrid accepts byte values up to 255. Solutions are checked with highest = 1
// and the player's grid with 2.
static bool cellsvalid(const int grid[GRIDCELLS][GRIDCELLS], int w, int h, int highest) {
    for (int x = 0; x < w; x++)
        for (int y = 0; y < h; y++)
            if (grid[x][y] < 0 || grid[x][y] > highest)
                return false;
    return true;
}

static bool validsize(int w, int h) {
    return w >= MINBLOCKS && h >= MINBLOCKS && w <= MAXBLOCKS && h <= MAXBLOCKS;
}

// A header text line: it must end within the line buffer, else it would be read in pieces.
static bool readheader(FILE* file, char* line) {
    bool ended;
    readtextline(file, line, &ended);
    return ended;
}

// Reads the lines in the fixed order of makepuzzlefile: name, size, difficulty, author, comment,
// completion, cells. A size line that does not parse refuses the file, but a difficulty or
// completion line that does not parse only leaves the value already in puzzle, so callers must
// fill in info beforehand.
static bool readpuzzlefrom(FILE* file, PUZZLEFILE* puzzle, bool headeronly) {
    char line[LINEBUFFER];
    if (!readheader(file, line))
        return false;
    setheadertext(puzzle->info.name, line);
    if (!readheader(file, line) ||
        !scannumbers(line, "GRIDSIZE= %li x %li", &puzzle->width, &puzzle->height) ||
        !validsize(puzzle->width, puzzle->height))
        return false;
    if (!readheader(file, line))
        return false;
    int number;
    // Out-of-range difficulties are pulled to the nearest end: 0 becomes 1 and 12 becomes 10.
    if (scannumber(line, "DIFFICULTY= %li", &number))
        puzzle->info.diff = clampint(number, 1, 10);
    if (!readheader(file, line))
        return false;
    setheadertext(puzzle->info.auth, line);
    if (!readheader(file, line))
        return false;
    setheadertext(puzzle->info.comment, line);
    if (!readheader(file, line))
        return false;
    // Written as the signed 32-bit value, so both halves of the range arrive; a number beyond
    // either end is held at it rather than wrapped onto "never solved".
    long completed;
    if (sscanf(line, "COMPLETED= %li", &completed) == 1)
        puzzle->info.completed = (uint32_t)std::clamp<long>(completed, INT32_MIN, UINT32_MAX);
    // The size and info are known by now; the solution stays as the caller passed it.
    if (headeronly)
        return true;
    return loadgrid(file, puzzle->width, puzzle->height, puzzle->solution) &&
           cellsvalid(puzzle->solution, puzzle->width, puzzle->height, 1);
}

// Works on a copy of *puzzle, which carries the caller's defaults into the parse and lets a
// failure at any line leave *puzzle unchanged.
bool readpuzzle(const char* path, PUZZLEFILE* puzzle, bool headeronly) {
    FILE* file = path ? fopen(path, "rb") : nullptr;
    if (!file)
        return false;
    std::unique_ptr<PUZZLEFILE> temporary(new PUZZLEFILE(*puzzle));
    bool ok = readpuzzlefrom(file, temporary.get(), headeronly);
    fclose(file);
    if (ok)
        *puzzle = *temporary;
    return ok;
}

// Accepts a bare file name only. Both kinds of slash are refused whatever the platform, and ".."
// is refused anywhere, so "my..puzzle.vth" fails too.
bool safepuzzlename(const char* name) {
    if (!name || !name[0] || strlen(name) > MAXHEADERTEXT)
        return false;
    if (strchr(name, '/') || strchr(name, '\\') || strstr(name, ".."))
        return false;
    return strcmp(name, ".") != 0;
}

// With an empty nonodir the bare name is used, relative to the current directory.
bool librarypath(const char* name, char* out, int size) {
    if (!safepuzzlename(name))
        return false;
    int n = nonodir[0] ? snprintf(out, size, "%s/%s", nonodir, name) : snprintf(out, size, "%s", name);
    // snprintf returns the length the full path needs, without the terminator. A 10-character path
    // in a 10-byte buffer gives n = 10 and is refused, so a truncated path is never reported as
    // usable.
    return n > 0 && n < size;
}

// Replaces the solution, its size and its info, but not the player's grid, the clues or nonofile,
// which remain the caller's task.
static void applypuzzle(const PUZZLEFILE* puzzle) {
    setpuzzleinfo(&puzzle->info);
    xblocks = puzzle->width;
    yblocks = puzzle->height;
    copygrid(realblock, puzzle->solution);
}

bool loadlibrarypuzzle(const char* name) {
    char path[PUZZLEPATH];
    if (!librarypath(name, path, sizeof path))
        return false;
    std::unique_ptr<PUZZLEFILE> puzzle(new PUZZLEFILE);
    // The current puzzle's info serves as the default for a difficulty or completion line that
    // does not parse.
    getpuzzleinfo(&puzzle->info);
    if (!readpuzzle(path, puzzle.get(), false))
        return false;
    applypuzzle(puzzle.get());
    setheadertext(nonofile, name);
    return true;
}

// Builds the whole file in memory in the order that readpuzzlefrom reads it. The clamp further
// down limits only the cells, not the GRIDSIZE line, so w and h must already be within 0 to
// MAXBLOCKS for the two to agree. A completed value of 4294967295 is written as -1.
void makepuzzlefile(const PUZZLEINFO* info, int w, int h, const int grid[GRIDCELLS][GRIDCELLS],
                    std::string* bytes) {
    char text[NONOTEXT];
    char line[NONOTEXT + 32];
    bytes->clear();
    setheadertext(text, info->name);
    *bytes += text;
    snprintf(line, sizeof line, "\r\nGRIDSIZE= %i x %i\r\nDIFFICULTY= %i\r\n", w, h, info->diff);
    *bytes += line;
    setheadertext(text, info->auth);
    *bytes += text;
    *bytes += "\r\n";
    setheadertext(text, info->comment);
    *bytes += text;
    // Written as the signed 32-bit number that the file has always held; read back modulo 2^32.
    snprintf(line, sizeof line, "\r\nCOMPLETED= %li\r\n", (long)(int32_t)info->completed);
    *bytes += line;
    w = clampint(w, 0, MAXBLOCKS);
    h = clampint(h, 0, MAXBLOCKS);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            *bytes += (char)(uint8_t)grid[x][y];
    *bytes += "\r\n";
}

bool writepuzzlefile(const char* path, const PUZZLEINFO* info, int w, int h,
                     const int grid[GRIDCELLS][GRIDCELLS]) {
    // The size is tested before anything is opened, so a puzzle that readpuzzle would refuse for
    // its size is never written.
    if (!path || !path[0] || !validsize(w, h))
        return false;
    SAFEWRITE writer;
    if (!safewritebegin(&writer, path))
        return false;
    std::string bytes;
    makepuzzlefile(info, w, h, grid, &bytes);
    fwrite(bytes.data(), 1, bytes.size(), writer.file);
    return safewritefinish(&writer);
}

bool autosavepattern(const char* path, int w, int h, const int grid[GRIDCELLS][GRIDCELLS]) {
    PUZZLEINFO info;
    getpuzzleinfo(&info);
    return writepuzzlefile(path, &info, w, h, grid);
}

// Writes the elapsed time, the puzzle, the player's grid and the crossed-off marks, in the order
// of readgame.
bool savegamefile(const char* path, uint32_t t) {
    if (!validsize(xblocks, yblocks))
        return false;
    SAFEWRITE writer;
    if (!safewritebegin(&writer, path))
        return false;
    FILE* file = writer.file;
    fprintf(file, "%li\r\n", (long)(int32_t)t);
    // A puzzle without a library file has its solution stored in the game itself. Otherwise only
    // the file name is stored, and loading reads the puzzle from the library again, so that file
    // must still be there.
    if (!nonofile[0]) {
        writetextline(file, "GAMETYPE= 2");
        fprintf(file, "GRIDSIZE= %i x %i\r\n", xblocks, yblocks);
        savegrid(file, xblocks, yblocks, realblock);
    } else {
        writetextline(file, "GAMETYPE= 1");
        writetextline(file, nonofile);
    }
    savegrid(file, xblocks, yblocks, block);
    savecluesel(file, xblocks, yblocks);
    return safewritefinish(&writer);
}

// Holds a complete saved game until it has passed every check. In marks and counts the first index
// is 0 for columns and 1 for rows; name is empty when the solution was stored in the game.
struct SAVEDGAME {
    PUZZLEFILE puzzle;
    char name[NONOTEXT];
    uint32_t elapsed;
    int player[GRIDCELLS][GRIDCELLS];
    int marks[2][GRIDCELLS][MAXCLUES];
    int counts[2][GRIDCELLS];
};

static bool readgame(FILE* file, SAVEDGAME* game) {
    char line[LINEBUFFER];
    long elapsed;
    int type;
    if (!readheader(file, line) || sscanf(line, "%li", &elapsed) != 1)
        return false;
    // The time was written as a signed number, so the cast restores the upper half of the range:
    // -1 becomes 4294967295.
    game->elapsed = (uint32_t)elapsed;
    if (!readheader(file, line) || !scannumber(line, "GAMETYPE= %li", &type))
        return false;
    PUZZLEFILE& puzzle = game->puzzle;
    game->name[0] = 0;
    // Type 1 names a library puzzle; every other number is read as a solution stored in the game.
    if (type == 1) {
        char path[PUZZLEPATH];
        if (!readheader(file, line) || !librarypath(line, path, sizeof path))
            return false;
        setheadertext(game->name, line);
        if (!readpuzzle(path, &puzzle, false))
            return false;
    } else {
        if (!readheader(file, line) ||
            !scannumbers(line, "GRIDSIZE= %li x %li", &puzzle.width, &puzzle.height) ||
            !validsize(puzzle.width, puzzle.height))
            return false;
        if (!loadgrid(file, puzzle.width, puzzle.height, puzzle.solution) ||
            !cellsvalid(puzzle.solution, puzzle.width, puzzle.height, 1))
            return false;
    }
    int w = puzzle.width, h = puzzle.height;
    if (!loadgrid(file, w, h, game->player) || !cellsvalid(game->player, w, h, 2))
        return false;
    for (int i = 0; i < w + h; i++) {
        int vertical = i < w ? 0 : 1;
        int index = i < w ? i : i - w;
        int lens[MAXCLUES];
        // A column lies contiguously in solution[x][y], so its stride is 1; neighbouring cells of
        // a row are GRIDCELLS ints apart. The number of runs found is the most marks the line may
        // have, which also catches many games whose library puzzle has since changed.
        int clues = vertical == 0 ? countruns(&puzzle.solution[index][0], h, 1, lens)
                                  : countruns(&puzzle.solution[0][index], w, GRIDCELLS, lens);
        if (!readmarks(file, clues, &game->counts[vertical][index], game->marks[vertical][index]))
            return false;
    }
    // A saved game ends with its last clue line; anything more means it belongs to another puzzle.
    return fgetc(file) == EOF;
}

bool loadgamefile(const char* path, uint32_t* t) {
    FILE* file = path ? fopen(path, "rb") : nullptr;
    if (!file)
        return false;
    std::unique_ptr<SAVEDGAME> game(new SAVEDGAME());
    PUZZLEINFO& info = game->puzzle.info;
    // Defaults for a game that stores its own solution, since that form has no name, author,
    // comment, difficulty or completion lines.
    info.name[0] = info.auth[0] = info.comment[0] = 0;
    info.diff = 5;
    info.completed = 0;
    bool ok = readgame(file, game.get());
    fclose(file);
    if (!ok)
        return false;

    // From here on nothing can fail, so the old game is given up only once the new one is
    // complete. Clearing comes before applypuzzle, which fills in the new info and size.
    clearnonoinfo();
    cleargrid(realblock);
    cleargrid(block);
    applypuzzle(&game->puzzle);
    setheadertext(nonofile, game->name);
    copygrid(block, game->player);
    // Marks are cleared on all lines and all clue slots, not just those of the new size, so none
    // from the previous game survive.
    for (int i = 0; i < GRIDCELLS; i++) {
        for (int j = 0; j < MAXCLUES; j++) {
            vclues.line[i].clue[j].crossed = 0;
            hclues.line[i].clue[j].crossed = 0;
        }
    }
    for (int c = 0; c < xblocks; c++)
        for (int j = 0; j < game->counts[0][c]; j++)
            vclues.line[c].clue[j].crossed = game->marks[0][c][j];
    for (int r = 0; r < yblocks; r++)
        for (int j = 0; j < game->counts[1][r]; j++)
            hclues.line[r].clue[j].crossed = game->marks[1][r][j];
    playing = MODESOLVING;
    drawstate = -1;
    // Runs after applypuzzle because it works on the xblocks x yblocks area, and with reset false
    // because true would erase the marks just restored.
    initclues(realblock, &vclues, &hclues, false);
    if (t)
        *t = game->elapsed;
    return true;
}

// Returns a pointer into path, after the last slash of either kind. A path that ends in a slash
// gives an empty name, which librarypath then refuses.
static const char* filepart(const char* path) {
    const char* name = path;
    for (const char* p = path; *p; p++)
        if (*p == '/' || *p == '\\')
            name = p + 1;
    return name;
}

// Copies the bytes as they are, without checking that they form a puzzle. A library file of the
// same name is replaced.
bool copypuzzlefile(const char* source) {
    if (!source)
        return false;
    char destination[PUZZLEPATH];
    if (!librarypath(filepart(source), destination, sizeof destination))
        return false;
    std::error_code error;
    if (std::filesystem::equivalent(source, destination, error))
        return true; // already the library's file: copying it onto itself would empty it
    FILE* in = fopen(source, "rb");
    if (!in)
        return false;
    std::vector<uint8_t> bytes;
    uint8_t chunk[4096];
    size_t n;
    // The source is read completely before the destination is opened, so a read error leaves the
    // library as it was. fread returns 0 both at the end and on an error; ferror tells them apart.
    while ((n = fread(chunk, 1, sizeof chunk, in)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    bool readok = !ferror(in);
    fclose(in);
    if (!readok)
        return false;
    SAFEWRITE writer;
    if (!safewritebegin(&writer, destination))
        return false;
    if (!bytes.empty())
        fwrite(bytes.data(), 1, bytes.size(), writer.file);
    return safewritefinish(&writer);
}

void listlibrary(std::vector<std::string>* names) {
    names->clear();
    std::error_code error;
    // An empty nonodir means the current directory, matching librarypath.
    std::filesystem::directory_iterator entries(nonodir[0] ? nonodir : ".", error);
    if (error)
        return;
    for (const auto& entry : entries) {
        std::string name = entry.path().filename().string();
        // The length test leaves out a file named just ".vth". The name test ensures that a listed
        // name is one librarypath does not refuse for its form.
        if (name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".vth") == 0 &&
            safepuzzlename(name.c_str()) && entry.is_regular_file(error))
            names->push_back(name);
    }
    std::sort(names->begin(), names->end(), [](const std::string& a, const std::string& b) {
        int order = strcasecmp(a.c_str(), b.c_str());
        // Names that differ only in case are ordered by their bytes, so "A.vth" always comes
        // before "a.vth" whatever order the directory gives.
        return order != 0 ? order < 0 : a < b;
    });
}

// A missing file counts as failure, since remove reports an error for it.
bool deletelibraryfile(const char* name) {
    char path[PUZZLEPATH];
    return librarypath(name, path, sizeof path) && remove(path) == 0;
}

// Low byte first, as the bitmap format requires: 0x1234 becomes 34 12. put32 builds on this, low
// half first.
static void put16(std::vector<uint8_t>* out, uint32_t v) {
    out->push_back(v & 0xFF);
    out->push_back((v >> 8) & 0xFF);
}

static void put32(std::vector<uint8_t>* out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Writes a 14-byte file header and a 40-byte info header, hence the pixel offset of 54. A 10 x 5
// grid has 4 * 10 * 5 = 200 pixel bytes and a file size of 254. Rows in this format must be a
// multiple of 4 bytes long, which 4 bytes per pixel gives without padding.
void makebitmap(int w, int h, const int grid[GRIDCELLS][GRIDCELLS], std::vector<uint8_t>* bytes) {
    w = clampint(w, 0, MAXBLOCKS);
    h = clampint(h, 0, MAXBLOCKS);
    uint32_t pixels = 4u * w * h;
    bytes->clear();
    bytes->push_back('B');
    bytes->push_back('M');
    put32(bytes, 54 + pixels);
    put32(bytes, 0);
    put32(bytes, 54);
    put32(bytes, 40);
    put32(bytes, w);
    put32(bytes, h); // positive: bottom row first
    put16(bytes, 1);
    put16(bytes, 32);
    put32(bytes, 0); // uncompressed
    put32(bytes, pixels);
    put32(bytes, 3780); // 96 dots per inch
    put32(bytes, 3780);
    put32(bytes, 0);
    put32(bytes, 0);
    for (int y = h - 1; y >= 0; y--) {
        for (int x = 0; x < w; x++) {
            // Only a cell of 1 is black; every other value, including the 2 of a player's grid,
            // comes out white. Blue, green and red are equal, and the fourth byte is unused.
            uint8_t v = grid[x][y] == 1 ? 0 : 255;
            bytes->push_back(v);
            bytes->push_back(v);
            bytes->push_back(v);
            bytes->push_back(0);
        }
    }
}

bool savebitmap(const char* path, int w, int h, const int grid[GRIDCELLS][GRIDCELLS]) {
    std::vector<uint8_t> bytes;
    makebitmap(w, h, grid, &bytes);
    SAFEWRITE writer;
    if (!safewritebegin(&writer, path))
        return false;
    fwrite(bytes.data(), 1, bytes.size(), writer.file);
    return safewritefinish(&writer);
}
