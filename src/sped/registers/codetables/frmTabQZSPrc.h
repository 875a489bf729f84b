#pragma once
// Links of the login company's accounts to the referential chart (record 0500), table
// QZSRelPlanoRef: the account must exist in the company's chart (QZPlanoContas); the
// referential account, when given, in plan '10' of QZPlanoContasRef; the establishment's
// CNPJ, when given, must be valid ("00000000000000" when none). No delete guard.
#include "frame/CodeTableWindow.h"

class QLabel;

namespace vexqz {

class frmTabQZSPrc : public CodeTableWindow {
    Q_OBJECT
public:
    explicit frmTabQZSPrc(QWidget* parent = nullptr);

    QString validaConta(QString& key);
    QString validaContaRef(QString& value);
    QString validaCnpj(QString& value);
    QLabel* descricaoConta() const { return m_descricaoConta; }

protected:
    void carregaRegistro(const QSqlRecord& record) override;
    void limpaCampos() override;

private:
    QLabel* m_descricaoConta = nullptr;
};

}  // namespace vexqz
