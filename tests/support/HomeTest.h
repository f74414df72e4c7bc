#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/GameTest.h"
#include "support/Interceptor.h"

namespace Tandrel {

/// The whole game with the real catalogue, in which every served chapter is two lines long.
class HomeTest : public GameTest {
protected:
    static constexpr auto kGales = "6761a0000000000000000001";
    static constexpr auto kWaltz = "6761a0000000000000000002";
    static constexpr auto kVows = "6761a0000000000000000003";
    static constexpr auto kDraft = "6761a0000000000000000009";

    explicit HomeTest(Drive::Driver::Options options = {});

    /// From a launch to the bare home page, with the wallet that a player starts with.
    void GoHome();
    /// Quits, and leaves the next launch to the caller. The rules for requests are dropped.
    void PrepareRelaunch();
    /// Quits, starts again and goes home.
    void Relaunch();
    /// Taps the book's card, and waits until its details can be used.
    void OpenBook(std::string_view card);
    void ChooseLanguage(std::string_view choice);

    Interceptor& Requests() { return *m_requests; }
    /// The player's balance on the server.
    int Tickets();
    /// The topmost visible object that matches. Throws when there is none.
    Drive::Seen Look(std::string_view target);
    /// The names of an object's active children, seen or not.
    static std::vector<std::string> ChildrenOf(const Object& parent);

private:
    void ShortenChapters();

    std::optional<Interceptor> m_requests;
};

}  // namespace Tandrel
