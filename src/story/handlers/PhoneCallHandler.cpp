/*
 * Runs the call view from "@phone call" lines. The verb decides the path: "ends" closes the view
 * and moves the story on from here, while "dials" and "from" open it and leave the next step to
 * the view. SetInCall changes the dialog type and the view's visibility together, so the two stay
 * in step.
 */
#include "story/handlers/PhoneCallHandler.h"

#include "engine/runtime/Binder.h"
#include "engine/runtime/Random.h"
#include "story/handlers/DialogHandler.h"
#include "story/handlers/GameAndEndHandler.h"
#include "story/handlers/IconHandler.h"
#include "story/ui/UIPhoneCall.h"

namespace Tandrel::Story {
namespace {

constexpr int kShortestPickUp = 3;
constexpr int kLongestPickUp = 4;

// A third word sets the time, so "dials Ann 2.5" gives 2.5. Without one a whole number is drawn,
// with Range called on 3 and 5.
float PickUpTime(const std::vector<std::string>& words) {
    if (words.size() > 2) return ParseFloat(words[2]);
    return static_cast<float>(Random::Range(kShortestPickUp, kLongestPickUp + 1));
}

}  // namespace

void PhoneCallHandler::BindFields(Binder& binder) {
    binder.Field("m_phoneCall", m_phoneCall);
}

void PhoneCallHandler::OnCreate() {
    m_phoneCall->SetActive(false);
    StoryHandler::Subscribe(this, &PhoneCallHandler::OnPlotExecute);
}

void PhoneCallHandler::OnPlotExecute(const Plot& plot) {
    if (plot.Actor && plot.IsActor("@phone call")) Execute(plot);
}

// The plot is taken by value so that the coroutine's own copy outlives the caller's reference
// while Dials is awaited.
Fire PhoneCallHandler::Execute(Plot plot) {
    const std::string verb = plot.Verb();
    if (verb == "ends") {
        SetInCall(false);
        StoryHandler::Advance(*this);
    }
    // "ends" also leaves here, its work being done above.
    if (verb != "dials" && verb != "from") co_return;

    SetInCall(true);
    m_phoneCall->ChangeProfilePic(GameAndEndHandler::instance->iconHandler->icon);
    const std::vector<std::string> words = plot.Words();
    const std::string name = DialogHandler::ContactName(words.at(1));
    if (verb == "from") co_return m_phoneCall->ReceiveCallFrom(name);
    co_await m_phoneCall->Dials(name, PickUpTime(words));
}

void PhoneCallHandler::SetInCall(bool isInCall) const {
    using enum DialogHandler::DialogType;
    DialogHandler::Instance()->dialogType = isInCall ? PHONE_CALL : NORMAL;
    m_phoneCall->SetActive(isInCall);
}

}  // namespace Tandrel::Story
