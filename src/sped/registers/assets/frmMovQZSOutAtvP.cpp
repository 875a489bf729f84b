/*
 * Shows one asset operation in locked fields together with its processes, and gives the base
 * window the database access for those processes. The constructor builds the operation's rows
 * first and then has the base add the process part from the next free row. defineOperacao fills
 * the fields and keeps the operation's key in m_chave. leProcesso, chaveProcesso and vizinho all
 * work on that key, so defineOperacao has to come before them, and again whenever another
 * operation is to be shown.
 */
#include "sped/registers/assets/frmMovQZSOutAtvP.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "frame/ButtonBar.h"
#include "frame/FieldControls.h"
#include "platform/MaskedEdit.h"

namespace vexqz {

// The origin list of the process is named with a final P because txtOrigem is already the name of
// the operation's own credit origin, and object names should stay distinct within the window.
frmMovQZSOutAtvP::frmMovQZSOutAtvP(QWidget* parent)
    : JanelaProcessoOperacao({.nomeOrigem = QStringLiteral("txtOrigemP"),
                              .nomeRotuloOrigem = QStringLiteral("lblOrigemP"),
                              .colunaOrigem = QStringLiteral("ORIGEMP"),
                              .mensagemNaoEncontrada = kMsgOperacaoNaoEncontrada,
                              .colunasSeparador = 5,
                              .colunasNumero = 2,
                              .botoesEmOrdem = true,
                              .tamanho = {820, 480}},
                             parent) {
    setObjectName(QStringLiteral("frmMovQZSOutAtvP"));
    setWindowTitle(CaptionJanela(titulo()));
    // A second name for the base window's list, not a second widget: a change through either
    // pointer shows in both.
    txtOrigemP = cboOrigemProcesso;
    // Builds a locked masked field of fixed width. The samples are one digit longer than their
    // masks, 00/00/00000 for a ten-character date, and with the 14 extra pixels the whole value
    // stays visible.
    auto mascara = [this](const QString& nome, const QString& m, const QString& amostra) {
        auto* e = new MaskedEdit(m, this);
        e->setObjectName(nome);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(amostra) + 14);
        e->setMaximumWidth(e->minimumWidth());
        return e;
    };
    // Makes a hidden label that keeps a code, while a visible label beside it shows the text. The
    // four labels whose names begin with x are made this way and are filled in defineOperacao.
    auto oculto = [this](const QString& nome) {
        QLabel* l = novoRotulo(nome, QString());
        l->hide();
        return l;
    };
    txtUnidade = campoTravado(QStringLiteral("txtUnidade"), 8);
    lblDescUnidade = novaDescricao(QStringLiteral("lblDescUnidade"));
    txtCodBCCred = campoTravado(QStringLiteral("txtCodBCCred"), 2);
    lblDescCodBCCred = novaDescricao(QStringLiteral("lblDescCodBCCred"));
    // These four are description labels rather than locked fields, because they show an item's
    // whole text and its code goes to the hidden label.
    txtIndentBem = novaDescricao(QStringLiteral("txtIndentBem"));
    txtIndUtil = novaDescricao(QStringLiteral("txtIndUtil"));
    txtOrigem = novaDescricao(QStringLiteral("txtOrigem"));
    txtIndParcAAprop = novaDescricao(QStringLiteral("txtIndParcAAprop"));
    xIndentBem = oculto(QStringLiteral("xIndentBem"));
    xIndUtil = oculto(QStringLiteral("xIndUtil"));
    xOrigem = oculto(QStringLiteral("xOrigem"));
    xIndParcAAprop = oculto(QStringLiteral("xIndParcAAprop"));
    txtDataOper = mascara(QStringLiteral("txtDataOper"), QStringLiteral("##/##/####"), QStringLiteral("00/00/00000"));
    txtPeriodicidade = mascara(QStringLiteral("txtPeriodicidade"), QStringLiteral("####"), QStringLiteral("00000"));
    txtSTribPIS = campoTravado(QStringLiteral("txtSTribPIS"), 2);
    lblDescSTribPIS = novaDescricao(QStringLiteral("lblDescSTribPIS"));
    txtPercPIS = campoTravado(QStringLiteral("txtPercPIS"), 9);
    txtPercPIS->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtSTribCOFINS = campoTravado(QStringLiteral("txtSTribCOFINS"), 2);
    lblDescSTribCOFINS = novaDescricao(QStringLiteral("lblDescSTribCOFINS"));
    txtPercCOFINS = campoTravado(QStringLiteral("txtPercCOFINS"), 9);
    txtPercCOFINS->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Beside a rate, a situation's description has only its own column: room for the longest
    // in its two lines.
    for (QLabel* d : {lblDescSTribPIS, lblDescSTribCOFINS}) d->setMinimumWidth(descriptionRoom(d, 64));

    // The operation's long captions in two lines each: on one they leave its descriptions too
    // narrow to be read whole.
    auto legenda = [this](const QString& nome, const QString& texto) {
        QLabel* r = novoRotulo(nome, texto);
        wrapInto(r, 2);
        r->setMaximumWidth(r->minimumWidth());
        return r;
    };
    QGridLayout* g = gradeChave();
    // The running row number. Each block ends by raising it, so a row can be added or moved
    // without renumbering the others; a forgotten increment would lay two rows over each other.
    int l = 0;
    g->addWidget(novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade")), l, 0);
    g->addWidget(txtUnidade, l, 1);
    g->addWidget(lblDescUnidade, l, 2, 1, 3);
    ++l;
    g->addWidget(legenda(QStringLiteral("lblCodBCCred"), QStringLiteral("Código da Base de Cálculo do Crédito")), l, 0);
    g->addWidget(txtCodBCCred, l, 1);
    g->addWidget(lblDescCodBCCred, l, 2, 1, 3);
    ++l;
    // Without a code field in column 1, the caption can span columns 0 and 1, and the text takes
    // columns 2 to 4 as in the rows above.
    g->addWidget(legenda(QStringLiteral("lblIndentBem"),
                            QStringLiteral("Identificação dos Bens/Grupo de Bens Incorporados ao Ativo Imobilizado:")),
                 l, 0, 1, 2);
    g->addWidget(txtIndentBem, l, 2, 1, 3);
    ++l;
    g->addWidget(legenda(QStringLiteral("lblIndUtil"),
                            QStringLiteral("Indicador da Utilização dos Bens Incorporados ao Ativo Imobilizado:")),
                 l, 0, 1, 2);
    g->addWidget(txtIndUtil, l, 2, 1, 3);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblOrigem"), QStringLiteral("Origem do Crédito")), l, 0);
    g->addWidget(txtOrigem, l, 2, 1, 3);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblDataOper"), QStringLiteral("Data de Operação")), l, 0);
    g->addWidget(txtDataOper, l, 1);
    ++l;
    g->addWidget(legenda(QStringLiteral("lblIndParcAAprop"),
                            QStringLiteral("Indicador do Nº de Parc. a serem apropriadas (Crédito sobre Valor de "
                                           "Aquisição):")),
                 l, 0, 1, 2);
    g->addWidget(txtIndParcAAprop, l, 2, 1, 3);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblPeriodicidade"), QStringLiteral("Periodicidade (Mêses)")), l, 0);
    g->addWidget(txtPeriodicidade, l, 1);
    ++l;
    // In the two tax rows the description keeps to column 2, because columns 3 and 4 hold the
    // rate's caption and field.
    g->addWidget(legenda(QStringLiteral("lblSTribPIS"),
                            QStringLiteral("Código da Situação Tributária referente ao PIS/PASEP")),
                 l, 0);
    g->addWidget(txtSTribPIS, l, 1);
    g->addWidget(lblDescSTribPIS, l, 2);
    g->addWidget(novoRotulo(QStringLiteral("lblPercPIS"), QStringLiteral("Aliq. (%)")), l, 3, Qt::AlignRight);
    g->addWidget(txtPercPIS, l, 4);
    ++l;
    g->addWidget(legenda(QStringLiteral("lblSTribCOFINS"),
                            QStringLiteral("Código da Situação Tributária referente ao COFINS")),
                 l, 0);
    g->addWidget(txtSTribCOFINS, l, 1);
    g->addWidget(lblDescSTribCOFINS, l, 2);
    g->addWidget(novoRotulo(QStringLiteral("lblPercCOFINS"), QStringLiteral("Aliq. (%)")), l, 3, Qt::AlignRight);
    g->addWidget(txtPercCOFINS, l, 4);
    ++l;
    // After the ten rows above, l is 10, the first row free for the process part.
    montaProcesso(l);
    // The operation's fields, read and never typed, are reached by Tab after the buttons.
    readOnlyAfter(cmdProximo, {txtUnidade, txtCodBCCred, txtDataOper, txtPeriodicidade, txtSTribPIS, txtPercPIS,
                               txtSTribCOFINS, txtPercCOFINS});
}

// The descriptions and list texts arrive ready from the caller and are shown as given, with no
// look-up here. They have to belong to the same operation as the key, since nothing compares them.
void frmMovQZSOutAtvP::defineOperacao(const AssetOperationKey& chave, const QString& descUnidade,
                                      const QString& descBCCred, const QString& textoIndentBem,
                                      const QString& textoIndUtil, const QString& textoOrigem,
                                      const QString& textoIndParc, const QString& dataDdmmyyyy,
                                      const QString& descSTribPIS, const QString& descSTribCOFINS) {
    // The whole key is kept, not only what the fields show, because the process queries use it
    // directly and never read the fields back.
    m_chave = chave;
    txtUnidade->setText(chave.unidade);
    lblDescUnidade->setText(descUnidade);
    txtCodBCCred->setText(chave.bcCred);
    lblDescCodBCCred->setText(descBCCred);
    // Code and text are set in pairs, the code from the key and the text from the caller, so a
    // hidden label and its visible one always change together.
    xIndentBem->setText(chave.indentBem);
    txtIndentBem->setText(textoIndentBem);
    xIndUtil->setText(chave.indUtil);
    txtIndUtil->setText(textoIndUtil);
    xOrigem->setText(chave.origem);
    txtOrigem->setText(textoOrigem);
    xIndParcAAprop->setText(chave.indParcAAprop);
    txtIndParcAAprop->setText(textoIndParc);
    // The date comes as eight digits without separators, since the mask supplies the slashes:
    // 05032024 is shown as 05/03/2024.
    txtDataOper->setTypedText(dataDdmmyyyy);
    // The period is a number in the key but text in the field: 48 is passed as the two characters
    // 48, without leading zeros.
    txtPeriodicidade->setTypedText(QString::number(chave.periodicidade));
    txtSTribPIS->setText(chave.stribPis);
    lblDescSTribPIS->setText(descSTribPIS);
    // Both rates are shown with four decimals, so that two rates differing only in the third or
    // fourth can be told apart.
    txtPercPIS->setText(chave.aliqPis.toDisplay(4));
    txtSTribCOFINS->setText(chave.stribCofins);
    lblDescSTribCOFINS->setText(descSTribCOFINS);
    txtPercCOFINS->setText(chave.aliqCofins.toDisplay(4));
}

// Reads one process of the operation in m_chave. The gateway is built for this one call on the
// shared database, so no state is carried from one read to the next, and an empty optional means
// there is no record to show.
std::optional<QSqlRecord> frmMovQZSOutAtvP::leProcesso(const QString& numero) const {
    return AssetOperationGateway(gBancoDados()).readProcess(m_chave, numero);
}

const DocumentTable& frmMovQZSOutAtvP::tabelaProcessos() const { return ativos::processos(); }

// The number goes last, after the operation's own key values, so the order here has to match the
// key columns of the process table. It is brought to 15 characters by padTexto, whereas leProcesso
// and vizinho hand the number to the gateway as they receive it.
QVariantList frmMovQZSOutAtvP::chaveProcesso(const QString& numero) const { return m_chave.params() << padTexto(numero, 15); }

// Steps from the given number to a neighbouring process, with proximo giving the direction. The
// search gets m_chave as well, so browsing stays within the operation shown.
std::optional<QSqlRecord> frmMovQZSOutAtvP::vizinho(const QString& numero, bool proximo) const {
    return AssetOperationGateway(gBancoDados()).browseProcess(m_chave, numero, proximo);
}

}  // namespace vexqz
