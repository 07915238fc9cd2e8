#pragma once

#include "core/prelude.h"

namespace core {

// The base of behaviours that keep one live instance: the one created last. A subclass that overrides
// onCreate calls this one first.
template <class T> class Singleton_ : public Behaviour {
public:
    // Tests false once that instance has been destroyed.
    static const Ref<T>& Ins() { return _instance; }

    void onCreate() override { _instance = static_cast<T*>(this); }

private:
    static inline Ref<T> _instance;
};

} // namespace core
