/*
 * Lets the user assign parts of one contribution row's amounts to detail codes. The constructor
 * describes table, key chain, fields and messages in a Config, and build of RegisterWindow turns
 * that into the form. The amount check is the window's own: it holds the typed value against the
 * field's limit through DivergeDetalheCprb. Amount and observation have no column in the Config,
 * so carregaRegistro and valoresGravacao carry them between screen and record. The contribution
 * received at opening fixes the scope of the rows and is used again by the amount check.
 */
#include "sped/registers/cprb/frmMovQZSCPDetD.h"

#include <QVBoxLayout>

#include "common/Session.h"
#include "common/SomasSped.h"
#include "sped/registers/cprb/RegrasCprb.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"

namespace vexqz {

// The contribution is copied into the member, because validaValor needs its key and dates long
// after the constructor has returned.
frmMovQZSCPDetD::frmMovQZSCPDetD(const cprb::ContribuicaoAberta& contribuicao, QWidget* parent)
    : RegisterWindow(parent), m_contribuicao(contribuicao) {
    const QString campoInvalido = QStringLiteral("Informe o número do campo (04, 06, 07, 08 ou 10).");
    const QString codigoInvalido = QStringLiteral("Código de detalhamento não cadastrado, verifique e corrija");
    Config c{
        .windowName = QStringLiteral("frmMovQZSCPDetD"),
        .title = QStringLiteral("Complemento da Escrituração - Detalhamento da Apuração da Contribuição"),
        .noHelp = true,
        .table = QStringLiteral("QZSFisDetCPrevD"),
        .scopeColumns = cprb::colunasContribuicao(),
        .scopeValues = contribuicao.chave.params(),
        .keyChain = {{.name = QStringLiteral("txtNumCampo"), .label = QStringLiteral("Número do Campo"),
                      .column = QStringLiteral("NUMCAMPO"), .width = 2, .pad = Pad::None,
                      .hint = QStringLiteral("Informar o número do campo do registro objeto de detalhamento (04, 06, "
                                             "07, 08 ou 10)."),
                      .blankMessage = campoInvalido,
                      .validator = [campoInvalido](QString& v) {
                          // An empty string accepts the value and any other text is the refusal
                          // message. The message is captured by value since this lambda outlives
                          // the constructor's locals.
                          return cprb::numeroCampoValido(v) ? QString() : campoInvalido;
                      },
                      .wrapLow = QStringLiteral("00"),
                      .wrapHigh = QStringLiteral("99")}},
        .keyColumn = QStringLiteral("CODDETALHE"),
        .keyWidth = 8,
        .keyPad = Pad::Zero,
        .keyLabel = QStringLiteral("Código do Detalhe"),
        .keyControlName = QStringLiteral("txtCodDetalhe"),
        .keyLabelName = QStringLiteral("lblCodDetalhe"),
        .keyDescriptionLabel = QStringLiteral("lblDescDetalhe"),
        .keyHint = QStringLiteral("Informe o Código do tipo de detalhamento. F2- Consulta Códigos"),
        .blankKeyMessage = codigoInvalido,
        .keyLookupTitle = QStringLiteral("Selecione um Código"),
        .keyLookupSql = QStringLiteral("SELECT Codigo as Codigo, Descricao as Nome FROM QZSDetContPrev ORDER BY CODIGO"),
        .fields = {
            {.name = QStringLiteral("txtValorRecDet"), .label = QStringLiteral("Valor detalhado"), .width = 23,
             .hint = QStringLiteral("Informe o Valor detalhado referente ao campo/detalhamento informado."),
             .validator = [this](QString& v) { return validaValor(v); },
             .number = true},
            {.name = QStringLiteral("txtObservacao"), .label = QStringLiteral("Observação Complementar"),
             .width = 100, .freeText = true, .hint = QStringLiteral("Informação complementar do registro.")},
        },
        .hintIncluir = QStringLiteral("Incluir Detalhamento da Apuração da Contribuição no cadastro"),
        .hintAlterar = QStringLiteral("Alterar Detalhamento da Apuração da Contribuição"),
        .hintExcluir = QStringLiteral("Excluir Detalhamento da Apuração da Contribuição no cadastro"),
        .buttonOrder = {.deleteBeforeChange = true},
        .previousCaption = QStringLiteral("&Anterior"),
        .wrapLow = QStringLiteral("00000000"),
        .wrapHigh = QStringLiteral("99999999"),
    };
    // m_descDetalhe is still null here. The lambda captures this and reads the member only when it
    // runs, so it finds the label set after build.
    c.keyValidator = [this, codigoInvalido](QString& k) {
        return validaComDescricao(m_descDetalhe, QStringLiteral("SELECT Descricao FROM QZSDetContPrev WHERE CODIGO = ?"),
                                  {k}, codigoInvalido);
    };
    build(c);
    // The name must match keyDescriptionLabel in the Config: the pointer is used below without a
    // test, so a mismatch would end in a null dereference.
    m_descDetalhe = qobject_cast<QLabel*>(controle(QStringLiteral("lblDescDetalhe")));
    m_descDetalhe->setFrameShape(QFrame::Panel);
    m_descDetalhe->setFrameShadow(QFrame::Sunken);
    // The cast is unchecked and relies on the form's layout being a QVBoxLayout. Index 0 puts the
    // contribution's header above everything build has laid out.
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, cprb::cabecalhoContribuicao(this, contribuicao));
    setValor(QStringLiteral("txtValorRecDet"), QStringLiteral("0"));
    resize(780, 420);
}

void frmMovQZSCPDetD::focaCampo() { controle(QStringLiteral("txtNumCampo"))->setFocus(); }

// Returns an empty string to accept or the message to show. The text in v is replaced by its
// formatted form only when the whole check passes, so a refused entry stays as typed.
QString frmMovQZSCPDetD::validaValor(QString& v) {
    iconeFalha(MsgIcon::None);
    const auto n = cprb::leValor(v, true);
    if (!n) return QStringLiteral("Valor inválido, verifique e corrija");
    // The enabled buttons tell the state of the record: cmdIncluir means a new detail, cmdAlterar
    // alone a stored one.
    const bool inclui = botao(QStringLiteral("cmdIncluir"))->isEnabled();
    // Until a code was looked up there is nothing to write: the number alone is checked.
    if (!inclui && !botao(QStringLiteral("cmdAlterar"))->isEnabled()) {
        proximoFoco(QStringLiteral("txtValorRecDet"));
        return {};
    }
    const cprb::ChaveContribuicao& k = m_contribuicao.chave;
    // A new detail counts every stored one; a change leaves its own stored amount out.
    if (DivergeDetalheCprb(inclui ? QString() : chave(), valor(QStringLiteral("txtNumCampo")), k.unidade,
                           m_contribuicao.inicialDigitos, m_contribuicao.finalDigitos, k.atividade, k.aliquota,
                           k.conta, *n))
        return QStringLiteral("Valor total excede o informado para o campo na atividade, verifique e corrija");
    v = cprb::mostraValor(*n);
    return {};
}

// QStringList::value gives an empty string for a missing cell, so a short row blanks the controls
// instead of failing.
void frmMovQZSCPDetD::preencheDaGrade(const QStringList& c) {
    setValor(QStringLiteral("txtNumCampo"), c.value(0));
    campoChave()->setText(c.value(1));
    m_descDetalhe->setText(c.value(2));
}

// The base class goes first, then the two fields that have no column in the Config are filled here
// from the record.
void frmMovQZSCPDetD::carregaRegistro(const QSqlRecord& r) {
    RegisterWindow::carregaRegistro(r);
    setValor(QStringLiteral("txtValorRecDet"), nfp::mostraBanco(r.value(QStringLiteral("VALORRECDET")), 2));
    setValor(QStringLiteral("txtObservacao"), nfp::semBrancosFinais(r.value(QStringLiteral("OBSERVACAO")).toString()));
}

QList<QPair<QString, QVariant>> frmMovQZSCPDetD::valoresGravacao() {
    auto out = RegisterWindow::valoresGravacao();
    // Text that cannot be read as an amount is written as zero, through the default Valor.
    out << qMakePair(QStringLiteral("VALORRECDET"),
                     cprb::leValor(valor(QStringLiteral("txtValorRecDet")), false).value_or(Valor{}).toVariant(2));
    // The stored text is prepared for 2000 characters, though the field on screen is declared with
    // a width of 100; carregaRegistro passes it through semBrancosFinais on the way back.
    out << qMakePair(QStringLiteral("OBSERVACAO"),
                     QVariant(padTexto(cprb::semQuebras(valor(QStringLiteral("txtObservacao"))), 2000)));
    return out;
}

// The amount returns to 0 and not to blank, the same starting state the constructor gives it.
void frmMovQZSCPDetD::limpaCampos() {
    RegisterWindow::limpaCampos();
    m_descDetalhe->clear();
    setValor(QStringLiteral("txtValorRecDet"), QStringLiteral("0"));
}

void frmMovQZSCPDetD::excluir() {
    RegisterWindow::excluir();
    // A row another station changed stays on show as it now stands.
    if (!recarregado()) limpar();
    // The focus goes back to the field number, the first part of the key, whether the form was
    // cleared or still shows the reloaded row.
    focaCampo();
}

}  // namespace vexqz
