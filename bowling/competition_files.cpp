// Save files through the host path mapping, with temporary-file-and-rename writes.
#include "bowling/competition_files.h"

#include "core/files.h"
#include "platform/base/hostpath.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string hostOf(const char* path) {
    char absolute[PATH_SIZE];
    iPathMakeAbsolute(absolute, path);
    return hostPath(absolute);
}

} // namespace

void saveFileHostPath(const char* path, char* out, size_t capacity) {
    snprintf(out, capacity, "%s", hostOf(path).c_str());
}

int32_t saveFileRead(const char* path, uint8_t* buffer, size_t capacity, bool* longer) {
    if (longer)
        *longer = false;
    FILE* file = fopen(hostOf(path).c_str(), "rb");
    if (!file)
        return -1;
    size_t size = fread(buffer, 1, capacity, file);
    if (longer && size == capacity && fgetc(file) != EOF)
        *longer = true;
    fclose(file);
    return (int32_t)size;
}

int64_t saveFileLength(const char* path) {
    struct stat status;
    if (stat(hostOf(path).c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return -1;
    return (int64_t)status.st_size;
}

bool saveFileWrite(const char* path, const void* bytes, size_t size) {
    char absolute[PATH_SIZE];
    iPathMakeAbsolute(absolute, path);
    return fileReplace(absolute, bytes, size);
}

bool saveFileAppend(const char* path, const void* bytes, size_t size) {
    char absolute[PATH_SIZE];
    iPathMakeAbsolute(absolute, path);
    if (!fileFoldersCreate(absolute))
        return false;
    FILE* file = fopen(hostPath(absolute).c_str(), "ab");
    if (!file)
        return false;
    bool ok = fwrite(bytes, 1, size, file) == size;
    ok = fclose(file) == 0 && ok;
    return ok;
}
