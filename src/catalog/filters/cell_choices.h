#pragma once

#include <QString>
#include <QStringList>
#include <string_view>
#include <vector>

#include "catalog/filters/distinct_texts.h"

namespace torvix::catalog {

// What a filter cell's drop-down offers: texts in their order, each made a
// QString only when the list shows it (a name column offers a hundred
// thousand of them).
class CellChoices {
public:
    virtual ~CellChoices() = default;
    virtual int count() const = 0;
    virtual QString text(int index) const = 0;
};

// A column's own list of values, as the column names them.
class ListedChoices : public CellChoices {
public:
    explicit ListedChoices(QStringList texts) : texts_(std::move(texts)) {}
    int count() const override { return static_cast<int>(texts_.size()); }
    QString text(int index) const override { return texts_.value(index); }

private:
    QStringList texts_;
};

// A text column's stored values, each once, in the engine's order without
// letter case; Windows-1251 bytes until shown.
class StoredTextChoices : public CellChoices {
public:
    explicit StoredTextChoices(DistinctTexts texts) : texts_(std::move(texts)), sorted_(texts_.sorted()) {}
    StoredTextChoices(const StoredTextChoices&) = delete;
    StoredTextChoices& operator=(const StoredTextChoices&) = delete;
    int count() const override { return static_cast<int>(sorted_.size()); }
    QString text(int index) const override;

private:
    DistinctTexts texts_;
    std::vector<std::string_view> sorted_;  // into texts_
};

}  // namespace torvix::catalog
