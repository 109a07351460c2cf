#include "exchange/catalogue_merge.h"

#include "storage/store_table.h"

namespace torvix::exchange {
namespace {

using storage::Field;
using storage::TStoreTable;
using storage::Value;

bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

std::string trimmed(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// A text as the field keeps it: cut to the field's size, so a longer text
// from the server still compares equal once stored.
std::string asStored(const Field& field, const std::string& text) {
    return field.size() > 0 && text.size() > static_cast<std::size_t>(field.size())
               ? text.substr(0, static_cast<std::size_t>(field.size()))
               : text;
}

void sortByProduct(TStoreTable& table) {
    table.setFiltered(false);
    table.setSortOptions(storage::vsoInsertInOrder);
    table.setIndexFieldNames("PRODUCTID");
}

bool locate(TStoreTable& table, std::int64_t productId) {
    return table.Locate("PRODUCTID", {Value{productId}});
}

// The catalogue's fields that a change line carries, resolved once.
class ProductFields {
public:
    explicit ProductFields(TStoreTable& table)
        : productId_(table.fieldByName("PRODUCTID")),
          article_(table.fieldByName("GOSTPRODUCT")),
          name_(table.fieldByName("NAMEPRODUCT")),
          price_(table.fieldByName("PRICEPRODUCT")),
          specialPrice_(table.fieldByName("MPRICEPRODUCT")),
          largeWholesalePrice_(table.fieldByName("LPRICEPRODUCT")),
          availability_(table.fieldByName("HAVEPRODUCT")),
          weight_(table.fieldByName("VEIGHT")),
          packQuantity_(table.fieldByName("BAMOUNTPRODUCT")),
          packingRule_(table.fieldByName("CANSPLITPRODUCT")),
          group_(table.fieldByName("SNAMEGROUP")),
          brand_(table.fieldByName("SNAMECOUNTRY")),
          marks_(table.fieldByName("DELTAPRODUCT")),
          applicability_(table.fieldByName("PRIMENYAEMOST")),
          brandId_(table.fieldByName("COUNTRYID")),
          groupId_(table.fieldByName("GROUPID")),
          outlet_(table.fieldByName("OUTLET")) {}

    // The current record against the line, field by field in the order the
    // catalogue has always been compared.
    bool equal(const ChangeLine& line) const {
        return sameText(article_, line.article) && sameText(name_, line.name) &&
               price_.asFloat() == line.price && specialPrice_.asFloat() == line.specialPrice &&
               largeWholesalePrice_.asFloat() == line.largeWholesalePrice &&
               sameText(availability_, line.availability) && weight_.asFloat() == line.weight &&
               packQuantity_.asInteger() == line.packQuantity &&
               packingRule_.asInteger() == line.packingRule && sameText(group_, line.group) &&
               sameText(brand_, line.brand) && marks_.asInteger() == line.marks &&
               sameText(applicability_, line.applicability) && brandId_.asInteger() == line.brandId &&
               sameText(groupId_, line.groupId) && outlet_.asInteger() == line.outlet;
    }

    void write(const ChangeLine& line) {
        article_.setString(line.article);
        name_.setString(line.name);
        price_.setFloat(line.price);
        specialPrice_.setFloat(line.specialPrice);
        largeWholesalePrice_.setFloat(line.largeWholesalePrice);
        availability_.setString(line.availability);
        weight_.setFloat(line.weight);
        packQuantity_.setInteger(line.packQuantity);
        packingRule_.setInteger(line.packingRule);
        group_.setString(line.group);
        brand_.setString(line.brand);
        marks_.setInteger(line.marks);
        applicability_.setString(line.applicability);
        brandId_.setInteger(line.brandId);
        groupId_.setString(line.groupId);
        outlet_.setInteger(line.outlet);
    }

    Field& productId() { return productId_; }

private:
    static bool sameText(const Field& field, const std::string& text) {
        return trimmed(field.asString()) == asStored(field, text);
    }

    Field& productId_;
    Field& article_;
    Field& name_;
    Field& price_;
    Field& specialPrice_;
    Field& largeWholesalePrice_;
    Field& availability_;
    Field& weight_;
    Field& packQuantity_;
    Field& packingRule_;
    Field& group_;
    Field& brand_;
    Field& marks_;
    Field& applicability_;
    Field& brandId_;
    Field& groupId_;
    Field& outlet_;
};

void mergeProduct(TStoreTable& catalogue, ProductFields& fields, const ChangeLine& line,
                  MergeCounts& counts) {
    if (locate(catalogue, line.productId)) {
        if (line.withdrawn) {
            catalogue.deleteRecord();
            ++counts.withdrawn;
        } else if (!fields.equal(line)) {
            catalogue.edit();
            fields.write(line);
            catalogue.post();
            ++counts.changed;
        }
    } else if (!line.withdrawn) {
        catalogue.append();
        fields.productId().setInteger(line.productId);
        fields.write(line);
        catalogue.post();
        ++counts.inserted;
    }
}

void mergeComment(TStoreTable& comments, Field& productId, Field& comment, const ChangeLine& line,
                  MergeCounts& counts) {
    if (locate(comments, line.productId)) {
        if (line.withdrawn) {
            comments.deleteRecord();
            ++counts.commentsDeleted;
        } else if (trimmed(comment.asString()) != asStored(comment, line.comment)) {
            comments.edit();
            comment.setString(line.comment);
            comments.post();
            ++counts.commentsChanged;
        }
    } else if (!line.withdrawn) {
        comments.append();
        productId.setInteger(line.productId);
        comment.setString(line.comment);
        comments.post();
        ++counts.commentsInserted;
    }
}

}  // namespace

MergeCounts mergeChangeLines(TStoreTable& catalogue, TStoreTable& comments,
                             const std::vector<ChangeLine>& lines,
                             const std::function<void(int done)>& lineDone) {
    sortByProduct(catalogue);
    sortByProduct(comments);
    ProductFields product(catalogue);
    Field& commentProduct = comments.fieldByName("PRODUCTID");
    Field& comment = comments.fieldByName("COMMENT");
    MergeCounts counts;
    int done = 0;
    for (const ChangeLine& line : lines) {
        mergeProduct(catalogue, product, line, counts);
        mergeComment(comments, commentProduct, comment, line, counts);
        if (lineDone) lineDone(++done);
    }
    return counts;
}

}  // namespace torvix::exchange
