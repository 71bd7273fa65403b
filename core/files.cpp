/*
 * Program paths are handled as plain text here, with backslashes and a base folder in lower case;
 * hostPath turns them into paths of the real filesystem just before a file is touched. The path
 * functions cut their results at 1023 characters and let out be the same buffer as path.
 * Whole-file writes go through the SaveFile calls, and the checksums run over memory, which
 * fileReadAll fills when the input is a file.
 */
#include "core/files.h"

#include "platform/base/hostpath.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

char baseFolder[PATH_SIZE];

namespace {

// Copies at most PATH_SIZE - 1 characters, always terminated.
void copyPath(char* out, const char* text) {
    size_t length = strnlen(text, PATH_SIZE - 1);
    memmove(out, text, length);
    out[length] = 0;
}

void appendPath(char* out, const char* text) {
    size_t used = strnlen(out, PATH_SIZE - 1);
    // used + length is at most 1023, which leaves room for the terminator; when out is full,
    // length is 0 and nothing is added.
    size_t length = strnlen(text, PATH_SIZE - 1 - used);
    memmove(out + used, text, length);
    out[used + length] = 0;
}

// Index just past the last backslash or colon, 0 when there is neither.
size_t folderLength(const char* path) {
    size_t end = 0;
    for (size_t i = 0; path[i]; i++)
        if (path[i] == '\\' || path[i] == ':')
            end = i + 1;
    return end;
}

} // namespace

void baseFolderInit(void) {
    std::string folder = hostCurrentFolder();
    // tolower accepts only EOF and unsigned char values, so a negative char has to be cast first.
    for (char& c : folder)
        c = (char)tolower((unsigned char)c);
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
    copyPath(baseFolder, folder.c_str());
}

void iPathMakeAbsolute(char* out, const char* path) {
    if (strstr(path, ":\\")) {
        copyPath(out, path);
        return;
    }
    char result[PATH_SIZE];
    copyPath(result, baseFolder);
    appendPath(result, path);
    copyPath(out, result);
}

void pathFolder(char* out, const char* path) {
    char result[PATH_SIZE];
    size_t length = folderLength(path);
    if (length > PATH_SIZE - 1)
        length = PATH_SIZE - 1;
    memcpy(result, path, length);
    result[length] = 0;
    copyPath(out, result);
}

void pathBaseName(char* out, const char* path) {
    const char* name = path + folderLength(path);
    size_t length = strcspn(name, ".");
    if (length > PATH_SIZE - 1)
        length = PATH_SIZE - 1;
    char result[PATH_SIZE];
    memcpy(result, name, length);
    result[length] = 0;
    copyPath(out, result);
}

// The extension brings its own dot, and pathBaseName stops at the first dot of the name:
// c:\data\pin.old.x with .txt gives c:\data\pin.txt.
void pathWithExtension(char* out, const char* path, const char* extension) {
    char folder[PATH_SIZE], name[PATH_SIZE];
    pathFolder(folder, path);
    pathBaseName(name, path);
    appendPath(folder, name);
    appendPath(folder, extension);
    copyPath(out, folder);
}

// Cuts at the last dot, unlike pathWithExtension: pin.old.x with .txt gives pin.old.txt. An empty
// path or extension leaves the text unchanged.
void pathChangeExtension(char* out, const char* path, const char* extension) {
    char result[PATH_SIZE];
    copyPath(result, path);
    if (result[0] && extension[0]) {
        char* dot = strrchr(result, '.');
        if (dot)
            *dot = 0;
        appendPath(result, extension);
    }
    copyPath(out, result);
}

FILE* fileOpen(const char* path, const char* mode) {
    return hostOpen(path, mode);
}

void fileHostPath(char* out, size_t capacity, const char* path) {
    snprintf(out, capacity, "%s", hostPath(path).c_str());
}

bool fileSaveBegin(SaveFile* save, const char* path) {
    save->file = nullptr;
    return path && *path && saveFileBegin(save, hostPath(path).c_str());
}

int fileExists(const char* path) {
    if (!path || !*path)
        return 0;
    FILE* file = fileOpen(path, "rb");
    if (!file)
        return 0;
    fclose(file);
    return 1;
}

namespace {

// The length of an open file (0 when it cannot be told); leaves the position at the end.
long fileLength(FILE* file) {
    long size = 0;
    // ftell reports failure as -1, which is passed on; the callers count anything below 1 as no
    // data.
    if (fseek(file, 0, SEEK_END) == 0)
        size = ftell(file);
    return size;
}

} // namespace

uint32_t fileSize(const char* path) {
    FILE* file = fileOpen(path, "rb");
    if (!file)
        return 0;
    long size = fileLength(file);
    fclose(file);
    return size > 0 ? (uint32_t)size : 0;
}

// A missing, an empty and a partly read file all give 0 and null. The 4 spare bytes behind the
// data are not filled.
uint32_t fileReadAll(uint8_t** out, const char* path) {
    *out = nullptr;
    FILE* file = fileOpen(path, "rb");
    if (!file)
        return 0;
    long size = fileLength(file);
    if (size <= 0 || fseek(file, 0, SEEK_SET) != 0) {
        fclose(file);
        return 0;
    }
    uint8_t* buffer = new uint8_t[(size_t)size + 4];
    size_t got = fread(buffer, 1, (size_t)size, file);
    fclose(file);
    if (got != (size_t)size) {
        delete[] buffer;
        return 0;
    }
    *out = buffer;
    return (uint32_t)size;
}

namespace {

// Creates every missing folder of a host path's folder part; true when the folder is there.
bool hostFoldersCreate(const std::string& file) {
    // Starting at 1 skips the slash of the root. For /a/b/c.txt this makes /a, then /a/b. mkdir
    // fails on a folder that exists, so its result is ignored and the stat below decides.
    for (size_t slash = file.find('/', 1); slash != std::string::npos; slash = file.find('/', slash + 1))
        mkdir(file.substr(0, slash).c_str(), 0777);
    size_t last = file.rfind('/');
    struct stat status;
    return last == std::string::npos || last == 0 ||
           (stat(file.substr(0, last).c_str(), &status) == 0 && S_ISDIR(status.st_mode));
}

} // namespace

bool fileFoldersCreate(const char* path) {
    return path && *path && hostFoldersCreate(hostPath(path));
}

bool fileReplace(const char* path, const void* bytes, size_t size) {
    if (!path || !*path)
        return false;
    hostFoldersCreate(hostPath(path));
    SaveFile save;
    if (!fileSaveBegin(&save, path))
        return false;
    // With size 0 nothing is written, bytes may be null, and the file ends up empty.
    if (size > 0 && fwrite(bytes, 1, size, save.file) != size) {
        saveFileAbandon(&save);
        return false;
    }
    return saveFileFinish(&save);
}

bool fileRenameNew(const char* from, const char* to) {
    std::string source = hostPath(from), target = hostPath(to);
    struct stat status;
    if (stat(target.c_str(), &status) == 0)
        return false;
    // link then unlink never replaces a file that appeared meanwhile.
    if (link(source.c_str(), target.c_str()) != 0)
        return false;
    unlink(source.c_str());
    return true;
}

void fileWriteText(FILE* file, const char* text) {
    fwrite(text, 1, strlen(text), file);
}

int readLine(FILE* file, char* out) {
    size_t length = 0;
    out[0] = 0;
    for (;;) {
        int c = fgetc(file);
        // A last line without a CR is already in out, so the caller has to use out on a 0 result
        // too.
        if (c == EOF)
            return 0;
        if (c == 13) {
            // A lone CR ends the line and the byte after it begins the next one. At the end of the
            // file there is nothing to step back over.
            int next = fgetc(file);
            if (next != 10 && next != EOF)
                ungetc(next, file);
            return 1;
        }
        // A NUL adds nothing; a line longer than a path buffer keeps its first 1023 characters.
        if (c == 0 || length >= PATH_SIZE - 1)
            continue;
        // An LF that does not follow a CR is stored like any other character.
        out[length++] = (char)c;
        out[length] = 0;
    }
}

namespace {
struct CrcTable {
    uint32_t entries[256];
    CrcTable() {
        for (uint32_t i = 0; i < 256; i++) {
            uint32_t c = i;
            // Eight steps divide one byte by the reflected CRC-32 polynomial. For i = 128 seven
            // shifts bring the bit down to 1 and the eighth step gives 0xEDB88320.
            for (int k = 0; k < 8; k++)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[i] = c;
        }
    }
};
const CrcTable crcTable;
} // namespace

// Starts from all ones like the usual CRC-32 but returns the register without the final inversion,
// so the values differ from those of zlib. Empty input gives 0.
uint32_t crc32(const void* bytes, int32_t length) {
    if (length <= 0 || !bytes)
        return 0;
    const uint8_t* p = (const uint8_t*)bytes;
    uint32_t crc = 0xFFFFFFFFu;
    for (int32_t i = 0; i < length; i++)
        crc = (crc >> 8) ^ crcTable.entries[(crc ^ p[i]) & 0xFF];
    return crc;
}

uint32_t fileCrc32(const char* name, int isString) {
    if (!name)
        return 0;
    if (isString)
        return crc32(name, (int32_t)strlen(name));
    uint8_t* data = nullptr;
    uint32_t size = fileReadAll(&data, name);
    // After a failed read data is null and size is 0, so the result is 0.
    uint32_t crc = crc32(data, (int32_t)size);
    delete[] data;
    return crc;
}

// Each product has to fit an int32_t. A count of 0 adds 0 to the sum.
uint32_t geometryChecksum(const void* vertices, int32_t vertexCount, const void* triangles,
                          int32_t triangleCount) {
    return crc32(vertices, vertexCount * 32) + crc32(triangles, triangleCount * 6);
}
