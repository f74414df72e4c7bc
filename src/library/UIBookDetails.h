#pragma once

#include <memory>
#include <string>

#include "core/app/BookDetailsView.h"
#include "engine/graphics/Sprite.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Task.h"
#include "engine/runtime/Template.h"

namespace Tandrel {
class Button;
class Image;
class Text;
}  // namespace Tandrel

namespace Tandrel::Content {
class ChapterList;
}

namespace Tandrel::Library {

class Toast;
class UIStoryList;

/// The pop-up between a book's card and the chapter screen: the chapter to read next, the favourite and restart
/// buttons, and Play, which takes the ticket. `BookOpener` makes a new one each time.
class UIBookDetails : public Component, public App::BookDetailsView {
public:
    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnDestroy() override { ClearUIStoryList(); }

    /// Comes before `Init`.
    void AssignMaxChapter(int num) { m_maxChapterIndex = num; }
    /// Makes the book the current one of the reading context. A built-in book has no `list`.
    void Init(std::shared_ptr<Content::ChapterList> list, std::string bookId);
    void AddHashTag(const std::string& hashTagID) const;
    void ResetUIData(int number) override;

    void OnClick_AddMyFavouriteList();
    void OnClick_RestartBtn() const;
    Fire OnPlayButtonClicked();
    void OnChapterButtonClicked() const {}
    void TestSkipToChapter(int num) const;

private:
    int ChapterToPlay() const;
    void CloseOtherBook() const;
    void ShowPlayLabel();
    void ShowHashtagLine() const;
    void ShowFavouriteIcon() const;
    void ShowDescription() const;
    void ClearUIStoryList();

    std::string TicketKey() const;
    bool NeedsTicket() const;
    void OfferTickets() const;
    /// The stored player had to sign in through that provider again, which failed. The next Play tries it again;
    /// the panel's other way is a new guest in that player's place, who then plays.
    void ShowLoginFailed(const std::string& provider);
    Fire PlayAsGuest();
    /// Each gives false, having told the reader why, when the chapter cannot start.
    Task<bool> CheckTickets();
    Task<bool> AwaitStory();
    /// With the waiting sign up until the server answers, or `until`.
    Task<bool> SpendTicket(double until);

    std::shared_ptr<Content::ChapterList> m_chapterList;
    std::string m_bookId;
    int m_chapterIndex = 1;
    int m_maxChapterIndex = 0;
    Ref<Text> m_chapterTitleText;
    Ref<Text> m_bookTitleText;
    Ref<Text> m_hashTagsText;
    Ref<Image> m_favouriteIcon;
    SpritePtr m_doneSprite;
    SpritePtr m_notDoneSprite;
    Ref<Text> m_chapterDesc;
    /// The book's own text, which the cards of a server's book fill in after `Init`.
    std::vector<Ref<Object>> m_bookText;
    /// Whether Play resumes a chapter that was left half-read.
    bool m_isContinueStory = false;
    Ref<Text> m_playText;
    Ref<Object> m_playTicketIcon;
    Ref<Button> m_playButton;
    Ref<Toast> m_addedToast;
    Ref<Toast> m_removedToast;
    Template m_iappackPopup;
    Ref<UIStoryList> m_uIStoryList;
};

}  // namespace Tandrel::Library
