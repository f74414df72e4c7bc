#pragma once

#include "story/player/StoryHandler.h"

namespace Tandrel::Story {

class UIMessenger;

/// Opens and closes the chat of a "@messenger" scene.
class MessengerHandler : public SceneSingleton<MessengerHandler> {
public:
    void BindFields(Binder& binder) override;
    void OnCreate() override;

private:
    void OnPlotExecute(const Plot& plot);
    Fire Execute(Plot plot);
    Task<> Open(std::string name);
    Task<> Close(int plotId);

    /// Where the chat goes: under the narrator's window and the settings button, unlike the registry's other pop-ups.
    Ref<Object> m_messengerLayer;
    Ref<UIMessenger> m_messenger;
};

}  // namespace Tandrel::Story
