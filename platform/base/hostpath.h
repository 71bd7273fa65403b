// Maps the programs' path texts (backslashes, a drive prefix, any letter case) to a path on this
// filesystem. The programs see the filesystem as drive "c:"; each component is matched without
// regard to case, an exact match first. Components that do not exist yet are kept as written,
// so the result can also name a file to be created.
#pragma once
#include <cstdio>
#include <string>

std::string hostPath(const char* programPath);

// The current folder in the programs' form: "c:" + the folder with backslashes (no trailing one).
std::string hostCurrentFolder(void);

// stdio open of a program path, through hostPath.
FILE* hostOpen(const char* programPath, const char* mode);
