// The puzzle program's help file vorlith.chm, compiled by chmcmd from the HTML topics and the
// project file under data/help. chmcmd stamps the compile time into the file header and into the
// #SYSTEM file; both stamps are cleared afterwards so that the same sources give the same bytes.
#include "media/mediagen.h"

#include <chm_lib.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#ifndef MEDIA_DATA_DIR
#define MEDIA_DATA_DIR "media/data"
#endif

namespace {

namespace fs = std::filesystem;

uint32_t read32(const std::vector<uint8_t>& data, size_t at) {
    return (uint32_t)data[at] | ((uint32_t)data[at + 1] << 8) | ((uint32_t)data[at + 2] << 16) |
           ((uint32_t)data[at + 3] << 24);
}

// Zeroes the compile-time stamp of the #SYSTEM file (its entry with code 10). The #SYSTEM file
// lies uncompressed in content section 0, whose file offset the version 3 header holds at 0x58.
bool clearSystemStamp(const std::string& path, std::vector<uint8_t>& data) {
    chmFile* chm = chm_open(path.c_str());
    if (!chm)
        return false;
    chmUnitInfo unit;
    bool ok =
        chm_resolve_object(chm, "/#SYSTEM", &unit) == CHM_RESOLVE_SUCCESS && unit.space == CHM_UNCOMPRESSED;
    chm_close(chm);
    if (!ok || data.size() < 0x60 || read32(data, 4) != 3)
        return false;
    uint64_t sectionStart = (uint64_t)read32(data, 0x58) | ((uint64_t)read32(data, 0x5C) << 32);
    uint64_t at = sectionStart + unit.start + 4; // after the #SYSTEM version
    uint64_t end = sectionStart + unit.start + unit.length;
    if (end > data.size())
        return false;
    while (at + 4 <= end) {
        uint32_t code = (uint32_t)data[at] | ((uint32_t)data[at + 1] << 8);
        uint32_t length = (uint32_t)data[at + 2] | ((uint32_t)data[at + 3] << 8);
        if (at + 4 + length > end)
            return false;
        if (code == 10)
            memset(&data[at + 4], 0, length);
        at += 4 + length;
    }
    return true;
}

bool puzzleHelp(const MediaContext& context) {
    fs::path source = fs::path(MEDIA_DATA_DIR) / "help";
    std::error_code error;
    fs::path work = fs::path(context.root) / ".helpbuild";
    fs::remove_all(work, error);
    fs::create_directories(work, error);
    for (const fs::directory_entry& entry : fs::directory_iterator(source, error))
        if (entry.is_regular_file())
            fs::copy_file(entry.path(), work / entry.path().filename(), fs::copy_options::overwrite_existing,
                          error);
    std::string command = "cd '" + work.string() + "' && chmcmd --no-html-scan vorlith.hhp > chmcmd.log 2>&1";
    int status = std::system(command.c_str());
    fs::path output = work / "vorlith.chm";
    std::ifstream in(output, std::ios::binary);
    if (status != 0 || !in) {
        fprintf(stderr, "mediagen: chmcmd failed to compile the help (see %s)\n",
                (work / "chmcmd.log").c_str());
        return false;
    }
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    if (data.size() < 0x60 || !clearSystemStamp(output.string(), data)) {
        fprintf(stderr, "mediagen: the compiled help has an unexpected layout\n");
        return false;
    }
    memset(&data[0x10], 0, 4); // the header's time stamp
    fs::remove_all(work, error);
    return mediaWrite(context, "vorlith.chm", data);
}

} // namespace

MEDIA_FAMILY("vorlith", puzzle_help, puzzleHelp);
