// Writing a whole file safely, for every program and for model code alike (the C library and
// POSIX only). The bytes go to a temporary file beside the old one, named for this process, are
// flushed to the disk and only then renamed over the old file: a kill or a failed write at any
// point leaves the old file whole.
#pragma once
#include <cstdio>

struct SaveFile {
    FILE* file;           // the temporary file being written; null when none is open
    char temporary[1100]; // "<path>.<process id>.part"
    char path[1100];
};

// Opens the temporary file for writing ("wb"); false when it cannot be created.
bool saveFileBegin(SaveFile* save, const char* path);
// Flushes, closes and renames over the old file; false (the old file kept, the temporary removed)
// on any error. After a save that succeeds, temporary files an earlier process left for the same
// file are removed.
bool saveFileFinish(SaveFile* save);
