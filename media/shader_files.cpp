// The 31 shader files: GLSL sources wrapped in token streams and scrambled into system\defaultNN.lha.
#include <cstdio>
#include <fstream>
#include <sstream>
#include "engine/shaders.h"
#include "media/mediagen.h"

// Turns numbered GLSL sources into packed output files, one per number from 1 to
// SHADER_FILE_COUNT. shaderFilesWrite drives the work: sourceRead loads a text, includesExpand
// splices in its common includes, and the result is packed, scrambled and handed to mediaWrite.
// The first failure returns false up the chain and ends the run, so files with lower numbers may
// already have been written.
static bool sourceRead(const std::string& path, std::string* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fprintf(stderr, "mediagen: missing shader source %s\n", path.c_str());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    *out = text.str();
    return true;
}

// Replaces each line `#include "name"` by the file of that name from the common folder.
static bool includesExpand(const std::string& source, std::string* out) {
    std::istringstream lines(source);
    std::string line;
    // Expansion is one level deep: an included text is appended as it stands, and a directive
    // inside it stays unexpanded. The directive must start in column one. getline drops the
    // newline, so each copied line gets one back, even a last line that had none.
    while (std::getline(lines, line)) {
        const std::string directive = "#include \"";
        if (line.compare(0, directive.size(), directive) == 0) {
            size_t end = line.find('"', directive.size());
            std::string included;
            // The missing closing quote is tested first, so no file name is cut from an open
            // directive.
            if (end == std::string::npos ||
                !sourceRead(std::string(MEDIA_DATA_DIR) + "/shaders/common/" +
                                line.substr(directive.size(), end - directive.size()),
                            &included)) {
                return false;
            }
            *out += included;
            continue;
        }
        *out += line;
        *out += '\n';
    }
    return true;
}

static bool shaderFilesWrite(const MediaContext& context) {
    for (int n = 1; n <= SHADER_FILE_COUNT; n++) {
        char name[32];
        snprintf(name, sizeof(name), "default%02d", n);
        std::string source, expanded;
        if (!sourceRead(std::string(MEDIA_DATA_DIR) + "/shaders/" + name + ".glsl", &source) ||
            !includesExpand(source, &expanded)) {
            return false;
        }
        // The file number alone selects the first argument. Scrambling follows in place, because
        // it works on the packed bytes.
        std::vector<uint8_t> bytes = shaderPack(n <= SHADER_LAST_PIXEL, expanded);
        shaderScramble(bytes.data(), bytes.size());
        if (!mediaWrite(context, std::string("system/") + name + ".lha", bytes)) {
            return false;
        }
    }
    return true;
}

MEDIA_FAMILY("tenvale", shader_files, shaderFilesWrite);
