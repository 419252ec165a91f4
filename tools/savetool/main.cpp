// Support tool for progress files: prints the record a save file holds as
// JSON, or writes a save file from a JSON record.
//
//   tl_savetool print FILE [--backup]
//   tl_savetool write FILE JSON-FILE|- [--iterations N]
//
// The password is read from the file named by --password-file, else from
// $TL_SAVE_PASSWORD, else from the data settings (the game's own: $TL_DATA_SETTINGS, else
// data-settings.json in the game's settings folder, never the current folder). It is never
// taken on the command line, where other users could read it, and never printed.
// Exit codes: 0 done, 1 the file or the record was refused, 2 wrong usage.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "data/progress/GameDataManagement.h"
#include "data/serial/Json.h"
#include "data/storage/DataSettings.h"
#include "data/storage/SaveContainer.h"
#include "data/storage/SaveFile.h"

namespace {

int usage() {
    std::cerr << "usage: tl_savetool print FILE [--backup] [--password-file F]\n"
                 "       tl_savetool write FILE JSON-FILE|- [--iterations N] [--password-file F]\n";
    return 2;
}

// Why `path` cannot be read as a plain file, or nothing when it can. Folders and FIFOs
// are refused up front: a stream over a folder throws and a FIFO blocks forever.
std::optional<std::string> unreadableReason(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return "no such file";
    if (std::filesystem::is_directory(status)) return "is a folder, not a file";
    if (!std::filesystem::is_regular_file(status)) return "is not a regular file";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot be opened for reading";
    return std::nullopt;
}

// The whole file, or nothing with the reason printed as one line.
std::optional<std::string> readAll(const std::string& path, const char* what) {
    if (path == "-")
        return std::string((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    if (const auto reason = unreadableReason(path)) {
        std::cerr << "tl_savetool: " << what << " " << path << ": " << *reason << "\n";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        std::cerr << "tl_savetool: " << what << " " << path << ": read error\n";
        return std::nullopt;
    }
    return text;
}

// A save file argument: print needs a readable file; write replaces a file or makes one,
// but never writes over a folder or a device.
std::optional<std::string> saveFileProblem(const std::string& path, bool mustExist) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!mustExist && !std::filesystem::exists(status)) return std::nullopt;
    return unreadableReason(path);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::optional<std::string> passwordFile;
    std::optional<uint32_t> iterations;
    bool backup = false;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--password-file" && i + 1 < args.size()) {
            passwordFile = args[++i];
        } else if (args[i] == "--iterations" && i + 1 < args.size()) {
            char* end = nullptr;
            const unsigned long n = std::strtoul(args[++i].c_str(), &end, 10);
            if (*end != '\0' || n == 0 || n > tldata::SaveContainer::kMaxIterations) {
                std::cerr << "tl_savetool: --iterations takes a whole number from 1 to "
                          << tldata::SaveContainer::kMaxIterations << "\n";
                return 2;
            }
            iterations = static_cast<uint32_t>(n);
        } else if (args[i] == "--backup") {
            backup = true;
        } else if (args[i].rfind("--", 0) == 0) {
            return usage();
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.empty()) return usage();
    const std::string& command = positional[0];
    if (!((command == "print" && positional.size() == 2) || (command == "write" && positional.size() == 3)))
        return usage();

    tldata::DataSettings settings = tldata::DataSettings::Current();
    std::string password = settings.savePassword;
    if (passwordFile) {
        const auto text = readAll(*passwordFile, "password file");
        if (!text) return 1;
        password = *text;
        // A password file written by an editor ends with a line break that is no part of it.
        while (!password.empty() && (password.back() == '\n' || password.back() == '\r')) password.pop_back();
    } else if (const char* env = std::getenv("TL_SAVE_PASSWORD"); env != nullptr) {
        password = env;
    }
    if (iterations) settings.kdfIterations = *iterations;
    tldata::DataSettings::Override(settings);

    const std::string& file = positional[1];
    const std::string readFrom = backup ? file + ".bak" : file;
    if (const auto problem = saveFileProblem(command == "print" ? readFrom : file, command == "print")) {
        std::cerr << "tl_savetool: " << (command == "print" ? readFrom : file) << ": " << *problem << "\n";
        return 1;
    }
    const std::string container = file + "?encrypt=true&password=" + password;
    try {
        if (command == "print") {
            const tldata::SaveReader reader(container, backup);
            const auto data = reader.Read("data");
            if (!data) {
                std::cerr << "tl_savetool: " << file << ": the file holds no record\n";
                return 1;
            }
            std::cout << *data << "\n";
            return 0;
        }
        const auto text = readAll(positional[2], "record file");
        if (!text) return 1;
        const auto json = tldata::ParseJson(*text);
        if (!json || !json->is_object()) {
            std::cerr << "tl_savetool: " << positional[2] << ": not a JSON object\n";
            return 1;
        }
        GameDataManagement probe;
        if (!probe.IsLoadable(*json)) {
            std::cerr << "tl_savetool: " << positional[2]
                      << ": the game would refuse this record (every value must be a JSON text)\n";
            return 1;
        }
        tldata::SaveWriter writer(container);
        writer.Write("data", tldata::DumpJson(*json));
        writer.Commit();
        return 0;
    } catch (const tldata::SaveError& e) {
        std::cerr << "tl_savetool: " << file << ": " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        // Anything the checks above did not foresee (a disk error mid-read) still ends in one line.
        std::cerr << "tl_savetool: " << file << ": " << e.what() << "\n";
        return 1;
    }
}
