/*
 * Reads script lines leniently and checks them late: Read accepts a line with gaps, and the error
 * comes when an operation needs the missing field.
 */
#include "core/content/Plot.h"

#include <fmt/core.h>

#include "engine/io/JsonReader.h"
#include "engine/runtime/Strings.h"

namespace Tandrel::Content {
namespace {

// The result refers into the plot itself, so it holds only while that plot lives and the field is
// unchanged.
const std::string& Required(const Plot& plot, const std::optional<std::string>& field, std::string_view name) {
    if (!field) throw std::runtime_error(fmt::format("Plot {} has no {}", plot.id, name));
    return *field;
}

}  // namespace

void Plot::Read(const JsonReader& json) {
    json.Field("id", id);
    json.Field("Type", Type);
    json.Field("Expression", Expression);
    json.Field("Actor", Actor);
    json.Field("Line", Line);
}

bool Plot::IsType(std::string_view kind) const {
    return EqualsIgnoreCase(Required(*this, Type, "Type"), kind);
}

bool Plot::IsActor(std::string_view name) const {
    return EqualsIgnoreCase(Speaker(), name);
}

const std::string& Plot::Speaker() const {
    return Required(*this, Actor, "Actor");
}

const std::string& Plot::Text() const {
    return Required(*this, Line, "Line");
}

std::vector<std::string> Plot::Words() const {
    return Split(Text(), ' ');
}

// For the line "Move left 2" the verb is "move" and the last word is "2". An empty line gives an
// empty verb, and a leading blank does too.
std::string Plot::Verb() const {
    return ToLower(Words().front());
}

// A blank at the end of the line makes this empty, since the cut after it leaves an empty word.
std::string Plot::LastWord() const {
    return Words().back();
}

}  // namespace Tandrel::Content
