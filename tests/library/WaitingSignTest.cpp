#include <algorithm>

#include "core/app/MultiLanguageManager.h"
#include "core/app/PreferenceKeys.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Image.h"
#include "server/Message.h"
#include "support/ShopTest.h"

namespace Tandrel::Library {
namespace {

constexpr auto kSign = "waitingSign";
constexpr auto kChatHint = "m_touchChoiceTips";

const std::string kWardrobe = R"(
    @clothes | creates plain /Gown 1 0 Plain&It will do.
    @clothes | creates gala /Gown 4 15 Gown&Grand.
    @clothes | shows
    @Clothes | plain
    @Clothes | gala
)";

enum class Screen { Choice, Chat, Style, Exchange };

struct Case {
    Screen screen;
    Vec2 size;
};

/// A payment held on its way from each of the screens that take one, on phones of other shapes than the usual.
class WaitingSignTest : public ShopTest, public testing::WithParamInterface<Case> {
protected:
    WaitingSignTest() : ShopTest({.size = GetParam().size}) {}

    bool IsChat() const { return GetParam().screen == Screen::Chat; }

    /// Opens the screen and taps its payment, which the server holds.
    void Pay() {
        switch (GetParam().screen) {
            case Screen::Choice: Play("@tag | top" + kPaidOrFree); return PayForOption();
            case Screen::Chat:
                Play("@messenger | texts Ben" + kPaidOrFree);
                Tap("m_inputfieldButton");
                return PayForOption();
            case Screen::Style:
                Play(kWardrobe);
                Tap("m_selRightStyleBtn");
                return PayAt("buyBtn", kGemSpend);
            case Screen::Exchange:
                // Past the first run, whose offer of a first story would stand in the way.
                Preferences::SetInt(App::Keys::kIsFirstPlay, 1);
                Arrive();
                Tap("m_coinBtn");
                return PayAt("exchangeSingleBtn", kCoinSpend);
        }
    }
    void PayForOption() {
        StepUntil([&] { return CanTap(IsChat() ? "choiceBtn" : "buyBtn"); }, "the options");
        HoldAndRefuse(kGemSpend);
        Choose("Paid");
    }
    void PayAt(std::string_view button, std::string_view spend) {
        StepUntil([&] { return CanTap(button); }, button);
        StepSeconds(1);
        HoldAndRefuse(spend);
        Tap(button);
    }
    void HoldAndRefuse(std::string_view spend) {
        m_server->Answer(std::string(spend), Server::RefusalReply({Server::kConflict}));
        m_server->Hold(std::string(spend));
    }

    /// In window pixels, so that the sign does not seem to sit on what it leaves uncovered.
    static constexpr float kRoom = 12;

    struct Mark {
        /// Whether the sign, with room around it, meets the mark. It may stand within a bordered box, clear of its
        /// edge.
        bool IsCoveredBy(const Rect& sign) const {
            const Rect room = sign.Expanded({kRoom, kRoom});
            if (room.Intersection(rect).IsEmpty()) return false;
            const bool isInside = rect.origin.x <= room.origin.x && rect.origin.y <= room.origin.y &&
                                  room.End().x <= rect.End().x && room.End().y <= rect.End().y;
            return !isBorder || !isInside;
        }

        std::string path;
        Rect rect;
        bool isBorder = false;
    };

    /// What the sign must leave uncovered: each name, title and bordered box of the screen in front.
    std::vector<Mark> Marks() {
        constexpr std::string_view kScreens[] = {"UIChoiceWindow", "UIPopupMessenger", "UICharacterStyleWindow",
                                                 "UIPopupExchange"};
        const std::string front = "/" + std::string(kScreens[static_cast<int>(GetParam().screen)]);
        const std::string title = App::MultiLanguageManager::Translate("Exchange_Title");
        std::vector<Mark> marks;
        for (const Drive::Seen& seen : Game().Tree()) {
            const std::string path = "/" + seen.object->Path();
            if (path.find(front) == std::string::npos) continue;
            const Ref<Image> image = seen.object->GetComponent<Image>();
            const bool isNamed = seen.Matches("m_targetNameLabel") || seen.Matches("commentText") ||
                                 seen.Matches("choiceText") || seen.Label() == title;
            if (isNamed) marks.push_back({seen.object->Path(), seen.rect});
            if (image && image->border.IsVisible()) marks.push_back({seen.object->Path(), seen.rect, true});
        }
        return marks;
    }
};

TEST_P(WaitingSignTest, TheSignCoversNoNameTitleOrBorderAndTheChatPromisesNoTapMeanwhile) {
    // Spanish, whose sign is the widest.
    Preferences::SetInt("LanguageIndex", 2);
    Pay();
    StepUntil([&] { return Sees(kSign); }, "the sign");
    StepSeconds(0.5);
    const auto tree = Game().Tree();
    const auto found = std::ranges::find_if(tree, [](const Drive::Seen& seen) { return seen.Matches(kSign); });
    ASSERT_NE(found, tree.end());
    const Rect sign = found->rect;
    for (const Mark& mark : Marks()) EXPECT_FALSE(mark.IsCoveredBy(sign)) << mark.path << " is covered";
    EXPECT_FALSE(Sees(kChatHint));

    m_server->Release();
    if (GetParam().screen == Screen::Exchange) return Tap("noticeOkBtn");
    DismissRefusal();
    StepUntil([&] { return CanTap(IsChat() ? "choiceBtn" : "buyBtn"); }, "the options back");
    EXPECT_EQ(Sees(kChatHint), IsChat());
}

std::string NameOf(const testing::TestParamInfo<Case>& info) {
    constexpr const char* kNames[] = {"Choice", "Chat", "Style", "Exchange"};
    return fmt::format("{}{}x{}", kNames[static_cast<int>(info.param.screen)], info.param.size.x, info.param.size.y);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WaitingSignTest,
                         testing::Values(Case{Screen::Choice, {1080, 1440}}, Case{Screen::Choice, {1080, 2520}},
                                         Case{Screen::Chat, {1080, 1440}}, Case{Screen::Chat, {1080, 2520}},
                                         Case{Screen::Style, {1080, 1440}}, Case{Screen::Style, {1080, 2520}},
                                         Case{Screen::Exchange, {1080, 1440}}, Case{Screen::Exchange, {1080, 2520}}),
                         NameOf);

}  // namespace
}  // namespace Tandrel::Library
