// Replays the fuzz corpus (seeds and every input that once failed) through the
// target bodies, without libFuzzer, so the ordinary test build guards them.
//   fuzz_regression <target> <file or folder>...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "targets.h"

// Returns 2 for bad usage, 1 when nothing was replayed and 0 otherwise; a failed check inside a
// target aborts the process instead.
int main(int argc, char** argv) {
    const std::map<std::string, int (*)(const uint8_t*, size_t)> targets = {
        {"save_container", tlfuzz::SaveContainer},
        {"string_table", tlfuzz::StringTableFile},
        {"json_conversion", tlfuzz::JsonConversion},
        {"export_import", tlfuzz::ExportImport},
    };
    // The argument count is tested first, so argv[1] is read only when it was given.
    if (argc < 3 || !targets.count(argv[1])) {
        std::fprintf(
            stderr,
            "usage: fuzz_regression save_container|string_table|json_conversion|export_import PATH...\n");
        return 2;
    }
    const auto run = targets.at(argv[1]);
    int count = 0;
    for (int i = 2; i < argc; ++i) {
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(argv[i])) {
            // Takes only the files directly in the folder; subfolders are not entered.
            for (const auto& e : std::filesystem::directory_iterator(argv[i]))
                if (e.is_regular_file()) files.push_back(e.path());
        } else if (std::filesystem::exists(argv[i])) {
            files.emplace_back(argv[i]);
        }
        for (const auto& f : files) {
            std::ifstream in(f, std::ios::binary);
            // The extra parentheses around the first iterator keep this from being parsed as a
            // function declaration.
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++count;
        }
    }
    std::printf("%s: %d inputs replayed\n", argv[1], count);
    // Zero inputs counts as failure, so a mistyped path or an empty folder cannot pass as a good
    // run.
    return count > 0 ? 0 : 1;
}
