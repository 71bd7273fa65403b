/*
 * Collects generator families and tools in two lists through the registration constructors, then
 * runs what the command line selects. A normal run takes a program name and a root directory and
 * calls that program's families in name order. The families hand their bytes to the write
 * functions here, which put them below the root and leave files that are already up to date
 * untouched.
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

// The list is built on the first call, so a registration made during static initialisation finds
// it ready whatever order the source files are initialised in.
std::vector<Family>& families() {
    static std::vector<Family> list;
    return list;
}

struct Tool {
    std::string option;
    std::string usage;
    MediaToolFunction function;
};

std::vector<Tool>& tools() {
    static std::vector<Tool> list;
    return list;
}

// Sorting makes the run order independent of the registration order. An empty prefix matches every
// name, and a name shorter than the prefix never matches.
std::vector<Family> familiesOf(const std::string& program, const std::string& prefix) {
    std::vector<Family> chosen;
    for (const Family& f : families())
        if (f.program == program && f.name.compare(0, prefix.size(), prefix) == 0)
            chosen.push_back(f);
    std::sort(chosen.begin(), chosen.end(), [](const Family& a, const Family& b) { return a.name < b.name; });
    return chosen;
}

} // namespace

MediaFamilyRegistration::MediaFamilyRegistration(const char* program, const char* name,
                                                 MediaFamilyFunction function) {
    families().push_back({program, name, function});
}

MediaToolRegistration::MediaToolRegistration(const char* option, const char* usage,
                                             MediaToolFunction function) {
    tools().push_back({option, usage, function});
}

// A failing family is reported but does not stop the later ones; the result is true also when
// nothing matches.
bool mediaRunFamilies(const MediaContext& context, const std::string& prefix) {
    bool ok = true;
    for (const Family& f : familiesOf(context.program, prefix)) {
        if (!f.function(context)) {
            fprintf(stderr, "mediagen: family %s of %s failed\n", f.name.c_str(), f.program.c_str());
            ok = false;
        }
    }
    return ok;
}

bool mediaWrite(const MediaContext& context, const std::string& relativePath, const void* data, size_t size) {
    namespace fs = std::filesystem;
    fs::path path = fs::path(context.root) / relativePath;
    std::error_code error;
    // The error is not examined here, because a missing directory makes the open below fail.
    fs::create_directories(path.parent_path(), error);
    {
        // The inner scope closes the reading stream before the same path is opened for truncation.
        std::ifstream existing(path, std::ios::binary);
        if (existing) {
            std::vector<char> old((std::istreambuf_iterator<char>(existing)),
                                  std::istreambuf_iterator<char>());
            // The size test comes first so that memcmp stays within both buffers, and it is
            // skipped for empty data, whose pointer may be null.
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

bool mediaWrite(const MediaContext& context, const std::string& relativePath,
                const std::vector<uint8_t>& data) {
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
    // Tools are matched before the argument count is checked, since an option with one argument
    // also gives argc 3 and would otherwise pass for a program and its root.
    for (const Tool& t : tools())
        if (argc >= 2 && t.option == argv[1])
            return t.function(argc - 2, argv + 2);
    if (argc != 3) {
        fprintf(stderr, "usage: mediagen tenvale|vorlith RUN_TREE\n       mediagen --list\n");
        for (const Tool& t : tools())
            fprintf(stderr, "       mediagen %s %s\n", t.option.c_str(), t.usage.c_str());
        return 2;
    }
    MediaContext context{argv[1], argv[2]};
    std::error_code error;
    std::filesystem::create_directories(context.root, error);
    return mediaRunFamilies(context, "") ? 0 : 1;
}
