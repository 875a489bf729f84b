#pragma once
// The service documents on which the social-security contribution is withheld: taken from a
// provider (kind "E", event R-2010) or rendered by the unit (kind "S", event R-2020). The
// key (unit, kind, provider, number, series), the taker by its kind and the construction
// indicator, the date, the value; the grids of the provider's documents, of the document's
// lines and of the references of retentions not withheld; the month's totals of the
// provider and taker. The lines and the references are kept in sub-windows.
#include <QList>
#include <QSqlRecord>
#include <optional>

#include "reinf/ReinfGateway.h"
#include "reinf/ReinfWindow.h"
#include "reinf/ReinfRegras.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;

namespace vexqz {

class frmMovQZRNfs : public reinf::ReinfWindow {
    Q_OBJECT
public:
    explicit frmMovQZRNfs(QWidget* parent = nullptr);
    static QString titulo() {
        return QStringLiteral("Retenção Contribuição Previdenciária - Serviços Prestados/Tomados");
    }

    bool validaUnidade();
    bool validaPrestador();
    bool validaIndObra();
    bool validaTomador();
    bool validaNumero();
    bool validaSerie();
    bool validaData();
    bool validaValor();
    bool ValidaCamposNotaServico();

    void inclui();
    void altera();
    void exclui();
    void limpa();
    void anterior() { navega(false); }
    void proximo() { navega(true); }
    void CarregaCamposNota(const QSqlRecord& r);
    void CarregaGridNotasServico();
    void CarregaGridItensNota();
    void CarregaGridsProcessos();
    void CalculaTotaisPeriodo();
    // The grids and totals of the note on screen: its lines, the provider's notes and
    // processes, the month's totals.
    void mostraGrades();
    // Sub-windows (linha -1: opened for a new row). Nothing opens while the document is not stored.
    QWidget* abreItens(int linha);
    QWidget* abreProcessos(bool adicional, int linha);
    void retornoDetalhe();

    void defineTipoNota(const QString& tipo);       // "S" or "E", as the option's click
    // The taker's kind, its option and its mask, as the option's click sets them. A number that
    // is not one of a new kind is cleared: the answer is the words that say so (empty when kept).
    QString defineTomador(reinf::TipoTomador tipo, bool pelaObra = false);
    // The kind chosen by the user (the construction indicator or the option): a number cleared
    // is told and the focus goes to the number. True when it was cleared.
    bool escolheTomador(reinf::TipoTomador tipo, bool pelaObra);
    QString tipoNota() const { return m_tipoNota; }
    reinf::TipoTomador tipoTomador() const { return m_tomador; }
    QVariantList chave() const;
    reinf::FiltroTotais filtroTotais() const;

    QLineEdit *txtUnidade, *txtNumeroNota, *txtSerie, *txtValorTotalServ, *txtObservacao, *txtPChave;
    MaskedEdit *txtCnpjPrestador, *txtCGCCPFCNO, *txtDataEmissão;
    QComboBox* txtIndObra;
    QList<QRadioButton*> OptEmissão, optClass;
    QCheckBox* chkCPRB;
    QLabel *lblUnidade, *lblDescUnidade, *lblCnpjPrestador, *lblNomeCnpjPrestador, *lblNomeCGCCPFCNO, *lblNumeroNota,
        *lblSerie;
    FlexGrid *grdNFS, *grdItensNFS, *grdProcP, *grdProcPA;
    QGroupBox* frmTotais;
    QLineEdit *txtTotalServ, *txtTotalBaseRet, *txtTotalRetencao, *txtTotalAdicional, *txtTotalNRetPrinc,
        *txtTotalNRetAdic, *txtTotalNRetPrincP, *txtTotalNRetAdicP;
    QPushButton* cmdImportacao;

protected:
    void teclaJanela(int tecla) override;
    void focoRecebido(QWidget* campo) override;
    void recarregaLinha() override;
    QWidget* fieldAfterKey() const override;
    LinhaGravada linhaGravada() const override;

private:
    void navega(bool proximo);
    void desligaRotulos(int aPartirDe);
    QVariantList valores() const;
    QString prestador() const;
    QString nomePrestador() const;
    QString tomador() const;

    QString m_tipoNota = QStringLiteral("S");
    QString m_indObra = QStringLiteral("0");
    QString m_cnpjUnidade;
    reinf::TipoTomador m_tomador = reinf::TipoTomador::Juridica;
};

}  // namespace vexqz
