#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/app/HostFiles.h"
#include "engine/core/SceneManager.h"
#include "scenes/MainScene.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/menu/MenuTexts.h"
#include "ui/menu/MenuSettings.h"
#include "ui/menu/UICreditDlg.h"
#include "ui/menu/UIExitDlg.h"
#include "ui/menu/UIOptionDlg.h"
#include "ui/menu/UISaveFileDlg.h"
#include "ui/menu/UIConfirmDlg.h"
#include "data/progress/SaveTransfer.h"
#include "data/env/DataEnv.h"

namespace {

// -1 stands for a key that was not written, as no volume used here can equal it.
float StoredVolume(const char* key) { return engine::Preferences::GetFloat(key, -1.0f); }

TEST_F(MenuTest, OptionSwitchFollowsTheMusicAndSetsBothVolumes) {
    struct Case {
        float bgm, effect;
        bool switchBefore;
        float bgmAfter, effectAfter;
        bool stored;  // whether opening wrote the volumes
    } cases[] = {
        // Music on, effects off, switch showing off: the switch turns on and both come on.
        {0.5f, 0.0f, false, 1.0f, 1.0f, true},
        // Music off: the switch stays off and nothing changes, effects included.
        {0.0f, 1.0f, false, 0.0f, 1.0f, false},
        // Switch already on with music on: nothing to report.
        {0.3f, 0.7f, true, 0.3f, 0.7f, false},
        // Switch on but music off: the switch turns off and silences everything.
        {0.0f, 0.6f, true, 0.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        engine::World::Get().Reset();
        engine::Preferences::DeleteAll();
        Build();
        // With false the volume changes without being stored; the cases that expect no write
        // depend on this.
        SoundMgr::Instance()->SetVolume_bgm(c.bgm, false);
        SoundMgr::Instance()->SetVolume_effect(c.effect, false);
        UIOptionDlg& option = *menu().optionDlg;
        // Sets the switch without running its handler, which would overwrite the volumes just
        // prepared.
        option.toggle_sound->SetIsOnWithoutNotify(c.switchBefore);

        Click(menu().btnCredit);  // the menu's option button
        ASSERT_TRUE(option.isOpen());
        // Opening matches the switch to the music alone. If that flips it, both volumes go to 1 or
        // 0 and are stored; if not, neither is touched, so 0.3 and 0.7 stay.
        EXPECT_EQ(option.toggle_sound->isOn(), c.bgm > 0.0f);
        EXPECT_FLOAT_EQ(SoundMgr::Instance()->getVolume_bgm(), c.bgmAfter);
        EXPECT_FLOAT_EQ(SoundMgr::Instance()->getVolume_effect(), c.effectAfter);
        EXPECT_EQ(StoredVolume(SoundMgr::kPrefBgm), c.stored ? c.bgmAfter : -1.0f);
        EXPECT_EQ(StoredVolume(SoundMgr::kPrefSound), c.stored ? c.effectAfter : -1.0f);
    }
}

TEST_F(MenuTest, SwitchingSoundOffSilencesBothAndStoresIt) {
    Build();
    Click(menu().btnCredit);
    UIOptionDlg& option = *menu().optionDlg;
    ASSERT_TRUE(option.toggle_sound->isOn());
    Click(option.toggle_sound);  // a tap flips it
    EXPECT_FALSE(option.toggle_sound->isOn());
    EXPECT_EQ(SoundMgr::Instance()->getVolume_bgm(), 0.0f);
    EXPECT_EQ(SoundMgr::Instance()->getVolume_effect(), 0.0f);
    engine::Preferences::Reload();  // what the file holds
    EXPECT_EQ(StoredVolume(SoundMgr::kPrefBgm), 0.0f);
    EXPECT_EQ(StoredVolume(SoundMgr::kPrefSound), 0.0f);
}

TEST_F(MenuTest, OptionLeadsToTheCreditsAndTheMakersPage) {
    std::vector<std::string> opened;
    // Catches the address instead of starting a browser; returning true reports it as opened.
    engine::Application::SetURLOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Build();
    Click(menu().btnCredit);
    Click(menu().optionDlg->btnCredit);
    EXPECT_TRUE(menu().creditDlg->isOpen());
    EXPECT_TRUE(menu().optionDlg->isOpen());  // the credits open over it
    Click(menu().creditDlg->btnClose);
    EXPECT_FALSE(menu().creditDlg->isOpen());

    Click(menu().optionDlg->btnFacebook);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], MenuSettings::Current().makerPageUrl);
    EXPECT_TRUE(menu().optionDlg->isOpen());
    // The opener holds a reference to the local list, so it has to go before the list does.
    engine::Application::SetURLOpener({});
}

TEST(MenuSettingsTest, OnlyAnAddressTheBrowserMayOpenReplacesTheDefault) {
    EXPECT_EQ(MenuSettings::Parse(R"({"makerPageUrl": "https://example.org/turbo"})")->makerPageUrl,
              "https://example.org/turbo");
    EXPECT_EQ(MenuSettings::Parse(R"({"other": 1})")->makerPageUrl, MenuSettings{}.makerPageUrl);
    for (const char* bad : {R"({"makerPageUrl": "file:///etc/passwd"})", R"({"makerPageUrl": "https://a b"})",
                            R"({"makerPageUrl": 7})"}) {
        std::vector<std::string> problems;
        const auto s = MenuSettings::Parse(bad, &problems);
        ASSERT_TRUE(s) << bad;
        EXPECT_EQ(s->makerPageUrl, MenuSettings{}.makerPageUrl) << bad;
        ASSERT_EQ(problems.size(), 1u) << bad;
        EXPECT_NE(problems[0].find("makerPageUrl"), std::string::npos);
    }
    EXPECT_FALSE(MenuSettings::Parse("not json"));
}

TEST_F(MenuTest, ExitSavesThenQuitsAndCancelOnlyCloses) {
    Build();
    record().SetGold(777);  // picked up since the last save, say
    Press(engine::Key::Escape);
    ASSERT_TRUE(menu().exitDlg->isOpen());
    Click(menu().exitDlg->btnCancel);
    EXPECT_FALSE(menu().exitDlg->isOpen());
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    // Cancel must not save: the 777 stays in memory until the exit button is pressed.
    EXPECT_FALSE(std::filesystem::exists(dir() / "gamedata.bytes"));

    Press(engine::Key::Escape);
    Click(menu().exitDlg->btnExit);
    // Quitting only raises a request, so the test runs on and can read the save.
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_EQ(stored().getGold(), 777);
}

}  // namespace

namespace {

// A player with only a mouse has no back key: the options carry the way out. The question comes
// over the options, and the back key takes the question away first.
TEST_F(MenuTest, OptionQuitAsksFirstThenQuits) {
    Build();
    Click(menu().btnCredit);  // the menu's option button
    UIOptionDlg& option = *menu().optionDlg;
    ASSERT_TRUE(option.btnQuit);
    engine::Transform* caption = option.btnQuit->transform()->Find("label");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->gameObject()->GetComponent<engine::Text>()->text(), menu_texts::Get(menu_texts::kQuitGame));
    Click(option.btnQuit);
    EXPECT_TRUE(menu().exitDlg->isOpen());
    EXPECT_TRUE(option.isOpen());
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    Press(engine::Key::Escape);
    EXPECT_FALSE(menu().exitDlg->isOpen());
    EXPECT_TRUE(option.isOpen());
    Click(option.btnQuit);
    Click(menu().exitDlg->btnCancel);
    EXPECT_TRUE(option.isOpen());
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    Click(option.btnQuit);
    Click(menu().exitDlg->btnExit);
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

}  // namespace

// The options reach the save file: export writes it and says so, import asks first, refuses
// junk with a line of its own and takes a good file; the back key leaves the question first.
TEST_F(MenuTest, TheOptionsExportAndImportTheSaveFile) {
    // The file goes beside the data folder; here that folder sits inside this suite's own.
    tldata::DataEnv::Hooks nested;
    nested.privateDataPath = [] { return dir() / "data"; };
    tldata::DataEnv::SetHooks(std::move(nested));
    const std::filesystem::path file = save_transfer::FilePath();
    ASSERT_EQ(file, dir() / "turbolanes-save.txt");
    std::filesystem::remove(file);

    record().SetGold(1234);
    Build();
    Click(menu().btnCredit);
    ASSERT_TRUE(menu().optionDlg->isOpen());
    Tick();
    Click(menu().optionDlg->btnSaveFile);
    UISaveFileDlg& dlg = *menu().saveFileDlg;
    ASSERT_TRUE(dlg.isOpen());
    EXPECT_EQ(dlg.textPath->text(), file.string()) << "the player sees where the file is";
    Tick();

    Click(dlg.btnImport);
    Tick();
    Click(dlg.importQuestion->btnYes);
    EXPECT_EQ(dlg.textStatus->text(), menu_texts::Get(menu_texts::kSaveNoFileToImport));

    Click(dlg.btnExport);
    EXPECT_EQ(dlg.textStatus->text(), menu_texts::Get(menu_texts::kSaveExported));
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::string exported = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();

    record().SetGold(5);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "junk, not an export";
    Click(dlg.btnImport);
    Tick();
    Click(dlg.importQuestion->btnYes);
    EXPECT_EQ(dlg.textStatus->text(), menu_texts::Get(menu_texts::kSaveNotAnExport));
    EXPECT_EQ(record().getGold(), 5);

    std::ofstream(file, std::ios::binary | std::ios::trunc) << exported;
    Click(dlg.btnImport);
    ASSERT_TRUE(dlg.importQuestion->isOpen());
    Tick();
    Press(engine::Key::Escape);
    EXPECT_FALSE(dlg.importQuestion->isOpen());
    EXPECT_TRUE(dlg.isOpen()) << "the back key leaves the question before the dialog";
    EXPECT_EQ(record().getGold(), 5) << "no answer, no import";
    Click(dlg.btnImport);
    Tick();
    Click(dlg.importQuestion->btnYes);
    EXPECT_EQ(dlg.textStatus->text(), menu_texts::Get(menu_texts::kSaveImported));
    EXPECT_EQ(record().getGold(), 1234);
    tldata::DataEnv::Hooks suites;
    suites.privateDataPath = [] { return dir(); };
    tldata::DataEnv::SetHooks(std::move(suites));
    EXPECT_EQ(stored().getGold(), 1234) << "an import is saved at once";

    Press(engine::Key::Escape);
    EXPECT_FALSE(dlg.isOpen());
    EXPECT_TRUE(menu().optionDlg->isOpen());
    std::filesystem::remove(file);
}

namespace {

// A page's hooks, as its backend sets them: what the game offered and where it asked for a file.
struct PageFiles {
    std::vector<std::pair<std::string, std::string>> offered;
    std::vector<std::string> picks;
    PageFiles() {
        engine::host_files::Hooks hooks;
        hooks.offer = [this](const std::string& path, const std::string& name) {
            offered.emplace_back(path, name);
            return true;
        };
        hooks.pick = [this](const std::string& path) {
            picks.push_back(path);
            return true;
        };
        engine::host_files::SetHooks(std::move(hooks));
        engine::Application::SetCanEndProgram(false);
    }
    ~PageFiles() {
        engine::host_files::SetHooks({});
        engine::Application::SetCanEndProgram(true);
    }
};

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// In a page the file lives in the browser's storage: export hands it to the browser's download,
// import asks the file picker and takes the file only once it has come, refusing junk the same
// way; and quitting, which a page cannot do, goes back to the title.
TEST_F(MenuTest, InAPageTheSaveFileGoesThroughTheBrowserAndQuitGoesToTheTitle) {
    PageFiles page;
    const std::filesystem::path file = save_transfer::FilePath();
    record().SetGold(4321);
    Build();
    Click(menu().btnCredit);
    Tick();
    Click(menu().optionDlg->btnSaveFile);
    UISaveFileDlg& dlg = *menu().saveFileDlg;
    ASSERT_TRUE(dlg.isOpen());
    EXPECT_EQ(dlg.textPath->text(), "") << "a path inside the browser's storage means nothing to the player";
    engine::Transform* where = dlg.textPath->transform()->parent()->Find("where");
    ASSERT_NE(where, nullptr);
    EXPECT_EQ(where->gameObject()->GetComponent<engine::Text>()->text(), menu_texts::Get(menu_texts::kSaveFileInThePage));
    Tick();

    Click(dlg.btnExport);
    EXPECT_EQ(dlg.textStatus->text(), menu_texts::Get(menu_texts::kSaveExported));
    ASSERT_EQ(page.offered.size(), 1u);
    EXPECT_EQ(page.offered[0], std::pair(file.string(), std::string("turbolanes-save.txt")));
    const std::string exported = ReadAll(file);
    ASSERT_FALSE(exported.empty());

    record().SetGold(5);
    const struct {
        std::string picked;
        std::int32_t status;
        int gold;
    } imports[] = {{"junk, not an export", menu_texts::kSaveNotAnExport, 5}, {exported, menu_texts::kSaveImported, 4321}};
    for (const auto& c : imports) {
        SCOPED_TRACE(c.status);
        dlg.textStatus->SetText("");
        Click(dlg.btnImport);
        Tick();
        Click(dlg.importQuestion->btnYes);
        ASSERT_EQ(page.picks.back(), file.string());
        EXPECT_FALSE(std::filesystem::exists(file)) << "an earlier export is not taken for the picked file";
        Tick(3);
        EXPECT_EQ(dlg.textStatus->text(), "") << "nothing happens before the file has come";
        EXPECT_EQ(record().getGold(), 5);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.picked;
        engine::host_files::Arrived();
        Tick();
        EXPECT_EQ(dlg.textStatus->text(), menu_texts::Get(c.status));
        EXPECT_EQ(record().getGold(), c.gold);
    }
    std::filesystem::remove(file);

    Press(engine::Key::Escape);
    Press(engine::Key::Escape);
    Press(engine::Key::Escape);
    ASSERT_TRUE(menu().exitDlg->isOpen());
    const std::string firstScene = engine::SceneManager::firstScene();
    engine::SceneManager::SetFirstScene(scene::kIntroScene);
    // Straight to the handler: a test's click comes between frames, where the load would not wait
    // for the button to finish.
    menu().exitDlg->OnClick_Exit();
    Tick();
    engine::SceneManager::SetFirstScene(firstScene);
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    EXPECT_EQ(engine::SceneManager::activeSceneName(), scene::kIntroScene);
    EXPECT_EQ(stored().getGold(), 4321) << "saved on the way, as a quit does";
}
