/*
 * Drives the style window from the first look to the line that a pick leads to. One suite, run for
 * both kinds of book, browses, is refused the dearest look and buys another. The other holds
 * single cases: a restart just after paying, payments that fail before or after the spend, and
 * skin and hair in turn. The payment tests compare gems before and after, so a look charged twice
 * would show.
 */
#include <nlohmann/json.hpp>

#include "core/account/AccountHandler.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Strings.h"
#include "support/Interceptor.h"
#include "support/StageTest.h"

namespace Tandrel {
namespace {

// A row gives the marker, the skin part, its number, the price and the texts. `gala /Gown 4 15
// Gown&Grand.` thus shows skin clothes4 for 15 gems, labelled "Gown" with the comment "Grand.";
// what follows a second `&` is not shown.
constexpr std::string_view kWardrobe = R"(
    @clothes | creates plain /Gown 1 0 Plain  dress&It will do.&Dropped
    @clothes | creates gala /Gown 4 15 Gown&Grand.
    @clothes | creates crown /Gown 3 9000 Crown jewels&
    @clothes | shows
    @Clothes | plain
    Player   | Plain it is.
    @Clothes | gala
    Player   | Gala it is.
)";
constexpr const char* kSpend = "gems?action=spend";
constexpr const char* kUnheard = "hear back from your wallet";

class StyleWindowTest : public BothStagesTest {
protected:
    // Joins position, label, price and the Player's skin, so one comparison covers both the window
    // and the preview. A look without a gem badge reads "free".
    std::string Shown() {
        return fmt::format("{} | {} | {} | {}", TextOf("choiceText"), TextOf("commentText"),
                           Sees("gemBg") ? TextOf("gemCostText") : "free", Figure("Player")->GetSkeleton().SkinName());
    }
    int Stored(const std::string& suffix) const { return Preferences::GetInt(m_book.id + suffix); }
};

TEST_P(StyleWindowTest, TheReaderBrowsesARingAndBuysALook) {
    Play(kWardrobe, GetParam());
    StepUntil([&] { return CanTap("buyBtn"); }, "the window");
    const int gems = Gems();
    EXPECT_EQ(Shown(), "CHOICE (1/3) | Plain  dress | free | clothes1");
    EXPECT_EQ(TextOf("selfCommentText"), "It will do.");
    EXPECT_FALSE(Sees("m_selLeftStyleBtn"));

    Tap("m_selRightStyleBtn");
    EXPECT_FALSE(CanTap("buyBtn"));
    EXPECT_EQ(Shown(), "CHOICE (2/3) | Gown | 15 | clothes4");
    EXPECT_TRUE(OnStage<ParticleSystem>("style")->IsPlaying());
    // From 2 of 3, two taps lead by way of 3 back to 1, and one to the left from there to 3 again.
    for (int tap = 0; tap < 2; ++tap) Tap("m_selRightStyleBtn");
    EXPECT_EQ(TextOf("choiceText"), "CHOICE (1/3)");
    EXPECT_FALSE(OnStage<ParticleSystem>("style")->IsPlaying());
    Tap("m_selLeftStyleBtn");
    EXPECT_EQ(Shown(), "CHOICE (3/3) | Crown jewels | 9000 | clothes3");

    Tap("buyBtn");
    DismissRefusal();
    Tap("m_selLeftStyleBtn");
    Tap("buyBtn");
    AwaitLine("Gala it is.");
    EXPECT_EQ(Gems(), gems - 15);
    EXPECT_EQ(LookOf("Player"), "BODY0 hair0 clothes4");
    EXPECT_EQ(Stored("/Gown"), 4);
    EXPECT_EQ(Stored("_StyleSave_gala"), 4);
    EXPECT_EQ(Stored("/SkinChoice_crown_3"), 0);
    // Rows count from 0: three looks, the `shows` row, then the row after the marker `gala`. The
    // markers in rows 4 and 6 are not in the list.
    EXPECT_THAT(ExecutedLines(), testing::ElementsAre(0, 1, 2, 3, 7));

    std::vector<std::string> reports;
    for (const nlohmann::json& event : Game().TakeEvents()) {
        if (Contains(event["name"].get<std::string>(), "Style")) reports.push_back(event["name"]);
    }
    EXPECT_EQ(reports.size(), 3u) << "two uses and one purchase";
}

INSTANTIATE_TEST_SUITE_P(Books, StyleWindowTest, BothKinds(), testing::PrintToStringParamName());

class StylePickTest : public StageTest {};

TEST_F(StylePickTest, ALookIsKeptFromTheMomentThatItIsPaidFor) {
    Play(kWardrobe);
    const int gems = Gems();
    Tap("m_selRightStyleBtn");
    Tap("buyBtn");
    // Waits for the gems alone and not for the next line, so the restart tests what was saved with
    // the payment itself.
    StepUntil([&] { return Gems() < gems; }, "the payment");

    Restart();
    OpenChapter();
    Tap("m_selRightStyleBtn");
    EXPECT_TRUE(Sees("gemPaid"));
    Tap("buyBtn");
    AwaitLine("Gala it is.");
    EXPECT_EQ(Gems(), gems - 15);
}

TEST_F(StylePickTest, WithoutAnAnswerTheReaderIsToldWhyAndALookIsPaidForOnceInAll) {
    Play(kWardrobe);
    const int gems = Gems();
    Interceptor requests(*Game().LocalServer());
    requests.Fail("GET /users/", Fault::Refuse);
    Tap("m_selRightStyleBtn");
    Tap("buyBtn");
    // Nothing was sent to spend.
    DismissNotice("so nothing was charged");
    EXPECT_EQ(requests.Count(kSpend), 0u);

    requests.Clear();
    // Now the server charges 15 and the reply is lost. The next tap must settle that same payment,
    // so the total stays 15 and not 30.
    requests.Fail(std::string(kSpend), Fault::LoseReply);
    Tap("buyBtn");
    DismissNotice(kUnheard);
    EXPECT_FALSE(Sees("closeGemsBtn"));
    requests.Clear();
    Tap("buyBtn");
    AwaitLine("Gala it is.");
    EXPECT_EQ(Gems(), gems - 15);
}

TEST_F(StylePickTest, APaymentWithoutAnAnswerEndsUnheardAfterItsTimeAndALateReplyChangesNothing) {
    Play(kWardrobe);
    const int gems = Gems();
    Interceptor requests(*Game().LocalServer());
    const std::size_t spends = requests.Count(kSpend);
    requests.Hold(kSpend);
    Tap("m_selRightStyleBtn");
    Tap("buyBtn");
    const double tapped = Clock::RealTime();
    // One second short of the deadline the window must still be waiting; `AwaitAfter` then accepts
    // the notice from the deadline up to a second later.
    StepSeconds(Account::AccountHandler::kPaymentSeconds - 1);
    EXPECT_TRUE(SeesText("Reaching your wallet"));
    EXPECT_FALSE(CanTap("buyBtn") || CanTap("m_selLeftStyleBtn") || CanTap("m_selRightStyleBtn"));
    AwaitAfter(
        tapped, Account::AccountHandler::kPaymentSeconds, [&] { return SeesText(kUnheard); }, "the notice");
    EXPECT_EQ(requests.Count(kSpend), spends + 1) << "nothing but the deadline ends the attempt on its way";
    DismissNotice(kUnheard);
    EXPECT_FALSE(SeesText("Reaching your wallet"));
    requests.Clear();
    StepSeconds(2);
    EXPECT_EQ(requests.Count(kSpend), spends + 1) << "no attempt after the deadline";
    EXPECT_EQ(Line(), 3);

    Tap("buyBtn");
    AwaitLine("Gala it is.");
    EXPECT_EQ(Gems(), gems - 15) << "charged once in all";
}

TEST_F(StylePickTest, SkinColourIsPickedInCloseUpAndHairEndsThat) {
    Play(R"(
        @skincolor | creates skin /Skin 1 0 Fair&Pale.
        @skincolor | creates skin /Skin 4 0 Deep&Rich.
        @skincolor | shows
        @SkinColor | skin
        @hair      | creates unmarked /Hair 3 0 Ponytail&High.
        @hair      | shows
        Player     | Done.
    )");
    Tap("m_selRightStyleBtn");
    Tap("buyBtn");
    // Row 5 is the hair's `shows` row: both skins share one marker, in row 3, and row 4 creates
    // the hair.
    StepUntil([&] { return Line() == 5; }, "the hair");
    EXPECT_LT(Camera::Main()->orthographicSize, Camera::kRestingSize);
    Tap("buyBtn");
    At("Done.", [] { EXPECT_EQ(LookOf("Player"), "BODY4 hair3 "); });
    StepSeconds(0.5);
    EXPECT_EQ(Camera::Main()->orthographicSize, Camera::kRestingSize);
    // The look "unmarked" has no marker row, so the story logs that and goes on with the next row.
    EXPECT_TRUE(WasLogged("Plot[5]: there is no marker"));
}

}  // namespace
}  // namespace Tandrel
