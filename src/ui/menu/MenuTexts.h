#pragma once
// The string-table rows the menus show, by what they say.
#include <cstdint>
#include <string>

namespace menu_texts {

enum Id : std::int32_t {
    kTitle = 400,
    kStart = 401,
    kBestScore = 402,
    kGold = 403,
    kCars = 404,
    kCharacters = 405,
    kCarShop = 406,
    kCharacterShop = 407,
    kRanking = 408,
    kAchievements = 409,
    kAdsReward = 410,
    kOptions = 411,
    kLoading = 412,
    kSignInForRanking = 413,
    kSignInForAchievements = 414,
    kAdsLoading = 1020,
    kAdsStartsWhenLoaded = 1021,

    kOptionTitle = 600,
    kSound = 601,
    kOn = 602,
    kOff = 603,
    kCredits = 604,
    kMakerPage = 605,
    kClose = 606,
    kCreditBody = 607,
    kCreditThanks = 608,
    kExitQuestion = 609,
    kQuit = 610,
    kCancel = 611,
    kQuitGame = 1030,

    kBoardTitle = 700,
    kBoardRank = 701,
    kBoardDistance = 702,
    kBoardDate = 703,
    kBoardEmpty = 704,
    kUnlocked = 705,
    kProgress = 706,
    kAchievementName0 = 710,  // ... 715, by the achievement's position
    kAchievementGoal0 = 720,  // ... 725

    kSaveEarlierCopyLoaded = 1080,
    kSaveStartedAfresh = 1081,
    kSaveFile = 1082,
    kSaveExport = 1083,
    kSaveImport = 1084,
    kSaveFileWhere = 1085,
    kSaveExported = 1086,
    kSaveImported = 1087,
    kSaveNoFileToImport = 1088,
    kSaveNotAnExport = 1089,
    kSaveFileNotWritten = 1090,
    kSaveImportQuestion = 1091,
    kSaveFailed = 1100,
    kSaveFileInThePage = 1110,
};

// The text in the player's language (loads the table on first use).
std::string Get(std::int32_t id);

}  // namespace menu_texts
