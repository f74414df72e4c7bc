/*
 * Turns type information into readable names and uses them in the error for a dead or unset `Ref`.
 */
#include "engine/runtime/Ref.h"

#include <cstdlib>
#include <stdexcept>

#include <cxxabi.h>
#include <fmt/core.h>

#include "engine/runtime/Strings.h"

namespace Tandrel {

std::string FullTypeName(const std::type_info& type) {
    // The demangler allocates with malloc, so the name is released with `free`. It gives null on
    // failure, and the raw name is used then.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    return ReplaceAll(name ? name.get() : type.name(), "::", ".");
}

std::string TypeName(const std::type_info& type) {
    const std::string name = FullTypeName(type);
    // The search for the last dot starts at the "<", so dots in template arguments do not count:
    // "Tandrel.Ref<Tandrel.Object>" gives "Ref<Tandrel.Object>".
    return name.substr(name.rfind('.', name.find('<')) + 1);
}

void ThrowDeadRef(const std::type_info& refType, bool wasSet) {
    throw std::runtime_error(
        fmt::format("A {} was used, but {}", TypeName(refType), wasSet ? "its target is destroyed" : "it is not set"));
}

}  // namespace Tandrel
