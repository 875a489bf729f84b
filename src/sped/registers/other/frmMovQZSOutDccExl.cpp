/*
 * Adds the choice of operation kind to the shared batch delete window, which already carries the
 * unit, the period and the participant range. Three check boxes hold that choice, and filtro()
 * gathers them with the inherited fields into an OtherBatchFilter. The header's condicao() turns
 * that filter into the condition and its parameters, so a new criterion has to go through filtro()
 * to have an effect.
 */
#include "sped/registers/other/frmMovQZSOutDccExl.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/Dates.h"
#include "common/Session.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/other/OutrasSuporte.h"

namespace vexqz {

namespace {
outras::JanelaExclusaoOperacoes::Config operationDeleteConfig() {
    auto c = outras::JanelaExclusaoOperacoes::faixaParticipantes();
    c.tituloPeriodo = QStringLiteral("Data da Operação");
    c.dicaExcluir = QStringLiteral("Exclusão em Lote de Outras Receitas/Despesas conforme parâmetros informados");
    c.tamanho = {640, 320};
    return c;
}
}  // namespace

frmMovQZSOutDccExl::frmMovQZSOutDccExl(QWidget* parent)
    : JanelaExclusaoOperacoes(operationDeleteConfig(), parent) {
    setObjectName(QStringLiteral("frmMovQZSOutDccExl"));
    setWindowTitle(CaptionJanela(titulo()));
    chkDespesas = new QCheckBox(QStringLiteral("0 - Aquisição/Custos/Despesa"), this);
    chkDespesas->setObjectName(QStringLiteral("chkDespesas"));
    chkReceitaSP = new QCheckBox(QStringLiteral("1- Receita Suj. a Pagamento"), this);
    chkReceitaSP->setObjectName(QStringLiteral("chkReceitaSP"));
    chkReceitaNSP = new QCheckBox(QStringLiteral("2- Receita não Suj. a Pagamento"), this);
    chkReceitaNSP->setObjectName(QStringLiteral("chkReceitaNSP"));
    for (QCheckBox* c : {chkDespesas, chkReceitaSP, chkReceitaNSP}) c->setChecked(true);
    // Qt chains the Tab order by creation, so making the range after the check boxes puts its
    // fields behind them, matching grid rows 2 and 3 below.
    criaFaixa();

    auto* tipos = new QGroupBox(QStringLiteral("Tipo da Operação"), this);
    auto* tl = new QVBoxLayout(tipos);
    for (QCheckBox* c : {chkDespesas, chkReceitaSP, chkReceitaNSP}) tl->addWidget(c);
    grade()->addWidget(tipos, 2, 0, 1, 4);
    poeFaixa(3);
    for (QCheckBox* c : {chkDespesas, chkReceitaSP, chkReceitaNSP}) registra(c, QString(), [c] { c->click(); });
    conclui(nullptr);
}

const DocumentTable& frmMovQZSOutDccExl::tabela() const { return outras::operacoes(); }

// One ticked box is enough; with all three clear the refusal points at chkDespesas, the first of
// them.
bool frmMovQZSOutDccExl::validaAntesDaFaixa() {
    if (!chkDespesas->isChecked() && !chkReceitaSP->isChecked() && !chkReceitaNSP->isChecked())
        return recusa(chkDespesas, QStringLiteral("Pelo menos uma das opções deverá ser selecionada, verifique e corrija"),
                      MsgIcon::Warning);
    return true;
}

// Back to the constructor's state with all ticked, which validaAntesDaFaixa() accepts.
void frmMovQZSOutDccExl::limpaProprios() {
    for (QCheckBox* c : {chkDespesas, chkReceitaSP, chkReceitaNSP}) c->setChecked(true);
}

OtherBatchFilter frmMovQZSOutDccExl::filtro() const {
    OtherBatchFilter f;
    // The company comes from the session, not from a field, so the filter follows the company in
    // use when it is built.
    f.empresa = gSessao().gCodigoEmp;
    f.unidade = txtUnidade->text();
    f.dataInicial = outras::dataYmd(txtInicial->typedText());
    f.dataFinal = outras::dataYmd(txtFinal->typedText());
    f.participanteInicial = txtCodigoTerInicial->text();
    f.participanteFinal = txtCodigoTerFinal->text();
    f.despesas = chkDespesas->isChecked();
    f.receitaSujeita = chkReceitaSP->isChecked();
    f.receitaNaoSujeita = chkReceitaNSP->isChecked();
    return f;
}

}  // namespace vexqz
