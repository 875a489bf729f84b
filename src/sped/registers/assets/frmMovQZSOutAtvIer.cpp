/*
 * Runs up to two import jobs for one unit and period, each chosen by its own box. The base window
 * holds the unit and the dates; validaTudo checks them through validaFiltro and adds the rule that
 * at least one box is checked. executa then runs the chosen jobs on a single AssetImport, F120
 * before F130, and an interrupted F120 keeps F130 from starting.
 */
#include "sped/registers/assets/frmMovQZSOutAtvIer.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/HostRowStream.h"
#include "common/Session.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/assets/AssetImport.h"
#include "sped/registers/assets/RegrasAtivo.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"

namespace vexqz {

frmMovQZSOutAtvIer::frmMovQZSOutAtvIer(QWidget* parent)
    : JanelaImportacaoOperacoes(
          {.tituloPeriodo = QStringLiteral("Data da Operação"),
           .dicaImportar = QStringLiteral("Importa Bens no Ano Calendário do Sistema conforme parâmetros informados"),
           .importarAposPeriodo = true,
           .regraPeriodo = ativos::checaPeriodoImportacao},
          parent) {
    setObjectName(QStringLiteral("frmMovQZSOutAtvIer"));
    setWindowTitle(CaptionJanela(titulo()));
    poeUnidadePeriodo(2, 4);
    chkTipoNota1 = new QCheckBox(
        QStringLiteral("Registro F130: Operações Geradoras de Créditos com Base no Valor de Aquisição/Contribuição"), this);
    chkTipoNota1->setObjectName(QStringLiteral("chkTipoNota1"));
    chkTipoNota1->setChecked(true);
    chkTipoNota0 = new QCheckBox(QStringLiteral("Registro F120: Operações Geradoras De Créditos Com Base Nos Encargos De "
                                                "Depreciação E Amortização"),
                                 this);
    chkTipoNota0->setObjectName(QStringLiteral("chkTipoNota0"));
    grade()->setColumnStretch(3, 1);
    registra(chkTipoNota0, QString());
    registra(chkTipoNota1, QString());
    conclui(720, 260);
    // Tab reaches the buttons right after the period and the two boxes last, F130 first: the
    // screen shows them in that order, the boxes under the buttons (above the hint line).
    auto* caixas = new QVBoxLayout;
    caixas->addWidget(chkTipoNota1);
    caixas->addWidget(chkTipoNota0);
    // Inserting at count() - 1 puts the boxes before the last item: with four items they go in at
    // index 3 and the old last one moves to 4.
    raiz()->insertLayout(raiz()->count() - 1, caixas);
    // The chain is built in pairs, so the order of these calls matters: F130 must have its place
    // after cmdFim before F120 is put behind it.
    QWidget::setTabOrder(cmdFim, chkTipoNota1);
    QWidget::setTabOrder(chkTipoNota1, chkTipoNota0);
}

bool frmMovQZSOutAtvIer::validaTudo() {
    if (!validaFiltro()) return false;
    if (!chkTipoNota0->isChecked() && !chkTipoNota1->isChecked())
        return recusa(chkTipoNota1,
                      QStringLiteral("Pelo menos uma opção de importação deverá ser selecionada, verifique e corrija"),
                      MsgIcon::None);
    return true;
}

void frmMovQZSOutAtvIer::executa() {
    const QString nada = QStringLiteral("Não existem registros a importar para os parâmetros informados");
    AssetImport importacao(gBancoDados(), gSessao().gCodigoEmp, txtUnidade->text(), nfp::dataDe(txtInicial->typedText()),
                           nfp::dataDe(txtFinal->typedText()), this);
    // Stays false when F120 is not chosen, so F130 then runs on its own.
    bool interrompida = false;
    if (chkTipoNota0->isChecked()) {
        const AssetImportResult r = importacao.atualizaBens();
        // Each job gives its own notice, so two jobs that read nothing show the same text twice.
        if (nadaLido(r)) aviso(nada, MsgIcon::None);
        interrompida = r.interrompida;
    }
    if (!interrompida && chkTipoNota1->isChecked()) {
        // Only an empty result matters here, since no further job follows that an interruption
        // would have to stop.
        if (nadaLido(importacao.importaOperacoes())) aviso(nada, MsgIcon::None);
    }
}

// Puts F130 back to its state at opening, which also satisfies the rule in validaTudo that one box
// is checked.
void frmMovQZSOutAtvIer::limpaProprios() { chkTipoNota1->setChecked(true); }

}  // namespace vexqz
