// Paths against the base folder, whole-file and line reads, and CRC-32 checksums.
// Part of core/, which the engine, the physics, the game and the tools share: its headers
// include only the C++ library, its sources platform/base (tick count, host paths) besides.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include "core/savefile.h"

// Path buffers hold at most this many bytes, terminator included.
constexpr int PATH_SIZE = 1024;

// The current folder at start-up, lower case, ending in a backslash.
extern char baseFolder[PATH_SIZE];
// Sets baseFolder from the current folder.
void baseFolderInit(void);

void iPathMakeAbsolute(char* out, const char* path);
void pathFolder(char* out, const char* path);
void pathBaseName(char* out, const char* path);
void pathWithExtension(char* out, const char* path, const char* extension);
void pathChangeExtension(char* out, const char* path, const char* extension);

// Opens a file named by a program path (backslashes, any case) for stdio.
FILE* fileOpen(const char* path, const char* mode);
// The path on this filesystem of a program path, for stat and the like (cut to capacity bytes).
void fileHostPath(char* out, size_t capacity, const char* path);
int fileExists(const char* path);
// Starts a safe write of the file a program path names (see core/savefile.h); saveFileFinish ends it.
bool fileSaveBegin(SaveFile* save, const char* path);
// A new buffer of size + 4 bytes holding the whole file, or null; the caller frees it with delete[].
uint32_t fileReadAll(uint8_t** out, const char* path);
uint32_t fileSize(const char* path);
// Replaces the file a program path names with these bytes: they go to a temporary file beside
// it, flushed to the disk, which is then renamed over the old one, so a failed write keeps the old
// file whole. Missing folders on the way are created. False (the old file kept) on failure.
bool fileReplace(const char* path, const void* bytes, size_t size);
// Creates the missing folders on the way to a program path's file; true when its folder is there.
bool fileFoldersCreate(const char* path);
// Renames one program path to another; false when the target exists or the rename fails.
bool fileRenameNew(const char* from, const char* to);
void fileWriteText(FILE* file, const char* text);
// One line ending at CR or CR LF into a buffer of PATH_SIZE bytes; 0 at the end of the file with
// what was collected.
int readLine(FILE* file, char* out);

uint32_t crc32(const void* bytes, int32_t length);
uint32_t fileCrc32(const char* name, int isString);
// CRC of the vertex bytes (32 per vertex) plus CRC of the triangle bytes (6 per triangle), wrapping.
uint32_t geometryChecksum(const void* vertices, int32_t vertexCount, const void* triangles,
                          int32_t triangleCount);
