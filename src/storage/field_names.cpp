/*
 * Splits a ';'-separated field list into trimmed names.
 */
#include "storage/field_names.h"

#include "storage/value_text.h"

namespace torvix::storage {

std::vector<std::string_view> splitFieldNames(std::string_view names) {
    // The views point into the caller's string, which has to outlive the result.
    std::vector<std::string_view> parts;
    while (!names.empty()) {
        const std::size_t semicolon = names.find(';');
        const std::string_view part = trimBlanks(names.substr(0, semicolon));
        // Blank and empty parts are dropped, so "A; ;B;" gives A and B.
        if (!part.empty()) parts.push_back(part);
        if (semicolon == std::string_view::npos) break;
        names.remove_prefix(semicolon + 1);
    }
    return parts;
}

}  // namespace torvix::storage
