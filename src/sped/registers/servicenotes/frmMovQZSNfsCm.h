#pragma once
// The complementary texts of a service note (record A110): a code of the company's table of
// complementary information and a free text of up to 500 characters.
#include "sped/registers/documents/JanelaComplementoNota.h"

namespace vexqz {

class frmMovQZSNfsCm : public docs::JanelaComplementoNota {
    Q_OBJECT
public:
    explicit frmMovQZSNfsCm(QWidget* parent = nullptr);
    static QString titulo() {
        return QStringLiteral("Complemento do Documento - Informação Complementar da Nota Fiscal de Serviço");
    }
};

}  // namespace vexqz
