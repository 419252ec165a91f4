#include "data/storage/KeptCopies.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <system_error>

#include "data/storage/AtomicFile.h"
#include "data/storage/SaveError.h"

namespace tldata::keptcopies {

namespace {

namespace fs = std::filesystem;

std::string prefixOf(const fs::path& file) { return file.filename().string() + ".bad"; }

// The date and number of a kept copy's name, so that copies sort by age; the old single
// ".bad" copy sorts before every dated one.
struct Age {
    std::string date;
    unsigned long number = 0;
    bool operator<(const Age& o) const { return date != o.date ? date < o.date : number < o.number; }
};

bool parseAge(const std::string& name, const std::string& prefix, Age& age) {
    if (name == prefix) return true;
    if (name.rfind(prefix + "-", 0) != 0) return false;
    const std::string rest = name.substr(prefix.size() + 1);
    const size_t dash = rest.rfind('-');
    if (dash == std::string::npos || dash + 1 >= rest.size()) return false;
    age.date = rest.substr(0, dash);
    const std::string number = rest.substr(dash + 1);
    if (!std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }) || number.size() > 9)
        return false;
    age.number = std::stoul(number);
    return true;
}

std::string nowStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

fs::path folderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

std::vector<std::pair<Age, fs::path>> scan(const fs::path& file) {
    std::vector<std::pair<Age, fs::path>> found;
    const std::string prefix = prefixOf(file);
    std::error_code ec;
    for (fs::directory_iterator it(folderOf(file), ec), end; !ec && it != end; it.increment(ec)) {
        Age age;
        if (parseAge(it->path().filename().string(), prefix, age)) found.emplace_back(age, it->path());
    }
    return found;
}

// Numbers go on from the highest of the same second, so a new copy always sorts newest,
// even after older ones of that second were dropped.
fs::path freshName(const fs::path& file) {
    const std::string stamp = nowStamp();
    unsigned long highest = 0;
    for (const auto& [age, path] : scan(file))
        if (age.date == stamp) highest = std::max(highest, age.number);
    return folderOf(file) / (prefixOf(file) + "-" + stamp + "-" + std::to_string(highest + 1));
}

void prune(const fs::path& file) {
    std::uintmax_t total = 0;
    size_t kept = 0;
    for (const fs::path& copy : List(file)) {
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(copy, ec);
        // The newest copy always stays, whatever its size.
        const bool fits = kept == 0 || (kept < kMaxCopies && total + (ec ? 0 : size) <= kMaxTotalBytes);
        if (fits) {
            ++kept;
            total += ec ? 0 : size;
        } else {
            fs::remove_all(copy, ec);
        }
    }
}

}  // namespace

std::vector<fs::path> List(const fs::path& file) {
    auto found = scan(file);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return b.first < a.first; });
    std::vector<fs::path> copies;
    for (auto& [age, path] : found) copies.push_back(std::move(path));
    return copies;
}

fs::path MoveAside(const fs::path& file, const fs::path& damaged) {
    const fs::path copy = freshName(file);
    std::error_code ec;
    fs::rename(damaged, copy, ec);
    if (ec) throw SaveError("cannot set the damaged save aside");
    prune(file);
    return copy;
}

fs::path CopyAside(const fs::path& file, const fs::path& damaged, std::string_view bytes) {
    const fs::path copy = freshName(file);
    savefile::ReplaceWithCopyOf(copy, damaged, bytes);
    prune(file);
    return copy;
}

}  // namespace tldata::keptcopies
