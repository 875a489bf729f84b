#pragma once
// The imports of the code registers: the chart of accounts from the host's current chart
// (PLANO, PLANODETALHE), the natures of operation from the host's fiscal codes (GRLACOFI),
// the cost centres from the host's applications (GRLAAPLC), and all three from fixed-width
// text files. Every row replaces the register's row of its key in one transaction; values
// are bound as read; what cannot be imported is listed with its reason.
#include <QString>
#include <optional>

#include "in86/auxiliary/ImportacaoHostAuxiliar.h"
#include "in86/auxiliary/ImportacoesAuxiliares.h"
#include "in86/frame/ImportacaoTextoIN86.h"
#include "frame/ImportWindow.h"

class QLabel;
class QListWidget;

namespace vexqz::in86 {

// The lengths of the codes of levels 1 to 4 of a host chart.
struct NiveisPlano {
    int tamanho[4] = {0, 0, 0, 0};
};
NiveisPlano NiveisPlanoHost(const QString& plano);

// A host account is synthetic when its code, without surrounding blanks, is shorter than
// ten characters.
QString TipoContaHost(const QString& codigo);
// The totalizing account of a host account by its level: its own code at level 1, else the
// head of its code as long as the codes of the level above; blank-padded to 28. No answer
// for a level outside 1-5.
std::optional<QString> ContaTotalizadoraHost(const QString& codigo, const QString& grau, const NiveisPlano& niveis);
// The host's classification as the register keeps it ("PL" is "Patrimonio Liquido"), 20 wide.
QString GrupoContaHost(const QString& grupo);

// The accounts of the host chart into the login company's chart; soNovos leaves out codes
// the register already has. An account whose level is outside 1-5 is listed, not imported.
ResultadoImportacaoHost ImportaPlanoContasHost(const QString& plano, bool soNovos);
// The login company's host fiscal codes as natures, dated with the server's date of the run.
ResultadoImportacaoHost ImportaNaturezasHost(bool soNovos);
// Each nature of the company takes the earliest date of the note lines that use it (own
// lines by emission, third parties' by the header's entry date); an unused one is left.
ResultadoImportacaoHost AtualizaDataNaturezas();
// Every host application (the table has no company) as a cost centre of the login company;
// a blank code is passed over.
ResultadoImportacaoHost ImportaCentrosCustoHost(bool soNovos);

// The text layouts: chart 132 characters, natures 59, cost centres 81; dates YYYYMMDD.
LayoutImportacao LayoutImportacaoPlanoContas();
LayoutImportacao LayoutImportacaoNaturezas();
LayoutImportacao LayoutImportacaoCentrosCusto();

}  // namespace vexqz::in86

namespace vexqz {

// "Importação de Plano de Contas do Sistema": a host chart, checked in PLANO, imported whole
// or only its new accounts.
class frmTabQZPIer : public ImportWindow {
    Q_OBJECT
public:
    explicit frmTabQZPIer(QWidget* parent = nullptr);
    bool validaPlano(bool validacao = false);
    void importar();
    void limpar();
    QListWidget* ocorrencias() const { return m_lista; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_descricao;
    QLabel* m_moeda;
    QListWidget* m_lista;
};

// "Importação de Naturezas de Operação do Sistema", with the recomputation of the dates.
class frmTabQZNIer : public HostRegisterImport {
    Q_OBJECT
public:
    explicit frmTabQZNIer(QWidget* parent = nullptr);

protected:
    void runImport(bool onlyNew) override;
    in86::ResultadoImportacaoHost runDateUpdate() override;
};

// "Importação de Centros de Custo/Despesas do Sistema".
class frmTabQZCIer : public HostRegisterImport {
    Q_OBJECT
public:
    explicit frmTabQZCIer(QWidget* parent = nullptr);

protected:
    void runImport(bool onlyNew) override;
};

// The three text imports.
QWidget* novoFrmTabQZPItx();
QWidget* novoFrmTabQZNItx();
QWidget* novoFrmTabQZCItx();

}  // namespace vexqz
