/*
 * Declares a document register window built on JanelaDocumento, specialised through four protected
 * overrides: the import and batch-exclusion widgets, the values to save, and the clearing of the
 * fields.
 */
#pragma once
// The register of transport documents (records D100 to D111).
#include "sped/registers/documents/JanelaDocumento.h"

namespace vexqz {

class frmMovQZSNfCh : public docs::JanelaDocumento {
    Q_OBJECT
public:
    explicit frmMovQZSNfCh(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Cadastro de documentos de Aquisição de Serviços de Transportes "); }
    static QStringList tiposFrete();

protected:
    QWidget* criaImportacao() override;
    QWidget* criaExclusaoLote() override;
    QList<QPair<QString, QVariant>> valoresGravacao() override;
    void limpaCampos() override;
};

}  // namespace vexqz
