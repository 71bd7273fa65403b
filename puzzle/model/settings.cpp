#include "puzzle/model/settings.h"
#include "puzzle/model/files.h"
#include "puzzle/model/textfile.h"
#include <cstring>

int fixambigs = 1;
char lastname[LASTNAMESIZE];
int tolerance = 50;
int fixtwidth = 1;
int fontsize = 8;
int autofontsize = 1;
int lineselpos = 2;
int highlight = 1;
int fixbyadd = 0;
int autosize = 1;
int showtimer = 0;

static const char* const settingsname = "Vorlith.ini";

void defaultsettings() {
    xblocks = yblocks = 10;
    fixambigs = 1;
    lastname[0] = 0;
    tolerance = 50;
    blocksize = 14;
    fixtwidth = 1;
    fontsize = 8;
    autofontsize = 1;
    lineselpos = 2;
    highlight = 1;
    fixbyadd = 0;
    autosize = 1;
    showtimer = 0;
    copytext(imagedir, sizeof imagedir, basedir);
    copytext(gamedir, sizeof gamedir, basedir);
}

void clampsettings() {
    xblocks = clampint(xblocks, 1, MAXBLOCKS);
    yblocks = clampint(yblocks, 1, MAXBLOCKS);
    fixambigs = clampint(fixambigs, 0, 1);
    tolerance = clampint(tolerance, 0, 100);
    blocksize = clampint(blocksize, 7, 99);
    fixtwidth = clampint(fixtwidth, 0, 1);
    fontsize = clampint(fontsize, 5, 99);
    autofontsize = clampint(autofontsize, 0, 1);
    lineselpos = clampint(lineselpos, 0, 3);
    highlight = clampint(highlight, 0, 1);
    fixbyadd = clampint(fixbyadd, 0, 2);
    autosize = clampint(autosize, 0, 1);
    showtimer = clampint(showtimer, 0, 1);
}

struct NUMBERLINE {
    const char* pattern;
    int* value;
};

bool loadsettingsfrom(const char* path) {
    FILE* file = path ? fopen(path, "rb") : nullptr;
    if (!file)
        return false;
    char line[LINEBUFFER];
    readline(file, line); // the warning line
    readline(file, line);
    scannumbers(line, "GRIDSIZE= %li x %li", &xblocks, &yblocks);
    readline(file, line);
    scannumber(line, "FIX AMBIGUITIES= %li", &fixambigs);
    readline(file, line);
    copytext(lastname, sizeof lastname, line);
    const NUMBERLINE numbers[] = {
        {"TOLERANCE= %li", &tolerance},         {"BLOCKSIZE= %li", &blocksize},
        {"FIX TEXT WIDTH= %li", &fixtwidth},    {"FONT SIZE= %li", &fontsize},
        {"AUTO FONT SIZE= %li", &autofontsize}, {"LINE SELECTOR POS= %li", &lineselpos},
        {"HIGHLIGHT CLUES= %li", &highlight},   {"FIX BY ADD= %li", &fixbyadd},
        {"AUTO SIZE= %li", &autosize},          {"SHOW TIMER= %li", &showtimer},
    };
    for (const NUMBERLINE& number : numbers) {
        readline(file, line);
        scannumber(line, number.pattern, number.value);
    }
    readline(file, line);
    copytext(imagedir, sizeof imagedir, line);
    readline(file, line);
    copytext(gamedir, sizeof gamedir, line);
    fclose(file);
    clampsettings();
    return true;
}

// A folder longer than a line can hold is written empty, so that it cannot spill into the next line.
static void writefolder(FILE* file, const char* folder) {
    bool fits = strlen(folder) <= MAXHEADERTEXT && !strchr(folder, '\n') && !strchr(folder, '\r');
    writetextline(file, fits ? folder : "");
}

bool savesettingsto(const char* path) {
    SAFEWRITE writer;
    if (!safewritebegin(&writer, path))
        return false;
    FILE* file = writer.file;
    writetextline(file, "Do not edit - you have been warned!");
    fprintf(file, "GRIDSIZE= %i x %i\r\n", xblocks, yblocks);
    fprintf(file, "FIX AMBIGUITIES= %i\r\n", fixambigs);
    char name[LASTNAMESIZE];
    copytext(name, sizeof name, lastname);
    writefolder(file, name);
    fprintf(file, "TOLERANCE= %i\r\n", tolerance);
    fprintf(file, "BLOCKSIZE= %i\r\n", blocksize);
    fprintf(file, "FIX TEXT WIDTH= %i\r\n", fixtwidth);
    fprintf(file, "FONT SIZE= %i\r\n", fontsize);
    fprintf(file, "AUTO FONT SIZE= %i\r\n", autofontsize);
    fprintf(file, "LINE SELECTOR POS= %i\r\n", lineselpos);
    fprintf(file, "HIGHLIGHT CLUES= %i\r\n", highlight);
    fprintf(file, "FIX BY ADD= %i\r\n", fixbyadd);
    fprintf(file, "AUTO SIZE= %i\r\n", autosize);
    fprintf(file, "SHOW TIMER= %i\r\n", showtimer);
    writefolder(file, imagedir);
    writefolder(file, gamedir);
    return safewritefinish(&writer);
}

static void settingspath(char* out, int size) {
    if (basedir[0])
        snprintf(out, size, "%s/%s", basedir, settingsname);
    else
        snprintf(out, size, "%s", settingsname);
}

bool loadsettings() {
    char path[PUZZLEPATH + 16];
    settingspath(path, sizeof path);
    return loadsettingsfrom(path);
}

bool savesettings() {
    char path[PUZZLEPATH + 16];
    settingspath(path, sizeof path);
    return savesettingsto(path);
}
