#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/field_def.h"
#include "storage/store_field.h"

// The descriptor section of a table image: one text per field,
// "origin.name t[digits][~default~extra]", each ended by 0x12, the section by 0x14.
namespace torvix::storage::descriptors {

inline constexpr char kDescriptorEnd = 0x12;
inline constexpr char kSectionEnd = 0x14;

// Parses at most `count` descriptors; nullopt for an empty or malformed one.
std::optional<std::vector<TStoreField>> parse(std::string_view section, std::size_t count);
std::string write(const std::vector<TStoreField>& fields);
TStoreField fromDefinition(const FieldDef& definition);

}  // namespace torvix::storage::descriptors
