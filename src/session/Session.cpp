#include "session/Session.h"

#include <atomic>

#include "data/env/DataEnv.h"
#include "data/storage/DataSettings.h"

namespace {

// Read by the advert callbacks' thread too.
std::atomic<Session*> g_current{nullptr};

Session& fallback() {
    // Deliberately never deleted: late readers at exit (a worker, a static) still find it.
    static Session* const session = new Session(Session::SaveBindingFromSettings());
    return *session;
}

}  // namespace

Session::Session(tldata::SaveBinding save) : m_save(std::move(save)) {}

Session::~Session() {
    // Managers made later may lean on earlier ones while they go.
    for (auto it = m_owned.rbegin(); it != m_owned.rend(); ++it) it->destroy(it->object);
}

tldata::SaveBinding Session::SaveBindingFromSettings() {
    return {tldata::DataEnv::privateDataPath(), tldata::DataSettings::Current().savePassword};
}

Session& Session::Current() {
    if (Session* live = g_current.load(std::memory_order_acquire)) return *live;
    return fallback();
}

Session::Scope::Scope(Session& session) : m_previous(g_current.exchange(&session, std::memory_order_acq_rel)) {}

Session::Scope::~Scope() { g_current.store(m_previous, std::memory_order_release); }
