/*
 * Brings rows of the host system and of fixed-width text into the company's registers of accounts,
 * natures and cost centres. The host functions build a SELECT, optionally narrowed to codes not
 * yet stored, walk it with forEachHostRow and write row by row through the tables of
 * CodeTableGateway, whose column order their value lists must follow. The outcome is gathered in a
 * ResultadoImportacaoHost, which the windows hand to reportHostRun. The chart window checks the
 * typed plan against PLANO before it runs. For text files the code here supplies the layouts, and
 * JanelaImportacaoTexto receives them.
 */
#include "in86/codes/ImportacoesCodigos.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "tools/Consulta.h"
#include "common/Regras.h"
#include "in86/auxiliary/ImportacoesAuxiliares.h"
#include "in86/codes/CodeTableGateway.h"
#include "in86/frame/HostNoteImport.h"
#include "platform/Database.h"
#include "platform/DialogService.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

// Gives exactly n characters: a shorter text gets blanks at its end, a longer one is cut. With n =
// 3, "1" becomes "1" and two blanks, and "12345" becomes "123".
QString largura(const QString& t, int n) { return t.leftJustified(n, u' ', true); }

// The condition that leaves out the host rows whose code (codigoHost) the login company's
// register already holds under chave, blanks at the end aside; its company is bound last.
// A server plans the correlated form as one anti-join; SQLite would walk the company's
// register for every host row (a trimmed code reaches no index), so there the register's
// codes are read once and each host row looks its code up among them.
QString semCodigosGuardados(const QString& registro, const QString& chave, const QString& codigoHost,
                            QVariantList& params) {
    // The company goes to the end of params, so the caller must append this condition after its
    // own placeholders and add no other placeholder behind it; only an ORDER BY follows it here.
    params << gSessao().gCodigoEmp;
    if (gBancoDados().backend() == Backend::PostgreSQL)
        return u"NOT EXISTS (SELECT 1 FROM %1 Q WHERE Q.CODIGOEMP = ? AND RTRIM(Q.%2) = RTRIM(%3))"_s.arg(
            registro, chave, codigoHost);
    return u"RTRIM(%3) NOT IN (SELECT RTRIM(Q.%2) FROM %1 Q WHERE Q.CODIGOEMP = ?)"_s.arg(registro, chave, codigoHost);
}

}  // namespace

// Index i holds the length of level i + 1. Four lengths are enough for five levels, because an
// account looks up only the level above its own.
NiveisPlano NiveisPlanoHost(const QString& plano) {
    NiveisPlano n;
    for (int i = 0; i < 4; ++i) n.tamanho[i] = TamanhoContaNivel(plano, QString::number(i + 1));
    return n;
}

// The test is on the length alone, not on the level: "11101" (5 characters) gives "S",
// "1110100001" (10 characters) gives "A".
QString TipoContaHost(const QString& codigo) { return codigo.trimmed().size() < 10 ? u"S"_s : u"A"_s; }

// Takes the code as the host has it, not yet padded to the register's width. An empty answer makes
// the chart import refuse the row instead of storing an account with no place in the chart.
std::optional<QString> ContaTotalizadoraHost(const QString& codigo, const QString& grau, const NiveisPlano& niveis) {
    const QString g = grau.trimmed();
    // Just one digit from 1 to 5 passes; a blank, "0", "6" or "12" gives no answer. This also
    // keeps the index into the four lengths within 0 to 3 below.
    if (g.size() != 1 || g.at(0) < u'1' || g.at(0) > u'5') return std::nullopt;
    const int nivel = g.at(0).digitValue();
    // Level 1 has no level above, and nivel - 2 would be -1, so it takes its own code. For the
    // others nivel - 2 is the index of the level above: at level 3, with level 2 codes of 3
    // characters, "1110100" is totalized by "111".
    const QString totaliza = nivel == 1 ? codigo : codigo.left(niveis.tamanho[nivel - 2]);
    return largura(totaliza, 28);
}

// The comparison ignores blanks around the host's value; anything other than "PL" passes unchanged
// apart from the width.
QString GrupoContaHost(const QString& grupo) {
    return largura(grupo.trimmed() == u"PL"_s ? u"Patrimonio Liquido"_s : grupo, 20);
}

// Works in host order of date and code, turning each row into the stored form of the register
// before it replaces the row of the same key. Blank codes are passed over without a message, while
// a level outside the range is listed with the code and the level found.
ResultadoImportacaoHost ImportaPlanoContasHost(const QString& plano, bool soNovos) {
    ResultadoImportacaoHost r;
    const QString empresa = gSessao().gCodigoEmp;
    // Padded here as well, so that a caller may pass the plan without its blanks; the level
    // lengths and the SELECT both use the padded form.
    const QString codigoPlano = largura(plano, 3);
    const NiveisPlano niveis = NiveisPlanoHost(codigoPlano);
    QString sql = u"SELECT D.CODIGOCONTA, D.DATAATUAL, D.GRAU, D.GRUPO, D.RESULTADO, D.DESCRICAO FROM PLANODETALHE D "
                  "WHERE D.CODIGOEMP = ? AND D.CODIGOPLANO = ?"_s;
    QVariantList params{empresa, codigoPlano};
    if (soNovos)
        sql += u" AND "_s + semCodigosGuardados(u"QZPlanoContas"_s, u"CODIGOCONTA"_s, u"D.CODIGOCONTA"_s, params);
    // Oldest first: when the chart holds a code more than once, the row with the latest date is
    // written last and is the one that stays.
    sql += u" ORDER BY D.DATAATUAL, D.CODIGOCONTA"_s;
    r.lidos = forEachHostRow(r, sql, params, [&](const QSqlRecord& c) {
        const QString bruto = c.value(0).toString();
        if (bruto.trimmed().isEmpty()) return true;
        // The padded code is the key and the name used in the result, but the type and the
        // totalizing account are worked out from bruto, before padding.
        const QString codigo = largura(bruto, 28);
        const QString grau = c.value(2).toString();
        const std::optional<QString> totaliza = ContaTotalizadoraHost(bruto, grau, niveis);
        if (!totaliza) {
            r.recusados << bruto.trimmed() + u": grau \""_s + grau.trimmed() + u"\" fora de 1 a 5"_s;
            return true;
        }
        // The host's date may arrive as a date or as text. What dataDoBanco can't read is tried as
        // YYYYMMDD, and if that fails too the account is still imported, with an empty date.
        QDate data = dataDoBanco(c.value(1));
        if (!data.isValid()) data = QDate::fromString(c.value(1).toString().trimmed(), u"yyyyMMdd"_s);
        // The order is that of the columns declared in accounts(), not that of the SELECT: date,
        // type, totalizing account, description, group, level, result flag. A change in one list
        // needs the same change in the other.
        const QVariantList valores{data.isValid() ? data.toString(u"yyyyMMdd"_s) : QString(),
                                   TipoContaHost(bruto),
                                   *totaliza,
                                   largura(c.value(5).toString(), 45),
                                   GrupoContaHost(c.value(3).toString()),
                                   grau.trimmed().left(1),
                                   c.value(4).toString().left(1)};
        return SubstituiRegistroHost(r, codigo, CodeTableGateway::accounts(), {empresa, codigo}, valores);
    });
    return r;
}

// The host's date is not used: one server date is read before the loop, so all the rows of a run
// carry the same one even if it passes midnight.
ResultadoImportacaoHost ImportaNaturezasHost(bool soNovos) {
    ResultadoImportacaoHost r;
    const QString empresa = gSessao().gCodigoEmp;
    const QString data = DataServidor().date().toString(u"yyyyMMdd"_s);
    QString sql = u"SELECT ACOFI_CODIGO, ACOFI_DESC_RED FROM GRLACOFI WHERE ACOFI_EMPRESA = ?"_s;
    QVariantList params{empresa};
    if (soNovos)
        sql += u" AND "_s + semCodigosGuardados(u"QZNatOperacao"_s, u"CODIGONTOP"_s, u"ACOFI_CODIGO"_s, params);
    // A code may appear once for each unit. Rows of the same code come together in unit order, so
    // the last one with a description decides the text that is stored.
    sql += u" ORDER BY ACOFI_CODIGO, ACOFI_UNIDADE"_s;
    const DocumentTable& naturezas = CodeTableGateway::natures();
    const QString tabela = naturezas.config().table;
    // A code the host describes with nothing keeps the stored description (the register
    // refuses a blank one): only its date is the run's, and a new code is added blank.
    const QString datando = u"UPDATE %1 SET DATAATUALIZACAO = ? WHERE %2"_s.arg(tabela, naturezas.keyCondition());
    const QString novo = u"INSERT INTO %1 (%2) SELECT ?, ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE %3)"_s.arg(
        tabela, columnList(naturezas), naturezas.keyCondition());
    r.lidos = forEachHostRow(r, sql, params, [&](const QSqlRecord& c) {
        const QString codigo = largura(c.value(0).toString(), 6);
        const QString descricao = largura(c.value(1).toString(), 45);
        // The two statements go in this order for one code. The update dates a row that exists;
        // the insert then adds the row only if the key is still absent. The insert binds company
        // and code twice, first as values and then for the NOT EXISTS.
        if (descricao.trimmed().isEmpty())
            return SubstituiNotaHost(r, codigo,
                                     {{datando, {data, empresa, codigo}},
                                      {novo, {empresa, codigo, data, descricao, empresa, codigo}}});
        return SubstituiRegistroHost(r, codigo, naturezas, {empresa, codigo}, {data, descricao});
    });
    return r;
}

// The helper gets one list of company, code and date, its column names set by the first SELECT.
// Third parties' lines take their date from the header, so they are joined to it by the full
// six-column note key; a shorter join would mix the dates of different notes. UNION ALL keeps
// repeated dates, which can't change an earliest date.
ResultadoImportacaoHost AtualizaDataNaturezas() {
    return AtualizaDataPorDocumentos(
        u"QZNatOperacao"_s, u"CODIGONTOP"_s,
        u"SELECT CODIGOEMP, NATUREZAOPER AS CODIGO, DATAEMISSAO AS DATA FROM QZFisNFPJI "
        "UNION ALL SELECT L.CODIGOEMP, L.NATUREZAOPER, H.DATAENTRADA FROM QZFisNFTrI L JOIN QZFisNFTrM H "
        "ON H.CODIGOEMP = L.CODIGOEMP AND H.CODIGOUNIDADE = L.CODIGOUNIDADE AND H.CODPARTICIPANTE = L.CODPARTICIPANTE "
        "AND H.TIPODOCUMENTO = L.TIPODOCUMENTO AND H.SERIE = L.SERIE AND H.NUMERO = L.NUMERO"_s);
}

// The SELECT has no company filter, so the condition for new codes opens the WHERE itself and its
// company is the single bound value. Without soNovos nothing is bound.
ResultadoImportacaoHost ImportaCentrosCustoHost(bool soNovos) {
    ResultadoImportacaoHost r;
    const QString empresa = gSessao().gCodigoEmp;
    QString sql = u"SELECT AAPLC_CODIGO, AAPLC_DATA_CAD, AAPLC_DESCRICAO FROM GRLAAPLC"_s;
    QVariantList params;
    if (soNovos)
        sql += u" WHERE "_s + semCodigosGuardados(u"QZCentroCusto"_s, u"CENTROCUSTO"_s, u"AAPLC_CODIGO"_s, params);
    sql += u" ORDER BY AAPLC_CODIGO"_s;
    r.lidos = forEachHostRow(r, sql, params, [&](const QSqlRecord& a) {
        if (a.value(0).toString().trimmed().isEmpty()) return true;
        const QString codigo = largura(a.value(0).toString(), 28);
        // The date goes in as the host's text without surrounding blanks; unlike the chart import,
        // it is neither parsed nor checked here.
        return SubstituiRegistroHost(r, codigo, CodeTableGateway::costCentres(), {empresa, codigo},
                                     {a.value(1).toString().trimmed(), largura(a.value(2).toString(), 45)});
    });
    return r;
}

// Positions count from 1 and leave no gaps: each start is the previous start plus its width, as in
// 9 + 28 = 37 for the type, and the last field ends at 132, the record length. Changing a width
// moves every field after it and the length.
LayoutImportacao LayoutImportacaoPlanoContas() {
    LayoutImportacao l;
    l.tabela = u"QZPlanoContas"_s;
    l.tamanhos = {132};
    l.data = {1, 8, u"DATAATUALIZACAO"_s};
    l.codigo = {9, 28, u"CODIGOCONTA"_s};
    l.msgCodigoBranco = u"Código da Conta Contábil inválido, registro não será aceito. Linha "_s;
    const CampoImportacao tipo{37, 1, u"TIPOCONTA"_s};
    l.campos = {l.data, l.codigo, tipo, {38, 28, u"CONTATOTALIZA"_s}, {66, 45, u"DESCRICAO"_s},
                {111, 20, u"GRUPO"_s}, {131, 1, u"GRAU"_s}, {132, 1, u"CONTADERESULTADO"_s}};
    // Added to the standard checks: a line whose type is neither "A" nor "S" is refused.
    l.verificacoes = VerificacoesPadrao(l)
                     << VerificacaoRecusa(tipo.inicio, tipo.largura, Verificacao::Opcoes,
                                          u"Tipo da Conta Contábil inválido"_s, {u"A"_s, u"S"_s});
    return l;
}

// Code width 6 gives the record of 59 characters: date 8, code 6, description 45.
LayoutImportacao LayoutImportacaoNaturezas() {
    return LayoutCodigoDescricao(u"QZNatOperacao"_s, u"CODIGONTOP"_s, 6,
                                 u"Código da Natureza de Operação inválido"_s);
}

// The same layout with a code of 28: 8 + 28 + 45 = 81 characters.
LayoutImportacao LayoutImportacaoCentrosCusto() {
    return LayoutCodigoDescricao(u"QZCentroCusto"_s, u"CENTROCUSTO"_s, 28,
                                 u"Código do Centro de Custo/Despesa inválido"_s);
}

}  // namespace vexqz::in86

namespace vexqz {

using namespace Qt::StringLiterals;
using in86::AtualizaDataNaturezas, in86::ImportaCentrosCustoHost, in86::ImportaNaturezasHost,
    in86::ImportaPlanoContasHost, in86::JanelaImportacaoTexto, in86::LayoutImportacaoCentrosCusto,
    in86::LayoutImportacaoNaturezas, in86::LayoutImportacaoPlanoContas,
    in86::ResultadoImportacaoHost;

// ================================================================ chart of accounts

frmTabQZPIer::frmTabQZPIer(QWidget* parent)
    : ImportWindow(u"frmTabQZPIer"_s, u"Importação de Plano de Contas do Sistema"_s, parent) {
    novoCampo(u"txtCódigoPlano"_s, u"Plano"_s, 3, u"Código do Plano de Contas, F2 - Consulta Planos de Contas"_s);
    QGridLayout* g = layoutCampos();
    // Read once, before a label is added, so that both pairs of labels land on the same new row:
    // description in columns 0 and 1, currency in 2 and 3.
    const int linha = g->rowCount();
    auto rotulo = [this, g, linha](const QString& nome, const QString& legenda, int col) {
        g->addWidget(new QLabel(legenda, this), linha, col);
        auto* l = new QLabel(this);
        l->setObjectName(nome);
        l->setMinimumWidth(fontMetrics().horizontalAdvance(u'W') * (col == 0 ? 20 : 5));
        g->addWidget(l, linha, col + 1);
        return l;
    };
    m_descricao = rotulo(u"txtDescriçãoPlano"_s, u"Descrição"_s, 0);
    m_moeda = rotulo(u"txtMoedaPlano"_s, u"Moeda"_s, 2);
    novaCaixa(u"chkNovos"_s, u"Importar só registro novos"_s);
    m_lista = occurrenceList(this, g);
    novoBotao(u"cmdIncluir"_s, u"&Importar"_s, u"Importa Plano de Contas do Sistema conforme parâmetro informado"_s);
    novoBotao(u"cmdLimpar"_s, u"&Limpar"_s);
    novoBotao(u"cmdFim"_s, u"&Fim"_s, u"Terminar a execução do programa"_s);
    connect(botao(u"cmdIncluir"_s), &QPushButton::clicked, this, [this] { importar(); });
    connect(botao(u"cmdLimpar"_s), &QPushButton::clicked, this, [this] { limpar(); });
    connect(botao(u"cmdFim"_s), &QPushButton::clicked, this, [this] { close(); });
}

// Checks the plan and fills in its description and currency. With validacao false, the case of
// Enter in the field, success moves the focus on to the import button; importar passes true and
// keeps the focus where it is. A database error is reported and counts as not valid.
bool frmTabQZPIer::validaPlano(bool validacao) {
    QLineEdit* plano = campo(u"txtCódigoPlano"_s);
    auto falha = [&](const QString& msg) {
        DialogService::instance().message(this, msg, MsgIcon::Warning);
        plano->setFocus();
        return false;
    };
    if (plano->text().trimmed().isEmpty()) return falha(u"Código inválido, não pode estar em branco."_s);
    // Written back to the field in stored form, without apostrophes and 3 wide, because both the
    // lookup below and the import read it from there.
    plano->setText(TiraApostrofo(plano->text()).leftJustified(3, u' ', true));
    std::optional<QSqlRecord> r;
    try {
        r = gBancoDados().first(u"SELECT Descricao, Moeda FROM PLANO WHERE CODIGOEMP = ? AND CODIGOPLANO = ?"_s,
                                {gSessao().gCodigoEmp, plano->text()});
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e, kErrorsGoOn);
        return false;
    }
    if (!r) return falha(u"Plano de Contas não cadastrado. Verifique e corrija."_s);
    m_descricao->setText(r->value(0).toString().trimmed());
    m_moeda->setText(r->value(1).toString().trimmed());
    if (!validacao) botao(u"cmdIncluir"_s)->setFocus();
    return true;
}

// Returns to the current chart as the proposed plan rather than to a blank one. The labels stay
// empty until that code is validated.
void frmTabQZPIer::limpar() {
    campo(u"txtCódigoPlano"_s)->setText(PlanoContasAtual());
    m_descricao->clear();
    m_moeda->clear();
    caixa(u"chkNovos"_s)->setChecked(false);
    botao(u"cmdIncluir"_s)->setEnabled(true);
    campo(u"txtCódigoPlano"_s)->setFocus();
}

// Validates again because the button can be pressed without Enter in the field, or after the code
// was changed. The focus returns to the plan whether the run ended well or with a database error.
void frmTabQZPIer::importar() {
    if (!validaPlano(true)) return;
    executa({u"cmdIncluir"_s}, [&] {
        try {
            reportHostRun(
                this, m_lista, u"Importação"_s,
                ImportaPlanoContasHost(campo(u"txtCódigoPlano"_s)->text(), caixa(u"chkNovos"_s)->isChecked()),
                u"Não existem registros a importar no parâmetro informado"_s);
        } catch (const DatabaseError& e) {
            reportDatabaseError(this, e, kErrorsGoOn);
        }
    });
    campo(u"txtCódigoPlano"_s)->setFocus();
}

// Enter and F2 in the plan field are handled here and go no further; returning true keeps the base
// window from acting on the same key. Other keys and other controls follow the base behaviour.
bool frmTabQZPIer::eventFilter(QObject* watched, QEvent* event) {
    QLineEdit* plano = campo(u"txtCódigoPlano"_s);
    if (watched == plano && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            validaPlano();
            return true;
        }
        if (tecla == Qt::Key_F2) {
            consultaCodigo(this, plano, u"Selecione um Plano"_s,
                                u"SELECT CODIGOPLANO AS Codigo, DESCRICAO AS Nome FROM PLANO WHERE CodigoEmp = ? "
                                "ORDER BY CodigoEmp, CodigoPlano"_s,
                                {gSessao().gCodigoEmp});
            return true;
        }
    }
    return ImportWindow::eventFilter(watched, event);
}

// ================================================================ natures

frmTabQZNIer::frmTabQZNIer(QWidget* parent)
    : HostRegisterImport(u"frmTabQZNIer"_s, u"Importação de Naturezas de Operação do Sistema"_s, true, parent) {}

void frmTabQZNIer::runImport(bool onlyNew) {
    reportHostRun(this, m_lista, u"Importação"_s, ImportaNaturezasHost(onlyNew), u"Não existem registros a importar"_s);
}

// Takes no part in runImport: the dates are recomputed from the notes already in the register,
// without reading the host.
ResultadoImportacaoHost frmTabQZNIer::runDateUpdate() { return AtualizaDataNaturezas(); }

// ================================================================ cost centres

frmTabQZCIer::frmTabQZCIer(QWidget* parent)
    : HostRegisterImport(u"frmTabQZCIer"_s, u"Importação de Centros de Custo/Despesas do Sistema"_s, false, parent) {}

void frmTabQZCIer::runImport(bool onlyNew) {
    reportHostRun(this, m_lista, u"Importação"_s, ImportaCentrosCustoHost(onlyNew),
                  u"Não existem registros a importar"_s);
}

// ================================================================ text files

QWidget* novoFrmTabQZPItx() {
    // Created without a parent, so whoever receives the window has to own it; this holds for the
    // two functions below too.
    return new JanelaImportacaoTexto(u"frmTabQZPItx"_s, u"Importação de Plano de Contas de Arquivo Texto"_s,
                                     LayoutImportacaoPlanoContas());
}
QWidget* novoFrmTabQZNItx() {
    return new JanelaImportacaoTexto(u"frmTabQZNItx"_s, u"Importação de Naturezas de Operação de Arquivo Texto"_s,
                                     LayoutImportacaoNaturezas());
}
QWidget* novoFrmTabQZCItx() {
    return new JanelaImportacaoTexto(u"frmTabQZCItx"_s, u"Importação de Centros de Custo/Despesas de Arquivo Texto"_s,
                                     LayoutImportacaoCentrosCusto());
}

}  // namespace vexqz
