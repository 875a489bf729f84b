/*
 * Configures the window for complementary codes, which are kept per company, and adds an import
 * button to the standard ones. The description is checked twice with different texts: by the
 * field's validator when Enter is pressed, and by validacaoExtra in the validation pass before a
 * write. preparaGravacao takes the line breaks out of the description before the base class
 * prepares the write.
 */
#include "sped/registers/codetables/frmTabQZSCcp.h"

#include <QPushButton>

#include "common/Texto.h"
#include "platform/FlexGrid.h"
#include "tools/frmGridSele.h"

namespace vexqz {

namespace {

const QString kCcpDescriptionField = QStringLiteral("txtDescrição");

// Runs before the base class is constructed, so janela may only be stored here, not used; the
// validator calls it later, when the window exists.
RegisterWindow::Config ccpConfig(const RegisterWindow* janela) {
    RegisterWindow::Config s;
    s.windowName = QStringLiteral("frmTabQZSCcp");
    s.title = QStringLiteral("Cadastro de Códigos Complementares para Documentos Fiscais");
    s.helpCode = QStringLiteral("1227");
    s.table = QStringLiteral("QZSCODCOMPL");
    s.scopeColumns = CodeTableWindow::escopoEmpresaColunas();
    s.scopeValues = CodeTableWindow::escopoEmpresaValores();
    s.keyWidth = 6;
    RegisterWindow::Field d = CodeTableWindow::descricao(500, QStringLiteral("Informe a Descrição do Código Complementar."));
    // On Enter only; the validation pass before a write has its own text (validacaoExtra).
    d.validator = [janela](QString& v) {
        // An empty result means accepted. During the validation pass a blank also passes here,
        // otherwise the user would get two messages for one mistake.
        if (janela->modoValidacao() || !v.trimmed().isEmpty()) return QString();
        return QStringLiteral("Descrição do Código Complementar não pode ser brancos");
    };
    s.fields = {d};
    s.keyHint = QStringLiteral("Informe o Código Complementar do Docuemnto Fiscal.");
    s.hintIncluir = QStringLiteral("Incluir um novo Código Complementar no cadastro");
    s.hintAlterar = QStringLiteral("Alterar os dados de um Código Complementar no cadastro");
    s.hintExcluir = QStringLiteral("Excluir os dados de um Código Complementar do cadastro");
    s.blankKeyMessage = QStringLiteral("Código inválido, não pode ser brancos");
    s.deleteRefusedMessage = QStringLiteral("Código Complementar não pode ser excluido, há registros associados a ele.");
    s.focusStaysAfterWrite = true;
    s.keyLookupTitle = QStringLiteral("Selecione um Código Complementar");
    s.keyLookupSql = QStringLiteral("SELECT Codigo, DESCRICAO as Nome FROM QZSCODCOMPL WHERE CODIGOEMP = ? ORDER BY 1");
    // Supplies the company for the single ? of the look-up statement.
    s.keyLookupParams = CodeTableWindow::escopoEmpresaValores();
    s.columns = {CodeTableWindow::colunaTexto(QStringLiteral("Código")),
                 CodeTableWindow::colunaTexto(QStringLiteral("Descrição"))};
    s.gridSql = QStringLiteral("SELECT CODIGO, DESCRICAO FROM QZSCODCOMPL WHERE CODIGOEMP = ? ORDER BY CODIGO");
    s.stretchColumns = {1};
    // The first two tables hold the code in CODIGO, the other three in CodigoTxTCmpl.
    s.references = {{QStringLiteral("QZSFisNFPrCm"), QStringLiteral("CODIGO"), true},
                    {QStringLiteral("QZSFisNFSrCm"), QStringLiteral("CODIGO"), true},
                    {QStringLiteral("QZSFisNFChM"), QStringLiteral("CodigoTxTCmpl"), true},
                    {QStringLiteral("QZSFisNFCmM"), QStringLiteral("CodigoTxTCmpl"), true},
                    {QStringLiteral("QZSFisNFEnM"), QStringLiteral("CodigoTxTCmpl"), true}};
    // Six Zs, as many as the key is wide.
    s.wrapHigh = QStringLiteral("ZZZZZZ");
    s.previousCaption = QStringLiteral("&Anterior");
    // cmdImportar does not come from the base window: the constructor creates it, and its name
    // there must match this entry.
    s.buttonOrder = {.sequence = {QStringLiteral("cmdImportar"), QStringLiteral("cmdPróximo"),
                                  QStringLiteral("cmdAnterior"), QStringLiteral("cmdLimpar"), QStringLiteral("cmdFim"),
                                  QStringLiteral("cmdAlterar"), QStringLiteral("cmdExcluir"),
                                  QStringLiteral("cmdIncluir")}};
    return s;
}

}  // namespace

// The configuration is complete before the body runs, so the import button is added to a window
// that already has its standard controls.
frmTabQZSCcp::frmTabQZSCcp(QWidget* parent) : CodeTableWindow(ccpConfig(this), parent) {
    QPushButton* b = novoBotao(QStringLiteral("cmdImportar"), QStringLiteral("I&mportação"));
    connect(b, &QPushButton::clicked, this, [this] { importacao(); });
    botao(QStringLiteral("cmdLimpar"))->setProperty("dica", QString());
    // The grid may be absent, hence the test before the property is set.
    if (QWidget* g = grade()) g->setProperty("dicaFica", true);
}

void frmTabQZSCcp::importacao() { frmGridSele::abre(this); }

void frmTabQZSCcp::preparaGravacao() {
    // Must come before the base call, so that the base prepares the text already without line
    // breaks.
    setValor(kCcpDescriptionField, TiraQuebrasLinha(valor(kCcpDescriptionField)));
    CodeTableWindow::preparaGravacao();
}

bool frmTabQZSCcp::validacaoExtra() {
    // The Enter check of the description passed, so only the write's own text is left.
    if (valor(kCcpDescriptionField).trimmed().isEmpty()) {
        DialogService::instance().message(this, QStringLiteral("Descrição inválida, não pode estar em branco"),
                                          MsgIcon::Warning);
        // Puts the cursor back in the field to be corrected; the false that follows reports the
        // failed check.
        controle(kCcpDescriptionField)->setFocus();
        return false;
    }
    return true;
}

}  // namespace vexqz
