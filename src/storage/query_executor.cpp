#include "storage/query_executor.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "storage/file_io.h"
#include "storage/held_files.h"
#include "storage/record_order.h"
#include "storage/record_values.h"
#include "storage/store_error.h"
#include "storage/store_query.h"
#include "storage/store_session.h"
#include "storage/table_image.h"
#include "storage/value_text.h"
#include "storage/win1251_case.h"

namespace torvix::storage {
namespace {

// One source of the statement (a file or a shared dataset) while the query runs.
struct TStoreQTable {
    std::string name;
    std::string alias;
    std::string path;  // empty for a shared dataset
    std::string image;
    std::unique_ptr<TStoreCursor> loaded;
    std::shared_ptr<const TStoreCursor> held;  // an open table's unchanged copy of the file
    const TStoreCursor* cursor = nullptr;
    bool origin = false;
    std::vector<TStoreCField> rowConditions;

    // Whether the records come from reading the file (else from a dataset
    // or from a table that holds the file).
    bool readsFile() const { return !path.empty() && held == nullptr; }

    int field(const std::string& fieldName) const {
        const int index = cursor->fieldIndex(fieldName);
        if (index < 0) throw StoreError("Field " + fieldName + " is not found in table " + name);
        return index;
    }
};

// One result column.
struct TStoreQField {
    int table = -1;  // -1 for quoted-text and number columns
    int sourceField = -1;
    ColumnKind kind = ColumnKind::Field;
    std::string constant;
    TStoreField result;
};

struct TStoreQJoin {
    int left = 0;
    int right = 0;
    std::vector<int> leftFields;
    std::vector<int> rightFields;
    bool outer = false;
};

int compareKeys(const unsigned char* a, const TStoreCursor& ca, const std::vector<int>& fa,
                const unsigned char* b, const TStoreCursor& cb, const std::vector<int>& fb) {
    for (std::size_t i = 0; i < fa.size(); ++i) {
        const int r = record::compareAcross(a, ca.fields()[fa[i]], b, cb.fields()[fb[i]], false);
        if (r != 0) return r;
    }
    return 0;
}

// Copies a value between records of different layouts; types are equal or
// share their stored form (AutoInc and Integer).
void copyAcross(unsigned char* destination, const TStoreField& to, const unsigned char* source,
                const TStoreField& from) {
    if (isFixedSize(to.type) && to.slotSize == from.slotSize && isFixedSize(from.type)) {
        std::memcpy(destination + to.offset, source + from.offset, to.slotSize);
    } else if (!isFixedSize(to.type) && !isFixedSize(from.type)) {
        record::setBytes(destination, to, record::bytesAt(source, from));
    } else {
        record::assign(destination, to, record::valueAt(source, from));
    }
}

// An aggregate without a name of its own is named after its field: "Sum_PRICE".
std::string defaultResultName(ColumnKind kind, const std::string& fieldName) {
    static const std::pair<ColumnKind, const char*> kPrefixes[] = {{ColumnKind::Count, "Count_"},
                                                                   {ColumnKind::Sum, "Sum_"},
                                                                   {ColumnKind::Max, "Max_"},
                                                                   {ColumnKind::Min, "Min_"},
                                                                   {ColumnKind::Avg, "Avg_"}};
    for (const auto& [prefixed, prefix] : kPrefixes) {
        if (prefixed == kind) return prefix + fieldName;
    }
    return fieldName;
}

class SelectRun {
public:
    SelectRun(const SelectStatement& statement, const QueryContext& context)
        : statement_(statement), context_(context) {}

    std::unique_ptr<TStoreCursor> run() {
        grouping_ =
            statement_.distinct ||
            std::any_of(statement_.columns.begin(), statement_.columns.end(), [](const TStoreQColumn& c) {
                return c.isAggregate() || c.kind == ColumnKind::GroupField;
            });
        openSources();
        planColumns();
        planConditions();
        planJoins();
        loadTables();
        return execute();
    }

private:
    // --- Planning --------------------------------------------------------

    int tableOf(const std::string& alias, const std::string& fieldName) const {
        if (alias.empty()) return 0;  // the first source in FROM order
        for (std::size_t i = 0; i < tables_.size(); ++i) {
            if (win1251::equalNoCase(tables_[i].alias, alias)) return static_cast<int>(i);
        }
        throw StoreError("Field " + alias + "." + fieldName + " is not belong to any table in FROM part");
    }

    void openSources() {
        for (const TStoreQSource& source : statement_.sources) tables_.push_back(openSource(source));
        // Rows start from the origin table when there is one, else from the first source.
        order_.clear();
        for (std::size_t i = 0; i < tables_.size(); ++i) {
            if (tables_[i].origin) order_.push_back(static_cast<int>(i));
        }
        for (std::size_t i = 0; i < tables_.size(); ++i) {
            if (!tables_[i].origin) order_.push_back(static_cast<int>(i));
        }
    }

    TStoreQTable openSource(const TStoreQSource& source) {
        TStoreQTable table;
        table.name = source.tableName;
        table.alias = TStoreParser::isValidIdentifier(source.alias) ? source.alias : "XXX";
        if (const TStoreDataset* shared = sharedDataset(table.alias)) {
            table.cursor = &shared->cursor();  // throws when the dataset is closed
        } else {
            table.path = tablePath(source.tableName);
            useHeldCopy(table);
            if (table.held == nullptr) readHeader(table);
        }
        table.origin =
            !grouping_ && context_.hasUniqueFields && win1251::equalNoCase(table.alias, context_.origin);
        return table;
    }

    // The open dataset the query was given under the alias; the last one when several.
    const TStoreDataset* sharedDataset(const std::string& alias) const {
        const TStoreDataset* shared = nullptr;
        if (context_.datasets == nullptr) return shared;
        for (const TQueryDataset& item : *context_.datasets) {
            if (item.dataset != nullptr && win1251::equalNoCase(item.alias, alias)) shared = item.dataset;
        }
        return shared;
    }

    // A name without a folder is in the database folder; without ".d" when that is how it exists.
    std::string tablePath(const std::string& tableName) const {
        const bool absolute = std::filesystem::path(files::toPath(tableName)).is_absolute();
        std::string path = absolute ? tableName : context_.databasePath + tableName;
        if (!files::exists(path)) path += ".d";
        return path;
    }

    // Every file of the query opens with the query's password (then the session's).
    image::LoadOptions loadOptions() const {
        image::LoadOptions options;
        options.resolvePassword = [this](unsigned char(&keyBlock)[kKeyBlockSize], std::string& opened) {
            return TStoreSession::instance().resolvePassword(keyBlock, context_.password, opened);
        };
        return options;
    }

    // Takes the records an open table holds of the file, when reading the
    // file would give the same: it is as the table last read or wrote it,
    // and the query could open it without asking for a password.
    void useHeldCopy(TStoreQTable& table) const {
        auto held = HeldFiles::instance().find(table.path);
        if (!held) return;
        const auto& known = TStoreSession::instance().passwords();
        const bool opens = held->password.empty() || held->password == context_.password ||
                           std::binary_search(known.begin(), known.end(), held->password);
        if (!opens) return;
        table.held = std::move(held->records);
        table.cursor = table.held.get();
    }

    void readHeader(TStoreQTable& table) {
        // A directory (also what a name cut short by a zero byte can lead to) is no table.
        auto bytes = files::readAll(table.path);
        if (!bytes) throw StoreError("Error opening file " + table.path);
        table.image = std::move(*bytes);
        image::LoadOptions options = loadOptions();
        options.headerOnly = true;
        // The header ends within the first bytes: key block, counts and at most 100000 of descriptors.
        constexpr std::size_t kLongestHeader = 5 + kKeyBlockSize + 12 + 100000;
        image::LoadResult header = image::load(table.image.substr(0, kLongestHeader), options);
        if (header.cursor == nullptr) throw StoreError("Error opening table: " + header.message);
        table.loaded = std::move(header.cursor);
        table.cursor = table.loaded.get();
    }

    // A name already given to an earlier column gets "_1"; should that be
    // taken as well, the next free number, so every result field keeps a name
    // of its own. Names are only ever added, so the numbers below the last
    // one given for a name stay taken and the search goes on from there.
    std::string uniqueResultName(const std::string& name) {
        if (takenNames_.insert(win1251::upper(name)).second) return name;
        int& next = nextNumber_[win1251::upper(name)];
        while (true) {
            std::string candidate = name + "_" + std::to_string(++next);
            if (takenNames_.insert(win1251::upper(candidate)).second) return candidate;
        }
    }

    void addField(TStoreQField field, const std::string& name, FieldType type, int declaredLength,
                  const std::string& origin) {
        field.result.name = uniqueResultName(name);
        field.result.origin = origin;
        field.result.type = type == FieldType::AutoInc ? FieldType::Integer : type;
        field.result.declaredLength = static_cast<std::uint16_t>(declaredLength);
        fields_.push_back(std::move(field));
    }

    void planColumns() {
        for (const TStoreQColumn& column : statement_.columns) {
            if (column.kind == ColumnKind::QuotedText || column.kind == ColumnKind::Number) {
                planConstant(column);
            } else if (column.kind == ColumnKind::AllFields) {
                planAllFields(column);
            } else {
                planField(column);
            }
        }
    }

    // A quoted text or a number: the same value in every row.
    void planConstant(const TStoreQColumn& column) {
        const std::string& name = column.resultName.empty() ? column.fieldName : column.resultName;
        if (grouping_) notGrouped(column, name);
        TStoreQField field;
        field.kind = column.kind;
        field.constant = column.fieldName;
        const bool text = column.kind == ColumnKind::QuotedText;
        const int length = static_cast<int>(std::min<std::size_t>(column.fieldName.size(), 0xFFFF));
        const FieldType type = !text                          ? FieldType::Double
                               : length <= kMaxSmallStrLength ? FieldType::SmallStr
                                                              : FieldType::String;
        addField(std::move(field), name, type, text ? length : 0, "XXX");
    }

    // "*" or "alias.*": every field of the table under its own name.
    void planAllFields(const TStoreQColumn& column) {
        const int table = tableOf(column.tableAlias, column.fieldName);
        const std::vector<TStoreField>& sourceFields = tables_[table].cursor->fields();
        for (std::size_t i = 0; i < sourceFields.size(); ++i) {
            const TStoreField& source = sourceFields[i];
            TStoreQField field;
            field.table = table;
            field.kind = statement_.distinct ? ColumnKind::GroupField : ColumnKind::Field;
            field.sourceField = static_cast<int>(i);
            if (grouping_ && field.kind != ColumnKind::GroupField) notGrouped(column, source.name);
            addField(std::move(field), source.name, source.type, source.declaredLength, source.origin);
        }
    }

    // One field of a table, as it is or in an aggregate.
    void planField(const TStoreQColumn& column) {
        TStoreQField field;
        field.kind = column.kind;
        field.table = tableOf(column.tableAlias, column.fieldName);
        const TStoreQTable& table = tables_[field.table];
        field.sourceField = table.field(column.fieldName);
        const TStoreField& source = table.cursor->fields()[field.sourceField];
        const std::string name =
            column.resultName.empty() ? defaultResultName(column.kind, source.name) : column.resultName;
        if (statement_.distinct && field.kind == ColumnKind::Field) field.kind = ColumnKind::GroupField;
        if (grouping_ && field.kind == ColumnKind::Field) notGrouped(column, name);
        const bool count = field.kind == ColumnKind::Count;
        addField(std::move(field), name, count ? FieldType::Integer : source.type,
                 count ? 0 : source.declaredLength, source.origin);
    }

    [[noreturn]] void notGrouped(const TStoreQColumn& column, const std::string& resultName) const {
        const std::string alias =
            column.tableAlias.empty() ? statement_.sources.front().alias : column.tableAlias;
        throw StoreError("Field " + alias + "." + resultName +
                         " is not in GROUP BY clause or in aggregate function");
    }

    void planConditions() {
        for (const TStoreCField& condition : statement_.conditions) {
            const int left = tableOf(condition.leftQualifier, condition.leftName);
            tables_[left].field(condition.leftName);
            // A field on the right without alias belongs to the first source, as on the left.
            const bool rightIsField =
                condition.rightKind == TokenKind::Identifier || !condition.rightQualifier.empty();
            const int right = rightIsField ? tableOf(condition.rightQualifier, condition.rightText) : left;
            if (right == left) {
                if (condition.rightKind == TokenKind::Identifier) tables_[left].field(condition.rightText);
                tables_[left].rowConditions.push_back(condition);
                continue;
            }
            if (condition.op != CompareOp::Equal && condition.op != CompareOp::OuterJoin) {
                throw StoreError("Unsupported join type");
            }
            joinConditions_.push_back({left, tables_[left].field(condition.leftName), right,
                                       tables_[right].field(condition.rightText),
                                       condition.op == CompareOp::OuterJoin});
        }
    }

    void planJoins() {
        for (int table : order_) {
            while (const std::optional<int> other = nextPartner(table))
                joins_.push_back(takeJoin(table, *other));
        }
        if (joins_.size() + 1 != tables_.size()) {
            throw StoreError("Number of joins must be equal to number of tables minus one");
        }
    }

    // The table that the first join condition not yet planned links to `table`.
    std::optional<int> nextPartner(int table) const {
        auto first = std::find_if(joinConditions_.begin(), joinConditions_.end(), [&](const auto& j) {
            return j.leftTable == table || j.rightTable == table;
        });
        if (first == joinConditions_.end()) return std::nullopt;
        return first->leftTable == table ? first->rightTable : first->leftTable;
    }

    // Every condition between the two tables, taken out into one join.
    TStoreQJoin takeJoin(int table, int other) {
        TStoreQJoin join{table, other, {}, {}, false};
        for (auto it = joinConditions_.begin(); it != joinConditions_.end();) {
            const bool between = (it->leftTable == table && it->rightTable == other) ||
                                 (it->leftTable == other && it->rightTable == table);
            if (!between) {
                ++it;
                continue;
            }
            const bool leftIsTable = it->leftTable == table;
            join.leftFields.push_back(leftIsTable ? it->leftField : it->rightField);
            join.rightFields.push_back(leftIsTable ? it->rightField : it->leftField);
            join.outer = join.outer || it->outer;
            it = joinConditions_.erase(it);
        }
        return join;
    }

    // --- Execution -------------------------------------------------------

    // Keys a table's records must carry to be kept while it loads.
    struct KeyFilter {
        int field = -1;
        std::vector<std::int64_t> keys;  // sorted
    };

    // The starting table and its key field, the partner table and its key field.
    struct SemiJoin {
        int start;
        int startField;
        int other;
        int otherField;
    };

    // The first join, when it is inner on one whole-number key each side:
    // the records the rows start from that have no partner would be dropped
    // by it, so they need not be taken at all. Files are then read partners
    // first and the starting file keeps only the records whose key a partner
    // holds; records held in memory are found through their key index.
    // Either way the rows and their order are those of the join.
    std::optional<SemiJoin> semiJoin() const {
        if (joins_.empty()) return std::nullopt;
        const TStoreQJoin& join = joins_.front();
        const int start = order_.front();
        if (join.outer || join.leftFields.size() != 1 || join.left != start) return std::nullopt;
        const SemiJoin semi{start, join.leftFields[0], join.right, join.rightFields[0]};
        if (!isWholeNumber(tables_[semi.start].cursor->fields()[semi.startField].type) ||
            !isWholeNumber(tables_[semi.other].cursor->fields()[semi.otherField].type)) {
            return std::nullopt;
        }
        return semi;
    }

    // The distinct keys of the records of a table that satisfy its row
    // conditions, sorted.
    std::vector<std::int64_t> keysOf(const TStoreQTable& table, int field) const {
        const TStoreField& key = table.cursor->fields()[field];
        std::vector<std::int64_t> keys;
        for (const unsigned char* record : recordsOf(table)) keys.push_back(record::integerAt(record, key));
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        return keys;
    }

    void loadTables() {
        const auto semi = semiJoin();
        const bool filesOnly = tables_.size() == 2 && tables_[0].readsFile() && tables_[1].readsFile();
        if (!semi || !filesOnly) {
            for (TStoreQTable& table : tables_) loadTable(table, nullptr);
            return;
        }
        loadTable(tables_[semi->other], nullptr);
        const KeyFilter filter{semi->startField, keysOf(tables_[semi->other], semi->otherField)};
        loadTable(tables_[semi->start], &filter);
    }

    void loadTable(TStoreQTable& table, const KeyFilter* keyFilter) {
        if (!table.readsFile()) return;
        image::LoadOptions options = loadOptions();
        ConditionList conditions(table.rowConditions, false);
        const bool testConditions = !table.origin && !table.rowConditions.empty();
        bool prepared = false;
        // The reader owns the record being tested: an error must not leave it
        // by an exception, or the record leaks. It is kept and thrown once the
        // reader is done.
        std::optional<StoreError> refused;
        if (testConditions || keyFilter != nullptr) {
            options.accept = [&](const TStoreCursor& cursor, const unsigned char* record) {
                if (refused) return false;
                if (keyFilter != nullptr &&
                    !std::binary_search(keyFilter->keys.begin(), keyFilter->keys.end(),
                                        record::integerAt(record, cursor.fields()[keyFilter->field]))) {
                    return false;
                }
                if (!testConditions) return true;
                try {
                    if (!prepared) {
                        conditions.prepare(cursor);
                        prepared = true;
                    }
                    return conditions.accepts(record);
                } catch (const StoreError& error) {
                    refused = error;
                    return false;
                }
            };
        }
        image::LoadResult result = image::load(std::move(table.image), options);
        if (refused) throw *refused;
        if (result.cursor == nullptr) throw StoreError("Error opening table: " + result.message);
        table.loaded = std::move(result.cursor);
        table.cursor = table.loaded.get();
    }

    // The live records of a table that satisfy its row conditions. A file
    // read here had them applied while it loaded; the origin table and
    // records held in memory are tested here.
    std::vector<const unsigned char*> recordsOf(const TStoreQTable& table) const {
        const bool testHere = (table.origin || !table.readsFile()) && !table.rowConditions.empty();
        ConditionList conditions(table.rowConditions, false);
        if (testHere) conditions.prepare(*table.cursor);
        std::vector<const unsigned char*> records;
        for (const RecordEntry* entry : table.cursor->records()) {
            if (entry->isLive() && (!testHere || conditions.accepts(entry->data)))
                records.push_back(entry->data);
        }
        return records;
    }

    // The records the rows start from. Held in memory and starting a
    // semi-join, only those whose key a partner holds are taken, in key
    // order and then in record order, as the join would have ordered them.
    std::vector<const unsigned char*> startRecords(int start) const {
        const TStoreQTable& table = tables_[start];
        const auto semi = semiJoin();
        if (table.readsFile() || !semi) return recordsOf(table);
        const bool testHere = !table.rowConditions.empty();
        ConditionList conditions(table.rowConditions, false);
        if (testHere) conditions.prepare(*table.cursor);
        const auto& index = table.cursor->integerIndex(semi->startField);
        const auto& entries = table.cursor->records();
        std::vector<const unsigned char*> records;
        auto at = index.begin();
        for (std::int64_t value : keysOf(tables_[semi->other], semi->otherField)) {
            at = std::lower_bound(at, index.end(), TStoreCursor::IntegerKey{value, 0});
            for (; at != index.end() && at->key == value; ++at) {
                const RecordEntry* entry = entries[at->position];
                if (entry->isLive() && (!testHere || conditions.accepts(entry->data)))
                    records.push_back(entry->data);
            }
        }
        return records;
    }

    std::unique_ptr<TStoreCursor> execute() {
        const std::size_t width = tables_.size();
        // A row holds one record per table, in FROM order; nullptr is a missing record.
        std::vector<const unsigned char*> rows;
        const int start = order_.front();
        for (const unsigned char* record : startRecords(start)) {
            rows.resize(rows.size() + width, nullptr);
            rows[rows.size() - width + start] = record;
        }
        std::vector<bool> joined(width, false);
        joined[start] = true;
        for (TStoreQJoin join : joins_) {
            if (!joined[join.left]) {
                std::swap(join.left, join.right);
                std::swap(join.leftFields, join.rightFields);
            }
            if (!joined[join.left] || joined[join.right]) {
                throw StoreError("Number of joins must be equal to number of tables minus one");
            }
            rows = merge(rows, join);
            joined[join.right] = true;
        }
        return buildResult(rows);
    }

    std::vector<const unsigned char*> merge(const std::vector<const unsigned char*>& rows,
                                            const TStoreQJoin& join) {
        const std::size_t width = tables_.size();
        const TStoreCursor& left = *tables_[join.left].cursor;
        const TStoreCursor& right = *tables_[join.right].cursor;
        std::vector<const unsigned char*> partners = recordsOf(tables_[join.right]);
        std::stable_sort(partners.begin(), partners.end(),
                         [&](const unsigned char* a, const unsigned char* b) {
                             return compareKeys(a, right, join.rightFields, b, right, join.rightFields) < 0;
                         });
        auto firstPartner = [&](const unsigned char* key) {
            return static_cast<std::size_t>(
                std::lower_bound(partners.begin(), partners.end(), key,
                                 [&](const unsigned char* partner, const unsigned char* k) {
                                     return compareKeys(partner, right, join.rightFields, k, left,
                                                        join.leftFields) < 0;
                                 }) -
                partners.begin());
        };
        auto leftRecord = [&](std::size_t row) { return rows[row * width + join.left]; };
        auto hasPartner = [&](const unsigned char* key) {
            const std::size_t at = firstPartner(key);
            return at < partners.size() &&
                   compareKeys(partners[at], right, join.rightFields, key, left, join.leftFields) == 0;
        };

        // An inner join drops the rows without partner, so they need not be
        // sorted: when a large table meets a few partners, only those rows are.
        std::vector<std::size_t> order;
        order.reserve(rows.size() / width);
        for (std::size_t row = 0; row < rows.size() / width; ++row) {
            const unsigned char* key = leftRecord(row);
            if (!join.outer && key != nullptr && !hasPartner(key)) continue;
            order.push_back(row);
        }
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            const unsigned char* ra = leftRecord(a);
            const unsigned char* rb = leftRecord(b);
            if (ra == nullptr || rb == nullptr) return ra != nullptr && rb == nullptr;
            return compareKeys(ra, left, join.leftFields, rb, left, join.leftFields) < 0;
        });

        std::vector<const unsigned char*> merged;
        merged.reserve(rows.size());
        std::size_t p = 0;
        for (std::size_t row : order) {
            const unsigned char* key = leftRecord(row);
            auto emit = [&](const unsigned char* partner) {
                merged.insert(merged.end(), rows.begin() + static_cast<std::ptrdiff_t>(row * width),
                              rows.begin() + static_cast<std::ptrdiff_t>((row + 1) * width));
                merged[merged.size() - width + join.right] = partner;
            };
            if (key == nullptr) {  // no left record after an outer join: the row stays as it is
                emit(nullptr);
                continue;
            }
            while (p < partners.size() &&
                   compareKeys(partners[p], right, join.rightFields, key, left, join.leftFields) < 0) {
                ++p;
            }
            std::size_t q = p;
            while (q < partners.size() &&
                   compareKeys(partners[q], right, join.rightFields, key, left, join.leftFields) == 0) {
                emit(partners[q++]);
            }
            if (q == p && join.outer) emit(nullptr);
        }
        return merged;
    }

    std::unique_ptr<TStoreCursor> buildResult(const std::vector<const unsigned char*>& rows) {
        std::vector<TStoreField> resultFields;
        for (const TStoreQField& f : fields_) resultFields.push_back(f.result);
        auto result = std::make_unique<TStoreCursor>(std::move(resultFields));
        const auto& out = result->fields();
        const std::size_t width = tables_.size();
        std::vector<unsigned char*> records;
        records.reserve(rows.size() / width);
        for (std::size_t row = 0; row < rows.size(); row += width) {
            unsigned char* record = result->newBuffer();
            for (std::size_t i = 0; i < fields_.size(); ++i) {
                const TStoreQField& f = fields_[i];
                if (f.table < 0) {
                    record::assignText(record, out[i], f.constant);
                    continue;
                }
                const unsigned char* source = rows[row + static_cast<std::size_t>(f.table)];
                if (source == nullptr || f.kind == ColumnKind::Count) continue;
                copyAcross(record, out[i], source, tables_[f.table].cursor->fields()[f.sourceField]);
            }
            records.push_back(record);
        }
        tables_.clear();  // the file tables are released here
        if (grouping_) records = group(*result, std::move(records));
        for (unsigned char* record : records) result->appendLoaded(record);
        return result;
    }

    std::vector<unsigned char*> group(TStoreCursor& result, std::vector<unsigned char*> records) {
        const auto& out = result.fields();
        std::vector<const TStoreField*> keys;
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            if (fields_[i].kind == ColumnKind::GroupField) keys.push_back(&out[i]);
        }
        const RecordOrder order(keys, false, false);
        std::stable_sort(records.begin(), records.end(), [&](const unsigned char* a, const unsigned char* b) {
            return order.compare(a, b) < 0;
        });
        std::vector<unsigned char*> kept;
        std::size_t start = 0;
        for (std::size_t i = 0; i < records.size(); ++i) {
            const bool last = i + 1 == records.size() || order.compare(records[i], records[i + 1]) != 0;
            if (!last) {
                mergeInto(records[i + 1], records[i], out);
                result.releaseBuffer(records[i]);
                continue;
            }
            const auto count = static_cast<std::int64_t>(i - start + 1);
            for (std::size_t f = 0; f < fields_.size(); ++f) {
                if (fields_[f].kind == ColumnKind::Count) record::setInteger(records[i], out[f], count);
                if (fields_[f].kind == ColumnKind::Avg && summable(out[f].type)) {
                    record::setFloat(records[i], out[f],
                                     record::floatAt(records[i], out[f]) / static_cast<double>(count));
                }
            }
            kept.push_back(records[i]);
            start = i + 1;
        }
        return kept;
    }

    static bool summable(FieldType type) {
        return type == FieldType::Integer || type == FieldType::Double || type == FieldType::Currency;
    }

    // Folds one record of a group into the next one.
    void mergeInto(unsigned char* next, const unsigned char* previous,
                   const std::vector<TStoreField>& out) const {
        for (std::size_t f = 0; f < fields_.size(); ++f) {
            const TStoreField& field = out[f];
            switch (fields_[f].kind) {
                case ColumnKind::Sum:
                case ColumnKind::Avg:
                    if (field.type == FieldType::Integer) {
                        record::setInteger(
                            next, field, record::integerAt(next, field) + record::integerAt(previous, field));
                    } else if (summable(field.type)) {
                        record::setFloat(next, field,
                                         record::floatAt(next, field) + record::floatAt(previous, field));
                    }
                    break;
                case ColumnKind::Max:
                    if (record::compare(previous, next, field, false) > 0)
                        record::copyValue(next, previous, field);
                    break;
                case ColumnKind::Min:
                    if (record::compare(previous, next, field, false) < 0)
                        record::copyValue(next, previous, field);
                    break;
                default:
                    break;
            }
        }
    }

    struct JoinCondition {
        int leftTable;
        int leftField;
        int rightTable;
        int rightField;
        bool outer;
    };

    const SelectStatement& statement_;
    const QueryContext& context_;
    bool grouping_ = false;
    std::vector<TStoreQTable> tables_;  // in FROM order
    std::vector<int> order_;            // the origin table first, then FROM order
    std::vector<TStoreQField> fields_;
    std::unordered_set<std::string> takenNames_;       // result names, in capitals
    std::unordered_map<std::string, int> nextNumber_;  // the last number given after a taken name
    std::vector<JoinCondition> joinConditions_;
    std::vector<TStoreQJoin> joins_;
};

}  // namespace

std::unique_ptr<TStoreCursor> runSelect(const SelectStatement& statement, const QueryContext& context) {
    return SelectRun(statement, context).run();
}

}  // namespace torvix::storage
