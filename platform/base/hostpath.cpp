#include "platform/base/hostpath.h"

#include <cctype>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

bool isDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// The entry of folder that matches name without regard to case; the lowest in byte order
// when several do, so that the choice is the same on every run. Empty when there is none.
std::string findCaseless(const std::string& folder, const std::string& name) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return {};
    std::vector<std::string> matches;
    while (dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, name.c_str()) == 0)
            matches.emplace_back(entry->d_name);
    }
    closedir(dir);
    if (matches.empty())
        return {};
    return *std::min_element(matches.begin(), matches.end());
}

} // namespace

std::string hostPath(const char* programPath) {
    if (!programPath)
        return {};
    std::string text(programPath);
    for (char& c : text)
        if (c == '\\')
            c = '/';

    std::string result;
    size_t pos = 0;
    if (text.size() >= 2 && std::isalpha((unsigned char)text[0]) && text[1] == ':') {
        result = "/";
        pos = 2;
    } else if (!text.empty() && text[0] == '/') {
        result = "/";
    }

    // Walk the components, resolving each against what exists on disk.
    bool resolving = true;
    while (pos <= text.size()) {
        size_t next = text.find('/', pos);
        if (next == std::string::npos)
            next = text.size();
        std::string part = text.substr(pos, next - pos);
        pos = next + 1;
        if (part.empty() || part == ".")
            continue;
        std::string folder = result.empty() ? std::string() : result;
        std::string candidate = folder + part;
        if (resolving && part != ".." && !exists(candidate)) {
            std::string found = findCaseless(folder, part);
            if (!found.empty())
                candidate = folder + found;
            else
                resolving = false;
        }
        result = candidate;
        if (pos <= text.size())
            result += '/';
    }
    if (result.empty())
        result = ".";
    // A path that named a folder with a trailing separator keeps it; otherwise none is added.
    if (result.size() > 1 && result.back() == '/' && !text.empty() && text.back() != '/' &&
        !isDirectory(result))
        result.pop_back();
    return result;
}

std::string hostCurrentFolder(void) {
    char buffer[4096];
    if (!getcwd(buffer, sizeof buffer))
        return "c:";
    std::string folder = std::string("c:") + buffer;
    for (char& c : folder)
        if (c == '/')
            c = '\\';
    if (folder.size() > 3 && folder.back() == '\\')
        folder.pop_back();
    return folder;
}

FILE* hostOpen(const char* programPath, const char* mode) {
    if (!programPath || !*programPath)
        return nullptr;
    return fopen(hostPath(programPath).c_str(), mode);
}
