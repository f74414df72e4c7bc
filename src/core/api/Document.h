#pragma once

#include <string>

namespace Tandrel {
class JsonReader;
}

namespace Tandrel::Api {

/// A record that the server keeps under an id. Its public fields are its JSON keys; a text that is absent is empty.
class Document {
public:
    virtual ~Document() = default;

    void Read(const JsonReader& json);
    /// Drops what the document holds, but never its id.
    virtual void Dispose() = 0;

    std::string _id;
};

}  // namespace Tandrel::Api
