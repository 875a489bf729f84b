#pragma once
// Complementary information of a goods note (record C110): a text of up to 500
// characters per complementary code of the company.
#include "sped/registers/documents/JanelaComplementoNota.h"

namespace vexqz {

class frmMovQZSNfpCm : public docs::JanelaComplementoNota {
    Q_OBJECT
public:
    explicit frmMovQZSNfpCm(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Complemento do Documento - Informação Complementar da Nota Fiscal"); }
};

}  // namespace vexqz
