/*
 * Builds the window that deletes withheld-contribution records in bulk, adding two ranges, the
 * nature of the retention and the declarant's condition, to the unit, period and participant range
 * of the inherited window. Each of its four lists has a validator that stores the accepted code in
 * a member string. The filter reads those strings and not the lists, so the validators must have
 * run on the current choices before the delete condition is built. For that reason the closing
 * check runs all four again, in field order.
 */
#include "sped/registers/other/frmMovQZSOutRetExl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "common/Dates.h"
#include "common/Session.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/other/OutrasSuporte.h"
#include "sped/registers/other/RegrasOutras.h"

namespace vexqz {

namespace {
outras::JanelaExclusaoOperacoes::Config withholdingDeleteConfig() {
    // Takes the shared participant-range setup as a local copy, so the caption, hint and size set
    // below apply to this window alone.
    auto c = outras::JanelaExclusaoOperacoes::faixaParticipantes();
    c.tituloPeriodo = QStringLiteral("Data da Retenção");
    c.dicaExcluir = QStringLiteral("Exclusão em Lote de Contribuição Retida na Fonte conforme parâmetros informados");
    c.tamanho = {720, 320};
    return c;
}
}  // namespace

frmMovQZSOutRetExl::frmMovQZSOutRetExl(QWidget* parent)
    : JanelaExclusaoOperacoes(withholdingDeleteConfig(), parent) {
    setObjectName(QStringLiteral("frmMovQZSOutRetExl"));
    setWindowTitle(CaptionJanela(titulo()));
    // Qt's default Tab order follows creation order, so the inherited range is created before the
    // lists, and each initial list before its final one.
    criaFaixa();
    txtIndNatRetencaoIni = outras::novaLista(this, QStringLiteral("txtIndNatRetencaoIni"), outras::itensNaturezaRetencao());
    txtIndNatRetencaoFim = outras::novaLista(this, QStringLiteral("txtIndNatRetencaoFim"), outras::itensNaturezaRetencao());
    txtIndCondDeclIni = outras::novaLista(this, QStringLiteral("txtIndCondDeclIni"), outras::itensCondicaoDeclarante());
    txtIndCondDeclFim = outras::novaLista(this, QStringLiteral("txtIndCondDeclFim"), outras::itensCondicaoDeclarante());

    QGridLayout* g = grade();
    poeFaixa(2);
    g->addWidget(novoRotulo(QStringLiteral("lblIndNatRetencao"), QStringLiteral("Ind. Natureza da Retenção na Fonte:")), 3,
                 0);
    g->addWidget(txtIndNatRetencaoIni, 3, 1, 1, 2);
    g->addWidget(txtIndNatRetencaoFim, 3, 3);
    g->addWidget(novoRotulo(QStringLiteral("lblIndCondDecl"), QStringLiteral("Cond. da PJ declarante")), 4, 0);
    g->addWidget(txtIndCondDeclIni, 4, 1, 1, 2);
    g->addWidget(txtIndCondDeclFim, 4, 3);

    registra(txtIndNatRetencaoIni, QStringLiteral("Selecione o indicador inicial de Natureza da Retenção na Fonte."),
             [this] { validaNaturezaIni(); });
    registra(txtIndNatRetencaoFim, QStringLiteral("Selecione o indicador final de Natureza da Retenção na Fonte."),
             [this] { validaNaturezaFim(); });
    registra(txtIndCondDeclIni, QStringLiteral("Selecione o Indicador inicial da condição da pessoa jurídica declarante."),
             [this] { validaCondicaoIni(); });
    registra(txtIndCondDeclFim, QStringLiteral("Selecione o Indicador final da condição da pessoa jurídica declarante."),
             [this] { validaCondicaoFim(); });
    // The activated signal fires on a user's choice and not when code changes the index, so
    // presetting a list neither validates it nor moves the focus.
    connect(txtIndNatRetencaoIni, &QComboBox::activated, this, [this] { validaNaturezaIni(); });
    connect(txtIndNatRetencaoFim, &QComboBox::activated, this, [this] { validaNaturezaFim(); });
    connect(txtIndCondDeclIni, &QComboBox::activated, this, [this] { validaCondicaoIni(); });
    connect(txtIndCondDeclFim, &QComboBox::activated, this, [this] { validaCondicaoFim(); });
    conclui(txtIndNatRetencaoIni);
}

const DocumentTable& frmMovQZSOutRetExl::tabela() const { return outras::retencoes(); }

bool frmMovQZSOutRetExl::validaNaturezaIni() {
    if (!validaCodigoLista(txtIndNatRetencaoIni, 2, QStringLiteral("01"),
                           QStringLiteral("Código indicador inválido, verifique e corrija"), m_natIni))
        return false;
    // Reached only with an accepted code. The order against the final bound is not tested here:
    // raising the initial to "05" over a final "03" passes until validaNaturezaFim runs.
    avanca(txtIndNatRetencaoFim);
    return true;
}

bool frmMovQZSOutRetExl::validaNaturezaFim() {
    if (!validaCodigoLista(txtIndNatRetencaoFim, 2, QStringLiteral("99"),
                           QStringLiteral("Código indicador inválido, verifique e corrija"), m_natFim))
        return false;
    // Compared as text, which gives numeric order only because both codes have two digits: "03"
    // sorts before "10", while a bare "3" would sort after it. Equal bounds pass and select a
    // single nature.
    if (m_natIni > m_natFim)
        return recusa(txtIndNatRetencaoFim,
                      QStringLiteral("Código indicador inicial maior que indicador final, verifique e corrija"),
                      MsgIcon::Warning);
    avanca(txtIndCondDeclIni);
    return true;
}

bool frmMovQZSOutRetExl::validaCondicaoIni() {
    if (!validaCodigoLista(txtIndCondDeclIni, 1, QStringLiteral("0"),
                           QStringLiteral("Indicador inválido, verifique e corrija"), m_condIni))
        return false;
    avanca(txtIndCondDeclFim);
    return true;
}

bool frmMovQZSOutRetExl::validaCondicaoFim() {
    if (!validaCodigoLista(txtIndCondDeclFim, 1, QStringLiteral("1"),
                           QStringLiteral("Indicador inválido, verifique e corrija"), m_condFim))
        return false;
    // Compared as numbers: "1" to "0" is refused, while "0" to "0" or "1" to "1" keeps one
    // condition.
    if (m_condIni.toInt() > m_condFim.toInt())
        return recusa(txtIndCondDeclFim,
                      QStringLiteral("Indicador inicial maior que inidicador final, verifique e corrija"),
                      MsgIcon::Warning);
    avancaPrimeiroHabilitado({cmdExcluir});
    return true;
}

bool frmMovQZSOutRetExl::validaAposFaixa() {
    // Each initial validator must come before its final one, because the final compares against
    // the member the initial has just stored. The first refusal ends the loop, leaving the later
    // fields unchecked.
    for (auto f : {&frmMovQZSOutRetExl::validaNaturezaIni, &frmMovQZSOutRetExl::validaNaturezaFim,
                   &frmMovQZSOutRetExl::validaCondicaoIni, &frmMovQZSOutRetExl::validaCondicaoFim})
        if (!emValidacao([this, f] { return (this->*f)(); })) return false;
    return true;
}

WithholdingBatchFilter frmMovQZSOutRetExl::filtro() const {
    // Built afresh on each call from condicao(), so unit, dates and participants are those on
    // screen at that moment, while natures and conditions are the last accepted codes. The company
    // comes from the session and not from a field.
    WithholdingBatchFilter f;
    f.empresa = gSessao().gCodigoEmp;
    f.unidade = txtUnidade->text();
    f.dataInicial = outras::dataYmd(txtInicial->typedText());
    f.dataFinal = outras::dataYmd(txtFinal->typedText());
    f.participanteInicial = txtCodigoTerInicial->text();
    f.participanteFinal = txtCodigoTerFinal->text();
    f.naturezaInicial = m_natIni;
    f.naturezaFinal = m_natFim;
    f.condicaoInicial = m_condIni;
    f.condicaoFinal = m_condFim;
    return f;
}

}  // namespace vexqz
