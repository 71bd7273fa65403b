/*
 * A save runs from saveFileBegin through the caller's writes to save->file and on to
 * saveFileFinish. The SaveFile carries both names between the calls, and a null file marks that
 * nothing is open, so finishing after a failed begin just returns false.
 */
#include "core/savefile.h"
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// "<base>.part" or "<base>.<digits>.part": a temporary file of some earlier save of base.
bool isTemporaryOf(const char* name, const char* base) {
    size_t baseLength = strlen(base);
    if (strncmp(name, base, baseLength) != 0 || name[baseLength] != '.')
        return false;
    const char* rest = name + baseLength + 1;
    while (*rest >= '0' && *rest <= '9')
        rest++;
    // The dot after the digits is stepped over only when there were digits: for base a.dat both
    // a.dat.part and a.dat.12.part match, while a.dat.12part does not.
    if (rest != name + baseLength + 1 && *rest++ != '.')
        return false;
    return strcmp(rest, "part") == 0;
}

// The folder of path ("." when it names none) and the file's own name.
void splitPath(const char* path, std::string* folder, std::string* name) {
    const char* slash = strrchr(path, '/');
    *folder = slash ? std::string(path, slash == path ? 1 : (size_t)(slash - path)) : std::string(".");
    *name = slash ? slash + 1 : path;
}

void removeStaleTemporaries(const char* path) {
    std::string folder, name;
    splitPath(path, &folder, &name);
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    while (dirent* entry = readdir(dir))
        if (isTemporaryOf(entry->d_name, name.c_str()))
            unlinkat(dirfd(dir), entry->d_name, 0);
    closedir(dir);
}

// The rename itself reaches the disk only with its folder.
void syncFolderOf(const char* path) {
    std::string folder, name;
    splitPath(path, &folder, &name);
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace

bool saveFileBegin(SaveFile* save, const char* path) {
    save->file = nullptr;
    save->path[0] = save->temporary[0] = 0;
    if (!path || !path[0])
        return false;
    int n = snprintf(save->path, sizeof save->path, "%s", path);
    int t = snprintf(save->temporary, sizeof save->temporary, "%s.%ld.part", path, (long)getpid());
    // snprintf returns the length it needed, so a name that would be cut is refused before any
    // file is opened.
    if (n < 0 || n >= (int)sizeof save->path || t < 0 || t >= (int)sizeof save->temporary)
        return false;
    save->file = fopen(save->temporary, "wb");
    return save->file != nullptr;
}

bool saveFileFinish(SaveFile* save) {
    if (!save->file)
        return false;
    bool ok = fflush(save->file) == 0 && !ferror(save->file);
    // The bytes must be on the disk before the rename; otherwise a crash could leave the new name
    // on incomplete data.
    ok = ok && fsync(fileno(save->file)) == 0;
    // fclose stands first so that the file is closed even when an earlier step failed.
    ok = fclose(save->file) == 0 && ok;
    save->file = nullptr;
    if (ok)
        ok = rename(save->temporary, save->path) == 0;
    if (!ok) {
        remove(save->temporary);
        return false;
    }
    syncFolderOf(save->path);
    // This save's own temporary already has its final name here, so the sweep cannot hit it.
    removeStaleTemporaries(save->path);
    return true;
}
