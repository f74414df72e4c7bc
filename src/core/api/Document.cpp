/*
 * Takes a record's id from its JSON key `_id`.
 */
#include "core/api/Document.h"

#include "engine/io/JsonReader.h"

namespace Tandrel::Api {

void Document::Read(const JsonReader& json) {
    json.Field("_id", _id);
}

}  // namespace Tandrel::Api
