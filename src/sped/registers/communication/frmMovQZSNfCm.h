#pragma once
// The register of communication and telecommunication documents (records D500 to D509).
#include "sped/registers/documents/JanelaDocumento.h"

namespace vexqz {

class frmMovQZSNfCm : public docs::JanelaDocumento {
    Q_OBJECT
public:
    explicit frmMovQZSNfCm(QWidget* parent = nullptr);
    static QString titulo() {
        return QStringLiteral("Cadastro de documentos de Aquisição de Serviços de Comunicação e Telecomunicacão");
    }

protected:
    QWidget* criaImportacao() override;
    QWidget* criaExclusaoLote() override;
};

}  // namespace vexqz
