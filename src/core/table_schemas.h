#pragma once

#include <vector>

#include "storage/field_def.h"

// The stored fields of every table of the data model, in file order, from
// which new tables are created. Computed fields are not stored and are not
// listed; passwords belong to the deployment (DeploySettings).
namespace torvix::core::schemas {

// product.d and product0.d, with OUTLET.
std::vector<storage::FieldDef> catalogue();
// Comments.d
std::vector<storage::FieldDef> comments();
// Orders.d of the layout with VID.
std::vector<storage::FieldDef> orders();
// Settings.d and SettingsZero.d, all twenty fields.
std::vector<storage::FieldDef> settings();
// Mngr.d
std::vector<storage::FieldDef> managers();
// VR.d
std::vector<storage::FieldDef> settlements();
// GrpPost.d
std::vector<storage::FieldDef> brands();
// Actions.d
std::vector<storage::FieldDef> promotions();
// ordrprpts.d
std::vector<storage::FieldDef> orderProperties();

}  // namespace torvix::core::schemas
