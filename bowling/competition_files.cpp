// Save files named by program paths relative to the base folder, with temporary-file-and-rename
// writes.
#include "bowling/competition_files.h"

#include "core/files.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>

// Makes each program path absolute before handing it to the core file functions. Reads and appends
// work on an open file, the length comes from stat on the host path, and whole writes go through
// fileReplace.
void saveFileHostPath(const char* path, char* out, size_t capacity) {
    char absolute[PATH_SIZE];
    iPathMakeAbsolute(absolute, path);
    fileHostPath(out, capacity, absolute);
}

int32_t saveFileRead(const char* path, uint8_t* buffer, size_t capacity, bool* longer) {
    if (longer)
        *longer = false;
    char absolute[PATH_SIZE];
    iPathMakeAbsolute(absolute, path);
    FILE* file = fileOpen(absolute, "rb");
    if (!file)
        return -1;
    size_t size = fread(buffer, 1, capacity, file);
    // A full buffer alone does not prove the file is longer: one of exactly capacity bytes gives
    // EOF here.
    if (longer && size == capacity && fgetc(file) != EOF)
        *longer = true;
    fclose(file);
    return (int32_t)size;
}

int64_t saveFileLength(const char* path) {
    char host[PATH_SIZE];
    saveFileHostPath(path, host, sizeof host);
    struct stat status;
    if (stat(host, &status) != 0 || !S_ISREG(status.st_mode))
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
    FILE* file = fileOpen(absolute, "ab");
    if (!file)
        return false;
    bool ok = fwrite(bytes, 1, size, file) == size;
    // Buffered bytes may fail only when flushed, so the close counts towards success. Calling
    // fclose first in the expression closes the file even after a short write.
    ok = fclose(file) == 0 && ok;
    return ok;
}
