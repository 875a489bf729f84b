/*
 * Collects the ranges of a batch delete of asset operations and turns them into the filter that
 * the delete condition is built from. The constructor adds two pairs of lists, identification and
 * use, to the unit, dates and credit-base range handled by the base window. Each validator leaves
 * its code in a member such as m_identIni, and filtro reads those members, not the lists. The
 * validators must therefore run before filtro, and each initial one before its final one, which
 * compares the two; validaAposFaixa runs the four in that order.
 */
#include "sped/registers/assets/frmMovQZSOutAtvExl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "common/Dates.h"
#include "common/Session.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/assets/frmMovQZSOutAtv.h"
#include "sped/registers/other/OutrasSuporte.h"

namespace vexqz {

// The credit-base range needs no code of its own here: its wording, its look-up query and its
// width of two characters go to the base window as settings.
frmMovQZSOutAtvExl::frmMovQZSOutAtvExl(QWidget* parent)
    : JanelaExclusaoOperacoes(
          {.tituloPeriodo = QStringLiteral("Data da Operação"),
           .rotuloFaixa = QStringLiteral("Cod. BC"),
           .larguraFaixa = 2,
           .dicaFaixaInicial =
               QStringLiteral("Informe o Código da Base de Crédito Inicial, F2 - Consulta Códigos de Base de Crédito."),
           .dicaFaixaFinal =
               QStringLiteral("Informe o Código da Base de Crédito Final, F2 - Consulta Códigos de Base de Crédito."),
           .tituloConsultaFaixa = QStringLiteral("Selecione um Código da Base de Cálculo do Crédito"),
           .consultaFaixa = QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFBCCred ORDER BY Codigo"),
           .mensagemFaixa = QStringLiteral("Código da Base de Crédito inicial maior que o final, verifique e corrija"),
           .dicaExcluir = QStringLiteral("Exclusão em Lote de Bens Incorporados ao Ativo Imobilizado conforme "
                                         "parâmetros informados"),
           .tamanho = {720, 300}},
          parent) {
    setObjectName(QStringLiteral("frmMovQZSOutAtvExl"));
    setWindowTitle(CaptionJanela(titulo()));
    criaFaixa();
    // The items come from the static lists of frmMovQZSOutAtv, so a change to those lists also
    // changes what can be chosen here.
    txtIndentBemIni = outras::novaLista(this, QStringLiteral("txtIndentBemIni"), frmMovQZSOutAtv::itensIdentificacao());
    txtIndentBemFim = outras::novaLista(this, QStringLiteral("txtIndentBemFim"), frmMovQZSOutAtv::itensIdentificacao());
    txtIndUtilIni = outras::novaLista(this, QStringLiteral("txtIndUtilIni"), frmMovQZSOutAtv::itensUtilizacao());
    txtIndUtilFim = outras::novaLista(this, QStringLiteral("txtIndUtilFim"), frmMovQZSOutAtv::itensUtilizacao());

    QGridLayout* g = grade();
    // The credit-base range is placed with row 2, so the two pairs of lists take rows 3 and 4.
    poeFaixa(2);
    g->addWidget(novoRotulo(QStringLiteral("lblIndentBem"), QStringLiteral("Identificação dos Bens")), 3, 0);
    g->addWidget(txtIndentBemIni, 3, 1, 1, 2);
    g->addWidget(txtIndentBemFim, 3, 3);
    g->addWidget(novoRotulo(QStringLiteral("lblIndUtil"), QStringLiteral("Indicador da Utilização dos Bens")), 4, 0);
    g->addWidget(txtIndUtilIni, 4, 1, 1, 2);
    g->addWidget(txtIndUtilFim, 4, 3);

    // The lambdas drop the validator's result, so a refusal shows only through recusa and through
    // the missing call to avanca.
    registra(txtIndentBemIni,
             QStringLiteral("Selecione a identificação inicial dos Bens/Grupo de Bens Incorporados ao Ativo Imobilizado."),
             [this] { validaIndentBemIni(); });
    registra(txtIndentBemFim,
             QStringLiteral("Selecione a identificação final dos Bens/Grupo de Bens Incorporados ao Ativo Imobilizado."),
             [this] { validaIndentBemFim(); });
    registra(txtIndUtilIni,
             QStringLiteral("Selecione o indicador inicial da Utilização dos Bens Incorporados ao Ativo Imobilizado."),
             [this] { validaIndUtilIni(); });
    registra(txtIndUtilFim,
             QStringLiteral("Selecione o indicador final da Utilização dos Bens Incorporados ao Ativo Imobilizado."),
             [this] { validaIndUtilFim(); });
    // The signal activated fires when the user picks an item, even the one already shown, but not
    // when code sets the index. Code that changes a selection has to run the validator itself, or
    // the member keeps the previous code.
    connect(txtIndentBemIni, &QComboBox::activated, this, [this] { validaIndentBemIni(); });
    connect(txtIndentBemFim, &QComboBox::activated, this, [this] { validaIndentBemFim(); });
    connect(txtIndUtilIni, &QComboBox::activated, this, [this] { validaIndUtilIni(); });
    connect(txtIndUtilFim, &QComboBox::activated, this, [this] { validaIndUtilFim(); });
    conclui(txtIndentBemIni);
}

const DocumentTable& frmMovQZSOutAtvExl::tabela() const { return ativos::operacoes(); }

// Does not compare the range. With 01 to 03 chosen, changing the first to 05 passes here, and it
// is validaIndentBemFim that refuses the pair.
bool frmMovQZSOutAtvExl::validaIndentBemIni() {
    if (!validaCodigoLista(txtIndentBemIni, 2, QStringLiteral("00"),
                           QStringLiteral("Identificador inválido, verifique e corrija"), m_identIni))
        return false;
    avanca(txtIndentBemFim);
    return true;
}

bool frmMovQZSOutAtvExl::validaIndentBemFim() {
    if (!validaCodigoLista(txtIndentBemFim, 2, QStringLiteral("99"),
                           QStringLiteral("Identificador inválido, verifique e corrija"), m_identFim))
        return false;
    // This is a text comparison, which follows numeric order only while both codes have two
    // digits: 05 sorts before 10, but a bare 5 would sort after it. Equal ends pass and select a
    // single identification.
    if (m_identIni > m_identFim)
        return recusa(txtIndentBemFim,
                      QStringLiteral("Identificador inicial maior que identificador final, verifique e corrija"),
                      MsgIcon::Warning);
    avanca(txtIndUtilIni);
    return true;
}

// Works like validaIndentBemIni with codes of one digit, and also leaves the comparison to the
// final validator.
bool frmMovQZSOutAtvExl::validaIndUtilIni() {
    if (!validaCodigoLista(txtIndUtilIni, 1, QStringLiteral("0"),
                           QStringLiteral("Indicador inválido, verifique e corrija"), m_utilIni))
        return false;
    avanca(txtIndUtilFim);
    return true;
}

bool frmMovQZSOutAtvExl::validaIndUtilFim() {
    if (!validaCodigoLista(txtIndUtilFim, 1, QStringLiteral("9"),
                           QStringLiteral("Indicador inválido, verifique e corrija"), m_utilFim))
        return false;
    // With one digit on each side, text order and numeric order agree: 3 to 2 is refused, 3 to 3
    // passes.
    if (m_utilIni > m_utilFim)
        return recusa(txtIndUtilFim, QStringLiteral("Indicador inicial maior que indicador final, verifique e corrija"),
                      MsgIcon::Warning);
    avancaPrimeiroHabilitado({cmdExcluir});
    return true;
}

// The first refusal ends the chain, so the later validators do not run. Running all four again
// also renews the members when a list was changed without its validator, and catches an initial
// code raised above its final one.
bool frmMovQZSOutAtvExl::validaAposFaixa() {
    return emValidacao([this] { return validaIndentBemIni(); }) && emValidacao([this] { return validaIndentBemFim(); }) &&
           emValidacao([this] { return validaIndUtilIni(); }) && emValidacao([this] { return validaIndUtilFim(); });
}

// Before any validator has run, the members still hold 00 to 99 and 0 to 9, the widest ranges, so
// a filter taken too early could select more operations than the lists show.
AssetBatchFilter frmMovQZSOutAtvExl::filtro() const {
    // Turns the typed day, month and year into year, month and day, so that text order is date
    // order: 05032024 becomes 20240305. Text of any other length, empty included, passes
    // unchanged.
    auto ymd = [](const QString& d) { return d.size() == 8 ? d.mid(4, 4) + d.mid(2, 2) + d.left(2) : d; };
    AssetBatchFilter f;
    f.empresa = gSessao().gCodigoEmp;
    f.unidade = txtUnidade->text();
    f.dataInicial = ymd(txtInicial->typedText());
    f.dataFinal = ymd(txtFinal->typedText());
    f.bcCredInicial = txtCodigoTerInicial->text();
    f.bcCredFinal = txtCodigoTerFinal->text();
    f.indentBemInicial = m_identIni;
    f.indentBemFinal = m_identFim;
    f.indUtilInicial = m_utilIni;
    f.indUtilFinal = m_utilFim;
    return f;
}

}  // namespace vexqz
