// Save files through the host path mapping, with temporary-file-and-rename writes.
#include "bowling/competition_files.h"

#include "core/files.h"
#include "platform/base/hostpath.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string hostOf(const char* path) {
    char absolute[PATH_SIZE];
    iPathMakeAbsolute(absolute, path);
    return hostPath(absolute);
}

bool foldersMade(const std::string& host) {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::path(host).parent_path();
    if (folder.empty())
        return true;
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error);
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
    std::string host = hostOf(path);
    if (!foldersMade(host))
        return false;
    FILE* file = fopen(host.c_str(), "ab");
    if (!file)
        return false;
    bool ok = fwrite(bytes, 1, size, file) == size;
    ok = fclose(file) == 0 && ok;
    return ok;
}
