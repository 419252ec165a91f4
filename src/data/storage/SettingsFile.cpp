#include "data/storage/SettingsFile.h"

#include <mutex>
#include <set>

#include "data/env/DataEnv.h"
#include "data/storage/FileUtil.h"

namespace tldata {

SettingsFileContent ParseSettingsText(const std::string& text) {
    SettingsFileContent content;
    auto json = ParseJson(text);
    if (!json || !json->is_object()) {
        content.unusable = text.empty() ? "the file is empty" : "the file is not a JSON object (damaged or cut short?)";
        return content;
    }
    content.object = std::move(json);
    return content;
}

SettingsFileContent ReadSettingsFile(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) return {};
    if (!std::filesystem::is_regular_file(status)) return {std::nullopt, "it is not a file"};
    std::optional<std::string> text;
    try {
        text = FileUtil::ReadWholeFile(path.string());
    } catch (const std::exception& e) {
        return {std::nullopt, std::string("the file cannot be read (") + e.what() + ")"};
    }
    if (!text) return {};
    return ParseSettingsText(*text);
}

void SettingsReader::Text(const char* key, std::string& out,
                          const std::function<std::optional<std::string>(const std::string&)>& accept) {
    const auto it = m_object.find(key);
    if (it == m_object.end()) return;
    if (!it->is_string()) return Refuse(key, "must be a text");
    std::string value = it->get<std::string>();
    if (accept) {
        if (const auto reason = accept(value)) return Refuse(key, *reason);
    }
    out = std::move(value);
}

void SettingsReader::Count(const char* key, uint32_t& out, uint32_t min, uint32_t max) {
    const auto it = m_object.find(key);
    if (it == m_object.end()) return;
    if (!it->is_number_unsigned() || it->get<uint64_t>() < min || it->get<uint64_t>() > max)
        return Refuse(key, "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    out = static_cast<uint32_t>(it->get<uint64_t>());
}

void SettingsReader::Refuse(const char* key, const std::string& reason) {
    m_problems.push_back(std::string("\"") + key + "\" " + reason + "; it keeps its default");
}

void ReportSettingsProblems(const std::filesystem::path& file, const std::vector<std::string>& problems) {
    // Each settings group reads the file on its own; a problem is said once per process.
    static std::mutex lock;
    static std::set<std::string> said;
    std::lock_guard<std::mutex> guard(lock);
    for (const std::string& problem : problems) {
        if (!said.insert(file.string() + problem).second) continue;
        DataEnv::log(LogLevel::Warning, "settings file " + file.string() + ": " + problem);
    }
}

}  // namespace tldata
