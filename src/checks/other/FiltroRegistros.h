#pragma once
// What the checks of the other SPED registers share: the company, unit and date conditions of
// their single register table, the code range of the window, the labels of their indicator
// codes and the range combo boxes with their own validators.
#include <QString>
#include <QStringList>

#include "checks/frame/CheckWindow.h"

class QComboBox;

namespace vexqz::checks {

// Company, unit range (txtUnidade) and the date bounds on colunaData, over the register's
// table of alias a.
CondicaoSql filtroRegistro(const CheckWindow& w, const QString& a, const QString& colunaData);
// The window's code range (txtCodigoTer) on a column.
void faixaCodigoTer(const CheckWindow& w, CondicaoSql& c, const QString& coluna);

// The credit-base range of the window, 2 characters (the participant range is the frame's).
FaixaCodigo faixaBaseCredito();

// An indicator code list: value, list item (combo) and grid text.
struct CodigoIndicador {
    QString valor;
    QString texto;
};
// The grid text of a value ("" for one outside the list).
QString textoIndicador(const QList<CodigoIndicador>& lista, const QString& valor);
QStringList itensIndicador(const QList<CodigoIndicador>& lista);  // "01 - Edificações ..."

// One combo box of an indicator range: the code it gives when blank, the width taken from
// its text, its messages. A final box names its initial one and compares with it.
struct RegraCombo {
    QString nome{};
    QString rotulo{};            // over the pair (initial box only)
    QString dica{};
    QStringList itens{};
    int largura = 1;
    QString vazio{};             // code of a blank box
    QString mensagemInvalido{};
    QString inicial{};           // final box: its initial box
    QString mensagemFaixa{};     // final box: initial above final
    bool numerica = false;       // the range compares as numbers
    bool ficaSeVazio = false;    // Enter on a blank box takes its code and keeps the focus
};
// An indicator range: the initial box as given and its final box, a copy under its own name,
// hint and blank code that refuses an initial code above its own.
QList<RegraCombo> comboRange(const RegraCombo& inicial, const QString& nomeFinal, const QString& dicaFinal,
                             const QString& vazioFinal, const QString& mensagemFaixa);
// Lays out the boxes (pairs side by side, each pair under its label), joins them to the Enter
// chain and runs a box's validator on a pick and on Enter.
void montaCombos(CheckWindow& w, QVBoxLayout* layout, const QList<RegraCombo>& regras);
// The validator of one box: sets its code (property "codigo"); false after its message.
bool validaCombo(CheckWindow& w, const RegraCombo& r);
QString codigoCombo(const CheckWindow& w, const QString& nome);

// The base of a window of the other registers: one date range under its label and, when
// given, the indicator boxes laid out under the filters and validated before the record kind.
DescricaoJanela descricaoRegistro(const QString& nome, const QString& titulo, const QString& rotuloData,
                                  const QString& dicaInicial, const QString& dicaFinal,
                                  const QList<RegraCombo>& combos = {});

// "##.###.###/####-##" for a CNPJ (more than 11 trimmed characters), "#########-##" for a CPF.
QString cnpjCpfMostrado(const QString& cnpjCpf);
bool ehPessoaJuridica(const QString& cnpjCpf);

}  // namespace vexqz::checks
