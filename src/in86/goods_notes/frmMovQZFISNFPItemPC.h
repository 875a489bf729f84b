#pragma once
// The PIS/Cofins complement of an exit-note line (QZFisNFPJIPC): the line's key (the note
// must have lines; the line must exist), its model, series, emission date and total shown,
// the date of appropriation and, per tax, the CST, the percent pair or the quantity pair and
// the value; a new complement proposes its base and value from the rates.
#include "in86/stock/JanelasEstoque.h"

namespace vexqz {

class frmMovQZFISNFPItemPC : public JanelaEstoqueBase {
    Q_OBJECT
public:
    explicit frmMovQZFISNFPItemPC(QWidget* parent = nullptr);

protected:
    void carregaRegistro(const QSqlRecord& record) override;
    QList<QPair<QString, QVariant>> valoresGravacao() override;
    void limpaCampos() override;

private:
    void camposImposto(QVector<Field>& campos, const QString& sufixo, const QString& nome, int linha);
    QVariantList chaveLinha(const QString& linha) const;
};

}  // namespace vexqz
