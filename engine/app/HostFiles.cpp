#include "engine/app/HostFiles.h"

#include <atomic>
#include <mutex>

namespace engine::host_files {

namespace {
std::mutex g_mutex;
Hooks g_hooks;
std::atomic<std::uint32_t> g_arrivals{0};

Hooks hooks() {
    std::lock_guard lock(g_mutex);
    return g_hooks;
}
}  // namespace

void SetHooks(Hooks h) {
    std::lock_guard lock(g_mutex);
    g_hooks = std::move(h);
}

bool present() {
    const Hooks h = hooks();
    return h.offer && h.pick;
}

bool Offer(const std::string& path, const std::string& name) {
    const Hooks h = hooks();
    return h.offer && h.offer(path, name);
}

bool Pick(const std::string& path) {
    const Hooks h = hooks();
    return h.pick && h.pick(path);
}

void Arrived() { g_arrivals.fetch_add(1); }
std::uint32_t arrivals() { return g_arrivals.load(); }

}  // namespace engine::host_files
