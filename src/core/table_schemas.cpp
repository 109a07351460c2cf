/*
 * Each function returns a fresh list of the stored fields of one table, in file order, ready to
 * create that table. Only string fields are given a nonzero size. comments() is the only list that
 * also sets the fourth FieldDef value, true on both of its fields.
 */
#include "core/table_schemas.h"

namespace torvix::core::schemas {

using storage::DataType;

// Seventeen fields; catalogue_merge looks up sixteen of them by name and keys records by
// PRODUCTID, so a renamed field here changes what the merge finds.
std::vector<storage::FieldDef> catalogue() {
    return {
        {"PRODUCTID", DataType::Integer},       {"GOSTPRODUCT", DataType::String, 20},
        {"COUNTRYID", DataType::Integer},       {"GROUPID", DataType::String, 63},
        {"NAMEPRODUCT", DataType::String, 150}, {"PRICEPRODUCT", DataType::Float},
        {"MPRICEPRODUCT", DataType::Float},     {"LPRICEPRODUCT", DataType::Float},
        {"HAVEPRODUCT", DataType::String, 5},   {"VEIGHT", DataType::Float},
        {"BAMOUNTPRODUCT", DataType::Integer},  {"CANSPLITPRODUCT", DataType::SmallInt},
        {"SNAMEGROUP", DataType::String, 25},   {"SNAMECOUNTRY", DataType::String, 40},
        {"DELTAPRODUCT", DataType::SmallInt},   {"PRIMENYAEMOST", DataType::String, 30},
        {"OUTLET", DataType::SmallInt},
    };
}

// COMMENT's size of 700 is what the merge cuts a server comment to before comparing it with the
// stored text.
std::vector<storage::FieldDef> comments() {
    return {{"PRODUCTID", DataType::Integer, 0, true}, {"COMMENT", DataType::String, 700, true}};
}

// NAMEPRODUCT here holds 100 characters, against 150 in catalogue().
std::vector<storage::FieldDef> orders() {
    return {
        {"IDD", DataType::Integer},
        {"PRODUCTID", DataType::Integer},
        {"NAMEPRODUCT", DataType::String, 100},
        {"AMOUNTORDER", DataType::Float},
        {"TIP", DataType::Integer},
        {"ID_POST", DataType::Integer},
        {"ID_POK", DataType::Integer},
        {"ID_ORD", DataType::Integer},
        {"SOST", DataType::Integer},
        {"DATA", DataType::Integer},
        {"CENA", DataType::Float},
        {"SUMMA", DataType::Currency},
        {"DATAOTPR", DataType::Integer},
        {"VES", DataType::Float},
        {"KOL", DataType::Float},
        {"KOMENT", DataType::String, 200},
        {"VID", DataType::SmallInt},
    };
}

// Twenty fields, some with mixed-case names; table_files::hasField matches names without regard to
// case.
std::vector<storage::FieldDef> settings() {
    return {
        {"ID", DataType::Integer},
        {"NAME", DataType::String, 700},
        {"TIP", DataType::Integer},
        {"LOGIN", DataType::String, 64},
        {"ACCOUNT", DataType::String, 100},
        {"STATUS", DataType::Integer},
        {"PASSWORD", DataType::String, 20},
        {"ID_ACCOUNT", DataType::Integer},
        {"ID_POSTAVSHIK", DataType::Integer},
        {"KOD", DataType::Integer},
        {"DATAPRICE", DataType::Integer},
        {"ID_TP", DataType::Integer},
        {"NAME0", DataType::String, 100},
        {"Telefon", DataType::String, 40},
        {"Email", DataType::String, 40},
        {"KontLico", DataType::String, 40},
        {"Adres", DataType::String, 40},
        {"MngrName", DataType::String, 40},
        {"MngrTelefon", DataType::String, 40},
        {"MngrEmail", DataType::String, 40},
    };
}

std::vector<storage::FieldDef> managers() {
    return {{"ID", DataType::Integer},
            {"NAME", DataType::String, 700},
            {"TIP", DataType::Integer},
            {"MAIL", DataType::String, 40},
            {"TELEFON", DataType::String, 30}};
}

// The four balance and movement fields use Currency, the other numbers Integer.
std::vector<storage::FieldDef> settlements() {
    return {
        {"ID", DataType::Integer},      {"DT", DataType::Integer},      {"NACHOST", DataType::Currency},
        {"PRIHOD", DataType::Currency}, {"RASHOD", DataType::Currency}, {"KONOST", DataType::Currency},
        {"ID_POST", DataType::Integer}, {"ID_POK", DataType::Integer},  {"KOMENT", DataType::String, 100},
    };
}

// The Graphic field comes first in file order both here and in promotions(), which differ only in
// Name's size.
std::vector<storage::FieldDef> brands() {
    return {{"Img", DataType::Graphic}, {"Id", DataType::Integer}, {"Name", DataType::String, 40}};
}

std::vector<storage::FieldDef> promotions() {
    return {{"Img", DataType::Graphic}, {"Id", DataType::Integer}, {"Name", DataType::String, 500}};
}

std::vector<storage::FieldDef> orderProperties() {
    return {{"ID_ORD", DataType::Integer}, {"DT", DataType::Integer}, {"KMNT", DataType::String, 200}};
}

}  // namespace torvix::core::schemas
