#pragma once
// The one data folder of the menu suite's process: the progress record fixes its file path
// when it is first made, so every fixture of the suite must use the same folder.
#include <unistd.h>

#include <filesystem>
#include <string>

inline const std::filesystem::path& MenuTestDir() {
    static const std::filesystem::path d =
        std::filesystem::temp_directory_path() / ("tl_menu_" + std::to_string(::getpid()));
    return d;
}
