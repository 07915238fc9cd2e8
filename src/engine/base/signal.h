#pragma once

#include "engine/base/ref.h"

#include <functional>
#include <vector>

namespace engine {

using Action = std::function<void()>;

// A list of listeners, called in the order they were connected. Listeners may connect, clear or destroy
// anything while the signal is being emitted.
template <class... Args> class Signal {
public:
    using Listener = std::function<void(Args...)>;

    // The listener ends with `owner`.
    void connect(const Object& owner, Listener listener) {
        std::erase_if(slots_, [](const Slot& slot) { return slot.ended(); });
        slots_.push_back({std::move(listener), &owner, true});
    }
    // The listener lasts as long as the signal.
    void connect(Listener listener) { slots_.push_back({std::move(listener), nullptr, false}); }
    void clear() { slots_.clear(); }
    bool connected() const { return !slots_.empty(); }

    void emit(Args... args) const {
        for (const Slot& slot : std::vector<Slot>(slots_))
            if (!slot.ended())
                slot.listener(args...);
    }

private:
    struct Slot {
        Listener listener;
        Ref<const Object> owner;
        bool owned;
        bool ended() const { return owned && !owner; }
    };
    std::vector<Slot> slots_;
};

} // namespace engine
