#pragma once
// Owns the progress record for one session and moves all records in and out of one
// encrypted export text.

#include <stdexcept>
#include <string>
#include <vector>

#include "data/progress/GameDataManagement.h"
#include "session/TovarSingleton.h"

class GameInfoMgr : public TovarSingleton<GameInfoMgr> {
  public:
    std::string aesKey;                       // the export key (a setting)
    std::vector<InfoManagement*> m_infoList;  // every persisted record, in registration order
    GameDataManagement gameData;
    bool isLoad = false;

    // The record's file and password are the session's, fixed when the session was made.
    explicit GameInfoMgr(Session& session);
    // One apart from any session's (tools), on the current session's folder.
    GameInfoMgr();

    // Start-up: derives the save keys on a worker while the window and the intro come up.
    // The record itself is read only by CheckLoad, which waits for a derivation in flight.
    void BeginLoad();
    // CheckLoad would not wait (nothing is being derived), for a screen that polls.
    bool IsLoadReady() const;
    void CheckLoad();
    void Load();
    void Save();

    // All records as AES-ECB/PKCS#7 cipher text in Base64, the format exports
    // have always had.
    std::string GetData();
    // Reads an export of GetData into the records whose names it holds; does
    // not save. Throws ExportError for a text that is not Base64, does not
    // decrypt or is not a map of maps; records handled before that keep what
    // they received.
    void SetData(const std::string& _data);

    static constexpr size_t kMaxExportSize = 1u << 20;

    static std::string Encrypt(const std::string& toEncrypt, const std::string& key);
    static std::string Decrypt(const std::string& toDecrypt, const std::string& key);

    class ExportError : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    GameInfoMgr(const GameInfoMgr&) = delete;
    GameInfoMgr& operator=(const GameInfoMgr&) = delete;
};
