#pragma once
// The suspensions of one process (opened only from the process window, which hands over the
// process's key): the suspension code, the indicator allowed for the process type, the date
// of the decision, the full deposit and the status. Its delete takes along, after one
// question, the rows that name the suspension.
#include <QSqlRecord>

#include "reinf/ReinfGateway.h"
#include "reinf/ReinfWindow.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace vexqz {

class frmMovQZRPrS : public reinf::ReinfWindow {
    Q_OBJECT
public:
    explicit frmMovQZRPrS(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Informações de Suspensão de Exibilidade de tributos"); }

    void defineProcesso(const reinf::ChaveProcesso& processo, const QString& nomeUnidade);
    void preencheDaGrade(const QString& codigo, const QString& indicativo, const QString& data, bool deposito,
                         const QString& status);

    bool validaCodigo();
    bool validaIndicativo();
    bool validaData();
    bool validaStatus();
    bool ValidaSuspensao();
    void inclui();
    void altera();
    void exclui();
    void limpa();
    void MostraSuspensao(const QSqlRecord& r);
    reinf::ChaveSuspensao chave() const;
    // The suspension code on screen, which a change or a delete writes.
    LinhaGravada linhaGravada() const override;
    void recarregaLinha() override { validaCodigo(); }
    QWidget* fieldAfterKey() const override { return txtIndSuspensao; }

    QLineEdit *txtUnidade, *xTipoProc, *txtNumeroProc, *txtCodSuspensao;
    QLabel *lblDescUnidade, *lblCodSuspensao;
    QList<QRadioButton*> OptEmissão;
    QComboBox *txtIndSuspensao, *txtStatusEv;
    MaskedEdit* txtDtDecisao;
    QCheckBox* chkDeposito;

protected:
    void focoRecebido(QWidget* campo) override;

private:
    void grava(bool inclusao);
    QString m_indicativo = QStringLiteral("01");
    QString m_status;
    reinf::ChaveProcesso m_processo;
};

}  // namespace vexqz
