#include "engine/EngineCatalog.h"

#include "engine/audio/AudioSource.h"

namespace Tandrel {

void AddEngineTypes(Catalog& catalog) {
    catalog.Add<AudioSource>();
    catalog.AddElement("Screen", {});
    catalog.AddElement("Object", {});
    catalog.AddElement("Component", {.isAttachment = true});
    catalog.AddElement("AudioSource", {{"AudioSource"}, true});
}

}  // namespace Tandrel
