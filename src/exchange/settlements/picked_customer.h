#pragma once

#include <cstdint>
#include <optional>

#include "exchange/settlements/settlements_retrieval.h"

namespace torvix::core {
class TdmVelmar;
}

namespace torvix::exchange {

// ComboBox1Change: a sales representative picked the customer with this code
// in the settlements page's client list. The customer's row of Settings.d
// (TIP 2 under the chosen supplier and representative) gives the form that
// his settlements are asked with, and VR.d is filtered to his rows. Nothing
// when the row is not there. Engine errors propagate.
std::optional<PickedCustomer> pickCustomer(core::TdmVelmar& dm, std::int64_t code);

}  // namespace torvix::exchange
