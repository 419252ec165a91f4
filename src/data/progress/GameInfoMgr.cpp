#include "data/progress/GameInfoMgr.h"

#include "data/serial/Converter.h"
#include "data/serial/TextCodec.h"
#include "data/storage/Crypto.h"
#include "data/storage/DataSettings.h"
#include "data/storage/KeyCache.h"

GameInfoMgr::GameInfoMgr() : GameInfoMgr(Session::Current()) {}

GameInfoMgr::GameInfoMgr(Session& session)
    : aesKey(tldata::DataSettings::Current().exportKey), gameData(session.save()) {
    m_infoList.push_back(&gameData);
}

void GameInfoMgr::BeginLoad() {
    if (isLoad) return;
    for (const InfoManagement* info : m_infoList) info->PrepareLoad();
}

bool GameInfoMgr::IsLoadReady() const { return isLoad || !tldata::keycache::Deriving(); }

void GameInfoMgr::CheckLoad() {
    if (!isLoad) Load();
}

void GameInfoMgr::Load() {
    for (InfoManagement* info : m_infoList) info->Load();
    isLoad = true;
}

void GameInfoMgr::Save() {
    for (InfoManagement* info : m_infoList) info->Save();
}

std::string GameInfoMgr::GetData() {
    tldata::Json all = tldata::Json::object();
    for (InfoManagement* info : m_infoList) all[info->getFileName()] = info->GetData();
    return Encrypt(tldata::DumpJson(all), aesKey);
}

void GameInfoMgr::SetData(const std::string& _data) {
    // An export holds one small record; a text this size is no export.
    if (_data.size() > kMaxExportSize) throw ExportError("the text is too large for an export");
    // A pasted or saved export arrives with line breaks (CRLF too) and spaces around it.
    const auto first = _data.find_first_not_of(" \t\r\n");
    const std::string trimmed =
        first == std::string::npos ? std::string() : _data.substr(first, _data.find_last_not_of(" \t\r\n") - first + 1);
    const std::string text = tldata::SanitizeUtf8(Decrypt(trimmed, aesKey));
    const auto json = tldata::ParseJson(text);
    if (!json) throw ExportError("the export is not JSON within the reader's limits");
    if (json->is_null()) return;
    if (!json->is_object()) throw ExportError("the export is not a map of records");
    for (InfoManagement* info : m_infoList) {
        const auto it = json->find(info->getFileName());
        if (it == json->end()) continue;
        if (!it->is_object() && !it->is_null()) throw ExportError("a record of the export is not a map");
        try {
            info->SetData(&*it);
        } catch (const tldata::InvalidCastError& e) {
            throw ExportError(std::string("a record of the export does not fit: ") + e.what());
        }
    }
}

std::string GameInfoMgr::Encrypt(const std::string& toEncrypt, const std::string& key) {
    // Cipher failures leave as ExportError too, so callers need not know the crypto layer's own
    // type.
    try {
        return tldata::Base64Encode(tldata::crypto::AesEcbEncrypt(key, toEncrypt));
    } catch (const tldata::crypto::CryptoError& e) {
        throw ExportError(e.what());
    }
}

std::string GameInfoMgr::Decrypt(const std::string& toDecrypt, const std::string& key) {
    const auto cipher = tldata::Base64Decode(toDecrypt);
    if (!cipher) throw ExportError("the export is not Base64");
    try {
        return tldata::crypto::AesEcbDecrypt(key, *cipher);
    } catch (const tldata::crypto::CryptoError& e) {
        throw ExportError(e.what());
    }
}
