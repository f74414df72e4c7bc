#pragma once

#include <vector>

#include "engine/graphics/Sprite.h"
#include "story/player/StoryHandler.h"

namespace Tandrel {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace Tandrel

namespace Tandrel::Story {

/// Shows the icon and text of a "@tips" line until the reader taps. It lives with the chapter screen.
class TipsHandler : public Component {
public:
    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnCreate() override;

private:
    void OnPlotExecute(const Plot& plot);
    Task<> ShowTip(Plot plot);
    Routine IEFading(bool _isFadeIn);
    void ButtonNextPlot();

    std::vector<SpritePtr> allTipIcons;
    Ref<Image> tipIcon;
    Ref<Text> tipContent;
    Ref<CanvasGroup> tipCG;
    Ref<Button> nextPlotButton;
};

}  // namespace Tandrel::Story
