#pragma once
// The closing date of each financial module of one company (PARAMMODDATAF): accounts
// receivable, accounts payable, bank movements and fixed assets. A sub-window of the
// company's accounting information.
#include <QPointer>

#include "frame/RegisterWindow.h"

namespace vexqz {

class frmTabModDataF : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmTabModDataF(QWidget* opener);

    bool validacaoPreGravacao() override;
    void incluir() override;
    void alterar() override;
    void excluir() override;
    void limpar() override;
    void carregaLinhas();

private:
    void gravaModulo(const QString& modulo, const QString& campo);

    QPointer<QWidget> m_abridor;
    QString m_empresa;
};

}  // namespace vexqz
