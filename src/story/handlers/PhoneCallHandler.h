#pragma once

#include <string>

#include "story/player/StoryHandler.h"

namespace Tandrel::Story {

class UIPhoneCall;

/// Starts and ends the call of a "@phone call" scene. The call view moves the story on when the reader answers.
class PhoneCallHandler : public SceneSingleton<PhoneCallHandler> {
public:
    void BindFields(Binder& binder) override;
    void OnCreate() override;

private:
    void OnPlotExecute(const Plot& plot);
    Fire Execute(Plot plot);
    void SetInCall(bool isInCall) const;

    Ref<UIPhoneCall> m_phoneCall;
};

}  // namespace Tandrel::Story
