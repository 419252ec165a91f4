#include "scenes/AssetCheck.h"

#include <filesystem>
#include <system_error>

#include "data/strings/TableMgr.h"
#include "engine/core/Resources.h"
#include "game/StageContent.h"

namespace scene {

std::optional<std::string> AssetProblem() {
    const std::filesystem::path root = engine::Resources::assetRoot();
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) return "the assets folder " + root.string() + " is missing";
    std::string error;
    if (!stage_content::Register(&error)) return "assets " + root.string() + ": " + error;
    TableMgr::Instance()->CheckLoad();
    if (TableMgr::Instance()->stringTable.m_recordList.empty())
        return "assets " + root.string() + ": " + TableMgr::kResourcePath + ": missing or damaged";
    return std::nullopt;
}

}  // namespace scene
