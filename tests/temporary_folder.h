// A fresh folder under the system's temporary folder, the current folder while the object lives:
// at the end the current folder goes back and the folder goes with all it holds.
#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>

struct TemporaryCurrentFolder {
    // The folder is `name`_<process id>, so that test binaries running side by side keep apart.
    explicit TemporaryCurrentFolder(const std::string& name)
        : previous(std::filesystem::current_path()),
          path(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path);
        std::filesystem::current_path(path);
    }
    ~TemporaryCurrentFolder() {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(path);
    }
    TemporaryCurrentFolder(const TemporaryCurrentFolder&) = delete;
    TemporaryCurrentFolder& operator=(const TemporaryCurrentFolder&) = delete;

    std::filesystem::path previous, path;
};
