#pragma once

#include <QString>
#include <functional>

// An older catalogue without the field OUTLET made over into the current
// layout, once per installation.
namespace torvix::exchange {

struct PreparationProgress {
    std::function<void(int records)> begin;
    std::function<void(int copied)> step;
};

// Copies every record of "product.d" into "product_0.d" — made from the
// supplied empty "product0.d", or from the catalogue layout when that is
// missing — with OUTLET from the twelfth character of GROUPID. Throws
// storage::StoreError; "product.d" is not touched.
void copyIntoOutletLayout(const QString& dataDirectory, const PreparationProgress& progress);

// The copy takes the catalogue's place and the old catalogue is kept as
// "product1.d". "product.d" exists at every moment: the old one is copied
// aside and the new one renamed over it in one step. False when a file
// could not be moved; the old catalogue then stays in place.
bool swapInOutletCatalogue(const QString& dataDirectory);

}  // namespace torvix::exchange
