#pragma once
// The monthly balances of the login company (QZCtbSaldo), keyed by month and account:
// opening balance with its sign, the month's debits and credits, and the closing balance
// and sign computed from them (never typed). The month last accepted or shown is
// remembered and outlives "&Limpar", so browsing goes on from it.
#include "frame/RegisterWindow.h"

class QLabel;

namespace vexqz {

class MaskedEdit;

class frmMovQZCTBSald : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmMovQZCTBSald(QWidget* parent = nullptr);

    bool validaMes();                        // Enter on the month
    QString mesLembrado() const { return m_mes; }   // DDMMYYYY, "01" + MMYYYY
    bool validacaoPreGravacao() override;
    void anterior() override;
    void proximo() override;
    void limpar() override;

protected:
    void carregaRegistro(const QSqlRecord& record) override;
    QList<QPair<QString, QVariant>> valoresGravacao() override;
    void limpaCampos() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void vaiParaChave() override;
    void keyShownWithoutRow() override;

private:
    QString validaMontante(QString& v, const QString& proximo);
    void calculaSaldoFinal();
    void lembraMes(const QString& ddmmaaaa);
    void navegaSaldo(bool paraTras);

    MaskedEdit* m_mesEdit = nullptr;
    QLabel* m_rotuloMes = nullptr;
    QString m_mes;
};

}  // namespace vexqz
