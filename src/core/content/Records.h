#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/api/Document.h"

/// The catalogue's small records: those that others embed, and the rows of the home screen.
namespace Tandrel::Content {

struct NamedDocument : Api::Document {
    void Read(const JsonReader& json);
    void Dispose() override { name.clear(); }

    std::string name;
};

struct Category : NamedDocument {};
struct Author : NamedDocument {};
struct Hashtag : NamedDocument {};

/// Its name is "Draft", "New", "PickUp" or that of a view-count badge.
struct Status : NamedDocument {
    void Read(const JsonReader& json);

    bool published = false;
};

struct CostType : Api::Document {
    void Read(const JsonReader& json);
    void Dispose() override {}

    int index = 0;
};

struct BookRow : Api::Document {
    void Read(const JsonReader& json);
    void Dispose() override;

    /// A shelf without a name shows its category's.
    std::optional<std::string> name;
    /// Its place among the rows.
    int index = 0;
    /// The ids of its books.
    std::vector<std::string> books;
    bool isShowing = false;
};

struct CategorisedRow : BookRow {
    void Read(const JsonReader& json);
    void Dispose() override;

    std::optional<Category> category;
};

struct Banner : BookRow {};
struct Bookshelf : CategorisedRow {};
struct Library : CategorisedRow {};

struct PlotData {
    std::string type;
    std::string actor;
    std::string line;
};

}  // namespace Tandrel::Content
