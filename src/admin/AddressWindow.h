#pragma once
// A register window with the address block of a company or a unit (txtCEP, txtEndereço,
// txtBairro, txtCidade, txtEstado): the checks of its postal code and its state.
#include "frame/RegisterWindow.h"

namespace vexqz {

class AddressWindow : public RegisterWindow {
    Q_OBJECT
public:
    using RegisterWindow::RegisterWindow;

    // The mask of a phone or fax number of an address.
    static inline const QString kPhoneMask = QStringLiteral("(##) ####-####");

protected:
    // A postal code must be digits and exist in CEP (zero-filled to 8 in place); with
    // preenche its street, city, district and state fill the block. The state must exist and
    // hold the city typed; a wrong city takes the focus. Both answer the warning, empty when valid.
    QString validaCepEndereco(QString& cep, bool preenche);
    QString validaEstadoEndereco(QString& uf);
};

}  // namespace vexqz
