/*
 * Edits one import document of a goods note: its number, kind, PIS and COFINS amounts and drawback
 * act. The base class NfpDetalhe drives the buttons and the navigation and calls back here for the
 * key, the checks, the values to write and the display of a record. Each field is checked on
 * Enter, and validaTudo repeats the checks before a write. The kind reaches the write through
 * m_tipo, which validaTipo fills, so valores depends on that check having passed. The amounts are
 * also held against the note's totals, through GoodsNoteGateway.
 */
#include "sped/registers/goodsnotes/frmMovQZSNfpIm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "platform/Keys.h"

namespace vexqz {

frmMovQZSNfpIm::frmMovQZSNfpIm(QWidget* parent) : NfpDetalhe(parent) {
    setObjectName(QStringLiteral("frmMovQZSNfpIm"));
    setWindowTitle(CaptionJanela(titulo()));
    lblNumeroImp = novoRotulo(QStringLiteral("lblNumeroImp"), QStringLiteral("Número do documento de Importação"));
    // These 15 places are the length of the key: normalizaChave, chaveDeNavegacao and the wrap
    // keys in the header all use the same width.
    txtNumeroImp = novoCampo(QStringLiteral("txtNumeroImp"), 15);
    txtOrigem = new QComboBox(this);
    txtOrigem->setObjectName(QStringLiteral("txtOrigem"));
    txtOrigem->addItems({QStringLiteral("0 - Declaração de Importação"),
                         QStringLiteral("1 - Declaração Simplificada de Importação"),
                         QStringLiteral("2 - Declaração Única de Importação")});
    // addItems selects the first item of an empty list, so the choice is taken back here. The user
    // then has to pick a kind instead of accepting item 0 unseen.
    txtOrigem->setCurrentIndex(-1);
    txtValorPIS = novoCampo(QStringLiteral("txtValorPIS"), 23, true);
    txtValorCOFINS = novoCampo(QStringLiteral("txtValorCOFINS"), 23, true);
    txtNumAtoDB = novoCampo(QStringLiteral("txtNumAtoDB"), 20);
    txtValorPIS->setText(QStringLiteral("0"));
    txtValorCOFINS->setText(QStringLiteral("0"));
    corpo->addWidget(lblNumeroImp, 0, 0);
    corpo->addWidget(txtNumeroImp, 0, 1);
    corpo->addWidget(novoRotulo(QStringLiteral("lblOrigem"), QStringLiteral("Tipo de Documento de Importação")), 1, 0);
    corpo->addWidget(txtOrigem, 1, 1, 1, 2);
    corpo->addWidget(novoRotulo(QStringLiteral("lblValorPIS"), QStringLiteral("Valor do PIS")), 2, 0);
    corpo->addWidget(txtValorPIS, 2, 1);
    corpo->addWidget(novoRotulo(QStringLiteral("lblValorCOFINS"), QStringLiteral("Valor do COFINS")), 3, 0);
    corpo->addWidget(txtValorCOFINS, 3, 1);
    corpo->addWidget(
        novoRotulo(QStringLiteral("lblNumAtoDB"), QStringLiteral("Número do Ato Concessório do regime Drawback")), 4, 0);
    corpo->addWidget(txtNumAtoDB, 4, 1);
    corpo->setColumnStretch(2, 1);

    registra(txtNumeroImp, QStringLiteral("Informe o Número do documento de Importação."), [this] { validaChave(); });
    registra(txtOrigem, QStringLiteral("Selecione o Tipo de Documento de Importação."), [this] { validaTipo(); });
    // activated comes from a choice by the user and not from a change made in code, so showing a
    // record does not run this check. mostraRegistro therefore calls validaTipo itself.
    connect(txtOrigem, &QComboBox::activated, this, [this] { validaTipo(); });
    registra(txtValorPIS, QStringLiteral("Informe o valor total de PIS."), [this] { validaValor(txtValorPIS); });
    registra(txtValorCOFINS, QStringLiteral("Informe o valor total de COFINS."), [this] { validaValor(txtValorCOFINS); });
    registra(txtNumAtoDB,
             QStringLiteral("Informe o número do ato concessório habilitando o estabelecimento ao Regime Aduaneiro "
                            "Especial de Drawback."),
             [this] { avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim}); });
    montaBotoes(QStringLiteral("Incluir informações de importação da Nota Fiscal no cadastro"),
                QStringLiteral("Alterar os dados de importação da Nota Fiscal"),
                QStringLiteral("Excluir Informação de importação da Nota Fiscal no cadastro"));
    resize(760, 330);
}

QWidget* frmMovQZSNfpIm::proximoAposChave() const { return txtOrigem; }

// Gives the key in its stored form, 15 places without apostrophes. A blank number is refused with
// a message and answers nullopt, which tells the caller that there is no key.
std::optional<QString> frmMovQZSNfpIm::normalizaChave() {
    if (txtNumeroImp->text().trimmed().isEmpty()) {
        recusa(txtNumeroImp, QStringLiteral("Informe o Número do documento de Importação."), MsgIcon::Warning);
        return std::nullopt;
    }
    return padTexto(TiraApostrofo(txtNumeroImp->text()), 15);
}

// Unlike normalizaChave, this accepts a blank field without a message, so the user can step
// through the records from an empty window.
QString frmMovQZSNfpIm::chaveDeNavegacao() { return padTexto(TiraApostrofo(txtNumeroImp->text()), 15); }

bool frmMovQZSNfpIm::validaTipo() {
    const QString t = listTextToCheck(txtOrigem);
    if (t.trimmed().isEmpty())
        return recusa(txtOrigem, QStringLiteral("Tipo de Documento de Importação deverá ser informado"), MsgIcon::Warning);
    // t has at least one character here, since blank text was refused above, so at(0) is within
    // range. The test looks at the first character alone.
    if (!QStringLiteral("012").contains(t.at(0)))
        return recusa(txtOrigem, QStringLiteral("Tipo de Documento de Importação inválido, verifique e corrija"),
                      MsgIcon::Warning);
    // Keeps just the code: "2 - Declaração Única de Importação" gives "2". valores writes this
    // member and not the text of the list.
    m_tipo = t.left(1);
    avanca(txtValorPIS);
    return true;
}

// Serves both amounts: txtValorPIS is told by its pointer, and another field is treated as COFINS.
// Unreadable, negative or too large numbers are refused first, then those that diverge from the
// note's totals. Zero passes the first test.
bool frmMovQZSNfpIm::validaValor(QLineEdit* campo) {
    const auto n = nfp::Numero::le(campo->text());
    if (!n || n->negativo() || n->acimaDoLimite())
        return recusa(campo, QStringLiteral("Valor inválido, verifique e corrija"), MsgIcon::None);
    const QString chaveSoma = campo == txtValorPIS ? QStringLiteral("IMP3") : QStringLiteral("IMP5");
    // The import number goes in padded to the width of the stored key, together with the note's
    // key, so the gateway can tell this document from the others of the same note.
    if (GoodsNoteGateway::divergeTotais(xSitDocumento->text(), chaveSoma, chaveNota(),
                           padTexto(TiraApostrofo(txtNumeroImp->text()), 15), n->valor()))
        return recusa(campo, QStringLiteral("Valor excede ao informado na Nota Fiscal, verifique e corrija"),
                      MsgIcon::None);
    campo->setText(n->mostra(2));
    avanca(campo == txtValorPIS ? static_cast<QWidget*>(txtValorCOFINS) : txtNumAtoDB);
    return true;
}

bool frmMovQZSNfpIm::validaTudo() {
    // The drawback act has no check of its own that could fail, so it is simply brought to its 20
    // places here, before the checks.
    txtNumAtoDB->setText(padTexto(TiraApostrofo(txtNumAtoDB->text()), 20));
    return emValidacao([this] { return validaChave(); }) && emValidacao([this] { return validaTipo(); }) &&
           emValidacao([this] { return validaValor(txtValorPIS); }) &&
           emValidacao([this] { return validaValor(txtValorCOFINS); });
}

void frmMovQZSNfpIm::mostraRegistro(const QSqlRecord& r) {
    txtNumeroImp->setText(r.value(QStringLiteral("NUMEROIMP")).toString());
    txtValorPIS->setText(nfp::mostraBanco(r.value(QStringLiteral("VALORPIS")), 2));
    txtValorCOFINS->setText(nfp::mostraBanco(r.value(QStringLiteral("VALORCOFINS")), 2));
    txtNumAtoDB->setText(nfp::semBrancosFinais(r.value(QStringLiteral("NUMATODB")).toString()));
    // A kind no item carries shows as stored, for the write to tell; a blank one leaves the list
    // as it was.
    const QString tipo = r.value(QStringLiteral("TIPOIMP")).toString();
    if (!tipo.trimmed().isEmpty() && showCode(txtOrigem, tipo)) emValidacao([this] { return validaTipo(); });
}

// The cells follow the grid's column order, in which the kind (3) comes before the act (4).
// value() answers an empty string for a column the row lacks, so a short row leaves blanks.
void frmMovQZSNfpIm::preencheDaGrade(const QStringList& c) {
    txtNumeroImp->setText(c.value(0));
    txtValorPIS->setText(c.value(1));
    txtValorCOFINS->setText(c.value(2));
    txtNumAtoDB->setText(c.value(4));
    showCell(txtOrigem, c.value(3));
}

namespace {
// The text for the write, with two decimals. Text that is no number becomes "0.00", so a value is
// handed over in each case.
QString plano2(const QString& texto) {
    const auto n = nfp::Numero::le(texto);
    return n ? n->plano(2) : QStringLiteral("0.00");
}
}  // namespace

// The values go by position: PIS, COFINS, kind, act. The key is not among them.
QVariantList frmMovQZSNfpIm::valores() const {
    return {plano2(txtValorPIS->text()), plano2(txtValorCOFINS->text()), m_tipo, txtNumAtoDB->text()};
}

// The list and m_tipo are left alone, so the chosen kind stays for the next document.
void frmMovQZSNfpIm::limpaCampos() {
    txtNumeroImp->clear();
    txtNumAtoDB->clear();
    txtValorPIS->setText(QStringLiteral("0"));
    txtValorCOFINS->setText(QStringLiteral("0"));
}

// Compares the note as a whole, with no document number and a zero amount. It informs and does not
// stop the window from closing.
void frmMovQZSNfpIm::verificaFim() {
    if (GoodsNoteGateway::divergeTotais(xSitDocumento->text(), QStringLiteral("IMPT"), chaveNota(), QString(), Valor{}))
        DialogService::instance().message(this, QStringLiteral("Existem valores inferiores aos informados na Nota Fiscal."),
                                          MsgIcon::None);
}

}  // namespace vexqz
