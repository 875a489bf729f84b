#pragma once
// The contribution on gross revenue of one unit for a period within a month, an activity,
// a rate and an account (record P100): the revenues, exclusions, base and contribution, with
// the row's detail adjustments (P110) and referenced processes (P199) in two grids whose
// double-click opens their windows.
#include <QSqlRecord>

#include "sped/registers/cprb/CabecalhoContribuicao.h"
#include "sped/registers/cprb/CprbWindow.h"

namespace vexqz {

class FlexGrid;
class MaskedEdit;

class frmMovQZSCPDet : public CprbWindow {
    Q_OBJECT
public:
    enum Grade { Detalhes, Processos };

    explicit frmMovQZSCPDet(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Contribuição Previdenciária sobre a Receita Bruta"); }

    bool validaUnidade();
    bool validaInicial();
    bool validaFinal();
    bool validaValorRecTot();
    bool validaAtividade();
    bool validaAliquota();
    bool validaConta();
    bool validaValorRecAtv();
    bool validaExclusoes();
    bool validaBase();
    bool validaContribuicao();
    void limpaObservacao();
    bool validaTudo() override;
    void inclui();
    void altera();
    void exclui();
    void limpa() override;
    void anterior() { navega(false); }
    void proximo() { navega(true); }
    void carregaGrids();
    // The child window of a grid for the row on screen (linha -1: a new detail or process).
    QWidget* abreDetalhe(Grade grade, int linha);
    void retornoDetalhe();

    // The key on screen as stored.
    cprb::ChaveContribuicao chave() const;
    FlexGrid* grade(Grade g) const { return g == Detalhes ? grdCompDetCP : grdProcDetCP; }

    QLineEdit *txtValorRecTot, *txtCodAtividade, *txtAliquota, *txtCodigoConta, *txtValorRecAtv, *txtValorRecExc,
        *txtBaseCalcRec, *txtValorContPrev, *txtObservacao;
    MaskedEdit *txtInicial, *txtFinal;
    QLabel *lblUnidade, *lblInicial, *lblFinal, *lblCodAtividade, *lblAliquota, *lblCodigoConta;
    QLabel *lblDescUnidade, *lblDescCodAtividade, *txtDescricaoConta;
    FlexGrid *grdCompDetCP, *grdProcDetCP;

protected:
    void focoRecebido(QWidget* campo) override;
    void teclaJanela(int tecla) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void reload() override { carregaGrids(); }
    LinhaGravada linhaGravada() const override;
    void recarregaLinha() override { validaConta(); }
    QWidget* fieldAfterKey() const override { return txtValorRecAtv; }

private:
    void navega(bool proximo);
    void mostraRegistro(const QSqlRecord& r);
    void atualizaDescricoes();
    void grava(bool inclusao);
    void recalcula(bool comExclusoes);
    Valor valorDe(QLineEdit* campo) const;
    QString condicaoGrade(QVariantList& params) const;
    void preencheGrade(FlexGrid* g, const QString& sql);
    void calendario(MaskedEdit* campo);
};

}  // namespace vexqz
