/*
 * Fills a catalog in two passes: first the engine's component types, then the element names
 * together with the components each one brings. Canvas elements go through a helper of their own,
 * so that they all get a RectTransform. The element tables name components by plain strings, which
 * the compiler does not check against the types.
 */
#include "engine/EngineCatalog.h"

#include "engine/audio/AudioSource.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/Trail.h"
#include "engine/graphics/skeleton/SkeletonAnimation.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Tandrel {
namespace {

void AddCanvasElements(Catalog& catalog) {
    // RectTransform goes in front of whatever is listed, so "InputField" ends up with
    // RectTransform, Text and InputField, and "Panel" with RectTransform alone.
    const auto add = [&catalog](std::string name, std::vector<std::string> components) {
        components.insert(components.begin(), "RectTransform");
        catalog.AddElement(std::move(name), {.components = std::move(components), .takesShorthands = true});
    };
    for (const char* name : {"Panel", "Row", "Column", "Grid"}) add(name, {});
    for (const char* name : {"Canvas", "Image", "Text", "Button", "Toggle", "Slider", "Popup"}) add(name, {name});
    add("Scroll", {"ScrollView"});
    add("InputField", {"Text", "InputField"});

    // A shorthand is tied to a component, not to an element. The elements added above opt in
    // through `takesShorthands`.
    for (const char* attribute : {"sprite", "fill", "border", "glow"}) catalog.AddShorthand(attribute, "Image");
    for (const char* attribute : {"text", "key"}) catalog.AddShorthand(attribute, "Text");
}

}  // namespace

void AddEngineTypes(Catalog& catalog) {
    catalog.Add<AudioSource>();
    catalog.Add<Animator, Camera, ParticleSystem, SkeletonAnimation, SpriteRenderer, Trail>();
    catalog.Add<BoxCollider, Button, Canvas, CanvasGroup, EventTrigger, Image, InputField, Popup, RectTransform,
                ScrollView, Slider, Text, Toggle, View>();

    for (const char* name : {"Screen", "Object"}) catalog.AddElement(name, {});
    // The outer braces are the element's description and the inner ones its component list. These
    // elements get no RectTransform and do not ask for shorthands.
    for (const char* name : {"Camera", "ParticleSystem", "SkeletonAnimation", "SpriteRenderer", "Trail"}) {
        catalog.AddElement(name, {{name}});
    }
    catalog.AddElement("Component", {.isAttachment = true});
    for (const char* name : {"Animator", "AudioSource", "BoxCollider", "CanvasGroup", "EventTrigger", "View"}) {
        catalog.AddElement(name, {.components = {name}, .isAttachment = true});
    }
    AddCanvasElements(catalog);
}

}  // namespace Tandrel
