// Whole-file reads, appends and safe writes of the game's save files, named by program paths
// (backslashes, any case, relative to the base folder). A write replaces the file through the
// engine's temporary-file-and-rename, so a crash or a full disk never leaves a half-written save;
// missing folders on the way are created.
#pragma once
#include <cstddef>
#include <cstdint>

// Up to capacity bytes of the file into buffer: the number read, or -1 when the file cannot be
// opened. *longer is set when the file holds more than capacity bytes.
int32_t saveFileRead(const char* path, uint8_t* buffer, size_t capacity, bool* longer);
// The file's length in bytes, or -1 when it does not exist.
int64_t saveFileLength(const char* path);
// Replaces the file with these bytes; false (the old file kept) on any failure.
bool saveFileWrite(const char* path, const void* bytes, size_t size);
// Adds the bytes to the end of the file, creating it (and its folders) when missing.
bool saveFileAppend(const char* path, const void* bytes, size_t size);
// The host path of a program path, for stat and the like.
void saveFileHostPath(const char* path, char* out, size_t capacity);
