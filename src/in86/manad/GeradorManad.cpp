/*
 * Builds the MANAD text file from the accounting tables for one company and period.
 * GeraArquivoManad drives the run: block 0 is prepared in memory, then blocks 0, I, K and 9 are
 * written in that order through one ArquivoSaida. Each line goes out with its record type and
 * block, and the counters kept there feed the closing records, so the order of writing decides the
 * totals. Failures travel as exceptions and become the error text and flags of ResultadoManad.
 */
#include "in86/manad/GeradorManad.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "common/Session.h"
#include "common/TextoArquivo.h"
#include "files/ArquivoSaida.h"
#include "common/ErrorReport.h"
#include "platform/Database.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

// These letters are also the keys under which the output counts lines, so the closing records must
// ask with the same ones.
const QString kBloco0 = u"0"_s, kBlocoI = u"I"_s, kBlocoK = u"K"_s, kBloco9 = u"9"_s;

QString aparado(const QVariant& v) { return TextoCampo(v).trimmed(); }

// YYYYMMDD of a DDMMYYYY date; with dia, that day of its month.
QString gravada(const QString& ddmmaaaa, const QString& dia = {}) {
    // 15032023 becomes 20230315, and with dia "01" it becomes 20230301. The year-first form lets
    // BETWEEN compare dates in the right order.
    return ddmmaaaa.mid(4, 4) + ddmmaaaa.mid(2, 2) + (dia.isEmpty() ? ddmmaaaa.left(2) : dia);
}

// A digits field whose value is zero is left empty.
QString numeroOuVazio(const QString& digitos) {
    const QString t = digitos.trimmed();
    // One digit other than zero is enough to return the whole text, leading zeros included: 000123
    // stays 000123, while 000000 gives an empty field.
    for (QChar c : t)
        if (c != u'0') return t;
    return {};
}

// CNPJ and CPF of a participant: more than 11 characters is a CNPJ (14, zero-filled),
// else a CPF (11, zero-filled).
QPair<QString, QString> cnpjCpf(const QVariant& v) {
    const QString t = aparado(v);
    // Exactly one of the pair is filled, so a line can write both fields side by side and leave
    // the other blank.
    if (t.size() > 11) return {ZerosEsquerda(t, 14), QString()};
    return {QString(), ZerosEsquerda(t, 11)};
}

// The code is padded with blanks, or cut, to 14 characters before the lookup, the same form the
// window puts in its field. No row gives an empty optional, and the callers then take their
// fallback.
std::optional<QSqlRecord> participante(const QString& codigo) {
    return gBancoDados().first(
        u"SELECT RAZAOSOCIAL, CNPJCPF, CARGO, ENDERECO, BAIRRO, CEP, UF, CAIXAPOSTAL, CEPPOSTAL, TELEFONE, FAX, EMAIL "
        "FROM QZCadastroPJPF WHERE CODIGOEMP = ? AND CODPARTICIPANTE = ?"_s,
        {gSessao().gCodigoEmp, codigo.leftJustified(14, u' ', true)});
}

// All the joins are inner, so a missing parameter row, signer qualification or municipality yields
// no row at all, just as a missing company does. FaltaDadosEmpresa repeats these links one at a
// time to find which one failed; a join added here needs a matching check there.
const QString kSqlEmpresa =
    u"SELECT EMPRESA.NOME, EMPRESA.CGC, EMPRESA.ESTADO, EMPRESA.IES, EMPRESA.InscMuni, GRLAMUNI.COD_MUNIC_IBGE, "
    "PARAMCONTABIL.NomeContador, PARAMCONTABIL.CRCContador, PARAMCONTABIL.CPFContador, PARAMCONTABIL.NIRE, "
    "PARAMCONTABIL.DataReg, PARAMCONTABIL.QualAssinante, QUALASSINANTE.Descricao "
    "FROM EMPRESA JOIN PARAMCONTABIL ON PARAMCONTABIL.CODIGOEMP = EMPRESA.CODIGO "
    "JOIN QUALASSINANTE ON QUALASSINANTE.CODIGO = PARAMCONTABIL.QUALASSINANTE "
    "JOIN GRLAMUNI ON GRLAMUNI.UNIDADE_FEDERACAO = EMPRESA.ESTADO AND GRLAMUNI.MUNICIPIO = EMPRESA.CIDADE "
    "WHERE EMPRESA.CODIGO = ? ORDER BY EMPRESA.NOME"_s;

// Writes the rows of a query, one line each. The line reads the row's values by their place in
// the SELECT: a record of the row, names and all, would cost more than the row itself.
void escreveConsulta(ArquivoSaida& out, const QString& bloco, const QString& sql, const QVariantList& params,
                     const std::function<LinhaManad(const StreamedRead&)>& linha) {
    // Rows are written as they are read, so a long period of entries is not gathered in memory
    // first.
    StreamedRead q(gBancoDados(), sql, params);
    while (q.next()) {
        const LinhaManad l = linha(q);
        out.escreveLinha(l.texto(), l.registro(), bloco);
    }
}

void escreve(ArquivoSaida& out, const QString& bloco, const LinhaManad& l) {
    out.escreveLinha(l.texto(), l.registro(), bloco);
}

// The match is on exact spelling after trimming, case and accents included. A group outside the
// table, or an empty one, gives 9.
QString naturezaConta(const QString& grupo) {
    // Spelled exactly as the chart register stores the groups.
    static const QHash<QString, QString> n{{u"Ativo"_s, u"1"_s},   {u"Passivo"_s, u"2"_s},
                                           {u"Patrimonio Liquido"_s, u"3"_s}, {u"Despesa"_s, u"4"_s},
                                           {u"Receita"_s, u"5"_s}};
    return n.value(grupo.trimmed(), u"9"_s);
}

void escreveBlocoI(ArquivoSaida& out, const ParametrosManad& p) {
    const QString emp = gSessao().gCodigoEmp;
    const QString ini = gravada(p.inicial), fim = gravada(p.final);
    // Monthly balances are looked up by the first day of the month. A period of 15/03/2023 to
    // 20/05/2023 reads entries from 20230315 to 20230520, but balances dated 20230301 to 20230501.
    const QString mesIni = gravada(p.inicial, u"01"_s), mesFim = gravada(p.final, u"01"_s);
    escreve(out, kBlocoI, LinhaManad(u"I001"_s) << u"0"_s);
    escreve(out, kBlocoI, LinhaManad(u"I005"_s) << u"G"_s << QString());
    escreveConsulta(out, kBlocoI,
                    u"SELECT DISTINCT DATAATUALIZACAO, CODIGOCONTA, TIPOCONTA, CONTATOTALIZA, DESCRICAO, GRUPO, GRAU "
                    "FROM QZPlanoContas WHERE CODIGOEMP = ? ORDER BY CODIGOCONTA"_s,
                    {emp}, [&p](const StreamedRead& r) {
                        const QString grau = TextoCampo(r.value(6));
                        LinhaManad l(u"I050"_s);
                        // The date written is the end of the period, not the DATAATUALIZACAO read
                        // in column 0. An account of degree 1 has its totalling account left
                        // blank; the other degrees name theirs. Reordering the SELECT means
                        // renumbering the r.value() calls.
                        l << p.final << naturezaConta(r.value(5).toString()) << TextoCampo(r.value(2)) << grau
                          << TextoAparado(r.value(1)) << (grau == u"1"_s ? QString() : TextoAparado(r.value(3)))
                          << TextoAparado(r.value(4));
                        return l;
                    });
    // EXISTS keeps a cost centre only if some entry of the period uses it, and lists it once
    // however many entries there are.
    escreveConsulta(out, kBlocoI,
                    u"SELECT C.DATAATUALIZACAO, C.CENTROCUSTO, C.DESCRICAO FROM QZCentroCusto C WHERE C.CODIGOEMP = ? "
                    "AND EXISTS (SELECT 1 FROM QZCtbLanc L WHERE L.CODIGOEMP = C.CODIGOEMP AND "
                    "L.CENTROCUSTO = C.CENTROCUSTO AND L.DATALANCAMENTO BETWEEN ? AND ?) ORDER BY C.CENTROCUSTO"_s,
                    {emp, ini, fim}, [&p](const StreamedRead& r) {
                        LinhaManad l(u"I100"_s);
                        l << p.final << TextoAparado(r.value(1)) << TextoAparado(r.value(2));
                        return l;
                    });
    // One line per account and month. The account is written before the month although the query
    // returns them the other way round.
    escreveConsulta(out, kBlocoI,
                    u"SELECT DATASALDOINI, CODIGOCONTA, VALORSALDOINI, SINALSALDOINI, VALORDEBITO, VALORCREDITO, "
                    "VALORSALDOFIN, SINALSALDOFIN FROM QZCtbSaldo WHERE CODIGOEMP = ? AND DATASALDOINI BETWEEN ? AND ? "
                    "ORDER BY DATASALDOINI, CODIGOCONTA"_s,
                    {emp, mesIni, mesFim}, [](const StreamedRead& r) {
                        LinhaManad l(u"I150"_s);
                        l << TextoAparado(r.value(1)) << TextoMes(r.value(0)) << TextoValor(r.value(2))
                          << TextoCampo(r.value(3)) << TextoValor(r.value(4)) << TextoValor(r.value(5))
                          << TextoValor(r.value(6)) << TextoCampo(r.value(7));
                        return l;
                    });
    // The key columns close the order, so equal dates and accounts always come out alike.
    escreveConsulta(out, kBlocoI,
                    u"SELECT DATALANCAMENTO, CODIGOCONTA, CENTROCUSTO, CODIGOCONTAC, VALOR, SINAL, NUMEROARQUIVO, "
                    "NUMEROLANC, HISTORICO FROM QZCtbLanc WHERE CODIGOEMP = ? AND DATALANCAMENTO BETWEEN ? AND ? "
                    "ORDER BY DATALANCAMENTO, CODIGOCONTA, NUMEROARQUIVO, NUMEROLANC"_s,
                    {emp, ini, fim}, [](const StreamedRead& r) {
                        LinhaManad l(u"I200"_s);
                        l << TextoData(r.value(0)) << TextoAparado(r.value(1)) << TextoAparado(r.value(2))
                          << TextoAparado(r.value(3)) << TextoValor(r.value(4)) << TextoCampo(r.value(5))
                          << TextoAparado(r.value(6)) << TextoAparado(r.value(7)) << u"N"_s << TextoAparado(r.value(8));
                        return l;
                    });
    // Reads a single month, the one in which the period ends, and only accounts the chart marks
    // with CONTADERESULTADO 'S'. The EXISTS test avoids repeating a balance when the chart holds
    // several rows for the account.
    escreveConsulta(out, kBlocoI,
                    u"SELECT S.DATASALDOINI, S.CODIGOCONTA, S.VALORSALDOINI, S.SINALSALDOINI FROM QZCtbSaldo S "
                    "WHERE S.CODIGOEMP = ? AND S.DATASALDOINI = ? AND EXISTS (SELECT 1 FROM QZPlanoContas P WHERE "
                    "P.CODIGOEMP = S.CODIGOEMP AND P.CODIGOCONTA = S.CODIGOCONTA AND P.CONTADERESULTADO = 'S') "
                    "ORDER BY S.DATASALDOINI, S.CODIGOCONTA"_s,
                    {emp, mesFim}, [&p](const StreamedRead& r) {
                        LinhaManad l(u"I250"_s);
                        l << p.final << TextoAparado(r.value(1)) << TextoValor(r.value(2)) << TextoCampo(r.value(3));
                        return l;
                    });
    // The number is worked out before this line is written, hence the 1 added for I990 itself. It
    // must remain the last line of the block.
    escreve(out, kBlocoI, LinhaManad(u"I990"_s) << QString::number(out.contadores().bloco(kBlocoI) + 1));
}

void escreveBlocosK9(ArquivoSaida& out) {
    // No K data follows, so K990 below comes out as 1 + 1 = 2.
    escreve(out, kBlocoK, LinhaManad(u"K001"_s) << u"1"_s);
    escreve(out, kBlocoK, LinhaManad(u"K990"_s) << QString::number(out.contadores().bloco(kBlocoK) + 1));

    escreve(out, kBloco9, LinhaManad(u"9001"_s) << u"0"_s);
    // Kept as a reference because the counts go on growing while the lines below are written, and
    // each later total has to include them.
    const ContadorRegistros& c = out.contadores();
    const QStringList tipos{u"0000"_s, u"0001"_s, u"0050"_s, u"0100"_s, u"0990"_s, u"I001"_s, u"I005"_s, u"I050"_s,
                            u"I100"_s, u"I150"_s, u"I200"_s, u"I250"_s, u"I990"_s, u"K001"_s, u"K050"_s, u"K100"_s,
                            u"K150"_s, u"K200"_s, u"K250"_s, u"K300"_s, u"K990"_s, u"9001"_s};
    for (const QString& t : tipos) escreve(out, kBloco9, LinhaManad(u"9900"_s) << t << QString::number(c.registro(t)));
    // This line and the two that follow are counted with the others.
    escreve(out, kBloco9, LinhaManad(u"9900"_s) << u"9900"_s << QString::number(c.registro(u"9900"_s) + 3));
    // These two records are not written yet, so their count is given as a plain 1.
    escreve(out, kBloco9, LinhaManad(u"9900"_s) << u"9990"_s << u"1"_s);
    escreve(out, kBloco9, LinhaManad(u"9900"_s) << u"9999"_s << u"1"_s);
    // With the 22 types listed above, block 9 holds 9001 and 25 lines of 9900, 26 in all; adding
    // 9990 and 9999 gives 28.
    escreve(out, kBloco9, LinhaManad(u"9990"_s) << QString::number(c.bloco(kBloco9) + 2));
    // 9990 is already in the total here, so only this last line is missing from it.
    escreve(out, kBloco9, LinhaManad(u"9999"_s) << QString::number(c.total() + 1));
}

}  // namespace

LinhaManad::LinhaManad(const QString& registro) : m_registro(registro) {
    // Room for a whole entry line, which would otherwise grow several times field by field.
    m_texto.reserve(256);
    // The type goes in without a bar, and since each field brings its own in front, the line never
    // ends with a stray one.
    m_texto += registro;
}

// An empty field still adds its bar, which keeps the later fields in their places. Returning the
// line itself is what allows the chains of fields.
LinhaManad& LinhaManad::operator<<(const QString& campo) {
    m_texto += u'|';
    m_texto += campo;
    return *this;
}

LinhaManad& LinhaManad::vazio(int quantos) {
    // Each bar stands for one empty field: vazio(3) adds "|||".
    for (int i = 0; i < quantos; ++i) m_texto += u'|';
    return *this;
}

QString NomeArquivoManad(const QString& escolhido) {
    // The search for the dot starts after the last separator of either kind, so a dot in a folder
    // name is ignored. Without a separator the position is -1 and the search starts at 0.
    const qsizetype barra = std::max(escolhido.lastIndexOf(u'/'), escolhido.lastIndexOf(u'\\'));
    const qsizetype ponto = escolhido.indexOf(u'.', barra + 1);
    if (ponto < 0) return escolhido;
    // Four characters are the dot and three letters; a shorter extension is kept whole.
    return escolhido.left(ponto) + escolhido.mid(ponto, 4);
}

// The order of the checks follows the dependencies: the company row gives the state and city, the
// parameter row gives the qualification, and each is then sought in its own table. The first gap
// found is the one reported.
QString FaltaDadosEmpresa(const QString& empresa) {
    Database& db = gBancoDados();
    const auto emp = db.first(u"SELECT ESTADO, CIDADE FROM EMPRESA WHERE CODIGO = ?"_s, {empresa});
    if (!emp) return u"Empresa "_s + empresa + u" não cadastrada"_s;
    const auto par = db.first(u"SELECT QUALASSINANTE FROM PARAMCONTABIL WHERE CODIGOEMP = ?"_s, {empresa});
    if (!par) return u"Parâmetros contábeis da empresa não cadastrados"_s;
    const QString qual = par->value(0).toString();
    if (!db.exists(u"SELECT 1 FROM QUALASSINANTE WHERE CODIGO = ?"_s, {qual}))
        return u"Qualificação do assinante \""_s + qual.trimmed() + u"\" dos parâmetros contábeis não cadastrada"_s;
    if (!db.exists(u"SELECT 1 FROM GRLAMUNI WHERE UNIDADE_FEDERACAO = ? AND MUNICIPIO = ?"_s,
                   {emp->value(0), emp->value(1)}))
        return u"Município \""_s + emp->value(1).toString().trimmed() + u"\" ("_s + emp->value(0).toString().trimmed() +
               u") da empresa não cadastrado"_s;
    return {};
}

QList<LinhaManad> GeraBloco0(const ParametrosManad& p) {
    const QString emp = gSessao().gCodigoEmp;
    const auto e = gBancoDados().first(kSqlEmpresa, {emp});
    if (!e) {
        // Without record 0000 the file would be refused: the run stops and says why.
        const QString falta = FaltaDadosEmpresa(emp);
        // The fallback text covers the case where the joined query finds nothing but the separate
        // checks find no gap.
        throw ErroManad(falta.isEmpty() ? u"Dados da empresa incompletos"_s : falta);
    }
    QList<LinhaManad> linhas;
    LinhaManad l0(u"0000"_s);
    // Fields are known by position alone, so the empty strings hold places and must stay. A CEI or
    // NIT made only of zeros goes out empty.
    l0 << aparado(e->value(u"NOME"_s)) << TextoCampo(e->value(u"CGC"_s)) << QString() << numeroOuVazio(p.cei)
       << numeroOuVazio(p.nit) << TextoCampo(e->value(u"ESTADO"_s)) << aparado(e->value(u"IES"_s))
       << TextoCampo(e->value(u"COD_MUNIC_IBGE"_s)) << aparado(e->value(u"InscMuni"_s)) << QString()
       << QString::number(p.centralizacao) << p.inicial << p.final << u"003"_s << QString::number(p.finalidade)
       << u"1"_s;
    linhas << l0;
    linhas << (LinhaManad(u"0001"_s) << u"0"_s);

    // Padded or cut to 11 characters. It comes from the company's parameters in both branches
    // below, even when the accountant is a registered participant.
    const QString crc = aparado(e->value(u"CRCContador"_s)).leftJustified(11, u' ', true);
    LinhaManad l50(u"0050"_s);
    if (const auto c = participante(p.contador)) {
        const auto [cnpj, cpf] = cnpjCpf(c->value(u"CNPJCPF"_s));
        l50 << TextoAparado(c->value(u"RAZAOSOCIAL"_s)) << cnpj << cpf << crc << p.inicialCont << p.finalCont.trimmed()
            << TextoAparado(c->value(u"ENDERECO"_s)) << QString() << QString() << TextoAparado(c->value(u"BAIRRO"_s))
            << ZerosEsquerda(aparado(c->value(u"CEP"_s)), 8) << TextoCampo(c->value(u"UF"_s))
            << TextoAparado(c->value(u"CAIXAPOSTAL"_s)) << ZerosEsquerda(aparado(c->value(u"CEPPOSTAL"_s)), 8)
            << TextoAparado(c->value(u"TELEFONE"_s)) << TextoAparado(c->value(u"FAX"_s))
            << TextoAparado(c->value(u"EMAIL"_s));
    } else {
        // Without a participant the accountant comes from the company's parameters. Four fields
        // and 13 empty ones make 17, the same number as in the branch above; a field added there
        // must be added here too.
        l50 << TextoCampo(e->value(u"NomeContador"_s)) << QString() << TextoCampo(e->value(u"CPFContador"_s)) << crc;
        l50.vazio(13);
    }
    linhas << l50;

    LinhaManad l100(u"0100"_s);
    if (const auto t = participante(p.tecnico)) {
        const auto [cnpj, cpf] = cnpjCpf(t->value(u"CNPJCPF"_s));
        l100 << TextoAparado(t->value(u"RAZAOSOCIAL"_s)) << TextoAparado(t->value(u"CARGO"_s)) << p.inicialTec
             << p.finalTec.trimmed() << cnpj << cpf << TextoAparado(t->value(u"TELEFONE"_s))
             << TextoAparado(t->value(u"FAX"_s)) << TextoAparado(t->value(u"EMAIL"_s));
    } else {
        // Nine empty fields match the nine of a registered technician, so 0100 keeps its shape.
        l100.vazio(9);
    }
    linhas << l100;
    // Four lines are in the list at this point, so the count is 5 with 0990 itself.
    linhas << (LinhaManad(u"0990"_s) << QString::number(linhas.size() + 1));
    return linhas;
}

ResultadoManad GeraArquivoManad(const QString& escolhido, const ParametrosManad& p,
                                const std::function<void(const QString&)>& etapa) {
    ResultadoManad r;
    r.arquivo = NomeArquivoManad(escolhido);
    // The callback is optional, and calling an empty std::function would throw.
    auto informa = [&etapa](const QString& t) {
        if (etapa) etapa(t);
    };
    try {
        ArquivoSaida out(r.arquivo, Codificacao::Latin1);
        informa(u"Gerando Bloco 0 - Identificação e referências, conforme parâmetros informados"_s);
        // Block 0 is built before the output is opened, so missing company data ends the run with
        // nothing begun.
        const QList<LinhaManad> bloco0 = GeraBloco0(p);
        out.abre();
        for (const LinhaManad& l : bloco0) escreve(out, kBloco0, l);
        informa(u"Gerando Bloco I - Informações contábeis conforme parâmetros informados"_s);
        escreveBlocoI(out, p);
        escreveBlocosK9(out);
        // Taken before confirma(), which may still fail; the reset after the handlers then puts
        // the count back to 0.
        r.linhas = out.contadores().total();
        out.confirma();
    } catch (const ErroManad& e) {
        r.erro = e.texto();
    } catch (const ErroArquivo& e) {
        r.erro = e.texto();
    } catch (const DatabaseError& e) {
        r.erro = runFailureWords(e);
        // The two flags let the window choose its wording and decide whether the same run may be
        // tried again.
        r.perdida = e.kind() == DbErrorKind::Lost;
        r.emUso = heldForNow(e);
    }
    if (!r.ok()) r.linhas = 0;
    return r;
}

}  // namespace vexqz::in86
