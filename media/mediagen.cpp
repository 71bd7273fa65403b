/*
 * Collects generator functions that register themselves during static initialisation, then runs
 * those whose program equals the first argument, handing each the output root from the second. A
 * function that returns false is logged and counted but does not stop the ones after it, and one
 * failure is enough for exit status 1. The functions write through the helpers here, which all end
 * in the mediaWrite that takes a raw pointer.
 */
#include "media/mediagen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

struct Family {
    std::string program;
    std::string name;
    MediaFamilyFunction function;
};

// A function-local static is built on first use, so a registration from another source file finds
// a constructed vector whichever file's globals are initialised first.
std::vector<Family>& families() {
    static std::vector<Family> list;
    return list;
}

} // namespace

MediaFamilyRegistration::MediaFamilyRegistration(const char* program, const char* name,
                                                 MediaFamilyFunction function) {
    families().push_back({program, name, function});
}

bool mediaWrite(const MediaContext& context, const std::string& relativePath, const void* data, size_t size) {
    namespace fs = std::filesystem;
    fs::path path = fs::path(context.root) / relativePath;
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    {
        std::ifstream existing(path, std::ios::binary);
        if (existing) {
            std::vector<char> old((std::istreambuf_iterator<char>(existing)), std::istreambuf_iterator<char>());
            // The size == 0 test comes first so that memcmp is not called with the possibly null
            // pointers of empty vectors.
            if (old.size() == size && (size == 0 || memcmp(old.data(), data, size) == 0))
                return true;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        fprintf(stderr, "mediagen: cannot write %s\n", path.c_str());
        return false;
    }
    out.write((const char*)data, (std::streamsize)size);
    return (bool)out;
}

bool mediaWrite(const MediaContext& context, const std::string& relativePath, const std::vector<uint8_t>& data) {
    return mediaWrite(context, relativePath, data.data(), data.size());
}

bool mediaWriteText(const MediaContext& context, const std::string& relativePath, const std::string& text) {
    return mediaWrite(context, relativePath, text.data(), text.size());
}

int main(int argc, char** argv) {
    if (argc == 2 && strcmp(argv[1], "--list") == 0) {
        for (const Family& f : families())
            printf("%s %s\n", f.program.c_str(), f.name.c_str());
        return 0;
    }
    if (argc != 3) {
        fprintf(stderr, "usage: mediagen tenvale|vorlith RUN_TREE\n       mediagen --list\n");
        return 2;
    }
    MediaContext context{argv[1], argv[2]};
    std::vector<Family> chosen;
    for (const Family& f : families())
        if (f.program == context.program)
            chosen.push_back(f);
    // The language fixes no initialisation order between source files, so the sort is what makes
    // the run order repeatable.
    std::sort(chosen.begin(), chosen.end(), [](const Family& a, const Family& b) { return a.name < b.name; });
    std::error_code error;
    std::filesystem::create_directories(context.root, error);
    int failures = 0;
    for (const Family& f : chosen) {
        if (!f.function(context)) {
            fprintf(stderr, "mediagen: family %s of %s failed\n", f.name.c_str(), f.program.c_str());
            failures++;
        }
    }
    return failures ? 1 : 0;
}
