/*
 * Shows the processes attached to one other operation, with the operation's key and descriptions
 * in locked fields above the process number and origin. After construction the caller runs
 * defineOperacao, which stores the key and fills the locked fields. The overrides at the end then
 * give the base window its table, its row lookup, its key values and the neighbouring row, each
 * lookup starting from that stored key. Nothing here reads the key back from the fields.
 */
#include "sped/registers/other/frmMovQZSOutDccP.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "platform/MaskedEdit.h"

namespace vexqz {

frmMovQZSOutDccP::frmMovQZSOutDccP(QWidget* parent)
    : JanelaProcessoOperacao({.nomeOrigem = QStringLiteral("txtOrigem"),
                              .nomeRotuloOrigem = QStringLiteral("lblOrigem"),
                              .colunaOrigem = QStringLiteral("ORIGEM"),
                              .mensagemNaoEncontrada = kMsgOutraNaoEncontrada},
                             parent) {
    setObjectName(QStringLiteral("frmMovQZSOutDccP"));
    setWindowTitle(CaptionJanela(titulo()));
    // Copies the pointer to the base's list, so the base constructor must have set
    // cboOrigemProcesso before this line.
    txtOrigem = cboOrigemProcesso;
    txtUnidade = campoTravado(QStringLiteral("txtUnidade"), 8);
    lblDescUnidade = novaDescricao(QStringLiteral("lblDescUnidade"));
    txtIndOper = novaDescricao(QStringLiteral("txtIndOper"));
    txtIndOper->setWordWrap(true);
    // This hidden label carries the raw operation code, while txtIndOper shows its readable text.
    xIndOper = novoRotulo(QStringLiteral("xIndOper"), QString());
    xIndOper->hide();
    txtCodParticipante = campoTravado(QStringLiteral("txtCodParticipante"), 14);
    lblDescricaoParticipante = novaDescricao(QStringLiteral("lblDescriçãoParticipante"));
    txtMercadoria = campoTravado(QStringLiteral("txtMercadoria"), 20);
    lblDescricaoMercadoria = novaDescricao(QStringLiteral("lblDescriçãoMercadoria"));
    txtDataOper = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtDataOper->setObjectName(QStringLiteral("txtDataOper"));
    txtDataOper->setReadOnly(true);
    txtDataOper->setFocusPolicy(Qt::NoFocus);
    // The sample has eleven characters against the mask's ten, plus 14 pixels of margin; equal
    // minimum and maximum then fix the width.
    txtDataOper->setMinimumWidth(txtDataOper->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 14);
    txtDataOper->setMaximumWidth(txtDataOper->minimumWidth());

    QGridLayout* g = gradeChave();
    int l = 0;
    g->addWidget(novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade")), l, 0);
    g->addWidget(txtUnidade, l, 1);
    g->addWidget(lblDescUnidade, l, 2);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblIndOper"), QStringLiteral("Tipo de Operação")), l, 0);
    g->addWidget(txtIndOper, l, 1, 1, 2);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblCodParticipante"), QStringLiteral("Código do Participante")), l, 0);
    g->addWidget(txtCodParticipante, l, 1);
    g->addWidget(lblDescricaoParticipante, l, 2);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblMercadoria"), QStringLiteral("Código da Mercadoria/Serviço")), l, 0);
    g->addWidget(txtMercadoria, l, 1);
    g->addWidget(lblDescricaoMercadoria, l, 2);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblDataOper"), QStringLiteral("Data de Operação")), l, 0);
    g->addWidget(txtDataOper, l, 1);
    ++l;
    // Five rows are used by now, so the base's own fields start at row 5.
    montaProcesso(l);
}

// Must run before any process is read or browsed, since the lookups use m_chave and not the texts.
// Key and descriptions arrive together, so the caller has to pass a matching set.
void frmMovQZSOutDccP::defineOperacao(const OtherOperationKey& chave, const QString& descUnidade,
                                      const QString& textoIndOper, const QString& descParticipante,
                                      const QString& descMercadoria, const QString& dataDdmmyyyy) {
    m_chave = chave;
    txtUnidade->setText(chave.unidade);
    lblDescUnidade->setText(descUnidade);
    xIndOper->setText(chave.indOper);
    txtIndOper->setText(textoIndOper);
    txtCodParticipante->setText(chave.participante);
    lblDescricaoParticipante->setText(descParticipante);
    txtMercadoria->setText(chave.mercadoria);
    lblDescricaoMercadoria->setText(descMercadoria);
    txtDataOper->setTypedText(dataDdmmyyyy);
}

std::optional<QSqlRecord> frmMovQZSOutDccP::leProcesso(const QString& numero) const {
    return OtherOperationGateway(gBancoDados()).readProcess(m_chave, numero);
}

const DocumentTable& frmMovQZSOutDccP::tabelaProcessos() const { return outras::processos(); }

// The number goes last, after the operation's own values, and is fitted to 15 characters. The
// append works on the list params() returns, so m_chave stays unchanged.
QVariantList frmMovQZSOutDccP::chaveProcesso(const QString& numero) const { return m_chave.params() << padTexto(numero, 15); }

std::optional<QSqlRecord> frmMovQZSOutDccP::vizinho(const QString& numero, bool proximo) const {
    return OtherOperationGateway(gBancoDados()).browseProcess(m_chave, numero, proximo);
}

}  // namespace vexqz
