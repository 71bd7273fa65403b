// The fuzz targets hand their input to the readers from memory: files under memoryfolder() are
// buffers of this process, opened for reading as memory streams, so no input touches the disk.
// The readers open files with fopen; the definition below takes those paths and passes every
// other one on to the C library.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <map>
#include <string>
#include <vector>

inline const char* memoryfolder() {
    return "/fuzz-memory";
}

inline std::map<std::string, std::vector<uint8_t>>& memoryfiles() {
    static std::map<std::string, std::vector<uint8_t>> files;
    return files;
}

// Sets the bytes of memoryfolder()/name and returns that path.
inline std::string memoryfile(const char* name, const uint8_t* data, size_t size) {
    memoryfiles()[name].assign(data, data + size);
    return std::string(memoryfolder()) + "/" + name;
}

extern "C" FILE* fopen(const char* path, const char* mode) {
    size_t folder = strlen(memoryfolder());
    if (path && strncmp(path, memoryfolder(), folder) == 0 && path[folder] == '/') {
        auto found = memoryfiles().find(path + folder + 1);
        if (found == memoryfiles().end() || strchr(mode, 'w') || strchr(mode, 'a') || strchr(mode, '+'))
            return nullptr;
        static uint8_t nothing;
        std::vector<uint8_t>& bytes = found->second;
        return fmemopen(bytes.empty() ? &nothing : bytes.data(), bytes.size(), "rb");
    }
    using Open = FILE* (*)(const char*, const char*);
    static Open next = (Open)dlsym(RTLD_NEXT, "fopen");
    return next ? next(path, mode) : nullptr;
}
