/*
 * Looks up a chapter's lines, treating absent lines and fields as mismatches, and indexes an
 * actor's texts on the first search for that actor.
 */
#include "story/player/Script.h"

#include <algorithm>

#include "engine/runtime/Strings.h"

namespace Tandrel::Story {

bool Script::HasActor(int index, std::string_view actor) const {
    const Plot* plot = At(index);
    return plot && plot->Actor && plot->IsActor(actor);
}

bool Script::IsCommand(int index, std::string_view word) const {
    return HasActor(index, word) && At(index)->Type && At(index)->IsCommand();
}

bool Script::IsBlank(int index) const {
    const Plot* plot = At(index);
    return plot && plot->Type && plot->Type->empty();
}

const Plot* Script::Find(std::string_view actor, std::string_view line, int startFrom) const {
    // The entry stays even when the actor has no lines, so a failed search does not scan the
    // script again.
    const auto [entry, isNew] = m_places.try_emplace(ToLower(actor));
    PlacesByText& byText = entry->second;
    for (int index = 0; isNew && index < Size(); ++index) {
        if (HasActor(index, actor) && m_plots[index].Line) byText[ToLower(m_plots[index].Text())].push_back(index);
    }

    const auto places = byText.find(ToLower(line));
    if (places == byText.end()) return nullptr;
    // Positions were added in ascending order, as the binary search needs: of 4, 9 and 20, a start
    // from 5 gives 9.
    const auto place = std::lower_bound(places->second.begin(), places->second.end(), startFrom);
    return place == places->second.end() ? nullptr : At(*place);
}

}  // namespace Tandrel::Story
