#pragma once
// A list of callbacks a widget raises (click, value changed, tween finished). Listeners are
// called in the order they were added; one added or removed during a call takes effect from
// the next call, so a click handler may freely rewire its own button.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    std::uint32_t AddListener(Listener fn) {
        m_listeners.push_back({++m_nextId, std::make_shared<const Listener>(std::move(fn))});
        return m_nextId;
    }
    void RemoveListener(std::uint32_t id) {
        std::erase_if(m_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    std::size_t listenerCount() const { return m_listeners.size(); }

    // Listeners may add or remove listeners while it runs, so it walks a snapshot. The
    // snapshot shares the listeners and keeps its room, so a press in play allocates nothing;
    // an Invoke from inside a listener of the same event takes a snapshot of its own.
    void Invoke(Args... args) const {
        if (m_invoking) {
            const std::vector<Entry> snapshot = m_listeners;
            Call(snapshot, args...);
            return;
        }
        m_invoking = true;
        m_snapshot = m_listeners;
        Call(m_snapshot, args...);
        m_snapshot.clear();
        m_invoking = false;
    }

private:
    struct Entry {
        std::uint32_t id;
        std::shared_ptr<const Listener> fn;
    };
    static void Call(const std::vector<Entry>& entries, Args... args) {
        for (const Entry& e : entries) {
            if (e.fn && *e.fn) (*e.fn)(args...);
        }
    }
    std::uint32_t m_nextId = 0;
    std::vector<Entry> m_listeners;
    mutable std::vector<Entry> m_snapshot;
    mutable bool m_invoking = false;
};

}  // namespace engine
