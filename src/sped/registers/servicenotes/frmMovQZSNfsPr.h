#pragma once
// Processes and concession acts referenced by a service note (record A111).
#include "sped/registers/documents/JanelaProcessoReferenciado.h"

namespace vexqz {

class frmMovQZSNfsPr : public docs::JanelaProcessoReferenciado {
    Q_OBJECT
public:
    explicit frmMovQZSNfsPr(QWidget* parent = nullptr);
    static QString titulo() {
        return QStringLiteral("Informação Complementar - Processo Referenciado a Nota Fiscal de Serviço");
    }
};

}  // namespace vexqz
