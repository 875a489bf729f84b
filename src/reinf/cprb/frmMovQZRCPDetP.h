#pragma once
// The processes that suspend part of one contribution row (opened only from the contribution
// window, which hands over its stored row): a process of the process register with one of
// its suspensions, and the contribution whose enforceability it suspends.
#include <QList>
#include <QSqlRecord>

#include "reinf/cprb/JanelaFilhaCprb.h"

class QRadioButton;

namespace vexqz {

class frmMovQZRCPDetP : public reinf::JanelaFilhaCprb {
    Q_OBJECT
public:
    explicit frmMovQZRCPDetP(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Processos relacionados a Suspensão da CPRB"); }

    // A line of the contribution window's grid: "A"/"J", number, suspension code and amount.
    void preencheDaGrade(const QString& letraTipo, const QString& numero, const QString& codSusp,
                         const QString& valor);
    void defineTipo(const QString& tipo);

    bool validaNumero();
    bool validaSuspensao();
    bool validaValor();
    bool ValidaCampos();
    void inclui();
    void altera();
    void exclui();
    void limpa();
    void anterior() { navega(false); }
    void proximo() { navega(true); }
    void MostraRegistro(const QSqlRecord& r);

    QList<QRadioButton*> OptEmissão;
    QLineEdit *xTipoProc, *txtNumeroProc, *txtCodSuspensao, *txtValorRetencao;
    QLabel* lblNumeroProc;

protected:
    void focoRecebido(QWidget* campo) override;
    void recarregaLinha() override { validaNumero(); }
    QWidget* fieldAfterKey() const override { return txtCodSuspensao; }
    // The row on screen, which a change or a delete writes.
    LinhaGravada linhaGravada() const override;

private:
    void navega(bool proximo);
    void grava(bool inclusao);
    QString tipo() const { return xTipoProc->text(); }
};

}  // namespace vexqz
