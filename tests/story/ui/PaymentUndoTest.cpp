#include "support/ShopTest.h"

namespace Tandrel {
namespace {

constexpr std::string_view kSpend = "gems?action=spend";
constexpr std::string_view kUnheard = "hear back from your wallet";

enum class Window { Choice, Chat, Style };

struct Case {
    Window window;
    /// How the first copy of the paid option's spend fares: `LoseReply` makes it and loses the reply, and an error page
    /// stands for one that never reached the server.
    Fault firstCopy;
    bool isOverALink;
};

constexpr std::string_view kOffer = R"(
    @choice | creates a1 20 Paid
    @choice | creates a2 0 Free
    @choice | shows
    @Choice | a1
    Ben     | Inside.
    @story  | ends
    @Choice | a2
    Ben     | Outside.
)";

constexpr std::string_view kWardrobe = R"(
    @clothes | creates gala /Gown 4 20 Gown&Grand.
    @clothes | creates plain /Gown 1 0 Plain&It will do.
    @clothes | shows
    @Clothes | gala
    Player   | Inside.
    @story   | ends
    @Clothes | plain
    Player   | Outside.
)";

/// A paid option, answer or style whose payment goes unheard, and then the free one at the same line.
class PaymentUndoTest : public ShopTest, public testing::WithParamInterface<Case> {
protected:
    PaymentUndoTest() : ShopTest(Options()) {}
    static Drive::Driver::Options Options() {
        Drive::Driver::Options options;
        if (GetParam().isOverALink) options.link.emplace();
        return options;
    }
    Window Where() const { return GetParam().window; }

    void PlayOffer() {
        if (Where() == Window::Style) return Play(kWardrobe);
        Play(std::string(Where() == Window::Chat ? "@messenger | texts Ben" : "@tag | top") + std::string(kOffer));
        OpenOffer();
    }
    void OpenOffer() {
        if (Where() == Window::Chat) Tap("m_inputfieldButton");
        StepUntil([&] { return CanTap(Where() == Window::Chat ? "choiceBtn" : "buyBtn"); }, "the offer");
    }
    void TakePaid() { Where() == Window::Style ? Tap("buyBtn") : Choose("Paid"); }
    void TakeFree() {
        if (Where() != Window::Style) return Choose("Free");
        Tap("m_selRightStyleBtn");
        Tap("buyBtn");
    }
};

TEST_P(PaymentUndoTest, TakingAnotherOptionGivesBackWhatTheUnheardPaymentTook) {
    PlayOffer();
    const int gems = ServerWallet().gems;
    ASSERT_EQ(Gems(), gems);
    m_server->Fail(std::string(kSpend), GetParam().firstCopy);
    TakePaid();
    DismissNotice(kUnheard);
    m_server->Clear();

    TakeFree();
    StepUntil([&] { return SeesText("Outside."); }, "the other branch");
    // Time for what is under way to land, and more for a busy machine.
    StepSeconds(3);
    for (int looks = 0; looks < 20 && (ServerWallet().gems != gems || Gems() != gems); ++looks) Step();
    EXPECT_EQ(ServerWallet().gems, gems);
    EXPECT_EQ(Gems(), gems);
}

std::string NameOf(const testing::TestParamInfo<Case>& info) {
    const char* windows[] = {"Choice", "Chat", "Style"};
    return std::string(windows[static_cast<int>(info.param.window)]) +
           (info.param.firstCopy == Fault::LoseReply ? "Lost" : "NeverArrived") +
           (info.param.isOverALink ? "OverALink" : "");
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const Window window : {Window::Choice, Window::Chat, Window::Style}) {
        for (const Fault firstCopy : {Fault::LoseReply, Fault::ErrorPage}) {
            for (const bool isOverALink : {false, true}) cases.push_back({window, firstCopy, isOverALink});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Story, PaymentUndoTest, testing::ValuesIn(Cases()), NameOf);

}  // namespace
}  // namespace Tandrel
