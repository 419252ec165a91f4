// Support tool for progress files: prints the record a save file holds as JSON, writes a
// save file from a JSON record, moves a record in and out as the game's export text, and
// lists and restores the copies the game kept aside when a save no longer opened.
//
//   tl_savetool print FILE [--backup]
//   tl_savetool write FILE JSON-FILE|- [--iterations N]
//   tl_savetool export FILE OUT|-
//   tl_savetool import IN|- FILE [--iterations N]
//   tl_savetool kept FILE
//   tl_savetool restore FILE COPY [--iterations N]
//
// A file that is replaced (write, import, restore) keeps its old record as FILE.bak when it
// still opens, or as a kept copy when it does not; the new record is checked whole first.
// The password is read from the file named by --password-file, else from
// $TL_SAVE_PASSWORD, else from the data settings (the game's own: $TL_DATA_SETTINGS, else
// data-settings.json in the game's settings folder, never the current folder). It is never
// taken on the command line, where other users could read it, and never printed.
// The export key comes from the data settings. A settings file with a bad value stops the
// tool before it does anything.
// Exit codes: 0 done, 1 the file, the record or the settings were refused, 2 wrong usage.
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
#include "data/progress/GameInfoMgr.h"
#include "data/serial/Json.h"
#include "data/storage/DataSettings.h"
#include "data/storage/KeptCopies.h"
#include "data/storage/SaveContainer.h"
#include "data/storage/SaveFile.h"

namespace {

int usage() {
    std::cerr << "usage: tl_savetool print FILE [--backup] [--password-file F]\n"
                 "       tl_savetool write FILE JSON-FILE|- [--iterations N] [--password-file F]\n"
                 "       tl_savetool export FILE OUT|- [--password-file F]\n"
                 "       tl_savetool import IN|- FILE [--iterations N] [--password-file F]\n"
                 "       tl_savetool kept FILE [--password-file F]\n"
                 "       tl_savetool restore FILE COPY [--iterations N] [--password-file F]\n";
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


// What every command needs: the save's container path and the settings.
struct Context {
    std::string file;
    tldata::ContainerPath container;
};

// The record a save holds, or nothing with the reason printed.
std::optional<tldata::Json> readRecord(const Context& c, const std::filesystem::path& from) {
    const tldata::SaveReader reader(c.container, from);
    const auto data = reader.Read("data");
    if (!data) {
        std::cerr << "tl_savetool: " << from.string() << ": the file holds no record\n";
        return std::nullopt;
    }
    auto json = tldata::ParseJson(*data);
    if (!json || !json->is_object()) {
        std::cerr << "tl_savetool: " << from.string() << ": the record is not a JSON object\n";
        return std::nullopt;
    }
    return json;
}

// Replaces the save with `record` after checking that the game would load it.
int writeRecord(const Context& c, const tldata::Json& record, const std::string& source) {
    GameDataManagement probe;
    if (!probe.IsLoadable(record)) {
        std::cerr << "tl_savetool: " << source
                  << ": the game would refuse this record (every value must be a JSON text, lists within limits)\n";
        return 1;
    }
    tldata::SaveWriter writer(c.container);
    writer.SetGoodFileTest([&probe](const tldata::TagValues& values) {
        const auto it = values.find("data");
        if (it == values.end()) return true;
        const auto json = tldata::ParseJson(it->second);
        return json && probe.IsLoadable(*json);
    });
    writer.Write("data", tldata::DumpJson(record));
    writer.Commit();
    return 0;
}

// Prints the stored text as it is, so a support person sees exactly what the file holds.
int print(const Context& c, bool backup) {
    const std::string from = backup ? c.file + ".bak" : c.file;
    const auto data = tldata::SaveReader(c.container, std::filesystem::path(from)).Read("data");
    if (!data) {
        std::cerr << "tl_savetool: " << from << ": the file holds no record\n";
        return 1;
    }
    std::cout << *data << "\n";
    return 0;
}

int write(const Context& c, const std::string& recordFile) {
    const auto text = readAll(recordFile, "record file");
    if (!text) return 1;
    const auto json = tldata::ParseJson(*text);
    if (!json || !json->is_object()) {
        std::cerr << "tl_savetool: " << recordFile << ": not a JSON object\n";
        return 1;
    }
    return writeRecord(c, *json, recordFile);
}

int exportTo(const Context& c, const std::string& out) {
    const auto record = readRecord(c, c.file);
    if (!record) return 1;
    GameInfoMgr mgr;
    mgr.gameData.SetData(&*record);
    const std::string text = mgr.GetData() + "\n";
    if (out == "-") {
        std::cout << text;
        return 0;
    }
    if (const auto problem = saveFileProblem(out, false)) {
        std::cerr << "tl_savetool: export file " << out << ": " << *problem << "\n";
        return 1;
    }
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file.flush()) {
        std::cerr << "tl_savetool: export file " << out << ": cannot be written\n";
        return 1;
    }
    return 0;
}

int importFrom(const Context& c, const std::string& in) {
    const auto text = readAll(in, "export file");
    if (!text) return 1;
    GameInfoMgr mgr;
    try {
        mgr.SetData(*text);
    } catch (const GameInfoMgr::ExportError& e) {
        std::cerr << "tl_savetool: " << in << ": not an export of this game: " << e.what() << "\n";
        return 1;
    }
    return writeRecord(c, mgr.gameData.GetData(), in);
}

int listKept(const Context& c) {
    for (const std::filesystem::path& copy : tldata::keptcopies::List(c.file)) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(copy, ec);
        bool opens = false;
        try {
            opens = tldata::SaveReader(c.container, copy).Read("data").has_value();
        } catch (const std::exception&) {
        }
        std::cout << copy.string() << "\t" << (ec ? 0 : size) << " bytes\t"
                  << (opens ? "opens" : "does not open with this password") << "\n";
    }
    return 0;
}

int restore(const Context& c, const std::string& copy) {
    if (const auto problem = saveFileProblem(copy, true)) {
        std::cerr << "tl_savetool: copy " << copy << ": " << *problem << "\n";
        return 1;
    }
    const auto record = readRecord(c, copy);
    if (!record) return 1;
    return writeRecord(c, *record, copy);
}

// The settings the game would run on, or nothing after saying why they cannot be used.
std::optional<tldata::DataSettings> loadSettings() {
    const auto path = tldata::DataSettings::DefaultFilePath();
    std::string error;
    std::vector<std::string> problems;
    auto settings = tldata::DataSettings::LoadFile(path, &error, &problems);
    if (!settings) {
        std::cerr << "tl_savetool: settings file " << path.string() << ": " << error << "\n";
        return std::nullopt;
    }
    for (const std::string& problem : problems)
        std::cerr << "tl_savetool: settings file " << path.string() << ": " << problem << "\n";
    if (!problems.empty()) return std::nullopt;
    return settings;
}

struct Command {
    const char* name;
    size_t arguments;  // besides the command's name
    bool readsSave;    // the save must exist and be readable
};

constexpr Command kCommands[] = {
    {"print", 1, true},  {"write", 2, false}, {"export", 2, true},
    {"import", 2, false}, {"kept", 1, false},  {"restore", 2, false},
};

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
            if (end == args[i].c_str() || *end != '\0' || n == 0 || n > tldata::SaveContainer::kMaxIterations) {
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
    const std::string& name = positional[0];
    const Command* command = nullptr;
    for (const Command& c : kCommands)
        if (name == c.name && positional.size() == c.arguments + 1) command = &c;
    if (!command || (backup && name != "print")) return usage();

    auto settings = loadSettings();
    if (!settings) return 1;
    std::string password = settings->savePassword;
    if (passwordFile) {
        const auto text = readAll(*passwordFile, "password file");
        if (!text) return 1;
        password = *text;
        // A password file written by an editor ends with a line break that is no part of it.
        while (!password.empty() && (password.back() == '\n' || password.back() == '\r')) password.pop_back();
    } else if (const char* env = std::getenv("TL_SAVE_PASSWORD"); env != nullptr) {
        password = env;
    }
    if (iterations) settings->kdfIterations = *iterations;
    tldata::DataSettings::Override(*settings);

    // import names the save last; every other command names it first.
    const std::string& file = name == "import" ? positional[2] : positional[1];
    const std::string checked = backup ? file + ".bak" : file;
    if (const auto problem = saveFileProblem(checked, command->readsSave)) {
        std::cerr << "tl_savetool: " << checked << ": " << *problem << "\n";
        return 1;
    }
    const Context c{file, tldata::ContainerPath{file, password}};
    try {
        if (name == "print") return print(c, backup);
        if (name == "write") return write(c, positional[2]);
        if (name == "export") return exportTo(c, positional[2]);
        if (name == "import") return importFrom(c, positional[1]);
        if (name == "kept") return listKept(c);
        return restore(c, positional[2]);
    } catch (const tldata::SaveError& e) {
        std::cerr << "tl_savetool: " << file << ": " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        // Anything the checks above did not foresee (a disk error mid-read) still ends in one line.
        std::cerr << "tl_savetool: " << file << ": " << e.what() << "\n";
        return 1;
    }
}
