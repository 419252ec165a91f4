#pragma once
// A list of callbacks a widget raises (click, value changed, tween finished). Listeners are
// called in the order they were added; one added or removed during a call takes effect from
// the next call, so a click handler may freely rewire its own button.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    std::uint32_t AddListener(Listener fn) {
        m_listeners.push_back({++m_nextId, std::move(fn)});
        return m_nextId;
    }
    void RemoveListener(std::uint32_t id) {
        std::erase_if(m_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    std::size_t listenerCount() const { return m_listeners.size(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = m_listeners;
        for (const Entry& e : snapshot) {
            if (e.fn) e.fn(args...);
        }
    }

private:
    struct Entry {
        std::uint32_t id;
        Listener fn;
    };
    std::uint32_t m_nextId = 0;
    std::vector<Entry> m_listeners;
};

}  // namespace engine
