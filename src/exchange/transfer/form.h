#pragma once

#include <QString>
#include <utility>
#include <vector>

// A form posted to the order server: named text fields in order. Values are
// the program's own text; the poster sends each as a text part.
namespace torvix::exchange {

using Form = std::vector<std::pair<QString, QString>>;

}  // namespace torvix::exchange
