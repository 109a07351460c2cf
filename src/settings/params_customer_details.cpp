#include "core/data_module.h"
#include "settings/params_logic.h"

// The customer's details as the order, its printout and the mail read them:
// keys of velmar.ini, kept also while no account is chosen.
namespace torvix::settings {
namespace {

struct DetailKey {
    const char* key;
    QString ParamsForm::*box;
};

constexpr DetailKey kDetailKeys[] = {
    {"NameFirm", &ParamsForm::organisation},
    {"Address", &ParamsForm::address},
    {"Phone", &ParamsForm::phone},
    {"Contacter", &ParamsForm::contact},
};

}  // namespace

void ParamsLogic::writeCustomerDetails() {
    const core::ClientSettings& settings = services_.dm.settings();
    for (const DetailKey& detail : kDetailKeys)
        settings.setValue(QLatin1String(detail.key), (form_.*detail.box).trimmed());
}

void ParamsLogic::readCustomerDetails() {
    const core::ClientSettings& settings = services_.dm.settings();
    for (const DetailKey& detail : kDetailKeys) form_.*detail.box = settings.value(QLatin1String(detail.key));
}

}  // namespace torvix::settings
