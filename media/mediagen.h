// The media generator's framework: families register themselves and write files into a run tree.
// The generator is a build tool: it may include core/, the engine's file formats, the physics'
// body files and the game's layout table, so that what it writes is what the programs read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct MediaContext {
    std::string program; // "tenvale" or "vorlith"
    std::string root;    // the run tree
};

// Writes a file below the run tree, creating its folders; an unchanged file is left untouched so
// that its time stamp stays. False on failure.
bool mediaWrite(const MediaContext& context, const std::string& relativePath, const void* data, size_t size);
bool mediaWrite(const MediaContext& context, const std::string& relativePath,
                const std::vector<uint8_t>& data);
bool mediaWriteText(const MediaContext& context, const std::string& relativePath, const std::string& text);

typedef bool (*MediaFamilyFunction)(const MediaContext& context);

struct MediaFamilyRegistration {
    MediaFamilyRegistration(const char* program, const char* name, MediaFamilyFunction function);
};

// Registers a family of files for one program; families run in the order of their names.
#define MEDIA_FAMILY(program, name, function)                                                                \
    static const MediaFamilyRegistration mediaFamily_##name(program, #name, function)

// Runs the families of a program whose names begin with `prefix`, in the order of their names.
bool mediaRunFamilies(const MediaContext& context, const std::string& prefix);

// A tool that the generator runs instead of writing a run tree: "mediagen OPTION ARGUMENTS...".
// It gets the arguments after the option and returns the process's exit code.
typedef int (*MediaToolFunction)(int argc, char** argv);

struct MediaToolRegistration {
    MediaToolRegistration(const char* option, const char* usage, MediaToolFunction function);
};

#define MEDIA_TOOL(option, usage, name, function)                                                            \
    static const MediaToolRegistration mediaTool_##name(option, usage, function)
