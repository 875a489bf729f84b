#pragma once
// The register of electric energy, piped water and gas documents (records C500 to C509).
#include "sped/registers/documents/JanelaDocumento.h"

namespace vexqz {

class frmMovQZSNfEn : public docs::JanelaDocumento {
    Q_OBJECT
public:
    explicit frmMovQZSNfEn(QWidget* parent = nullptr);
    static QString titulo() {
        return QStringLiteral("Cadastro de documentos de Aquisição de Serviços de Energia Elétrica, Água canalizada ou Gás");
    }

protected:
    QWidget* criaImportacao() override;
    QWidget* criaExclusaoLote() override;
};

}  // namespace vexqz
