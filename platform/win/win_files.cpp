// Files and folders through the host file system.
#include <QFile>

#include "platform/base/hostpath.h"
#include "platform/win/win_core_internal.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
    std::string cur = hostCurrentFolder();
    // The size must leave room for the terminator. For "/tmp" a buffer of 5 is filled and 4
    // returned; a buffer of 4 stays untouched and 5 is returned.
    if (!buffer || size <= cur.size())
        return (DWORD)cur.size() + 1;
    memcpy(buffer, cur.c_str(), cur.size() + 1);
    return (DWORD)cur.size();
}

BOOL SetCurrentDirectoryA(LPCSTR path) {
    if (!path || !*path)
        return FALSE;
    return chdir(hostPath(path).c_str()) == 0;
}

BOOL CopyFileA(LPCSTR from, LPCSTR to, BOOL failIfExists) {
    if (!from || !to)
        return FALSE;
    std::string src = hostPath(from), dst = hostPath(to);
    if (QFile::exists(QString::fromLocal8Bit(dst.c_str()))) {
        if (failIfExists)
            return FALSE;
        // Copying a file onto itself must stop here, or the removal below would delete the source.
        if (src == dst)
            return TRUE;
        // QFile::copy refuses to overwrite, so an existing target has to go first.
        QFile::remove(QString::fromLocal8Bit(dst.c_str()));
    }
    return QFile::copy(QString::fromLocal8Bit(src.c_str()), QString::fromLocal8Bit(dst.c_str()));
}

BOOL DeleteFileA(LPCSTR path) {
    if (!path)
        return FALSE;
    return unlink(hostPath(path).c_str()) == 0;
}
