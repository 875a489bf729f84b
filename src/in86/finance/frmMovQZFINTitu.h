#pragma once
// The payables and receivables titles (QZFinTitulo): one window class for two registers,
// the register ("CP" payables, "CR" receivables) given when the window is made and handed
// to its file window and imports. Key: participant, document type, number, operation date
// and operation type (C, B, and P among the payables or R among the receivables). A key is
// held by one register only: the window refuses a key the other register holds. Account and
// participant are looked up for their description but accepted when absent.
#include "frame/RegisterWindow.h"

namespace vexqz {

class frmMovQZFINTitu : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmMovQZFINTitu(const QString& registro, QWidget* parent = nullptr);
    QString registro() const { return m_registro; }

protected:
    void carregaRegistro(const QSqlRecord& record) override;
    void limpaCampos() override;
    // The entry starts at the participant, the first link of the key.
    void vaiParaChave() override;

private:
    QString validaConta(QString& v);
    void descreveConta(const QString& conta);
    QString m_registro;
    QString m_letra;
    QLabel* m_descParticipante = nullptr;
    QLabel* m_descTipo = nullptr;
    QLabel* m_descConta = nullptr;
};

}  // namespace vexqz
