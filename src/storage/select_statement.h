#pragma once

#include <string>
#include <vector>

#include "storage/store_condition.h"
#include "storage/store_parser.h"

namespace torvix::storage {

enum class ColumnKind { Field, QuotedText, Number, AllFields, Count, Sum, Max, Min, Avg, GroupField };

struct TStoreQColumn {
    std::string tableAlias;  // empty: the first source
    std::string fieldName;   // or the text of a quoted-text or number column
    std::string resultName;  // the AS name, empty when none
    ColumnKind kind = ColumnKind::Field;

    bool isAggregate() const {
        return kind == ColumnKind::Count || kind == ColumnKind::Sum || kind == ColumnKind::Max ||
               kind == ColumnKind::Min || kind == ColumnKind::Avg;
    }
};

struct TStoreQSource {
    std::string tableName;
    std::string alias;  // the name itself when no alias is written
};

struct GroupField {
    std::string tableAlias;
    std::string fieldName;
};

struct SelectStatement {
    bool distinct = false;
    std::vector<TStoreQColumn> columns;
    std::vector<TStoreQSource> sources;
    std::vector<TStoreCField> conditions;
    std::vector<GroupField> groupFields;
};

// Parses a SELECT statement from its tokens; throws StoreError with the
// query language's messages. Columns and group fields named in GROUP BY are
// marked as group fields.
SelectStatement parseSelect(const std::vector<Token>& tokens);

}  // namespace torvix::storage
