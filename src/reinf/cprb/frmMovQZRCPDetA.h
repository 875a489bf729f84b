#pragma once
// The adjustments of one contribution row (opened only from the contribution window, which
// hands over its stored row): a reduction or an increase under one of eleven codes, the
// amount, the month it refers to and a short description.
#include <QSqlRecord>

#include "reinf/cprb/JanelaFilhaCprb.h"

class QComboBox;

namespace vexqz {

class frmMovQZRCPDetA : public reinf::JanelaFilhaCprb {
    Q_OBJECT
public:
    explicit frmMovQZRCPDetA(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Ajuste da Contribuição"); }

    // A line of the contribution window's grid: the type as stored, the code as shown there (its
    // entry, or the code no entry carries), month YYYYMM, amount and description as shown there.
    void preencheDaGrade(const QString& tipo, const QString& codigo, const QString& mes, const QString& valor,
                         const QString& descricao);

    bool validaTipo();
    bool validaCodigo();
    bool validaValor();
    bool validaPeriodo();
    void limpaDescricao();
    bool ValidaCampos();
    void inclui();
    void altera();
    void exclui();
    void limpa();
    void anterior() { navega(false); }
    void proximo() { navega(true); }
    void MostraRegistro(const QSqlRecord& r);
    QString tipo() const { return m_tipo; }
    QString codigo() const { return m_codigo; }

    QComboBox *txtIndTipoAj, *txtCodAjuste;
    QLineEdit *txtValorAjuste, *txtObservacao;
    MaskedEdit* txtDataRefAj;
    QLabel *lblIndTipoAj, *lblCodAjuste;

protected:
    void focoRecebido(QWidget* campo) override;
    // A character typed into the type list is refused: the type is chosen from the list.
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void recarregaLinha() override { validaCodigo(); }
    QWidget* fieldAfterKey() const override { return txtValorAjuste; }
    // The row on screen, which a change or a delete writes.
    LinhaGravada linhaGravada() const override;

private:
    void navega(bool proximo);
    // Shows the stored type and code on their lists; true when both are entries of them.
    bool mostraTipoCodigo(const QString& tipo, const QString& codigo);
    void grava(bool inclusao);
    QString m_tipo, m_codigo;
};

}  // namespace vexqz
