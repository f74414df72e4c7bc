#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/runtime/Ref.h"

namespace Tandrel {

/// A list of callbacks, called in the order in which they were added. It may gain and lose subscribers while it is
/// being raised (a new one waits for the next time), and it drops those whose owner is destroyed. An error in a
/// callback reaches whoever raised the event, and the later callbacks are not called.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(const Args&...)>;

    /// Adds a member function of `owner`, or any callable that is good for as long as `owner` lives.
    template <class Owner, class Function>
    void Add(Owner* owner, Function function) {
        if constexpr (std::is_member_function_pointer_v<Function>) {
            Insert({owner, true, [owner, function](const Args&... args) { (owner->*function)(args...); }});
        } else {
            Insert({owner, true, std::move(function)});
        }
    }

    /// Adds a callable that stays for as long as the event does.
    void Add(Callback callback) { Insert({nullptr, false, std::move(callback)}); }

    void Remove(const Entity* owner) {
        Drop([owner](const Subscriber& subscriber) { return subscriber.isOwned && subscriber.owner.Get() == owner; });
    }

    void Clear() {
        Drop([](const Subscriber&) { return true; });
    }

    bool HasSubscribers() const {
        if (!m_subscribers) return false;
        for (const auto& subscriber : *m_subscribers) {
            if (subscriber->IsWanted()) return true;
        }
        return false;
    }

    void operator()(const Args&... args) const {
        const auto subscribers = m_subscribers;
        if (!subscribers) return;
        for (const auto& subscriber : *subscribers) {
            if (subscriber->IsWanted()) subscriber->callback(args...);
        }
    }

private:
    struct Subscriber {
        Ref<const Entity> owner;
        bool isOwned = false;
        Callback callback;
        bool isRemoved = false;

        bool IsWanted() const { return !isRemoved && (!isOwned || owner); }
    };
    using List = std::vector<std::shared_ptr<Subscriber>>;

    /// The list is replaced and never changed, so a raise in progress keeps the one that it began with.
    void Insert(Subscriber added) {
        auto list = m_subscribers ? std::make_shared<List>(*m_subscribers) : std::make_shared<List>();
        std::erase_if(*list, [](const auto& subscriber) { return !subscriber->IsWanted(); });
        list->push_back(std::make_shared<Subscriber>(std::move(added)));
        m_subscribers = std::move(list);
    }

    template <class Predicate>
    void Drop(Predicate matches) {
        if (!m_subscribers) return;
        for (const auto& subscriber : *m_subscribers) subscriber->isRemoved |= matches(*subscriber);
    }

    std::shared_ptr<const List> m_subscribers;
};

}  // namespace Tandrel
