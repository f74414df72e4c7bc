#pragma once

#include "core/utility/SceneSingleton.h"

namespace Tandrel::Story {

struct CharacterStyle;

/// Lets the reader browse and pick a style.
class UICharacterStyleWindow : public SceneSingleton<UICharacterStyleWindow> {
public:
    void OnStyleCreated(const CharacterStyle&) {}
};

}  // namespace Tandrel::Story
