/*
 * Puts the model's globals into a known state and moves test data in and out of them. Grids pass
 * through text in both directions, with the text row as y and the character as x, so a cell is
 * grid[x][y]. Puzzle files pass through as raw bytes, usually inside a scratch folder that lives
 * as long as its object.
 */
#include "modelfixture.h"
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>

void resetmodel() {
    cleargrid(block);
    cleargrid(realblock);
    cleargrid(tempblock);
    cleargrid(tempbl);
    memset(&vclues, 0, sizeof vclues);
    memset(&hclues, 0, sizeof hclues);
    memset(&vclueschk, 0, sizeof vclueschk);
    memset(&hclueschk, 0, sizeof hclueschk);
    basedir[0] = nonodir[0] = 0;
    defaultsettings();
    clearnonoinfo();
    playing = MODENONE;
    showmistakes = 0;
    drawstate = -1;
    timer = starttime = 0;
    emptyundo();
    modelhooks = MODELHOOKS{};
    fixerhooks = FIXERHOOKS{};
    cancel = 0;
    fixsrand(1);
}

void gridfromtext(int grid[GRIDCELLS][GRIDCELLS], const std::vector<std::string>& rows, bool setsize) {
    for (size_t y = 0; y < rows.size(); y++)
        for (size_t x = 0; x < rows[y].size(); x++) {
            char c = rows[y][x];
            grid[x][y] = (c == '#' || c == '1') ? 1 : (c == '2' ? 2 : 0);
        }
    if (setsize) {
        // The width comes from the first row alone, so rows should be equally long: {"##.", "#.."}
        // gives 3 by 2.
        xblocks = rows.empty() ? 0 : (int)rows[0].size();
        yblocks = (int)rows.size();
    }
}

std::string gridtotext(const int grid[GRIDCELLS][GRIDCELLS], int w, int h) {
    std::string text;
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++)
            text += grid[x][y] == 1 ? '#' : (grid[x][y] == 2 ? '2' : '.');
        text += '\n';
    }
    return text;
}

SCRATCHDIR::SCRATCHDIR() {
    static int counter = 0;
    // The process id separates parallel test runs, and the counter separates several folders
    // within one run.
    path = (std::filesystem::temp_directory_path() /
            ("puzzle_model_" + std::to_string(getpid()) + "_" + std::to_string(counter++)))
               .string();
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

SCRATCHDIR::~SCRATCHDIR() {
    // The error_code overload reports failures without throwing, which a destructor must not do.
    std::error_code error;
    std::filesystem::remove_all(path, error);
}

std::string readbytes(const std::string& path) {
    std::string bytes;
    FILE* file = fopen(path.c_str(), "rb");
    // A file that cannot be opened reads the same as an empty one.
    if (!file)
        return bytes;
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, n);
    fclose(file);
    return bytes;
}

void writebytes(const std::string& path, const std::string& bytes) {
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
        return;
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}
