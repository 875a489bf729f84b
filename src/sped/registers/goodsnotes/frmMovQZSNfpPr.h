#pragma once
// Processes and concession acts referenced by a goods note (record C111).
#include "sped/registers/documents/JanelaProcessoReferenciado.h"

namespace vexqz {

class frmMovQZSNfpPr : public docs::JanelaProcessoReferenciado {
    Q_OBJECT
public:
    explicit frmMovQZSNfpPr(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Informação Complementar - Processo Referenciado a Nota Fiscal"); }
};

}  // namespace vexqz
