/*
 * Links each account of the company's chart to an account of the referential plan, with an
 * optional CNPJ and a remark. prcConfig describes the window and routes the checks of key,
 * referential account and CNPJ to methods of the class. Those methods return an empty text to
 * accept and a message to refuse, and may rewrite the value they are given. The two account checks
 * also fill the descriptions on screen, which are looked up and not stored with the record.
 */
#include "sped/registers/codetables/frmTabQZSPrc.h"

#include <QGridLayout>

#include "frame/FieldControls.h"
#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>

#include "common/Regras.h"
#include "frame/FieldControls.h"
#include "common/Documentos.h"
#include "common/Session.h"
#include "platform/Database.h"

namespace vexqz {

namespace {

const QString kContaRef = QStringLiteral("txtContaRFB");
const QString kCnpj = QStringLiteral("txtCGC");
const QString kDescricaoRef = QStringLiteral("txtDescriçãoContaRFB");
// Fourteen zeros, the length of a CNPJ: both the stored form of "no CNPJ" and the filler for short
// input.
const QString kZeros = QStringLiteral("00000000000000");

// Called before the base class is constructed, so w is only captured. The validators need
// m_descricaoConta, which the constructor body creates, and must not run before that.
RegisterWindow::Config prcConfig(frmTabQZSPrc* w) {
    using Field = RegisterWindow::Field;
    RegisterWindow::Config s;
    s.windowName = QStringLiteral("frmTabQZSPrc");
    s.buttonOrder = {.deleteBeforeChange = true};
    s.title = QStringLiteral("Informações Complementares do Plano de Contas");
    s.helpCode = QStringLiteral("1229");
    s.table = QStringLiteral("QZSRelPlanoRef");
    s.scopeColumns = {QStringLiteral("CodigoEmp")};
    s.scopeValues = CodeTableWindow::escopoEmpresaValores();
    // The key is the account itself, not a code of this table, so validaConta requires it to exist
    // in QZPlanoContas.
    s.keyColumn = QStringLiteral("CodigoConta");
    s.keyWidth = 28;
    s.keyLabel = QStringLiteral("Código Conta");
    s.keyControlName = QStringLiteral("txtContaPlano");
    s.keyLabelName = QStringLiteral("lblCódigoConta");
    s.keyValidator = [w](QString& k) { return w->validaConta(k); };

    Field ref;
    ref.name = kContaRef;
    ref.label = QStringLiteral("Código da conta correlacionada no Plano de Contas Referenciado, publicado pela RFB.");
    ref.column = QStringLiteral("CodigoContaRef");
    ref.width = 30;
    ref.hint = QStringLiteral(
        "Informe a Conta Contábil do plano referêncial, F2 - Consulta Plano de Contas referêncial");
    ref.validator = [w](QString& v) { return w->validaContaRef(v); };
    ref.lookupTitle = QStringLiteral("Selecione uma Conta Contábil do Plano RFB");
    // validaContaRef searches the same plan '10'. The two must change together, or the list would
    // offer accounts that the check refuses.
    ref.lookupSql = QStringLiteral(
        "SELECT CodigoConta as Codigo, DESCRICAO as Nome FROM QZPlanoContasRef WHERE CodigoPlano = '10' ORDER BY 1");
    ref.span = 3;
    Field descRef;
    // Has no column, as it only displays what validaContaRef finds.
    descRef.name = kDescricaoRef;
    descRef.width = 4000;
    descRef.readOnly = true;
    descRef.span = 3;
    Field cnpj;
    cnpj.name = kCnpj;
    cnpj.label = QStringLiteral("CNPJ do estabelecimento");
    cnpj.column = QStringLiteral("CNPJUnidade");
    cnpj.kind = RegisterWindow::Kind::Masked;
    cnpj.mask = kMascaraCnpj;
    cnpj.hint = QStringLiteral("Informe o CNPJ do estabelecimento a que se refere a conta cadastrada.");
    cnpj.validator = [w](QString& v) { return w->validaCnpj(v); };
    // The remark reuses the standard description field, so its control is still called
    // txtDescrição, the name the tab order in the constructor relies on.
    Field obs = CodeTableWindow::descricao(80, QStringLiteral("Cadastre uma observação se necessário"));
    obs.label = QStringLiteral("Observação");
    obs.span = 1;
    s.fields = {ref, descRef, cnpj, obs};

    s.keyHint = QStringLiteral("Informe a Conta Contábil, F2 - Consulta Plano de Contas");
    s.hintIncluir = QStringLiteral("Incluir informações complementares de uma Conta Contábil no Plano de Contas");
    s.hintAlterar = QStringLiteral("Alterar informações complementares de uma Conta Contábil no Plano de Contas");
    s.hintExcluir = QStringLiteral("Excluir informações complementares de uma Conta Contábil no Plano de Contas");
    s.hintLimpar = RegisterWindow::kCancelHint;
    s.blankKeyMessage = QStringLiteral("Conta Contábil inválida, deverá ser informada.");
    s.deleteRefusedMessage = QStringLiteral("Conta Contábil não pode ser excluída, há registros associados a mesma.");
    s.keyLookupTitle = QStringLiteral("Selecione uma Conta Contábil do Plano");
    s.keyLookupSql = QStringLiteral(
        "SELECT CodigoConta as Codigo, DESCRICAO as Nome FROM QZPlanoContas WHERE CODIGOEMP = ? ORDER BY 1");
    s.keyLookupParams = CodeTableWindow::escopoEmpresaValores();
    // Headings match the SELECT by position. Two of its columns are called DESCRICAO: the fourth
    // is the remark from QZSRelPlanoRef, the fifth the account's name from QZPlanoContas.
    s.columns = {CodeTableWindow::colunaCodigo(QStringLiteral("Conta Contábil")),
                 CodeTableWindow::colunaCodigo(QStringLiteral("Conta Contábil RFB")),
                 CodeTableWindow::colunaCodigo(QStringLiteral("CNPJ")),
                 CodeTableWindow::colunaTexto(QStringLiteral("Observação")),
                 CodeTableWindow::colunaTexto(QStringLiteral("Descrição"))};
    // Rows whose account left the chart are not listed.
    s.gridSql = QStringLiteral(
        "SELECT QZSRelPlanoRef.CodigoConta, QZSRelPlanoRef.CodigoContaRef, QZSRelPlanoRef.CNPJUnidade, "
        "QZSRelPlanoRef.DESCRICAO, QZPlanoContas.DESCRICAO FROM QZSRelPlanoRef, QZPlanoContas "
        "WHERE QZSRelPlanoRef.CodigoEmp = ? AND QZSRelPlanoRef.CodigoEmp = QZPlanoContas.CodigoEmp "
        "AND QZSRelPlanoRef.CodigoConta = QZPlanoContas.CodigoConta ORDER BY 1, 2");
    s.stretchColumns = {4};
    // As many Zs as the key is wide, 28.
    s.wrapHigh = QString(28, QLatin1Char('Z'));
    s.previousCaption = QStringLiteral("&Anterior");
    return s;
}

}  // namespace

frmTabQZSPrc::frmTabQZSPrc(QWidget* parent) : CodeTableWindow(prcConfig(this), parent) {
    // Room for the account's whole description (45 characters) from the start: a read that
    // fills it neither moves the fields nor widens the window.
    m_descricaoConta = newDescriptionLabel(this, QStringLiteral("txtDescriçãoContaPlano"), 45);
    m_descricaoConta->setAutoFillBackground(true);
    // The palette is a copy, so the changed colour takes effect only through setPalette.
    QPalette p = m_descricaoConta->palette();
    p.setColor(QPalette::Window, Qt::white);
    m_descricaoConta->setPalette(p);
    m_descricaoConta->setFrameShape(QFrame::StyledPanel);
    // Row 0, starting at column 2 and four columns wide, puts the label on the first row of the
    // field grid.
    layoutCampos()->addWidget(m_descricaoConta, 0, 2, 1, 4);
    if (QPushButton* b = botao(QStringLiteral("cmdPróximo"))) b->setProperty("dicaFica", true);
    // Beside the referential account on screen, its description is reached after the remark.
    setTabOrder(controle(QStringLiteral("txtDescrição")), controle(kDescricaoRef));
}

// Accepts the key only if the company's chart has the account, and shows its description.
// carregaRegistro also calls it just to fill the label.
QString frmTabQZSPrc::validaConta(QString& key) {
    // Cleared before the query, so a refused or failed look-up does not leave the previous
    // account's name on screen.
    m_descricaoConta->clear();
    std::optional<QSqlRecord> rec;
    try {
        rec = gBancoDados().first(QStringLiteral("SELECT * FROM QZPlanoContas WHERE CodigoEmp = ? AND CodigoConta = ?"),
                                  {gSessao().gCodigoEmp, key});
    } catch (const DatabaseError& e) {
        return erroFatal(e);
    }
    if (!rec) {
        // An unknown account also reloads the grid before the message is returned.
        carregaGrade();
        return QStringLiteral("Conta Contábil não cadastrada, verifique e corrija.");
    }
    m_descricaoConta->setText(fields::rightTrimmed(rec->value(QStringLiteral("DESCRICAO")).toString()));
    return {};
}

// The referential account is optional: a blank one is accepted and becomes 30 blanks, the width of
// the field.
QString frmTabQZSPrc::validaContaRef(QString& value) {
    setValor(kDescricaoRef, QString());
    if (value.trimmed().isEmpty()) {
        value = QString(30, QLatin1Char(' '));
        return {};
    }
    // The rewritten value goes both to the query and back to the field, so what was checked is
    // what gets stored.
    value = brancos(tiraApostrofo(value), 30);
    std::optional<QSqlRecord> rec;
    try {
        rec = gBancoDados().first(
            QStringLiteral("SELECT * FROM QZPlanoContasRef WHERE CodigoPlano = '10' AND CodigoConta = ?"), {value});
    } catch (const DatabaseError& e) {
        return erroFatal(e);
    }
    if (!rec) return QStringLiteral("Conta Contábil referêncial não cadastrada, verifique e corrija.");
    setValor(kDescricaoRef, fields::rightTrimmed(rec->value(QStringLiteral("DESCRICAO")).toString()));
    return {};
}

// The CNPJ is optional too: nothing or all zeros is stored as fourteen zeros and skips the
// check-digit test.
QString frmTabQZSPrc::validaCnpj(QString& value) {
    const QString t = NormalizaCnpj(tiraApostrofo(value));
    if (t.isEmpty() || t == kZeros) {
        value = kZeros;
        return {};
    }
    // Fills on the left to 14 digits: 1234 gives 000000000000001234, whose last 14 are
    // 00000000001234. The padded form is written back even when the number is then refused.
    value = (kZeros + t).right(14);
    return CnpjValido(value) ? QString() : QStringLiteral("CNPJ inválido");
}

void frmTabQZSPrc::carregaRegistro(const QSqlRecord& record) {
    CodeTableWindow::carregaRegistro(record);
    // validaConta takes a reference it may change, so it needs a named variable. Its message is
    // dropped on purpose of reading: the call serves to show the account's description.
    QString k = chave();
    validaConta(k);
}

// The base clears its own fields; the account label is not part of the configuration, so it has to
// be emptied here.
void frmTabQZSPrc::limpaCampos() {
    CodeTableWindow::limpaCampos();
    setValor(kDescricaoRef, QString());
    m_descricaoConta->clear();
}

}  // namespace vexqz
