// Puzzle files (.vth), saved games (.sav) and the bitmap export. Every reader reads into
// temporaries and checks the whole file; only a whole file changes the current game.
#pragma once
#include <cstdio>
#include <string>
#include <vector>
#include "puzzle/model/clues.h"

constexpr int LINEBUFFER = 256;

// A text line: at most 255 bytes stored, the byte before the LF (the CR) dropped; returns the
// number of bytes stored before the LF, 0 at the end of the file.
int readline(FILE* file, char* buffer);

// Grid bytes: byte x + w * y is cell (x, y); then the CR LF.
bool loadgrid(FILE* file, int w, int h, int grid[GRIDCELLS][GRIDCELLS]);
void savegrid(FILE* file, int w, int h, const int grid[GRIDCELLS][GRIDCELLS]);
// Crossed-off marks of every column then every row of vclues and hclues.
bool loadcluesel(FILE* file, int w, int h);
void savecluesel(FILE* file, int w, int h);

struct PUZZLEINFO {
    char name[NONOTEXT];
    char auth[NONOTEXT];
    char comment[NONOTEXT];
    int diff;
    uint32_t completed;
};

struct PUZZLEFILE {
    PUZZLEINFO info;
    int width, height;
    int solution[GRIDCELLS][GRIDCELLS];
};

void getpuzzleinfo(PUZZLEINFO* info); // the current puzzle's information
void setpuzzleinfo(const PUZZLEINFO* info);

// Reads a puzzle file. Header lines that do not match their pattern leave the fields the caller
// put in; a file without a valid size, with cell bytes other than 0 and 1 or cut short is refused.
// headeronly stops after the six header lines (the library's preview).
bool readpuzzle(const char* path, PUZZLEFILE* puzzle, bool headeronly);

// A file name that stays inside the library folder: no folder separators, not "." or "..".
bool safepuzzlename(const char* name);
// nonodir + "/" + name into out; false when the name is not safe or the path too long.
bool librarypath(const char* name, char* out, int size);

// Library Play/Edit: reads nonodir/name; on success the information (unmatched header fields keep
// the current values), xblocks, yblocks, realblock and nonofile := name. False leaves all as it was.
bool loadlibrarypuzzle(const char* name);

// The bytes of a puzzle file with the given information and solution.
void makepuzzlefile(const PUZZLEINFO* info, int w, int h, const int grid[GRIDCELLS][GRIDCELLS],
                    std::string* bytes);
// Writes a puzzle file with the given information (the picture dialog saves its own puzzle this
// way without touching the current game's information). False when it cannot be written.
bool writepuzzlefile(const char* path, const PUZZLEINFO* info, int w, int h,
                     const int grid[GRIDCELLS][GRIDCELLS]);
// Writes the puzzle file of the current information; nothing for an empty path. False when it
// cannot be written.
bool autosavepattern(const char* path, int w, int h, const int grid[GRIDCELLS][GRIDCELLS]);

// The saved game of the current puzzle with the elapsed time t.
bool savegamefile(const char* path, uint32_t t);
// Loads a saved game: on success clearnonoinfo, both grids, the sizes, the information, nonofile,
// the crossed marks, playing := 2, drawstate := -1 and initclues without reset; *t := the elapsed
// time. False (file missing or malformed, puzzle file missing) leaves the current game as it was.
bool loadgamefile(const char* path, uint32_t* t);

// Copies a puzzle file into nonodir under its own name (replacing one there); a file copied onto
// itself is left as it is. False when nothing was copied.
bool copypuzzlefile(const char* source);

// The puzzle files of nonodir: names ending in ".vth" in any case, sorted without regard to case.
void listlibrary(std::vector<std::string>* names);
// Deletes nonodir/name; false for an unsafe name or a file that is not there.
bool deletelibraryfile(const char* name);

// The exported picture: a 32-bit BMP, one pixel per cell, black for 1, white otherwise.
void makebitmap(int w, int h, const int grid[GRIDCELLS][GRIDCELLS], std::vector<uint8_t>* bytes);
bool savebitmap(const char* path, int w, int h, const int grid[GRIDCELLS][GRIDCELLS]);
