/*
 * Fills a story's row, showing the id where the name is empty and taking the time from the id
 * itself.
 */
#include "library/UIStory.h"

#include "core/api/MongoUtil.h"
#include "engine/runtime/Binder.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Text.h"

namespace Tandrel::Library {

void UIStory::BindFields(Binder& binder) {
    binder.Field("m_storyId", m_storyId);
    binder.Field("m_time", m_time);
}

void UIStory::Init(DocumentPtr story) {
    UIDocument::Init(story);
    m_storyId->SetText(story->name.empty() ? story->_id : story->name);
    const std::tm made = Api::MongoUtil::GetDateTimeFromObjectId(story->_id);
    // Hours 0 and 12 both show as 12, and 13 as 1: (13 + 11) % 12 + 1 = 1.
    m_time->SetText(fmt::format("{}:{:02}:{:02} {}", (made.tm_hour + 11) % 12 + 1, made.tm_min, made.tm_sec,
                                made.tm_hour < 12 ? "AM" : "PM"));
}

}  // namespace Tandrel::Library
