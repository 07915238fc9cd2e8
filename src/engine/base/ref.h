#pragma once

#include <memory>
#include <stdexcept>
#include <type_traits>

namespace engine {

enum class Life { Alive, Destroyed, Freed };

// Something that a Ref can watch.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *life_ = Life::Freed; }

    bool alive() const { return *life_ == Life::Alive; }

protected:
    void markDestroyed() { *life_ = Life::Destroyed; }

private:
    template <class> friend class Ref;
    std::shared_ptr<Life> life_ = std::make_shared<Life>(Life::Alive);
};

// The only way to keep a node or behaviour beyond the current call. It tests false from the moment the
// object is destroyed. The object may still be reached until that frame ends; after that, and through an
// empty Ref, access throws, which abandons the running callback with an error line.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object) {
        if (object)
            life_ = static_cast<const Object*>(object)->life_;
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(U& object) : Ref(static_cast<T*>(&object)) {}

    explicit operator bool() const { return life_ && *life_ == Life::Alive; }
    T* get() const { return *this ? object_ : nullptr; }
    T& operator*() const {
        if (!life_ || *life_ == Life::Freed)
            throw std::logic_error("use of an object that is gone");
        return *object_;
    }
    T* operator->() const { return &**this; }
    bool operator==(const Ref& other) const { return get() == other.get(); }

private:
    T* object_ = nullptr;
    std::shared_ptr<Life> life_;
};

} // namespace engine
