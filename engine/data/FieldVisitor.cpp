/*
 * Turns a runtime type into its short name, demangling on the first request and answering later
 * ones from a map.
 */
#include "FieldVisitor.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <typeindex>

namespace bloom::detail {

std::string_view ShortTypeName(const std::type_info& t) {
    // Names are few and live for the program; keep each once.
    static std::map<std::type_index, std::string> names;
    auto it = names.find(t);
    if (it != names.end()) return it->second;
    int status = 0;
    // The demangler mallocs its result, hence free.
    std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && raw ? raw.get() : t.name();
    size_t cut = full.rfind("::");
    // Map nodes never move, so returned views stay valid; "bloom::BoxCollider" has cut 5 and keeps
    // from 7.
    return names.emplace(t, cut == std::string::npos ? full : full.substr(cut + 2)).first->second;
}

}  // namespace bloom::detail
