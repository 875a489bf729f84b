#pragma once
// The administrative and judicial processes of a unit (event R-1070): the key (unit, type,
// number), the validity, the status chosen by the user, the authorship and the court; the
// grid of the unit's processes and the grid of the current process's suspensions, whose
// double-click opens the suspension window. The delete takes along, after one question,
// every row that names the process.
#include <QList>
#include <QSqlRecord>

#include "reinf/ReinfGateway.h"
#include "reinf/ReinfWindow.h"

class QComboBox;
class QRadioButton;

namespace vexqz {

class frmMovQZRPr : public reinf::ReinfWindow {
    Q_OBJECT
public:
    explicit frmMovQZRPr(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Processos Administrativos/Judiciais"); }

    bool validaUnidade();
    bool validaNumero();
    bool validaDtIniVal();
    bool validaDtFimVal();
    bool validaStatus();
    bool validaVara();
    bool validaEstado();
    bool validaCidade();
    bool ValidaProcesso();

    void inclui();
    void altera();
    void exclui();
    void limpa();
    void anterior() { navega(false); }
    void proximo() { navega(true); }
    void MostraProcesso(const QSqlRecord& r);
    void CarregaGridProcessos();
    void CarregaGridSuspensoes();
    // Double-click on the suspension grid (linha -1: the header or a blank row).
    QWidget* abreSuspensao(int linha);
    // Double-click on the process grid: that process is looked up.
    void escolheProcesso(int linha);
    // The suspension window closed: its grid is read again.
    void retornoSuspensao();

    reinf::ChaveProcesso chave() const;
    QString tipoProcesso() const { return m_tipo; }
    void defineTipo(const QString& tipo);

    QLineEdit *txtUnidade, *txtNumeroProc, *txtIDVara, *txtCidade, *txtPChave;
    MaskedEdit *txtDtIniVal, *txtDtFimVal;
    QComboBox *txtStatusEv, *txtEstado;
    QList<QRadioButton*> OptEmissão, OptAutoria;
    QLabel *lblUnidade, *lblDescUnidade, *lblNumeroProc, *lblNomeCidade;
    FlexGrid *grdConsultaT, *grdConsulta;

protected:
    void teclaJanela(int tecla) override;
    void focoRecebido(QWidget* campo) override;
    LinhaGravada linhaGravada() const override;
    void recarregaLinha() override { validaNumero(); }
    QWidget* fieldAfterKey() const override;

private:
    void navega(bool proximo);
    reinf::Processo processo() const;
    void grava(bool inclusao);
    void revalidaUnidadeCidade();

    QString m_tipo = QStringLiteral("1");
    QString m_autoria = QStringLiteral("1");
    QString m_status;
};

}  // namespace vexqz
