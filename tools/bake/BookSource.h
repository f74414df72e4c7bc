#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Tandrel::Bake {

/// A book as its folder in content/books describes it.
struct BookSource {
    struct Chapter {
        std::string title;
        std::string desc;
        std::string script;
    };

    static BookSource Read(const std::filesystem::path& folder);

    bool IsBuiltIn() const { return id.find("Offline") != std::string::npos; }

    std::filesystem::path folder;
    std::string id;
    std::string title;
    std::string desc;
    std::string author;
    std::string category;
    std::string status;
    std::vector<std::string> hashtags;
    /// The figure of each name in the scripts.
    std::map<std::string, std::string> cast;
    /// The folder name of the book that this one translates, whose commands it runs; empty for an original.
    std::string original;
    std::vector<Chapter> chapters;
};

}  // namespace Tandrel::Bake
