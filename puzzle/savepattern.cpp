// The file dialogs of the puzzle program: the library, saved games, saving a puzzle or its
// bitmap, and adding a puzzle file to the library. The files themselves are the model's.
#include "puzzle/commands.h"
#include "puzzle/vorlith.h"

#include "platform/base/hostpath.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

const char gamefilter[] = "Saved Game (*.sav)\0*.sav\0All Files (*.*)\0*.*\0";
const char puzzlefilter[] = "Vorlith Puzzle File (*.vth)\0*.vth\0All Files (*.*)\0*.*\0";
const char savepuzzlefilter[] = "Vorlith Puzzle File (*.vth)\0*.vth\0Bitmap (*.bmp)\0*.bmp\0";

// A dialog of the common shape: owned by the main window, a 255-character path, the path must exist.
OPENFILENAMEA filedialog(char* path, const char* filter, const char* title, const char* folder,
                         const char* ext) {
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = mainwnd;
    dialog.lpstrFilter = filter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path;
    dialog.nMaxFile = 255;
    dialog.lpstrInitialDir = folder;
    dialog.lpstrTitle = title;
    dialog.lpstrDefExt = ext;
    dialog.Flags = OFN_PATHMUSTEXIST;
    return dialog;
}

// The dialogs answer with paths in the program's form; the files are opened on this filesystem.
std::string chosenpath(const char* path) {
    return hostPath(path);
}

std::string folderof(const std::string& path) {
    return std::filesystem::path(path).parent_path().string();
}

void setfolder(char folder[PUZZLEPATH], const std::string& value) {
    snprintf(folder, PUZZLEPATH, "%s", value.c_str());
}

std::string currentfolder() {
    char folder[PUZZLEPATH] = "";
    return getcwd(folder, sizeof folder) ? folder : "";
}

// The chosen name with the extension of its type when it has none.
std::string withextension(const std::string& path, const char* ext) {
    std::filesystem::path p(path);
    if (p.extension().empty())
        p += std::string(".") + ext;
    return p.string();
}

} // namespace

void loadpattern() {
    DialogBoxParamA(hinst, MAKEINTRESOURCEA(1000), mainwnd, LoadNonogramDialogProcedure, 0);
}

void loadgame() {
    char path[256] = "";
    OPENFILENAMEA dialog = filedialog(path, gamefilter, "Load Game", gamedir, nullptr);
    dialog.Flags |= OFN_FILEMUSTEXIST;
    if (!GetOpenFileNameA(&dialog))
        return;
    uint32_t t = 0;
    std::string chosen = chosenpath(path);
    if (!loadgamefile(chosen.c_str(), &t))
        return; // a file that cannot be read leaves the current game as it was
    setgridsizeedits();
    setfolder(gamedir, folderof(chosen));
    uint32_t now = GetTickCount();
    starttime = now - t;
    timer = now;
    startgame();
    now = GetTickCount();
    starttime = now - t;
    timer = now;
}

void savegame() {
    char path[256] = "";
    OPENFILENAMEA dialog = filedialog(path, gamefilter, "Save Game", gamedir, "sav");
    if (GetSaveFileNameA(&dialog)) {
        std::string chosen = withextension(chosenpath(path), "sav");
        savegamefile(chosen.c_str(), timer - starttime);
        setfolder(gamedir, folderof(chosen));
    } else {
        setfolder(gamedir, currentfolder());
    }
    drawstate = -1;
}

void savepattern(bool asbitmap, int w, int h, int grid[GRIDCELLS][GRIDCELLS]) {
    char path[256] = "";
    snprintf(path, sizeof path, "%s", nonofile[0] ? nonofile : nononame);
    OPENFILENAMEA dialog =
        filedialog(path, savepuzzlefilter, "Save Puzzle", nonodir, asbitmap ? "bmp" : "vth");
    dialog.nFilterIndex = asbitmap ? 2 : 1;
    if (GetSaveFileNameA(&dialog)) {
        if (dialog.nFilterIndex == 2) {
            savebitmap(withextension(chosenpath(path), "bmp").c_str(), w, h, grid);
        } else {
            std::string chosen = withextension(chosenpath(path), "vth");
            autosavepattern(chosen.c_str(), w, h, grid);
            setheadertext(nonofile, std::filesystem::path(chosen).filename().string().c_str());
        }
    }
    drawstate = -1;
}

bool addfile() {
    char path[256] = "";
    OPENFILENAMEA dialog = filedialog(path, puzzlefilter, "Load Puzzle", nonodir, nullptr);
    dialog.Flags |= OFN_FILEMUSTEXIST;
    if (!GetOpenFileNameA(&dialog))
        return false;
    copypuzzlefile(chosenpath(path).c_str());
    return true;
}
