// The fuzz targets hand their input to the readers as a file in a private scratch folder.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

inline const std::string& fuzzfolder() {
    static std::string folder = [] {
        char pattern[] = "/tmp/puzzle_fuzz_XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    return folder;
}

inline std::string fuzzfile(const char* name, const uint8_t* data, size_t size) {
    std::string path = fuzzfolder() + "/" + name;
    if (FILE* file = fopen(path.c_str(), "wb")) {
        if (size)
            fwrite(data, 1, size, file);
        fclose(file);
    }
    return path;
}
