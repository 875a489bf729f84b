/*
 * Checks and moves through the coded, amount and choice fields the derived windows share. A code
 * goes from the field through trimming, padding and a lookup whose first column becomes the
 * description beside it. The enum version of validaCodigo takes its width, query and messages from
 * one static table and passes them to the general version, and registraCodigo takes hint and F2
 * list from the same row. The methods that move on do so after acceptance: a refused field returns
 * false before avanca is reached.
 */
#include "frame/FieldControls.h"
#include "sped/registers/other/JanelaOutras.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlRecord>
#include <optional>

#include "common/Consultas.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "frame/FormWindow.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/other/OutrasSuporte.h"
#include "sped/registers/other/RegrasOutras.h"

namespace vexqz::outras {

bool JanelaOutras::validaCodigo(QLineEdit* campo, QLabel* descricao, int largura, const QString& sql,
                                const QVariantList& params, const QString& branco, const QString& ausente,
                                QString* extra) {
    // Cleared before any check, so a refused or blank code is not left with the name of the code
    // that stood there before.
    descricao->clear();
    if (campo->text().trimmed().isEmpty()) {
        // An empty branco is what marks the field as optional; with a text in it, a blank field is
        // refused with that text.
        if (!branco.isEmpty()) return recusa(campo, branco, MsgIcon::Warning);
        // An accepted blank is stored as largura spaces, so a blank account becomes 28 spaces, and
        // the database is not asked.
        campo->setText(QString(largura, QLatin1Char(' ')));
        return true;
    }
    // Written back to the field before the lookup, so the text searched for, the text on screen
    // and the text later read from the field are the same padded code.
    campo->setText(padTexto(TiraApostrofo(campo->text()), largura));
    std::optional<QSqlRecord> r;
    try {
        // The code is bound after params, so its placeholder must be the last one in sql, as in
        // the account query: company first, account second.
        r = gBancoDados().first(sql, params + QVariantList{campo->text()});
    } catch (const DatabaseError& e) {
        // A database error counts as a failed check: it is reported and the focus does not move
        // on.
        reportDatabaseError(this, e);
        return false;
    }
    if (!r) return recusa(campo, ausente, MsgIcon::Warning);
    descricao->setText(r->value(0).toString().trimmed());
    // The second column is read on request alone. The account and cost-centre queries select one
    // column, so extra has a meaning just for the two tax situations.
    if (extra) *extra = r->value(1).toString().trimmed();
    return true;
}

namespace {
// One kind of code. With daEmpresa set, both sql and consulta start with a company placeholder; an
// empty branco makes the code optional.
struct TabelaCodigo {
    int largura;
    bool daEmpresa;
    const char *sql, *branco, *ausente, *dica, *tituloConsulta, *consulta;
};
const TabelaCodigo& tabelaCodigo(JanelaOutras::Codigo codigo) {
    // The rows must stay in the order of the Codigo enum, which indexes them. The array is static
    // because registraCodigo keeps a reference to a row inside a handler that runs long after this
    // call.
    static const TabelaCodigo tabelas[] = {
        {2, false, "SELECT DESCRICAO, REPRCREDITO FROM QZSRFSTPis WHERE CODIGO = ?",
         "Código da Situação Tributária referente ao PIS/PASEP inválido. Não pode estar em branco",
         "Código da Situação Tributária referente ao PIS/PASEP não cadastrado. Verifique e corrija",
         "Informe o Código da Situação Tributária referente ao PIS/PASEP. F2- Consulta Códigos",
         "Selecione um Código da Situação Tributária referente ao PIS",
         "SELECT Codigo, Descricao AS Nome FROM QZSRFSTPIS ORDER BY Codigo"},
        {2, false, "SELECT DESCRICAO, REPRCREDITO FROM QZSRFSTCofins WHERE CODIGO = ?",
         "Código da Situação Tributária referente a COFINS inválido. Não pode estar em branco",
         "Código da Situação Tributária referente a COFINS não cadastrado. Verifique e corrija",
         "Informe o Código da Situação Tributária referente a COFINS. F2- Consulta Códigos",
         "Selecione um Código da Situação Tributária referente a COFINS",
         "SELECT Codigo, Descricao AS Nome FROM QZSRFSTCOFINS ORDER BY Codigo"},
        {28, true, "SELECT DESCRICAO FROM QZPlanoContas WHERE CODIGOEMP = ? AND TIPOCONTA = 'A' AND CODIGOCONTA = ?", "",
         "Código de Conta Contabil não cadastrada, verifique e corrija",
         "Informe o Código da conta analítica contábil debitada/creditada. F2- Consulta Conta Contábil",
         "Selecione uma Conta Contábil",
         "SELECT CodigoConta as Codigo, Descricao AS Nome FROM QZPlanoContas WHERE CODIGOEMP = ? AND TIPOCONTA = 'A' "
         "ORDER BY CodigoConta"},
        {28, true, "SELECT DESCRICAO FROM QZCentroCusto WHERE CODIGOEMP = ? AND CENTROCUSTO = ?", "",
         "Código do Centro de Custo não cadastrado, verifique e corrija",
         "Informe o Código do Centro de Custo. F2- Consulta Centros de Custo.", "Selecione um Centro de Custo",
         "SELECT CentroCusto as Codigo, Descricao AS Nome FROM QZCentroCusto WHERE CODIGOEMP = ? ORDER BY CentroCusto"}};
    return tabelas[int(codigo)];
}
QVariantList parametrosCodigo(const TabelaCodigo& t) {
    // Gives the placeholders before the code: the session's company, or none for the tax situation
    // tables, which are common to all companies.
    return t.daEmpresa ? QVariantList{gSessao().gCodigoEmp} : QVariantList{};
}
}  // namespace

bool JanelaOutras::validaCodigo(Codigo codigo, QLineEdit* campo, QLabel* descricao, QString* extra) {
    const TabelaCodigo& t = tabelaCodigo(codigo);
    return validaCodigo(campo, descricao, t.largura, QString::fromUtf8(t.sql), parametrosCodigo(t),
                        QString::fromUtf8(t.branco), QString::fromUtf8(t.ausente), extra);
}

void JanelaOutras::registraCodigo(Codigo codigo, QLineEdit* campo, std::function<void()> enter) {
    const TabelaCodigo& t = tabelaCodigo(codigo);
    // The F2 handler builds its parameters when it runs, so the list follows the company of the
    // session at that moment.
    registra(campo, QString::fromUtf8(t.dica), std::move(enter), [this, campo, &t] {
        consulta(this, campo, QString::fromUtf8(t.tituloConsulta), QString::fromUtf8(t.consulta), parametrosCodigo(t));
    });
}

bool JanelaOutras::checkCodeAndMoveOn(Codigo codigo, QLineEdit* campo, QLabel* descricao, QWidget* proximo) {
    if (!validaCodigo(codigo, campo, descricao)) return false;
    avanca(proximo);
    return true;
}

bool JanelaOutras::checkAmountAndMoveOn(QLineEdit* campo, QWidget* proximo, int decimais) {
    Valor v;
    // An empty message from checaValor means the amount was accepted and v can be used; the field
    // is then rewritten from v, not from the typed text.
    if (const QString m = checaValor(campo->text(), &v, decimais); !m.isEmpty()) return recusa(campo, m, MsgIcon::None);
    campo->setText(v.toDisplay(decimais));
    avanca(proximo);
    return true;
}

// credito is set to false before the check, so a refused code cannot leave the flag of an earlier
// one. It becomes true when the second column is exactly "S"; any other content, blank included,
// means no credit.
bool JanelaOutras::validaSituacao(Codigo codigo, QLineEdit* campo, QLabel* descricao, bool* credito,
                                  QWidget* proximo) {
    *credito = false;
    QString repr;
    if (!validaCodigo(codigo, campo, descricao, &repr)) return false;
    *credito = repr == QLatin1String("S");
    avanca(proximo);
    return true;
}

// Takes a verdict already reached: mensagem is the rule's answer, and the null tests let a caller
// leave out the caption or the next field.
bool JanelaOutras::validaEscolha(QWidget* campo, const QString& mensagem, QLabel* rotulo, QWidget* proximo) {
    if (!mensagem.isEmpty()) return recusa(campo, mensagem, MsgIcon::Warning);
    if (rotulo) marcaRotulo(rotulo, true);
    if (proximo) avanca(proximo);
    return true;
}

QLineEdit* JanelaOutras::novoCampoColunas(const QString& nome, int largura, int colunas, bool numerico) {
    QLineEdit* e = novoCampo(nome, largura, numerico);
    // Two columns of slack are added to the text, so 10 columns ask for a width of 12.
    e->setMinimumWidth(lineEditWidth(e, colunas + 2));
    return e;
}

QLineEdit* JanelaOutras::novoCampoFixo(const QString& nome, int largura, int colunas, bool numerico) {
    QLineEdit* e = novoCampoColunas(nome, largura, colunas, numerico);
    // Maximum equal to minimum fixes the width, so the layout cannot stretch the field.
    e->setMaximumWidth(e->minimumWidth());
    return e;
}

MaskedEdit* JanelaOutras::novaMascara(const QString& nome, const QString& mascara, const QString& amostra) {
    auto* e = new MaskedEdit(mascara, this);
    e->setObjectName(nome);
    // The sample is measured in the field's own font, with 14 pixels added so that the text is not
    // cut at the frame.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(amostra) + 14);
    e->setMaximumWidth(e->minimumWidth());
    return e;
}

}  // namespace vexqz::outras
