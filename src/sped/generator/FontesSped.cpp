/*
 * Composes the SQL text and bound values behind the SPED records and hands them back for the
 * caller to run; nothing is executed here. Methods chain small pieces (company and unit, period,
 * key join, sort) whose values stay in step with their placeholders. The company, the period
 * bounds and the layout flag held by the object feed them. CriaUsados and then PreencheUsados must
 * have run on the reading connection before Fonte0190, Fonte0200, Fonte0400 and Fonte0500 are
 * read. A block's headers and details share one condition and one key order, so they can be walked
 * side by side.
 */
#include "sped/generator/FontesSped.h"

#include "common/Dates.h"

namespace vexqz {

namespace {

// SQL text and its parameters, built piece by piece.
struct Sql {
    // The text and its values grow together: the nth question mark in t takes the nth entry of p,
    // so a piece that brings a marker must bring its value at the same point of the chain.
    QString t;
    QVariantList p;
    // Returns the builder itself so calls can be chained, and the order of the calls is the order
    // of the values. For example s("A = ? AND ", {x})(entre("B", i, f)) leaves the text "A = ? AND
    // B BETWEEN ? AND ?" with the values x, i, f.
    Sql& operator()(const QString& texto, const QVariantList& params = {}) {
        t += texto;
        p += params;
        return *this;
    }
    // Appends another builder's text along with its values, which is how the conditions below are
    // nested without recounting markers.
    Sql& operator()(const Sql& outro) { return (*this)(outro.t, outro.p); }
    ConsultaSped consulta() const { return {t, p}; }
};

// Turns day-month-year into year-month-day: "31012024" gives "2024" + "01" + "31", that is
// "20240131". In that form the order of the text is the order of the dates, which the BETWEEN and
// <= tests on text bounds rely on. Nothing is checked, so the input must have its full eight
// digits.
QString yyyymmdd(const QString& ddmmaaaa) { return ddmmaaaa.mid(4, 4) + ddmmaaaa.mid(2, 2) + ddmmaaaa.left(2); }

// Join of two tables by the listed columns.
QString junta(const QString& a, const QString& b, const QStringList& colunas) {
    // junta("I", "M", {"NUMERO", "SERIE"}) gives "I.NUMERO = M.NUMERO AND I.SERIE = M.SERIE". The
    // column is %2 and so is used on both sides. An empty list gives an empty text, which would
    // leave the ON or WHERE before it without a condition.
    QStringList partes;
    for (const QString& c : colunas) partes << QStringLiteral("%1.%2 = %3.%2").arg(a, c, b);
    return partes.join(QStringLiteral(" AND "));
}

// The text starts with a blank so it can follow a condition directly. Columns carry the alias
// because header and detail share their key column names, and a bare name would be ambiguous in a
// join.
QString ordem(const QString& alias, const QStringList& colunas) {
    QStringList partes;
    for (const QString& c : colunas) partes << alias + QLatin1Char('.') + c;
    return QStringLiteral(" ORDER BY ") + partes.join(QStringLiteral(", "));
}

// Key columns by which headers and details are joined. A join does not care about their order, but
// a sort does, and so does whoever binds or compares key values by position, so a list used for
// sorting cannot be rearranged in one place only.
const QStringList kChaveNFSr{"CODIGOEMP", "CODIGOUNIDADE", "TIPONOTA", "CODPARTICIPANTE", "NUMERO", "SERIE"};
const QStringList kChaveNFPr{"CODIGOEMP", "CODIGOUNIDADE", "TIPONOTA", "MODELONOTA", "CODPARTICIPANTE", "NUMERO", "SERIE"};
const QStringList kChaveNFEn{"CODIGOEMP", "CODIGOUNIDADE", "MODELONOTA", "CODPARTICIPANTE", "NUMERO", "SERIE"};
// Copies of the list above, made while the constants are initialized in the order they are
// written, so these two must stay below kChaveNFPr or they would copy an empty list.
const QStringList kChaveNFCh = kChaveNFPr;
const QStringList kChaveNFCm = kChaveNFPr;
// Pasted into the text as a finished list, with no placeholders. FonteC010 and CONDICAO_C must use
// the same one: otherwise a unit could be listed for notes that the document read then leaves out.
const QString kModelosC100 = QStringLiteral("('01', '1B', '04', '55')");

}  // namespace

// The bounds arrive as ddmmaaaa and are turned once, here, so every condition below compares
// yyyymmdd text. An empty dialect is accepted and read as SQLITE where a dialect is needed, in
// FonteF600.
FontesSped::FontesSped(const QString& empresa, const QString& inicio, const QString& fim, const QString& dialeto,
                       bool comunicacao)
    : m_empresa(empresa), m_ini(yyyymmdd(inicio)), m_fim(yyyymmdd(fim)), m_dialeto(dialeto), m_comunicacao(comunicacao) {}

QStringList FontesSped::chaveA100() { return kChaveNFSr; }
// The model stands before the type here, while kChaveNFPr has them the other way round. Both hold
// the same seven columns, so joining by one and sorting by the other works, but header reads,
// detail reads and key comparisons of this block must all follow this order.
QStringList FontesSped::chaveC100() {
    return {"CODIGOEMP", "CODIGOUNIDADE", "MODELONOTA", "TIPONOTA", "CODPARTICIPANTE", "NUMERO", "SERIE"};
}
QStringList FontesSped::chaveC500() { return kChaveNFEn; }
QStringList FontesSped::chaveD100() { return kChaveNFCh; }
QStringList FontesSped::chaveD500() { return kChaveNFCm; }

// ---- Period conditions, one per kind of document --------------------------------------

namespace {
// Issued: issue date in the period and the second date not after its end; received: the
// second date in the period and issued by its end.
Sql periodoDuplo(const QString& a, const QString& emissao, const QString& segunda, const QString& ini,
                 const QString& fim) {
    // With a period of 20240101 to 20240131, a note of type S issued on 20240130 but with a second
    // date of 20240202 stays out, while a note of type E issued on 20231228 and entered on
    // 20240103 is in. A NULL in either date makes its comparison not true, so such a note is not
    // taken.
    Sql s;
    // The six values follow the markers: range and ceiling for the issued branch, then range and
    // ceiling for the received one. The outer parentheses are needed because callers join this to
    // other terms with AND, which binds tighter than the OR inside.
    s(QStringLiteral("((%1.TIPONOTA = 'S' AND %1.%2 BETWEEN ? AND ? AND %1.%3 <= ?) OR "
                     "(%1.TIPONOTA = 'E' AND %1.%3 BETWEEN ? AND ? AND %1.%2 <= ?))")
          .arg(a, emissao, segunda),
      {ini, fim, fim, ini, fim, fim});
    return s;
}
}  // namespace

// These are macros because they read m_ini and m_fim, so they work only inside members of
// FontesSped; free functions get the finished condition or the bounds as arguments. The kinds
// differ in the column that holds the second date, which is why each has its own.
#define PERIODO_NFSR(a) periodoDuplo(a, QStringLiteral("DATAEMISSAO"), QStringLiteral("DATACONCLUSAO"), m_ini, m_fim)
#define PERIODO_NFPR(a) periodoDuplo(a, QStringLiteral("DATAEMISSAO"), QStringLiteral("DATAENTSAI"), m_ini, m_fim)
#define PERIODO_NFCH(a) periodoDuplo(a, QStringLiteral("DATAEMISSAO"), QStringLiteral("DATAENTRADA"), m_ini, m_fim)

namespace {
Sql periodoEnergia(const QString& a, const QString& ini, const QString& fim) {
    Sql s;
    // The entry date decides the period and there is no test of type, as the key of these
    // documents has no TIPONOTA. With a period of January 2024, a document issued on 20231215 and
    // entered on 20240105 belongs to it.
    s(QStringLiteral("(%1.DATAENTRADA BETWEEN ? AND ? AND %1.DATAEMISSAO <= ?)").arg(a), {ini, fim, fim});
    return s;
}
// Communication documents exist only as taken: entered in the period, issued by its end.
Sql periodoComunicacao(const QString& a, const QString& ini, const QString& fim) {
    // Fixing the type to E is also what lets kFixasD500 leave TIPONOTA out of the final sort on a
    // server. If another type were admitted here, that sort would no longer follow the whole
    // document key.
    Sql s;
    s(QStringLiteral("(%1.TIPONOTA = 'E' AND %1.DATAENTRADA BETWEEN ? AND ? AND %1.DATAEMISSAO <= ?)").arg(a),
      {ini, fim, fim});
    return s;
}
// Both ends are included. The column goes into the text as it is, so it must be a name written in
// the code and never a value; days and months are both served, depending on the bounds the caller
// gives.
Sql entre(const QString& coluna, const QString& ini, const QString& fim) {
    Sql s;
    s(coluna + QStringLiteral(" BETWEEN ? AND ?"), {ini, fim});
    return s;
}
}  // namespace

// Documents of the company (and of the unit, when one is given) in the period: the WHERE
// terms of a header alias.
namespace {
Sql doEstabelecimento(const QString& a, const QString& empresa, const QString& unidade) {
    Sql s;
    s(QStringLiteral("%1.CODIGOEMP = ?").arg(a), {empresa});
    // A null unit means the whole company; an empty but not null one is a real value and would
    // look for units whose code is empty. The order of the values is company, then unit, matching
    // the markers.
    if (!unidade.isNull()) s(QStringLiteral(" AND %1.CODIGOUNIDADE = ?").arg(a), {unidade});
    return s;
}
}  // namespace

// ---- Codes used by the goods-note lines -------------------------------------------------

QString FontesSped::TabelaUsados() { return QStringLiteral("QZSPEDUSADOS"); }

// A temporary table is seen only by the connection that made it, so creating, filling and reading
// must happen on the same one. The name is written out here, in the drop, in the fill and in the
// reads, and has to agree with TabelaUsados. ITEM is filled only for rows of type U.
QStringList FontesSped::CriaUsados() const {
    return {QStringLiteral("CREATE TEMP TABLE QZSPEDUSADOS (UNIDADE VARCHAR(8), TIPO VARCHAR(1), CODIGO VARCHAR(28), "
                           "ITEM VARCHAR(20))")};
}

// IF EXISTS lets this run even when no table was made. The creation has no such clause, so an
// older table on the same connection must be dropped before CriaUsados runs again.
QString FontesSped::RemoveUsados() const { return QStringLiteral("DROP TABLE IF EXISTS QZSPEDUSADOS"); }

// Run after CriaUsados and before the reads that look codes up here. It covers the whole company
// in one pass and stores the unit in each row, so per-unit reads filter by UNIDADE while Fonte0500
// takes every unit. The notes are not limited by model.
ConsultaSped FontesSped::PreencheUsados() const {
    // One reading of the lines gives four kinds of code: I item, U the line's unit (with its
    // item, whose registration 0190 tests), N nature, C account. The lines' distinct
    // combinations of codes (far fewer than the lines) are taken first and only they meet the
    // kinds table, so neither the lines are read again nor every line sorted four times.
    Sql s;
    // Two lines of unit 001 with item A, measure KG and nature N1, one on account X and one on
    // account Y, are two combinations; crossed with the four kinds they make eight rows, and the
    // outer DISTINCT leaves five: I/A, U/KG (with item A), N/N1, C/X and C/Y. The ELSE serves kind
    // C, so a fifth kind would need a WHEN of its own or would receive the account.
    s(QStringLiteral("INSERT INTO QZSPEDUSADOS (UNIDADE, TIPO, CODIGO, ITEM) SELECT DISTINCT X.UNIDADE, K.TIPO, "
                     "CASE K.TIPO WHEN 'I' THEN X.MERCADORIA WHEN 'U' THEN X.UNIDMEDIDA WHEN 'N' THEN X.NATUREZAOPER "
                     "ELSE X.CODIGOCONTA END, CASE K.TIPO WHEN 'U' THEN X.MERCADORIA ELSE '' END "
                     "FROM (SELECT DISTINCT I.CODIGOUNIDADE AS UNIDADE, I.MERCADORIA AS MERCADORIA, "
                     "I.UNIDMEDIDA AS UNIDMEDIDA, I.NATUREZAOPER AS NATUREZAOPER, I.CODIGOCONTA AS CODIGOCONTA "));
    if (servidor()) {
        // On a server the period's notes are a set the lines are looked up in: as a join, the
        // server takes the lines that meet them for a handful and sorts them all to find the
        // distinct codes, where hashing them is several times faster. OFFSET 0 keeps the set apart.
        QStringList linhas, notas;
        // Both lists come from the same loop because the row comparison pairs them by position:
        // the first column of the line is matched with the first of the note, and so on.
        for (const QString& c : kChaveNFPr) {
            linhas << QStringLiteral("I.") + c;
            notas << QStringLiteral("M.") + c;
        }
        // The company is bound twice, first for the lines and then for the notes inside the
        // subquery, followed by the six values of the period. The last parenthesis closes only the
        // IN; the derived table stays open for the text after the branch.
        s(QStringLiteral("FROM QZSFisNFPrIt I WHERE I.CODIGOEMP = ? AND (%1) IN (SELECT %2 FROM QZSFisNFPrM M WHERE ")
              .arg(linhas.join(QStringLiteral(", ")), notas.join(QStringLiteral(", "))),
          {m_empresa})(doEstabelecimento("M", m_empresa, QString()))(QStringLiteral(" AND "))(PERIODO_NFPR("M"))(
            QStringLiteral(" OFFSET 0)"));
    } else {
        // The company is tested on the note alone: CODIGOEMP is part of the join key, so the lines
        // are held to the same company through it.
        s(QStringLiteral("FROM QZSFisNFPrIt I JOIN QZSFisNFPrM M ON ") + junta("I", "M", kChaveNFPr) +
          QStringLiteral(" WHERE "))(doEstabelecimento("M", m_empresa, QString()))(QStringLiteral(" AND "))(
            PERIODO_NFPR("M"));
    }
    // Closes the derived table X that both branches leave open, then adds the four kinds as a
    // small table K. The first SELECT names the column TIPO for the others in the UNION.
    s(QStringLiteral(") X CROSS JOIN (SELECT 'I' AS TIPO UNION ALL SELECT 'U' UNION ALL SELECT 'N' UNION ALL "
                       "SELECT 'C') K"));
    return s.consulta();
}

// ---- Block 0 --------------------------------------------------------------------------

ConsultaSped FontesSped::FonteDadosEmpresa() const {
    // The three tables are matched by inner conditions, so a company without its accounting
    // parameters, or whose city is not in the municipality table, gives no row at all. The city is
    // matched together with the state because different states can have cities of the same name.
    return {QStringLiteral(
                "SELECT EMPRESA.NOME AS NOME, EMPRESA.CGC AS CGC, EMPRESA.ESTADO AS ESTADO, EMPRESA.IES AS IES, "
                "GRLAMUNI.COD_MUNIC_IBGE AS COD_MUNIC_IBGE, EMPRESA.InscMuni AS InscMuni, PARAMCONTABIL.NIRE AS NIRE, "
                "PARAMCONTABIL.DataReg AS DT_ARQ, PARAMCONTABIL.NomeContador AS NomeContador, "
                "PARAMCONTABIL.CRCContador AS CRCContador, PARAMCONTABIL.CPFContador AS CPFContador, "
                "PARAMCONTABIL.QualAssinante AS QualAssinante, PARAMCONTABIL.EmailContador AS EmailContador, "
                "PARAMCONTABIL.TelContador AS TelContador "
                "FROM EMPRESA, GRLAMUNI, PARAMCONTABIL "
                "WHERE EMPRESA.CODIGO = ? AND EMPRESA.CODIGO = PARAMCONTABIL.CODIGOEMP "
                "AND EMPRESA.ESTADO = GRLAMUNI.UNIDADE_FEDERACAO AND EMPRESA.CIDADE = GRLAMUNI.MUNICIPIO "
                "ORDER BY 1"),
            {m_empresa}};
}

ConsultaSped FontesSped::FonteParticipante(const QString& codigo) const {
    return {QStringLiteral("SELECT * FROM QZSCadastroPJPF WHERE CODIGOEMP = ? AND CODPARTICIPANTE = ?"),
            {m_empresa, codigo}};
}

ConsultaSped FontesSped::Fonte0140() const {
    // A null unit makes doEstabelecimento add the company only; the unit is tied instead by
    // comparing CODIGOUNIDADE with U.CODIGO. The company still has to be repeated in each EXISTS,
    // since that comparison alone would also accept another company's unit with the same code.
    const QString nulo;
    Sql s;
    s(QStringLiteral("SELECT U.* FROM UNIDADE U WHERE U.CODIGOEMP = ? AND ("), {m_empresa});
    // Service notes, goods notes, other operations, asset operations, withholdings,
    // transport documents, energy documents and CPRB months (or, in the layout that has
    // them, communication documents) of the unit. Here and in the blocks' lists of units,
    // EXISTS stops at the unit's first such row instead of listing the unit of every row.
    s(QStringLiteral("EXISTS (SELECT 1 FROM QZSFisNFSrM M WHERE M.CODIGOUNIDADE = U.CODIGO AND "))(doEstabelecimento("M", m_empresa, nulo))(
        QStringLiteral(" AND "))(PERIODO_NFSR("M"))(QStringLiteral(")"));
    s(QStringLiteral(" OR EXISTS (SELECT 1 FROM QZSFisNFPrM M WHERE M.CODIGOUNIDADE = U.CODIGO AND "))(
        doEstabelecimento("M", m_empresa, nulo))(QStringLiteral(" AND "))(PERIODO_NFPR("M"))(QStringLiteral(")"));
    s(QStringLiteral(" OR EXISTS (SELECT 1 FROM QZSFisOuDcc O WHERE O.CODIGOUNIDADE = U.CODIGO AND O.CODIGOEMP = ? AND "),
      {m_empresa})(entre("O.DATAOPER", m_ini, m_fim))(QStringLiteral(")"));
    s(QStringLiteral(" OR EXISTS (SELECT 1 FROM QZSFisOuAtd O WHERE O.CODIGOUNIDADE = U.CODIGO AND O.CODIGOEMP = ? AND "),
      {m_empresa})(entre("O.DATAOPER", m_ini, m_fim))(QStringLiteral(")"));
    s(QStringLiteral(" OR EXISTS (SELECT 1 FROM QZSFisImRet R WHERE R.CODIGOUNIDADE = U.CODIGO AND R.CODIGOEMP = ? AND "),
      {m_empresa})(entre("R.DATARETENCAO", m_ini, m_fim))(QStringLiteral(")"));
    s(QStringLiteral(" OR EXISTS (SELECT 1 FROM QZSFisNFChM M WHERE M.CODIGOUNIDADE = U.CODIGO AND "))(
        doEstabelecimento("M", m_empresa, nulo))(QStringLiteral(" AND "))(PERIODO_NFCH("M"))(QStringLiteral(")"));
    s(QStringLiteral(" OR EXISTS (SELECT 1 FROM QZSFisNFEnM M WHERE M.CODIGOUNIDADE = U.CODIGO AND "))(
        doEstabelecimento("M", m_empresa, nulo))(QStringLiteral(" AND "))(periodoEnergia("M", m_ini, m_fim))(
        QStringLiteral(")"));
    // One of the two terms is added, never both. FonteD010 counts communication documents under
    // the same flag, so the two must change together for a unit listed there to have its
    // registration here.
    if (m_comunicacao)
        s(QStringLiteral(" OR EXISTS (SELECT 1 FROM QZSFisNFCmM M WHERE M.CODIGOUNIDADE = U.CODIGO AND "))(
            doEstabelecimento("M", m_empresa, nulo))(QStringLiteral(" AND "))(periodoComunicacao("M", m_ini, m_fim))(
            QStringLiteral(")"));
    else
        s(QStringLiteral(" OR EXISTS (SELECT 1 FROM QZSRegACPrev R WHERE R.CODIGOUNIDADE = U.CODIGO AND R.CODIGOEMP = ? AND "),
          {m_empresa})(entre("R.MESAPURACAO", mesInicio(), mesFim()))(QStringLiteral(")"));
    s(QStringLiteral(") ORDER BY U.CODIGOEMP, U.CODIGO"));
    return s.consulta();
}

ConsultaSped FontesSped::Fonte0140Consolidada() const {
    Sql s;
    // The company is bound for the units and again for the view, followed by the two dates. Only
    // units with rows in that view are given, whatever documents they have in the tables Fonte0140
    // looks at.
    s(QStringLiteral("SELECT U.* FROM UNIDADE U WHERE U.CODIGOEMP = ? AND U.CODIGO IN "
                     "(SELECT V.CODIGOUNIDADE FROM VIEWQZPCF500 V WHERE V.CODIGOEMP = ? AND "),
      {m_empresa, m_empresa})(entre("V.Emissao", m_ini, m_fim))(QStringLiteral(") ORDER BY U.CODIGOEMP, U.CODIGO"));
    return s.consulta();
}

ConsultaSped FontesSped::Fonte0145(const QString& unidade) const {
    Sql s;
    // MESAPURACAO is compared with mesInicio() and mesFim(), not with the day bounds. Fonte0140,
    // FonteP010 and FonteP200 bound it the same way, so a change of the month bounds has to suit
    // them all.
    s(QStringLiteral("SELECT * FROM QZSRegACPrev R WHERE R.CODIGOEMP = ? AND R.CODIGOUNIDADE = ? AND "),
      {m_empresa, unidade})(entre("R.MESAPURACAO", mesInicio(), mesFim()))(
        QStringLiteral(" ORDER BY R.CODIGOEMP, R.CODIGOUNIDADE, R.MESAPURACAO"));
    return s.consulta();
}

ConsultaSped FontesSped::Fonte0150(const QString& unidade) const {
    Sql s;
    // Two parentheses open here. The inner one holds the list of participant codes and closes
    // before the OR; the outer one keeps that OR under the company test. Without it, a CNPJ match
    // would bring in participants registered by other companies.
    s(QStringLiteral("SELECT P.* FROM QZSCadastroPJPF P WHERE P.CODIGOEMP = ? AND (P.CODPARTICIPANTE IN ("),
      {m_empresa});
    s(QStringLiteral("SELECT M.CODPARTICIPANTE FROM QZSFisNFSrM M WHERE "))(doEstabelecimento("M", m_empresa, unidade))(
        QStringLiteral(" AND "))(PERIODO_NFSR("M"));
    s(QStringLiteral(" UNION SELECT M.CODPARTICIPANTE FROM QZSFisNFPrM M WHERE "))(
        doEstabelecimento("M", m_empresa, unidade))(QStringLiteral(" AND "))(PERIODO_NFPR("M"));
    s(QStringLiteral(" UNION SELECT O.CODPARTICIPANTE FROM QZSFisOuDcc O WHERE "))(
        doEstabelecimento("O", m_empresa, unidade))(QStringLiteral(" AND "))(entre("O.DATAOPER", m_ini, m_fim));
    s(QStringLiteral(" UNION SELECT M.CODPARTICIPANTE FROM QZSFisNFChM M WHERE "))(
        doEstabelecimento("M", m_empresa, unidade))(QStringLiteral(" AND "))(PERIODO_NFCH("M"));
    s(QStringLiteral(" UNION SELECT M.CODPARTICIPANTE FROM QZSFisNFEnM M WHERE "))(
        doEstabelecimento("M", m_empresa, unidade))(QStringLiteral(" AND "))(periodoEnergia("M", m_ini, m_fim));
    if (m_comunicacao)
        s(QStringLiteral(" UNION SELECT M.CODPARTICIPANTE FROM QZSFisNFCmM M WHERE "))(
            doEstabelecimento("M", m_empresa, unidade))(QStringLiteral(" AND "))(periodoComunicacao("M", m_ini, m_fim));
    // A withholding names its source by CNPJ.
    s(QStringLiteral(") OR P.CNPJCPF IN (SELECT R.CNPJPARTICIPANTE FROM QZSFisImRet R WHERE "))(
        doEstabelecimento("R", m_empresa, unidade))(QStringLiteral(" AND "))(entre("R.DATARETENCAO", m_ini, m_fim))(
        QStringLiteral(")) ORDER BY P.CODIGOEMP, P.CODPARTICIPANTE"));
    return s.consulta();
}

ConsultaSped FontesSped::Fonte0150Consolidada(const QString& unidade) const {
    Sql s;
    // Participants are taken from the view that FonteF525 also reads, with the same company, unit
    // and date tests, so those its rows name are looked up here. The values are the company twice,
    // the unit and the two dates.
    s(QStringLiteral("SELECT P.* FROM QZSCadastroPJPF P WHERE P.CODIGOEMP = ? AND P.CODPARTICIPANTE IN "
                     "(SELECT V.CodParticipante FROM VIEWQZPCF525 V WHERE V.CODIGOEMP = ? AND V.CODIGOUNIDADE = ? AND "),
      {m_empresa, m_empresa, unidade})(entre("V.Emissao", m_ini, m_fim))(
        QStringLiteral(") ORDER BY P.CODIGOEMP, P.CODPARTICIPANTE"));
    return s.consulta();
}

namespace {
// Items named by the lines of the unit's service notes and goods notes and by its other
// operations, in the period.
Sql itensUsados(const QString& empresa, const QString& unidade, const Sql& periodoSr, const Sql& periodoOp) {
    // Gives a bare SELECT with its UNIONs, for the caller to put inside IN (...). The aliases are
    // fixed here, so periodoSr must be written for M and periodoOp for O, or the database will not
    // find the columns they name.
    Sql s;
    s(QStringLiteral("SELECT I.SERVICO FROM QZSFisNFSrIt I JOIN QZSFisNFSrM M ON ") + junta("I", "M", kChaveNFSr) +
      QStringLiteral(" WHERE "))(doEstabelecimento("M", empresa, unidade))(QStringLiteral(" AND "))(periodoSr);
    // Neither company nor period is tested for goods notes: PreencheUsados applied both when it
    // filled the table. Only the unit and the kind remain to be chosen.
    s(QStringLiteral(" UNION SELECT T.CODIGO FROM QZSPEDUSADOS T WHERE T.UNIDADE = ? AND T.TIPO = 'I'"), {unidade});
    s(QStringLiteral(" UNION SELECT O.MERCADORIA FROM QZSFisOuDcc O WHERE "))(doEstabelecimento("O", empresa, unidade))(
        QStringLiteral(" AND "))(periodoOp);
    return s;
}
}  // namespace

// Three conditions are joined by OR, so a measure is given once however many items use it. If item
// A is kept in UN and a goods note sells it in CX, both UN and CX come out; if A is not
// registered, that line brings neither. The last four values are company and unit for the item's
// measure, then unit and company for the line's own.
ConsultaSped FontesSped::Fonte0190(const QString& unidade) const {
    Sql s;
    // The inventory units of the items used by service lines and other operations.
    s(QStringLiteral("SELECT U.* FROM QZSUnidMedida U WHERE U.UNIDMEDIDA IN (SELECT C.UNIDMEDIDAINV FROM "
                     "QZSCadastroItem C WHERE C.CODIGOEMP = ? AND C.CODIGOITEM IN (SELECT I.SERVICO FROM QZSFisNFSrIt I "
                     "JOIN QZSFisNFSrM M ON ") +
          junta("I", "M", kChaveNFSr) + QStringLiteral(" WHERE "),
      {m_empresa})(doEstabelecimento("M", m_empresa, unidade))(QStringLiteral(" AND "))(PERIODO_NFSR("M"))(
        QStringLiteral(" UNION SELECT O.MERCADORIA FROM QZSFisOuDcc O WHERE "))(doEstabelecimento("O", m_empresa, unidade))(
        QStringLiteral(" AND "))(entre("O.DATAOPER", m_ini, m_fim))(QStringLiteral("))"));
    // Goods-note lines whose item is registered: the item's inventory unit and the line's own.
    s(QStringLiteral(" OR U.UNIDMEDIDA IN (SELECT C.UNIDMEDIDAINV FROM QZSCadastroItem C JOIN QZSPEDUSADOS T ON "
                     "T.CODIGO = C.CODIGOITEM WHERE C.CODIGOEMP = ? AND T.UNIDADE = ? AND T.TIPO = 'I')"
                     " OR U.UNIDMEDIDA IN (SELECT T.CODIGO FROM QZSPEDUSADOS T WHERE T.UNIDADE = ? AND T.TIPO = 'U' "
                     "AND EXISTS (SELECT 1 FROM QZSCadastroItem C WHERE C.CODIGOEMP = ? AND C.CODIGOITEM = T.ITEM))"
                     " ORDER BY U.UNIDMEDIDA"),
      {m_empresa, unidade, unidade, m_empresa});
    return s.consulta();
}

ConsultaSped FontesSped::Fonte0190DosItens(const QStringList& unidades) {
    // Markers and values are added in the same pass, so three units give IN (?,?,?) with three
    // values. At least one unit is needed, as PostgreSQL does not accept an empty IN list. A
    // repeated unit changes nothing in the result.
    QStringList marcas;
    QVariantList valores;
    // "KG" is bound as KG followed by four blanks. A code longer than six characters is kept
    // whole, because leftJustified cuts only when asked to.
    for (const QString& u : unidades) {
        marcas << QStringLiteral("?");
        // Stored blank-filled to the column's width.
        valores << u.leftJustified(6, QLatin1Char(' '));
    }
    return {QStringLiteral("SELECT U.* FROM QZSUnidMedida U WHERE U.UNIDMEDIDA IN (%1) ORDER BY U.UNIDMEDIDA")
                .arg(marcas.join(QLatin1Char(','))),
            valores};
}

ConsultaSped FontesSped::Fonte0200(const QString& unidade) const {
    Sql s;
    // Services, goods and the items of other operations are all looked up in the one item table. A
    // code used in a document but not registered simply gives no row here, and an item used in
    // several places still comes once.
    s(QStringLiteral("SELECT C.* FROM QZSCadastroItem C WHERE C.CODIGOEMP = ? AND C.CODIGOITEM IN ("), {m_empresa})(
        itensUsados(m_empresa, unidade, PERIODO_NFSR("M"), entre("O.DATAOPER", m_ini, m_fim)))(
        QStringLiteral(") ORDER BY C.CODIGOEMP, C.CODIGOITEM"));
    return s.consulta();
}

ConsultaSped FontesSped::Fonte0200Consolidada(const QString& unidade) const {
    Sql s;
    s(QStringLiteral("SELECT C.* FROM QZSCadastroItem C WHERE C.CODIGOEMP = ? AND C.CODIGOITEM IN "
                     "(SELECT V.CodigoItem FROM VIEWQZPCF525 V WHERE V.CODIGOEMP = ? AND V.CODIGOUNIDADE = ? AND "),
      {m_empresa, m_empresa, unidade})(entre("V.Emissao", m_ini, m_fim))(
        QStringLiteral(") ORDER BY C.CODIGOEMP, C.CODIGOITEM"));
    return s.consulta();
}

ConsultaSped FontesSped::Fonte0400(const QString& unidade) const {
    // The scratch table holds no company column, so it must have been filled for this same company
    // and period; the company is tested only on the natures.
    return {QStringLiteral("SELECT N.* FROM QZNatOperacao N WHERE N.CODIGOEMP = ? AND N.CODIGONTOP IN "
                           "(SELECT T.CODIGO FROM QZSPEDUSADOS T WHERE T.UNIDADE = ? AND T.TIPO = 'N') "
                           "ORDER BY N.CODIGONTOP"),
            {m_empresa, unidade}};
}

ConsultaSped FontesSped::Fonte0450(const QString& unidade) const {
    Sql s;
    s(QStringLiteral("SELECT C.* FROM QZSCodCompl C WHERE C.CODIGOEMP = ? AND C.CODIGO IN ("), {m_empresa});
    // The notes' complements are few beside the notes: each is looked for in its note, not
    // every note of the period in the complements.
    s(QStringLiteral("SELECT D.CODIGO FROM QZSFisNFSrCm D WHERE "))(doEstabelecimento("D", m_empresa, unidade))(
        QStringLiteral(" AND EXISTS (SELECT 1 FROM QZSFisNFSrM M WHERE ") + junta("D", "M", kChaveNFSr) +
        QStringLiteral(" AND "))(PERIODO_NFSR("M"))(QStringLiteral(")"));
    s(QStringLiteral(" UNION SELECT D.CODIGO FROM QZSFisNFPrCm D WHERE "))(doEstabelecimento("D", m_empresa, unidade))(
        QStringLiteral(" AND EXISTS (SELECT 1 FROM QZSFisNFPrM M WHERE ") + junta("D", "M", kChaveNFPr) +
        QStringLiteral(" AND "))(PERIODO_NFPR("M"))(QStringLiteral(")"));
    // Transport, energy and communication documents name their complement in the header, so the
    // code is read straight from it with no detail table to look through.
    s(QStringLiteral(" UNION SELECT M.CODIGOTXTCMPL FROM QZSFisNFChM M WHERE "))(
        doEstabelecimento("M", m_empresa, unidade))(QStringLiteral(" AND "))(PERIODO_NFCH("M"));
    s(QStringLiteral(" UNION SELECT M.CODIGOTXTCMPL FROM QZSFisNFEnM M WHERE "))(
        doEstabelecimento("M", m_empresa, unidade))(QStringLiteral(" AND "))(periodoEnergia("M", m_ini, m_fim));
    if (m_comunicacao)
        s(QStringLiteral(" UNION SELECT M.CODIGOTXTCMPL FROM QZSFisNFCmM M WHERE "))(
            doEstabelecimento("M", m_empresa, unidade))(QStringLiteral(" AND "))(periodoComunicacao("M", m_ini, m_fim));
    s(QStringLiteral(") ORDER BY C.CODIGO"));
    return s.consulta();
}

ConsultaSped FontesSped::Fonte0500(bool com0145) const {
    // The accounts are listed once for the company and not per unit; being null, this makes
    // doEstabelecimento leave the unit out. The scratch table is likewise read below without a
    // unit test.
    const QString todas;  // every unit of the company
    Sql s;
    s(QStringLiteral("SELECT P.* FROM QZPlanoContas P WHERE P.CODIGOEMP = ? AND P.CODIGOCONTA IN ("), {m_empresa});
    s(QStringLiteral("SELECT I.CODIGOCONTA FROM QZSFisNFSrIt I JOIN QZSFisNFSrM M ON ") + junta("I", "M", kChaveNFSr) +
      QStringLiteral(" WHERE "))(doEstabelecimento("M", m_empresa, todas))(QStringLiteral(" AND "))(PERIODO_NFSR("M"));
    s(QStringLiteral(" UNION SELECT T.CODIGO FROM QZSPEDUSADOS T WHERE T.TIPO = 'C'"));
    s(QStringLiteral(" UNION SELECT O.CODIGOCONTA FROM QZSFisOuDcc O WHERE O.CODIGOEMP = ? AND "), {m_empresa})(
        entre("O.DATAOPER", m_ini, m_fim));
    // A detail is taken only when its whole interval lies inside the period: for January 2024, one
    // from 20240115 to 20240215 is left out. FonteP100 uses the same bounds, so the accounts
    // listed here are those of the details it reads.
    if (com0145)
        s(QStringLiteral(" UNION SELECT X.CODIGOCONTA FROM QZSFisDetCPrev X WHERE X.CODIGOEMP = ? "
                         "AND X.DATAINICIAL >= ? AND X.DATAFINAL <= ?"),
          {m_empresa, m_ini, m_fim});
    // Transport documents by their own account (issue dates, whatever the type), and by the
    // accounts of their PIS/Pasep and Cofins details (entry dates, whatever the type).
    s(QStringLiteral(" UNION SELECT M.CODIGOCONTA FROM QZSFisNFChM M WHERE M.CODIGOEMP = ? "
                     "AND M.DATAEMISSAO BETWEEN ? AND ? AND M.DATAENTRADA <= ?"),
      {m_empresa, m_ini, m_fim, m_fim});
    // The two detail tables are read alike, so one text serves both with the table's name put in.
    // The name is placed by arg before the join text is added, so only the first literal is
    // searched for %1.
    for (const char* detalhe : {"QZSFisNFChDp", "QZSFisNFChDc"})
        s(QStringLiteral(" UNION SELECT D.CODIGOCONTA FROM %1 D JOIN QZSFisNFChM M ON ").arg(QLatin1String(detalhe)) +
              junta("D", "M", kChaveNFCh) +
              QStringLiteral(" WHERE M.CODIGOEMP = ? AND M.DATAENTRADA BETWEEN ? AND ? AND M.DATAEMISSAO <= ?"),
          {m_empresa, m_ini, m_fim, m_fim});
    // Communication documents by the accounts of their parts, by entry date, whatever the type.
    if (m_comunicacao)
        for (const char* detalhe : {"QZSFisNFCmDp", "QZSFisNFCmDc"})
            s(QStringLiteral(" UNION SELECT D.CODIGOCONTA FROM %1 D JOIN QZSFisNFCmM M ON ").arg(QLatin1String(detalhe)) +
                  junta("D", "M", kChaveNFCm) +
                  QStringLiteral(" WHERE M.CODIGOEMP = ? AND M.DATAENTRADA BETWEEN ? AND ? AND M.DATAEMISSAO <= ?"),
              {m_empresa, m_ini, m_fim, m_fim});
    // Here the period comes from the shared energy condition, so the accounts listed belong to the
    // same documents that FonteC501 and FonteC505 read unit by unit.
    for (const char* detalhe : {"QZSFisNFEnDp", "QZSFisNFEnDc"})
        s(QStringLiteral(" UNION SELECT D.CODIGOCONTA FROM %1 D JOIN QZSFisNFEnM M ON ").arg(QLatin1String(detalhe)) +
          junta("D", "M", kChaveNFEn) + QStringLiteral(" WHERE "))(doEstabelecimento("M", m_empresa, todas))(
            QStringLiteral(" AND "))(periodoEnergia("M", m_ini, m_fim));
    s(QStringLiteral(" UNION SELECT A.CODIGOCONTA FROM QZSFisOuAtd A WHERE A.CODIGOEMP = ? AND "), {m_empresa})(
        entre("A.DATAOPER", m_ini, m_fim));
    s(QStringLiteral(") ORDER BY P.CODIGOEMP, P.CODIGOCONTA"));
    return s.consulta();
}

ConsultaSped FontesSped::Fonte0500Consolidada(bool com0145) const {
    Sql s;
    // The parenthesis of IN stays open until the sort, so that the accounts of the CPRB details
    // can be added to the view's by UNION when they are wanted.
    s(QStringLiteral("SELECT P.* FROM QZPlanoContas P WHERE P.CODIGOEMP = ? AND P.CODIGOCONTA IN "
                     "(SELECT V.CodigoConta FROM VIEWQZPCF500 V WHERE V.CODIGOEMP = ? AND "),
      {m_empresa, m_empresa})(entre("V.Emissao", m_ini, m_fim));
    // Block P names the accounts of the CPRB details whatever the apuração type.
    if (com0145)
        s(QStringLiteral(" UNION SELECT X.CODIGOCONTA FROM QZSFisDetCPrev X WHERE X.CODIGOEMP = ? "
                         "AND X.DATAINICIAL >= ? AND X.DATAFINAL <= ?"),
          {m_empresa, m_ini, m_fim});
    s(QStringLiteral(") ORDER BY P.CODIGOEMP, P.CODIGOCONTA"));
    return s.consulta();
}

ConsultaSped FontesSped::Fonte0600() const {
    Sql s;
    // The three sources are read for the whole company and merged by UNION, so a cost centre used
    // by several units or by several kinds of operation is listed once.
    s(QStringLiteral("SELECT C.* FROM QZCentroCusto C WHERE C.CODIGOEMP = ? AND C.CENTROCUSTO IN ("), {m_empresa});
    s(QStringLiteral("SELECT I.CENTROCUSTO FROM QZSFisNFSrIt I JOIN QZSFisNFSrM M ON ") + junta("I", "M", kChaveNFSr) +
      QStringLiteral(" WHERE "))(doEstabelecimento("M", m_empresa, QString()))(QStringLiteral(" AND "))(
        PERIODO_NFSR("M"));
    s(QStringLiteral(" UNION SELECT O.CENTROCUSTO FROM QZSFisOuDcc O WHERE O.CODIGOEMP = ? AND "), {m_empresa})(
        entre("O.DATAOPER", m_ini, m_fim));
    s(QStringLiteral(" UNION SELECT A.CENTROCUSTO FROM QZSFisOuAtd A WHERE A.CODIGOEMP = ? AND "), {m_empresa})(
        entre("A.DATAOPER", m_ini, m_fim));
    s(QStringLiteral(") ORDER BY C.CODIGOEMP, C.CENTROCUSTO"));
    return s.consulta();
}

ConsultaSped FontesSped::BuscaContaReferencial(const QString& conta) const {
    return {QStringLiteral("SELECT CODIGOCONTAREF, CNPJUNIDADE FROM QZSRelPlanoRef WHERE CODIGOEMP = ? AND CODIGOCONTA = ?"),
            {m_empresa, conta}};
}

// ---- Unit lists of the blocks -----------------------------------------------------------

namespace {
// Leaves a parenthesis open after AND so that a block can list its conditions joined by OR and
// still be held to the company. The text must be finished with kFimLista. The unit lists built on
// it share the columns UNIDADE and CGCUnidade.
Sql listaUnidades(const QString& empresa) {
    Sql s;
    s(QStringLiteral("SELECT U.CODIGO AS UNIDADE, U.CGC AS CGCUnidade FROM UNIDADE U WHERE U.CODIGOEMP = ? AND ("),
      {empresa});
    return s;
}
// Closes the parenthesis that listaUnidades opened and sorts by unit. Where the last condition is
// an EXISTS or an IN, that one needs its own closing parenthesis first.
const QString kFimLista = QStringLiteral(") ORDER BY U.CODIGO");
}  // namespace

ConsultaSped FontesSped::FonteA010() const {
    Sql s = listaUnidades(m_empresa);
    s(QStringLiteral("EXISTS (SELECT 1 FROM QZSFisNFSrM M WHERE M.CODIGOUNIDADE = U.CODIGO AND "))(
        doEstabelecimento("M", m_empresa, QString()))(QStringLiteral(" AND "))(PERIODO_NFSR("M"))(
        QStringLiteral(")") + kFimLista);
    return s.consulta();
}

ConsultaSped FontesSped::FonteC010() const {
    Sql s = listaUnidades(m_empresa);
    // The model test repeats the one in CONDICAO_C: a unit whose goods notes are all of other
    // models is not opened by them, but may still be by its energy documents in the next term.
    s(QStringLiteral("EXISTS (SELECT 1 FROM QZSFisNFPrM M WHERE M.CODIGOUNIDADE = U.CODIGO AND "))(
        doEstabelecimento("M", m_empresa, QString()))(QStringLiteral(" AND M.MODELONOTA IN ") + kModelosC100 +
                                                      QStringLiteral(" AND "))(PERIODO_NFPR("M"))(QStringLiteral(")"));
    s(QStringLiteral(" OR EXISTS (SELECT 1 FROM QZSFisNFEnM M WHERE M.CODIGOUNIDADE = U.CODIGO AND "))(
        doEstabelecimento("M", m_empresa, QString()))(QStringLiteral(" AND "))(periodoEnergia("M", m_ini, m_fim))(
        QStringLiteral(")") + kFimLista);
    return s.consulta();
}

ConsultaSped FontesSped::FonteD010() const {
    Sql s = listaUnidades(m_empresa);
    s(QStringLiteral("EXISTS (SELECT 1 FROM QZSFisNFChM M WHERE M.CODIGOUNIDADE = U.CODIGO AND "))(
        doEstabelecimento("M", m_empresa, QString()))(QStringLiteral(" AND "))(PERIODO_NFCH("M"))(QStringLiteral(")"));
    // Without the flag a unit that has only communication documents is not opened for this block.
    if (m_comunicacao)
        s(QStringLiteral(" OR EXISTS (SELECT 1 FROM QZSFisNFCmM M WHERE M.CODIGOUNIDADE = U.CODIGO AND "))(
            doEstabelecimento("M", m_empresa, QString()))(QStringLiteral(" AND "))(periodoComunicacao("M", m_ini, m_fim))(
            QStringLiteral(")"));
    s(kFimLista);
    return s.consulta();
}

ConsultaSped FontesSped::FonteF010() const {
    Sql s = listaUnidades(m_empresa);
    // One row in any of the three tables is enough to list the unit, so the reads of the
    // individual records may well be empty for a unit listed here.
    s(QStringLiteral("EXISTS (SELECT 1 FROM QZSFisOuDcc O WHERE O.CODIGOUNIDADE = U.CODIGO AND O.CODIGOEMP = ? AND "), {m_empresa})(
        entre("O.DATAOPER", m_ini, m_fim))(QStringLiteral(")"));
    s(QStringLiteral(" OR EXISTS (SELECT 1 FROM QZSFisOuAtd A WHERE A.CODIGOUNIDADE = U.CODIGO AND A.CODIGOEMP = ? AND "),
      {m_empresa})(entre("A.DATAOPER", m_ini, m_fim))(QStringLiteral(")"));
    s(QStringLiteral(" OR EXISTS (SELECT 1 FROM QZSFisImRet R WHERE R.CODIGOUNIDADE = U.CODIGO AND R.CODIGOEMP = ? AND "),
      {m_empresa})(entre("R.DATARETENCAO", m_ini, m_fim))(QStringLiteral(")") + kFimLista);
    return s.consulta();
}

ConsultaSped FontesSped::FonteF010Consolidada() const {
    Sql s = listaUnidades(m_empresa);
    // Built on the same opening as FonteF010, so a caller can read either list by the same column
    // names; here the view alone decides which units appear.
    s(QStringLiteral("U.CODIGO IN (SELECT V.CODIGOUNIDADE FROM VIEWQZPCF500 V WHERE V.CODIGOEMP = ? AND "),
      {m_empresa})(entre("V.Emissao", m_ini, m_fim))(QStringLiteral(")") + kFimLista);
    return s.consulta();
}

ConsultaSped FontesSped::FonteP010() const {
    Sql s = listaUnidades(m_empresa);
    s(QStringLiteral("EXISTS (SELECT 1 FROM QZSRegACPrev R WHERE R.CODIGOUNIDADE = U.CODIGO AND R.CODIGOEMP = ? AND "),
      {m_empresa})(entre("R.MESAPURACAO", mesInicio(), mesFim()))(QStringLiteral(")") + kFimLista);
    return s.consulta();
}

// ---- Documents and their details per unit ---------------------------------------------

namespace {
// The header rows of the unit in the period, and the details of those same headers, both
// in the order of the header's key.
Sql cabecalhos(const QString& tabela, const Sql& condicao, const QStringList& ordemChave) {
    // The condition must be written for the alias M. Its values are the only ones in the
    // statement, since the table and the key columns are put in as text.
    Sql s;
    s(QStringLiteral("SELECT M.* FROM %1 M WHERE ").arg(tabela))(condicao)(ordem("M", ordemChave));
    return s;
}
Sql detalhes(const QString& tabela, const QString& cabecalho, const QStringList& chaveJuncao, const Sql& condicao,
             const QStringList& ordemChave, const QStringList& chaveDetalhe) {
    // Only the detail's columns are returned; the header serves to apply the condition, so a
    // detail whose header is out of the period is not read. The sort uses the detail's own copy of
    // the key, equal to the header's through the join, then the detail's columns inside each
    // document. DetalhesSped depends on this matching the order of the headers.
    Sql s;
    s(QStringLiteral("SELECT D.* FROM %1 D JOIN %2 M ON ").arg(tabela, cabecalho) + junta("D", "M", chaveJuncao) +
      QStringLiteral(" WHERE "))(condicao)(ordem("D", ordemChave + chaveDetalhe));
    return s;
}
// The lines of the unit's documents on a server, in the order of the header's key. A join
// ordered afterwards makes the server sort every line of the establishment before it hands
// the first (its estimate of the join's rows is far too low to weigh the sort), and the file
// orders the documents by model before type, unlike the tables' keys. So only the document
// keys are sorted, and each document's lines are then fetched by the lines' own key, already
// in their order: the rows stream from the first document on. The two OFFSET 0 keep the
// planner to that walk. The final order leaves out the key columns the condition fixes (the
// company and unit, and the type where only one is taken): the documents come sorted without
// them, and a final order naming them would sort every line again.
Sql linhasPorDocumento(const QString& tabela, const QString& cabecalho, const QStringList& chaveJuncao,
                       const Sql& condicao, const QStringList& ordemChave, const QString& linha,
                       const QStringList& fixas = {QStringLiteral("CODIGOEMP"), QStringLiteral("CODIGOUNIDADE")}) {
    // For goods notes the final order keeps MODELONOTA, TIPONOTA, CODPARTICIPANTE, NUMERO and
    // SERIE. A column may be listed in fixas only if the condition holds it to a single value;
    // with the default list this means the unit must not be null, or documents of different units
    // would be mixed.
    QStringList porCabecalho;
    for (const QString& c : ordemChave)
        if (!fixas.contains(c)) porCabecalho << c;
    // The inner read gives only the columns in ordemChave, so each column of chaveJuncao has to be
    // among them for the lines to be found by it.
    QStringList colunas;
    for (const QString& c : ordemChave) colunas << QStringLiteral("M.") + c;
    Sql s;
    // LATERAL lets the inner read use the key of the document at hand. SQLite has neither LATERAL
    // nor an OFFSET without LIMIT, so callers test servidor() first. A document without lines
    // gives no row, just as in the plain join, and the only values bound are those of the
    // condition.
    s(QStringLiteral("SELECT D.* FROM (SELECT %1 FROM %2 M WHERE ").arg(colunas.join(QStringLiteral(", ")), cabecalho))(
        condicao)(ordem("M", ordemChave))(
        QStringLiteral(" OFFSET 0) M CROSS JOIN LATERAL (SELECT * FROM %1 D WHERE ").arg(tabela) +
        junta("D", "M", chaveJuncao) + QStringLiteral(" ORDER BY D.%1 OFFSET 0) D").arg(linha) +
        ordem("M", porCabecalho) + QStringLiteral(", D.") + linha);
    return s;
}
// The details of one document, its key bound in the order of the header's key, in the
// detail's own order: the table's key finds them already in that order.
QString detalhesDoDocumento(const QString& tabela, const QStringList& chave, const QStringList& chaveDetalhe) {
    // Returns text alone, with one marker per key column, so that it can be prepared once and run
    // again for each document. Neither period nor model is tested: the document was already chosen
    // by the header read. With chaveA100 there are six values to bind, from CODIGOEMP to SERIE.
    QStringList termos;
    for (const QString& c : chave) termos << QStringLiteral("D.%1 = ?").arg(c);
    return QStringLiteral("SELECT D.* FROM %1 D WHERE ").arg(tabela) + termos.join(QStringLiteral(" AND ")) +
           ordem("D", chaveDetalhe);
}
}  // namespace

// Header and detail reads take their condition from the same macro, which is what keeps a detail
// from being read for a header that is not. The chain works on a temporary and returns a reference
// to it, so the result must be used within the same statement or copied, never kept by reference.
#define CONDICAO_A(u) Sql()(doEstabelecimento("M", m_empresa, u))(QStringLiteral(" AND "))(PERIODO_NFSR("M"))
#define CONDICAO_C(u)                                                                                       \
    Sql()(doEstabelecimento("M", m_empresa, u))(QStringLiteral(" AND M.MODELONOTA IN ") + kModelosC100 + \
                                                QStringLiteral(" AND "))(PERIODO_NFPR("M"))
#define CONDICAO_C500(u) Sql()(doEstabelecimento("M", m_empresa, u))(QStringLiteral(" AND "))(periodoEnergia("M", m_ini, m_fim))
#define CONDICAO_D(u) Sql()(doEstabelecimento("M", m_empresa, u))(QStringLiteral(" AND "))(PERIODO_NFCH("M"))
#define CONDICAO_D500(u) \
    Sql()(doEstabelecimento("M", m_empresa, u))(QStringLiteral(" AND "))(periodoComunicacao("M", m_ini, m_fim))

ConsultaSped FontesSped::FonteA100(const QString& u) const {
    return cabecalhos("QZSFisNFSrM", CONDICAO_A(u), chaveA100()).consulta();
}
// Join and sort use the same list here, unlike the goods notes, because the service key has no
// model column to move ahead of the type.
ConsultaSped FontesSped::FonteA110(const QString& u) const {
    return detalhes("QZSFisNFSrCm", "QZSFisNFSrM", kChaveNFSr, CONDICAO_A(u), chaveA100(), {"CODIGO"}).consulta();
}
ConsultaSped FontesSped::FonteA111(const QString& u) const {
    return detalhes("QZSFisNFSrPr", "QZSFisNFSrM", kChaveNFSr, CONDICAO_A(u), chaveA100(), {"NUMEROPROC"}).consulta();
}
ConsultaSped FontesSped::FonteA120(const QString& u) const {
    return detalhes("QZSFisNFSrIm", "QZSFisNFSrM", kChaveNFSr, CONDICAO_A(u), chaveA100(), {"REFERENCIA"}).consulta();
}
ConsultaSped FontesSped::FonteA170(const QString& u) const {
    // Both forms give the same lines in the same order; they differ only in how the database gets
    // to them. A change to the key or to the line order has to be made in both, and in
    // FonteA170Documento.
    if (servidor())
        return linhasPorDocumento("QZSFisNFSrIt", "QZSFisNFSrM", kChaveNFSr, CONDICAO_A(u), chaveA100(), "LINHA").consulta();
    return detalhes("QZSFisNFSrIt", "QZSFisNFSrM", kChaveNFSr, CONDICAO_A(u), chaveA100(), {"LINHA"}).consulta();
}
QString FontesSped::FonteA170Documento() { return detalhesDoDocumento("QZSFisNFSrIt", chaveA100(), {"LINHA"}); }

ConsultaSped FontesSped::FonteC100(const QString& u) const {
    return cabecalhos("QZSFisNFPrM", CONDICAO_C(u), chaveC100()).consulta();
}
ConsultaSped FontesSped::FonteC110(const QString& u) const {
    // The join follows the order of the table's key and the sort that of chaveC100, with the model
    // first. Sorting by kChaveNFPr instead would part these rows from the headers of FonteC100 as
    // soon as a unit had both types in two models.
    return detalhes("QZSFisNFPrCm", "QZSFisNFPrM", kChaveNFPr, CONDICAO_C(u), chaveC100(), {"CODIGO"}).consulta();
}
ConsultaSped FontesSped::FonteC111(const QString& u) const {
    return detalhes("QZSFisNFPrPr", "QZSFisNFPrM", kChaveNFPr, CONDICAO_C(u), chaveC100(), {"NUMEROPROC"}).consulta();
}
ConsultaSped FontesSped::FonteC120(const QString& u) const {
    return detalhes("QZSFisNFPrIm", "QZSFisNFPrM", kChaveNFPr, CONDICAO_C(u), chaveC100(), {"NUMEROIMP"}).consulta();
}
ConsultaSped FontesSped::FonteC170(const QString& u) const {
    if (servidor())
        return linhasPorDocumento("QZSFisNFPrIt", "QZSFisNFPrM", kChaveNFPr, CONDICAO_C(u), chaveC100(), "LINHA").consulta();
    return detalhes("QZSFisNFPrIt", "QZSFisNFPrM", kChaveNFPr, CONDICAO_C(u), chaveC100(), {"LINHA"}).consulta();
}
// The values must be bound in the order of chaveC100, model before type. Both are short codes, so
// swapping them would raise no error and simply find no lines.
QString FontesSped::FonteC170Documento() { return detalhesDoDocumento("QZSFisNFPrIt", chaveC100(), {"LINHA"}); }

ConsultaSped FontesSped::FonteC500(const QString& u) const {
    // SUBSERIE only settles the order among headers whose key is otherwise equal. It must come
    // last: placed earlier, it would break the agreement with the detail reads, which sort by
    // chaveC500 alone.
    return cabecalhos("QZSFisNFEnM", CONDICAO_C500(u), chaveC500() + QStringList{"SUBSERIE"}).consulta();
}
ConsultaSped FontesSped::FonteC501(const QString& u) const {
    return detalhes("QZSFisNFEnDp", "QZSFisNFEnM", kChaveNFEn, CONDICAO_C500(u), chaveC500(), {"STRIBPIS"}).consulta();
}
ConsultaSped FontesSped::FonteC505(const QString& u) const {
    return detalhes("QZSFisNFEnDc", "QZSFisNFEnM", kChaveNFEn, CONDICAO_C500(u), chaveC500(), {"STRIBCOFINS"})
        .consulta();
}
ConsultaSped FontesSped::FonteC509(const QString& u) const {
    return detalhes("QZSFisNFEnPr", "QZSFisNFEnM", kChaveNFEn, CONDICAO_C500(u), chaveC500(), {"NUMEROPROC"})
        .consulta();
}

ConsultaSped FontesSped::FonteD100(const QString& u) const {
    return cabecalhos("QZSFisNFChM", CONDICAO_D(u), chaveD100()).consulta();
}
ConsultaSped FontesSped::FonteD101(const QString& u) const {
    return detalhes("QZSFisNFChDp", "QZSFisNFChM", kChaveNFCh, CONDICAO_D(u), chaveD100(), {"INDNATFRETE"}).consulta();
}
ConsultaSped FontesSped::FonteD105(const QString& u) const {
    return detalhes("QZSFisNFChDc", "QZSFisNFChM", kChaveNFCh, CONDICAO_D(u), chaveD100(), {"INDNATFRETE"}).consulta();
}
ConsultaSped FontesSped::FonteD111(const QString& u) const {
    return detalhes("QZSFisNFChPr", "QZSFisNFChM", kChaveNFCh, CONDICAO_D(u), chaveD100(), {"NUMEROPROC"}).consulta();
}

ConsultaSped FontesSped::FonteD500(const QString& u) const {
    return cabecalhos("QZSFisNFCmM", CONDICAO_D500(u), chaveD500()).consulta();
}
// Every communication document has its PIS/Pasep and Cofins parts, as many as a note has lines.
// The unit's communication documents are all taken ones (type E).
namespace {
// The company and the unit are fixed by doEstabelecimento and the type by periodoComunicacao, so
// the final order left is MODELONOTA, CODPARTICIPANTE, NUMERO and SERIE. TIPONOTA may stay here
// only while that condition admits a single type.
const QStringList kFixasD500{QStringLiteral("CODIGOEMP"), QStringLiteral("CODIGOUNIDADE"), QStringLiteral("TIPONOTA")};
}
ConsultaSped FontesSped::FonteD501(const QString& u) const {
    // STRIBPIS takes the place that the line number has in the notes: it orders the parts inside a
    // document. FonteD505 does the same with STRIBCOFINS.
    if (servidor())
        return linhasPorDocumento("QZSFisNFCmDp", "QZSFisNFCmM", kChaveNFCm, CONDICAO_D500(u), chaveD500(), "STRIBPIS",
                                  kFixasD500)
            .consulta();
    return detalhes("QZSFisNFCmDp", "QZSFisNFCmM", kChaveNFCm, CONDICAO_D500(u), chaveD500(), {"STRIBPIS"}).consulta();
}
ConsultaSped FontesSped::FonteD505(const QString& u) const {
    if (servidor())
        return linhasPorDocumento("QZSFisNFCmDc", "QZSFisNFCmM", kChaveNFCm, CONDICAO_D500(u), chaveD500(),
                                  "STRIBCOFINS", kFixasD500)
            .consulta();
    return detalhes("QZSFisNFCmDc", "QZSFisNFCmM", kChaveNFCm, CONDICAO_D500(u), chaveD500(), {"STRIBCOFINS"})
        .consulta();
}
ConsultaSped FontesSped::FonteD509(const QString& u) const {
    return detalhes("QZSFisNFCmPr", "QZSFisNFCmM", kChaveNFCm, CONDICAO_D500(u), chaveD500(), {"NUMEROPROC"})
        .consulta();
}

// ---- Block F ---------------------------------------------------------------------------

ConsultaSped FontesSped::FonteF100(const QString& u) const {
    Sql s;
    // The six columns of the sort are also the six that FonteF111 expects, in the same order, so
    // the key of the row at hand can be passed on as it is.
    s(QStringLiteral("SELECT * FROM QZSFisOuDcc O WHERE O.CODIGOEMP = ? AND O.CODIGOUNIDADE = ? AND "), {m_empresa, u})(
        entre("O.DATAOPER", m_ini, m_fim))(
        ordem("O", {"CODIGOEMP", "CODIGOUNIDADE", "INDOPER", "CODPARTICIPANTE", "MERCADORIA", "DATAOPER"}));
    return s.consulta();
}

ConsultaSped FontesSped::FonteF111(const QVariantList& chave) const {
    // Needs exactly six values, from CODIGOEMP to DATAOPER. They pin every sort column but the
    // last, so the processes in fact come by NUMEROPROC.
    return {QStringLiteral("SELECT * FROM QZSFisOuDccP WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND INDOPER = ? "
                           "AND CODPARTICIPANTE = ? AND MERCADORIA = ? AND DATAOPER = ? "
                           "ORDER BY CODIGOEMP, CODIGOUNIDADE, INDOPER, CODPARTICIPANTE, MERCADORIA, DATAOPER, NUMEROPROC"),
            chave};
}

namespace {
// The 13 key columns of an asset operation, in the same order as the markers in FonteF129. A list
// of values built by walking this one therefore fits that statement, and the two must be changed
// together.
const QStringList kOrdemAtivo{"CODIGOEMP", "CODIGOUNIDADE", "BCCRED", "INDENTBEM", "INDUTIL", "ORIGEM", "DATAOPER",
                              "INDPARCAAPROP", "PERIODICIDADE", "STRIBPIS", "ALIQPIS", "STRIBCOFINS", "ALIQCOFINS"};
}

ConsultaSped FontesSped::FonteF120(const QString& u) const {
    Sql s;
    // FonteF120 takes codes 09 and 11 and FonteF130 takes 10, so no operation is read by both.
    s(QStringLiteral("SELECT * FROM QZSFisOuAtd A WHERE A.CODIGOEMP = ? AND A.CODIGOUNIDADE = ? "
                     "AND A.BCCRED IN ('09', '11') AND "),
      {m_empresa, u})(entre("A.DATAOPER", m_ini, m_fim))(ordem("A", kOrdemAtivo));
    return s.consulta();
}

ConsultaSped FontesSped::FonteF130(const QString& u) const {
    Sql s;
    s(QStringLiteral("SELECT * FROM QZSFisOuAtd A WHERE A.CODIGOEMP = ? AND A.CODIGOUNIDADE = ? "
                     "AND A.BCCRED = '10' AND "),
      {m_empresa, u})(entre("A.DATAOPER", m_ini, m_fim))(ordem("A", kOrdemAtivo));
    return s.consulta();
}

// The sort names the columns in another order than the markers, which has no effect: the 13 are
// held to one value each, and only NUMEROPROC is left to order the rows. The values themselves
// must follow the order of the markers.
ConsultaSped FontesSped::FonteF129(const QVariantList& chave) const {
    // The processes of this one operation: all 13 key columns, so an operation sharing the
    // first seven with another never carries the other's processes.
    return {QStringLiteral("SELECT * FROM QZSFisOuAtdP P WHERE P.CODIGOEMP = ? AND P.CODIGOUNIDADE = ? AND P.BCCRED = ? "
                           "AND P.INDENTBEM = ? AND P.INDUTIL = ? AND P.ORIGEM = ? AND P.DATAOPER = ? "
                           "AND P.INDPARCAAPROP = ? AND P.PERIODICIDADE = ? AND P.STRIBPIS = ? AND P.ALIQPIS = ? "
                           "AND P.STRIBCOFINS = ? AND P.ALIQCOFINS = ?") +
                ordem("P", {"CODIGOEMP", "CODIGOUNIDADE", "BCCRED", "INDENTBEM", "INDUTIL", "ORIGEM", "DATAOPER",
                            "STRIBPIS", "ALIQPIS", "STRIBCOFINS", "ALIQCOFINS", "INDPARCAAPROP", "PERIODICIDADE",
                            "NUMEROPROC"}),
            chave};
}

// The same statement serves both kinds of asset operation, since their processes share a table and
// BCCRED, part of the key, tells them apart.
ConsultaSped FontesSped::FonteF139(const QVariantList& chave) const { return FonteF129(chave); }

ConsultaSped FontesSped::FonteF500(const QString& u) const {
    Sql s;
    // The sort is by position: 5 is AliqPIS, 6 the summed ValorPIS, 1 the summed total, and so on,
    // so adding or moving a column changes the order of the file unless the numbers follow. The
    // eight grouping columns (2, 5, 7, 10, 12 to 15) are all among them, so two groups never tie.
    s(QStringLiteral("SELECT SUM(V.ValorTotalRec) AS ValorTotalRec, V.STribPIS AS STribPIS, "
                     "SUM(V.ValorDescPIS) AS ValorDescPIS, SUM(V.ValorBasePIS) AS ValorBasePIS, V.AliqPIS AS AliqPIS, "
                     "SUM(V.ValorPIS) AS ValorPIS, V.STribCOFINS AS STribCOFINS, "
                     "SUM(V.ValorDescCOFINS) AS ValorDescCOFINS, SUM(V.ValorBaseCOFINS) AS ValorBaseCOFINS, "
                     "V.AliqCOFINS AS AliqCOFINS, SUM(V.ValorCOFINS) AS ValorCOFINS, V.ModeloNota AS ModeloNota, "
                     "V.CFOP AS CFOP, V.CodigoConta AS CodigoConta, V.InfoCompl AS InfoCompl "
                     "FROM VIEWQZPCF500 V WHERE V.CODIGOEMP = ? AND V.CODIGOUNIDADE = ? AND "),
      {m_empresa, u})(entre("V.Emissao", m_ini, m_fim))(
        QStringLiteral(" GROUP BY V.STribPIS, V.AliqPIS, V.STribCOFINS, V.AliqCOFINS, V.ModeloNota, V.CFOP, "
                       "V.CodigoConta, V.InfoCompl ORDER BY 5, 6, 1, 2, 7, 10, 12, 13, 14, 15"));
    return s.consulta();
}

ConsultaSped FontesSped::FonteF525(const QString& u, const QVariantList& g) const {
    // g: STribPIS, STribCOFINS, ModeloNota, CFOP, CodigoConta, InfoCompl, AliqPIS, AliqCOFINS. The
    // rates are compared as numbers, whole, never cut to fewer decimals.
    Sql s;
    // The LEFT JOIN keeps amounts whose participant is not registered; CNPJCPF is then NULL. It
    // appears in the grouping below because it is selected without being summed.
    s(QStringLiteral("SELECT SUM(V.ValorTotalRec) AS ValorTotalRec, V.IndRec AS IndRec, "
                     "V.CodParticipante AS CodParticipante, V.Numero AS Numero, V.CodigoItem AS CodigoItem, "
                     "SUM(V.ValorTotalRecD) AS ValorTotalRecD, V.STribPIS AS STribPIS, V.STribCOFINS AS STribCOFINS, "
                     "V.InfoCompl AS InfoCompl, V.CodigoConta AS CodigoConta, P.CNPJCPF AS CNPJCPF "
                     "FROM VIEWQZPCF525 V LEFT JOIN QZSCadastroPJPF P ON P.CODIGOEMP = V.CODIGOEMP AND "
                     "P.CODPARTICIPANTE = V.CodParticipante WHERE V.CODIGOEMP = ? AND V.CODIGOUNIDADE = ? AND "),
      {m_empresa, u})(entre("V.Emissao", m_ini, m_fim));
    // A plain comparison with NULL is never true, so a group with no account or complement would
    // find none of its rows. COALESCE on both sides makes NULL match NULL or an empty text, and
    // for the rates NULL match 0. The CAST makes the marker a number whatever form the rate was
    // bound in.
    s(QStringLiteral(" AND COALESCE(V.STribPIS, '') = COALESCE(?, '') AND COALESCE(V.STribCOFINS, '') = COALESCE(?, '')"
                     " AND COALESCE(V.ModeloNota, '') = COALESCE(?, '') AND COALESCE(V.CFOP, '') = COALESCE(?, '')"
                     " AND COALESCE(V.CodigoConta, '') = COALESCE(?, '') AND COALESCE(V.InfoCompl, '') = COALESCE(?, '')"
                     " AND COALESCE(V.AliqPIS, 0) = COALESCE(CAST(? AS NUMERIC), 0)"
                     " AND COALESCE(V.AliqCOFINS, 0) = COALESCE(CAST(? AS NUMERIC), 0)"),
      g);
    s(QStringLiteral(" GROUP BY V.IndRec, V.CodParticipante, V.Numero, V.CodigoItem, V.STribPIS, V.STribCOFINS, "
                     "V.InfoCompl, V.CodigoConta, P.CNPJCPF ORDER BY 1, 2, 3, 4, 5"));
    return s.consulta();
}

ConsultaSped FontesSped::FonteF600(const QString& u) const {
    Sql s;
    // With the blanks taken off, a CNPJ has length 14 and passes the test of more than 11, while a
    // CPF has exactly 11 and does not. A NULL source fails the comparison and is left out too.
    // Only the literal that holds the length test is searched for %1.
    s(QStringLiteral("SELECT R.INDNATRETENCAO AS IndNatRetencao, R.CNPJPARTICIPANTE AS CNPJParticipante, "
                     "R.CODIGORETENCAO AS CodigoRetencao, R.DATARETENCAO AS DataRetencao, "
                     "R.INDNATRECEITA AS IndNatReceita, R.INDCONDDECL AS IndCondDecl, R.BASECALCRET AS BaseCalcRet, "
                     "R.VALORRETENCAO AS ValorRetencao, R.VALORPISRET AS ValorPISRet, "
                     "R.VALORCOFINSRET AS ValorCOFINSRet FROM QZSFisImRet R "
                     "WHERE R.CODIGOEMP = ? AND R.CODIGOUNIDADE = ? AND "),
      {m_empresa, u})(entre("R.DATARETENCAO", m_ini, m_fim))(
        // A CPF is stored as 11 digits and three blanks: the length is taken without blanks
        // on either side, so such a source is left out as intended.
        QStringLiteral(" AND %1 > 11 AND R.CNPJPARTICIPANTE <> '00000000000000' ORDER BY 1, 2, 3, 4, 5, 6")
            .arg(TamanhoAparado(QStringLiteral("R.CNPJPARTICIPANTE"),
                                m_dialeto.isEmpty() ? QStringLiteral("SQLITE") : m_dialeto)));
    return s.consulta();
}

// ---- Blocks M, P and 1 ------------------------------------------------------------------

namespace {
// Compares the exact text, capitals included; anything other than PIS sends the caller to the
// Cofins tables, with no error for an unknown name.
bool ehPis(const QString& c) { return c == QLatin1String("PIS"); }
}  // namespace

ConsultaSped FontesSped::FonteApuracaoCredito(const QString& c) const {
    Sql s;
    // The two contributions have tables of their own with the columns used here named alike, so
    // only the table's name changes in the text.
    s(QStringLiteral("SELECT * FROM %1 R WHERE R.CODIGOEMP = ? AND ")
          .arg(ehPis(c) ? QStringLiteral("QZSRegAPIS") : QStringLiteral("QZSRegACOF")),
      {m_empresa})(entre("R.REFERENCIA", m_ini, m_fim))(QStringLiteral(" ORDER BY R.CODIGOEMP, R.REFERENCIA, R.CODTRIB"));
    return s.consulta();
}

ConsultaSped FontesSped::FonteM105(const QString& c, const QVariant& referencia, const QVariant& codTrib) const {
    // Two full texts are needed because the last sort column is named differently in each table,
    // STPIS and STCOF. The reference and the code are bound as the variants received, so values
    // taken from a row of FonteApuracaoCredito go back without being turned into text.
    return {ehPis(c) ? QStringLiteral("SELECT * FROM QZSRegAPISd WHERE CODIGOEMP = ? AND REFERENCIA = ? AND CODTRIB = ? "
                                      "ORDER BY CODIGOEMP, REFERENCIA, CODTRIB, BCCRED, STPIS")
                     : QStringLiteral("SELECT * FROM QZSRegACOFd WHERE CODIGOEMP = ? AND REFERENCIA = ? AND CODTRIB = ? "
                                      "ORDER BY CODIGOEMP, REFERENCIA, CODTRIB, BCCRED, STCOF"),
            {m_empresa, referencia, codTrib}};
}

ConsultaSped FontesSped::FonteM110(const QString& c, const QVariant& referencia, const QVariant& codTrib) const {
    return {QStringLiteral("SELECT * FROM %1 WHERE CODIGOEMP = ? AND REFERENCIA = ? AND CODTRIB = ? "
                           "ORDER BY CODIGOEMP, REFERENCIA, CODTRIB, CODAJCRED, INDTIPOAJ")
                .arg(ehPis(c) ? QStringLiteral("QZSRegAPISa") : QStringLiteral("QZSRegACOFa")),
            {m_empresa, referencia, codTrib}};
}

ConsultaSped FontesSped::FonteP100(const QString& u) const {
    // Both ends of the detail must fall inside the period, the same test Fonte0500 and
    // Fonte0500Consolidada use for the accounts. Without that agreement a detail could name an
    // account that was not listed.
    return {QStringLiteral("SELECT * FROM QZSFisDetCPrev X WHERE X.CODIGOEMP = ? AND X.CODIGOUNIDADE = ? "
                           "AND X.DATAINICIAL >= ? AND X.DATAFINAL <= ? ORDER BY X.CODIGOEMP, X.CODIGOUNIDADE, "
                           "X.DATAINICIAL, X.CODATIVIDADE, X.CODIGOCONTA, X.DATAFINAL, X.ALIQUOTA"),
            {m_empresa, u, m_ini, m_fim}};
}

namespace {
// Seven values, in this order, with ALIQUOTA before CODIGOCONTA. That is not the order in which
// FonteP100 sorts, so the key must be built from this list and not from that sort. One key serves
// both FonteP110 and FonteP199.
const QString kChaveCprb = QStringLiteral(
    "CODIGOEMP = ? AND CODIGOUNIDADE = ? AND DATAINICIAL = ? AND DATAFINAL = ? AND CODATIVIDADE = ? "
    "AND ALIQUOTA = ? AND CODIGOCONTA = ?");
}

ConsultaSped FontesSped::FonteP110(const QVariantList& chave) const {
    return {QStringLiteral("SELECT * FROM QZSFisDetCPrevD WHERE ") + kChaveCprb +
                QStringLiteral(" ORDER BY CODIGOEMP, CODIGOUNIDADE, DATAINICIAL, DATAFINAL, CODATIVIDADE, ALIQUOTA, "
                               "CODIGOCONTA, NUMCAMPO, CODDETALHE"),
            chave};
}

ConsultaSped FontesSped::FonteP199(const QVariantList& chave) const {
    return {QStringLiteral("SELECT * FROM QZSFisDetCPrevP WHERE ") + kChaveCprb +
                QStringLiteral(" ORDER BY CODIGOEMP, CODIGOUNIDADE, DATAINICIAL, DATAFINAL, CODATIVIDADE, ALIQUOTA, "
                               "CODIGOCONTA, NUMEROPROC"),
            chave};
}

ConsultaSped FontesSped::FonteP200(const QString& u) const {
    // The revenue months are bounded by mesInicio() and mesFim(); the first three sort columns are
    // the key that FonteP210 expects, in the same order.
    return {QStringLiteral("SELECT * FROM QZSRegCCPrev C WHERE C.CODIGOEMP = ? AND C.CODIGOUNIDADE = ? "
                           "AND C.MESAPURACAO BETWEEN ? AND ? "
                           "ORDER BY C.CODIGOEMP, C.CODIGOUNIDADE, C.MESAPURACAO, C.CODRECEITA"),
            {m_empresa, u, mesInicio(), mesFim()}};
}

ConsultaSped FontesSped::FonteP210(const QVariantList& chave) const {
    // Takes three values: company, unit and month. They fix the first three sort columns, so the
    // rows come by INDAJUSTE and CODAJUSTE.
    return {QStringLiteral("SELECT * FROM QZSRegCCPrevD WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND MESAPURACAO = ? "
                           "ORDER BY CODIGOEMP, CODIGOUNIDADE, MESAPURACAO, INDAJUSTE, CODAJUSTE"),
            chave};
}

ConsultaSped FontesSped::Fonte1900() const {
    Sql s;
    // Read for the whole company, with the CNPJ as a grouping column keeping its establishments
    // apart. The sort by position skips 6 and 7, which are the sums, and names the ten grouping
    // columns, so the order is complete. A column inserted in the list would shift these numbers.
    s(QStringLiteral("SELECT V.CNPJ AS CNPJ, V.ModeloNota AS ModeloNota, V.Serie AS Serie, V.SubSerie AS SubSerie, "
                     "V.Status AS Status, SUM(V.ValorTotalRec) AS ValorTotalRec, SUM(V.QtdDocs) AS QtdDocs, "
                     "V.STribPIS AS STribPIS, V.STribCOFINS AS STribCOFINS, V.CFOP AS CFOP, V.InfoCompl AS InfoCompl, "
                     "V.CodigoConta AS CodigoConta FROM VIEWQZPC1900 V WHERE V.CODIGOEMP = ? AND "),
      {m_empresa})(entre("V.Emissao", m_ini, m_fim))(
        QStringLiteral(" GROUP BY V.CNPJ, V.ModeloNota, V.Serie, V.SubSerie, V.Status, V.STribPIS, V.STribCOFINS, "
                       "V.CFOP, V.InfoCompl, V.CodigoConta ORDER BY 1, 2, 3, 4, 5, 8, 9, 10, 11, 12"));
    return s.consulta();
}

}  // namespace vexqz
