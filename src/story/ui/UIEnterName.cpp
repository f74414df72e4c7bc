/*
 * Lets the reader type a name or take a random suggestion, and saves it under the book's key. A
 * valid name is stored and the canvas hidden; a refused one leaves the canvas up and shows a toast
 * for a while. WaitForConfirmation watches only the canvas, so hiding it in another way ends the
 * wait too, with nothing stored.
 */
#include "story/ui/UIEnterName.h"

#include <algorithm>
#include <array>

#include "core/app/AudioManager.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Binder.h"
#include "engine/runtime/Random.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "story/player/StoryHandler.h"
#include "story/player/StoryKeys.h"

namespace Tandrel::Story {
namespace {

// A blank field is filled from this list and then checked like typed text, so each entry has to
// pass IsValidName.
constexpr std::array kDefaultNameData{"Amelia",  "Elizabeth", "Scarlett", "Layla",   "Aurora",   "Willow",   "Claire",
                                      "Delilah", "Chloe",     "Crystal",  "Sophie",  "Janice",   "Jasmine",  "Zoe",
                                      "Yuki",    "Valerie",   "Ashley",   "Rebecca", "Iris",     "Olivia",   "Chenoa",
                                      "Jenny",   "Brianna",   "Yvonne",   "Holly",   "Samantha", "Angel",    "Jessica",
                                      "Nova",    "Tiffany",   "Ivana",    "Erin",    "Sabrina",  "Cecillia", "Amber"};
constexpr std::size_t kShortestName = 3;
constexpr std::size_t kLongestName = 12;
constexpr double kToastSeconds = 5;

bool IsValidName(const std::string& name) {
    // Only unaccented letters pass: "Mary Ann" is refused for its space, and "Al" for having fewer
    // than 3 letters.
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    return name.size() >= kShortestName && name.size() <= kLongestName && std::ranges::all_of(name, isLetter);
}

}  // namespace

void UIEnterName::BindFields(Binder& binder) {
    binder.Field("m_inputfield", m_inputfield);
    binder.Field("m_inputfieldPlaceHolder", m_inputfieldPlaceHolder);
    binder.Field("uiEnterNameCanvas", uiEnterNameCanvas);
    binder.Field("incorrectInputToast", incorrectInputToast);
}

void UIEnterName::ListOperations(Operations& operations) {
    operations.Add("OnConfirmButtonPressed", this, &UIEnterName::OnConfirmButtonPressed);
    operations.Add("ButtonRandomizeName", this, &UIEnterName::ButtonRandomizeName);
    operations.Add("ShowInputKeyboard", this, &UIEnterName::ShowInputKeyboard);
}

void UIEnterName::OnCreate() {
    instance = this;
    m_inputfield->characterLimit = static_cast<int>(kLongestName);
    m_inputfield->onValueChanged.Add(this, &UIEnterName::CheckingInputKey);
    // Gives a first suggestion, which a confirmation with a blank field relies on.
    ButtonRandomizeName();
    EnableUIEnterNameCanvas(false);
}

Task<> UIEnterName::WaitForConfirmation() {
    try {
        // The canvas has to be shown before this is awaited, or the condition already holds. An
        // error ends the wait as well and is only logged.
        co_await Until([this] { return !uiEnterNameCanvas->IsActive(); });
    } catch (const std::exception& error) {
        Log::Error("UI enter name error: {}", error.what());
    }
}

void UIEnterName::OnConfirmButtonPressed() {
    // Trim serves this test alone: a field of spaces takes the suggestion, while " Zoe" keeps its
    // space and is refused below.
    if (Trim(m_inputfield->GetText()).empty()) m_inputfield->SetText(defaultPlayerName);
    if (!IsValidName(m_inputfield->GetText())) {
        // A second toast routine would be cut short when the first one hides the shared object.
        if (!isToastRuning) Start(IncorrectInputToast());
        return;
    }
    App::AudioManager::instance->PlayOneShot("adorable");
    // Stored before the canvas hides, since that is what releases WaitForConfirmation.
    Preferences::SetString(Keys::PlayerName(StoryHandler::Of(*this)->bookId), m_inputfield->GetText());
    EnableUIEnterNameCanvas(false);
}

void UIEnterName::ButtonRandomizeName() {
    const std::string previous = defaultPlayerName;
    // Draws until the name differs from the last one, so the list needs at least two different
    // names for the loop to end.
    while (defaultPlayerName == previous) {
        defaultPlayerName = kDefaultNameData[Random::Range(0, static_cast<int>(kDefaultNameData.size()))];
    }
    m_inputfieldPlaceHolder->SetText(defaultPlayerName);
}

void UIEnterName::ShowInputKeyboard() const {
    m_inputfield->Activate();
}

Routine UIEnterName::IncorrectInputToast() {
    isToastRuning = true;
    incorrectInputToast->SetActive(true);
    co_await Seconds(kToastSeconds);
    incorrectInputToast->SetActive(false);
    isToastRuning = false;
}

}  // namespace Tandrel::Story
